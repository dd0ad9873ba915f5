#include "serve/routes.h"

#include <optional>

#include "serve/compatible_routes.h"
#include "serve/own_routes.h"

namespace lumo::serve {

namespace {

Reply healthz_answer(const RouteCall&) {
  return json_reply(Route::Healthz, "{\"status\":\"ok\"}");
}

Reply metrics_answer(const RouteCall&) {
  Reply reply = json_reply(Route::Metrics, metrics_text());
  reply.content_type = "text/plain; version=0.0.4; charset=utf-8";
  return reply;
}

Reply not_found_answer(const RouteCall&) {
  return error_reply(404, ErrorKind::NotFound, "not found");
}

constexpr ParameterDoc SearchParameters[] = {
    {"q", "SEARCH", "the words and {phrases} every verse must hold, as lumo_app -s finds them"},
};
constexpr ParameterDoc LookupParameters[] = {
    {"q", "LOOKUP", "references such as \"Ge 2:3-5; Ex 4:11\", as lumo_app -l reads them"},
};
constexpr ParameterDoc VotdParameters[] = {
    {"date", "YYYY-MM-DD", "the day; today (UTC) without it"},
};
constexpr ParameterDoc ReferencesParameters[] = {
    {"text", "TEXT", "prose in which to find references as people write them"},
};
constexpr ParameterDoc ReferenceParameters[] = {
    {"verse_numbers", "true", "put each verse's number in front of it in the text member"},
};
constexpr ParameterDoc CompatibleParameters[] = {
    {"callback", "NAME", "answer as JSONP: a call of NAME, a JavaScript identifier or dotted name"},
    {"translation", "kjv", "the one translation served; any other is 404"},
};

constexpr RouteForm SearchForms[] = {
    {"/v1/search",
     "The verses that hold every word and phrase: the terms, the count and the verses."},
};
constexpr RouteForm LookupForms[] = {
    {"/v1/lookup",
     "The passages of a lookup, one group per reference with its verses and problems. Long "
     "answers are sent in pieces as they are made."},
};
constexpr RouteForm BooksForms[] = {
    {"/v1/books", "The 66 books with their names, codes and verse ranges."},
};
constexpr RouteForm VerseForms[] = {
    {"/v1/verses/INDEX",
     "Verse INDEX in canonical order, 0 (Genesis 1:1) to 31102 (Revelation 22:21)."},
};
constexpr RouteForm RandomForms[] = {{"/v1/random", "A verse drawn at random."}};
constexpr RouteForm VotdForms[] = {
    {"/v1/votd", "The verse of the day: the same verse for everyone on that date."},
};
constexpr RouteForm ReferencesForms[] = {
    {"/v1/references",
     "The references found in the text: where each stands, its book, OSIS and display forms, "
     "its status and its verse ranges."},
};
constexpr RouteForm DataForms[] = {
    {"/data/kjv", "The books, each with its upper-case id such as JHN."},
    {"/data/kjv/BOOK", "The chapters of a book, named by id, name or abbreviation."},
    {"/data/kjv/BOOK/CHAPTER", "The verses of a chapter."},
    {"/data/kjv/random[/OT|/NT|/BOOK,BOOK...]",
     "A verse drawn at random from the whole Bible, a Testament or the books given."},
};
constexpr RouteForm ReferenceForms[] = {
    {"/REFERENCE",
     "The verses of the references the path names, such as /john 3:16 or /jn 3:16-18; rom 8:28, "
     "with their joined text."},
};
constexpr RouteForm HealthzForms[] = {{"/healthz", "{\"status\":\"ok\"} while the server runs."}};
constexpr RouteForm MetricsForms[] = {
    {"/metrics",
     "Requests by route and status, a latency histogram, errors by kind and open connections, "
     "in the Prometheus text format."},
};

constexpr RouteEntry Routes[] = {
    {"/healthz",
     PathMatch::Exact,
     Route::Healthz,
     RouteFamily::Service,
     healthz_answer,
     HealthzForms,
     {}},
    {"/metrics",
     PathMatch::Exact,
     Route::Metrics,
     RouteFamily::Service,
     metrics_answer,
     MetricsForms,
     {}},
    {"/v1/search", PathMatch::Exact, Route::Search, RouteFamily::Own, search_answer, SearchForms,
     SearchParameters},
    {"/v1/lookup", PathMatch::Exact, Route::Lookup, RouteFamily::Own, lookup_answer, LookupForms,
     LookupParameters},
    {"/v1/books", PathMatch::Exact, Route::Books, RouteFamily::Own, books_answer, BooksForms, {}},
    {"/v1/random",
     PathMatch::Exact,
     Route::Random,
     RouteFamily::Own,
     random_answer,
     RandomForms,
     {}},
    {"/v1/votd", PathMatch::Exact, Route::Votd, RouteFamily::Own, votd_answer, VotdForms,
     VotdParameters},
    {"/v1/verses/",
     PathMatch::Prefix,
     Route::Verses,
     RouteFamily::Own,
     verse_answer,
     VerseForms,
     {}},
    {"/v1/references", PathMatch::Exact, Route::References, RouteFamily::Own, references_answer,
     ReferencesForms, ReferencesParameters},
    {"/data/kjv",
     PathMatch::Tree,
     Route::Data,
     RouteFamily::Compatible,
     data_answer,
     DataForms,
     {}},
    // No reference starts with "v1", and no other route may be taken for one.
    {"/v1", PathMatch::Tree, Route::Other, RouteFamily::Service, not_found_answer, {}, {}},
    {"/", PathMatch::Exact, Route::Other, RouteFamily::Service, not_found_answer, {}, {}},
    {"/", PathMatch::Any, Route::Reference, RouteFamily::Compatible, reference_answer,
     ReferenceForms, ReferenceParameters},
};

// The rest of the path for the entry's handler, or nullopt when the entry
// does not take the path.
std::optional<std::string_view> match_path(const RouteEntry& entry, std::string_view path) {
  switch (entry.match) {
    case PathMatch::Exact:
      if (path == entry.path) return std::string_view();
      break;
    case PathMatch::Prefix:
      if (path.starts_with(entry.path)) return path.substr(entry.path.size());
      break;
    case PathMatch::Tree:
      if (path.starts_with(entry.path) &&
          (path.size() == entry.path.size() || path[entry.path.size()] == '/'))
        return path.substr(entry.path.size());
      break;
    case PathMatch::Any:
      return path.substr(1);
  }
  return std::nullopt;
}

}  // namespace

std::span<const RouteEntry> route_table() {
  return Routes;
}

std::span<const ParameterDoc> family_parameters(RouteFamily family) {
  if (family == RouteFamily::Compatible) return CompatibleParameters;
  return {};
}

Reply route_request(std::string_view raw_target, const RouteLimits& limits,
                    std::span<const RouteEntry> table) {
  const std::optional<Target> decoded = parse_target(raw_target);
  if (!decoded)
    return error_reply(400, ErrorKind::BadRequest,
                       "the request target has a bad percent escape, a NUL or text that is not "
                       "UTF-8");
  if (!decoded->path.starts_with('/'))
    return error_reply(400, ErrorKind::BadRequest, "the request target must start with '/'");
  for (const RouteEntry& entry : table) {
    const std::optional<std::string_view> rest = match_path(entry, decoded->path);
    if (!rest) continue;
    try {
      Reply reply = entry.answer(RouteCall{*decoded, *rest, limits});
      if (entry.family == RouteFamily::Compatible)
        reply = with_compatible_parameters(std::move(reply), *decoded);
      return reply;
    } catch (...) {
      // What failed is no business of the client's, and may hold its input.
      return error_reply(500, ErrorKind::Internal, "internal error", entry.route);
    }
  }
  return error_reply(404, ErrorKind::NotFound, "not found");
}

}  // namespace lumo::serve
