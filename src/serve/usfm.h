// The upper-case USFM book codes ("GEN", "JHN", "1JN") that the widely used
// public Bible JSON APIs put in `book_id`, so their clients find the same ids.
#pragma once

#include <array>
#include <string_view>

#include "lumo/types.h"

namespace lumo::serve {

// By BookIndex - 1.
inline constexpr std::array<std::string_view, BookCount> UsfmCodeTable = {
    "GEN", "EXO", "LEV", "NUM", "DEU", "JOS", "JDG", "RUT", "1SA", "2SA", "1KI",
    "2KI", "1CH", "2CH", "EZR", "NEH", "EST", "JOB", "PSA", "PRO", "ECC", "SNG",
    "ISA", "JER", "LAM", "EZK", "DAN", "HOS", "JOL", "AMO", "OBA", "JON", "MIC",
    "NAM", "HAB", "ZEP", "HAG", "ZEC", "MAL", "MAT", "MRK", "LUK", "JHN", "ACT",
    "ROM", "1CO", "2CO", "GAL", "EPH", "PHP", "COL", "1TH", "2TH", "1TI", "2TI",
    "TIT", "PHM", "HEB", "JAS", "1PE", "2PE", "1JN", "2JN", "3JN", "JUD", "REV",
};

// The code of book 1..66.
inline std::string_view usfm_code(unsigned book) {
  return UsfmCodeTable.at(book - 1);
}

}  // namespace lumo::serve
