#pragma once

#include <QString>

// SQL texts of the Security module's tables: the per-user screen overrides, the users'
// password copies and the tamper-evident log.
namespace VantoSecuritySchema {

QString UserScreenTableSql();
QString UserScreenPrimaryKeySql();
QString UsersTableSql();
QString TblBkUpTableSql();

} // namespace VantoSecuritySchema
