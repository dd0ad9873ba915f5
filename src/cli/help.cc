#include "cli/help.h"

#include <string_view>

#include "corpus/books.h"

namespace lumo {

namespace {

// Lines 1 to 39 of the help; the book list follows, built from the name table.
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
    "------------------------------    ------\n"
    "god world loved                   will at least return John 3:16\n"
    "\"mercy endures forever\" LORD      Example of a multi-word phrase in combination with a "
    "single word\n"
    "\n"
    "How To Lookup Bible References:\n"
    "References can be entered as a sequence of independent references separated by a semicolon "
    "(';') character.  Each reference can be a single passage, a collection of passages, or a "
    "range.  Acceptable forms of notation are shown below:\n"
    "\n"
    "  - \"Malachi\" (to display a whole book)\n"
    "  - \"gen-rev\" (the whole bible)\n"
    "  - \"John 3\" (to display a whole chapter)\n"
    "  - \"Jn 3:16\" (to display just a verse)\n"
    "  - \"John 3-5:2\" (to display a range of chapters)\n"
    "  - \"John 3:14-18\" (to display a range of verses in a chapter)\n"
    "  - \"John 3:16-18,20,22,4:11\" (use comma to display multiple verse sections)\n"
    "  - \"Ge 2:3-5; Ex 4:11; Lev 1\" (use semicolon separator to display more than one passage)\n"
    "  - \"Dan 8:14; 9:21-25; Rev 11:3-5\" (It is not necessary to type the book name if it's the "
    "same as the previous)\n"
    "  - \"1Sa 2:3-5,7,10; 3; 4:2-4,6\" (Example of combination of features)\n"
    "\n"
    "Most common forms of abbreviation for bible book names are recognized. See the list below for "
    "supported names. Numbers that prefix a book name must be numeric and placed before the book "
    "without a space (e.g. 1jn, 2chron) and are case insensitive.\n"
    "Supported names of books in the bible when looking up passages:\n";

// The display name and its colon fill a field this wide.
constexpr std::size_t NameFieldWidth = 18;

void print_book_line(Output& out, BookIndex book) {
  const auto names = book_names(book);
  write_text(out, "   ");
  write_text(out, names[0]);
  write_char(out, ':');
  for (std::size_t width = names[0].size() + 1; width < NameFieldWidth; ++width)
    write_char(out, ' ');
  for (std::size_t i = 1; i < names.size(); ++i) {
    if (i > 1) write_text(out, ", ");
    write_text(out, names[i]);
  }
  write_char(out, '\n');
}

}  // namespace

void print_help(Output& out) {
  write_text(out, HelpHead);
  for (BookIndex book = 1; book <= BookCount; ++book) print_book_line(out, book);
}

}  // namespace lumo
