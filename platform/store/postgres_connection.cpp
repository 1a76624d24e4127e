#include "platform/store/postgres_connection.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <QRegularExpression>

#include "platform/store/store_error.h"

namespace platform {
namespace {

// COPY data goes to the server in pieces of this size.
constexpr int kCopyChunk = 1 << 20;

// The store reports failures with SQLite's codes, so callers that tell a
// duplicate key or a refused write apart do so for both stores.
int EngineCodeOf(pg_result* result) {
    const char* state = result != nullptr ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    if (state == nullptr) {
        return SQLITE_ERROR;
    }
    const QByteArray code(state);
    if (code == "23505") {
        return SQLITE_CONSTRAINT_UNIQUE;
    }
    if (code.startsWith("23")) {
        return SQLITE_CONSTRAINT;
    }
    if (code == "42501" || code == "25006") {  // no privilege; a read-only transaction
        return SQLITE_READONLY;
    }
    return SQLITE_ERROR;
}

QString ServerReason(pg_conn* conn, pg_result* result) {
    const char* text = result != nullptr ? PQresultErrorMessage(result) : PQerrorMessage(conn);
    return QString::fromUtf8(text).trimmed();
}

// Throws unless the result has one of the expected states; frees it then.
void Require(PostgresConnection& connection, pg_result* result, const QString& what,
             std::initializer_list<ExecStatusType> expected) {
    const ExecStatusType status = PQresultStatus(result);
    for (ExecStatusType ok : expected) {
        if (status == ok) {
            return;
        }
    }
    const QString message = connection.FailureText(what, result);
    const int code = EngineCodeOf(result);
    PQclear(result);
    throw StoreError(message, code);
}

}  // namespace

bool IsServerAddress(const QString& argument) {
    return argument.startsWith(QStringLiteral("postgresql://"), Qt::CaseInsensitive) ||
           argument.startsWith(QStringLiteral("postgres://"), Qt::CaseInsensitive);
}

QString AddressWithoutPassword(const QString& address) {
    QString shown = address;
    // postgresql://user:secret@host/db and password=secret in key=value text.
    static const QRegularExpression inUri(QStringLiteral("^(postgres(?:ql)?://[^:/@]*):[^@/]*@"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression inKeys(QStringLiteral("password\\s*=\\s*('[^']*'|\\S+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression inQuery(QStringLiteral("([?&]password=)[^&]*"),
                                            QRegularExpression::CaseInsensitiveOption);
    shown.replace(inUri, QStringLiteral("\\1:***@"));
    shown.replace(inQuery, QStringLiteral("\\1***"));
    if (!IsServerAddress(shown)) {
        shown.replace(inKeys, QStringLiteral("password=***"));
    }
    return shown;
}

PostgresConnection::PostgresConnection(const QString& address)
    : shown_(AddressWithoutPassword(address)) {
    const QByteArray target = address.toUtf8();
    const char* keys[] = {"dbname", "client_encoding", "options", "application_name", nullptr};
    const char* values[] = {target.constData(), "UTF8",
                            "-c DateStyle=ISO,YMD -c extra_float_digits=1", "Harvel", nullptr};
    conn_ = PQconnectdbParams(keys, values, 1);
    if (conn_ == nullptr) {
        throw StoreError(QStringLiteral("K databázovému serveru %1 se nelze připojit: "
                                        "nedostatek paměti.")
                             .arg(shown_));
    }
    // The server's notices ("role is already a member") are not the user's concern.
    PQsetNoticeProcessor(
        conn_, [](void*, const char*) {}, nullptr);
    if (PQstatus(conn_) != CONNECTION_OK) {
        const QString message = QStringLiteral("K databázovému serveru %1 se nelze připojit: %2")
                                    .arg(shown_, ServerReason(conn_, nullptr));
        // The server wants a password that was not given (nor found in
        // ~/.pgpass), or refused the one given: the program may ask the user
        // for it (again). libpq says so in flags, not in the server's own
        // words, which come in the server's language.
        const bool password =
            PQconnectionNeedsPassword(conn_) == 1 || PQconnectionUsedPassword(conn_) == 1;
        PQfinish(conn_);
        conn_ = nullptr;
        throw StoreError(message, password ? SQLITE_AUTH : 0);
    }
    const QStringList encoding = Values(QStringLiteral("SHOW server_encoding"));
    if (encoding.value(0) != QLatin1String("UTF8")) {
        const QString message = QStringLiteral(
                                    "Databáze %1 na serveru má kódování %2; Harvel potřebuje UTF8 "
                                    "(CREATE DATABASE … ENCODING 'UTF8').")
                                    .arg(shown_, encoding.value(0));
        PQfinish(conn_);
        conn_ = nullptr;
        throw StoreError(message);
    }
}

PostgresConnection::~PostgresConnection() {
    if (conn_ != nullptr) {
        PQfinish(conn_);
    }
}

QString PostgresConnection::FailureText(const QString& what, pg_result* result) const {
    return QStringLiteral("Databázový server %1 (%2): %3")
        .arg(shown_, what, ServerReason(conn_, result));
}

void PostgresConnection::Execute(const QString& sql) {
    pg_result* result = PQexec(conn_, sql.toUtf8().constData());
    Require(*this, result, QStringLiteral("příkaz"), {PGRES_COMMAND_OK, PGRES_TUPLES_OK});
    PQclear(result);
}

namespace {

std::vector<const char*> ParameterTexts(const std::vector<QByteArray>& parameters) {
    std::vector<const char*> texts;
    texts.reserve(parameters.size());
    for (const QByteArray& p : parameters) {
        texts.push_back(p.isNull() ? nullptr : p.constData());
    }
    return texts;
}

}  // namespace

PostgresResult PostgresConnection::Run(const QString& sql,
                                       const std::vector<QByteArray>& parameters) {
    const std::vector<const char*> texts = ParameterTexts(parameters);
    pg_result* result =
        PQexecParams(conn_, sql.toUtf8().constData(), static_cast<int>(texts.size()), nullptr,
                     texts.data(), nullptr, nullptr, 0);
    Require(*this, result, QStringLiteral("dotaz"), {PGRES_TUPLES_OK, PGRES_COMMAND_OK});
    return PostgresResult(result);
}

PostgresResult PostgresConnection::RunPrepared(const QString& sql,
                                               const std::vector<QByteArray>& parameters) {
    auto name = prepared_.constFind(sql);
    if (name == prepared_.constEnd()) {
        const QByteArray newName = "harvel_" + QByteArray::number(prepared_.size() + 1);
        pg_result* made =
            PQprepare(conn_, newName.constData(), sql.toUtf8().constData(), 0, nullptr);
        Require(*this, made, QStringLiteral("dotaz"), {PGRES_COMMAND_OK});
        PQclear(made);
        name = prepared_.insert(sql, newName);
    }
    const std::vector<const char*> texts = ParameterTexts(parameters);
    pg_result* result = PQexecPrepared(conn_, name->constData(), static_cast<int>(texts.size()),
                                       texts.data(), nullptr, nullptr, 0);
    Require(*this, result, QStringLiteral("dotaz"), {PGRES_TUPLES_OK, PGRES_COMMAND_OK});
    return PostgresResult(result);
}

QStringList PostgresConnection::Values(const QString& sql,
                                       const std::vector<QByteArray>& parameters) {
    const PostgresResult result = Run(sql, parameters);
    QStringList values;
    for (int row = 0; row < result.Rows(); ++row) {
        values << QString::fromUtf8(result.Bytes(row, 0));
    }
    return values;
}

PostgresResult::~PostgresResult() {
    if (result_ != nullptr) {
        PQclear(result_);
    }
}

int PostgresResult::Rows() const {
    return PQntuples(result_);
}

bool PostgresResult::IsNull(int row, int column) const {
    return PQgetisnull(result_, row, column) == 1;
}

QByteArray PostgresResult::Bytes(int row, int column) const {
    return QByteArray(PQgetvalue(result_, row, column), PQgetlength(result_, row, column));
}

unsigned PostgresResult::ColumnType(int column) const {
    return PQftype(result_, column);
}

int PostgresResult::ChangedRows() const {
    return QByteArray(PQcmdTuples(result_)).toInt();
}

bool PostgresConnection::TableExists(const QString& sqlName) {
    return !Values(QStringLiteral("SELECT 1 FROM pg_tables WHERE schemaname = current_schema() "
                                  "AND tablename = $1"),
                   {sqlName.toUtf8()})
                .isEmpty();
}

void PostgresConnection::StartCopyIn(const QString& copySql) {
    pg_result* result = PQexec(conn_, copySql.toUtf8().constData());
    Require(*this, result, QStringLiteral("zápis řádků"), {PGRES_COPY_IN});
    PQclear(result);
    copyBuffer_.clear();
    inCopy_ = true;
}

void PostgresConnection::PutCopyData(const QByteArray& bytes) {
    copyBuffer_ += bytes;
    if (copyBuffer_.size() >= kCopyChunk) {
        FlushCopyBuffer();
    }
}

void PostgresConnection::FlushCopyBuffer() {
    if (copyBuffer_.isEmpty()) {
        return;
    }
    if (PQputCopyData(conn_, copyBuffer_.constData(), static_cast<int>(copyBuffer_.size())) != 1) {
        throw StoreError(FailureText(QStringLiteral("zápis řádků")));
    }
    copyBuffer_.clear();
}

void PostgresConnection::AbortCopyIn() noexcept {
    if (!inCopy_) {
        return;
    }
    inCopy_ = false;
    copyBuffer_.clear();
    PQputCopyEnd(conn_, "Harvel: zápis přerušen");
    while (pg_result* result = PQgetResult(conn_)) {
        PQclear(result);
    }
}

void PostgresConnection::FinishCopyIn() {
    FlushCopyBuffer();
    inCopy_ = false;
    if (PQputCopyEnd(conn_, nullptr) != 1) {
        throw StoreError(FailureText(QStringLiteral("zápis řádků")));
    }
    pg_result* result = PQgetResult(conn_);
    // A refused row ends the COPY: the server names the row and the column.
    QString failure;
    int code = 0;
    if (PQresultStatus(result) != PGRES_COMMAND_OK) {
        failure = FailureText(QStringLiteral("zápis řádků"), result);
        code = EngineCodeOf(result);
    }
    PQclear(result);
    while ((result = PQgetResult(conn_)) != nullptr) {
        PQclear(result);
    }
    if (!failure.isEmpty()) {
        throw StoreError(failure, code);
    }
}

PostgresRowStream::PostgresRowStream(PostgresConnection& connection, const QString& sql,
                                     const std::vector<QByteArray>& parameters)
    : connection_(connection) {
    pg_conn* conn = connection_.Raw();
    const std::vector<const char*> texts = ParameterTexts(parameters);
    if (PQsendQueryParams(conn, sql.toUtf8().constData(), static_cast<int>(texts.size()), nullptr,
                          texts.data(), nullptr, nullptr, 0) != 1) {
        throw StoreError(connection_.FailureText(QStringLiteral("čtení řádků")));
    }
    if (PQsetSingleRowMode(conn) != 1) {
        Drain();
        throw StoreError(connection_.FailureText(QStringLiteral("čtení řádků")));
    }
}

PostgresRowStream::~PostgresRowStream() {
    Drain();
}

void PostgresRowStream::Drain() noexcept {
    if (row_ != nullptr) {
        PQclear(row_);
        row_ = nullptr;
    }
    if (done_) {
        return;
    }
    // Results left unread would block the connection's next command.
    while (pg_result* rest = PQgetResult(connection_.Raw())) {
        PQclear(rest);
    }
    done_ = true;
}

bool PostgresRowStream::Next() {
    if (row_ != nullptr) {
        PQclear(row_);
        row_ = nullptr;
    }
    if (done_) {
        return false;
    }
    pg_result* result = PQgetResult(connection_.Raw());
    const ExecStatusType status = result != nullptr ? PQresultStatus(result) : PGRES_TUPLES_OK;
    if (status == PGRES_SINGLE_TUPLE) {
        row_ = result;
        return true;
    }
    QString failure;
    int code = 0;
    if (status != PGRES_TUPLES_OK) {
        failure = connection_.FailureText(QStringLiteral("čtení řádků"), result);
        code = EngineCodeOf(result);
    }
    if (result != nullptr) {
        PQclear(result);
    }
    Drain();
    if (!failure.isEmpty()) {
        throw StoreError(failure, code);
    }
    return false;
}

bool PostgresRowStream::IsNull(int column) const {
    return row_ == nullptr || PQgetisnull(row_, 0, column) == 1;
}

QByteArrayView PostgresRowStream::View(int column) const {
    if (row_ == nullptr) {
        return {};
    }
    return QByteArrayView(PQgetvalue(row_, 0, column), PQgetlength(row_, 0, column));
}

unsigned PostgresRowStream::ColumnType(int column) const {
    return row_ == nullptr ? 0 : PQftype(row_, column);
}

QByteArray PostgresRowStream::Bytes(int column) const {
    if (row_ == nullptr) {
        return {};
    }
    return QByteArray(PQgetvalue(row_, 0, column), PQgetlength(row_, 0, column));
}

}  // namespace platform
