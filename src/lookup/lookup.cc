#include "lookup/lookup.h"

#include <string>

#include "corpus/printer.h"
#include "lookup/normalize.h"
#include "lookup/reference_machine.h"

namespace lumo {

namespace {

void print_event(void* context, const LookupEvent& event) {
  Output& out = *static_cast<Output*>(context);
  switch (event.kind) {
    case LookupEventKind::Reference:
      write_char(out, '\n');
      break;
    case LookupEventKind::Passage:
      print_verses(out, event.first, event.last);
      break;
    case LookupEventKind::Message:
      write_text(out, event.message);
      write_char(out, '\n');
      break;
  }
}

}  // namespace

void walk_lookup(std::string_view lookup, LookupSink sink, void* context) {
  const std::string normalized = normalize_lookup(lookup);
  LookupContext lookup_context{sink, context, 0, 0, std::nullopt};
  for (const std::string_view reference : split_references(normalized))
    walk_reference(lookup_context, reference);
}

void run_lookup(Output& out, std::string_view lookup) {
  walk_lookup(lookup, print_event, &out);
}

}  // namespace lumo
