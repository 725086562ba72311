#pragma once

#include <QList>
#include <QStringList>

class TVantoConnection;

// What the audit form shows and does: the log read back, deciphered and checked, every
// identifier handed out whose row is gone, its export and its deletion.

// "ID", "Username", "When Logged", "Severity", "Category", "Sub-Category", "Description",
// "Tampered With", "Exp. Date".
QStringList AuditLogColumnTitles();

// One line per entry in identifier order, with a line "MISSING" for every identifier
// between 1001 and the seed of the log whose row is not there. Dates in the workstation's
// format.
QList<QStringList> LoadAuditLog(TVantoConnection &connection);

// The titles, then the lines, as comma-separated lines.
QStringList AuditLogCsvLines(const QList<QStringList> &lines);

// Empties the log and sets its seed back, in one transaction, and tells the log's other
// readers on the connection.
void DeleteAuditLog(TVantoConnection &connection);
