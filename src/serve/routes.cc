/*
 * Holds the table of routes and dispatches a request target to the first entry whose path matches,
 * then adjusts the reply by family. Each entry pairs a path and match kind with a handler, a route
 * label for counting, and the forms and parameters that the page at / lists. The same table feeds
 * index_page, is_service_target and route_request, so a new route needs only a row. The order of
 * the rows decides which entry takes a path, and any handler failure becomes a 500.
 */
#include "routes.h"

#include <optional>
#include <string>
#include <utility>

#include "compatible_routes.h"
#include "own_routes.h"
#include "route_support.h"
#include "study_routes.h"

namespace lumo::serve {

namespace {

// Live gives Cache-Control no-store, so each probe sees the server's state at that moment.
Reply healthz_answer(const RouteCall&) {
  Reply reply = json_reply(Route::Healthz, "{\"status\":\"ok\"}");
  reply.cache = CachePolicy::Live;
  return reply;
}

// Built as a JSON reply for its route and status, then relabelled as plain text.
Reply metrics_answer(const RouteCall&) {
  Reply reply = json_reply(Route::Metrics, metrics_text());
  reply.content_type = "text/plain; version=0.0.4; charset=utf-8";
  reply.cache = CachePolicy::Live;
  return reply;
}

// Declared ahead because the table below names it, while its body needs index_page, which reads
// the table.
Reply root_answer(const RouteCall& call);

Reply not_found_answer(const RouteCall&) {
  return error_reply(404, ErrorKind::NotFound, "not found");
}

// The @SEARCH_MODES@ and @SEARCH_ORDERS@ slots are replaced with the library's names by
// parameter_help when the page or manual is written.
constexpr ParameterDoc SearchParameters[] = {
    {"q", "SEARCH",
     "the terms every verse must hold: words and {phrases} as lumo_app -s finds them; in the "
     "modes that compare words also \"phrases\", -words left out and strong:H1696 (lumo(3))"},
    {"mode", "MODE",
     "how words are compared: @SEARCH_MODES@; the first, letters anywhere as lumo_app -s finds "
     "them, without it"},
    {"scope", "SCOPE",
     "the verses to search: OT, NT, a book (John), a range of books (Rom-Phm) or a reference "
     "(Ps 119, Matt 5-7); the whole Bible without it"},
    {"order", "ORDER",
     "@SEARCH_ORDERS@: the verses in the Bible's order, or the most relevant "
     "first (BM25); the first without it"},
    {"offset", "N", "the verses of the answer to skip; 0 without it"},
    {"limit", "N", "the most verses to give; all without it"},
    MarksParameter,
    StrongParameter,
};
constexpr ParameterDoc LookupParameters[] = {
    {"q", "LOOKUP", "references such as \"Ge 2:3-5; Ex 4:11\", as lumo_app -l reads them"},
    MarksParameter,
    StrongParameter,
};
constexpr ParameterDoc VotdParameters[] = {
    {"date", "YYYY-MM-DD", "the day; today (UTC) without it"},
    MarksParameter,
    StrongParameter,
};
// The routes that give verses, besides their own parameters.
constexpr ParameterDoc StudyParameters[] = {MarksParameter, StrongParameter};
constexpr ParameterDoc ReferencesParameters[] = {
    {"text", "TEXT", "prose in which to find references as people write them"},
    {"verses", "1", "give each reference's verses too"},
    MarksParameter,
    StrongParameter,
};
constexpr ParameterDoc PassageParameters[] = {
    {"ref", "REFERENCES",
     "references as people write them, such as \"1 John 3:16; Ps 23\" or \"Gn 1-2\""},
    MarksParameter,
    StrongParameter,
};
constexpr ParameterDoc ReferenceParameters[] = {
    {"verse_numbers", "true", "put each verse's number in front of it in the text member"},
    MarksParameter,
    StrongParameter,
};
// Listed once for the whole Compatible family through family_parameters, not on each entry.
constexpr ParameterDoc CompatibleParameters[] = {
    {"callback", "NAME", "answer as JSONP: a call of NAME, a JavaScript identifier or dotted name"},
    {"translation", "kjv", "the one translation served; any other is 404"},
};

// Forms are manual text only; routing uses the entry's path and match kind, not these.
constexpr RouteForm SearchForms[] = {
    {"/v1/search",
     "The verses that hold every term: the terms, the count of verses and of matches whatever "
     "the page, and the page's verses, each with where its matches stand ([start, end] byte "
     "offsets into its text)."},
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
    {"/v1/votd",
     "The verse of the day from a list of well-known verses: the same for everyone on that "
     "date, as the page shows it."},
};
constexpr RouteForm ReferencesForms[] = {
    {"/v1/references",
     "The references found in the text: where each stands, its book, OSIS and display forms, "
     "its status and its verse ranges."},
};
constexpr RouteForm PassageForms[] = {
    {"/v1/passage",
     "The verses of each reference, with the reason for a part that names no verse, the "
     "likely references for a misspelt book name (Jhon 3:16: John 3:16) and, for a whole "
     "chapter, the chapters before and after it."},
};
constexpr RouteForm LexiconForms[] = {
    {"/v1/lexicon/NUMBER",
     "The Strong's lexicon entry of NUMBER (H7225, G25): lemma, transliteration, pronunciation, "
     "derivation, definition, and the renderings of the KJV with how often each stands for it."},
};
// All four forms are served by one Tree entry whose handler gets the rest of the path.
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
     "with their joined text; a 404 for a misspelt book name lists the likely references."},
};
// The query form is handled inside root_answer, since matching looks at the path alone.
constexpr RouteForm RootForms[] = {
    {"/", "This list of routes, as a small HTML page."},
    {"/?random=verse", "A verse drawn at random, in the shape of /REFERENCE."},
};
constexpr RouteForm TranslationsForms[] = {{"/data", "The translations served: one, kjv."}};
constexpr RouteForm HealthzForms[] = {{"/healthz", "{\"status\":\"ok\"} while the server runs."}};
constexpr RouteForm MetricsForms[] = {
    {"/metrics",
     "Requests by route and status, a latency histogram, errors by kind and open connections, "
     "in the Prometheus text format."},
};

// One row a route, tried in order.
// clang-format off
constexpr RouteEntry Routes[] = {
    {"/healthz", PathMatch::Exact, Route::Healthz, RouteFamily::Service,
     healthz_answer, HealthzForms, {}},
    {"/metrics", PathMatch::Exact, Route::Metrics, RouteFamily::Service,
     metrics_answer, MetricsForms, {}},
    {"/v1/search", PathMatch::Exact, Route::Search, RouteFamily::Own,
     search_answer, SearchForms, SearchParameters},
    {"/v1/lookup", PathMatch::Exact, Route::Lookup, RouteFamily::Own,
     lookup_answer, LookupForms, LookupParameters},
    {"/v1/books", PathMatch::Exact, Route::Books, RouteFamily::Own,
     books_answer, BooksForms, {}},
    {"/v1/random", PathMatch::Exact, Route::Random, RouteFamily::Own,
     random_answer, RandomForms, StudyParameters},
    {"/v1/votd", PathMatch::Exact, Route::Votd, RouteFamily::Own,
     votd_answer, VotdForms, VotdParameters},
    {"/v1/verses/", PathMatch::Prefix, Route::Verses, RouteFamily::Own,
     verse_answer, VerseForms, StudyParameters},
    {"/v1/references", PathMatch::Exact, Route::References, RouteFamily::Own,
     references_answer, ReferencesForms, ReferencesParameters},
    {"/v1/passage", PathMatch::Exact, Route::Passage, RouteFamily::Own,
     passage_answer, PassageForms, PassageParameters},
    {"/v1/lexicon/", PathMatch::Prefix, Route::Lexicon, RouteFamily::Own,
     lexicon_answer, LexiconForms, {}},
    // No reference starts with "v1", and no other route may be taken for one.
    {"/v1", PathMatch::Tree, Route::Other, RouteFamily::Service,
     not_found_answer, {}, {}},
    {"/data", PathMatch::Exact, Route::Data, RouteFamily::Compatible,
     translations_answer, TranslationsForms, {}},
    {"/data/kjv", PathMatch::Tree, Route::Data, RouteFamily::Compatible,
     data_answer, DataForms, StudyParameters},
    {"/", PathMatch::Exact, Route::Index, RouteFamily::Compatible,
     root_answer, RootForms, {}},
    {"/", PathMatch::Any, Route::Reference, RouteFamily::Compatible,
     reference_answer, ReferenceForms, ReferenceParameters},
};
// clang-format on

// The rest of the path for the entry's handler, or nullopt when the entry
// does not take the path.
std::optional<std::string_view> match_path(const RouteEntry& entry, std::string_view path) {
  // Exact gives an empty rest. Prefix /v1/verses/ on /v1/verses/42 gives 42. Tree /v1 takes /v1
  // with rest empty and /v1/x with rest /x, but not /v1x, since the next character must be '/'.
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
      // Any drops only the leading '/', so /john 3:16 gives john 3:16; route_request has already
      // required the leading '/', so substr(1) is in range.
      return path.substr(1);
  }
  return std::nullopt;
}

// Only &, < and > are replaced, one character at a time, so the input &lt; comes out as &amp;lt;
// and shows literally.
std::string html_escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out += c;
  }
  return out;
}

void append_parameters(std::string& page, std::span<const ParameterDoc> parameters) {
  // Writes one dd line per parameter: name=value in code, then its help with slots filled.
  for (const ParameterDoc& parameter : parameters) {
    page += "<dd><code>";
    page += html_escaped(parameter.name);
    page += '=';
    page += html_escaped(parameter.value);
    page += "</code>: ";
    page += html_escaped(parameter_help(parameter));
    page += "</dd>\n";
  }
}

// The page at /: every route of the table with its parameters.
std::string index_page() {
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<title>lumo_serve</title>\n</head>\n<body>\n<h1>lumo_serve</h1>\n"
      "<p>The King James Bible as an HTTP JSON API. Paths and parameters are "
      "percent-encoded; in a query, + stands for a space.</p>\n";
  // Sections come in this order whatever the table's order; within a section, entries keep the
  // table's order.
  constexpr std::pair<RouteFamily, std::string_view> Families[] = {
      {RouteFamily::Own, "lumo's own routes"},
      {RouteFamily::Compatible, "Routes compatible with the public Bible JSON APIs"},
      {RouteFamily::Service, "Service"}};
  for (const auto& [family, title] : Families) {
    page += "<h2>";
    page += html_escaped(title);
    page += "</h2>\n<dl>\n";
    for (const RouteEntry& entry : Routes) {
      if (entry.family != family) continue;
      // An entry with no forms, such as the /v1 catch-all, prints no heading, and its parameter
      // list is empty too.
      for (const RouteForm& form : entry.forms) {
        page += "<dt><code>";
        page += html_escaped(form.path);
        page += "</code></dt>\n<dd>";
        page += html_escaped(form.help);
        page += "</dd>\n";
      }
      append_parameters(page, entry.parameters);
    }
    page += "</dl>\n";
    // Only the Compatible family has shared parameters, so only its section gets this list.
    if (!family_parameters(family).empty()) {
      page += "<p>Every one of these routes also takes:</p>\n<dl>\n";
      append_parameters(page, family_parameters(family));
      page += "</dl>\n";
    }
  }
  page += "</body>\n</html>\n";
  return page;
}

Reply root_answer(const RouteCall& call) {
  // Any random parameter diverts / from the index page. A value of verse in any case, or an empty
  // value, gives a random verse; any other value is a 404 counted under Route::Random.
  if (const std::string* random = find_parameter(call.target, "random")) {
    const std::string wanted = lower_ascii(*random);
    if (wanted == "verse" || wanted.empty()) return random_reference_answer(call);
    return error_reply(404, ErrorKind::NotFound, "random takes the value verse", Route::Random);
  }
  // Built on the first call and reused; a function-local static is initialised once, even across
  // threads.
  static const std::string page = index_page();
  // json_reply sets the route and status; the content type is then changed to HTML.
  Reply reply = json_reply(Route::Index, page);
  reply.content_type = "text/html; charset=utf-8";
  return reply;
}

}  // namespace

std::span<const RouteEntry> route_table() {
  return Routes;
}

std::span<const ParameterDoc> family_parameters(RouteFamily family) {
  // Every other family returns an empty span.
  if (family == RouteFamily::Compatible) return CompatibleParameters;
  return {};
}

std::string parameter_help(const ParameterDoc& parameter) {
  constexpr std::pair<std::string_view, std::string (*)()> Slots[] = {
      {"@SEARCH_MODES@", search_mode_names},
      {"@SEARCH_ORDERS@", search_order_names},
  };
  std::string help(parameter.help);
  // Each slot is filled at its first occurrence only; help with no slots is returned unchanged.
  for (const auto& [slot, names] : Slots)
    if (const std::size_t at = help.find(slot); at != std::string::npos)
      help.replace(at, slot.size(), names());
  return help;
}

bool is_service_target(std::string_view raw_target) {
  // Works on the raw path before '?', undecoded, and only on Exact Service rows: /healthz?x=1
  // matches, but a percent-encoded spelling does not match here.
  const std::string_view path = raw_target.substr(0, raw_target.find('?'));
  for (const RouteEntry& entry : Routes)
    if (entry.family == RouteFamily::Service && entry.match == PathMatch::Exact &&
        entry.path == path)
      return true;
  return false;
}

Reply route_request(std::string_view raw_target, const RouteLimits& limits,
                    const RequestInfo& request, std::span<const RouteEntry> table) {
  // The target is decoded once here; handlers get the decoded target and the rest of its path.
  const std::optional<Target> decoded = parse_target(raw_target);
  if (!decoded)
    return error_reply(400, ErrorKind::BadRequest,
                       "the request target has a bad percent escape, a NUL or text that is not "
                       "UTF-8");
  // This check also protects the Any rule, which drops the first character.
  if (!decoded->path.starts_with('/'))
    return error_reply(400, ErrorKind::BadRequest, "the request target must start with '/'");
  // The first match wins, so row order matters. The /v1 Tree row turns any other /v1 path into a
  // 404 before the Any row could read it as a reference. The "/" Exact row takes the bare root. A
  // path such as /data/x, which neither /data row takes, falls through to the reference route.
  for (const RouteEntry& entry : table) {
    const std::optional<std::string_view> rest = match_path(entry, decoded->path);
    if (!rest) continue;
    // The try also covers with_compatible_parameters; any exception becomes a 500 labelled with
    // the entry's route, so metrics count it under that route.
    try {
      // Any reply, whatever its status, ends the search; a handler cannot pass the path on.
      Reply reply = entry.answer(RouteCall{*decoded, *rest, limits, request});
      if (entry.family == RouteFamily::Compatible) {
        // Compatible replies get the family's shared parameters applied and are marked as varying
        // with X-Single-Chapter-Book-Matching, a field that reaches their handlers through
        // RequestInfo.
        reply = with_compatible_parameters(std::move(reply), *decoded);
        reply.varies_by_matching = true;
      }
      return reply;
    } catch (...) {
      // What failed is no business of the client's, and may hold its input.
      return error_reply(500, ErrorKind::Internal, "internal error", entry.route);
    }
  }
  // Reached only when no row takes the path; the default table's Any row takes every path, so this
  // serves only tables passed in without such a row.
  return error_reply(404, ErrorKind::NotFound, "not found");
}

}  // namespace lumo::serve
