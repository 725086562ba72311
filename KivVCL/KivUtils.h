#pragma once

#include "KivVCL/KivError.h"

#include <QString>

// Text with every single quote doubled, for use inside '...'.
QString SqlQuote(const QString &text);

// The classic provider string of a server, database and login, or "" when server or
// database is empty. Kept for code that shows or compares such strings; connections
// themselves are opened with keyword arrays.
QString SqlServerConnectionString(const QString &server, const QString &database, const QString &userName,
                                  const QString &password);

// The system's text for the error number Error (errno), in the locale's encoding.
QString KivSystemErrorText(int error);
