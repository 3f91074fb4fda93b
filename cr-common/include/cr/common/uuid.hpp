#pragma once
#include <string>

namespace cr {
// Random UUID version 4 text, lower case, from the system random source.
std::string new_uuid_v4();
}
