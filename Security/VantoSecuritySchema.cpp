#include "Security/VantoSecuritySchema.h"

namespace VantoSecuritySchema {

QString UserScreenTableSql()
{
  return QStringLiteral("CREATE TABLE UserScreen (\n"
                        "  UserName    citext       NOT NULL CHECK (char_length(UserName) <= 128),\n"
                        "  ScreenName  varchar(50)  NOT NULL,\n"
                        "  IsGranted   boolean      NOT NULL DEFAULT false\n"
                        ")");
}

QString UserScreenPrimaryKeySql()
{
  return QStringLiteral("ALTER TABLE UserScreen ADD CONSTRAINT PK_UserScreen PRIMARY KEY (UserName, ScreenName)");
}

QString UsersTableSql()
{
  return QStringLiteral("CREATE TABLE Users (\n"
                        "  UserName      citext        NOT NULL CONSTRAINT PK_Users PRIMARY KEY CHECK (char_length(UserName) <= 128),\n"
                        "  Password      varchar(256)  NOT NULL,\n"
                        "  LastModified  timestamp(3)  NOT NULL DEFAULT LOCALTIMESTAMP,\n"
                        "  GraceLogins   integer       NOT NULL DEFAULT -1\n"
                        ")");
}

QString TblBkUpTableSql()
{
  return QStringLiteral("CREATE TABLE TblBkUp (\n"
                        "  TblBkUpId    integer        NOT NULL CONSTRAINT PK_TblBkUp PRIMARY KEY,\n"
                        "  UserName     varchar(128)   NOT NULL,\n"
                        "  WhenLogged   timestamp(3)   NOT NULL,\n"
                        "  Severity     integer        NOT NULL,\n"
                        "  Category     varchar(60)    NOT NULL,\n"
                        "  SubCategory  varchar(60)    NOT NULL,\n"
                        "  Description  varchar(2048)  NOT NULL,\n"
                        "  CheckSum1    integer        NOT NULL,\n"
                        "  CheckSum2    integer        NOT NULL,\n"
                        "  ExpDate      timestamp(3)   NULL\n"
                        ")");
}

} // namespace VantoSecuritySchema
