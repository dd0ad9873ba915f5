#include "lookup/lookup.h"

namespace lumo {

void run_lookup(Output&, std::string_view) {}

}  // namespace lumo
