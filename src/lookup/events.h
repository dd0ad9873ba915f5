// What a lookup produces, in order, as data: the program prints these events,
// and an in-process caller can collect them instead.
#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "lumo/types.h"

namespace lumo {

enum class LookupEventKind : std::uint8_t {
  Reference,  // a reference begins; message holds its raw text
  Passage,    // the verses first..last inclusive; none when first > last
  Message,    // one message line, without its line feed
};

struct LookupEvent {
  LookupEventKind kind;
  VerseIndex first;
  VerseIndex last;
  std::string_view message;  // valid only during the sink call
  LookupProblemKind problem = LookupProblemKind::IncorrectReference;  // for a Message
};

// A non-owning view of whatever callable receives the events: a lambda or a
// function object that outlives the call it is passed to. It is typed, so no
// receiver casts a context pointer back, and it costs one indirect call per
// event, no allocation.
class LookupSink {
 public:
  template <typename Receiver>
  requires std::is_invocable_v<Receiver&, const LookupEvent&> &&
      (!std::is_same_v<std::remove_cvref_t<Receiver>, LookupSink>)LookupSink(
          Receiver& receiver)  // NOLINT(google-explicit-constructor): a view, like std::span
      : object_(&receiver), call_([](void* object, const LookupEvent& event) {
          (*static_cast<Receiver*>(object))(event);
        }) {}

  void operator()(const LookupEvent& event) const { call_(object_, event); }

 private:
  void* object_;
  void (*call_)(void*, const LookupEvent&);
};

}  // namespace lumo
