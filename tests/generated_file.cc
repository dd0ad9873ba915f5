/*
 * Reads a generated file whole, in binary mode, into a byte vector; a stream that fails marks the
 * test failed without stopping it.
 */
#include "generated_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace lumo::testing {

std::vector<std::uint8_t> generated_file(const std::string& name) {
  std::ifstream in(std::string(LUMO_GENERATED_DIR) + "/" + name, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  EXPECT_TRUE(in) << name;
  const std::string bytes = buffer.str();
  return {bytes.begin(), bytes.end()};
}

}  // namespace lumo::testing
