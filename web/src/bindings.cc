// The engine's entry points for JavaScript. Every function returns a plain
// object; a failure comes back as {error: "..."} for the JavaScript layer to
// throw, so no C++ exception ever crosses into the caller.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "cli/output.h"
#include "lumo/lumo.h"
#include "search/parse.h"
#include "text/utf8.h"
#include "web_fatal.h"

namespace {

using emscripten::val;

val failure(const std::string& message) {
  val result = val::object();
  result.set("error", message);
  return result;
}

// Runs an entry point, turning what the library or the front end throws into
// the {error} object.
template <typename Body>
val guarded(Body body) {
  try {
    return body();
  } catch (const lumo::FatalDiagnostic& fatal) {
    return failure(fatal.line);
  } catch (const std::logic_error& error) {
    // Bad input from the caller is std::invalid_argument or std::out_of_range;
    // any other logic error means broken built-in data, which the program
    // reports as fatal.
    if (dynamic_cast<const std::invalid_argument*>(&error) != nullptr ||
        dynamic_cast<const std::out_of_range*>(&error) != nullptr)
      return failure(error.what());
    return failure(std::string("lumo_app: ") + error.what());
  }
}

val indexes_of(const std::vector<lumo::VerseIndex>& hits) {
  return val::global("Uint16Array").new_(emscripten::typed_memory_view(hits.size(), hits.data()));
}

// The program's standard output for an argument list, or its diagnostic.
val run(val js_args) {
  return guarded([&] {
    const auto count = js_args["length"].as<std::size_t>();
    std::vector<std::string> storage;
    storage.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      storage.push_back(js_args[i].as<std::string>());
      if (!lumo::is_valid_utf8(storage.back()))
        return failure("lumo_app: argument " + std::to_string(i + 1) + " is not valid UTF-8");
    }
    const std::vector<std::string_view> args(storage.begin(), storage.end());
    std::string text;
    lumo::Output out = lumo::capture_output(text);
    lumo::run_command_line(args, out);
    lumo::flush_output(out);
    val result = val::object();
    result.set("output", text);
    return result;
  });
}

val search(const std::string& text) {
  return guarded([&] {
    const lumo::SearchResult found = lumo::search_verses(text);
    val result = val::object();
    result.set("hasTerms", found.has_terms);
    result.set("hits", indexes_of(found.hits));
    return result;
  });
}

// The terms a search string stands for, as the matcher compares them; the
// page highlights them.
val search_terms(const std::string& text) {
  return guarded([&] {
    if (!lumo::is_valid_utf8(text)) return failure("search string is not valid UTF-8");
    val terms = val::array();
    for (const std::string& term : lumo::parse_search_string(text)) terms.call<void>("push", term);
    val result = val::object();
    result.set("terms", terms);
    return result;
  });
}

val lookup(const std::string& text) {
  return guarded([&] {
    val items = val::array();
    for (const lumo::LookupItem& item : lumo::lookup_passages(text)) {
      val entry = val::object();
      if (item.kind == lumo::LookupItemKind::Passage) {
        entry.set("kind", "passage");
        entry.set("first", item.first);
        entry.set("last", item.last);
      } else {
        entry.set("kind", "message");
        entry.set("message", item.message);
      }
      items.call<void>("push", entry);
    }
    val result = val::object();
    result.set("items", items);
    return result;
  });
}

val verse(std::size_t index) {
  return guarded([&] {
    const lumo::Verse found = lumo::verse_at(index);
    val result = val::object();
    result.set("book", found.book);
    result.set("code", std::string(found.book_code));
    result.set("chapter", found.chapter);
    result.set("verse", found.verse);
    result.set("text", std::string(found.text));
    return result;
  });
}

std::size_t verse_count() {
  return lumo::verse_count();
}

}  // namespace

EMSCRIPTEN_BINDINGS(lumo) {
  emscripten::function("run", &run);
  emscripten::function("search", &search);
  emscripten::function("searchTerms", &search_terms);
  emscripten::function("lookup", &lookup);
  emscripten::function("verse", &verse);
  emscripten::function("verseCount", &verse_count);
}
