#pragma once

#include <QString>

// SQL texts of the Property table and of the functions that draw record IDs from the
// counters kept in it. The Security module creates the table, GetNextInt and the
// TblBkUp function; the modules owning the other tables create their ID functions.
namespace VantoIdSchema {

// The citext extension that makes property names, codes and logins compare without regard to case.
QString CitextExtensionSql();
QString PropertyTableSql();
// GetNextInt(PropName, Default): adds one to the counter and answers it; a missing
// counter, or one that holds the default marker, counts as Default.
QString GetNextIntSql();
// GetNext<Entity>ID(): draws from the counter "<Entity>IDSeed" (default 1000) until the
// value is not yet a key <Entity>ID of the table <Entity>.
QString NextIdFunctionSql(const QString &entity);

} // namespace VantoIdSchema
