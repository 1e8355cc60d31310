#include "core/delivered_keys.h"

#include "core/delivered_tables.h"
#include "platform/store/store_error.h"
#include "platform/store/table_recordset.h"
#include "platform/store/table_schema.h"
#include "platform/value/text.h"

#include <string>

namespace usina {

namespace {

using store::StoreError;
using store::StoreFault;

const char* const numberedByTheStore = "deve ser INTEGER PRIMARY KEY, numerada pelo banco de dados";

// Nothing reads or writes bits; the one row of the constants, the gauge bands and the totals is read
// first and changed in place, never added, so a key of theirs changes nothing.
bool keyIsLeftAlone(const std::string& table) {
    return table == "bits" || table == "constantes" || table == "gauges" || table == "totalizador";
}

bool isDeliveredField(const store::DeclaredTable& delivered, const std::string& field) {
    for (const store::FieldInfo& f : delivered.fields) {
        if (compareFolded(f.name, field) == 0) {
            return true;
        }
    }
    return false;
}

// The delivered table is keyed on `wanted`: the file's must be keyed on that field, and numbered by the
// store when the delivered key is a row number.
void checkKeyOn(const store::DeclaredTable& delivered, const store::TableSchema& present,
                const store::StorePlace& table) {
    const store::FieldInfo& wanted = delivered.fields[*delivered.key];
    const store::StorePlace place{table.file, table.table, wanted.name};
    const auto key = present.keyField();
    if (!key || compareFolded(present.fields()[*key].name, wanted.name) != 0) {
        const std::string detail = delivered.keyIsRowNumber ? numberedByTheStore
                                   : key                    ? "a chave é " + present.fields()[*key].name
                                                            : "a tabela não tem chave";
        throw StoreError(StoreFault::missingKey, place, detail);
    }
    if (delivered.keyIsRowNumber && !present.keyIsRowNumber()) {
        throw StoreError(StoreFault::unusableKey, place,
                         "é " + present.fields()[*key].declaredType + " PRIMARY KEY, " + numberedByTheStore);
    }
}

// The delivered table has no key, and the store numbers the rows the station adds: a key of the file's
// own is usable only as such a number, on a field the station does not write.
void checkRowsAreNumbered(const store::DeclaredTable& delivered, const store::TableSchema& present,
                          const store::StorePlace& table) {
    const auto key = present.keyField();
    if (!key) {
        return;
    }
    const store::FieldInfo& found = present.fields()[*key];
    if (present.keyIsRowNumber() && !isDeliveredField(delivered, found.name)) {
        return;
    }
    throw StoreError(StoreFault::unusableKey, {table.file, table.table, found.name},
                     "a tabela não deve ter chave; o banco de dados numera as linhas");
}

} // namespace

void checkDeliveredKey(const store::TableRecordset& rs, const std::filesystem::path& file) {
    const std::string& table = rs.tableName();
    const store::DeclaredTable* delivered = deliveredTable(file.filename().string(), table);
    if (delivered == nullptr || keyIsLeftAlone(table)) {
        return;
    }
    const store::StorePlace place{file, table};
    if (delivered->key) {
        checkKeyOn(*delivered, rs.schema(), place);
    } else {
        checkRowsAreNumbered(*delivered, rs.schema(), place);
    }
}

} // namespace usina
