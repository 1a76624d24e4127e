#include "platform/store/query.h"

#include <algorithm>
#include <future>
#include <limits>
#include <numeric>

#include "platform/store/database.h"
#include "platform/store/postgres_connection.h"
#include "platform/store/postgres_values.h"
#include "platform/store/sort_keys.h"
#include "platform/store/sqlite_handle.h"
#include "platform/store/store_error.h"

namespace platform {

// The rows of a query read from a server, and their order where they were
// put in order here (empty: they came in order).
namespace {
struct ServerResult {
    RowStore rows;
    std::vector<DataSet::RowId> order;
};
}  // namespace

// The rows of a result read on a connection of their own (ReadAhead).
struct Query::ServerRowsAhead {
    QStringList sql;
    std::future<ServerResult> result;
};

Query::Query(Database& database) : DataSet(database) {}

Query::~Query() {
    try {
        Close();
    } catch (...) {
    }
}

void Query::SetSQL(const QStringList& lines) {
    Close();
    sql_ = lines;
}

void Query::AddSQL(const QString& line) {
    Close();
    sql_ << line;
}

QString Query::DisplayName() const {
    return Name().isEmpty() ? QStringLiteral("Dotaz") : QStringLiteral("Dotaz %1").arg(Name());
}

namespace {

std::vector<ColumnSchema> ResultColumns(const TranslatedQuery& translated) {
    std::vector<ColumnSchema> result;
    for (const ResultColumn& c : translated.columns) {
        ColumnSchema column = c.column;
        column.name = c.name;
        result.push_back(column);
    }
    return result;
}

// A query without ORDER BY lists its rows in the order they were added, the
// first table's row ids. The server would sort the whole result for that,
// on disk once it outgrows its sort memory; instead the row id comes along as
// a last column and the rows are put in order here, in one pass for rows that
// came in order.
bool PutsRowsInOrderHere(const TranslatedQuery& translated) {
    return !translated.distinct && translated.order.size() == 1 &&
           !translated.order.front().descending &&
           translated.order.front().sql.endsWith(QStringLiteral(".rowid"));
}

std::vector<DataSet::RowId> OrderOfKeys(const std::vector<std::int64_t>& keys) {
    if (std::is_sorted(keys.begin(), keys.end())) {
        return {};
    }
    std::vector<DataSet::RowId> order(keys.size());
    std::iota(order.begin(), order.end(), DataSet::RowId{0});
    std::stable_sort(order.begin(), order.end(), [&keys](DataSet::RowId a, DataSet::RowId b) {
        return keys[static_cast<size_t>(a)] < keys[static_cast<size_t>(b)];
    });
    return order;
}

// The whole result of a query on a server, read in one statement, so it is
// one consistent snapshot of the data.
ServerResult ReadServerResult(PostgresConnection& connection, const TranslatedQuery& translated) {
    std::vector<QByteArray> parameters;
    for (const Value& value : translated.parameters) {
        parameters.push_back(ParameterText(value));
    }
    const std::vector<ColumnSchema> columns = ResultColumns(translated);
    const bool orderHere = PutsRowsInOrderHere(translated);
    const QString sql = orderHere ? QStringLiteral("SELECT %1, %2 FROM %3")
                                        .arg(translated.selectList, translated.order.front().sql,
                                             translated.fromWhere)
                                  : translated.sql;
    const int keyColumn = static_cast<int>(columns.size());
    ServerResult result;
    std::vector<std::int64_t> keys;
    PostgresRowStream rows(connection, sql, parameters);
    while (rows.Next()) {
        AppendServerRow(rows, columns, result.rows);
        if (orderHere) {
            // A null row id (the first table outer-joined) comes first, as SQLite orders nulls.
            keys.push_back(rows.IsNull(keyColumn) ? std::numeric_limits<std::int64_t>::min()
                                                  : rows.View(keyColumn).toLongLong());
        }
    }
    result.order = OrderOfKeys(keys);
    return result;
}
}  // namespace

void Query::ReadAhead() {
    Database* database = GetDatabase();
    // A run that reads one snapshot (OpenMode::ReadOnly) reads on its own connection only.
    if (!database->IsServer() || IsActive() || database->Mode() == OpenMode::ReadOnly) {
        return;
    }
    const TranslatedQuery translated = TranslateLocalSql(sql_.join('\n'), SqlTarget::Server);
    const QString address = database->Folder();
    ahead_ = std::make_unique<ServerRowsAhead>();
    ahead_->sql = sql_;
    ahead_->result = std::async(std::launch::async, [address, translated] {
        PostgresConnection own(address);
        own.Execute(QStringLiteral("SET default_transaction_read_only = on"));
        return ReadServerResult(own, translated);
    });
}

std::vector<ColumnSchema> Query::OpenOnServer() {
    const TranslatedQuery translated = TranslateLocalSql(sql_.join('\n'), SqlTarget::Server);
    result_.Clear();
    order_.clear();
    // Rows read ahead for this very text are taken; a read ahead that failed
    // (a server that refuses a second connection) is read again here, where
    // its failure is reported.
    ServerResult read;
    bool taken = false;
    if (const std::unique_ptr<ServerRowsAhead> ahead = std::move(ahead_);
        ahead && ahead->sql == sql_) {
        try {
            read = ahead->result.get();
            taken = true;
        } catch (const StoreError&) {
        }
    }
    if (!taken) {
        read = ReadServerResult(GetDatabase()->Server(), translated);
    }
    result_ = std::move(read.rows);
    order_ = std::move(read.order);
    return ResultColumns(translated);
}

std::vector<ColumnSchema> Query::DoOpen() {
    if (GetDatabase()->IsServer()) {
        return OpenOnServer();
    }
    const TranslatedQuery translated = TranslateLocalSql(sql_.join('\n'));
    // The sort terms ride along as extra columns and the rows are sorted
    // here; DISTINCT must not see them, so it keeps SQLite's ORDER BY.
    const bool sortHere = !translated.distinct && !translated.order.empty();
    QString text = translated.sql;
    if (sortHere) {
        QStringList terms;
        for (const OrderTerm& term : translated.order) {
            terms << term.sql;
        }
        text =
            QStringLiteral("SELECT %1, %2 FROM %3")
                .arg(translated.selectList, terms.join(QStringLiteral(", ")), translated.fromWhere);
    }
    Statement statement(GetDatabase()->Handle().Raw(), text);
    for (size_t i = 0; i < translated.parameters.size(); ++i) {
        statement.Bind(static_cast<int>(i) + 1, translated.parameters[i]);
    }
    result_.Clear();
    order_.clear();
    const int columns = static_cast<int>(translated.columns.size());
    SortKeys keys;
    try {
        while (statement.Step()) {
            result_.AppendFrom(statement.Raw(), columns);
            if (sortHere) {
                keys.AppendFrom(statement.Raw(), columns, translated.order);
            }
        }
    } catch (...) {
        result_.Clear();
        throw;
    }
    if (sortHere) {
        order_ = keys.SortedRows();
    }
    return ResultColumns(translated);
}

void Query::DoClose() {
    result_.Clear();
}

std::vector<DataSet::RowId> Query::LoadRowIds() {
    if (!order_.empty()) {
        return order_;
    }
    std::vector<RowId> ids(result_.Size());
    for (size_t i = 0; i < ids.size(); ++i) {
        ids[i] = static_cast<RowId>(i);
    }
    return ids;
}

void Query::FetchRow(RowId id, Row& out) {
    result_.Read(static_cast<size_t>(id), out);
}

Value Query::FetchValue(RowId id, int column) {
    return result_.ReadValue(static_cast<size_t>(id), column);
}

std::vector<DataSet::RowId> Query::FindRows(const std::vector<int>& columns,
                                            const std::vector<Value>& values) {
    std::vector<RowId> found;
    for (size_t r = 0; r < result_.Size(); ++r) {
        bool all = true;
        for (size_t i = 0; i < columns.size() && all; ++i) {
            Value v = result_.ReadValue(r, columns[i]);
            if (const auto* s = std::get_if<QString>(&v); s != nullptr && s->isEmpty()) {
                v = Value();
            }
            all = v == values[i];
        }
        if (all) {
            found.push_back(static_cast<RowId>(r));
        }
    }
    return found;
}

}  // namespace platform
