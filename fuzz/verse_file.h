// The verses as the model sees them: read from the corpus source file on
// disk, not from the data built into the program, and lower-cased by ICU.
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "icu_lower.h"

namespace lumo::model {

struct FileVerse {
  std::string code;  // "Gen"
  int book;          // 1 to 66, by the order in which the codes first appear
  int chapter;
  int verse;
  std::string printed;  // the line the program prints, line feed included
  std::string folded;   // the lower-cased verse text that a search looks in
};

inline const std::vector<FileVerse>& file_verses() {
  static const std::vector<FileVerse> verses = [] {
    std::vector<FileVerse> all;
    std::ifstream in(LUMO_VERSE_FILE);
    // "Gen 001:001|In the beginning ..."
    for (std::string record; std::getline(in, record);) {
      FileVerse v;
      v.code = record.substr(0, 3);
      v.book = all.empty() ? 1 : all.back().book + (all.back().code != v.code);
      v.chapter = std::stoi(record.substr(4, 3));
      v.verse = std::stoi(record.substr(8, 3));
      const std::string text = record.substr(12);
      v.printed = v.code + " " + std::to_string(v.chapter) + ":" + std::to_string(v.verse) + " " +
                  text + "\n";
      v.folded = icu_lower(text);
      all.push_back(std::move(v));
    }
    if (all.size() != 31103) std::abort();
    return all;
  }();
  return verses;
}

}  // namespace lumo::model
