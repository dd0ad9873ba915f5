#include "search/strong_terms.h"

#include <stdexcept>
#include <string>

namespace lumo {

// The Strong's numbers are not in the library yet: until they are, a query
// that asks for one is refused rather than answered with no verses.
WordOccurrences strong_occurrences(std::string_view number) {
  throw std::invalid_argument("strong:" + std::string(number) +
                              ": this build has no Strong's numbers yet");
}

}  // namespace lumo
