// What a lookup produces, in order, as data: the program prints these events,
// and an in-process caller can collect them instead.
#pragma once

#include <cstdint>
#include <string_view>

#include "corpus/types.h"

namespace lumo {

enum class LookupEventKind : std::uint8_t {
  Reference,  // a reference begins; printed as an empty line
  Passage,    // the verses first..last inclusive; none when first > last
  Message,    // one message line, without its line feed
};

struct LookupEvent {
  LookupEventKind kind;
  VerseIndex first;
  VerseIndex last;
  std::string_view message;  // valid only during the sink call
};

using LookupSink = void (*)(void* context, const LookupEvent& event);

}  // namespace lumo
