/*
 * Prints each event walk_lookup reports as it arrives: a newline for a reference, the verse lines
 * of a passage, or a message followed by a newline.
 */
#include "cli/print_lookup.h"

#include "cli/print_verses.h"
#include "lookup/lookup.h"

namespace lumo {

void run_lookup(Output& out, std::string_view lookup) {
  auto print_event = [&out](const LookupEvent& event) {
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
  };
  walk_lookup(lookup, print_event);
}

}  // namespace lumo
