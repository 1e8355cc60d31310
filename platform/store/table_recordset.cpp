/*
 * A recordset over one table of a database file, which reads rows through TableQueries and saves
 * edits through a WriteQueue; the queue may keep a write waiting while another program holds the
 * file. Impl holds the position, the current row's values, the pending edit started by setField or
 * addNew, and this recordset's writes that still wait. Each move runs catchUp, which flushes the
 * queue and drops writes the file has taken, then savePending, then the move itself. Stored rows
 * are shown with their waiting changes laid over them, and new rows that wait follow every stored
 * row.
 */
#include "platform/store/table_recordset.h"

#include "platform/store/connection.h"
#include "platform/store/field_conversion.h"
#include "platform/store/row_writing.h"
#include "platform/store/store_error.h"
#include "platform/store/table_queries.h"
#include "platform/store/table_schema.h"
#include "platform/store/write_queue.h"
#include "platform/value/text.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace usina::store {
namespace {

// The one index name setIndex accepts, compared case-folded; accepting it changes nothing.
constexpr std::string_view onlyIndexName = "primarykey";

// An edit not yet saved: isNew tells an added row from a change of the current one, and written
// holds one optional stored value per schema field, set only for the fields assigned.
struct PendingRow {
    bool isNew = false;
    WrittenFields written;
};

bool isWaiting(const std::shared_ptr<QueuedWrite>& write) {
    return write->state == QueuedWrite::State::waiting;
}

} // namespace

// Reads and assignments go through field and setField, so a read sees a pending edit and an
// assignment starts or extends one.
Value FieldRef::value() const {
    return owner_.field(name_);
}

FieldRef& FieldRef::operator=(const Value& v) {
    owner_.setField(name_, v);
    return *this;
}

struct TableRecordset::Impl {
    std::string table;
    // The connection is declared first so that it outlives the statements prepared on it.
    std::unique_ptr<Connection> connection;
    std::shared_ptr<const TableSchema> schema;
    std::unique_ptr<TableQueries> queries;
    std::shared_ptr<WriteQueue> writes;
    bool durable = true;

    // Where the recordset stands: the identity of the current row, kept after a delete so that
    // moveNext goes on from there, or the kept new row it stands on; the current row's values.
    std::optional<StoredValue> position;
    // Set only while standing on a new row that waits; show clears it.
    std::shared_ptr<QueuedWrite> waitingRow;
    std::optional<std::vector<Value>> current;
    std::optional<PendingRow> pending;
    // This recordset's writes that wait for the file, in the order they were saved.
    std::vector<std::shared_ptr<QueuedWrite>> waiting;
    // The highest row number seen or given, for a new row numbered while it waits.
    std::int64_t highestNumber = 0;

    const std::filesystem::path& file() const { return connection->file(); }

    // The place takes the file only when there is a connection, so a closed recordset can still
    // fail, as requireOpen does.
    [[noreturn]] void fail(StoreFault fault, const std::string& message, int number = 0,
                           const std::string& fieldName = {}) const {
        throw StoreError(fault, {connection ? file() : std::filesystem::path(), table, fieldName}, message,
                         number);
    }

    void requireOpen() const {
        if (!connection)
            fail(StoreFault::misuse, "Recordset fechado");
    }

    // Every call names the table in what it throws; SQLite itself knows only the file.
    template <typename Action> auto guarded(Action action) {
        // in() fills the table only where the error named none; errors that are not StoreErrors
        // pass unchanged.
        try {
            return action();
        } catch (const StoreError& e) {
            throw e.in(table);
        }
    }

    std::size_t requireField(std::string_view fieldName) const {
        const auto index = schema->find(fieldName);
        // The detail is empty because the missingField sentence already names the table and field.
        if (!index)
            fail(StoreFault::missingField, "", 0, std::string(fieldName));
        return *index;
    }

    const FieldInfo& key() const {
        const auto index = schema->keyField();
        if (!index)
            fail(StoreFault::misuse, "Não há chave para a busca", error_number::itemNotFound);
        return schema->fields()[*index];
    }

    // The file's kept writes get their chance first ("the next use of the file"); kept rows it took
    // are read from it from now on.
    void catchUp() {
        // After the flush, every write whose state is no longer waiting has been settled by the
        // queue and leaves this recordset's list.
        writes->flush(file());
        waiting.erase(
            std::remove_if(waiting.begin(), waiting.end(), [](const auto& w) { return !isWaiting(w); }),
            waiting.end());
        // When the waiting new row under the recordset has been settled, it is replaced by its
        // stored form, read by writtenIdentity, if it was written, or by no row otherwise.
        if (!waitingRow || isWaiting(waitingRow))
            return;
        const std::shared_ptr<QueuedWrite> row = std::exchange(waitingRow, nullptr);
        if (row->state == QueuedWrite::State::written)
            show(queries->find(row->writtenIdentity));
        else
            show(std::nullopt);
    }

    void noteNumber(const StoredValue& identity) {
        // Only integer identities of a table keyed on the row number raise highestNumber.
        if (schema->keyIsRowNumber() && std::holds_alternative<std::int64_t>(identity))
            highestNumber = std::max(highestNumber, std::get<std::int64_t>(identity));
    }

    std::vector<Value> valuesOf(const std::vector<StoredValue>& stored) const {
        std::vector<Value> values;
        values.reserve(stored.size());
        for (std::size_t i = 0; i < stored.size(); ++i)
            values.push_back(fromStoredForm(schema->fields()[i].type, stored[i]));
        return values;
    }

    void applyWritten(std::vector<Value>& values, const WrittenFields& written) const {
        for (std::size_t i = 0; i < written.size(); ++i)
            if (written[i])
                values[i] = fromStoredForm(schema->fields()[i].type, *written[i]);
    }

    // A stored row, read with the changes still waiting for it.
    void show(std::optional<StoredRow> row) {
        waitingRow = nullptr;
        if (!row) {
            position.reset();
            current.reset();
            return;
        }
        std::vector<Value> values = valuesOf(row->values);
        // Waiting changes to this row are laid over it in save order, so the latest value of a
        // field wins.
        for (const auto& write : waiting)
            if (!write->isNew && write->identity == row->identity)
                applyWritten(values, write->written);
        noteNumber(row->identity);
        position = std::move(row->identity);
        current = std::move(values);
    }

    // A new row that waits for the file, as it will be stored.
    void showWaiting(const std::shared_ptr<QueuedWrite>& row) {
        // Starts from the field defaults, since the row has no stored form yet.
        std::vector<Value> values;
        for (const FieldInfo& field : schema->fields())
            values.push_back(field.defaultValue);
        applyWritten(values, row->written);
        // The row has a position only once it has been numbered while waiting; showFound finds it
        // by that number.
        position = isStoredNull(row->identity) ? std::nullopt : std::optional<StoredValue>(row->identity);
        waitingRow = row;
        current = std::move(values);
    }

    std::vector<std::shared_ptr<QueuedWrite>> waitingNewRows() const {
        std::vector<std::shared_ptr<QueuedWrite>> rows;
        std::copy_if(waiting.begin(), waiting.end(), std::back_inserter(rows),
                     [](const auto& w) { return w->isNew; });
        return rows;
    }

    // The stored rows come first, then the new rows that wait: the store numbers them after every
    // stored one.
    void showFirst() {
        if (auto row = queries->first())
            return show(std::move(row));
        const auto rows = waitingNewRows();
        // With no stored row, this shows the first waiting new row, or eof.
        rows.empty() ? show(std::nullopt) : showWaiting(rows.front());
    }

    void showLast() {
        const auto rows = waitingNewRows();
        // New rows that wait come after every stored row, so the last of them, when there is one,
        // is the last row.
        rows.empty() ? show(queries->last()) : showWaiting(rows.back());
    }

    // On a waiting new row, the next row is the following one in save order; past the last, or
    // when the row no longer waits, the result is eof. From a stored row, the next is the stored
    // row after position, then the first waiting new row.
    void showNext() {
        const auto rows = waitingNewRows();
        if (waitingRow) {
            const auto at = std::find(rows.begin(), rows.end(), waitingRow);
            return at == rows.end() || at + 1 == rows.end() ? show(std::nullopt) : showWaiting(*(at + 1));
        }
        // position is set here: moveNext has checked that a position or a waiting row exists, and
        // a waiting row has already returned above.
        if (auto row = queries->after(*position))
            return show(std::move(row));
        rows.empty() ? show(std::nullopt) : showWaiting(rows.front());
    }

    void showFound(const StoredValue& wanted) {
        if (auto row = queries->find(wanted))
            return show(std::move(row));
        // A waiting new row is found only if it was numbered while waiting; seek never asks for
        // Null.
        for (const auto& row : waitingNewRows())
            if (row->identity == wanted)
                return showWaiting(row);
        show(std::nullopt);
    }

    StoredValue converted(const FieldInfo& field, const Value& value) const {
        try {
            // A conversion error becomes valueRefused, naming the field and the value and keeping
            // the conversion's own error number.
            return toStoredForm(field.type, value);
        } catch (const RunTimeError& e) {
            fail(StoreFault::valueRefused,
                 "O campo '" + field.name + "' não aceita o valor " + describeValue(value) + " (" + e.what() +
                     ")",
                 e.number(), field.name);
        }
    }

    // A key that is Null could never be found again: refuse it before anything is written.
    void completeKey(PendingRow& row) const {
        // A new row takes a non-Null key default when its key was not assigned, and is refused if
        // the key is still Null, unless the key is the row number the store gives. A change is
        // refused only when it sets the key to Null; leaving the key unassigned keeps the stored
        // one. Example: a new row whose text key Codigo has no default and was never set throws
        // invalidUseOfNull.
        const auto index = schema->keyField();
        if (!index)
            return;
        const FieldInfo& field = schema->fields()[*index];
        auto& written = row.written[*index];
        bool refused = false;
        if (row.isNew) {
            if (!written && !field.defaultValue.isNull())
                written = toStoredForm(field.type, field.defaultValue);
            refused = (!written || isStoredNull(*written)) && !schema->keyIsRowNumber();
        } else {
            refused = written && isStoredNull(*written);
        }
        if (refused)
            fail(StoreFault::valueRefused, "O campo-chave '" + field.name + "' não pode ficar Null",
                 error_number::invalidUseOfNull, field.name);
    }

    bool isKeyField(const std::string& fieldName) const {
        const auto index = schema->keyField();
        return index && !fieldName.empty() && schema->find(fieldName) == index;
    }

    bool writesKey(const PendingRow& row) const {
        const auto index = schema->keyField();
        return index && row.written[*index].has_value();
    }

    // A row that can wait for its file: one the store identifies itself, or a change that keeps its key.
    bool mayWait(const PendingRow& row) const {
        // Passed to submit: a new row may wait only where the store numbers rows, and a change may
        // wait only when it leaves the key alone.
        return row.isNew ? schema->storeNumbersRows() : !writesKey(row);
    }

    std::string describeKey(const PendingRow& row) const {
        const auto index = schema->keyField();
        // Empty when the key was not written, so the message then says only "Chave duplicada".
        if (!index || !row.written[*index])
            return "";
        const FieldInfo& field = schema->fields()[*index];
        return ": já existe um registro com '" + field.name +
               "' = " + describeValue(fromStoredForm(field.type, *row.written[*index]));
    }

    std::shared_ptr<QueuedWrite> waitingChangeOf(const StoredValue& identity) const {
        for (const auto& write : waiting)
            if (!write->isNew && write->identity == identity)
                return write;
        return nullptr;
    }

    static void merge(QueuedWrite& into, const WrittenFields& written) {
        // Fields written by the later save overwrite the earlier ones; the earlier save's other
        // fields stay.
        for (std::size_t i = 0; i < written.size(); ++i)
            if (written[i])
                into.written[i] = written[i];
    }

    // A later save of a row that still waits supersedes the earlier one, in its place in the queue.
    bool mergeIntoWaiting(const PendingRow& row) {
        // A key change on a waiting new row is refused with inUse rather than queued as a second
        // write.
        if (waitingRow && writesKey(row))
            fail(StoreFault::inUse, "a chave de um registro que aguarda a gravação não pode ser mudada");
        const std::shared_ptr<QueuedWrite> into = waitingRow ? waitingRow : waitingChangeOf(*position);
        // A key change of a stored row that has a waiting change is not merged: this returns
        // false, and the change is submitted as a write of its own, which mayWait does not let
        // wait.
        if (!into || writesKey(row))
            return false;
        merge(*into, row.written);
        applyWritten(*current, row.written);
        // catchUp gives the file a chance at the merged write at once.
        catchUp();
        return true;
    }

    // The number a new row gets while it waits: after every number the table ever gave and every
    // number given to a row still waiting, so it is the number the row will be stored with.
    void numberWhileWaiting(QueuedWrite& write) {
        // save calls this only for a new row of a table keyed on the row number, so the key field
        // exists. Example: the file's highest number 41, this recordset's 40 and the queue's
        // highest waiting number for the table 43 give 44, which becomes the key, the identity and
        // highestNumber.
        const std::size_t index = *schema->keyField();
        // A number the caller gave is kept.
        if (write.written[index] && !isStoredNull(*write.written[index]))
            return;
        try {
            highestNumber = std::max(highestNumber, highestRowNumber(*connection, table, *schema));
        } catch (const StoreError&) {
            // The file cannot even be read now: the highest number this recordset saw stands.
        }
        const std::int64_t number = std::max(highestNumber, writes->highestWaitingNumber(file(), table)) + 1;
        write.written[index] = number;
        write.identity = number;
        write.numberedWhileWaiting = true;
        highestNumber = number;
    }

    void save(PendingRow& row) {
        // completeKey runs first, so a Null key throws before anything is queued; a change also
        // needs a row to stand on.
        completeKey(row);
        if (!row.isNew && !position && !waitingRow)
            fail(StoreFault::noCurrentRow, "O registro a gravar não existe mais");
        if (!row.isNew && mergeIntoWaiting(row))
            return;
        auto write = std::make_shared<QueuedWrite>();
        write->table = table;
        write->schema = schema;
        write->isNew = row.isNew;
        write->written = row.written;
        // A new row has a Null identity until the file or numberWhileWaiting gives it one.
        write->identity = row.isNew ? StoredValue() : *position;
        write->durable = durable;
        WriteQueue::Outcome outcome;
        try {
            outcome = writes->submit(file(), write, mayWait(row));
        } catch (const StoreError& e) {
            // A duplicate on the key field is retold with the key's name and value; the field
            // comes from the rule SQLite named.
            if (e.fault() == StoreFault::duplicateKey && isKeyField(e.field()))
                fail(StoreFault::duplicateKey, "Chave duplicada" + describeKey(row), 0, key().name);
            throw; // another unique index: the store's own words name its fields
        }
        // Written now: the row is read back by writtenIdentity, so defaults and values the store
        // gave show too.
        if (outcome == WriteQueue::Outcome::written)
            return show(queries->find(write->writtenIdentity));
        // The write is numbered only after submit reports it waiting, and only when the key is the
        // row number.
        if (row.isNew && schema->keyIsRowNumber())
            numberWhileWaiting(*write);
        waiting.push_back(write);
        if (row.isNew)
            return showWaiting(write);
        // A waiting change of the current stored row shows in current at once.
        applyWritten(*current, row.written);
    }

    // What every move does first: a pending row is saved, as the old recordsets did.
    void savePending() {
        // With nothing pending, a move just moves.
        if (!pending)
            return;
        PendingRow row = std::move(*pending);
        pending.reset(); // cancelled whatever happens: no half-written row stays behind
        save(row);
    }

    Value pendingField(std::size_t index) const {
        const FieldInfo& field = schema->fields()[index];
        if (const auto& written = pending->written[index])
            return fromStoredForm(field.type, *written);
        // A field not assigned reads its default on a new row and the current value on a change.
        return pending->isNew ? field.defaultValue : (*current)[index];
    }

    void removeCurrent() {
        // A waiting new row is only cancelled in the queue; with position cleared as well, a
        // moveNext afterwards throws noCurrentRow.
        if (waitingRow) {
            writes->cancel(file(), waitingRow);
            waiting.erase(std::find(waiting.begin(), waiting.end(), waitingRow));
            waitingRow = nullptr;
            position.reset();
        } else {
            // A stored row is removed in the file at once, never queued; a transient fault keeps
            // its fault, place and number but asks for the delete to be done again.
            try {
                queries->remove(*position);
            } catch (const StoreError& e) {
                if (!e.isTransient())
                    throw;
                throw StoreError(e.fault(), e.place(), "o registro não foi excluído; exclua de novo",
                                 e.number());
            }
            // The waiting change of the removed row is cancelled along with it.
            if (const auto change = waitingChangeOf(*position)) {
                writes->cancel(file(), change);
                waiting.erase(std::find(waiting.begin(), waiting.end(), change));
            }
        }
        current.reset();
    }
};

TableRecordset::TableRecordset() : impl_(std::make_unique<Impl>()) {}

TableRecordset::~TableRecordset() = default;

void TableRecordset::open(const std::string& table, const std::filesystem::path& file, OpenOptions options) {
    // close() keeps the old table name, which is then replaced, so tableName gives the new name
    // even when this open fails.
    close();
    impl_->table = table;
    auto fresh = std::make_unique<Impl>();
    fresh->table = table;
    fresh->durable = options.durableCommits;
    // Without a queue in the options, the recordset gets one of its own.
    fresh->writes = options.writes ? options.writes : std::make_shared<WriteQueue>();
    // fresh replaces impl_ only when the connection, schema, queries and first row are all ready;
    // a failure leaves the closed Impl.
    fresh->guarded([&] {
        fresh->connection =
            std::make_unique<Connection>(file, Connection::Access::ReadWrite, options.durableCommits);
        fresh->schema = std::make_shared<const TableSchema>(TableSchema::read(*fresh->connection, table));
        fresh->queries = std::make_unique<TableQueries>(*fresh->connection, table, *fresh->schema);
        fresh->show(fresh->queries->first());
    });
    impl_ = std::move(fresh);
}

bool TableRecordset::isOpen() const {
    return impl_->connection != nullptr;
}

void TableRecordset::close() {
    const std::string table = impl_->table;
    impl_ = std::make_unique<Impl>();
    impl_->table = table;
}

void TableRecordset::setIndex(std::string_view indexName) {
    impl_->requireOpen();
    if (foldCase(indexName) != onlyIndexName)
        impl_->fail(StoreFault::misuse, "Índice '" + std::string(indexName) + "' não encontrado",
                    error_number::itemNotFound);
}

void TableRecordset::seek(const Value& key) {
    impl_->requireOpen();
    const FieldInfo& keyField = impl_->key();
    // The key is converted before catchUp and savePending, so a value the key field refuses throws
    // with the pending edit still in place.
    const StoredValue wanted = impl_->converted(keyField, key);
    impl_->guarded([&] {
        impl_->catchUp();
        impl_->savePending();
        // A Null key finds no row without asking the file.
        isStoredNull(wanted) ? impl_->show(std::nullopt) : impl_->showFound(wanted);
    });
}

bool TableRecordset::eof() const {
    // A new row being added counts as current, so eof is false right after addNew, even on an
    // empty table.
    return !impl_->current && !(impl_->pending && impl_->pending->isNew);
}

void TableRecordset::moveFirst() {
    impl_->requireOpen();
    impl_->guarded([&] {
        impl_->catchUp();
        impl_->savePending();
        impl_->showFirst();
    });
}

void TableRecordset::moveNext() {
    impl_->requireOpen();
    impl_->guarded([&] {
        impl_->catchUp();
        impl_->savePending();
        // Checked after the save, because saving a new row stands the recordset on it.
        if (!impl_->position && !impl_->waitingRow)
            impl_->fail(StoreFault::noCurrentRow, "Não há registro atual");
        impl_->showNext();
    });
}

void TableRecordset::moveLast() {
    impl_->requireOpen();
    impl_->guarded([&] {
        impl_->catchUp();
        impl_->savePending();
        impl_->showLast();
    });
}

Value TableRecordset::field(std::string_view fieldName) const {
    impl_->requireOpen();
    const std::size_t index = impl_->requireField(fieldName);
    // A pending edit is read first, so assigned values read back before they are saved.
    if (impl_->pending)
        return impl_->pendingField(index);
    if (!impl_->current)
        impl_->fail(StoreFault::noCurrentRow,
                    "Não há registro atual para ler '" + std::string(fieldName) + "'", 0,
                    std::string(fieldName));
    return (*impl_->current)[index];
}

void TableRecordset::setField(std::string_view fieldName, const Value& value) {
    impl_->requireOpen();
    // A write that fails leaves nothing pending: the row is never saved without the field.
    try {
        const std::size_t index = impl_->requireField(fieldName);
        if (!impl_->pending) {
            if (!impl_->current)
                impl_->fail(StoreFault::noCurrentRow,
                            "Não há registro atual para gravar '" + std::string(fieldName) + "'", 0,
                            std::string(fieldName));
            // The first assignment on a stored row starts a change of it.
            impl_->pending = PendingRow{false, WrittenFields(impl_->schema->fields().size())};
        }
        impl_->pending->written[index] = impl_->converted(impl_->schema->fields()[index], value);
    } catch (...) {
        impl_->pending.reset();
        throw;
    }
}

void TableRecordset::addNew() {
    impl_->requireOpen();
    impl_->guarded([&] {
        impl_->catchUp();
        impl_->savePending();
    });
    // The new edit begins only after the old one was saved; if that save throws, nothing is
    // pending.
    impl_->pending = PendingRow{true, WrittenFields(impl_->schema->fields().size())};
}

void TableRecordset::update() {
    impl_->requireOpen();
    // Works like a move without moving: kept writes are flushed, then the pending edit is saved.
    impl_->guarded([&] {
        impl_->catchUp();
        impl_->savePending();
    });
}

void TableRecordset::cancelUpdate() {
    // Drops the edit without touching the file or the queue.
    impl_->pending.reset();
}

bool TableRecordset::hasPendingRow() const {
    return impl_->pending.has_value();
}

void TableRecordset::deleteCurrent() {
    impl_->requireOpen();
    // The new row is the current one until it is saved: deleting it just drops it.
    if (impl_->pending && impl_->pending->isNew) {
        impl_->pending.reset();
        return;
    }
    // A pending change of a stored row is dropped, not saved, before the delete.
    impl_->pending.reset();
    impl_->guarded([&] {
        impl_->catchUp();
        if (!impl_->current)
            impl_->fail(StoreFault::noCurrentRow, "Não há registro atual para excluir");
        impl_->removeCurrent();
    });
}

int TableRecordset::recordCount() const {
    impl_->requireOpen();
    return impl_->guarded([&] {
        impl_->catchUp();
        // Counts stored rows plus new rows that wait; waiting changes do not change the count.
        return static_cast<int>(impl_->queries->count() +
                                static_cast<std::int64_t>(impl_->waitingNewRows().size()));
    });
}

std::size_t TableRecordset::waitingCount() const {
    // No catchUp runs here, so the count is as of the last call that flushed.
    return impl_->waiting.size();
}

bool TableRecordset::purgeOldVersions() {
    impl_->requireOpen();
    return impl_->guarded([&] {
        impl_->catchUp();
        // Returns true only when nothing waits for the file and the log was truncated; otherwise
        // the queue is asked to purge once the file is free, and false is returned.
        if (!impl_->writes->hasWaiting(impl_->file()) && impl_->connection->truncateLog())
            return true;
        impl_->writes->purgeOnceFree(impl_->file());
        return false;
    });
}

const std::string& TableRecordset::tableName() const {
    return impl_->table;
}

const TableSchema& TableRecordset::schema() const {
    impl_->requireOpen();
    return *impl_->schema;
}

} // namespace usina::store
