/*
 * Finds which audited designee columns changed between the start of an edit and the post. Each
 * change is written twice: to the auditor log, and as a ContactChangeLog row with display texts.
 * WriteChanges takes the lists ChangesOf builds, so both depend on the order of AuditedColumns.
 */
#include "Designee/VantoDesigneeAudit.h"

#include "Data/VantoConnection.h"
#include "KivVCL/KivFormat.h"
#include "KivVCL/KivDataSet.h"
#include "KivVCL/KivQuery.h"
#include "Security/VantoLogWriter.h"

#include <QObject>

namespace VantoDesigneeAudit {

namespace {

constexpr int AuditSeverity = 7;

QString DisplayName(const QString &column)
{
  if (column == QLatin1String("ActiveDesigneeID"))
    return QObject::tr("Redirect Designations to");
  if (column == QLatin1String("RcCode"))
    return QObject::tr("Responsibility Center");
  // Every column other than the first two gets the scheme label, which is right only while
  // AuditedColumns has just these three.
  return QObject::tr("Assessment Scheme");
}

// A scheme is shown by its code, any other value as it stands.
QString ValueText(TVantoConnection &connection, const QString &column, const QVariant &value)
{
  if (value.isNull())
    return {};
  // Only the scheme column is stored as an identifier, so it is looked up to show its code, not
  // its number.
  if (column == QLatin1String("AssessmentSchemeID"))
    return QueryOptionalValue(connection, QStringLiteral("SELECT Code FROM AssessmentScheme WHERE AssessmentSchemeID = $1"), value, {value})
        .toString();
  return value.toString();
}

} // namespace

const QStringList &AuditedColumns()
{
  static const QStringList columns{QStringLiteral("ActiveDesigneeID"), QStringLiteral("RcCode"), QStringLiteral("AssessmentSchemeID")};
  return columns;
}

QList<TChange> ChangesOf(const QVariantList &before, const QVariantList &after)
{
  QList<TChange> changes;
  // The loop stops at the shortest of the three lists, so an empty Before (no edit snapshot)
  // yields no changes. The null comparison catches a change between null and a value even if
  // CompareValues calls the two equal. Before {7, "R1", null} and after {7, "R1", 2} give one
  // change: AssessmentSchemeID from null to 2.
  for (int index = 0; index < AuditedColumns().size() && index < before.size() && index < after.size(); ++index)
    if (TKivDataSet::CompareValues(before.at(index), after.at(index), false) != 0 || before.at(index).isNull() != after.at(index).isNull())
      changes << TChange{AuditedColumns().at(index), before.at(index), after.at(index)};
  return changes;
}

void WriteChanges(TVantoConnection &connection, int designeeID, int contactID, const QList<TChange> &changes)
{
  if (changes.isEmpty())
    return;
  // session_user is read once and used for every change's log entry and ContactChangeLog row.
  const QString user = QueryOneValue(connection, QStringLiteral("SELECT session_user::text")).toString();
  for (const TChange &change : changes) {
    const QString oldText = ValueText(connection, change.Column, change.OldValue);
    const QString newText = ValueText(connection, change.Column, change.NewValue);
    // A message reads like: ID(12), Responsibility Center: "R1" -> "R2".
    WriteLogEntry(connection, AuditSeverity,
                  KivFormat(QStringLiteral("ID(%d), %s: \"%s\" -> \"%s\""), {designeeID, DisplayName(change.Column), oldText, newText}),
                  QStringLiteral("Designee Change"), QStringLiteral("Contact"), user);
    connection.ExecuteCommand(QStringLiteral("INSERT INTO ContactChangeLog (ContactID, UserName, WhenLogged, WhatField, OldValue)"
                                             " VALUES ($1, $2, LOCALTIMESTAMP, $3, $4)"),
                              {contactID, user, QString(QStringLiteral("Designee.") + change.Column),
                               KivFormat(QStringLiteral("\"%s\" -> \"%s\""), {oldText, newText})});
  }
}

QString LoggedMessage() { return QObject::tr("Changes to this designee have been added to the auditor log."); }

} // namespace VantoDesigneeAudit
