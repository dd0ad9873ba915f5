/*
 * Normalizes the lookup string once, then walks each semicolon-separated reference in order
 * through one context that is newly created on every call.
 */
#include "lookup/lookup.h"

#include <string>

#include "lookup/normalize.h"
#include "lookup/reference_machine.h"

namespace lumo {

void walk_lookup_events(std::string_view lookup, LookupSink sink) {
  const std::string normalized = normalize_lookup(lookup);
  LookupContext lookup_context{sink, 0, 0, std::nullopt};
  for (const std::string_view reference : split_references(normalized))
    walk_reference(lookup_context, reference);
}

}  // namespace lumo
