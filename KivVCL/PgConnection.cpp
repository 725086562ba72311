#include "KivVCL/PgConnection.h"

#include "KivVCL/KivFormat.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <libpq-fe.h>
#include <vector>

namespace {

// Installed as the notice processor, so server notices and warnings are dropped instead of being
// printed by libpq's default processor.
void IgnoreNotice(void *, const char *) {}

// Sends booleans as t or f, date-times with milliseconds and no zone, dates in ISO form, and byte
// arrays unchanged; everything else goes through QVariant's string conversion as UTF-8.
QByteArray ParamText(const QVariant &value)
{
  switch (value.typeId()) {
  case QMetaType::Bool:
    return value.toBool() ? "t" : "f";
  case QMetaType::QDateTime:
    return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
  case QMetaType::QDate:
    return value.toDate().toString(Qt::ISODate).toLatin1();
  case QMetaType::QByteArray:
    return value.toByteArray();
  default:
    return value.toString().toUtf8();
  }
}

// libpq messages end with a newline, which the trim removes.
QString TrimmedMessage(const char *text) { return QString::fromUtf8(text).trimmed(); }

} // namespace

PgConnection::~PgConnection() { Close(); }

namespace {

// Keyword and value arrays for libpq, kept alive by the object.
class KeywordArrays
{
public:
  // Reserving two entries per option up front keeps fStorage from reallocating while pointers into
  // its elements are being taken.
  explicit KeywordArrays(const PgConnectOptions &options)
  {
    fStorage.reserve(options.size() * 2);
    for (const auto &[keyword, value] : options) {
      fStorage.push_back(keyword.toUtf8());
      fKeywords.push_back(fStorage.back().constData());
      fStorage.push_back(value.toUtf8());
      fValues.push_back(fStorage.back().constData());
    }
    // libpq reads both arrays up to these null entries.
    fKeywords.push_back(nullptr);
    fValues.push_back(nullptr);
  }
  const char *const *Keywords() const { return fKeywords.data(); }
  const char *const *Values() const { return fValues.data(); }

private:
  std::vector<QByteArray> fStorage;
  std::vector<const char *> fKeywords, fValues;
};

} // namespace

bool PgConnection::Ping(const PgConnectOptions &options)
{
  const KeywordArrays arrays(options);
  // Uses expand_dbname 0, as Open does; any answer other than PQPING_OK gives false.
  return PQpingParams(arrays.Keywords(), arrays.Values(), 0) == PQPING_OK;
}

void PgConnection::Open(const PgConnectOptions &options)
{
  // Closing first means reopening drops the previous connection.
  Close();
  const KeywordArrays arrays(options);
  // expand_dbname 0: a database name is never read as a connection string.
  fConn = PQconnectdbParams(arrays.Keywords(), arrays.Values(), 0);
  if (!fConn)
    throw EPgConnectionError(QObject::tr("Out of memory while connecting to the database server."), QString());
  if (PQstatus(fConn) != CONNECTION_OK) {
    const QString message = TrimmedMessage(PQerrorMessage(fConn));
    // A failed connection object still needs PQfinish, so its message is read before it is freed.
    PQfinish(fConn);
    fConn = nullptr;
    throw EPgConnectionError(KivFormat(QObject::tr("Could not connect to the database server: %s"), {message}), QStringLiteral("08001"));
  }
  PQsetNoticeProcessor(fConn, IgnoreNotice, nullptr);
  fTransactionDepth = 0;
}

void PgConnection::Close()
{
  if (fConn) {
    PQfinish(fConn);
    fConn = nullptr;
  }
  fTransactionDepth = 0;
}

bool PgConnection::IsOpen() const { return fConn && PQstatus(fConn) == CONNECTION_OK; }

// Always throws. The prefix is joined to libpq's last message, or to "not connected" when there is
// no connection.
void PgConnection::ThrowConnectionError(const QString &prefix, const QString &statement) const
{
  const QString detail = fConn ? TrimmedMessage(PQerrorMessage(fConn)) : QObject::tr("not connected");
  throw EPgConnectionError(prefix.isEmpty() ? detail : prefix + detail, QStringLiteral("08006"), statement);
}

PgResult PgConnection::Checked(pg_result *raw, const QString &statement)
{
  // The raw result is wrapped first, so it is cleared on every path, the throws included.
  PgResult result(raw);
  if (!raw)
    ThrowConnectionError(QObject::tr("The database connection failed: "), statement);
  switch (PQresultStatus(raw)) {
  case PGRES_COMMAND_OK:
  case PGRES_TUPLES_OK:
  case PGRES_EMPTY_QUERY:
    return result;
  default: {
    const char *primary = PQresultErrorField(raw, PG_DIAG_MESSAGE_PRIMARY);
    const char *state = PQresultErrorField(raw, PG_DIAG_SQLSTATE);
    // An error with no primary message while the connection is down is reported as a connection
    // error rather than a statement error.
    if (!primary && PQstatus(fConn) != CONNECTION_OK)
      ThrowConnectionError(QObject::tr("The database connection failed: "), statement);
    // A result without an SQLSTATE gives an empty state, and so kind Other.
    throw EPgError(primary ? QString::fromUtf8(primary) : TrimmedMessage(PQresultErrorMessage(raw)),
                   QString::fromLatin1(state ? state : ""), statement);
  }
  }
}

PgResult PgConnection::Exec(const QString &sql, const PgParams &params)
{
  if (!fConn)
    throw EPgConnectionError(QObject::tr("Not connected to a database."), QStringLiteral("08003"));
  const QByteArray text = sql.toUtf8();
  // PQexec accepts several statements in one text, while PQexecParams accepts only one; the
  // parameter path is therefore taken only when there are parameters.
  if (params.isEmpty())
    return Checked(PQexec(fConn, text.constData()), sql);

  // Storage is reserved for every parameter, so its elements stay in place while values points
  // into them. A null parameter becomes a null pointer, which libpq sends as SQL NULL.
  std::vector<QByteArray> storage;
  std::vector<const char *> values;
  storage.reserve(params.size());
  values.reserve(params.size());
  for (const QVariant &param : params) {
    if (param.isNull()) {
      values.push_back(nullptr);
    } else {
      storage.push_back(ParamText(param));
      values.push_back(storage.back().constData());
    }
  }
  // No type OIDs are given and all data is in text format, so the server infers each parameter's
  // type from the statement and returns results as text.
  return Checked(PQexecParams(fConn, text.constData(), int(values.size()), nullptr, values.data(), nullptr, nullptr, 0), sql);
}

qint64 PgConnection::Command(const QString &sql, const PgParams &params) { return Exec(sql, params).AffectedRows(); }

// Builds "SELECT format($1::text, $2::text, ...)" with one placeholder per argument plus one for
// the template. For example, two arguments give $1 to $3. The server returns the filled-in
// statement, which is then run as plain text.
void PgConnection::CommandFormatted(const QString &formatTemplate, const PgParams &args)
{
  QString call = QStringLiteral("SELECT format($1::text");
  for (int i = 0; i < args.size(); ++i)
    call += QStringLiteral(", $%1::text").arg(i + 2);
  call += QLatin1Char(')');
  const QString statement = Exec(call, PgParams{formatTemplate} + args).Text(0, 0);
  // The filled-in statement holds the values (a password's verifier among them): an error
  // keeps the template instead.
  Checked(PQexec(fConn, statement.toUtf8().constData()), formatTemplate);
}

QString PgConnection::EscapeIdentifier(const QString &name) const
{
  const QByteArray utf8 = name.toUtf8();
  // Escaping uses the connection's encoding. A null answer from libpq becomes a connection error
  // carrying libpq's message.
  char *escaped = PQescapeIdentifier(fConn, utf8.constData(), size_t(utf8.size()));
  if (!escaped)
    ThrowConnectionError(QString());
  const QString result = QString::fromUtf8(escaped);
  PQfreemem(escaped);
  return result;
}

QString PgConnection::EncryptPassword(const QString &password, const QString &user) const
{
  // Naming scram-sha-256 explicitly makes libpq compute the verifier with that algorithm rather
  // than asking the server for its setting.
  char *verifier = PQencryptPasswordConn(fConn, password.toUtf8().constData(), user.toUtf8().constData(), "scram-sha-256");
  if (!verifier)
    ThrowConnectionError(QObject::tr("Could not encrypt the password: "));
  const QString result = QString::fromLatin1(verifier);
  PQfreemem(verifier);
  return result;
}

// Unlike TransactionDepth, this asks libpq about the session, so it also sees a BEGIN run through
// Exec. A failed transaction block counts as not open.
bool PgConnection::InTransaction() const { return fConn && PQtransactionStatus(fConn) == PQTRANS_INTRANS; }

QString PgConnection::ServerVersion() const
{
  const int version = fConn ? PQserverVersion(fConn) : 0;
  // The number is major times 10000 plus minor: 150004 gives "15.4". Without a connection the
  // result is "0.0".
  return QStringLiteral("%1.%2").arg(version / 10000).arg(version % 10000);
}
