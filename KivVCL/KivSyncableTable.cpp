/*
 * Adds a hidden LastEdit column, labelled "Last Edit", and sets it to the local date and time
 * after every insert or edit event, once the base class has handled the event. SyncName and
 * SyncKey report the class name and the row ID.
 */
#include "KivVCL/KivSyncableTable.h"

#include <QDateTime>
#include <QObject>

TKivSyncableTable::TKivSyncableTable()
{
  SetLabel(QStringLiteral("LastEdit"), QObject::tr("Last Edit"));
  HideField(QStringLiteral("LastEdit"));
}

QString TKivSyncableTable::SyncName(bool stripFirstLetter) const
{
  const QString name = ClassName();
  // A class name of "TKivFoo" gives "KivFoo" when the first letter is stripped.
  return stripFirstLetter ? name.mid(1) : name;
}

void TKivSyncableTable::DoEvent(TKivDataSetEvent event)
{
  TKivTable::DoEvent(event);
  if (event == TKivDataSetEvent::AfterInsert || event == TKivDataSetEvent::AfterEdit)
    LastEditField().SetValue(QDateTime::currentDateTime());
}
