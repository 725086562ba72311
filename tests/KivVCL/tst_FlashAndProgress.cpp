/*
 * Tests the flash window, a caption-only tool window for short status texts, and the progress
 * window. ShowFlashMessage returns an owned TKivFlashForm, and UpdateFlashMessage changes its
 * caption and width afterwards. TKivWidgetUserInterface hands out these same forms behind the
 * IKivFlashWindow and IKivProgressWindow interfaces. The tests cast the forms back to check their
 * titles, sizes and progress bars.
 */
#include "KivVCL/Widgets/FlashMsg.h"
#include "KivVCL/Widgets/KivProgMsgFrm.h"
#include "KivVCL/Widgets/KivWidgetUserInterface.h"
#include "tests/support/QtPrinters.h"

#include <QFontMetrics>
#include <QProgressBar>
#include <gtest/gtest.h>
#include <typeinfo>

namespace {

// The pixel width of Text in the window's font; the flash must be at least this wide.
int TextWidth(const QWidget &window, const QString &text) { return QFontMetrics(window.font()).horizontalAdvance(text); }

TEST(FlashMessage, ShowsTheTextAsTheCaptionOfAWindowWithoutClientArea)
{
  const QString text = "Opening Database...";
  const std::unique_ptr<TKivFlashForm> flash = ShowFlashMessage(text);
  EXPECT_TRUE(flash->isVisible());
  EXPECT_EQ(flash->windowTitle(), text);
  // Height 0 leaves only the caption showing.
  EXPECT_EQ(flash->height(), 0);
  EXPECT_GE(flash->width(), TextWidth(*flash, text));
  EXPECT_TRUE(flash->windowFlags() & Qt::Tool);
  EXPECT_FALSE(flash->windowFlags() & Qt::WindowCloseButtonHint);
}

TEST(FlashMessage, WidensForLongerTextsButNeverNarrows)
{
  const std::unique_ptr<TKivFlashForm> flash = ShowFlashMessage("Short");
  const int width = flash->width();
  // Sixty x's make this text clearly wider than "Short".
  const QString longText = QString("Updating Translation Resource (%1)").arg(QString(60, u'x'));
  UpdateFlashMessage(flash.get(), longText);
  EXPECT_EQ(flash->windowTitle(), longText);
  EXPECT_EQ(flash->width(), TextWidth(*flash, longText));
  EXPECT_GT(flash->width(), width);
  UpdateFlashMessage(flash.get(), "Short");
  // A shorter text keeps the width reached for the longer one.
  EXPECT_EQ(flash->width(), TextWidth(*flash, longText));
}

TEST(FlashMessage, UpdatingAnotherWindowFailsAsABadCast)
{
  QWidget other;
  // Both a widget of another type and a null pointer raise std::bad_cast.
  EXPECT_THROW(UpdateFlashMessage(&other, "x"), std::bad_cast);
  EXPECT_THROW(UpdateFlashMessage(nullptr, "x"), std::bad_cast);
}

TEST(WidgetUserInterface, ShowsTheFlashAndProgressWindows)
{
  TKivWidgetUserInterface ui;
  {
    std::unique_ptr<IKivFlashWindow> flash = ui.ShowFlash("Connecting...");
    auto *form = dynamic_cast<TKivFlashForm *>(flash.get());
    ASSERT_NE(form, nullptr);
    flash->SetText("Upgrading Database...");
    EXPECT_EQ(form->windowTitle(), "Upgrading Database...");
  }
  std::unique_ptr<IKivProgressWindow> progress = ui.ShowProgress("Refreshing Contacts", 3);
  auto *form = dynamic_cast<TKivProgMsgForm *>(progress.get());
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Refreshing Contacts");
  // The size is fixed and does not depend on the title.
  EXPECT_EQ(form->size(), QSize(283, 22));
  EXPECT_EQ(form->ProgBar->minimum(), 0);
  EXPECT_EQ(form->ProgBar->maximum(), 3);
  EXPECT_EQ(form->ProgBar->value(), 0);
  // Three steps reach the maximum of 3 that ShowProgress was given.
  for (int i = 0; i < 3; ++i)
    progress->Step();
  EXPECT_EQ(form->ProgBar->value(), 3);
}

} // namespace
