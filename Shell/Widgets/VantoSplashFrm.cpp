/*
 * Builds a fixed-size, borderless splash window with a gradient picture, the product name and a
 * version label, then centres it on its screen and shows it, all from within the constructor.
 */
#include "Shell/Widgets/VantoSplashFrm.h"

#include "KivTranslate/Widgets/KivFormClasses.h"

#include "VantoVersion.h"

#include <QFrame>
#include <QLabel>
#include <QScreen>

TVantoSplashForm::TVantoSplashForm(QWidget *parent)
    : TKivTranslatableForm(parent, Qt::SplashScreen | Qt::FramelessWindowHint), fVerLbl(new QLabel(this))
{
  setObjectName(QStringLiteral("VantoSplashForm"));
  setFixedSize(406, 221);
  auto *panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  // The panel takes the whole window only because setFixedSize ran first; rect() already reports
  // 406 by 221 here.
  panel->setGeometry(rect());

  auto *picture = new QLabel(panel);
  picture->setObjectName(QStringLiteral("Image1"));
  picture->setGeometry(16, 16, 240, 180);
  picture->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #1f4e79, stop:1 #9dc3e6);"));

  auto *product = new QLabel(QStringLiteral("VANTO"), panel);
  product->setObjectName(QStringLiteral("ProductLbl"));
  product->setFont(QFont(QStringLiteral("Comic Sans MS"), 32));
  product->setGeometry(262, 40, 136, 60);
  product->setAlignment(Qt::AlignCenter);

  fVerLbl->setParent(panel);
  fVerLbl->setObjectName(QStringLiteral("VerLbl"));
  fVerLbl->setFont(QFont(QStringLiteral("Comic Sans MS"), 13));
  fVerLbl->setAlignment(Qt::AlignCenter);
  fVerLbl->setGeometry(262, 110, 136, 30);
  // The text is built from three version numbers; with major 3, minor 1 and release 7 it reads
  // "3.1 r7".
  fVerLbl->setText(QStringLiteral("%1.%2 r%3").arg(VANTO_VERSION_MAJOR).arg(VANTO_VERSION_MINOR).arg(VANTO_VERSION_RELEASE));

  // screen() can be null, and then the window keeps its default position; otherwise moving by the
  // difference of the two centres places the window's centre on the screen's centre.
  if (const QScreen *screen = this->screen())
    move(screen->geometry().center() - rect().center());
  show();
}

// The lambda creates a parentless splash, which is already visible and centred when it returns.
KIV_TRANSLATABLE_FORM(TVantoSplashForm, [] { return new TVantoSplashForm; })
