/*
 * Runs one read-only SELECT on a database file and hands out its rows one at a time, with all
 * state in an Impl that owns the connection, the prepared statement and the current row. open
 * rewords a transient store fault only when writes still wait for the file. openOn does the work:
 * it reuses the previous connection for the same file, shadows the tables with the write queue's
 * kept rows, prepares and checks the statement, binds the parameters, records column names and
 * types, and reads the first row. The moves step the statement again, and the field readers read
 * the cached row.
 */
#include "platform/store/query_recordset.h"

#include "platform/store/connection.h"
#include "platform/store/field_conversion.h"
#include "platform/store/kept_rows.h"
#include "platform/store/store_error.h"
#include "platform/store/write_queue.h"
#include "platform/value/run_time_error.h"
#include "platform/value/text.h"

#include <unordered_map>

namespace usina::store {

// The state of one open query; a default-built Impl, with no statement and no row, is what a
// closed recordset holds.
struct QueryRecordset::Impl {
    // The connection is declared first so that it outlives the statement prepared on it.
    std::unique_ptr<Connection> connection;
    // The tables its kept rows shadow (kept_rows.h).
    std::vector<std::string> shadowed;
    std::optional<Statement> statement;
    std::vector<std::string> names;
    std::vector<FieldType> types;
    std::unordered_map<std::string, std::size_t> byFoldedName;
    // The current row, filled in place row after row; none past the end.
    std::vector<Value> row;
    bool hasRow = false;
    // The table the rows come from, so that a damaged page is said of it.
    std::string table;

    // Without a prepared statement (before open, after close, or after a failed open), moveFirst,
    // moveNext and the field readers throw invalidProcedureCall.
    void requireOpen() const {
        if (!statement)
            throw RunTimeError(error_number::invalidProcedureCall, "A consulta não está aberta");
    }

    // Steps once and fills row in place; on a step error it first resets the statement, so it can
    // run again from its first row, then rethrows the error said of the query's table.
    void readRow() {
        bool more = false;
        try {
            more = statement->step();
        } catch (const StoreError& e) {
            statement->reset();
            throw e.in(table);
        }
        hasRow = more;
        if (!more) {
            // Done: the read transaction ends here, not when the window closes the query.
            statement->reset();
            return;
        }
        row.resize(types.size());
        for (std::size_t c = 0; c < types.size(); ++c) {
            const int column = static_cast<int>(c);
            // A column that the statement yields as a number becomes that double directly; any
            // other column goes through fromStoredForm with the type taken from its declared type.
            if (const std::optional<double> number = statement->numberColumn(column))
                row[c] = Value(*number);
            else
                row[c] = fromStoredForm(types[c], statement->column(column));
        }
    }
};

QueryRecordset::QueryRecordset(std::shared_ptr<const WriteQueue> kept)
    : kept_(std::move(kept)), impl_(std::make_unique<Impl>()) {}

QueryRecordset::~QueryRecordset() = default;

// Only a transient fault while writes still wait is reworded: the fault, place and number stay,
// and the detail says nothing was read and what waits. Any other error, or having no queue, passes
// the error on unchanged.
void QueryRecordset::open(const std::filesystem::path& file, const std::string& sql,
                          const std::vector<Value>& parameters) {
    try {
        openOn(file, sql, parameters);
    } catch (const StoreError& e) {
        const std::string waiting = kept_ ? kept_->waitingText(file) : std::string();
        if (!e.isTransient() || waiting.empty())
            throw;
        throw StoreError(e.fault(), e.place(), "nada foi lido (em espera: " + waiting + ")", e.number());
    }
}

void QueryRecordset::openOn(const std::filesystem::path& file, const std::string& sql,
                            const std::vector<Value>& parameters) {
    // A second query on the same file goes on the connection of the first.
    std::unique_ptr<Connection> connection;
    // The old statement is reset and the old views are dropped before the connection is taken
    // over, so the new shadows are built from the queue's current kept writes.
    if (impl_->connection && impl_->connection->file() == file) {
        impl_->statement.reset();
        removeShadows(*impl_->connection, impl_->shadowed);
        connection = std::move(impl_->connection);
    }
    close();
    // Everything is built in fresh and moved into impl_ only at the end: a throw from shadowing,
    // preparing, the checks or the first read leaves the closed Impl from close(), so isOpen is
    // false.
    auto fresh = std::make_unique<Impl>();
    fresh->connection =
        connection ? std::move(connection) : std::make_unique<Connection>(file, Connection::Access::ReadOnly);
    // The views are made before prepare, so the statement's table names resolve to them.
    if (kept_)
        fresh->shadowed = shadowWithKeptRows(*fresh->connection, kept_->keptWrites(file));
    fresh->statement = fresh->connection->prepare(sql);
    Statement& statement = *fresh->statement;
    if (!statement.isReadOnly())
        throw StoreError(StoreFault::misuse, {file}, "A consulta só pode ler: " + sql,
                         error_number::storeFailure);
    // The parameter count must match exactly: for SQL with two placeholders, one or three
    // parameters throw misuse.
    if (statement.parameterCount() != static_cast<int>(parameters.size()))
        throw StoreError(StoreFault::misuse, {file},
                         "A consulta espera " + std::to_string(statement.parameterCount()) +
                             " parâmetros, não " + std::to_string(parameters.size()) + ": " + sql);
    std::vector<StoredValue> bound;
    bound.reserve(parameters.size());
    for (const Value& parameter : parameters)
        bound.push_back(toStoredForm(FieldType::Any, parameter));
    statement.bindAll(bound);
    for (int c = 0; c < statement.columnCount(); ++c) {
        fresh->names.push_back(statement.columnName(c));
        fresh->types.push_back(fieldTypeFromDeclared(statement.columnDeclaredType(c)));
        // Two result columns of one name: the first is the one found by name.
        fresh->byFoldedName.emplace(foldCase(fresh->names.back()), fresh->types.size() - 1);
        if (fresh->table.empty())
            fresh->table = statement.columnTable(c);
    }
    // The first row is read at once, so eof is already right straight after open.
    fresh->readRow();
    impl_ = std::move(fresh);
}

bool QueryRecordset::isOpen() const {
    return impl_->statement.has_value();
}

void QueryRecordset::close() {
    impl_ = std::make_unique<Impl>();
}

bool QueryRecordset::eof() const {
    return !impl_->hasRow;
}

void QueryRecordset::moveFirst() {
    impl_->requireOpen();
    impl_->statement->reset();
    impl_->readRow();
}

void QueryRecordset::moveNext() {
    impl_->requireOpen();
    // At the last row, moveNext only sets eof; a further moveNext throws noCurrentRecord.
    if (!impl_->hasRow)
        throw RunTimeError(error_number::noCurrentRecord, "A consulta não tem mais registros");
    impl_->readRow();
}

Value QueryRecordset::field(std::string_view fieldName) const {
    return fieldAt(columnOf(fieldName));
}

std::size_t QueryRecordset::columnOf(std::string_view fieldName) const {
    impl_->requireOpen();
    const auto found = impl_->byFoldedName.find(foldCase(fieldName));
    if (found == impl_->byFoldedName.end())
        throw RunTimeError(error_number::itemNotFound,
                           "Campo '" + std::string(fieldName) + "' não encontrado no resultado da consulta");
    return found->second;
}

const Value& QueryRecordset::fieldAt(std::size_t column) const {
    impl_->requireOpen();
    // The column index is checked before the row, so a wrong number is reported even at eof; the
    // reference returned holds only until the next read.
    if (column >= impl_->names.size())
        throw RunTimeError(error_number::itemNotFound,
                           "Campo " + std::to_string(column) + " não existe no resultado da consulta");
    if (!impl_->hasRow)
        throw RunTimeError(error_number::noCurrentRecord,
                           "A consulta não tem registro atual para ler '" + impl_->names[column] + "'");
    return impl_->row[column];
}

std::vector<std::string> QueryRecordset::fieldNames() const {
    return impl_->names;
}

} // namespace usina::store
