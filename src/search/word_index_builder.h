// Makes the word index (the body of the data set "words", laid out as
// word_index_format.h says) from the printed lines of the corpus and the
// table of word forms (src/search/data/forms.txt). The build makes it so for
// the native library; the WebAssembly module, which is handed only the table
// of forms, makes the same bytes when the index is first needed.
#pragma once

#include <string>
#include <string_view>

namespace lumo {

// `lines` are the printed lines of every verse, back to back, each ending in
// a line feed; `forms` holds lines of a word and its forms, '#' lines being
// comments. Throws std::invalid_argument when the forms name a word the
// corpus lacks or the lines are not the corpus's.
std::string build_word_index(std::string_view lines, std::string_view forms);

}  // namespace lumo
