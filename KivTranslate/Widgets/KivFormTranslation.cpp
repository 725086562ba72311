/*
 * Applies loaded form texts to live widgets. For the form and for each translatable frame inside
 * it, the form resource of every class is walked, from the class just below QWidget down to the
 * widget's own class. Each property whose TranID is listed as translatable and starts with the
 * text's root name is bound below that widget and written. A later class therefore overwrites what
 * an earlier one set.
 */
#include "KivTranslate/Widgets/KivFormTranslation.h"

#include "KivTranslate/KivActiveResources.h"
#include "KivTranslate/KivDfmUtils.h"
#include "KivTranslate/KivTranslationResources.h"
#include "KivTranslate/Widgets/KivPropertyBinder.h"

#include <QWidget>

namespace {

void ApplyProperties(QWidget *form, const TDfmForm &text, const TDfmObject &object)
{
  const QString rootPrefix = text.Name + QLatin1Char('.');
  for (const auto &property : object.Properties) {
    for (const auto &item : property->Items)
      ApplyProperties(form, text, *item);
    const QString &tranID = property->TranID;
    // Skips TranIDs that are not listed and TranIDs of another root. For example,
    // "MainForm.OKBtn.Caption" under root "MainForm" binds the entry "OKBtn.Caption".
    if (!text.TranslatableProps || !text.TranslatableProps->contains(tranID, Qt::CaseInsensitive) ||
        !tranID.startsWith(rootPrefix, Qt::CaseInsensitive))
      continue;
    if (const auto bound = KivPropertyBinder::Bind(form, tranID.mid(rootPrefix.size())))
      KivPropertyBinder::Write(*bound, KivPropertyBinder::IsShortCut(bound->Name) ? property->Value.trimmed()
                                                                                   : KivDfmUtils::ValueToText(*property));
  }
  for (const auto &child : object.Children)
    ApplyProperties(form, text, *child);
}

void ApplyClassTexts(QWidget *form)
{
  std::vector<const QMetaObject *> classes;
  // Collects the classes from the most derived one upward and stops before QWidget. Walking them
  // in reverse applies base classes first.
  for (const QMetaObject *meta = form->metaObject(); meta && meta != &QWidget::staticMetaObject; meta = meta->superClass())
    classes.push_back(meta);
  for (auto it = classes.rbegin(); it != classes.rend(); ++it) {
    const QString name = KivTranslationResources::FormResourceName(QString::fromLatin1((*it)->className()));
    if (const TDfmForm *text = KivActiveResources::FormResource(name))
      ApplyProperties(form, *text, *text);
  }
}

} // namespace

void KivApplyFormResources(QWidget *form)
{
  if (!KivActiveResources::IsLanguageFileActive())
    return;
  // Frames are handled before the form. Any of the form's own entries that name an object inside a
  // frame are therefore written last.
  for (QWidget *frame : form->findChildren<QWidget *>())
    if (frame->inherits("TKivTranslatableFrame"))
      ApplyClassTexts(frame);
  ApplyClassTexts(form);
}
