// The routes compatible with the public Bible JSON APIs: /data/kjv/... and
// GET /{reference}, in the shapes their clients read.
#pragma once

#include "routes.h"

namespace lumo::serve {

// /data/kjv and below; call.rest is what follows "/data/kjv".
Reply data_answer(const RouteCall& call);

// GET /{reference}: the verses of the references the path names.
Reply reference_answer(const RouteCall& call);

// /data: the translations served, one.
Reply translations_answer(const RouteCall& call);

// /?random=verse: a verse drawn at random, in the shape of GET /{reference}.
Reply random_reference_answer(const RouteCall& call);

// What every compatible route does with ?translation= and ?callback=, given
// the route's own reply.
Reply with_compatible_parameters(Reply reply, const Target& target);

}  // namespace lumo::serve
