#pragma once
// The start's check of the key of a table it opens against the key its delivered table declares. The
// store finds the rows of the mixes, the users and the interface texts by their key, and numbers the
// load tickets and the rows of the tables it adds to: a table keyed otherwise would start, then lose
// the login, the ticket number or every row added.

#include <filesystem>

namespace usina {

namespace store {
class TableRecordset;
}

// Throws a StoreError that names the file, the table and the key the open table lacks or cannot use.
// A key spelt otherwise that keys the same field the same way is accepted.
void checkDeliveredKey(const store::TableRecordset& rs, const std::filesystem::path& file);

} // namespace usina
