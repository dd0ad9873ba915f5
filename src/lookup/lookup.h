// The reference lookup's entry point: the passages of a lookup string such
// as "Ge 2:3-5; Ex 4:11; Lev 1", and messages for references it cannot use.
#pragma once

#include <string_view>

#include "lookup/events.h"

namespace lumo {

// Reports every event of the lookup to sink, in order, as it happens. The
// current book starts unset on every call.
void walk_lookup_events(std::string_view lookup, LookupSink sink);

}  // namespace lumo
