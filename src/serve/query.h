// The request target taken apart: the path and the query's parameters,
// percent-decoded. Decoding refuses what no answer could echo safely.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumo::serve {

struct QueryParameter {
  std::string name;
  std::string value;
};

struct Target {
  std::string path;                        // decoded; '+' stays '+'
  std::vector<QueryParameter> parameters;  // in order; '+' is a space
};

// The decoded text, or std::nullopt when a '%' is not followed by two hex
// digits, or the result holds a NUL or is not valid UTF-8. With
// plus_is_space, '+' stands for a space (the form encoding of queries).
std::optional<std::string> percent_decode(std::string_view text, bool plus_is_space);

// Splits "path?name=value&..." and decodes each part; std::nullopt when any
// part fails to decode.
std::optional<Target> parse_target(std::string_view target);

// The value of the first parameter of that name, or nullptr.
const std::string* find_parameter(const Target& target, std::string_view name);

}  // namespace lumo::serve
