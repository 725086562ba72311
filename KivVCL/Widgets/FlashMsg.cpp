/*
 * Shows a tool window of which only the caption shows, with a progress message as its title.
 * ShowFlashMessage builds it with zero height, centres it and shows it. SetText and
 * UpdateFlashMessage change the title later. Each change widens the window to fit the text and
 * processes pending non-input events, so the new caption paints while a long step blocks the loop.
 */
#include "KivVCL/Widgets/FlashMsg.h"

#include "KivTranslate/Widgets/KivFormClasses.h"

#include "KivVCL/Widgets/KivScreenCentre.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <typeinfo>

namespace {

constexpr int DefaultWidth = 250;

// Widens the window to Text when that is wider and makes Text the caption.
void SetCaption(TKivFlashForm &form, const QString &text)
{
  const int textWidth = QFontMetrics(form.font()).horizontalAdvance(text);
  // The window only grows; a shorter message keeps the earlier width.
  if (textWidth > form.width())
    form.setFixedWidth(textWidth);
  form.setWindowTitle(text);
}

void RepaintNow() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

} // namespace

TKivFlashForm::TKivFlashForm(QWidget *parent)
  : TKivTranslatableForm(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
  setObjectName(QStringLiteral("KivFlashForm"));
  setWindowTitle(QStringLiteral("KivFlashForm"));
  setFixedWidth(DefaultWidth);
}

void TKivFlashForm::SetText(const QString &text)
{
  SetCaption(*this, text);
  RepaintNow();
}

std::unique_ptr<TKivFlashForm> ShowFlashMessage(const QString &text)
{
  auto form = std::make_unique<TKivFlashForm>();
  form->setFixedHeight(0);  // only the caption bar shows
  SetCaption(*form, text);
  CentreOnScreen(*form);
  form->show();
  RepaintNow();
  return form;
}

void UpdateFlashMessage(QWidget *window, const QString &text)
{
  auto *form = qobject_cast<TKivFlashForm *>(window);
  if (!form)
    throw std::bad_cast();
  form->SetText(text);
}

KIV_TRANSLATABLE_FORM(TKivFlashForm, [] { return new TKivFlashForm; })
