#include "cli/print_lookup.h"

#include "cli/print_verses.h"
#include "lookup/lookup.h"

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

void run_lookup(Output& out, std::string_view lookup) {
  walk_lookup(lookup, print_event, &out);
}

}  // namespace lumo
