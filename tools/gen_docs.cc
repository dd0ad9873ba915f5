// Build-time generator: writes the manual pages and the bash, zsh and fish
// completions of lumo_app from the same tables the help text prints (the
// option spellings, the book names and the help's examples), so that none of
// them can drift. The completions and the library's page are templates under
// tools/ whose @SLOTS@ are filled here:
//   lumo_app.1     the program's manual page
//   lumo.3         the library's manual page, from lumo.3.in
//   lumo_app.bash  bash completion, from completion.bash.in
//   _lumo_app      zsh completion, from completion.zsh.in
//   lumo_app.fish  fish completion, from completion.fish.in
// Usage: gen_docs TEMPLATE_DIR OUTPUT_DIR VERSION DATE
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/help_examples.h"
#include "cli/options.h"
#include "corpus/books.h"
#include "lookup/book_names.h"
#include "lumo/types.h"
#include "text/ascii.h"

namespace {

using lumo::BookCount;
using lumo::BookIndex;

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

// Text for a roff text line or macro argument: hyphens become minus signs so
// that they can be copied, and the ASCII quotes and accents stay ASCII.
std::string roff(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '\\':
        out += "\\e";
        break;
      case '-':
        out += "\\-";
        break;
      case '\'':
        out += "\\(aq";
        break;
      case '"':
        out += "\\(dq";
        break;
      case '`':
        out += "\\(ga";
        break;
      case '^':
        out += "\\(ha";
        break;
      case '~':
        out += "\\(ti";
        break;
      default:
        out += c;
    }
  }
  // A text line must not start with a control character.
  if (!out.empty() && out.front() == '.') out.insert(0, "\\&");
  return out;
}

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

void write_option_synopsis(std::ostream& man) {
  man << ".SH SYNOPSIS\n.B lumo_app\n";
  for (const OptionDoc& option : Options) {
    man << ".RB [ " << roff(option.spelling.long_form) << " | " << roff(option.spelling.short_form);
    if (option.value.empty()) {
      man << " ]\n";
    } else {
      man << "\n.IR " << roff(option.value) << " ]\n";
    }
  }
  man << ".RI [ ... ]\n";
}

void write_description(std::ostream& man) {
  man << ".SH DESCRIPTION\n.B lumo_app\n"
         "searches and displays the King James Version of the Bible.\n"
         "All "
      << with_thousands(lumo::VerseCount)
      << " verses are built into the program: it reads no file, no configuration and no "
         "environment variable, and needs no network.\n"
         ".PP\n"
         "The options of the command line are carried out one after another, from left to "
         "right, each as soon as its value is reached, and everything is written to standard "
         "output.\n"
         "A search lists every verse that holds all the given words and phrases, then the "
         "number of hits; a lookup prints the verses of references such as\n"
      << "\\fB" << roff("Ge 2:3-5; Ex 4:11") << "\\fR.\n"
      << ".PP\n"
         "Each search is printed under the line\n"
         ".BI \"SEARCH RESULTS for \\(dq\" search_string \\(dq:\n"
         "and each lookup under\n"
         ".BI \"LOOKUP RESULTS for \\(dq\" lookup_string \\(dq: .\n"
         "Every verse is printed on a line of its own that begins with the book's three-letter "
         "code, the chapter and the verse, as in\n"
         ".B \"Jhn 3:16 For God so loved the world, ...\"\n";
}

void write_options(std::ostream& man) {
  man << ".SH OPTIONS\n";
  for (const OptionDoc& option : Options) {
    man << ".TP\n.BR " << roff(option.spelling.short_form) << " \", \" "
        << roff(option.spelling.long_form);
    if (!option.value.empty()) man << " \" \\fI" << roff(option.value) << "\\fR\"";
    man << "\n" << option.manual << "\n";
  }
  man << ".PP\n"
         "Options are matched exactly and are case-sensitive: there are no abbreviations, no\n"
         ".IB option = value\n"
         "forms, no grouped short options and no\n"
         ".B \\-\\-\n"
         "marker.\n"
         "The argument after\n"
         ".BR \\-s \", \" \\-l \" or \" \\-c\n"
         "is always its value, even when it is empty or begins with a hyphen.\n"
         "Options may be given any number of times, in any order; each is carried out in its "
         "turn.\n"
         "An argument that is no option is reported on standard output by the line\n"
         ".BI \"Unrecognized command line argument found: \" argument\n"
         "and the program goes on.\n";
}

void write_search_syntax(std::ostream& man) {
  man << ".SH \"SEARCH SYNTAX\"\n"
         "A search string is made of words separated by white space, and of phrases enclosed "
         "in curly braces,\n"
         ".B {\n"
         "and\n"
         ".BR } .\n"
         "A verse is a hit when it contains every word and every phrase, in any order.\n"
         "Words and phrases are compared as plain substrings without regard to letter case, so\n"
         ".B man\n"
         "also finds\n"
         ".B human\n"
         "and\n"
         ".BR mankind ,\n"
         "and a phrase keeps the spaces inside it.\n"
         ".PP\n"
         "Commas, colons, semicolons, hyphens, slashes, square brackets and similar marks are "
         "ignored and separate words; other characters, full stops, apostrophes and double "
         "quotation marks among them, belong to the word that they touch.\n"
         "A string that leaves no word or phrase is answered by the line\n"
         ".BR \"No valid search phrases or words were supplied.\"\n"
         "Otherwise the hits are listed in the order of the books, followed by the line\n"
         ".BI \"Number of search hits: \" count .\n"
         ".PP\n"
         "The examples of the help text:\n";
  // Wide enough for every example on the line of its explanation.
  for (const lumo::SearchExample& example : lumo::SearchExamples)
    man << ".TP 32n\n\\fB" << roff(example.search) << "\\fR\n" << roff(example.result) << "\n";
  man << ".PP\n"
         "The help text speaks of quotation marks around phrases, but they do not delimit a "
         "phrase: written with braces and in the wording of this translation, the phrase search "
         "is\n"
         ".BR \"{mercy endureth for ever} LORD\" .\n";
}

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

void write_lookup_syntax(std::ostream& man) {
  man << ".SH \"LOOKUP SYNTAX\"\n"
         "A lookup string holds one or more references separated by semicolons.\n"
         "A reference names a book, then a chapter and a verse: a book alone is the whole "
         "book, a book and a chapter the whole chapter, and\n"
         ".IB book \" \" chapter : verse\n"
         "one verse.\n"
         "A hyphen makes a range of verses, of chapters or of books, and commas add further "
         "verses or\n"
         ".IB chapter : verse\n"
         "sections to the same reference.\n"
         "A reference without a book name goes on in the book named last.\n"
         "Letter case and spaces around the punctuation do not matter, and full stops are "
         "dropped: \\fBGen. 1\\fR is \\fBGen 1\\fR, but \\fBJn 3.16\\fR is chapter 316.\n"
         "Each reference begins with an empty line.\n"
         ".PP\n"
         "The forms, as the help text shows them:\n";
  for (const lumo::LookupExample& example : lumo::LookupExamples)
    man << ".TP 32n\n\\fB" << roff(example.lookup) << "\\fR\n" << roff(example.purpose) << "\n";
  man << ".SS \"References that cannot be used\"\n"
         "A chunk that is neither a book name nor a number up to 255 is answered by the line\n"
         ".BI \"chunk is not a book or a number: \" chunk\n"
         "and a reference that breaks the grammar (such as \\fB1 John 3\\fR, or a book after a "
         "chapter in one reference) by\n"
         ".BI \"Incorrect reference found in lookup passage: \\(aq\" reference \\(aq\n"
         "(the reference in lower case); the rest of that reference is skipped.\n"
         ".PP\n"
         "Other references print what they can and no message (below, nothing means nothing "
         "but the reference's empty line):\n"
         "a chapter the book does not have prints nothing;\n"
         "a verse past the end of its chapter is the chapter's last verse;\n"
         "a chapter or verse 0 is the last one of the book or of the chapter;\n"
         "a range whose end comes before its start prints nothing;\n"
         "a reference that stops after a delimiter, or that names no book while none was named "
         "before, prints nothing.\n"
         "Obadiah, Philemon, 2 John, 3 John and Jude have one chapter, so a verse of theirs is "
         "written with the chapter: \\fBJude 1:3\\fR, where \\fBJude 3\\fR asks for chapter 3.\n"
         "The names \\fBjud\\fR and \\fBju\\fR belong to Judges as well as to Jude, and the "
         "earlier book wins: Jude is \\fBjude\\fR.\n"
         "What these print (the first and the last verse line):\n";
  for (const LookupFact& fact : LookupFacts)
    man << ".TP 16n\n\\fB" << roff(fact.lookup) << "\\fR\n\\(-> " << roff(fact.prints) << "\n";
}

void write_book_names(std::ostream& man) {
  man << ".SH \"BOOK NAMES\"\n"
         "A book is named by its abbreviation or by one of its aliases, the names that follow "
         "its display name below, in any letter case.\n"
         "A number that begins a name is written without a space, as in\n"
         ".B 1jn\n"
         "or\n"
         ".BR 2chron ;\n"
         "display names with a space in them, such as\n"
         ".BR \"1 Samuel\" ,\n"
         "are not accepted.\n"
         "Where two books list the same alias, the earlier book is meant.\n"
         ".sp\n.PD 0\n";
  for (BookIndex book = 1; book <= BookCount; ++book) {
    man << ".TP 18n\n\\fB" << roff(lumo::BookTable[book].name) << "\\fR\n"
        << roff(lumo::BookNameTable[book].abbreviation);
    for (const std::string_view alias : lumo::aliases_of(book)) man << ", " << roff(alias);
    man << "\n";
  }
  man << ".PD\n";
}

void write_exit_status(std::ostream& man) {
  man << ".SH \"EXIT STATUS\"\n"
         ".TP\n.B 0\n"
         "All arguments were carried out; this includes unrecognized arguments, searches "
         "without hits and references that could not be used, which are reported on standard "
         "output.\n"
         ".TP\n.B 101\n"
         "A fatal error: an argument that is not valid UTF\\-8, a failed write to standard "
         "output (a closed pipe, a full disk) or damaged built-in data.\n"
         "A message on standard error names it.\n";
}

void write_examples(std::ostream& man) {
  struct Example {
    std::string_view command;
    std::string_view what;
  };
  constexpr Example Examples[] = {
      {"lumo_app --lookup 'Jn 3:16'", "Print John 3:16."},
      {"lumo_app -s 'god world loved'", "List every verse that holds all three words."},
      {"lumo_app -s '{mercy endureth for ever} LORD'", "A phrase in braces, and a word."},
      {"lumo_app -l 'Ge 2:3-5; Ex 4:11; Lev 1'", "Three references in one lookup."},
      {"lumo_app -c 'the whole Bible' -l gen-rev | less", "A comment, then every verse."},
      {"lumo_app --help", "Both syntaxes and every book name."},
  };
  man << ".SH EXAMPLES\n";
  for (const Example& example : Examples)
    man << ".TP\n\\fB" << roff(example.command) << "\\fR\n" << roff(example.what) << "\n";
}

void write_environment_and_files(std::ostream& man) {
  man << ".SH ENVIRONMENT\n"
         ".B lumo_app\n"
         "reads no environment variable; the locale does not change its output.\n"
         ".SH FILES\n"
         "None.\n"
         "The text and every table are built into the program, which reads and writes no file "
         "and keeps no state between runs.\n";
}

void write_bugs(std::ostream& man) {
  man << ".SH BUGS\n"
         "The help text is kept byte for byte as it has always been printed, slips included, so "
         "that nothing that reads it breaks:\n"
         "its line for\n"
         ".B \\-\\-search\n"
         "speaks of a lookup, the line for\n"
         ".B \\-\\-comment\n"
         "ends in the fragment \\(lqion marks if it includes any spaces!\\(rq,\n"
         "it speaks of several English versions where only the King James Version is built in, "
         "and it does not mention\n"
         ".BR \\-h .\n"
         "It also tells to put \\(dqquotes\\(dq around a phrase, and its example\n"
         ".B \\(dqmercy endures forever\\(dq LORD\n"
         "uses them, but a phrase is written in curly braces, and double quotation marks are "
         "part of the word they touch (see\n"
         ".BR \"SEARCH SYNTAX\" ).\n";
}

void write_see_also_and_copyright(std::ostream& man) {
  man << ".SH COPYRIGHT\n"
         "Copyright 2026 The lumo developers, under the MIT licence.\n"
         "The text of the King James Version is in the public domain; it was taken, as data, "
         "from Debian's\n"
         ".B bible\\-kjv\n"
         "package.\n"
         "The case tables are generated from the Unicode data of ICU (Unicode licence), and the "
         "statically linked program holds parts of the GNU C and C++ libraries.\n"
         "The full notices are in\n"
         ".IR /usr/share/doc/lumo/copyright .\n"
         ".SH \"SEE ALSO\"\n"
         ".BR lumo (3),\n"
         ".BR grep (1),\n"
         ".BR less (1)\n";
}

std::string manual_page(std::string_view version, std::string_view date) {
  std::ostringstream man;
  man << ".\\\" Generated by gen_docs from the option, book and help tables; do not edit.\n"
      << ".TH LUMO_APP 1 \"" << date << "\" \"lumo " << version
      << "\" \"User Commands\"\n"
      // Quoted output lines and option names read better unbroken.
      << ".nh\n"
      << ".SH NAME\nlumo_app \\- search and display the King James Bible\n";
  write_option_synopsis(man);
  write_description(man);
  write_options(man);
  write_search_syntax(man);
  write_lookup_syntax(man);
  write_book_names(man);
  write_exit_status(man);
  write_environment_and_files(man);
  write_bugs(man);
  write_examples(man);
  write_see_also_and_copyright(man);
  return man.str();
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

bool read_file(const std::string& path, std::string& text) {
  std::ifstream file(path, std::ios::binary);
  text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  if (!file) std::cerr << "gen_docs: cannot read " << path << '\n';
  return static_cast<bool>(file);
}

bool write_file(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
  file.close();
  if (!file) std::cerr << "gen_docs: cannot write " << path << '\n';
  return static_cast<bool>(file);
}

bool generate(const std::string& template_path, const std::string& output_path,
              const std::vector<Slot>& slots) {
  std::string text;
  return read_file(template_path, text) && fill(text, template_path, slots) &&
         write_file(output_path, text);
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
  const bool written =
      write_file(dir + "/lumo_app.1", manual_page(version, date)) &&
      generate(templates + "/lumo.3.in", dir + "/lumo.3", {{"VERSION", version}, {"DATE", date}}) &&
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
  return written ? 0 : 1;
}
