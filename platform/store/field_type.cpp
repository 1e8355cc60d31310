/*
 * Maps a column type as a schema declares it to the store's FieldType, and tells whether a primary
 * key's type makes it the row's number. The declared text is cut to its name before any
 * parenthesis, trimmed and upper-cased; exact names are matched first, then substrings in the
 * order SQLite's affinity rules use.
 */
#include "platform/store/field_type.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace usina::store {
namespace {

bool isBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// For example " text(50) " gives "TEXT".
std::string upperBaseName(std::string_view declared) {
    std::string name(declared.substr(0, declared.find('(')));
    while (!name.empty() && isBlank(name.back()))
        name.pop_back();
    name.erase(name.begin(), std::find_if_not(name.begin(), name.end(), isBlank));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name;
}

bool contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

} // namespace

FieldType fieldTypeFromDeclared(std::string_view declared) {
    const std::string name = upperBaseName(declared);
    // An empty name or one containing BLOB is checked first and gives Any.
    if (name.empty() || contains(name, "BLOB"))
        return FieldType::Any;
    if (name == "SMALLINT")
        return FieldType::SmallInt;
    if (name == "DATE")
        return FieldType::Date;
    if (name == "TIME")
        return FieldType::Time;
    // INT is tested before the text names, so "BIGINT" or "INTEGER" is Integer; SMALLINT was
    // already taken by its exact name.
    if (contains(name, "INT"))
        return FieldType::Integer;
    if (contains(name, "CHAR") || contains(name, "CLOB") || contains(name, "TEXT"))
        return FieldType::Text;
    // Every other name, REAL, NUMERIC or FLOAT for example, gives Double.
    return FieldType::Double;
}

// No trimming or size is removed here: "integer" qualifies, while "INT" or "INTEGER(10)" does not,
// since std::equal also compares the lengths.
bool keyIsRowNumberOfType(std::string_view declared) {
    constexpr std::string_view integer = "INTEGER";
    return std::equal(declared.begin(), declared.end(), integer.begin(), integer.end(),
                      [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) == b; });
}

} // namespace usina::store
