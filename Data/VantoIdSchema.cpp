/*
 * Builds the SQL texts that create the Property table and the functions that hand out record IDs
 * from counters stored in it. The GetNextInt function reads a named counter, adds one and writes
 * it back only if the row is unchanged, looping until its write lands. Each function from
 * NextIdFunctionSql calls GetNextInt and skips values already used as keys of its table. The
 * citext extension has to exist before the table and GetNextInt are created, since PropName and
 * GetNextInt's first parameter both use that type.
 */
#include "Data/VantoIdSchema.h"

#include "Data/DbPropLink.h"

namespace VantoIdSchema {

// IF NOT EXISTS lets this run again on a database that already has the extension without failing.
QString CitextExtensionSql() { return QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"); }

QString PropertyTableSql()
{
  // PropName is citext, so the unique constraint refuses two names that differ only in case, and
  // its 128-character limit is kept by a CHECK on char_length.
  return QStringLiteral("CREATE TABLE Property (\n"
                        "  PropertyID    integer       NOT NULL CONSTRAINT PK_Property PRIMARY KEY,\n"
                        "  PropName      citext        NOT NULL CONSTRAINT UQ_Property_PropName UNIQUE\n"
                        "                              CHECK (char_length(PropName) <= 128),\n"
                        "  PropValue     varchar(256)  NOT NULL,\n"
                        "  LastEdit      timestamp(3)  NOT NULL DEFAULT LOCALTIMESTAMP\n"
                        ")");
}

// A missing counter leaves PrevText null after the SELECT INTO, so it takes the INSERT branch. A
// counter holding the default marker takes the UPDATE branch. Both restart from aDefault: with
// aDefault 1000, the first call stores and answers 1001.
QString GetNextIntSql()
{
  // The write succeeds only when the row still holds the value read (or, for a new
  // counter, when no other caller inserted it first: ON CONFLICT also covers a random
  // PropertyID that is already taken); otherwise the loop reads again.
  return QStringLiteral("CREATE FUNCTION GetNextInt(aPropName citext, aDefault integer) RETURNS integer\n"
                        "LANGUAGE plpgsql AS $body$\n"
                        "DECLARE\n"
                        "  PrevText text;\n"
                        "  PrevValue integer;\n"
                        "  Result integer;\n"
                        "  RecsAffected integer := 0;\n"
                        "BEGIN\n"
                        "  WHILE RecsAffected = 0 LOOP\n"
                        "    SELECT PropValue INTO PrevText FROM Property WHERE PropName = aPropName;\n"
                        "    IF NOT FOUND OR PrevText = '%1' THEN\n"
                        "      PrevValue := aDefault;\n"
                        "    ELSE\n"
                        "      PrevValue := PrevText::integer;\n"
                        "    END IF;\n"
                        "    Result := PrevValue + 1;\n"
                        "    IF PrevText IS NULL THEN\n"
                        "      INSERT INTO Property (PropertyID, PropName, PropValue, LastEdit)\n"
                        "        VALUES (floor(random() * 2147483647)::integer, aPropName, Result::text, LOCALTIMESTAMP)\n"
                        "        ON CONFLICT DO NOTHING;\n"
                        "    ELSE\n"
                        "      UPDATE Property SET PropValue = Result::text\n"
                        "        WHERE PropName = aPropName AND PropValue = PrevText;\n"
                        "    END IF;\n"
                        "    GET DIAGNOSTICS RecsAffected = ROW_COUNT;\n"
                        "  END LOOP;\n"
                        "  RETURN Result;\n"
                        "END\n"
                        "$body$")
      .arg(TDbPropLink::DefaultMarker);
}

// Entity is spliced into identifiers without quoting, so it must be a table whose key column is
// Entity followed by ID. With the seed at 1000 and a row 1001 already present, the draw of 1001 is
// skipped and 1002 is answered, leaving the counter at 1002.
QString NextIdFunctionSql(const QString &entity)
{
  return QStringLiteral("CREATE FUNCTION GetNext%1ID() RETURNS integer\n"
                        "LANGUAGE plpgsql AS $body$\n"
                        "DECLARE\n"
                        "  Result integer;\n"
                        "BEGIN\n"
                        "  LOOP\n"
                        "    Result := GetNextInt('%1IDSeed', 1000);\n"
                        "    EXIT WHEN NOT EXISTS (SELECT 1 FROM %1 WHERE %1ID = Result);\n"
                        "  END LOOP;\n"
                        "  RETURN Result;\n"
                        "END\n"
                        "$body$")
      .arg(entity);
}

} // namespace VantoIdSchema
