#pragma once

#include <QString>

// The copy of a user's password that the program keeps to notice a change of password:
// a salted PBKDF2-SHA256 hash of the password with its letter case folded, so that a
// change only in letter case is not noticed as a change. Never reversible.
namespace VantoPasswordCopy {

// "pbkdf2-sha256$ITERATIONS$SALT$HASH" (salt and hash in hex) with a fresh random salt.
QString Make(const QString &password);
// Whether Copy was made from Password (ignoring letter case); false for anything that is
// not a copy of this form.
bool Matches(const QString &copy, const QString &password);

} // namespace VantoPasswordCopy
