#pragma once
// The rows of one SELECT, with bound parameters, read forward with moveFirst, moveNext and eof.

#include "platform/value/value.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace usina::store {

class WriteQueue;

class QueryRecordset {
public:
    // `kept`: the queue of the recordsets that write the files; the rows it keeps for the queried file
    // (another program holds it) are read as stored, where the file will hold them. None: the file's
    // rows alone.
    explicit QueryRecordset(std::shared_ptr<const WriteQueue> kept = nullptr);
    ~QueryRecordset();
    QueryRecordset(const QueryRecordset&) = delete;
    QueryRecordset& operator=(const QueryRecordset&) = delete;

    // `sql` holds "?" placeholders; `parameters` are bound in order (dates as their stored form).
    // The text of the SELECT is the program's own, never built from what someone typed. A file that
    // cannot be read while rows wait for it says how many wait.
    void open(const std::filesystem::path& file, const std::string& sql,
              const std::vector<Value>& parameters);
    bool isOpen() const;
    void close();

    bool eof() const;
    void moveFirst();
    void moveNext();
    Value field(std::string_view fieldName) const;
    Value operator()(std::string_view fieldName) const { return field(fieldName); }
    // A field's place in the result, so that a reader of many rows finds it once, not on every row.
    std::size_t columnOf(std::string_view fieldName) const;
    const Value& fieldAt(std::size_t column) const;
    std::vector<std::string> fieldNames() const;

private:
    void openOn(const std::filesystem::path& file, const std::string& sql,
                const std::vector<Value>& parameters);

    struct Impl;
    std::shared_ptr<const WriteQueue> kept_;
    std::unique_ptr<Impl> impl_;
};

} // namespace usina::store
