// The study parameters of the routes that give verses (marks=1, strong=1)
// and the lexicon's route.
#pragma once

#include <optional>

#include "json.h"
#include "routes.h"

namespace lumo::serve {

// One text for every route that takes them, in the manual.
inline constexpr ParameterDoc MarksParameter = {
    "marks", "1",
    "add to each verse its marks as a printed KJV shows them: \"marks\", spans of kind \"jesus\" "
    "(red letters), \"added\" (supplied words, in italics) or \"divine-name\" (small capitals), "
    "each with its start and end byte offsets; and where the verse has them, \"paragraph\": true, "
    "\"lines\" (where poetry lines begin), \"title\", \"subscription\" and \"notes\", each at the "
    "end of the words it names. The text stays as it is"};
inline constexpr ParameterDoc StrongParameter = {
    "strong", "1",
    "add to each verse \"words\": the spans of its words that carry Strong's numbers, such as "
    "{\"start\":7,\"end\":16,\"strong\":[\"H7225\"]}; /v1/lexicon/NUMBER has each number's entry"};

// What the target's marks and strong parameters ask for: "1" or "true" turns
// one on, "0" or "false" leaves it off; std::nullopt for any other value.
std::optional<StudyMembers> requested_study(const Target& target);

// The 400 of a marks or strong parameter of another value.
Reply bad_study(Route route);

// GET /v1/lexicon/NUMBER: the entry of H7225 or G25.
Reply lexicon_answer(const RouteCall& call);

}  // namespace lumo::serve
