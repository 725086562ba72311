#pragma once

#include <QDateTime>
#include <QString>

class TVantoConnection;

// Appends one entry to the tamper-evident log TblBkUp: the texts enciphered with the log
// key, the checksums over the row as it is stored, ExpDate 9 x Severity months after
// When. The id is drawn and the row inserted in one transaction, so an entry that fails
// leaves no gap that would read as a removed row. When is the workstation's time; it is
// stored, and checked, in whole seconds. Answers the entry's id.
int WriteLogEntry(TVantoConnection &connection, int severity, const QString &description, const QString &subCategory,
                  const QString &category, const QString &userName, const QDateTime &when = QDateTime::currentDateTime());
