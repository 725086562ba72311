/*
 * Exercises TVantoConnection and its query helpers against a live PostgreSQL test server. Each
 * test's fixture opens a connection through TestDatabase and creates an Item table, which the
 * tests fill and read. Covered are login text quoting, connection failures, server error details,
 * bound parameters, nested PgTransaction guards and row-count checks. Also covered are the
 * transaction check, table listing, SQL text helpers, server address parsing and array parameters.
 * Failures are compared as messages, mostly through ErrorOf.
 */
#include "KivVCL/KivQuery.h"
#include "KivVCL/KivUtils.h"
#include "KivVCL/PgArrays.h"
#include "KivVCL/PgTransaction.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <QDateTime>

namespace {

class Connection : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // The connection must be open before the table is made. The CREATE TABLE has no IF NOT EXISTS,
    // so setup throws if Item already exists.
    db.Open(connection);
    connection.ExecuteCommand(QStringLiteral("CREATE TABLE Item (ItemID integer PRIMARY KEY, Name varchar(40))"));
  }
  int ItemCount() { return QueryOptionalValue(connection, QStringLiteral("SELECT count(*) FROM Item"), -1).toInt(); }

  TestDatabase db;
  TVantoConnection connection;
};

TEST_F(Connection, LoginNamesAndPasswordsArePassedAsLiteralText)
{
  // Each login holds a character that matters in a key=value connection string: a semicolon, a
  // quote, "=" or a blank. The password "x=y dbname=postgres" would change the database if it were
  // spliced in as text, and the check of current_database would catch that.
  const std::pair<QString, QString> logins[] = {
      {QStringLiteral("semi;colon"), QStringLiteral("pass;word")},
      {QStringLiteral("o'brien"), QStringLiteral("it's")},
      {QStringLiteral("a=b"), QStringLiteral("x=y dbname=postgres")},
      {QStringLiteral("with blank"), QStringLiteral("two words ")},
  };
  for (const auto &[user, password] : logins) {
    // The role stores the value EncryptPassword gives for this password and user, and it is
    // dropped after each login so the next pair starts clean.
    connection.Pg().CommandFormatted(QStringLiteral("CREATE ROLE %I LOGIN PASSWORD %L"),
                                     {user, connection.Pg().EncryptPassword(password, user)});
    TVantoConnection session;
    // OpenAs takes server, database, password, then user.
    session.OpenAs(TestServerName(), db.Name(), password, user);
    EXPECT_EQ(QueryOptionalValue(session, QStringLiteral("SELECT session_user || '@' || current_database()"), QString()).toString(),
              user + QLatin1Char('@') + db.Name());
    session.Close();
    connection.Pg().CommandFormatted(QStringLiteral("DROP ROLE %I"), {user});
  }
}

// One case has a wrong password on a real server, the other a socket path that does not exist.
// Both must raise EPgConnectionError with the common prefix and the server's or system's reason,
// and the session stays disconnected.
TEST_F(Connection, FailedConnectionsSayWhatIsWrong)
{
  struct Case {
    QString server, password;
    const char *expected;
  };
  const Case cases[] = {
      {TestServerName(), QStringLiteral("wrong"), "password authentication failed"},
      {QStringLiteral("/nonexistent/vanto-socket"), QStringLiteral("x"), "No such file or directory"},
  };
  for (const Case &c : cases) {
    TVantoConnection session;
    try {
      session.OpenAs(c.server, db.Name(), c.password, QStringLiteral("xtmob-hfqtsta"));
      ADD_FAILURE() << "connected to " << c.server.toStdString();
    } catch (const EPgConnectionError &error) {
      EXPECT_TRUE(error.Message().startsWith("Could not connect to the database server: ")) << error.Message().toStdString();
      EXPECT_TRUE(error.Message().contains(c.expected)) << error.Message().toStdString();
    }
    EXPECT_FALSE(session.Connected());
  }
}

// RAISE EXCEPTION without a code gives SQLSTATE P0001. The message must equal the raised text
// exactly, double blank included.
TEST_F(Connection, ServerErrorsCarryThePrimaryMessageAndSqlState)
{
  try {
    connection.ExecuteCommand(QStringLiteral("DO $$BEGIN RAISE EXCEPTION USING MESSAGE = 'Batch is locked.  Try later.'; END$$"));
    FAIL();
  } catch (const EPgError &error) {
    EXPECT_EQ(error.Message(), "Batch is locked.  Try later.");
    EXPECT_EQ(error.SqlState(), "P0001");
  }
  // A second row with key 1 breaks the primary key, which IsUniqueViolation must recognise.
  connection.ExecuteCommand(QStringLiteral("INSERT INTO Item VALUES ($1, $2)"), {1, QStringLiteral("a")});
  try {
    connection.ExecuteCommand(QStringLiteral("INSERT INTO Item VALUES ($1, $2)"), {1, QStringLiteral("b")});
    FAIL();
  } catch (const EPgError &error) {
    EXPECT_TRUE(error.IsUniqueViolation());
  }
}

TEST_F(Connection, ParametersKeepTheirValues)
{
  const QDateTime when(QDate(2026, 3, 1), QTime(13, 45, 7, 250));
  // The text holds a quote, a semicolon and a comment marker, and it must come back unchanged.
  // timestamp(3) keeps the 250 ms, an empty QVariant binds as NULL, and 1 << 40 needs more than 32
  // bits, so it proves the bigint path.
  const PgResult row = connection.Execute(
      QStringLiteral("SELECT $1::text, $2::boolean, $3::integer, $4::timestamp(3), $5::text IS NULL, $6::bigint"),
      {QStringLiteral("O'Brien; --\"x\""), true, -42, when, QVariant(), qint64(1) << 40});
  EXPECT_EQ(row.Value(0, 0).toString(), "O'Brien; --\"x\"");
  EXPECT_EQ(row.Value(0, 1), QVariant(true));
  EXPECT_EQ(row.Value(0, 2), QVariant(-42));
  EXPECT_EQ(row.Value(0, 3).toDateTime(), when);
  EXPECT_EQ(row.Value(0, 4), QVariant(true));
  EXPECT_EQ(row.Value(0, 5), QVariant(qint64(1) << 40));
}

// The inner guard ends without Commit, so only row 2 is undone while depth drops from 2 to 1. The
// duplicate key throws before failing.Commit, and that guard undoes just its own step, leaving the
// outer transaction usable. The outer commit keeps only "kept".
TEST_F(Connection, GuardRollsBackUnlessCommittedAndSavepointsUndoOnlyTheInnerStep)
{
  {
    PgTransaction outer(connection.Pg());
    connection.ExecuteCommand(QStringLiteral("INSERT INTO Item VALUES (1, 'kept')"));
    {
      PgTransaction inner(connection.Pg());
      connection.ExecuteCommand(QStringLiteral("INSERT INTO Item VALUES (2, 'undone')"));
      EXPECT_EQ(connection.Pg().TransactionDepth(), 2);
    }
    try {
      PgTransaction failing(connection.Pg());
      connection.ExecuteCommand(QStringLiteral("INSERT INTO Item VALUES (1, 'duplicate')"));
      failing.Commit();
    } catch (const EPgError &) {
    }
    outer.Commit();
  }
  EXPECT_EQ(connection.Pg().TransactionDepth(), 0);
  QStringList names;
  QueryStrings(connection, QStringLiteral("SELECT Name FROM Item ORDER BY ItemID"), names);
  EXPECT_EQ(names, QStringList{"kept"});

  {
    // Leaving the scope without Commit rolls back the DELETE, so the one row stays.
    PgTransaction abandoned(connection.Pg());
    connection.ExecuteCommand(QStringLiteral("DELETE FROM Item"));
  }
  EXPECT_EQ(ItemCount(), 1);
}

TEST_F(Connection, QueryHelpers)
{
  connection.ExecuteCommand(QStringLiteral("INSERT INTO Item VALUES (3, 'c'), (1, 'a'), (2, NULL)"));

  int count = -1;
  QVariant value(QStringLiteral("untouched"));
  // Two rows match, so count is 2 and value keeps its old content. With exactly one row, value
  // takes it.
  QueryValue(connection, QStringLiteral("SELECT Name FROM Item WHERE ItemID < 3"), count, value);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(value, QVariant(QStringLiteral("untouched")));
  QueryValue(connection, QStringLiteral("SELECT Name FROM Item WHERE ItemID = $1"), count, value, {3});
  EXPECT_EQ(count, 1);
  EXPECT_EQ(value, QVariant(QStringLiteral("c")));

  // No row gives the default, but a row whose column is NULL gives a null QVariant, not the
  // default.
  EXPECT_EQ(QueryOptionalValue(connection, QStringLiteral("SELECT Name FROM Item WHERE ItemID = 9"), QStringLiteral("none")), "none");
  EXPECT_TRUE(QueryOptionalValue(connection, QStringLiteral("SELECT Name FROM Item WHERE ItemID = 2"), QStringLiteral("none")).isNull());

  QStringList names{QStringLiteral("stale")};
  // The stale entry is replaced, and the NULL name comes back as an empty string. NULLS FIRST puts
  // ID 2 first, then "a" (1) and "c" (3).
  QueryStrings(connection, QStringLiteral("SELECT Name FROM Item ORDER BY ItemID DESC"), names);
  EXPECT_EQ(names, QStringList({"c", "", "a"}));
  EXPECT_EQ(QueryIntArray(connection, QStringLiteral("SELECT ItemID FROM Item ORDER BY Name NULLS FIRST")), QList<int>({2, 1, 3}));
}

TEST_F(Connection, QueriesStateHowManyRowsTheyExpect)
{
  connection.ExecuteCommand(QStringLiteral("INSERT INTO Item VALUES (3, 'c'), (1, 'a'), (2, 'b')"));
  // From 9, 2 and 1 the statements below give 0, 1 and 2 rows of Item.
  const QString select = QStringLiteral("SELECT Name FROM Item WHERE ItemID BETWEEN $1 AND 2 ORDER BY ItemID");
  const QString update = QStringLiteral("UPDATE Item SET Name = Name WHERE ItemID BETWEEN $1 AND 2");
  // For example, "BETWEEN 9 AND 2" is empty, "2 AND 2" matches ID 2, and "1 AND 2" matches IDs 1
  // and 2.
  const int none = 9, one = 2, two = 1;
  const QString noError = QStringLiteral("(no error)");

  const struct ValueCase {
    const char *name;
    bool optional;
    int from;
    QVariant value;
    QString failure;
  } valueCases[] = {
      {"one value of no rows", false, none, {}, "Internal Error: Expected exactly one row; the statement gave no rows."},
      {"one value of one row", false, one, "b", noError},
      {"one value of two rows", false, two, {}, "Internal Error: Expected exactly one row; the statement gave 2 rows."},
      {"optional value of no rows", true, none, "default", noError},
      {"optional value of one row", true, one, "b", noError},
      {"optional value of two rows", true, two, {}, "Internal Error: Expected at most one row; the statement gave 2 rows."},
  };
  // When a helper throws, value keeps the empty QVariant it started with, which the failing cases
  // expect.
  for (const ValueCase &c : valueCases) {
    SCOPED_TRACE(c.name);
    QVariant value;
    EXPECT_EQ(ErrorOf([&] {
                value = c.optional ? QueryOptionalValue(connection, select, "default", {c.from})
                                   : QueryOneValue(connection, select, {c.from});
              }),
              c.failure);
    EXPECT_EQ(value, c.value);
  }

  const struct RowsCase {
    const char *name;
    QString sql;
    qint64 rows;
    int from;
    QString failure;
  } rowsCases[] = {
      {"one row changed of none", update, 1, none, "Internal Error: Expected exactly one row; the statement gave no rows."},
      {"one row changed of one", update, 1, one, noError},
      {"one row changed of two", update, 1, two, "Internal Error: Expected exactly one row; the statement gave 2 rows."},
      {"no rows of none", select, 0, none, noError},
      {"no rows of one", select, 0, one, "Internal Error: Expected no rows; the statement gave one row."},
      {"two rows of two", select, 2, two, noError},
  };
  // ExecuteExpectingRows counts rows changed for the UPDATE and rows returned for the SELECT. Zero
  // expected rows is checked as strictly as one or two.
  for (const RowsCase &c : rowsCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ErrorOf([&] { ExecuteExpectingRows(connection, c.sql, c.rows, {c.from}); }), c.failure);
  }

  // The log gets the statement as written, with $1 in place of the value.
  try {
    QueryOneValue(connection, select, {two});
    ADD_FAILURE() << "two rows passed";
  } catch (const EKivRowCountError &error) {
    EXPECT_EQ(error.Statement(), select);
  }
}

// The check passes inside a guard, inside a nested savepoint, and after a BEGIN sent as plain SQL.
// It fails again once the guard commits or a plain ROLLBACK ends the transaction.
TEST_F(Connection, StepsThatNeedATransactionRefuseToRunOutsideOne)
{
  const auto lockStep = [&] { return ErrorOf([&] { CheckInTransaction(connection, QStringLiteral("Locking the items")); }); };
  const QString outside = QStringLiteral("Internal Error: Locking the items must run inside a transaction.");
  EXPECT_EQ(lockStep(), outside);
  {
    PgTransaction transaction(connection.Pg());
    EXPECT_EQ(lockStep(), "(no error)");
    {
      PgTransaction savepoint(connection.Pg());
      EXPECT_EQ(lockStep(), "(no error)");
    }
    transaction.Commit();
  }
  EXPECT_EQ(lockStep(), outside);
  connection.ExecuteCommand(QStringLiteral("BEGIN"));
  EXPECT_EQ(lockStep(), "(no error)");
  connection.ExecuteCommand(QStringLiteral("ROLLBACK"));
  EXPECT_EQ(lockStep(), outside);
}

TEST_F(Connection, TableNamesByKind)
{
  // Unquoted names are folded to lower case by PostgreSQL, hence "item" and "itemview". Each call
  // replaces the list, and the kind flags combine with "|".
  connection.ExecuteCommand(QStringLiteral("CREATE VIEW ItemView AS SELECT * FROM Item"));
  QStringList names{QStringLiteral("stale")};
  connection.GetTableNames(names, tkTable);
  EXPECT_EQ(names, QStringList{"item"});
  connection.GetTableNames(names, tkTable | tkView);
  EXPECT_EQ(names, QStringList({"item", "itemview"}));
  connection.GetTableNames(names, tkSystemTable);
  EXPECT_TRUE(names.contains("pg_class"));
}

TEST(SqlTexts, QuotingAndConnectionStrings)
{
  // SqlQuote only doubles single quotes and adds no surrounding quotes. A missing server or
  // database gives an empty connection string.
  EXPECT_EQ(SqlQuote(QStringLiteral("O'Brien's")), "O''Brien''s");
  EXPECT_EQ(SqlServerConnectionString("srv", "db", "me", "pw"),
            "Provider=SQLOLEDB;Data Source=srv;Initial Catalog=db;User ID=me;Password=pw;");
  EXPECT_EQ(SqlServerConnectionString("srv", "", "me", "pw"), "");
  EXPECT_EQ(SqlServerConnectionString("", "db", "me", "pw"), "");
}

TEST(ServerNames, ResolveToHostAndPort)
{
  using Options = PgConnectOptions;
  // A bracketed IPv6 address loses its brackets and yields a port. A bare "::1" is taken whole as
  // the host, not split at a colon, and a path is passed as the host for a socket folder.
  const std::pair<QString, Options> cases[] = {
      {QString(), {}},
      {QStringLiteral("db.example.org"), {{"host", "db.example.org"}}},
      {QStringLiteral("db.example.org:6543"), {{"host", "db.example.org"}, {"port", "6543"}}},
      {QStringLiteral("[::1]:5433"), {{"host", "::1"}, {"port", "5433"}}},
      {QStringLiteral("::1"), {{"host", "::1"}}},
      {QStringLiteral("/run/vanto"), {{"host", "/run/vanto"}}},
  };
  for (const auto &[server, expected] : cases)
    EXPECT_EQ(TKivSqlServerConnection::ServerAddressOptions(server), expected) << server.toStdString();
}

TEST_F(Connection, ListsTravelAsOneArrayParameter)
{
  // The texts include array separators, braces, quotes, a backslash, the word NULL, a null string,
  // blanks and non-ASCII characters. WITH ORDINALITY keeps the order, so the list read back must
  // equal the one sent.
  const QStringList texts{QStringLiteral("plain"),
                          QStringLiteral("a,b"),
                          QStringLiteral("{braces}"),
                          QStringLiteral("say \"hi\""),
                          QStringLiteral("back\\slash"),
                          QStringLiteral("NULL"),
                          QString(),
                          QStringLiteral(" blank "),
                          QStringLiteral("it's"),
                          QStringLiteral("Zürich \u20AC")};
  QStringList read;
  QueryStrings(connection, QStringLiteral("SELECT t FROM unnest($1::text[]) WITH ORDINALITY AS a(t, n) ORDER BY n"), read,
               {PgTextArray(texts)});
  EXPECT_EQ(read, texts);
  // The integer array includes the largest 32-bit value, and an empty array must arrive with
  // cardinality 0, not as NULL.
  EXPECT_EQ(QueryIntArray(connection, QStringLiteral("SELECT unnest($1::integer[])"), {PgIntArray({3, -1, 2147483647, 0})}),
            QList<int>({3, -1, 2147483647, 0}));
  EXPECT_EQ(QueryOptionalValue(connection, QStringLiteral("SELECT cardinality($1::integer[])"), -1, {PgIntArray({})}).toInt(), 0);
}

} // namespace
