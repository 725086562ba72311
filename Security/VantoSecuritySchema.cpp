/*
 * Returns the SQL texts that create the Security module's tables and its two SECURITY DEFINER
 * functions; each function takes no argument and always returns the same text, so the caller
 * decides when and in what order they run. UserScreen holds per-user screen overrides and gets its
 * key in a separate statement, so the key statement must run after the table exists. Both SQL
 * functions run with their owner's rights and a fixed search_path. A session can therefore read
 * its own overrides, or a security administrator can change anyone's, without holding rights on
 * UserScreen itself.
 */
#include "Security/VantoSecuritySchema.h"

namespace VantoSecuritySchema {

QString UserScreenTableSql()
{
  // The table is created without a key; UserScreenPrimaryKeySql adds it. A row with IsGranted
  // false is a denial, not a missing override.
  return QStringLiteral("CREATE TABLE UserScreen (\n"
                        "  UserName    varchar(128) NOT NULL,\n"
                        "  ScreenName  varchar(50)  NOT NULL,\n"
                        "  IsGranted   boolean      NOT NULL DEFAULT false\n"
                        ")");
}

QString UserScreenPrimaryKeySql()
{
  // The composite key allows at most one override per user and screen, which SetUserScreen's
  // insert, update and delete branches rely on.
  return QStringLiteral("ALTER TABLE UserScreen ADD CONSTRAINT PK_UserScreen PRIMARY KEY (UserName, ScreenName)");
}

QString UsersTableSql()
{
  return QStringLiteral("CREATE TABLE Users (\n"
                        "  UserName      varchar(128)  NOT NULL CONSTRAINT PK_Users PRIMARY KEY,\n"
                        "  Password      varchar(256)  NOT NULL,\n"
                        "  LastModified  timestamp(3)  NOT NULL DEFAULT LOCALTIMESTAMP,\n"
                        "  GraceLogins   integer       NOT NULL DEFAULT -1\n"
                        ")");
}

QString TblBkUpTableSql()
{
  // TblBkUpId has no default, so whoever appends an entry must supply the id and both checksums;
  // ExpDate is the only column that may be NULL.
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

QString MyUserScreensFunctionSql()
{
  // session_user is used rather than current_user because inside a SECURITY DEFINER function
  // current_user is the function's owner. session_user also keeps naming the login after SET ROLE;
  // Granted picks the allowed or the denied list.
  return QStringLiteral(
      "CREATE FUNCTION MyUserScreens(Granted boolean) RETURNS SETOF varchar\n"
      "LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$\n"
      "  SELECT ScreenName FROM UserScreen WHERE UserName = session_user::text AND IsGranted = Granted ORDER BY ScreenName\n"
      "$$");
}

QString SetUserScreenFunctionSql()
{
  // State 0 stores IsGranted true and state 1 stores false, because the value stored is AState =
  // 0. FOR UPDATE locks the row so concurrent calls on one pair serialise. For example, an
  // existing row with IsGranted true and AState 1 compares true with false, so the row is updated
  // and 2 is returned. With no row and AState 2 it returns 0, and 42501 is the standard
  // insufficient-privilege SQLSTATE.
  return QStringLiteral(
      "CREATE FUNCTION SetUserScreen(AUserName varchar, AScreenName varchar, AState integer) RETURNS integer\n"
      "LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$\n"
      "DECLARE\n"
      "  granted boolean;\n"
      "BEGIN\n"
      "  IF NOT EXISTS (SELECT FROM pg_catalog.pg_roles WHERE rolname = session_user AND (rolsuper OR rolcreaterole)) THEN\n"
      "    RAISE EXCEPTION USING MESSAGE = 'Only a security administrator may change the screens of a user.', ERRCODE = '42501';\n"
      "  END IF;\n"
      "  IF AState IS NULL OR AState NOT IN (0, 1, 2) THEN\n"
      "    RAISE EXCEPTION USING MESSAGE = format('Internal Error: Screen state (%s) not allowed.', AState);\n"
      "  END IF;\n"
      "  SELECT IsGranted INTO granted FROM UserScreen WHERE UserName = AUserName AND ScreenName = AScreenName FOR UPDATE;\n"
      "  IF NOT FOUND THEN\n"
      "    IF AState = 2 THEN\n"
      "      RETURN 0;\n"
      "    END IF;\n"
      "    INSERT INTO UserScreen (UserName, ScreenName, IsGranted) VALUES (AUserName, AScreenName, AState = 0);\n"
      "    RETURN 1;\n"
      "  END IF;\n"
      "  IF AState = 2 THEN\n"
      "    DELETE FROM UserScreen WHERE UserName = AUserName AND ScreenName = AScreenName;\n"
      "    RETURN 3;\n"
      "  END IF;\n"
      "  IF granted = (AState = 0) THEN\n"
      "    RETURN 0;\n"
      "  END IF;\n"
      "  UPDATE UserScreen SET IsGranted = (AState = 0) WHERE UserName = AUserName AND ScreenName = AScreenName;\n"
      "  RETURN 2;\n"
      "END\n"
      "$$");
}

} // namespace VantoSecuritySchema
