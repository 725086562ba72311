#pragma once

#include <QString>

// The longest password the login and password dialogs take.
inline constexpr int MaxPasswordLength = 128;

// The questions that logging in puts to the user. The widgets layer installs its dialogs;
// without them (headless programs) every question is cancelled.
class IVantoLoginPrompt
{
public:
  virtual ~IVantoLoginPrompt() = default;
  // "Database Login": Database is the text of the database field; UserName comes prefilled
  // and is fixed when UserNameFixed. False when cancelled.
  virtual bool AskLogin(const QString &database, QString &userName, bool userNameFixed, QString &password) = 0;
  // The workstation configuration dialog, prefilled with the current values; false when
  // cancelled.
  virtual bool ConfigureWorkstation(QString &server, QString &database, QString &userName, QString &password) = 0;
  // A masked input box of at most MaxPasswordLength characters; false when cancelled.
  virtual bool AskPassword(const QString &caption, const QString &prompt, QString &password) = 0;
};

IVantoLoginPrompt &VantoLoginPrompt();
// Installs Prompt (nullptr restores the one that cancels every question).
void SetVantoLoginPrompt(IVantoLoginPrompt *prompt);
