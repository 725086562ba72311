#pragma once

#include <QString>
#include <QStringList>

class TVantoConnection;

// The Designee module's SQL objects: the DesigneeType list, the Designee table with its
// checks and trigger, and the reserved designees.
namespace VantoDesigneeSchema {

// Takes the lock that every writer of Designee holds to the end of its transaction: the
// trigger's rule spans rows, so two transactions must not check it at the same time.
QString LockDesigneesSql();

QStringList DesigneeTableSql();
QStringList DesigneeTriggerSql();

// Creates DesigneeType and every object above.
void CreateDesigneeObjects(TVantoConnection &connection);
// Adds designees 3 and 4 over the reserved contacts of the same numbers, without
// accounting defaults.
void InsertReservedDesignees(TVantoConnection &connection);

} // namespace VantoDesigneeSchema
