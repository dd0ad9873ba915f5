// Whole answers of the text routes, kept by each worker as sent: the text
// never changes while the server runs, so a repeated request (the same
// target, host, encoding and framing) is answered by a copy. Bounded in
// bytes; full, it starts again empty.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "metrics.h"
#include "request_head.h"

namespace lumo::serve {

struct AnswerCache {
  struct Entry {
    std::string bytes;  // the head, then the body
    std::size_t head_size = 0;
    Route route = Route::Other;
  };
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const {
      return std::hash<std::string_view>()(key);
    }
  };
  static constexpr std::size_t ByteLimit = 4 << 20;
  static constexpr std::size_t EntryLimit = 16 * 1024;
  std::unordered_map<std::string, Entry, Hash, std::equal_to<>> entries;
  std::size_t bytes = 0;
};

// The key of a request: all an answer of the text routes depends on.
void answer_cache_key(const RequestHead& request, bool keep_alive, std::string& key);

// The answer kept under `key`, or null.
const AnswerCache::Entry* find_answer(const AnswerCache& cache, std::string_view key);

// Keeps `bytes` (`head_size` of head, then the body) under `key`. An answer
// over EntryLimit is not kept; one that would take the cache past ByteLimit
// empties it first.
void keep_answer(AnswerCache& cache, std::string key, std::string_view bytes, std::size_t head_size,
                 Route route);

}  // namespace lumo::serve
