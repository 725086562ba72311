/*
 * Contact table that binds the name, address, phone and email helpers along with the fields and
 * hooks the dataset events. On insert it draws a new ID from the database. Before each post it
 * recomputes the derived contact data, cuts the derived names to their widths and clears flags
 * that no longer hold. After posting it feeds the lookup lists and, for edits, logs the first name
 * change and tells the linked connection the change log changed. Recheck reopens the table over
 * the chosen contacts, or all of them, and recomputes each.
 */
#include "Contact/VantoContactTable.h"

#include "Contact/VantoContactColumns.h"
#include "Contact/VantoContactWords.h"
#include "Data/VantoConnection.h"
#include "KivGCM/IGCMDatabase.h"
#include "KivGCM/KivGCMAddressInfoHelper.h"
#include "KivGCM/KivGCMEmailInfoHelper.h"
#include "KivGCM/KivGCMNameInfoHelper.h"
#include "KivGCM/KivGCMPhoneInfoHelper.h"
#include "KivGCM/KivGCMRecomputeContact.h"
#include "KivVCL/KivFormat.h"
#include "KivVCL/KivRtfText.h"
#include "KivVCL/KivUserInterface.h"
#include "Security/VantoLogWriter.h"

#include <QObject>

using namespace VantoContactColumns;

namespace {

// The name texts whose change is logged, the first changed one only, in this order.
const char *const LoggedNames[] = {"FullName", "ShortName", "FileAs", "JournalName", "Greeting"};
constexpr int NameChangeSeverity = 6;

} // namespace

TVantoContactTable::TVantoContactTable() : TVantoTable(tiContact)
{
  SetFieldSpellings(AllColumns());
  // Columns the program keeps up to date are no choice for the user.
  for (const QString &column : TechnicalColumns())
    HideField(column);
}

TVantoContactTable::~TVantoContactTable() = default;

void TVantoContactTable::Open()
{
  // Checked before opening, so a table without its database fails at once rather than at its first
  // call to GCMDatabase.
  Check(fDatabase != nullptr, QStringLiteral("Internal Error: Contact module must be assigned to Contact table."));
  TVantoTable::Open();
}

void TVantoContactTable::BindFields()
{
  TVantoTable::BindFields();
  // The helpers are rebuilt whenever fields are bound, each built on this table.
  fName = std::make_unique<TNameInfoHelper>(*this);
  fAddress = std::make_unique<TAddressInfoHelper>(*this);
  fPhone = std::make_unique<TPhoneInfoHelper>(*this);
  fEmail = std::make_unique<TEmailInfoHelper>(*this);
}

void TVantoContactTable::Edit()
{
  // Skips the base call when a row is already being edited, so a second Edit has no effect.
  if (!IsEditing())
    TVantoTable::Edit();
}

int TVantoContactTable::FieldIndex(const QString &fieldName) const
{
  // Answers -1 for an unknown field name.
  const TKivField *field = FindField(fieldName);
  return field ? field->Index() : -1;
}

int TVantoContactTable::MainAddressCountryID() { return AddressInfo().MainAddressCountryID(GCMDatabase().GetDefaultCountryID()); }

TNameInfoHelper &TVantoContactTable::NameInfo()
{
  // Each helper accessor checks both that BindFields has run and that the table is active, so a
  // helper is used only on an open table.
  Check(fName != nullptr && Active(), QStringLiteral("Internal Error: Contact table is not open."));
  return *fName;
}

TAddressInfoHelper &TVantoContactTable::AddressInfo()
{
  Check(fAddress != nullptr && Active(), QStringLiteral("Internal Error: Contact table is not open."));
  return *fAddress;
}

TPhoneInfoHelper &TVantoContactTable::PhoneInfo()
{
  Check(fPhone != nullptr && Active(), QStringLiteral("Internal Error: Contact table is not open."));
  return *fPhone;
}

TEmailInfoHelper &TVantoContactTable::EmailInfo()
{
  Check(fEmail != nullptr && Active(), QStringLiteral("Internal Error: Contact table is not open."));
  return *fEmail;
}

IGCMDatabase &TVantoContactTable::GCMDatabase()
{
  Check(fDatabase != nullptr, QStringLiteral("Internal Error: Contact module must be assigned to Contact table."));
  return *fDatabase;
}

void TVantoContactTable::SetIfChanged(const QString &column, const QVariant &value)
{
  TKivField &field = FieldByName(column);
  // Writing only values that differ keeps Modified false when nothing really changes, which lets
  // Recheck cancel instead of post.
  if (field.Value() != value)
    field.SetValue(value);
}

void TVantoContactTable::DoEvent(TKivDataSetEvent event)
{
  switch (event) {
  case TKivDataSetEvent::AfterInsert:
    // The ID is set before StartContactEditing, so editing starts with the new contact's ID.
    SetID(QueryNextContactID());
    StartContactEditing(*this);
    break;
  case TKivDataSetEvent::AfterEdit: StartContactEditing(*this); break;
  case TKivDataSetEvent::BeforePost:
    // The state is captured now, while it is still dsEdit. The name change is taken after
    // BeforePost, so it compares the old names with the recomputed and cut ones.
    fWasEdit = State() == dsEdit;
    BeforePost();
    fNameChange = fWasEdit ? NameChangeText() : QString();
    break;
  case TKivDataSetEvent::AfterPost:
    AddToLookupLists();
    if (fWasEdit) {
      // Logged once the row is stored: a refused save leaves no entry.
      if (!fNameChange.isEmpty())
        if (TVantoConnection *connection = VantoConnection())
          WriteLogEntry(*connection, NameChangeSeverity, fNameChange, QStringLiteral("Name Change"), QStringLiteral("Contact"),
                        connection->UserName());
      // The trigger has written to the change log: its readers read again.
      if (TKivLinkedAdoConnection *connection = LinkedConnection())
        connection->DataChanged(tiContactChangeLog, nullptr);
    }
    break;
  default: break;
  }
  // The base handler runs after this table's own work for every event.
  TVantoTable::DoEvent(event);
}

void TVantoContactTable::AddToLookupLists()
{
  // Without a database there are no lists to feed; the post itself is unaffected.
  if (!fDatabase)
    return;
  const std::pair<TGCMLookupList, const char *> names[] = {{TGCMLookupList::Title, "Title"},
                                                           {TGCMLookupList::SpouseTitle, "SpouseTitle"},
                                                           {TGCMLookupList::FamilyName, "FamilyName"},
                                                           {TGCMLookupList::Suffix, "Suffix"}};
  for (const auto &[list, column] : names)
    fDatabase->AddToLookupList(list, FieldByName(QString::fromLatin1(column)).AsString());
  const int type = FieldByName(QStringLiteral("MainAddressType")).AsInteger();
  // MainAddressType picks an address by its 1-based place in AddressPrefixes; e.g. 2 adds the City
  // and StateProvince of the second prefix. Zero or an out-of-range value adds neither.
  if (type >= 1 && type <= AddressPrefixes().size()) {
    const QString &prefix = AddressPrefixes().at(type - 1);
    fDatabase->AddToLookupList(TGCMLookupList::City, FieldByName(prefix + QStringLiteral("City")).AsString());
    fDatabase->AddToLookupList(TGCMLookupList::StateProvince, FieldByName(prefix + QStringLiteral("StateProvince")).AsString());
  }
}

int TVantoContactTable::QueryNextContactID()
{
  // The new ID is the first column of the first row.
  return OpenConnection().Execute(QStringLiteral("SELECT GetNextContactID()")).Value(0, 0).toInt();
}

void TVantoContactTable::BeforePost()
{
  // RecomputeContact runs first, so the cutting below applies to the freshly derived names.
  RecomputeContact(*this);
  // Derived texts longer than their columns are cut, so that a long name never fails a save.
  for (const char *column : {"FileAs", "ShortName", "Greeting", "FullName"})
    SetIfChanged(QString::fromLatin1(column),
                 VantoContactWords::CutUnits(FieldByName(QString::fromLatin1(column)).AsString(), DerivedNameWidth));
  SetIfChanged(QStringLiteral("JournalName"),
               VantoContactWords::CutUnits(FieldByName(QStringLiteral("JournalName")).AsString(), JournalNameWidth));

  // A deceased contact keeps no deliverable address and no operational phone or email.
  if (FieldByName(QStringLiteral("IsDeceased")).AsBoolean()) {
    for (const QString &prefix : AddressPrefixes())
      SetIfChanged(prefix + QStringLiteral("AddressIsDeliverable"), false);
    for (const QString &phone : PhoneColumns())
      SetIfChanged(phone + QStringLiteral("IsOperational"), false);
    for (const QString &email : EmailColumns())
      SetIfChanged(email + QStringLiteral("IsOperational"), false);
  }
  // A staff or ministry address type must point at a deliverable address: e.g. StaffAddressType 1
  // with an undeliverable first address becomes 0. This runs after the deceased step, so a
  // deceased contact loses both.
  for (const char *purpose : {"StaffAddressType", "MinistryAddressType"}) {
    const QString column = QString::fromLatin1(purpose);
    const int type = FieldByName(column).AsInteger();
    if (type >= 1 && type <= AddressPrefixes().size()
        && !FieldByName(AddressPrefixes().at(type - 1) + QStringLiteral("AddressIsDeliverable")).AsBoolean())
      SetIfChanged(column, 0);
  }
  const QString rtf = FieldByName(QStringLiteral("RTFNotes")).AsString();
  // Notes holds plain text, taken from RTFNotes when that is RTF and copied as it is otherwise.
  SetIfChanged(QStringLiteral("Notes"), IsRtfText(rtf) ? RtfToPlainText(rtf) : rtf);
}

QString TVantoContactTable::NameChangeText() const
{
  // Only the first name in LoggedNames whose old value is non-null and differs is reported, e.g.
  // ID(12), FullName: "A" -> "B"; a null old value is skipped.
  for (const char *name : LoggedNames) {
    const int field = FieldIndex(QString::fromLatin1(name));
    const QVariant old = OldFieldValue(field);
    const QString now = Field(field).AsString();
    if (!old.isNull() && old.toString() != now)
      return KivFormat(QStringLiteral("ID(%d), %s: \"%s\" -> \"%s\""), {GetID(), QString::fromLatin1(name), old.toString(), now});
  }
  return {};
}

void TVantoContactTable::Recheck(const QList<int> &contactIDs)
{
  QStringList ids;
  for (int id : contactIDs)
    ids << QString::number(id);
  SetCommandType(cmdText);
  // With no IDs every contact is rechecked; otherwise the IDs go in as one array parameter bound
  // to $1, e.g. {3,7,12}.
  SetCommandText(contactIDs.isEmpty() ? QStringLiteral("SELECT * FROM Contact")
                                      : QStringLiteral("SELECT * FROM Contact WHERE ContactID = ANY($1::integer[])"));
  const QString idArray = QStringLiteral("{") + ids.join(QLatin1Char(',')) + QStringLiteral("}");
  SetParameters(contactIDs.isEmpty() ? PgParams{} : PgParams{QVariant(idArray)});
  Open();
  const auto progress = KivUi().ShowProgress(QObject::tr("Checking Contact Data..."), RecordCount());
  // Each row is recomputed and posted only when that changed a field, so the post events run only
  // for rows that need them.
  for (First(); !Eof(); TVantoTable::Next()) {
    Edit();
    RecomputeContact(*this);
    if (Modified())
      TVantoTable::Post();
    else
      TVantoTable::Cancel();
    // The progress display may be absent; the loop runs either way.
    if (progress)
      progress->Step();
  }
}
