/*
 * Keeps the writes a file refuses for now, one FIFO queue per file, and retries them. `submit`
 * appends a write and tries the file's whole queue in one transaction, each write in a savepoint
 * of its own. A write the file can never take is dropped and reported while the rest commit; a
 * fault of the file as a whole keeps every write queued. Notices collect in `untold_`, and `tell`
 * hands them to the observer in order. `flush` retries every file and any owed log purge;
 * `finish`, also run by the destructor, makes a last try and reports what is left as lost.
 */
#include "platform/store/write_queue.h"

#include "platform/store/connection.h"
#include "platform/store/table_schema.h"
#include "platform/store/transaction.h"

#include <algorithm>
#include <deque>
#include <utility>

namespace usina::store {
namespace {

// Queues are keyed by absolute, normalized path, so two spellings of one file share a queue:
// "dados/../x.mdb" and "x.mdb" from the same working directory give the same key. If `absolute`
// fails, the path as given is normalized instead.
std::string keyOf(const std::filesystem::path& file) {
    std::error_code ignored;
    const std::filesystem::path absolute = std::filesystem::absolute(file, ignored);
    return (absolute.empty() ? file : absolute).lexically_normal().string();
}

std::string rowsText(std::size_t count) {
    return count == 1 ? "1 registro guardado" : std::to_string(count) + " registros guardados";
}

std::string keptFor(std::size_t count, const std::filesystem::path& file) {
    return rowsText(count) + " para o arquivo " + file.filename().string();
}

// "2 registros recusados pelo arquivo datranvik.mdb (tabela Tabela)".
std::string refusedBy(const std::map<std::string, std::size_t>& byTable, const std::filesystem::path& file) {
    std::size_t count = 0;
    std::string tables;
    for (const auto& [table, rows] : byTable) {
        count += rows;
        tables += (tables.empty() ? " (tabela " : ", ") + table;
    }
    return (count == 1 ? std::string("1 registro recusado")
                       : std::to_string(count) + " registros recusados") +
           " pelo arquivo " + file.filename().string() + tables + ")";
}

// An identity that is not a whole number, such as a text key, shows as "?".
std::string numberText(const StoredValue& value) {
    return std::holds_alternative<std::int64_t>(value) ? std::to_string(std::get<std::int64_t>(value)) : "?";
}

} // namespace

struct WriteQueue::FileQueue {
    std::filesystem::path file;
    std::deque<std::shared_ptr<QueuedWrite>> writes;
    // Opened on the first write and kept; a fault other than a lock drops it, so the next try opens
    // the file afresh.
    std::unique_ptr<Connection> connection;
    // The fault last told for this file: the same fault again is not told again.
    std::optional<StoreFault> toldFault;
    // The rows it refused for good, by table.
    std::map<std::string, std::size_t> refusedByTable;
    // Written to since its log was last copied into it.
    bool logAhead = false;
    // An emptying of the file's log that another program kept from happening.
    bool purgeOwed = false;
};

struct WriteQueue::Attempt {
    std::optional<StoreError> fault;            // the file refused the whole try: everything is kept
    std::optional<StoreError> submittedRefusal; // the submitted write can never be written
};

namespace {

// One kept write inside the file's transaction, in a savepoint of its own, so a write the file can never
// take leaves the others standing.
class KeptWriter {
public:
    KeptWriter(const Connection& connection, const std::filesystem::path& file)
        : connection_(connection), file_(file) {}

    // The identity of the written row. A number given while waiting that another program took
    // meanwhile becomes the next number after the file's and after every kept one (`highestKept`), so
    // the kept rows behind it keep theirs; `renumbered` says so.
    StoredValue write(const QueuedWrite& write, std::int64_t highestKept,
                      std::optional<StoredValue>& renumbered) {
        try {
            return inSavepoint([&] { return once(write, write.written); });
        } catch (const StoreError& e) {
            if (e.fault() != StoreFault::duplicateKey || !write.numberedWhileWaiting)
                throw;
        }
        WrittenFields renumberedFields = write.written;
        // Example: the file's highest number is 12 and the highest kept is 14, so the row is
        // rewritten as 15 and the kept row numbered 14 keeps its own number.
        const std::int64_t number =
            std::max(highestRowNumber(connection_, write.table, *write.schema), highestKept) + 1;
        renumberedFields[*write.schema->keyField()] = number;
        renumbered = inSavepoint([&] { return once(write, renumberedFields); });
        return *renumbered;
    }

private:
    // On a fault that is not transient, the savepoint is rolled back and released, so the
    // enclosing transaction still holds the other writes. A transient fault is rethrown with the
    // savepoint untouched, because `attempt` abandons the whole try.
    template <typename Action> StoredValue inSavepoint(Action action) {
        connection_.execute("SAVEPOINT kept_write");
        try {
            StoredValue identity = action();
            connection_.execute("RELEASE kept_write");
            return identity;
        } catch (const StoreError& e) {
            // A transient fault may have ended the whole transaction; the caller abandons it.
            if (!e.isTransient()) {
                connection_.execute("ROLLBACK TO kept_write");
                connection_.execute("RELEASE kept_write");
            }
            throw;
        }
    }

    // A new row is inserted. A change is applied to the row found by its stored identity. If no
    // row matches, `noCurrentRow` is thrown; that fault is not transient, so only this write is
    // refused.
    StoredValue once(const QueuedWrite& write, const WrittenFields& written) {
        if (write.isNew)
            return insertRow(connection_, write.table, *write.schema, written);
        auto identity = changeRow(connection_, write.table, *write.schema, write.identity, written);
        if (!identity)
            throw StoreError(StoreFault::noCurrentRow, {file_, write.table},
                             "O registro a alterar não existe mais: outro programa o removeu");
        return *identity;
    }

    const Connection& connection_;
    const std::filesystem::path& file_;
};

} // namespace

WriteQueue::WriteQueue() = default;

WriteQueue::~WriteQueue() {
    // The observer is cleared first, so notices raised by this last `finish` are never delivered.
    observer_ = nullptr;
    try {
        finish();
    } catch (const StoreError&) {
        // Nothing more can be done for the kept writes, and nobody is listening.
    }
}

void WriteQueue::setObserver(Observer observer) {
    observer_ = std::move(observer);
}

// Creates the file's queue on first use. `findQueue` never creates one and answers null instead.
WriteQueue::FileQueue& WriteQueue::queueOf(const std::filesystem::path& file) {
    auto& queue = files_[keyOf(file)];
    if (!queue) {
        queue = std::make_unique<FileQueue>();
        queue->file = file;
    }
    return *queue;
}

const WriteQueue::FileQueue* WriteQueue::findQueue(const std::filesystem::path& file) const {
    const auto found = files_.find(keyOf(file));
    return found == files_.end() ? nullptr : found->second.get();
}

WriteQueue::Attempt WriteQueue::attempt(FileQueue& queue, std::chrono::milliseconds wait,
                                        const QueuedWrite* submitted) {
    Attempt result;
    // An empty queue returns an Attempt with neither field set, which callers read as success.
    if (queue.writes.empty())
        return result;
    std::vector<std::pair<QueuedWrite*, StoredValue>> written;
    std::vector<std::pair<QueuedWrite*, StoredValue>> renumbered;
    std::vector<std::pair<QueuedWrite*, StoreError>> refused;
    try {
        if (!queue.connection)
            queue.connection = std::make_unique<Connection>(queue.file, Connection::Access::ReadWrite);
        Connection& connection = *queue.connection;
        connection.setLockWait(wait);
        // A single durable write makes the whole commit flush to disk.
        connection.setDurableCommits(std::any_of(queue.writes.begin(), queue.writes.end(),
                                                 [](const auto& write) { return write->durable; }));
        KeptWriter writer(connection, queue.file);
        Transaction transaction(connection);
        for (const auto& write : queue.writes) {
            try {
                std::optional<StoredValue> newNumber;
                // Looked up for each write among this file's kept writes of the same table.
                // Renumbered identities are applied only after the commit below, so this loop sees
                // the identities as they were queued.
                const std::int64_t highestKept = highestWaitingNumber(queue.file, write->table);
                written.emplace_back(write.get(), writer.write(*write, highestKept, newNumber));
                if (newNumber)
                    renumbered.emplace_back(write.get(), *newNumber);
            } catch (const StoreError& e) {
                // A transient fault leaves the loop for the outer handler, so the try counts as
                // the file's refusal and every write stays queued.
                if (e.isTransient())
                    throw;
                refused.emplace_back(write.get(), e.in(write->table));
            }
        }
        transaction.commit();
    } catch (const StoreError& e) {
        // The file refused the try as a whole (whatever the reason, it is the file's): everything stays.
        if (e.fault() != StoreFault::inUse)
            queue.connection.reset();
        result.fault = e;
        return result;
    }

    // States change only after a successful commit. A failed commit therefore leaves every write
    // waiting with its fields unchanged.
    for (auto& [write, identity] : written) {
        write->state = QueuedWrite::State::written;
        write->writtenIdentity = identity;
    }
    queue.logAhead = queue.logAhead || !written.empty();
    for (auto& [write, number] : renumbered) {
        untold_.push_back({StoreNotice::Kind::ticketRenumbered, queue.file, write->table, 1,
                           "O registro guardado número " + numberText(write->identity) + " da tabela " +
                               write->table + " (arquivo " + queue.file.filename().string() +
                               ") foi gravado com o número " + numberText(number) + ": o número " +
                               numberText(write->identity) + " já estava em uso.",
                           error_number::duplicateKey});
        // The new number replaces the key in the kept fields and in `identity`, so readers of the
        // kept write see the row as stored.
        write->written[*write->schema->keyField()] = number;
        write->identity = number;
    }
    for (auto& [write, error] : refused) {
        write->state = QueuedWrite::State::refused;
        ++queue.refusedByTable[write->table];
        // The refusal of the write being submitted is thrown by `submit` as well as reported;
        // refusals of other writes are only reported, as rows that had been kept.
        const bool thrown = write == submitted;
        if (thrown)
            result.submittedRefusal = error;
        untold_.push_back({StoreNotice::Kind::writeRefused, queue.file, write->table, 1,
                           std::string(thrown ? "Um registro" : "Um registro guardado") +
                               " não pôde ser gravado: " + error.what(),
                           error.number(), error.fault(), thrown});
    }
    // A fault was told earlier, so a `writable` notice with the count just written closes it.
    // Resetting `toldFault` lets the next fault be told again.
    if (queue.toldFault) {
        untold_.push_back({StoreNotice::Kind::writable, queue.file, "", written.size(),
                           "O arquivo " + queue.file.filename().string() +
                               " voltou a aceitar gravações: " + rowsText(written.size()) +
                               (written.size() == 1 ? " foi gravado." : " foram gravados."),
                           0});
        queue.toldFault.reset();
    }
    // Written and refused writes both leave the queue; only a whole-try fault, returned above,
    // keeps them.
    queue.writes.clear();
    return result;
}

void WriteQueue::noteWaiting(FileQueue& queue, const StoreError& fault, const std::string& table) {
    // Each distinct fault is told once per file until the file accepts writes again. The count is
    // the queue's length at that moment.
    if (queue.toldFault == fault.fault())
        return;
    queue.toldFault = fault.fault();
    const StoreError said = fault.in(table);
    untold_.push_back({StoreNotice::Kind::writesWaiting, queue.file, table, queue.writes.size(),
                       std::string(said.what()) +
                           " Os registros ficam guardados e serão gravados assim que o arquivo aceitar.",
                       said.number(), said.fault()});
}

WriteQueue::Outcome WriteQueue::submit(const std::filesystem::path& file,
                                       const std::shared_ptr<QueuedWrite>& write, bool mayWait) {
    FileQueue& queue = queueOf(file);
    const bool fileSeemsFree = queue.writes.empty();
    queue.writes.push_back(write);
    // If the queue was empty before this write, the try waits up to `lockWaitBound`, otherwise up
    // to `retryWaitBound`. Writes kept earlier are tried first, in order.
    Attempt tried = attempt(queue, fileSeemsFree ? lockWaitBound : retryWaitBound, write.get());
    if (tried.submittedRefusal)
        throw *tried.submittedRefusal;
    if (write->state == QueuedWrite::State::written)
        return Outcome::written;
    // A write that may not wait is taken back out and the caller gets the error. The writes kept
    // earlier are still reported as waiting under the table of the one now first in line.
    if (!mayWait) {
        queue.writes.erase(std::find(queue.writes.begin(), queue.writes.end(), write));
        if (!queue.writes.empty())
            noteWaiting(queue, *tried.fault, queue.writes.front()->table);
        const StoreError refusal = tried.fault->in(write->table);
        throw StoreError(refusal.fault(), refusal.place(), "a gravação não foi feita; grave de novo",
                         refusal.number());
    }
    noteWaiting(queue, *tried.fault, write->table);
    return Outcome::waiting;
}

void WriteQueue::flush(const std::filesystem::path& file) {
    const auto found = files_.find(keyOf(file));
    if (found == files_.end() || found->second->writes.empty())
        return;
    FileQueue& queue = *found->second;
    // A fault leaves the writes queued and is told only if it differs from the last fault told for
    // the file.
    const Attempt tried = attempt(queue, retryWaitBound, nullptr);
    if (tried.fault)
        noteWaiting(queue, *tried.fault, queue.writes.front()->table);
}

bool WriteQueue::flush() {
    // True only when every file's queue is empty after its retry; the notices raised by the
    // retries are delivered before returning.
    bool allWritten = true;
    for (auto& [key, queue] : files_) {
        flush(queue->file);
        purgeIfOwed(*queue);
        allWritten = allWritten && queue->writes.empty();
    }
    tell();
    return allWritten;
}

void WriteQueue::purgeOnceFree(const std::filesystem::path& file) {
    // The purge is only marked here; `purgeIfOwed` runs it on a later `flush()`.
    queueOf(file).purgeOwed = true;
}

// Only once every kept write is in the file, so the old versions those writes replace go too. Tried
// without waiting: a file still read elsewhere is tried again at the next flush.
void WriteQueue::purgeIfOwed(FileQueue& queue) {
    if (!queue.purgeOwed || !queue.writes.empty())
        return;
    try {
        if (!queue.connection)
            queue.connection = std::make_unique<Connection>(queue.file, Connection::Access::ReadWrite);
        queue.connection->setLockWait(retryWaitBound);
        // `truncateLog` returning false (the file still read elsewhere) keeps the purge owed for
        // the next flush.
        queue.purgeOwed = !queue.connection->truncateLog();
    } catch (const StoreError& e) {
        if (e.fault() != StoreFault::inUse)
            queue.connection.reset();
    }
}

void WriteQueue::finish() {
    for (auto& [key, queue] : files_) {
        // Each file gets one last try with `finishWaitBound`. Whatever the file still refuses is
        // marked refused, dropped, and reported in a single `writesLost` notice.
        const Attempt tried = attempt(*queue, finishWaitBound, nullptr);
        if (!tried.fault)
            continue;
        const StoreError said = tried.fault->in(queue->writes.front()->table);
        const std::size_t count = queue->writes.size();
        untold_.push_back({StoreNotice::Kind::writesLost, queue->file, said.table(), count,
                           keptFor(count, queue->file) +
                               (count == 1 ? " não pôde ser gravado" : " não puderam ser gravados") +
                               " antes do fim do programa: " + said.what(),
                           said.number(), said.fault()});
        for (const auto& write : queue->writes)
            write->state = QueuedWrite::State::refused;
        queue->writes.clear();
    }
    tell();
}

void WriteQueue::tell() {
    // Re-entry happens when the observer saves a row; that save's notices join `untold_` and are
    // delivered by the outer loop.
    if (telling_)
        return; // the observer saved a row meanwhile; the loop below tells what that caused
    telling_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{telling_};
    while (!untold_.empty()) {
        // Each notice is removed before the observer runs, so a notice is never delivered twice.
        const StoreNotice notice = untold_.front();
        untold_.erase(untold_.begin());
        if (observer_)
            observer_(notice);
    }
}

bool WriteQueue::checkpointWrittenFiles() {
    bool whole = true;
    // Only files written since their last checkpoint are visited. A file that still has kept
    // writes is skipped and makes the result false. A file that cannot be reached drops its
    // connection and stays marked for the next call.
    for (auto& [key, queue] : files_) {
        if (!queue->logAhead)
            continue;
        if (!queue->writes.empty()) {
            whole = false;
            continue;
        }
        try {
            if (!queue->connection)
                queue->connection = std::make_unique<Connection>(queue->file, Connection::Access::ReadWrite);
            queue->logAhead = !queue->connection->checkpointLog();
        } catch (const StoreError&) {
            // The file cannot be reached now; its writes will say so, and the next call tries again.
            queue->connection.reset();
        }
        whole = whole && !queue->logAhead;
    }
    return whole;
}

void WriteQueue::markForCheckpoint(const std::filesystem::path& file) {
    queueOf(file).logAhead = true;
}

std::size_t WriteQueue::waitingCount() const {
    std::size_t count = 0;
    for (const auto& [key, queue] : files_)
        count += queue->writes.size();
    return count;
}

std::string WriteQueue::waitingText() const {
    std::string text;
    for (const auto& [key, queue] : files_) {
        if (queue->writes.empty())
            continue;
        // Example result: "2 registros guardados para o arquivo a.mdb, 1 registro guardado para o
        // arquivo b.mdb".
        text += (text.empty() ? "" : ", ") + keptFor(queue->writes.size(), queue->file);
    }
    return text;
}

std::size_t WriteQueue::refusedCount() const {
    std::size_t count = 0;
    for (const auto& [key, queue] : files_)
        for (const auto& [table, rows] : queue->refusedByTable)
            count += rows;
    return count;
}

std::string WriteQueue::refusedText() const {
    std::string text;
    for (const auto& [key, queue] : files_) {
        if (!queue->refusedByTable.empty())
            text += (text.empty() ? "" : ", ") + refusedBy(queue->refusedByTable, queue->file);
    }
    return text;
}

std::string WriteQueue::waitingText(const std::filesystem::path& file) const {
    const std::size_t count = waitingCount(file);
    return count == 0 ? std::string() : keptFor(count, file);
}

bool WriteQueue::hasWaiting(const std::filesystem::path& file) const {
    return waitingCount(file) > 0;
}

std::size_t WriteQueue::waitingCount(const std::filesystem::path& file) const {
    const FileQueue* queue = findQueue(file);
    return queue == nullptr ? 0 : queue->writes.size();
}

std::vector<std::shared_ptr<const QueuedWrite>>
WriteQueue::keptWrites(const std::filesystem::path& file) const {
    std::vector<std::shared_ptr<const QueuedWrite>> kept;
    if (const FileQueue* queue = findQueue(file))
        kept.assign(queue->writes.begin(), queue->writes.end());
    return kept;
}

// Removes every occurrence of the write and marks it refused even when it was not queued. Creates
// the file's queue if it had none.
void WriteQueue::cancel(const std::filesystem::path& file, const std::shared_ptr<QueuedWrite>& write) {
    FileQueue& queue = queueOf(file);
    queue.writes.erase(std::remove(queue.writes.begin(), queue.writes.end(), write), queue.writes.end());
    write->state = QueuedWrite::State::refused;
}

std::int64_t WriteQueue::highestWaitingNumber(const std::filesystem::path& file,
                                              const std::string& table) const {
    // Counts only writes numbered while waiting that carry a whole-number identity; none gives 0,
    // so the file's own highest number decides.
    std::int64_t highest = 0;
    if (const FileQueue* queue = findQueue(file))
        for (const auto& write : queue->writes)
            if (write->numberedWhileWaiting && write->table == table &&
                std::holds_alternative<std::int64_t>(write->identity))
                highest = std::max(highest, std::get<std::int64_t>(write->identity));
    return highest;
}

} // namespace usina::store
