// Looks up John 3:16 through the installed library and prints it as
// lumo_app prints a verse line.
#include <lumo/lumo.h>

#include <iostream>

int main() {
  for (const lumo::LookupItem& item : lumo::lookup_passages("Jn 3:16")) {
    if (item.kind != lumo::LookupItemKind::Passage) continue;
    for (unsigned i = item.first; i <= item.last; ++i) {
      const lumo::Verse verse = lumo::verse_at(static_cast<lumo::VerseIndex>(i));
      std::cout << verse.book_code << ' ' << verse.chapter << ':' << verse.verse << ' '
                << verse.text << '\n';
    }
  }
}
