// Build-time generator: writes the manual pages and the bash, zsh and fish
// completions of lumo_app from the same tables the help text prints (the
// option spellings, the book names and the help's examples), so that none of
// them can drift. Each is a template under tools/ whose @SLOTS@ are filled
// here from those tables:
//   lumo_app.1     the program's manual page, from lumo_app.1.in
//   lumo.3         the library's manual page, from lumo.3.in
//   lumo_app.bash  bash completion, from completion.bash.in
//   _lumo_app      zsh completion, from completion.zsh.in
//   lumo_app.fish  fish completion, from completion.fish.in
// and writes the tables themselves, for tools outside C++:
//   lumo_tables.json     every book's facts (the book table), the names of the
//                        library's outcomes, the options and the help's examples
//   lumo-kjv-names.d.ts  the names as TypeScript types, for the npm package
// Usage: gen_docs TEMPLATE_DIR OUTPUT_DIR VERSION DATE
#include <algorithm>
#include <array>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "api/names.h"
#include "cli/help_examples.h"
#include "cli/options.h"
#include "corpus/books.h"
#include "corpus/data_set.h"
#include "json_text.h"
#include "lookup/book_names.h"
#include "lumo/types.h"
#include "roff_text.h"
#include "study/study_data.h"
#include "text/ascii.h"
#include "whole_file.h"

namespace {

using lumo::BookCount;
using lumo::BookIndex;
using lumo::json_string;
using lumo::roff;

struct OptionDoc {
  lumo::OptionSpelling spelling;
  std::string_view value;    // empty for an option without a value
  std::string_view summary;  // one line, for the completions
  std::string_view manual;   // the manual's paragraph, roff-escaped
};

constexpr OptionDoc Options[] = {
    {lumo::spelling_of(lumo::Option::Search), "search_string",
     "search for verses holding all words and phrases",
     "List every verse that contains all words and phrases of\n.I search_string\n"
     "(see\n.BR \"SEARCH SYNTAX\" ),\nthen the number of hits."},
    {lumo::spelling_of(lumo::Option::Lookup), "lookup_string",
     "display the verses of one or more references",
     "Print the verses of every reference in\n.I lookup_string\n"
     "(see\n.BR \"LOOKUP SYNTAX\" ).\n"
     "A reference that names no known book or breaks the grammar is reported by a message "
     "line, and the lookup goes on with the next reference; one that asks for a chapter the "
     "book does not have prints nothing."},
    {lumo::spelling_of(lumo::Option::Comment), "comment", "echo a comment into the output",
     "Copy\n.I comment\ninto the output, as the line\n.BI \"Comment: \\(dq\" comment \\(dq\n"
     "between two empty lines, to label the parts of a long run."},
    {lumo::spelling_of(lumo::Option::Help), "", "print the help text",
     "Print the help: a usage summary, both syntaxes with examples, and the list of book "
     "names."},
};

// What a lookup prints, as the first and last verse line, for the cases
// that surprise; the manual's test runs each one through lumo_app.
struct LookupFact {
  std::string_view lookup;
  std::string_view prints;  // "nothing", one verse, or "first to last"
};

constexpr LookupFact LookupFacts[] = {
    {"Jn 99:1", "nothing"},    {"Ps 151", "nothing"},
    {"Jn 3:99", "Jhn 3:36"},   {"Jn 3:30-99", "Jhn 3:30 to Jhn 3:36"},
    {"Jn 3:0", "Jhn 3:36"},    {"Jn 0:1", "Jhn 21:25"},
    {"Jn 3:18-16", "nothing"}, {"exo-gen", "nothing"},
    {"Jude 3", "nothing"},     {"Jude 1:3", "Jud 1:3"},
    {"jud 1:1", "Jdg 1:1"},    {"3:16", "nothing"},
    {"Jn 3:", "nothing"},
};

// 31103 as "31,103".
std::string with_thousands(unsigned value) {
  const std::string digits = std::to_string(value);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// Every name a lookup accepts for a book, lower-cased, each once, in table
// order: the abbreviations and aliases of rows 1 to 66. Display names are
// never matched by the lookup, so they are not offered.
std::vector<std::string> completion_book_names() {
  std::vector<std::string> names;
  const auto add = [&names](std::string_view entry) {
    std::string name = lumo::ascii_lower(entry);
    for (const std::string& known : names)
      if (known == name) return;
    names.push_back(std::move(name));
  };
  for (BookIndex book = 1; book <= BookCount; ++book) {
    add(lumo::BookNameTable[book].abbreviation);
    for (const std::string_view alias : lumo::aliases_of(book)) add(alias);
  }
  return names;
}

std::string joined(const std::vector<std::string>& words, std::string_view separator) {
  std::string out;
  for (const std::string& word : words) {
    if (!out.empty()) out += separator;
    out += word;
  }
  return out;
}

// The same list wrapped to lines of about 80 columns, each line indented.
std::string wrapped(const std::vector<std::string>& words, std::string_view indent) {
  std::string out;
  std::size_t column = 0;
  for (const std::string& word : words) {
    if (column == 0 || column + 1 + word.size() > 80) {
      if (column != 0) out += '\n';
      out += indent;
      column = indent.size();
    } else {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
  }
  return out;
}

// Each function below fills one slot of lumo_app.1.in: roff lines without
// the final newline, which the template's line supplies.

// One line pair per option, between the template's program name and "...".
std::string synopsis() {
  std::string out;
  for (const OptionDoc& option : Options) {
    if (!out.empty()) out += '\n';
    out += ".RB [ " + roff(option.spelling.long_form) + " | " + roff(option.spelling.short_form);
    if (option.value.empty())
      out += " ]";
    else
      out += "\n.IR " + roff(option.value) + " ]";
  }
  return out;
}

std::string option_paragraphs() {
  std::string out;
  for (const OptionDoc& option : Options) {
    if (!out.empty()) out += '\n';
    out += ".TP\n.BR " + roff(option.spelling.short_form) + " \", \" " +
           roff(option.spelling.long_form);
    if (!option.value.empty()) out += " \" \\fI" + roff(option.value) + "\\fR\"";
    out.append("\n").append(option.manual);
  }
  return out;
}

// A tagged paragraph per entry: the bold tag, then its text.
std::string tagged(std::string_view indent, std::string_view tag, std::string_view text) {
  return ".TP " + std::string(indent) + "\n\\fB" + roff(tag) + "\\fR\n" + std::string(text);
}

// Wide enough for every example on the line of its explanation.
constexpr std::string_view ExampleIndent = "32n";

std::string search_examples() {
  std::vector<std::string> entries;
  for (const lumo::SearchExample& example : lumo::SearchExamples)
    entries.push_back(tagged(ExampleIndent, example.search, roff(example.result)));
  return joined(entries, "\n");
}

std::string lookup_examples() {
  std::vector<std::string> entries;
  for (const lumo::LookupExample& example : lumo::LookupExamples)
    entries.push_back(tagged(ExampleIndent, example.lookup, roff(example.purpose)));
  return joined(entries, "\n");
}

std::string lookup_facts() {
  std::vector<std::string> entries;
  for (const LookupFact& fact : LookupFacts)
    entries.push_back(tagged("16n", fact.lookup, "\\(-> " + roff(fact.prints)));
  return joined(entries, "\n");
}

// Each book's display name, then its abbreviation and aliases.
std::string book_names() {
  std::vector<std::string> entries;
  for (BookIndex book = 1; book <= BookCount; ++book) {
    std::string names = roff(lumo::BookNameTable[book].abbreviation);
    for (const std::string_view alias : lumo::aliases_of(book)) names += ", " + roff(alias);
    entries.push_back(tagged("18n", lumo::BookTable[book].name, names));
  }
  return joined(entries, "\n");
}

// The forms of a list of every book row (needs_capital or needs_verse),
// written with a capital as they must be, in alphabetical order.
std::string weak_forms(std::string_view lumo::BookRow::*list) {
  std::vector<std::string> forms;
  for (BookIndex book = 1; book <= BookCount; ++book)
    lumo::for_each_form(lumo::BookTable[book].*list, [&](std::string_view form) {
      std::string written(form);
      written[0] = static_cast<char>(written[0] - 'a' + 'A');
      forms.push_back(std::move(written));
    });
  std::sort(forms.begin(), forms.end());
  return joined(forms, ", ");
}

// The spellings of the options, all of them or those taking a value that is
// a lookup string (lookup) or free text (text).
enum class OptionGroup { All, Lookup, Text };

std::vector<std::string> option_words(OptionGroup group) {
  std::vector<std::string> words;
  for (const OptionDoc& option : Options) {
    const bool lookup = option.spelling.option == lumo::Option::Lookup;
    const bool wanted = group == OptionGroup::All || (group == OptionGroup::Lookup && lookup) ||
                        (group == OptionGroup::Text && !lookup && !option.value.empty());
    if (!wanted) continue;
    words.emplace_back(option.spelling.long_form);
    words.emplace_back(option.spelling.short_form);
  }
  return words;
}

std::string zsh_option_summaries() {
  std::string out;
  for (const OptionDoc& option : Options) {
    for (const std::string_view spelling :
         {option.spelling.long_form, option.spelling.short_form}) {
      if (!out.empty()) out += '\n';
      out.append("  '").append(spelling).append(":").append(option.summary).append("'");
    }
  }
  return out;
}

std::string fish_option_completions() {
  std::string out;
  for (const OptionDoc& option : Options) {
    if (!out.empty()) out += '\n';
    out.append("complete -c lumo_app -n '__lumo_app_expects option' -s ")
        .append(option.spelling.short_form.substr(1))
        .append(" -l ")
        .append(option.spelling.long_form.substr(2))
        .append(" -d '")
        .append(option.summary)
        .append("'");
  }
  return out;
}

std::string json_array(const std::vector<std::string>& entries) {
  std::string out(1, '[');
  return out.append(joined(entries, ", ")).append(1, ']');
}

// The forms of one of a book row's lists, as JSON strings.
std::vector<std::string> json_forms(std::string_view list) {
  std::vector<std::string> forms;
  lumo::for_each_form(list, [&](std::string_view form) { forms.push_back(json_string(form)); });
  return forms;
}

template <typename Value, std::size_t Count>
std::string json_names(const std::array<lumo::Named<Value>, Count>& table) {
  std::vector<std::string> names;
  for (const lumo::Named<Value>& entry : table) names.push_back(json_string(entry.name));
  return json_array(names);
}

// One book's facts, every one the book table holds, on one line.
std::string json_book(BookIndex book) {
  const lumo::BookRow& row = lumo::BookTable[book];
  std::vector<std::string> aliases;
  for (const std::string_view alias : lumo::aliases_of(book)) aliases.push_back(json_string(alias));
  std::vector<std::string> counts;
  lumo::detail::for_each_count(row.verse_counts,
                               [&](unsigned count) { counts.push_back(std::to_string(count)); });
  return "{\"index\": " + std::to_string(book) + ", \"code\": " + json_string(row.code) +
         ", \"osis\": " + json_string(row.osis) + ", \"usfm\": " + json_string(row.usfm) +
         ", \"name\": " + json_string(row.name) +
         ", \"testament\": " + json_string(lumo::name_in(lumo::TestamentNames, row.testament)) +
         ", \"heading\": " + json_string(lumo::heading_of(row)) +
         ", \"abbreviation\": " + json_string(row.abbreviation) +
         ", \"aliases\": " + json_array(aliases) + ", \"sbl\": " + json_string(row.sbl) +
         ", \"catholic\": " + json_string(row.catholic) +
         ", \"forms\": " + json_array(json_forms(row.forms)) +
         ", \"needs_capital\": " + json_array(json_forms(row.needs_capital)) +
         ", \"needs_verse\": " + json_array(json_forms(row.needs_verse)) +
         ", \"chapter_count\": " + std::to_string(lumo::BookChapterCounts[book]) +
         ", \"verse_counts\": " + json_array(counts) + "}";
}

// The tables as JSON, for tools that need them outside C++: every book's
// facts, the names of the library's outcomes, lumo_app's options and the
// help's examples, one entry per line.
std::string tables_json() {
  std::vector<std::string> options;
  for (const OptionDoc& option : Options)
    options.push_back("{\"short\": " + json_string(option.spelling.short_form) +
                      ", \"long\": " + json_string(option.spelling.long_form) + ", \"value\": " +
                      (option.value.empty() ? std::string("null") : json_string(option.value)) +
                      ", \"summary\": " + json_string(option.summary) + "}");
  std::vector<std::string> searches;
  for (const lumo::SearchExample& example : lumo::SearchExamples)
    searches.push_back("{\"search\": " + json_string(example.search) +
                       ", \"result\": " + json_string(example.result) + "}");
  std::vector<std::string> lookups;
  for (const lumo::LookupExample& example : lumo::LookupExamples)
    lookups.push_back("{\"lookup\": " + json_string(example.lookup) +
                      ", \"purpose\": " + json_string(example.purpose) + "}");
  std::vector<std::string> books;
  for (BookIndex book = 1; book <= BookCount; ++book) books.push_back(json_book(book));
  const std::vector<std::string> names = {
      "\"lookup_problem_kind\": " + json_names(lumo::LookupProblemNames),
      "\"reference_status\": " + json_names(lumo::ReferenceStatusNames),
      "\"testament\": " + json_names(lumo::TestamentNames),
      "\"search_mode\": " + json_names(lumo::SearchModeNames),
      "\"search_order\": " + json_names(lumo::SearchOrderNames),
  };
  const auto array = [](std::string_view key, const std::vector<std::string>& entries) {
    return "  " + json_string(key) + ": [\n    " + joined(entries, ",\n    ") + "\n  ]";
  };
  return "{\n" + array("books", books) + ",\n  \"names\": {\n    " + joined(names, ",\n    ") +
         "\n  },\n" + array("options", options) + ",\n" + array("search_examples", searches) +
         ",\n" + array("lookup_examples", lookups) + "\n}\n";
}

template <typename Value, std::size_t Count>
std::string typescript_union(const std::array<lumo::Named<Value>, Count>& table) {
  std::vector<std::string> names;
  for (const lumo::Named<Value>& entry : table)
    names.push_back(std::string(1, '\'').append(entry.name).append(1, '\''));
  return joined(names, " | ");
}

// The names of the data sets, which the package loads by name.
std::string data_set_union() {
  std::vector<std::string> names;
  for (const lumo::DataSetInfo& set : lumo::DataSetTable)
    names.push_back(std::string(1, '\'').append(set.name).append(1, '\''));
  return joined(names, " | ");
}

// The kinds of the KJV's marks, as every front end writes them.
std::string mark_kind_union() {
  std::vector<std::string> names;
  for (const std::string_view name : lumo::MarkKindNames)
    names.push_back(std::string(1, '\'').append(name).append(1, '\''));
  return joined(names, " | ");
}

// The npm package's types for the library's names, which its declarations
// import.
std::string typescript_names() {
  return "// Generated by gen_docs from the library's tables of names; do not edit.\n"
         "export type LookupProblemKind = " +
         typescript_union(lumo::LookupProblemNames) +
         ";\n"
         "export type ReferenceStatus = " +
         typescript_union(lumo::ReferenceStatusNames) +
         ";\n"
         "export type Testament = " +
         typescript_union(lumo::TestamentNames) +
         ";\n"
         "export type SearchMode = " +
         typescript_union(lumo::SearchModeNames) +
         ";\n"
         "export type SearchOrder = " +
         typescript_union(lumo::SearchOrderNames) +
         ";\n"
         "export type DataSetName = " +
         data_set_union() +
         ";\n"
         "export type MarkKind = " +
         mark_kind_union() + ";\n";
}

struct Slot {
  std::string_view name;  // written @NAME@ in a template
  std::string value;
};

// The template with every slot filled. A slot the template lacks, or a slot
// left unfilled, is an error: the template and this generator disagree.
bool fill(std::string& text, const std::string& path, const std::vector<Slot>& slots) {
  for (const Slot& slot : slots) {
    std::string marker(1, '@');
    marker.append(slot.name).push_back('@');
    std::size_t at = text.find(marker);
    if (at == std::string::npos) {
      std::cerr << "gen_docs: " << path << " has no slot " << marker << '\n';
      return false;
    }
    for (; at != std::string::npos; at = text.find(marker, at + slot.value.size()))
      text.replace(at, marker.size(), slot.value);
  }
  for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + 1)) {
    std::size_t end = at + 1;
    while (end < text.size() && ((text[end] >= 'A' && text[end] <= 'Z') || text[end] == '_')) ++end;
    if (end > at + 1 && end < text.size() && text[end] == '@') {
      std::cerr << "gen_docs: " << path << " has an unknown slot " << text.substr(at, end + 1 - at)
                << '\n';
      return false;
    }
  }
  return true;
}

bool generate(const std::string& template_path, const std::string& output_path,
              const std::vector<Slot>& slots) {
  std::string text = lumo::read_whole_file(template_path);
  if (!fill(text, template_path, slots)) return false;
  lumo::write_whole_file(output_path, text);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: gen_docs TEMPLATE_DIR OUTPUT_DIR VERSION DATE\n";
    return 2;
  }
  const std::string templates = argv[1];
  const std::string dir = argv[2];
  const std::string version = argv[3];
  const std::string date = argv[4];
  const std::vector<std::string> books = completion_book_names();
  const std::string all = joined(option_words(OptionGroup::All), " ");
  const std::string lookup = joined(option_words(OptionGroup::Lookup), " ");
  const std::string text = joined(option_words(OptionGroup::Text), " ");
  const bool written = generate(templates + "/lumo_app.1.in", dir + "/lumo_app.1",
                                {{"VERSION", version},
                                 {"DATE", date},
                                 {"SYNOPSIS", synopsis()},
                                 {"VERSE_COUNT", with_thousands(lumo::VerseCount)},
                                 {"OPTIONS", option_paragraphs()},
                                 {"SEARCH_EXAMPLES", search_examples()},
                                 {"LOOKUP_EXAMPLES", lookup_examples()},
                                 {"LOOKUP_FACTS", lookup_facts()},
                                 {"BOOK_NAMES", book_names()}}) &&
                       generate(templates + "/lumo.3.in", dir + "/lumo.3",
                                {{"VERSION", version},
                                 {"DATE", date},
                                 {"NEEDS_CAPITAL", weak_forms(&lumo::BookRow::needs_capital)},
                                 {"NEEDS_VERSE", weak_forms(&lumo::BookRow::needs_verse)}}) &&
                       generate(templates + "/completion.bash.in", dir + "/lumo_app.bash",
                                {{"OPTIONS", all},
                                 {"LOOKUP_OPTIONS", lookup},
                                 {"TEXT_OPTIONS", text},
                                 {"BOOKS", wrapped(books, "    ")}}) &&
                       generate(templates + "/completion.zsh.in", dir + "/_lumo_app",
                                {{"OPTION_SUMMARIES", zsh_option_summaries()},
                                 {"LOOKUP_OPTIONS", lookup},
                                 {"TEXT_OPTIONS", text},
                                 {"BOOKS", wrapped(books, "  ")}}) &&
                       generate(templates + "/completion.fish.in", dir + "/lumo_app.fish",
                                {{"OPTION_COMPLETIONS", fish_option_completions()},
                                 {"LOOKUP_OPTIONS", lookup},
                                 {"TEXT_OPTIONS", text},
                                 {"BOOKS", joined(books, " ")}});
  if (!written) return 1;
  lumo::write_whole_file(dir + "/lumo_tables.json", tables_json());
  lumo::write_whole_file(dir + "/lumo-kjv-names.d.ts", typescript_names());
  return 0;
}
