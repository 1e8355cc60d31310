#pragma once
// The access levels, decided here for every window that lets a user in. A level is the text the users
// table stores ("1" to "3") or UserLevel holds ("0" is nobody), read as a number: a text that is no
// number (a level left empty in the users table) counts as nobody, never as an error.

#include <string>

namespace usina {

// The level that may do everything: the protected user's, and the one the open login gate lends.
inline constexpr const char* fullAccessLevel = "3";

// Level 1 or more.
bool mayStartThePlant(const std::string& level);
// Level 2 or more.
bool mayEditMixes(const std::string& level);
// Level 3: the constants screen, the users list and any user's password, and the "Senhas" switch that
// leaves the login gate open. Below it a user changes only his own password.
bool mayOpenTheConstants(const std::string& level);
bool mayManageUsers(const std::string& level);
bool maySetTheLoginGate(const std::string& level);

} // namespace usina
