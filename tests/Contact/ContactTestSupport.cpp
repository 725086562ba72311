/*
 * Contact test helpers that write rows with numbered parameters and read single values. Column
 * names and values come from one ordered map, so placeholder numbers match the value list position
 * by position.
 */
#include "ContactTestSupport.h"

#include "KivVCL/KivQuery.h"

void InsertContact(TKivADOConnection &connection, int contactID, const ContactValues &values)
{
  // The defaults give a complete individual. Any key in values, ContactID included, overrides its
  // default.
  ContactValues row = {{QStringLiteral("ContactID"), contactID},
                       {QStringLiteral("GivenName"), QStringLiteral("Ann")},
                       {QStringLiteral("FamilyName"), QStringLiteral("Smith")},
                       {QStringLiteral("JournalName"), QStringLiteral("A_Smith")},
                       {QStringLiteral("FileAs"), QStringLiteral("Smith, Ann")},
                       {QStringLiteral("ShortName"), QStringLiteral("Ann Smith")},
                       {QStringLiteral("Greeting"), QStringLiteral("Ann")},
                       {QStringLiteral("FullName"), QStringLiteral("Ann Smith")},
                       {QStringLiteral("HomeCountryID"), 840},
                       {QStringLiteral("BusinessCountryID"), 840},
                       {QStringLiteral("OtherCountryID"), 840}};
  for (auto it = values.begin(); it != values.end(); ++it)
    row[it.key()] = it.value();
  QStringList placeholders;
  // QMap keeps keys sorted, and keys() and values() follow the same order, so $1..$n line up with
  // row.values().
  for (int index = 1; index <= row.size(); ++index)
    placeholders << QStringLiteral("$%1").arg(index);
  connection.ExecuteCommand(QStringLiteral("INSERT INTO Contact (") + row.keys().join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                                + placeholders.join(QStringLiteral(", ")) + QStringLiteral(")"),
                            row.values());
}

void UpdateContact(TKivADOConnection &connection, int contactID, const ContactValues &values)
{
  QStringList assignments;
  int index = 1;
  // For example, {FamilyName: "Drake"} builds "FamilyName = $1" and leaves index at 2, which binds
  // the contact ID appended last to params.
  for (const QString &column : values.keys())
    assignments << QStringLiteral("%1 = $%2").arg(column).arg(index++);
  PgParams params = values.values();
  params << contactID;
  connection.ExecuteCommand(QStringLiteral("UPDATE Contact SET ") + assignments.join(QStringLiteral(", "))
                                + QStringLiteral(" WHERE ContactID = $%1").arg(index),
                            params);
}

// Returns the first value of the query, or an empty QVariant when it yields none.
QVariant ContactDatabase::Scalar(const QString &sql, const PgParams &params) { return QueryOptionalValue(connection, sql, {}, params); }
