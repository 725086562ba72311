#pragma once

#include "Contact/VantoContactCacheLists.h"
#include "Contact/VantoContactSlots.h"

#include <QElapsedTimer>
#include <QString>

#include <memory>

class TVantoConnection;

// The indexed fields of one contact as the tracker query reads them.
struct TContactIndexRow {
  int ContactID = 0;
  bool Deleted = false;
  QString FileAs;
  // GivenName, MiddleName, FamilyName, SpouseGivenName, SpouseMiddleName,
  // SpouseFamilyName, OrganizationName, OrgContactPerson, SearchNames.
  QStringList Names;
  QString StreetAddress, City, StateProvince, PostalCode; // of the mailing address
};

// The workstation's word index of every contact: name and address words, the contacts
// each word belongs to, and what a result line shows. It is kept in files of the user's
// data folder between sessions and brought up to date from ContactTracker, whose largest
// ContactTrackerID already indexed is the high mark.
class TVantoContactCache
{
public:
  // RootFolder holds one folder per server and database; empty for the user's data folder.
  explicit TVantoContactCache(QString rootFolder = {});
  virtual ~TVantoContactCache() = default;

  // The folder of the cache of Database on Server below Root. Every character outside
  // letters, digits, '.' and '-' becomes '_', so no name leaves the root.
  static QString CacheFolder(const QString &root, const QString &server, const QString &database);

  static const char *PropsFile;
  static const char *NameWordsFile;
  static const char *AddressWordsFile;
  static const char *NameMapFile;
  static const char *AddressMapFile;
  static const char *DisplayFile;

  // Loads the files when they belong to this database and are whole, else starts from
  // nothing; then refreshes.
  void Connect(TVantoConnection &connection);
  // Saves the lists (the props file last, so that a file set cut short is rebuilt), then
  // empties everything. A failure leaves the lists in memory.
  void Disconnect();
  bool IsConnected() const { return fConnection != nullptr; }

  // Indexes what changed since the high mark. Not forced, it does nothing within a minute
  // of the last refresh. A high mark above the largest tracker ID (a database restored from
  // an older copy) rebuilds. A failure clears the identity, so that the next connect rebuilds.
  void Refresh(bool forced);

  // Indexing rows read from the tracker: between Begin and End each row replaces what the
  // index held of its contact (with Incremental) or is added (a rebuild). A contact's ID is
  // one of its name words.
  void BeginIndexing(bool incremental);
  void IndexRow(const TContactIndexRow &row);
  void EndIndexing();

  const QString &Folder() const { return fFolder; }
  const QString &Identity() const { return fIdentity; }
  int HighMark() const { return fHighMark; }
  const TWordList &NameWords() const { return fNameWords; }
  const TWordList &AddressWords() const { return fAddressWords; }
  const TWordMapList &NameMap() const { return fNameMap; }
  const TWordMapList &AddressMap() const { return fAddressMap; }
  const TDisplayContactList &Display() const { return fDisplay; }
  // The contacts of the word maps numbered for a search; renewed whenever the maps change.
  std::shared_ptr<const TContactSlots> Slots() const { return fSlots; }

protected:
  TVantoConnection &Connection() const;

private:
  void Clear();
  // After the word maps changed: their word indexes and the contacts' slots.
  void MapsChanged();
  bool LoadFiles();
  // False when the refresh did not wait for the tracker lock and found it taken.
  bool RefreshFromTracker(bool wait);
  void ReadChanges(int maximum);
  void WriteProps();
  QString FilePath(const char *name) const;

  bool fIncremental = false;
  QSet<int> fChanged;
  std::vector<char> fNameEntries, fAddressEntries;
  QString fRoot;
  QString fFolder;
  QString fIdentity;
  int fHighMark = 0;
  QElapsedTimer fSinceRefresh;
  TVantoConnection *fConnection = nullptr;
  TWordList fNameWords;
  TWordList fAddressWords;
  TWordMapList fNameMap;
  TWordMapList fAddressMap;
  TDisplayContactList fDisplay;
  std::shared_ptr<const TContactSlots> fSlots;
};
