#pragma once

#include <QString>
#include <QStringList>

class TVantoConnection;

// The Donor module's SQL objects: the Donor table with its checks and trigger, DonorView
// and the reserved donors.
namespace VantoDonorSchema {

// Takes the lock that every writer of Donor holds to the end of its transaction: the
// trigger's rules span rows, so two transactions must not check them at the same time.
QString LockDonorsSql();

QStringList DonorTableSql();
QStringList DonorTriggerSql();
QString DonorViewSql();

// Creates every object above.
void CreateDonorObjects(TVantoConnection &connection);
// Adds donors 1 and 2 over the reserved contacts of the same numbers.
void InsertReservedDonors(TVantoConnection &connection);

} // namespace VantoDonorSchema
