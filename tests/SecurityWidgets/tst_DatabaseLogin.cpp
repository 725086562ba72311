// The "Database Login" dialog, offscreen.

#include "Security/Widgets/DatabaseLoginFrm.h"
#include "Security/Widgets/InputPasswordFrm.h"
#include "tests/support/UserEvents.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(DatabaseLogin, ShowsTheDatabaseMasksThePasswordAndAnswersTheTypedLogin)
{
  // The third argument false leaves the user name editable. The check at 267 shows true disabling
  // it.
  TDatabaseLoginForm form(QStringLiteral("(local) - books"), QStringLiteral("alice"), false);
  EXPECT_EQ(form.windowTitle(), "Database Login");
  EXPECT_EQ(form.DatabaseName()->text(), "(local) - books");
  EXPECT_EQ(form.UserNameEdit()->text(), "alice");
  EXPECT_EQ(form.PasswordEdit()->echoMode(), QLineEdit::Password);
  EXPECT_EQ(form.PasswordEdit()->maxLength(), 128);
  EXPECT_TRUE(form.UserNameEdit()->isEnabled());
  EXPECT_FALSE(TDatabaseLoginForm(QString(), QStringLiteral("sa"), true).UserNameEdit()->isEnabled());

  TVantoWidgetLoginPrompt prompt({}, {});
  // The same prompt is used twice, once answering OK and once Cancel. The single shot is queued
  // before AskLogin so that it fires inside that dialog's modal loop.
  for (const bool ok : {true, false}) {
    QTimer::singleShot(0, [ok] {
      auto *dialog = qobject_cast<TDatabaseLoginForm *>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      dialog->UserNameEdit()->setText(QStringLiteral("bob"));
      dialog->PasswordEdit()->setText(QStringLiteral("secret"));
      ClickThroughEvents(ok ? dialog->OKBtn() : dialog->CancelBtn());
    });
    QString user = QStringLiteral("alice"), password;
    EXPECT_EQ(prompt.AskLogin(QStringLiteral("db"), user, false, password), ok);
    // On Cancel the user name keeps "alice" and the password stays empty, although the dialog's
    // boxes held "bob" and "secret".
    EXPECT_EQ(user, ok ? "bob" : "alice");
    EXPECT_EQ(password, ok ? "secret" : "");
  }
}

TEST(InputPassword, ShowsCaptionAndPromptMasksAtMost128CharactersAndAnswersOnlyOnOK)
{
  TVantoWidgetLoginPrompt prompt({}, {});
  for (const bool ok : {true, false}) {
    QTimer::singleShot(0, [ok] {
      auto *dialog = qobject_cast<TInputPasswordForm *>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->windowTitle(), "Enter New Password");
      EXPECT_EQ(dialog->PromptLbl()->text(), "Enter the new password for bob.");
      EXPECT_EQ(dialog->PasswordEdit()->echoMode(), QLineEdit::Password);
      EXPECT_EQ(dialog->PasswordEdit()->maxLength(), 128);
      dialog->PasswordEdit()->setText(QStringLiteral("new secret"));
      ClickThroughEvents(ok ? dialog->OKBtn() : dialog->CancelBtn());
    });
    // The password starts as "kept". It comes back as the typed text on OK and as empty on Cancel,
    // so AskPassword overwrites it in both cases.
    QString password = QStringLiteral("kept");
    EXPECT_EQ(prompt.AskPassword(QStringLiteral("Enter New Password"), QStringLiteral("Enter the new password for bob."), password), ok);
    EXPECT_EQ(password, ok ? "new secret" : "");
  }
}

} // namespace
