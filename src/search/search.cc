/*
 * Defines run_search, the entry point declared in search/search.h.
 */
#include "search/search.h"

namespace lumo {

void run_search(Output&, std::string_view) {}

}  // namespace lumo
