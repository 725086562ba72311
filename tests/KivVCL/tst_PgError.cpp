/*
 * Checks how server refusals come back as EPgError. Each case runs one statement the server
 * rejects and expects three things: the error's kind, the statement text as written with its $n
 * placeholders rather than the bound values, and the exact message where one is given. The fixture
 * builds a table, a function that raises, and a second session holding a row lock. Each test then
 * fixes a repeatable-read snapshot before a third session changes another row, so the parameters
 * decide between a lock timeout and a serialization failure. Two further tests cover mapping
 * SQLSTATEs to kinds and keeping a formatted command's template.
 */
#include "KivVCL/KivQuery.h"
#include "KivVCL/PgTransaction.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// One statement the server refuses, and how the refusal comes back.
struct ServerErrorCase {
  const char *name;
  QString statement;
  // Bound to the statement's placeholders; the expected error statement is the text without these
  // values.
  PgParams params;
  TPgErrorKind kind;
  QString message;  // compared when given: our own texts must reach the user exactly
};

// Lets GoogleTest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const ServerErrorCase &c, std::ostream *os) { *os << c.name; }

// Item 1 is locked by another session and item 3 changed by another session after this
// session's snapshot; each statement runs in a repeatable-read transaction with a short
// lock timeout.
class ServerErrors : public ::testing::TestWithParam<ServerErrorCase>
{
protected:
  void SetUp() override
  {
    db.Open(session);
    session.ExecuteCommand(QStringLiteral("CREATE TABLE Item (ItemID integer PRIMARY KEY, Quantity integer CHECK (Quantity >= 0))"));
    session.ExecuteCommand(QStringLiteral("INSERT INTO Item VALUES (1, 1), (2, 2), (3, 3)"));
    session.ExecuteCommand(QStringLiteral("CREATE FUNCTION CloseBatch(batch integer) RETURNS void LANGUAGE plpgsql AS "
                                          "$$BEGIN RAISE EXCEPTION 'Batch % is closed.  Post to a new one.', batch; END$$"));
    db.Open(locker);
    // The locker's transaction stays open for the fixture's life, so the FOR UPDATE lock on item 1
    // taken next holds while the test runs.
    lock.emplace(locker.Pg());
    locker.ExecuteCommand(QStringLiteral("SELECT ItemID FROM Item WHERE ItemID = 1 FOR UPDATE"));
    db.Open(other);
  }

  TestDatabase db;
  TVantoConnection session, locker, other;
  std::optional<PgTransaction> lock;
};

TEST_P(ServerErrors, ComeWithTheirKindAndTheStatementWithoutItsValues)
{
  const ServerErrorCase &c = GetParam();
  PgTransaction transaction(session.Pg());
  session.ExecuteCommand(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"));
  // SET LOCAL lasts only for this transaction; 50 ms makes writing the locked item 1 fail quickly
  // instead of waiting for the locker.
  session.ExecuteCommand(QStringLiteral("SET LOCAL lock_timeout = '50ms'"));
  // A query here fixes the repeatable-read snapshot before the other session updates item 3, so a
  // later write to item 3 fails as a serialization failure.
  session.ExecuteCommand(QStringLiteral("SELECT count(*) FROM Item"));
  other.ExecuteCommand(QStringLiteral("UPDATE Item SET Quantity = Quantity + 1 WHERE ItemID = 3"));
  try {
    session.ExecuteCommand(c.statement, c.params);
    // Reached only when no exception was thrown; an exception of another type also fails the test.
    ADD_FAILURE() << "the server accepted it";
  } catch (const EPgError &error) {
    EXPECT_EQ(error.Kind(), c.kind) << error.SqlState().toStdString() << ": " << error.Message().toStdString();
    EXPECT_EQ(error.Statement(), c.statement);
    // An empty expected message checks only kind and statement, leaving the server's own wording
    // unpinned.
    if (!c.message.isEmpty()) {
      EXPECT_EQ(error.Message(), c.message);
    }
  }
}

// Traced: key 2 already exists; -7 breaks Quantity >= 0; item 1 is held by the locker; item 3
// changed after the snapshot; the text 'seven' cannot be cast to integer.
const ServerErrorCase serverErrorCases[] = {
    {"UniqueViolation", "INSERT INTO Item VALUES ($1, $2)", {2, 7}, TPgErrorKind::UniqueViolation, {}},
    {"CheckViolation", "UPDATE Item SET Quantity = $1 WHERE ItemID = $2", {-7, 2}, TPgErrorKind::CheckViolation, {}},
    {"RaisedException", "SELECT CloseBatch($1)", {12}, TPgErrorKind::RaisedException, "Batch 12 is closed.  Post to a new one."},
    {"LockTimeout", "UPDATE Item SET Quantity = $1 WHERE ItemID = $2", {7, 1}, TPgErrorKind::LockNotAvailable, {}},
    {"SerializationFailure", "UPDATE Item SET Quantity = $1 WHERE ItemID = $2", {7, 3}, TPgErrorKind::SerializationFailure, {}},
    {"Other", "SELECT $1::integer", {QStringLiteral("seven")}, TPgErrorKind::Other, {}},
};

// The generator names each instance after its case, so case names must be unique and valid test
// names.
INSTANTIATE_TEST_SUITE_P(Kinds, ServerErrors, ::testing::ValuesIn(serverErrorCases),
                         [](const ::testing::TestParamInfo<ServerErrorCase> &info) { return info.param.name; });

TEST(PgErrorKinds, DeadlockHasItsOwnKindAndOtherStatesOfTheSameClassesDoNot)
{
  EXPECT_EQ(PgErrorKindOf(QStringLiteral("40P01")), TPgErrorKind::Deadlock);
  // Each state shares its two-character class with a state that has a kind of its own, so the
  // mapping must compare whole codes.
  for (const char *state : {"23503", "40002", "55P02", "P0002", ""})
    EXPECT_EQ(PgErrorKindOf(QLatin1String(state)), TPgErrorKind::Other) << state;
}

TEST(PgErrorStatements, AFormattedCommandKeepsItsTemplateNotTheValuesFilledIn)
{
  TestDatabase db;
  TVantoConnection connection;
  db.Open(connection);
  const QString login = QueryOptionalValue(connection, QStringLiteral("SELECT session_user"), QString()).toString();
  // The command will carry this verifier, a value that must not reach the error's statement.
  const QString verifier = connection.Pg().EncryptPassword(QStringLiteral("never in a log"), login);
  const QString formatTemplate = QStringLiteral("CREATE ROLE %I LOGIN PASSWORD %L");
  try {
    connection.Pg().CommandFormatted(formatTemplate, {login, verifier});
    ADD_FAILURE() << "created a role that exists";
  } catch (const EPgError &error) {
    EXPECT_EQ(error.SqlState(), "42710");
    // The error keeps the template, not the expanded command with the verifier in it.
    EXPECT_EQ(error.Statement(), formatTemplate);
  }
}

} // namespace
