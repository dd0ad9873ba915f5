// The scope of a search: the verses it may find, named as a reader would.
#pragma once

#include <string_view>
#include <vector>

#include "lumo/types.h"

namespace lumo {

// The verses `scope` names, as ascending ranges that neither overlap nor
// touch: the whole Bible for "", then OT or NT (any case, or written out
// "Old Testament"), a book in any form a reader writes it ("John", "1 Cor",
// "Song of Songs"), two books joined by '-' or '–' and all between them
// ("Rom-Phm"), a lookup as lumo_app --lookup reads it ("Gen 1:1-exo 2:3;
// Rev 22") or references as people write them ("Ps 119", "Matt 5-7",
// "1 John 3"). Throws std::invalid_argument for anything else, or for a
// scope that names no verse.
std::vector<VerseRange> resolve_scope(std::string_view scope);

}  // namespace lumo
