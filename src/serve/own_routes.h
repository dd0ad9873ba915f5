// lumo's own routes, under /v1: verses in lumo's shape, searches and
// lookups as lumo_app gives them, references found in text.
#pragma once

#include "routes.h"

namespace lumo::serve {

Reply search_answer(const RouteCall& call);
Reply lookup_answer(const RouteCall& call);
Reply books_answer(const RouteCall& call);
Reply verse_answer(const RouteCall& call);
Reply random_answer(const RouteCall& call);
Reply votd_answer(const RouteCall& call);
Reply references_answer(const RouteCall& call);
Reply passage_answer(const RouteCall& call);

}  // namespace lumo::serve
