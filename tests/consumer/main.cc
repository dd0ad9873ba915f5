// Uses the installed library as any other program would: looks up John 3:16,
// counts the hits of a search and names the library's version.
#include <lumo/lumo.h>

#include <iostream>

static_assert(LUMO_VERSION_MAJOR >= 1, "the version macros come with the header");

int main() {
  for (const lumo::LookupItem& item : lumo::lookup_passages("Jn 3:16")) {
    if (item.kind != lumo::LookupItemKind::Passage) continue;
    for (std::size_t i = item.first; i <= item.last; ++i) {
      const lumo::Verse verse = lumo::verse_at(i);
      std::cout << verse.book_code << ' ' << verse.chapter << ':' << verse.verse << ' '
                << verse.text << '\n';
    }
  }
  std::cout << lumo::search_verses("{hairs of your head}").hits.size() << " hits\n";
  std::cout << "lumo " << LUMO_VERSION_MAJOR << '.' << LUMO_VERSION_MINOR << '.'
            << LUMO_VERSION_PATCH << '\n';
}
