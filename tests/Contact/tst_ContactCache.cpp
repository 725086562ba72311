/*
 * Tests the on-disk contact search cache. Connect indexes contacts or loads saved files, Refresh
 * reads changed contacts through the ContactTracker table, and Disconnect writes the files into a
 * per-server, per-database folder under a root. Saved files are loaded only when they are whole
 * and match the database identity and change mark; anything else rebuilds. A planted marker
 * contact that the database lacks shows which of the two happened.
 */
#include "ContactTestSupport.h"

#include "Contact/VantoContactSearchCache.h"
#include "KivVCL/PgTransaction.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Contacts found for a name text, best first.
QList<int> Found(TVantoContactSearchCache &cache, const QString &name)
{
  TContactPointList result;
  // The highest score found is passed to TopHits, which returns the hits best first.
  const int maxScore = cache.SearchCached(name, {}, false, result);
  QList<int> ids;
  for (const TContactSearchHit &hit : cache.TopHits(result, maxScore, 50, 100))
    ids << hit.ContactID;
  return ids;
}

class ContactCache : public ContactDatabase
{
protected:
  // Puts a contact that the database does not hold into the cache, so that a test can tell
  // whether the next connect loaded the files or rebuilt.
  void PlantMarker(TVantoContactCache &target)
  {
    target.BeginIndexing(true);
    // ID 999 exists only in the cache, so only loaded files can return it.
    target.IndexRow({999, false, QStringLiteral("Marker"), {QStringLiteral("Zebulon")}, {}, {}, {}, {}});
    target.EndIndexing();
  }
  bool Loaded() { return Found(cache, "Zebulon") == QList<int>{999}; }
  // A file of the cache's folder (known also after a disconnect).
  QString File(const char *name)
  {
    // The path is built from the server and database names rather than from the open cache, so it
    // stays valid after Disconnect.
    return TVantoContactCache::CacheFolder(root.path(), connection.Server(), connection.Database()) + QLatin1Char('/')
           + QString::fromLatin1(name);
  }

  QTemporaryDir root;
  TVantoContactSearchCache cache{root.path()};
};

TEST_F(ContactCache, ConnectIndexesEveryContactAndDisconnectWritesTheFiles)
{
  InsertContact(connection, 10015, {{"GivenName", "Zoe"}, {"FamilyName", "O'Hara"}, {"HomeCity", "Bern"}});
  cache.Connect(connection);
  // Contact 1 exists in a fresh database. Searches match words in either order, ignore the
  // apostrophe and match the ID as text.
  EXPECT_EQ(Found(cache, "anonymous"), QList<int>{1});
  EXPECT_EQ(Found(cache, "ohara zoe"), QList<int>{10015});
  EXPECT_EQ(Found(cache, "10015"), QList<int>{10015});
  // The high mark is the newest ContactTracker ID read.
  EXPECT_EQ(cache.HighMark(), Scalar("SELECT max(ContactTrackerID) FROM ContactTracker").toInt());
  TContactPointList result;
  // An address-only search finds the city and reports 5 as its top score.
  EXPECT_EQ(cache.SearchCached({}, "bern", true, result), 5);
  EXPECT_TRUE(result.Contains(10015));

  const QString folder = cache.Folder();
  const QString props = folder + "/vanto-props.txt";
  cache.Disconnect();
  QFile file(props);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The props file holds the database GUID and the high mark, one key per line.
  EXPECT_EQ(QString::fromUtf8(file.readAll()), QStringLiteral("Guid=%1\nHighContactChangeID=%2\n")
                                                   .arg(connection.DatabaseGUID())
                                                   .arg(Scalar("SELECT max(ContactTrackerID) FROM ContactTracker").toInt()));
  for (const char *name : {"vanto-name-words.txt", "vanto-address-words.txt", "vanto-names.txt", "vanto-address.txt"})
    EXPECT_TRUE(QFile::exists(folder + "/" + name)) << name;
  EXPECT_EQ(QFile(folder + "/vanto-display-name.txt").size(), 5 * 204);
  // After Disconnect the cache answers nothing.
  EXPECT_EQ(Found(cache, "anonymous"), QList<int>());
}

TEST_F(ContactCache, FilesOfTheSameDatabaseAreLoadedAnythingElseRebuilds)
{
  cache.Connect(connection);
  PlantMarker(cache);
  cache.Disconnect();
  cache.Connect(connection);
  // The marker survived, so the second Connect loaded the files.
  EXPECT_TRUE(Loaded());
  EXPECT_EQ(Found(cache, "anonymous"), QList<int>{1});

  const struct {
    const char *what;
    std::function<void()> damage;
  } cases[] = {
      {"another database identity",
       [&] {
         QFile props(File(TVantoContactCache::PropsFile));
         ASSERT_TRUE(props.open(QIODevice::WriteOnly));
         props.write("Guid={00000000-0000-0000-0000-000000000000}\nHighContactChangeID=4\n");
       }},
      {"a file cut short", [&] { QFile::resize(File(TVantoContactCache::NameMapFile), 8 * 3 + 5); }},
      {"a missing file", [&] { QFile::remove(File(TVantoContactCache::DisplayFile)); }},
      {"an empty props file", [&] { QFile::resize(File(TVantoContactCache::PropsFile), 0); }},
      {"a file out of order",
       [&] {
         QFile words(File(TVantoContactCache::NameWordsFile));
         ASSERT_TRUE(words.open(QIODevice::ReadWrite));
         words.write(QByteArray(2, char(0xFF)));
       }},
      {"a database restored from an older copy",
       [&] { connection.ExecuteCommand(QStringLiteral("DELETE FROM ContactTracker WHERE ContactTrackerID > 2")); }},
  };
  // Each case plants the marker again, because the previous case's rebuild dropped it. It then
  // damages files or data while disconnected.
  for (const auto &c : cases) {
    PlantMarker(cache);
    cache.Disconnect();
    c.damage();
    cache.Connect(connection);
    EXPECT_FALSE(Loaded()) << c.what;
    EXPECT_EQ(Found(cache, "anonymous"), QList<int>{1}) << c.what;
  }
}

TEST_F(ContactCache, TwoWorkstationsSeeEachOthersChangesAfterARefresh)
{
  TVantoConnection other;
  db.Open(other);
  QTemporaryDir otherRoot;
  TVantoContactSearchCache second{otherRoot.path()};
  cache.Connect(connection);
  second.Connect(other);

  InsertContact(connection, 10015, {{"GivenName", "Quentin"}, {"FamilyName", "Blake"}});
  cache.Refresh(false);
  // Without force, a refresh within a minute of the last one reads nothing.
  second.Refresh(false); // within a minute of the last: nothing read
  EXPECT_EQ(Found(second, "quentin"), QList<int>());
  second.Refresh(true);
  EXPECT_EQ(Found(second, "quentin blake"), QList<int>{10015});

  UpdateContact(other, 10015, {{"FamilyName", "Drake"}});
  cache.Refresh(true);
  EXPECT_EQ(Found(cache, "blake"), QList<int>());
  EXPECT_EQ(Found(cache, "drake"), QList<int>{10015});
  // FileAs keeps the stored "Smith, Ann" because the update changed only FamilyName.
  EXPECT_EQ(cache.Display().Get(10015).FileAs, "Smith, Ann"); // FileAs as stored

  connection.ExecuteCommand(QStringLiteral("DELETE FROM Contact WHERE ContactID = 10015"));
  second.Refresh(true);
  EXPECT_EQ(Found(second, "drake"), QList<int>());
  EXPECT_EQ(second.Display().Get(10015).FileAs, "???");
}

TEST_F(ContactCache, ChangesCommittedLaterWithEarlierWorkAreNotSkipped)
{
  cache.Connect(connection);
  TVantoConnection importer;
  db.Open(importer);
  {
    // A long import starts first and commits last.
    PgTransaction import(importer.Pg());
    InsertContact(importer, 10015, {{"GivenName", "Early"}});
    // The import's insert stays invisible until Commit, while this insert on the other connection
    // is read at once.
    InsertContact(connection, 10026, {{"GivenName", "Later"}});
    cache.Refresh(true);
    EXPECT_EQ(Found(cache, "later"), QList<int>{10026});
    EXPECT_EQ(Found(cache, "early"), QList<int>());
    import.Commit();
  }
  cache.Refresh(true);
  // After the commit the earlier work is picked up, even though a later change was already read.
  EXPECT_EQ(Found(cache, "early"), QList<int>{10015});
}

TEST(ContactCacheFolder, ServerAndDatabaseNamesStayInsideTheRoot)
{
  const struct {
    const char *server, *database, *folder;
  } cases[] = {
      {"(local)", "Vanto", "/r/_local__Vanto_P1"},
      {"db.example.org:5433", "Vanto", "/r/db.example.org_5433_Vanto_P1"},
      {"/tmp/vanto sockets", "../../etc", "/r/_tmp_vanto_sockets_.._.._etc_P1"},
      {"..", "..", "/r/.._.._P1"},
  };
  for (const auto &c : cases) {
    const QString folder = TVantoContactCache::CacheFolder("/r", c.server, c.database);
    EXPECT_EQ(folder, c.folder);
    // No "." or ".." step and no doubled slash survives, and exactly two slashes keep the folder
    // one level below "/r".
    EXPECT_EQ(QDir::cleanPath(folder), folder);
    EXPECT_EQ(folder.count('/'), 2);
  }
}

} // namespace
