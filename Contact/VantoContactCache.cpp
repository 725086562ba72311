/*
 * Maintains a workstation-side word index of contacts for searching. The index lives in a folder
 * per server and database and is brought up to date from the ContactTracker table. Connect clears
 * memory and loads the saved word lists, word maps and display list, but only when the props
 * file's Guid matches the database and its high mark is valid; it then forces a refresh. A refresh
 * reads tracker rows above fHighMark from one snapshot taken under a shared advisory lock, splits
 * each contact into name and address words, and merges them through BeginIndexing, IndexRow and
 * EndIndexing. Disconnect removes the props file, saves every list, then writes props last.
 */
#include "Contact/VantoContactCache.h"

#include "Contact/VantoContactSchema.h"
#include "Contact/VantoContactWords.h"
#include "Data/VantoConnection.h"
#include "KivVCL/KivError.h"
#include "KivVCL/KivUserInterface.h"
#include "KivVCL/PgTransaction.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtEndian>

#include <optional>

const char *TVantoContactCache::PropsFile = "vanto-props.txt";
const char *TVantoContactCache::NameWordsFile = "vanto-name-words.txt";
const char *TVantoContactCache::AddressWordsFile = "vanto-address-words.txt";
const char *TVantoContactCache::NameMapFile = "vanto-names.txt";
const char *TVantoContactCache::AddressMapFile = "vanto-address.txt";
const char *TVantoContactCache::DisplayFile = "vanto-display-name.txt";

namespace {

// Rows fetched from the tracker cursor at a time.
constexpr int FetchRows = 5000;
// A non-forced refresh waits this long after the last one.
constexpr qint64 RefreshIntervalMs = 60 * 1000;

// Keeps ASCII letters and digits, dots and hyphens, and turns everything else into an underscore;
// for example, "db server:5432" becomes db_server_5432.
QString SafeName(const QString &name)
{
  QString safe;
  for (QChar c : name)
    safe += (c.isLetterOrNumber() && c.unicode() < 128) || c == QLatin1Char('.') || c == QLatin1Char('-') ? c : QLatin1Char('_');
  return safe;
}

// The tracker rows above the high mark ($1) with the indexed fields of their contacts and
// the mailing address; a contact deleted since reads as deleted.
QString TrackerQuery()
{
  QString sql = QStringLiteral("SELECT T.ContactTrackerID, T.ContactID, T.IsDeleted OR C.ContactID IS NULL, C.FileAs, C.GivenName,"
                               " C.MiddleName, C.FamilyName, C.SpouseGivenName, C.SpouseMiddleName, C.SpouseFamilyName,"
                               " C.OrganizationName, C.OrgContactPerson, C.SearchNames");
  // The mailing address is the home, business or other variant chosen by MainAddressType 1, 2 or
  // 3; any other type gives empty strings. %1 takes the part name, for example C.HomeCity.
  for (const char *part : {"StreetAddress", "City", "StateProvince", "PostalCode"})
    sql += QStringLiteral(", CASE C.MainAddressType WHEN 1 THEN C.Home%1 WHEN 2 THEN C.Business%1 WHEN 3 THEN C.Other%1 ELSE '' END")
               .arg(QString::fromLatin1(part));
  return sql
         + QStringLiteral(" FROM ContactTracker T LEFT OUTER JOIN Contact C ON C.ContactID = T.ContactID"
                          " WHERE T.ContactTrackerID > $1 ORDER BY T.ContactTrackerID");
}

// Column positions in TrackerQuery's result. tcFirstName through tcLastName are the nine columns
// from GivenName to SearchNames (4 to 12), so the address parts start at 13.
enum TTrackerColumn {
  tcTrackerID,
  tcContactID,
  tcDeleted,
  tcFileAs,
  tcFirstName,
  tcLastName = tcFirstName + 8,
  tcStreet,
  tcCity,
  tcState,
  tcPostal
};

// Appends one TWordMapList::Size record holding the word ID at offset 0 and the contact ID at
// offset 4, both as little-endian 32-bit values.
void AppendEntry(std::vector<char> &records, int wordID, int contactID)
{
  const size_t at = records.size();
  records.resize(at + TWordMapList::Size);
  qToLittleEndian<qint32>(wordID, records.data() + at);
  qToLittleEndian<qint32>(contactID, records.data() + at + 4);
}

// While held, no transaction is between drawing a tracker ID and its end: the snapshot
// taken under it holds every ID drawn so far, or those IDs never become visible.
class TTrackerReadLock
{
public:
  // Waiting, or only when no commit holds the lock (Acquired tells).
  TTrackerReadLock(PgConnection &pg, bool wait) : fPg(pg)
  {
    // The waiting form returns true once granted; the try form returns false while an exclusive
    // holder has the same lock.
    fHeld = fPg.Exec(wait ? QStringLiteral("SELECT true FROM pg_advisory_lock_shared($1, $2)")
                          : QStringLiteral("SELECT pg_try_advisory_lock_shared($1, $2)"),
                     {VantoContactSchema::TrackerLockClass, VantoContactSchema::TrackerLockObject})
                .Value(0, 0)
                .toBool();
  }
  ~TTrackerReadLock() { Release(); }
  bool Acquired() const { return fHeld; }
  void Release()
  {
    if (!fHeld)
      return;
    // Cleared before the unlock, so a throw here cannot lead the destructor to release a second
    // time.
    fHeld = false;
    try {
      fPg.Exec(QStringLiteral("SELECT pg_advisory_unlock_shared($1, $2)"),
               {VantoContactSchema::TrackerLockClass, VantoContactSchema::TrackerLockObject});
    } catch (const std::exception &) {
      // A broken connection has released it.
    }
  }

private:
  PgConnection &fPg;
  bool fHeld = false;
};

} // namespace

// Builds the word indexes and fSlots for the empty maps from construction on.
TVantoContactCache::TVantoContactCache(QString rootFolder) : fRoot(std::move(rootFolder)) { MapsChanged(); }

QString TVantoContactCache::CacheFolder(const QString &root, const QString &server, const QString &database)
{
  // An empty root means the user's generic data folder under Kiv/Vanto. For example, root /c,
  // server host and database main give /c/host_main_P1.
  const QString base = root.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Kiv/Vanto")
                                      : root;
  return base + QLatin1Char('/') + SafeName(server) + QLatin1Char('_') + SafeName(database) + QStringLiteral("_P1");
}

QString TVantoContactCache::FilePath(const char *name) const { return fFolder + QLatin1Char('/') + QString::fromLatin1(name); }

TVantoConnection &TVantoContactCache::Connection() const
{
  // Any use before Connect or after Disconnect throws instead of dereferencing null.
  if (!fConnection)
    throw EKivError(QStringLiteral("Internal Error: Contact cache not connected."));
  return *fConnection;
}

void TVantoContactCache::Clear()
{
  fNameWords.Clear();
  fAddressWords.Clear();
  fNameMap.Clear();
  fAddressMap.Clear();
  fDisplay.Clear();
  // The emptied maps get rebuilt indexes and slots. A zero high mark and an invalid timer make the
  // next refresh a full rebuild that is not throttled.
  MapsChanged();
  fHighMark = 0;
  fSinceRefresh.invalidate();
}

void TVantoContactCache::MapsChanged()
{
  fNameMap.BuildWordIndex();
  fAddressMap.BuildWordIndex();
  // A new shared object is made each time, so holders of an earlier one keep it alive
  // independently.
  fSlots = std::make_shared<TContactSlots>(std::initializer_list<const TWordMapList *>{&fNameMap, &fAddressMap});
}

bool TVantoContactCache::LoadFiles()
{
  QFile props(FilePath(PropsFile));
  if (!props.open(QIODevice::ReadOnly | QIODevice::Text))
    return false;
  QString guid;
  int highMark = -1;
  for (const QByteArray &line : props.readAll().split('\n')) {
    const QString text = QString::fromUtf8(line).trimmed();
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    if (equals < 0)
      continue;
    const QString name = text.left(equals), value = text.mid(equals + 1);
    // Lines without '=' and unknown keys are ignored; a non-numeric high mark reads as 0 through
    // toInt.
    if (name == QLatin1String("Guid"))
      guid = value;
    else if (name == QLatin1String("HighContactChangeID"))
      highMark = value.toInt();
  }
  // For example, files left by another database carry another Guid and are rejected here before
  // any list is read.
  if (guid.isEmpty() || guid != fIdentity || highMark < 0)
    return false;
  try {
    fNameWords.LoadFromFile(FilePath(NameWordsFile));
    fAddressWords.LoadFromFile(FilePath(AddressWordsFile));
    fNameMap.LoadFromFile(FilePath(NameMapFile));
    fAddressMap.LoadFromFile(FilePath(AddressMapFile));
    fDisplay.LoadFromFile(FilePath(DisplayFile));
  } catch (const EKivError &) {
    // A missing, cut or damaged file: start from nothing.
    Clear();
    return false;
  }
  // The high mark is adopted only after every file has loaded and the indexes have been rebuilt.
  MapsChanged();
  fHighMark = highMark;
  return true;
}

void TVantoContactCache::Connect(TVantoConnection &connection)
{
  Clear();
  fConnection = &connection;
  fFolder = CacheFolder(fRoot, connection.Server(), connection.Database());
  // mkpath also succeeds when the folder already exists; the owner-only permissions are reapplied
  // either way.
  if (!QDir().mkpath(fFolder))
    throw EKivError(QStringLiteral("Internal Error: Cannot create the folder ") + fFolder);
  QFile::setPermissions(fFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  fIdentity = connection.DatabaseGUID();
  // Any failed load starts from an empty cache, which the forced refresh then fills from tracker
  // ID 0.
  if (!LoadFiles())
    Clear();
  Refresh(true);
}

void TVantoContactCache::WriteProps()
{
  QSaveFile file(FilePath(PropsFile));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
    throw EKivError(QObject::tr("Cannot create file ") + file.fileName());
  // QSaveFile replaces the file only on commit, so a failed write leaves no half-written props
  // file.
  file.write(QStringLiteral("Guid=%1\nHighContactChangeID=%2\n").arg(fIdentity).arg(fHighMark).toUtf8());
  if (!file.commit())
    throw EKivError(QObject::tr("Cannot create file ") + file.fileName());
}

void TVantoContactCache::Disconnect()
{
  // A cache that was never connected has no folder and saves nothing.
  if (!fFolder.isEmpty()) {
    // Without the props file the set is rebuilt: written last, it vouches for the rest.
    QFile::remove(FilePath(PropsFile));
    const std::pair<TKivSortedRecordList *, const char *> lists[] = {{&fNameWords, NameWordsFile},
                                                                     {&fAddressWords, AddressWordsFile},
                                                                     {&fNameMap, NameMapFile},
                                                                     {&fAddressMap, AddressMapFile},
                                                                     {&fDisplay, DisplayFile}};
    const auto progress = KivUi().ShowProgress(QObject::tr("Saving ") + QString::fromLatin1(PropsFile), 6);
    for (const auto &[list, name] : lists) {
      list->SaveToFile(FilePath(name));
      if (progress)
        progress->Step();
    }
    // If any list save throws, the props file stays removed and the teardown below is skipped.
    WriteProps();
  }
  Clear();
  fIdentity.clear();
  fFolder.clear();
  fConnection = nullptr;
}

void TVantoContactCache::Refresh(bool forced)
{
  // Unforced calls within a minute of the last successful refresh return at once; for example, a
  // call 30 s later does nothing.
  if (!forced && fSinceRefresh.isValid() && fSinceRefresh.elapsed() < RefreshIntervalMs)
    return;
  try {
    // False means the lock was busy and nothing was read; the timer is not restarted, so the next
    // call tries again.
    if (!RefreshFromTracker(forced))
      return;
  } catch (...) {
    // Any failure clears the identity, so the props file written at Disconnect carries an empty
    // Guid, and LoadFiles rejects the set next time.
    fIdentity.clear();
    throw;
  }
  fSinceRefresh.start();
}

bool TVantoContactCache::RefreshFromTracker(bool wait)
{
  PgConnection &pg = Connection().Pg();
  // Outside a transaction the reads share one snapshot taken under the tracker lock, which
  // is released at once; inside the caller's transaction the lock is held to its end. A
  // refresh that need not be current does not wait for a large commit to end.
  const bool own = pg.TransactionDepth() == 0;
  std::optional<TTrackerReadLock> lock;
  if (own) {
    lock.emplace(pg, wait);
    if (!lock->Acquired())
      return false;
  }
  PgTransaction transaction(pg);
  if (own)
    pg.Exec(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"));
  else
    pg.Exec(QStringLiteral("SELECT pg_advisory_xact_lock_shared($1, $2)"),
            {VantoContactSchema::TrackerLockClass, VantoContactSchema::TrackerLockObject});
  const int maximum = pg.Exec(QStringLiteral("SELECT COALESCE(MAX(ContactTrackerID), 0) FROM ContactTracker")).Value(0, 0).toInt();
  // Released once the snapshot exists; commits after this point are not seen by this read.
  if (lock)
    lock->Release();
  // For example, a high mark of 900 against a maximum of 400 clears everything and reindexes from
  // 0.
  if (maximum < fHighMark && fHighMark != 0) {
    // The database was replaced by an older copy.
    Clear();
    fIdentity = Connection().DatabaseGUID();
  }
  // Equal marks mean there is nothing new; the transaction is still committed to close it.
  if (maximum != fHighMark)
    ReadChanges(maximum);
  transaction.Commit();
  return true;
}

void TVantoContactCache::BeginIndexing(bool incremental)
{
  // Only an incremental pass records touched contacts so that their old map entries can be
  // removed; a full rebuild starts from empty maps.
  fIncremental = incremental;
  fChanged.clear();
  fNameEntries.clear();
  fAddressEntries.clear();
  fNameWords.BeginBatch();
  fAddressWords.BeginBatch();
}

void TVantoContactCache::IndexRow(const TContactIndexRow &row)
{
  if (fIncremental)
    fChanged.insert(row.ContactID);
  // A deleted contact loses its display entry and adds no words; in an incremental pass its old
  // map entries are removed in EndIndexing.
  if (row.Deleted) {
    fDisplay.Remove(row.ContactID);
    return;
  }
  QStringList names;
  // The contact's ID is tokenized among its name words.
  VantoContactWords::Tokenize(QString::number(row.ContactID), true, names);
  for (const QString &name : row.Names)
    VantoContactWords::Tokenize(name, true, names);
  VantoContactWords::DropPrefixWords(names);
  for (const QString &word : names)
    AppendEntry(fNameEntries, fNameWords.AddWord(word), row.ContactID);
  QStringList address;
  for (const QString *part : {&row.StreetAddress, &row.City, &row.StateProvince, &row.PostalCode})
    VantoContactWords::Tokenize(*part, false, address);
  VantoContactWords::DropPrefixWords(address);
  for (const QString &word : address)
    AppendEntry(fAddressEntries, fAddressWords.AddWord(word), row.ContactID);
  fDisplay.Set(row.ContactID, {row.FileAs, row.StreetAddress, row.City, row.StateProvince, row.PostalCode});
}

void TVantoContactCache::EndIndexing()
{
  fNameWords.EndBatch();
  fAddressWords.EndBatch();
  const auto flash = KivUi().ShowFlash(QObject::tr("Sorting Contact Search Engine (Name Words)..."));
  // Old entries of changed contacts go before the new batch is merged, so an edited contact keeps
  // only its current words.
  fNameMap.RemoveContacts(fChanged);
  fNameMap.MergeRecords(fNameEntries.data(), int(fNameEntries.size() / TWordMapList::Size));
  if (flash)
    flash->SetText(QObject::tr("Sorting Contact Search Engine (Address Words)..."));
  fAddressMap.RemoveContacts(fChanged);
  fAddressMap.MergeRecords(fAddressEntries.data(), int(fAddressEntries.size() / TWordMapList::Size));
  MapsChanged();
  fChanged.clear();
  // Swapping with empty vectors frees their capacity, which a full rebuild can make large.
  std::vector<char>().swap(fNameEntries);
  std::vector<char>().swap(fAddressEntries);
}

void TVantoContactCache::ReadChanges(int maximum)
{
  PgConnection &pg = Connection().Pg();
  // The count only sizes the progress display.
  const int pending =
      pg.Exec(QStringLiteral("SELECT count(*) FROM ContactTracker WHERE ContactTrackerID > $1"), {fHighMark}).Value(0, 0).toInt();
  const auto progress = KivUi().ShowProgress(QObject::tr("Updating Contact Search Engine..."), pending);
  // A zero high mark means a full rebuild; otherwise the pass is incremental.
  BeginIndexing(fHighMark != 0);
  int highMark = fHighMark;
  try {
    // Every row is read: the plan that reads them all fastest, not the one that starts first.
    pg.Exec(QStringLiteral("SET LOCAL cursor_tuple_fraction = 1.0"));
    // Rows arrive FetchRows at a time; for example, 12000 pending rows take fetches of 5000, 5000
    // and 2000, then an empty one that ends the loop.
    pg.Exec(QStringLiteral("DECLARE ContactTrackerRows NO SCROLL CURSOR FOR ") + TrackerQuery(), {fHighMark});
    for (;;) {
      const PgResult rows = pg.Exec(QStringLiteral("FETCH FORWARD %1 FROM ContactTrackerRows").arg(FetchRows));
      if (rows.RowCount() == 0)
        break;
      for (int row = 0; row < rows.RowCount(); ++row) {
        TContactIndexRow index;
        index.ContactID = rows.Value(row, tcContactID).toInt();
        index.Deleted = rows.Value(row, tcDeleted).toBool();
        index.FileAs = rows.Text(row, tcFileAs);
        for (int column = tcFirstName; column <= tcLastName; ++column)
          index.Names << rows.Text(row, column);
        index.StreetAddress = rows.Text(row, tcStreet);
        index.City = rows.Text(row, tcCity);
        index.StateProvince = rows.Text(row, tcState);
        index.PostalCode = rows.Text(row, tcPostal);
        IndexRow(index);
        // Tracker IDs ascend, so the last row read carries the highest ID.
        highMark = rows.Value(row, tcTrackerID).toInt();
        if (progress)
          progress->Step();
      }
    }
    pg.Exec(QStringLiteral("CLOSE ContactTrackerRows"));
  } catch (...) {
    // What was read stays; a rebuild cut short starts again from nothing next time.
    const bool rebuild = !fIncremental;
    EndIndexing();
    if (rebuild)
      Clear();
    throw;
  }
  EndIndexing();
  // Taking the larger of the last ID read and the maximum seen keeps tracker rows up to that
  // maximum from being read again.
  fHighMark = std::max(highMark, maximum);
}
