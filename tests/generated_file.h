// The bytes of a file the build generated, for tests of the data sets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lumo::testing {

// The file `name` of the build's generated folder; a test failure, and no
// bytes, when it cannot be read.
std::vector<std::uint8_t> generated_file(const std::string& name);

}  // namespace lumo::testing
