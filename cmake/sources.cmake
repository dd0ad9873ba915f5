# The sources of each layer, listed by hand so that a new file joins a target
# only when someone puts it there. Paths are relative to the source root.

# The library (what lumo-dev installs): public API, the search, lookup and
# reference-recognizing engines, the corpus and the text helpers. Nothing
# here prints or exits.
set(LUMO_LIBRARY_SOURCES
  src/api/arguments.cc
  src/api/book_facts.cc
  src/api/books.cc
  src/api/daily_verses.cc
  src/api/data_sets.cc
  src/api/find_book.cc
  src/api/lumo.cc
  src/api/names.cc
  src/api/references.cc
  src/api/scope.cc
  src/api/search.cc
  src/api/search_names.cc
  src/api/suggest.cc
  src/corpus/data_set.cc
  src/corpus/finder.cc
  src/corpus/prefault.cc
  src/corpus/verses.cc
  src/lookup/book_names.cc
  src/lookup/lookup.cc
  src/lookup/normalize.cc
  src/lookup/reference_machine.cc
  src/recognize/book_forms.cc
  src/recognize/canon.cc
  src/recognize/characters.cc
  src/recognize/format.cc
  src/recognize/recognize.cc
  src/search/matcher.cc
  src/search/parse.cc
  src/search/query.cc
  src/search/rank.cc
  src/search/spans.cc
  src/search/substring_matches.cc
  src/search/word_index.cc
  src/search/word_index_builder.cc
  src/search/word_search.cc
  src/text/lower_case.cc
  src/text/utf8.cc
  src/text/white_space.cc)

# The KJV's marks, the Strong's numbers and the lexicon (lumo/study.h): each
# file reads one blob of the study data, so a program that calls none of them
# (lumo_app) links none of the data.
set(LUMO_STUDY_SOURCES
  src/api/lexicon.cc
  src/api/marks.cc
  src/api/strong_terms.cc
  src/api/strongs.cc)

# The front end of lumo_app, which the web's engine also runs in process:
# the argument walk, the help, the printing of verses, searches and lookups,
# the checked writer, fatal exits, and the whole run as a value.
set(LUMO_CLI_SOURCES
  src/cli/captured_run.cc
  src/cli/command_line.cc
  src/cli/fatal.cc
  src/cli/help.cc
  src/cli/writer.cc
  src/cli/run.cc)

# The HTTP server lumo_serve: options, routes and their JSON, metrics, the
# access log and the connections. It reaches the Bible through the public
# header alone.
set(LUMO_SERVE_SOURCES
  src/serve/access_log.cc
  src/serve/answer.cc
  src/serve/answer_cache.cc
  src/serve/answer_head.cc
  src/serve/compatible_routes.cc
  src/serve/json.cc
  src/serve/metrics.cc
  src/serve/options.cc
  src/serve/own_routes.cc
  src/serve/query.cc
  src/serve/reply.cc
  src/serve/request_head.cc
  src/serve/response.cc
  src/serve/route_support.cc
  src/serve/routes.cc
  src/serve/server.cc
  src/serve/study_routes.cc)
