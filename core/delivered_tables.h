#pragma once
// The tables the delivered databases declare, as their schema scripts built into the program declare
// them: what the start checks each table it opens against.

#include "platform/store/declared_schema.h"

#include <string>

namespace usina {

// The delivered table of that name (without regard to case) in the file of that name; nullptr for a
// table the delivered file does not have.
const store::DeclaredTable* deliveredTable(const std::string& fileName, const std::string& table);

} // namespace usina
