// Uses the installed library as any other program would, one call of each
// kind: looks up John 3:16 and prints it as lumo_app does, counts the hits of
// a search, finds a verse and a book, reads the references in a sentence and
// writes them again, and names the library's version. Built as C++17 and as
// C++20 (tests/install_test.sh).
#include <lumo/lumo.h>

#include <iostream>

static_assert(LUMO_VERSION_MAJOR >= 2, "the version macros come with the header");

int main() {
  if (!lumo::valid_utf8("Jn 3:16")) return 1;
  lumo::walk_lookup("Jn 3:16", [](const lumo::LookupGroup& group) {
    for (const lumo::VerseRange& passage : group.passages)
      std::cout << lumo::printed_lines(passage);
  });
  const lumo::SearchResult found = lumo::search_verses("{hairs of your head}");
  std::cout << found.hits.size() << " hits of " << found.terms.size() << " term\n";
  const lumo::Verse verse = lumo::verse_at(*lumo::find_verse(43, 3, 16));
  const lumo::Book& book = lumo::book_at(verse.book);
  std::cout << verse.osis << '.' << verse.chapter << '.' << verse.verse << ' ' << book.name << ' '
            << book.chapter_count() << ' ' << lumo::books().size() << ' '
            << lumo::lookup("x")[0].problems[0].message << ' ' << lumo::verse_count() << '\n';
  const std::vector<lumo::FoundReference> references = lumo::find_references("1 Jn 4:8; Ps 151");
  std::cout << references[0].osis << ' '
            << (references[1].status == lumo::ReferenceStatus::NoSuchChapter) << ' '
            << lumo::name_of(references[1].status) << ' '
            << lumo::format_reference(references[0].ranges) << '\n';
  const lumo::Book* song = lumo::find_book("Song of Songs");
  std::cout << song->usfm() << ' ' << lumo::name_of(song->testament()) << ' '
            << lumo::find_book("Ps")->heading() << ' ' << song->aliases.back() << '\n';
  std::cout << "lumo " << LUMO_VERSION_MAJOR << '.' << LUMO_VERSION_MINOR << '.'
            << LUMO_VERSION_PATCH << '\n';
}
