// The workers' cache of whole answers (serve/answer_cache.cc): what tells two
// requests' answers apart, and its bounds.
#include "serve/answer_cache.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "get_request.h"

namespace lumo::serve {
namespace {

using lumo::testing::get_request;

// answer_cache_key fills an out-parameter; this wrapper returns the key as a value so keys can be
// compared and put in a set. keep_alive defaults to a kept connection.
std::string key_of(const RequestHead& request, bool keep_alive = true) {
  std::string key;
  answer_cache_key(request, keep_alive, key);
  return key;
}

// Every variant goes into one set, so a key that repeats any earlier key fails, not just one that
// repeats the base key. The message names the part that was changed.
TEST(AnswerCache, EachPartOfARequestThatChangesTheAnswerChangesTheKey) {
  const RequestHead base = get_request("/john+3:16");
  std::set<std::string> keys{key_of(base)};
  const auto differs = [&keys](const std::string& key, const char* what) {
    EXPECT_TRUE(keys.insert(key).second) << what;
  };
  RequestHead request = base;
  request.target = "/john+3:17";
  differs(key_of(request), "target");
  // The target is not reset here: it changes from one path to a query form.
  request.target = "/v1/lookup?q=jn+3:16";
  differs(key_of(request), "query");
  request = base;
  request.host = "other.test";
  differs(key_of(request), "host, which /data's URLs name");
  request = base;
  request.accepts_gzip = true;
  differs(key_of(request), "encoding");
  request = base;
  request.version = 10;
  differs(key_of(request), "version");
  differs(key_of(base, false), "keep-alive");
  request = base;
  request.single_chapter_book_matching = "indifferent";
  differs(key_of(request), "X-Single-Chapter-Book-Matching");
  // Fields that change nothing of a 200 share it.
  request = base;
  request.if_none_match = "\"x\"";
  request.method = Method::Head;
  EXPECT_EQ(key_of(request), key_of(base));
}

TEST(AnswerCache, KeepsWhatFitsAndStartsAgainWhenFull) {
  AnswerCache cache;
  keep_answer(cache, "a", "head body", 5, Route::Reference);
  const AnswerCache::Entry* kept = find_answer(cache, "a");
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->bytes, "head body");
  EXPECT_EQ(kept->head_size, 5u);
  EXPECT_EQ(find_answer(cache, "b"), nullptr);
  // Too large to keep.
  keep_answer(cache, "large", std::string(AnswerCache::EntryLimit + 1, 'x'), 0, Route::Reference);
  EXPECT_EQ(find_answer(cache, "large"), nullptr);
  // Filled to its bound, it empties before it takes the next.
  const std::string answer(AnswerCache::EntryLimit - 16, 'x');
  std::size_t keys = 0;
  while (cache.bytes + answer.size() + 16 <= AnswerCache::ByteLimit)
    keep_answer(cache, std::to_string(keys++), answer, 0, Route::Reference);
  EXPECT_NE(find_answer(cache, "a"), nullptr);
  const std::string last(16, 'z');
  keep_answer(cache, last, answer, 0, Route::Reference);
  EXPECT_EQ(find_answer(cache, "a"), nullptr);
  EXPECT_NE(find_answer(cache, last), nullptr);
  EXPECT_LE(cache.bytes, AnswerCache::ByteLimit);
}

}  // namespace
}  // namespace lumo::serve
