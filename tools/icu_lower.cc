#include "icu_lower.h"

#include <unicode/ustring.h>

#include <stdexcept>

namespace lumo {

std::string icu_lower(std::string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  // UTF-16 needs at most one unit per UTF-8 byte; lower-casing can triple a
  // unit, and each unit comes back as at most three UTF-8 bytes.
  std::u16string wide(text.size() + 1, u'\0');
  int32_t wide_length = 0;
  u_strFromUTF8(wide.data(), static_cast<int32_t>(wide.size()), &wide_length, text.data(),
                static_cast<int32_t>(text.size()), &status);
  std::u16string lower(static_cast<std::size_t>(wide_length) * 3 + 1, u'\0');
  const int32_t lower_length = u_strToLower(lower.data(), static_cast<int32_t>(lower.size()),
                                            wide.data(), wide_length, "", &status);
  std::string out(static_cast<std::size_t>(lower_length) * 3 + 1, '\0');
  int32_t out_length = 0;
  u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &out_length, lower.data(), lower_length,
              &status);
  if (U_FAILURE(status)) throw std::runtime_error(std::string("ICU: ") + u_errorName(status));
  out.resize(static_cast<std::size_t>(out_length));
  return out;
}

}  // namespace lumo
