#pragma once
// The rows a busy file keeps waiting (write_queue.h), read by a query as the file will hold them: an
// export or a report made while another program holds the file takes the rows it has not stored yet.

#include <memory>
#include <string>
#include <vector>

namespace usina::store {

class Connection;
struct QueuedWrite;

// On `connection`, each table that has kept writes is shadowed by a temporary view of its own name
// (a query's table name finds the temporary schema first): the stored rows, a row with a kept change
// in its changed form, then the kept new rows. Returns the tables shadowed. The file must be readable.
std::vector<std::string> shadowWithKeptRows(const Connection& connection,
                                            const std::vector<std::shared_ptr<const QueuedWrite>>& kept);

// Takes away what shadowWithKeptRows made, so the connection reads the file's rows alone again.
void removeShadows(const Connection& connection, const std::vector<std::string>& tables);

} // namespace usina::store
