// Build-time generator: writes the manual page and the bash, zsh and fish
// completions of lumo_app from the same tables the help text prints (the
// book names and the help's examples), so that none of them can drift:
//   lumo_app.1     the manual page
//   lumo_app.bash  bash completion, installed as "lumo_app"
//   _lumo_app      zsh completion
//   lumo_app.fish  fish completion
// Usage: gen_docs OUTPUT_DIR VERSION DATE
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/help_examples.h"
#include "cli/options.h"
#include "corpus/books.h"
#include "corpus/types.h"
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
     "A reference that cannot be used is reported by a message line, and the lookup goes on "
     "with the next reference."},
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
  for (BookIndex book = 1; book <= BookCount; ++book) {
    const auto row = lumo::book_names(book);
    for (std::size_t i = 1; i < row.size(); ++i) {
      std::string name = lumo::ascii_lower(row[i]);
      bool seen = false;
      for (const std::string& known : names) seen = seen || known == name;
      if (!seen) names.push_back(std::move(name));
    }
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
         "Letter case, full stops and spaces around the punctuation do not matter.\n"
         "A reference that names no known book or breaks this grammar is reported by a message "
         "line, and the lookup goes on with the next reference.\n"
         ".PP\n"
         "The forms, as the help text shows them:\n";
  for (const lumo::LookupExample& example : lumo::LookupExamples)
    man << ".TP 32n\n\\fB" << roff(example.lookup) << "\\fR\n" << roff(example.purpose) << "\n";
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
    const auto row = lumo::book_names(book);
    man << ".TP 18n\n\\fB" << roff(row[0]) << "\\fR\n";
    for (std::size_t i = 1; i < row.size(); ++i) man << (i > 1 ? ", " : "") << roff(row[i]);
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

std::string manual_page(std::string_view version, std::string_view date) {
  std::ostringstream man;
  man << ".\\\" Generated by gen_docs from the book table and the help examples; do not edit.\n"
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
  write_examples(man);
  return man.str();
}

std::vector<std::string> option_words() {
  std::vector<std::string> words;
  for (const OptionDoc& option : Options) {
    words.emplace_back(option.spelling.long_form);
    words.emplace_back(option.spelling.short_form);
  }
  return words;
}

// Each completion walks the words before the cursor as lumo_app walks its
// arguments: an option that takes a value makes the next word its value,
// whatever it holds. The state after such an option is named after it.
std::string_view value_state(const OptionDoc& option) {
  return option.spelling.long_form.substr(2);
}

// One "case" branch per option that takes a value, in the given shell's form.
std::string state_branches(std::string_view indent, std::string_view separator,
                           std::string_view body_start, std::string_view body_end) {
  std::string out;
  for (const OptionDoc& option : Options) {
    if (option.value.empty()) continue;
    out.append(indent)
        .append(option.spelling.short_form)
        .append(separator)
        .append(option.spelling.long_form);
    out.append(body_start).append(value_state(option)).append(body_end);
  }
  return out;
}

std::string bash_completion() {
  std::ostringstream out;
  out << "# bash completion for lumo_app\n"
         "# Generated by gen_docs from the book table; do not edit.\n"
         "\n"
         "_lumo_app_books='\n"
      << wrapped(completion_book_names(), "    ")
      << "'\n"
         "\n"
         "_lumo_app() {\n"
         "    local cur words cword\n"
         "    if declare -F _get_comp_words_by_ref >/dev/null; then\n"
         "        _get_comp_words_by_ref -n := cur words cword\n"
         "    else\n"
         "        cur=${COMP_WORDS[COMP_CWORD]}\n"
         "        words=(\"${COMP_WORDS[@]}\")\n"
         "        cword=$COMP_CWORD\n"
         "    fi\n"
         "    local expect=option i\n"
         "    for ((i = 1; i < cword; i++)); do\n"
         "        if [[ $expect == option ]]; then\n"
         "            case ${words[i]} in\n"
      << state_branches("                ", " | ", ") expect=", " ;;\n")
      << "            esac\n"
         "        else\n"
         "            expect=option\n"
         "        fi\n"
         "    done\n"
         "    COMPREPLY=()\n"
         "    case $expect in\n"
         "        option)\n"
         "            mapfile -t COMPREPLY < <(compgen -W '"
      << joined(option_words(), " ")
      << "' -- \"$cur\")\n"
         "            ;;\n"
         "        lookup)\n"
         "            # A lookup starts with a book; names match in any letter case.\n"
         "            local quote=\n"
         "            if [[ $cur == [\\\"\\']* ]]; then\n"
         "                quote=${cur:0:1}\n"
         "                cur=${cur:1}\n"
         "            fi\n"
         "            mapfile -t COMPREPLY < <(compgen -P \"$quote\" -W \"$_lumo_app_books\" -- "
         "\"${cur,,}\")\n"
         "            ;;\n"
         "    esac\n"
         "}\n"
         "\n"
         "complete -F _lumo_app lumo_app\n";
  return out.str();
}

std::string zsh_completion() {
  std::ostringstream out;
  out << "#compdef lumo_app\n"
         "# Generated by gen_docs from the book table; do not edit.\n"
         "\n"
         "local expect=option i\n"
         "for ((i = 2; i < CURRENT; i++)); do\n"
         "  if [[ $expect == option ]]; then\n"
         "    case $words[i] in\n"
      << state_branches("      ", "|", ") expect=", " ;;\n")
      << "    esac\n"
         "  else\n"
         "    expect=option\n"
         "  fi\n"
         "done\n"
         "\n"
         "case $expect in\n"
         "  option)\n"
         "    local -a options\n"
         "    options=(\n";
  for (const OptionDoc& option : Options) {
    out << "      '" << option.spelling.long_form << ":" << option.summary << "'\n";
    out << "      '" << option.spelling.short_form << ":" << option.summary << "'\n";
  }
  out << "    )\n"
         "    _describe -t options 'lumo_app option' options\n"
         "    ;;\n"
         "  lookup)\n"
         "    local -a books\n"
         "    books=(\n"
      << wrapped(completion_book_names(), "      ")
      << "\n"
         "    )\n"
         "    local expl\n"
         "    _wanted books expl 'book name' compadd -M 'm:{A-Z}={a-z}' -a books\n"
         "    ;;\n";
  // Free text: say what is expected.
  for (const OptionDoc& option : Options) {
    if (option.value.empty() || value_state(option) == "lookup") continue;
    out << "  " << value_state(option) << ") _message '" << option.value << "' ;;\n";
  }
  out << "esac\n";
  return out.str();
}

std::string fish_completion() {
  std::ostringstream out;
  out << "# fish completion for lumo_app\n"
         "# Generated by gen_docs from the book table; do not edit.\n"
         "\n"
         "function __lumo_app_expects\n"
         "    set -l expect option\n"
         "    for word in (commandline -opc)[2..-1]\n"
         "        if test $expect = option\n"
         "            switch $word\n"
      << state_branches("                case ", " ", "\n                    set expect ", "\n")
      << "            end\n"
         "        else\n"
         "            set expect option\n"
         "        end\n"
         "    end\n"
         "    test $expect = $argv[1]\n"
         "end\n"
         "\n"
         "complete -c lumo_app -f\n";
  for (const OptionDoc& option : Options)
    out << "complete -c lumo_app -n '__lumo_app_expects option' -s "
        << option.spelling.short_form.substr(1) << " -l " << option.spelling.long_form.substr(2)
        << " -d '" << option.summary << "'\n";
  out << "complete -c lumo_app -n '__lumo_app_expects lookup' -d 'book name' -a '"
      << joined(completion_book_names(), " ") << "'\n";
  return out.str();
}

bool write_file(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
  file.close();
  if (!file) std::cerr << "gen_docs: cannot write " << path << '\n';
  return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: gen_docs OUTPUT_DIR VERSION DATE\n";
    return 2;
  }
  const std::string dir = argv[1];
  const bool written = write_file(dir + "/lumo_app.1", manual_page(argv[2], argv[3])) &&
                       write_file(dir + "/lumo_app.bash", bash_completion()) &&
                       write_file(dir + "/_lumo_app", zsh_completion()) &&
                       write_file(dir + "/lumo_app.fish", fish_completion());
  return written ? 0 : 1;
}
