#include "core/delivered_fields.h"

#include "core/delivered_tables.h"
#include "platform/store/store_error.h"
#include "platform/store/table_recordset.h"
#include "platform/store/table_schema.h"
#include "platform/value/text.h"

#include <string>

namespace usina {

namespace {

using store::FieldType;

// Nothing reads or writes the fields of bits; the interface texts are found by their key, and of
// their language columns the main window's load takes the one in use, or Portuguese.
bool isLeftToItsReaders(const store::DeclaredTable& delivered, std::size_t field) {
    return delivered.name == "bits" || (delivered.name == "lingua" && delivered.key != field);
}

// A user's level, "1" to "3", which the logins read back as text: a whole number keeps it too.
bool holdsALevel(const std::string& table, const std::string& field) {
    return table == "senhas" && compareFolded(field, "permissao") == 0;
}

// Whether a field the file types as `found` keeps what the station stores in a field of the delivered
// type `wanted`. A whole number fits a wider number. A field of no type keeps numbers and texts as
// they are written, but a date or a time only as a text, which reads back as no date.
bool keepsWhatIsStored(FieldType wanted, FieldType found) {
    if (found == wanted || wanted == FieldType::Any) {
        return true;
    }
    switch (wanted) {
    case FieldType::Text:
    case FieldType::Double:
        return found == FieldType::Any;
    case FieldType::SmallInt:
        return found == FieldType::Integer || found == FieldType::Double || found == FieldType::Any;
    case FieldType::Integer:
        return found == FieldType::Double || found == FieldType::Any;
    default:
        return false;
    }
}

bool isNumberType(FieldType type) {
    return type == FieldType::SmallInt || type == FieldType::Integer || type == FieldType::Double;
}

std::string typeMismatch(const store::FieldInfo& wanted, const store::FieldInfo& found) {
    const std::string is = found.declaredType.empty() ? "não tem tipo" : "é " + found.declaredType;
    return is + ", deve ser " + wanted.declaredType;
}

} // namespace

void checkDeliveredFields(const store::TableRecordset& rs, const std::filesystem::path& file) {
    const std::string& table = rs.tableName();
    const store::DeclaredTable* delivered = deliveredTable(file.filename().string(), table);
    if (delivered == nullptr) {
        return;
    }
    const store::TableSchema& present = rs.schema();
    for (std::size_t field = 0; field < delivered->fields.size(); ++field) {
        if (isLeftToItsReaders(*delivered, field)) {
            continue;
        }
        const store::FieldInfo& wanted = delivered->fields[field];
        const auto index = present.find(wanted.name);
        if (!index) {
            throw store::StoreError(store::StoreFault::missingField, {file, table, wanted.name});
        }
        const store::FieldInfo& found = present.fields()[*index];
        const bool usable = keepsWhatIsStored(wanted.type, found.type) ||
                            (holdsALevel(table, wanted.name) && isNumberType(found.type));
        if (!usable) {
            throw store::StoreError(store::StoreFault::unusableFieldType, {file, table, wanted.name},
                                    typeMismatch(wanted, found));
        }
    }
}

} // namespace usina
