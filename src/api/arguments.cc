/*
 * Hands the UTF-8 test to is_valid_utf8; on failure the exception message is `what` followed by "
 * is not valid UTF-8".
 */
#include "api/arguments.h"

#include <stdexcept>
#include <string>

#include "text/utf8.h"

namespace lumo {

void require_utf8(std::string_view text, const char* what) {
  if (!is_valid_utf8(text)) throw std::invalid_argument(std::string(what) + " is not valid UTF-8");
}

}  // namespace lumo
