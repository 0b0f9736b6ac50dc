#pragma once

#include <memory>

namespace vaultkit {

class DBUtility;

// The tool's start-up: connects (asking for a database until one opens or
// the user gives up), logs the user on and admits administrators only. Their
// log-on row is removed and the connection closed again before the tool
// window shows. Null when the program is to end.
std::unique_ptr<DBUtility> startUp();

} // namespace vaultkit
