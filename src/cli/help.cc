/*
 * Writes the help text in a fixed order: the fixed head, one padded line per search example, the
 * lookup intro, one line per lookup example, the book intro, then one line per book from books().
 * The examples come from the tables of help_examples.h and the book lines from books(), so adding
 * an example, book or alias changes the help without touching the fixed text. The two field widths
 * line up results and abbreviations in columns under their headings.
 */
#include "help.h"

#include <string_view>

#include "help_examples.h"
#include "lumo/lumo.h"

namespace lumo {

namespace {

// The help's fixed lines; the example lines and the book list are built
// from their tables between and after them.
constexpr std::string_view HelpHead =
    "\n"
    "USAGE: lumo_app <--help> <--search search_string> <--lookup lookup_string> <--comment "
    "comment_string>\n"
    "  --lookup  or -l  lookup, or comment string must be enclosed in quotation marks if it "
    "includes any spaces!\n"
    "  --search  or -s  lookup , or comment string must be enclosed in quotation marks if it "
    "includes any spaces!\n"
    "  --comment or -c  appends a comment to the output ion marks if it includes any spaces!\n"
    "  A search, lookup, or comment string must be enclosed in single quotation marks (') if it "
    "includes any spaces!\n"
    "\n"
    "Lectorix (LUMO)\n"
    "Last updated: 12/5/2026\n"
    "\n"
    "Description:\n"
    "This bible utility works on the command line and allows you to search and display text from "
    "several english versions of the bible.\n"
    "This utility is implemented completely without databases, relying on static text arrays for "
    "its data. It was done this way for speed and so that it could be run in any environment, "
    "including locally, without the need for a webserver.\n"
    "\n"
    "How To Search:\n"
    "The search function will return every verse which includes all search words, without regard "
    "to the order they are found within the verse.\n"
    "You can also use \"quotes\" around multi-word phrases.  The search function does a simple "
    "text comparison, so for example, a search for 'man' will match 'human' and 'mankind' as well. "
    " Search terms are case-insensitive. Some examples follow:\n"
    "\n"
    "SEARCH STRING                     RESULT\n"
    "------------------------------    ------\n";

// Between the search examples and the lookup examples.
constexpr std::string_view HelpLookupIntro =
    "\n"
    "How To Lookup Bible References:\n"
    "References can be entered as a sequence of independent references separated by a semicolon "
    "(';') character.  Each reference can be a single passage, a collection of passages, or a "
    "range.  Acceptable forms of notation are shown below:\n"
    "\n";

// After the lookup examples, up to the book list.
constexpr std::string_view HelpBookIntro =
    "\n"
    "Most common forms of abbreviation for bible book names are recognized. See the list below for "
    "supported names. Numbers that prefix a book name must be numeric and placed before the book "
    "without a space (e.g. 1jn, 2chron) and are case insensitive.\n"
    "Supported names of books in the bible when looking up passages:\n";

// The search string fills a field this wide, under "SEARCH STRING".
constexpr std::size_t SearchFieldWidth = 34;

void print_search_example(Writer& out, const SearchExample& example) {
  write_text(out, example.search);
  // Pads with spaces up to column 34: "love" (4 characters) gets 30 spaces, while a search of 34
  // characters or more gets none, so its result follows it directly. The width counts bytes, so a
  // search with non-ASCII letters gets fewer spaces than its visible length would need.
  for (std::size_t width = example.search.size(); width < SearchFieldWidth; ++width)
    write_char(out, ' ');
  write_text(out, example.result);
  write_char(out, '\n');
}

void print_lookup_example(Writer& out, const LookupExample& example) {
  // Each lookup example reads as two spaces, a dash, the lookup in double quotes and its purpose
  // in parentheses, one per line.
  write_text(out, "  - \"");
  write_text(out, example.lookup);
  write_text(out, "\" (");
  write_text(out, example.purpose);
  write_text(out, ")\n");
}

// The display name and its colon fill a field this wide.
constexpr std::size_t NameFieldWidth = 18;

void print_book_line(Writer& out, const Book& book) {
  write_text(out, "   ");
  write_text(out, book.name);
  write_char(out, ':');
  // Starts at the name's length plus the colon: "John:" is 5 wide and gets 13 spaces, so
  // abbreviations start 18 columns after the three-space indent. A name of 17 characters or more
  // gets no space before its abbreviation.
  for (std::size_t width = book.name.size() + 1; width < NameFieldWidth; ++width)
    write_char(out, ' ');
  write_text(out, book.abbreviation);
  // Aliases follow the abbreviation, each after ", "; a book with no aliases ends at its
  // abbreviation.
  for (const std::string_view alias : book.aliases) {
    write_text(out, ", ");
    write_text(out, alias);
  }
  write_char(out, '\n');
}

}  // namespace

void print_help(Writer& out) {
  // The order of these writes is the page's order; each intro opens with a line feed, which parts
  // it from the list before it.
  write_text(out, HelpHead);
  for (const SearchExample& example : SearchExamples) print_search_example(out, example);
  write_text(out, HelpLookupIntro);
  for (const LookupExample& example : LookupExamples) print_lookup_example(out, example);
  write_text(out, HelpBookIntro);
  for (const Book& book : books()) print_book_line(out, book);
}

}  // namespace lumo
