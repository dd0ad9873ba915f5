// Carries out a search or a lookup and prints it as the program shows it.
#pragma once

#include <string_view>

#include "lumo/lumo.h"
#include "writer.h"

namespace lumo {

// Every verse that holds all the terms of the search string, then the hit
// count; a notice instead when the string has no term.
void run_search(Writer& out, std::string_view search);

// For each reference an empty line, the verse lines of its passages, and each
// problem's message on a line of its own.
void run_lookup(Writer& out, std::string_view lookup);

// The lines of a range of verses; nothing when first > last.
void print_verses(Writer& out, VerseRange range);

}  // namespace lumo
