#pragma once

#include <QString>

// SQL texts of the Security module's tables: the per-user screen overrides, the users'
// password copies and the tamper-evident log.
namespace VantoSecuritySchema {

QString UserScreenTableSql();
QString UserScreenPrimaryKeySql();
QString UsersTableSql();
QString TblBkUpTableSql();
// The session's own screen overrides (UserName = session_user), for sessions that may not
// read UserScreen itself.
QString MyUserScreensFunctionSql();
// Grants (0), denies (1) or removes (2) a user's override of a screen; only a superuser or a
// security administrator may. Answers what it did: 0 nothing, 1 inserted, 2 updated, 3 deleted.
QString SetUserScreenFunctionSql();

} // namespace VantoSecuritySchema
