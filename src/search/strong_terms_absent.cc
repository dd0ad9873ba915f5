// strong_words for a build that leaves the study data out (the WebAssembly
// module): the numbers are a data set it has not got.
#include <string>

#include "search/strong_terms.h"

namespace lumo {

StrongWords strong_words(std::string_view) {
  throw MissingDataSet("strongs");
}

}  // namespace lumo
