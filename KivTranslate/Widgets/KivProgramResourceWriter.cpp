/*
 * Serves the build step's resource request. With an offscreen QApplication running, each
 * registered form class is made, paired with an instance of its nearest registered base class and
 * rendered as form text. The texts are added to the resources before they are written. Any
 * std::exception raised while rendering is printed and ends with exit code 1.
 */
#include "KivTranslate/Widgets/KivProgramResourceWriter.h"

#include "KivTranslate/Widgets/KivFormClasses.h"
#include "KivTranslate/Widgets/KivFormTextWriter.h"
#include "KivVCL/KivError.h"

#include <QApplication>
#include <QWidget>
#include <iostream>
#include <memory>

namespace {

// The nearest base class of Form that is registered itself, made for comparison.
std::unique_ptr<QWidget> CreateAncestor(const QWidget &form)
{
  // The search starts at the superclass, so a form never counts as its own ancestor.
  for (const QMetaObject *meta = form.metaObject()->superClass(); meta; meta = meta->superClass())
    if (const TKivFormClass *ancestor = KivFindFormClass(QString::fromLatin1(meta->className())))
      return std::unique_ptr<QWidget>(ancestor->Create());
  return nullptr;
}

void AddFormTexts(TKivProgramResources &resources)
{
  for (const TKivFormClass &formClass : KivFormClasses()) {
    const std::unique_ptr<QWidget> form(formClass.Create());
    const std::unique_ptr<QWidget> ancestor = CreateAncestor(*form);
    const TKivFormText text = RenderFormText(form.get(), ancestor.get());
    for (const QString &warning : text.Warnings)
      std::cerr << "warning: " << warning.toStdString() << '\n';
    resources.FormTexts.append({text.ResourceName, text.Text});
  }
}

} // namespace

std::optional<int> KivWriteResourcesIfAsked(int argc, char **argv, TKivProgramResources resources)
{
  if (!KivIsResourceWriteRequest(argc, argv))
    return std::nullopt;
  // The offscreen platform lets widgets be made without a display. It must be set before the
  // QApplication is built.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  try {
    AddFormTexts(resources);
  } catch (const std::exception &error) {
    std::cerr << argv[0] << ": " << error.what() << '\n';
    return 1;
  }
  return KivWriteRequestedResources(argv, resources);
}
