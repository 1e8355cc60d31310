#include "platform/store/kept_rows.h"

#include "platform/store/connection.h"
#include "platform/store/field_conversion.h"
#include "platform/store/queued_write.h"
#include "platform/store/sql_text.h"
#include "platform/store/store_error.h"
#include "platform/store/table_schema.h"

#include <algorithm>

namespace usina::store {
namespace {

// The kept rows of one table, and the identity of the stored row each one changes (Null for a new row).
std::string keptTable(const std::string& table) {
    return quoteIdentifier("usina_kept_" + table);
}

constexpr const char* changedIdentity = "usina_changed_identity";

std::string columnList(const TableSchema& schema) {
    std::string columns;
    for (const FieldInfo& field : schema.fields())
        columns += (columns.empty() ? "" : ", ") + quoteIdentifier(field.name);
    return columns;
}

// The row as the file will hold it: a new row's unwritten fields take their defaults, a change is laid
// over the stored row. None when the changed row is no longer stored.
std::optional<std::vector<StoredValue>> rowAsItWillBeStored(const Connection& connection,
                                                            const QueuedWrite& write) {
    const TableSchema& schema = *write.schema;
    std::vector<StoredValue> values;
    if (write.isNew) {
        for (const FieldInfo& field : schema.fields())
            values.push_back(toStoredForm(field.type, field.defaultValue));
    } else {
        auto stored =
            connection
                .prepare("SELECT " + columnList(schema) + " FROM main." + quoteIdentifier(write.table) +
                         " WHERE " + schema.identityColumn() + " = ?")
                .fetchRow({write.identity});
        if (!stored)
            return std::nullopt;
        values = std::move(*stored);
    }
    for (std::size_t i = 0; i < write.written.size() && i < values.size(); ++i)
        if (write.written[i])
            values[i] = *write.written[i];
    values.push_back(write.isNew ? StoredValue() : write.identity);
    return values;
}

void shadow(const Connection& connection, const std::string& table, const TableSchema& schema,
            const std::vector<const QueuedWrite*>& writes) {
    // Each column as the file's own declares it, so that a query reads and compares both sides alike; no
    // rule of the file's table, so that a kept row is read whatever the file will say of it.
    std::string declared;
    for (const FieldInfo& field : schema.fields())
        declared += quoteIdentifier(field.name) + " " + field.declaredType + " COLLATE " +
                    quoteIdentifier(connection.collationOf(table, field.name)) + ", ";
    connection.execute("CREATE TEMP TABLE " + keptTable(table) + " (" + declared + changedIdentity + ")");
    const std::string columns = columnList(schema);
    std::string placeholders = "?";
    for (std::size_t i = 0; i < schema.fields().size(); ++i)
        placeholders += ", ?";
    Statement insert =
        connection.prepare("INSERT INTO temp." + keptTable(table) + " VALUES (" + placeholders + ")");
    bool changes = false;
    for (const QueuedWrite* write : writes) {
        if (const auto row = rowAsItWillBeStored(connection, *write)) {
            insert.run(*row);
            changes = changes || !write->isNew;
        }
    }
    std::string view = "CREATE TEMP VIEW " + quoteIdentifier(table) + " AS SELECT " + columns +
                       " FROM main." + quoteIdentifier(table);
    if (changes)
        view += " WHERE " + schema.identityColumn() + " NOT IN (SELECT " + changedIdentity + " FROM temp." +
                keptTable(table) + " WHERE " + changedIdentity + " IS NOT NULL)";
    connection.execute(view + " UNION ALL SELECT " + columns + " FROM temp." + keptTable(table));
}

} // namespace

std::vector<std::string> shadowWithKeptRows(const Connection& connection,
                                            const std::vector<std::shared_ptr<const QueuedWrite>>& kept) {
    std::vector<std::string> tables;
    for (const auto& write : kept)
        if (std::find(tables.begin(), tables.end(), write->table) == tables.end())
            tables.push_back(write->table);
    try {
        for (const std::string& table : tables) {
            std::vector<const QueuedWrite*> writes;
            for (const auto& write : kept)
                if (write->table == table)
                    writes.push_back(write.get());
            shadow(connection, table, *writes.front()->schema, writes);
        }
    } catch (...) {
        try {
            removeShadows(connection, tables);
        } catch (const StoreError&) {
            // The connection is dropped with the failed query: what is left in it goes with it.
        }
        throw;
    }
    return tables;
}

void removeShadows(const Connection& connection, const std::vector<std::string>& tables) {
    for (const std::string& table : tables) {
        connection.execute("DROP VIEW IF EXISTS temp." + quoteIdentifier(table));
        connection.execute("DROP TABLE IF EXISTS temp." + keptTable(table));
    }
}

} // namespace usina::store
