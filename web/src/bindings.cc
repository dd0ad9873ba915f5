// The engine's entry points for JavaScript. Every function returns a plain
// object; a failure comes back as {error: "..."} for the JavaScript layer to
// throw, so no C++ exception ever crosses into the caller.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "captured_run.h"
#include "fatal.h"
#include "lumo/lumo.h"
#include "lumo/study.h"

namespace {

using emscripten::val;

val failure(const std::string& message) {
  val result = val::object();
  result.set("error", message);
  return result;
}

// Runs an entry point, turning what the library throws into the {error}
// object, or {missing: name} for a data set this build is handed at run time.
template <typename Body>
val guarded(Body body) {
  try {
    return body();
  } catch (const lumo::MissingDataSet& missing) {
    val result = val::object();
    result.set("missing", missing.name);
    return result;
  } catch (const std::logic_error& error) {
    // Bad input from the caller is std::invalid_argument or std::out_of_range;
    // any other logic error means broken built-in data, which the program
    // reports as fatal.
    if (dynamic_cast<const std::invalid_argument*>(&error) != nullptr ||
        dynamic_cast<const std::out_of_range*>(&error) != nullptr)
      return failure(error.what());
    return failure(std::string(lumo::FatalPrefix) + error.what());
  }
}

val indexes_of(const std::vector<lumo::VerseIndex>& hits) {
  return val::global("Uint16Array").new_(emscripten::typed_memory_view(hits.size(), hits.data()));
}

// The program's standard output for an argument list, or its diagnostic.
val run(val js_args) {
  const auto count = js_args["length"].as<std::size_t>();
  std::vector<std::string> storage;
  storage.reserve(count);
  for (std::size_t i = 0; i < count; ++i) storage.push_back(js_args[i].as<std::string>());
  const std::vector<std::string_view> args(storage.begin(), storage.end());
  const lumo::CapturedRun captured = lumo::run_captured(args);
  if (captured.status != 0) return failure(captured.diagnostic);
  val result = val::object();
  result.set("output", captured.output);
  return result;
}

val strings_of(const std::vector<std::string>& strings) {
  val array = val::array();
  for (const std::string& s : strings) array.call<void>("push", s);
  return array;
}

// The hits and the terms as the search understood them; the page
// highlights the terms.
val search(const std::string& text) {
  return guarded([&] {
    const lumo::SearchResult found = lumo::search_verses(text);
    val result = val::object();
    result.set("hasTerms", !found.terms.empty());
    result.set("terms", strings_of(found.terms));
    result.set("hits", indexes_of(found.hits));
    return result;
  });
}

// lumo::search, packed: the page's verses as a Uint16Array and their matches
// as one Uint32Array, for each verse the number of its matches, then each
// match's start and end (bytes, and so UTF-16 units: the text is ASCII).
// `offset` and `limit` are no more than the verse count, which the JavaScript
// layer sees to, so they fit a size_t; `limit` is -1 for every verse. The
// names are checked by the library.
val search_words(const std::string& query, const std::string& mode, const std::string& scope,
                 double offset, double limit, const std::string& order) {
  return guarded([&] {
    lumo::SearchOptions options;
    const std::optional<lumo::SearchMode> named_mode = lumo::search_mode_named(mode);
    const std::optional<lumo::SearchOrder> named_order = lumo::search_order_named(order);
    if (!named_mode) return failure("no search mode '" + mode + "'");
    if (!named_order) return failure("no search order '" + order + "'");
    options.mode = *named_mode;
    options.order = *named_order;
    options.scope = scope;
    options.offset = static_cast<std::size_t>(offset);
    if (limit >= 0) options.limit = static_cast<std::size_t>(limit);
    const lumo::SearchAnswer found = lumo::search(query, options);
    std::vector<lumo::VerseIndex> verses;
    std::vector<std::uint32_t> matches;
    for (const lumo::SearchHit& hit : found.verses) {
      verses.push_back(hit.verse);
      matches.push_back(static_cast<std::uint32_t>(hit.matches.size()));
      for (const lumo::SearchMatch& match : hit.matches)
        matches.insert(matches.end(), {static_cast<std::uint32_t>(match.start),
                                       static_cast<std::uint32_t>(match.end)});
    }
    val result = val::object();
    result.set("terms", strings_of(found.terms));
    result.set("count", static_cast<double>(found.count));
    result.set("totalMatches", static_cast<double>(found.total_matches));
    // slice() copies out of the wasm memory, which the next call may reuse.
    result.set("verses", indexes_of(verses).call<val>("slice"));
    result.set(
        "matches",
        val(emscripten::typed_memory_view(matches.size(), matches.data())).call<val>("slice"));
    return result;
  });
}

// Hands a data set's file (a Uint8Array) to the library: {name} once kept.
val attach_data_set(val file) {
  return guarded([&] {
    const auto size = file["length"].as<std::size_t>();
    std::vector<std::uint8_t> bytes(size);
    val(emscripten::typed_memory_view(size, bytes.data())).call<void>("set", file);
    val result = val::object();
    result.set("name", lumo::attach_data_set(bytes.data(), size));
    return result;
  });
}

// One group per reference, and the same passages and messages as one flat
// list in the order lumo_app prints them.
val lookup(const std::string& text) {
  return guarded([&] {
    val groups = val::array();
    val items = val::array();
    lumo::walk_lookup(text, [&](const lumo::LookupGroup& group) {
      val passages = val::array();
      for (const lumo::VerseRange& range : group.passages) {
        val passage = val::object();
        passage.set("first", range.first);
        passage.set("last", range.last);
        passages.call<void>("push", passage);
        val item = val::object();
        item.set("kind", "passage");
        item.set("first", range.first);
        item.set("last", range.last);
        items.call<void>("push", item);
      }
      val problems = val::array();
      for (const lumo::LookupProblem& problem : group.problems) {
        val entry = val::object();
        entry.set("kind", std::string(lumo::name_of(problem.kind)));
        entry.set("message", problem.message);
        problems.call<void>("push", entry);
        val item = val::object();
        item.set("kind", "message");
        item.set("message", problem.message);
        items.call<void>("push", item);
      }
      val entry = val::object();
      entry.set("reference", group.reference);
      entry.set("passages", passages);
      entry.set("problems", problems);
      groups.call<void>("push", entry);
    });
    val result = val::object();
    result.set("groups", groups);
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
    result.set("osis", std::string(found.osis));
    result.set("bookName", std::string(found.book_name));
    result.set("chapter", found.chapter);
    result.set("verse", found.verse);
    result.set("text", std::string(found.text));
    return result;
  });
}

// The marks of a verse in the members lumo_serve gives it with marks=1:
// marks, and where they exist paragraph, lines, title, subscription, notes.
val verse_marks(std::size_t index) {
  return guarded([&] {
    const lumo::VerseMarks marks = lumo::verse_marks(index);
    val spans = val::array();
    for (const lumo::MarkSpan& span : marks.spans) {
      val entry = val::object();
      entry.set("kind", std::string(lumo::mark_kind_name(span.kind)));
      entry.set("start", span.start);
      entry.set("end", span.end);
      spans.call<void>("push", entry);
    }
    val result = val::object();
    result.set("marks", spans);
    if (marks.paragraph) result.set("paragraph", true);
    if (!marks.lines.empty()) {
      val lines = val::array();
      for (const std::size_t line : marks.lines) lines.call<void>("push", line);
      result.set("lines", lines);
    }
    if (!marks.title.empty()) result.set("title", std::string(marks.title));
    if (!marks.subscription.empty()) result.set("subscription", std::string(marks.subscription));
    if (!marks.notes.empty()) {
      val notes = val::array();
      for (const lumo::VerseNote& note : marks.notes) {
        val entry = val::object();
        entry.set("at", note.at);
        entry.set("text", std::string(note.text));
        notes.call<void>("push", entry);
      }
      result.set("notes", notes);
    }
    return result;
  });
}

// The Strong's numbers of a verse's words, as lumo_serve's words member.
val verse_strongs(std::size_t index) {
  return guarded([&] {
    val words = val::array();
    for (const lumo::TaggedWords& tagged : lumo::verse_strongs(index)) {
      val entry = val::object();
      entry.set("start", tagged.start);
      entry.set("end", tagged.end);
      entry.set("strong", strings_of(tagged.strong));
      words.call<void>("push", entry);
    }
    val result = val::object();
    result.set("words", words);
    return result;
  });
}

// A number's lexicon entry as /v1/lexicon/{number} answers it, or
// {entry: null} for a number that has none.
val lexicon_entry(const std::string& number) {
  return guarded([&] {
    val result = val::object();
    const std::optional<lumo::LexiconEntry> found = lumo::lexicon_entry(number);
    if (!found) {
      result.set("entry", val::null());
      return result;
    }
    val entry = val::object();
    entry.set("number", found->number);
    entry.set("lemma", std::string(found->lemma));
    entry.set("transliteration", std::string(found->transliteration));
    entry.set("pronunciation", std::string(found->pronunciation));
    entry.set("derivation", std::string(found->derivation));
    entry.set("definition", std::string(found->definition));
    val renderings = val::array();
    for (const lumo::Rendering& rendering : found->renderings) {
      val item = val::object();
      item.set("text", std::string(rendering.text));
      item.set("count", rendering.count);
      renderings.call<void>("push", item);
    }
    entry.set("renderings", renderings);
    result.set("entry", entry);
    return result;
  });
}

// Every verse's text as UTF-8 in one buffer, verse i being bytes offsets[i]
// to offsets[i + 1]: the page takes the whole text in one call rather than
// 31,103.
val verse_texts() {
  return guarded([&] {
    const std::size_t count = lumo::verse_count();
    std::string texts;
    std::vector<std::uint32_t> offsets;
    offsets.reserve(count + 1);
    offsets.push_back(0);
    for (std::size_t index = 0; index < count; ++index) {
      texts.append(lumo::verse_at(index).text);
      offsets.push_back(static_cast<std::uint32_t>(texts.size()));
    }
    // slice() copies out of the wasm memory, which the next call may reuse.
    val result = val::object();
    result.set("texts", val(emscripten::typed_memory_view(
                                texts.size(), reinterpret_cast<const std::uint8_t*>(texts.data())))
                            .call<val>("slice"));
    result.set(
        "offsets",
        val(emscripten::typed_memory_view(offsets.size(), offsets.data())).call<val>("slice"));
    return result;
  });
}

// Every book with its names and the verses of each chapter.
val books() {
  val table = val::array();
  for (const lumo::Book& book : lumo::books()) {
    val entry = val::object();
    entry.set("index", book.index);
    entry.set("name", std::string(book.name));
    entry.set("code", std::string(book.code));
    entry.set("osis", std::string(book.osis));
    entry.set("usfm", std::string(book.usfm()));
    entry.set("testament", std::string(lumo::name_of(book.testament())));
    entry.set("heading", std::string(book.heading()));
    entry.set("abbreviation", std::string(book.abbreviation));
    val aliases = val::array();
    for (const std::string_view alias : book.aliases)
      aliases.call<void>("push", std::string(alias));
    entry.set("aliases", aliases);
    val counts = val::array();
    for (const std::uint8_t count : book.verse_counts) counts.call<void>("push", count);
    entry.set("verseCounts", counts);
    entry.set("first", book.verses.first);
    entry.set("last", book.verses.last);
    table.call<void>("push", entry);
  }
  return table;
}

std::size_t verse_count() {
  return lumo::verse_count();
}

}  // namespace

EMSCRIPTEN_BINDINGS(lumo) {
  emscripten::function("run", &run);
  emscripten::function("search", &search);
  emscripten::function("searchWords", &search_words);
  emscripten::function("attachDataSet", &attach_data_set);
  emscripten::function("books", &books);
  emscripten::function("lookup", &lookup);
  emscripten::function("verse", &verse);
  emscripten::function("verseCount", &verse_count);
  emscripten::function("verseTexts", &verse_texts);
  emscripten::function("verseMarks", &verse_marks);
  emscripten::function("verseStrongs", &verse_strongs);
  emscripten::function("lexiconEntry", &lexicon_entry);
}

// ---- References in prose ---------------------------------------------------

namespace {

// Byte offsets of valid UTF-8 become offsets in UTF-16 code units, the
// JavaScript string's own; `offsets` ascend, so one pass serves them all.
std::vector<std::uint32_t> utf16_offsets(const std::string& text,
                                         const std::vector<std::size_t>& offsets) {
  std::vector<std::uint32_t> result;
  result.reserve(offsets.size());
  std::size_t byte = 0;
  std::uint32_t unit = 0;
  for (const std::size_t offset : offsets) {
    for (; byte < offset; ++byte) {
      const auto c = static_cast<unsigned char>(text[byte]);
      if ((c & 0xC0) != 0x80) unit += c >= 0xF0 ? 2 : 1;
    }
    result.push_back(unit);
  }
  return result;
}

// The references packed in two values, because building one JavaScript
// object per field costs more than finding the references: `numbers` holds,
// per reference, start, end (UTF-16), book, the number of ranges and each
// range's first and last; `strings` holds, per reference, osis, display,
// status (its name) and problem, each ended by a line feed.
val find_references(const std::string& text) {
  return guarded([&] {
    const std::vector<lumo::FoundReference> found = lumo::find_references(text);
    std::vector<std::size_t> bytes;
    bytes.reserve(2 * found.size());
    for (const lumo::FoundReference& reference : found) {
      bytes.push_back(reference.start);
      bytes.push_back(reference.end);
    }
    const std::vector<std::uint32_t> units = utf16_offsets(text, bytes);
    std::vector<std::uint32_t> numbers;
    std::string strings;
    for (std::size_t i = 0; i < found.size(); ++i) {
      const lumo::FoundReference& reference = found[i];
      numbers.insert(numbers.end(), {units[2 * i], units[2 * i + 1], reference.book,
                                     static_cast<std::uint32_t>(reference.ranges.size())});
      for (const lumo::VerseRange range : reference.ranges)
        numbers.insert(numbers.end(), {range.first, range.last});
      for (const std::string_view field :
           {std::string_view(reference.osis), std::string_view(reference.display),
            lumo::name_of(reference.status), std::string_view(reference.problem)}) {
        strings += field;
        strings += '\n';
      }
    }
    val result = val::object();
    result.set("numbers", val::global("Uint32Array")
                              .new_(emscripten::typed_memory_view(numbers.size(), numbers.data())));
    result.set("strings", strings);
    return result;
  });
}

// `pairs` holds first, last, first, last ...: checked integers from the
// JavaScript layer.
val format_reference(val pairs) {
  return guarded([&] {
    const auto count = pairs["length"].as<std::size_t>();
    std::vector<lumo::VerseRange> ranges;
    for (std::size_t i = 0; i + 1 < count; i += 2)
      ranges.push_back({pairs[i].as<lumo::VerseIndex>(), pairs[i + 1].as<lumo::VerseIndex>()});
    val result = val::object();
    result.set("display", lumo::format_reference(ranges));
    result.set("osis", lumo::format_osis(ranges));
    return result;
  });
}

}  // namespace

// ---- Suggestions and the verse of the day -----------------------------------

namespace {

// The indexes of the books a misspelt name most likely means, best first.
val suggest_books(const std::string& name) {
  return guarded([&] {
    std::vector<std::uint32_t> indexes;
    for (const lumo::Book* book : lumo::suggest_books(name)) indexes.push_back(book->index);
    val result = val::object();
    result.set("books", val::global("Uint32Array")
                            .new_(emscripten::typed_memory_view(indexes.size(), indexes.data())));
    return result;
  });
}

// The reference put right, each suggestion ended by a line feed.
val suggest_references(const std::string& text) {
  return guarded([&] {
    std::string joined;
    for (const std::string& suggestion : lumo::suggest_references(text)) {
      joined += suggestion;
      joined += '\n';
    }
    val result = val::object();
    result.set("references", joined);
    return result;
  });
}

// The entry of `day`, days since 1970-01-01 (UTC): a whole number the
// JavaScript layer has checked.
val verse_of_the_day(double day) {
  return guarded([&] {
    const lumo::DailyVerse& entry = lumo::verse_of_the_day(static_cast<std::int64_t>(day));
    val result = val::object();
    result.set("first", entry.verses.first);
    result.set("last", entry.verses.last);
    return result;
  });
}

}  // namespace

EMSCRIPTEN_BINDINGS(lumo_references) {
  emscripten::function("findReferences", &find_references);
  emscripten::function("formatReference", &format_reference);
  emscripten::function("suggestBooks", &suggest_books);
  emscripten::function("suggestReferences", &suggest_references);
  emscripten::function("verseOfTheDay", &verse_of_the_day);
}
