/*
 * Builds a module's settings form as one tab widget, PageControl1, which fills the whole form
 * through a vertical layout.
 */
#include "Shell/Widgets/VantoModulePropFrm.h"

#include <QTabWidget>
#include <QVBoxLayout>

TVantoModulePropFormWidget::TVantoModulePropFormWidget(TVantoModule *module)
    : TVantoModulePropForm(module), fPageControl1(new QTabWidget(this))
{
  fPageControl1->setObjectName(QStringLiteral("PageControl1"));
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(fPageControl1);
}
