/*
 * Builds cache keys from a request's version, framing, encoding, target, host and matching field.
 * It looks entries up by string_view through the map's transparent hash. It stores answers,
 * emptying the whole map whenever a new entry would pass ByteLimit.
 */
#include "answer_cache.h"

namespace lumo::serve {

void answer_cache_key(const RequestHead& request, bool keep_alive, std::string& key) {
  key.clear();
  // The three leading letters keep the key's layout fixed: an HTTP/1.0 request gets '0' and every
  // other version '1', then keep-alive or close, then gzip or plain.
  key += request.version == 10 ? '0' : '1';
  key += keep_alive ? 'k' : 'c';
  key += request.accepts_gzip ? 'g' : 'p';
  key += request.target;
  key += '\n';
  key += request.host;
  key += '\n';
  key += request.single_chapter_book_matching;
}

const AnswerCache::Entry* find_answer(const AnswerCache& cache, std::string_view key) {
  const auto found = cache.entries.find(key);
  return found == cache.entries.end() ? nullptr : &found->second;
}

void keep_answer(AnswerCache& cache, std::string key, std::string_view bytes, std::size_t head_size,
                 Route route) {
  if (bytes.size() > AnswerCache::EntryLimit) return;
  if (cache.bytes + bytes.size() + key.size() > AnswerCache::ByteLimit) {
    cache.entries.clear();
    cache.bytes = 0;
  }
  cache.bytes += bytes.size() + key.size();
  cache.entries.insert_or_assign(std::move(key),
                                 AnswerCache::Entry{std::string(bytes), head_size, route});
}

}  // namespace lumo::serve
