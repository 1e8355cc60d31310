/*
 * Each permission reads the level as a number through reaches and compares it with its threshold;
 * text that does not parse counts as 0.
 */
#include "access/user_level.h"

#include "platform/value/conversions.h"

namespace usina {

namespace {

// Example: "2" gives 2.0, so mayEditMixes is true and mayOpenTheConstants is false; "" gives 0.0,
// and every check fails.
bool reaches(const std::string& level, double least) {
    return parseNumber(level).value_or(0.0) >= least;
}

} // namespace

bool mayStartThePlant(const std::string& level) {
    return reaches(level, 1);
}

bool mayEditMixes(const std::string& level) {
    return reaches(level, 2);
}

bool mayOpenTheConstants(const std::string& level) {
    return reaches(level, 3);
}

bool mayManageUsers(const std::string& level) {
    return reaches(level, 3);
}

bool maySetTheLoginGate(const std::string& level) {
    return reaches(level, 3);
}

} // namespace usina
