/*
 * Finds the delivered table of a file by name. On first use, deliveredTablesOf parses every
 * built-in schema script into a map keyed by file name, and keeps it for the run. deliveredTable
 * then compares that file's table names with the asked name, ignoring case, and returns the first
 * match.
 */
#include "core/delivered_tables.h"

#include "core/delivered_schema_scripts.h"
#include "platform/value/text.h"

#include <map>
#include <vector>

namespace usina {

namespace {

// The delivered tables of one file, read once from its script.
const std::vector<store::DeclaredTable>& deliveredTablesOf(const std::string& fileName) {
    using TablesByFile = std::map<std::string, std::vector<store::DeclaredTable>>;
    // A function-local static, so the scripts are parsed only once, on the first lookup.
    static const TablesByFile byFile = [] {
        TablesByFile tables;
        for (const DeliveredSchemaScript& s : deliveredSchemaScripts()) {
            tables.emplace(std::string(s.file), store::tablesDeclaredBy(s.script));
        }
        return tables;
    }();
    // A file with no built-in script yields this empty list, so deliveredTable returns nullptr.
    static const std::vector<store::DeclaredTable> none;
    const auto found = byFile.find(fileName);
    return found == byFile.end() ? none : found->second;
}

} // namespace

const store::DeclaredTable* deliveredTable(const std::string& fileName, const std::string& table) {
    for (const store::DeclaredTable& delivered : deliveredTablesOf(fileName)) {
        if (compareFolded(delivered.name, table) == 0) {
            return &delivered;
        }
    }
    return nullptr;
}

} // namespace usina
