// An answer's bytes on the wire: the status line and fields, the framing of
// the body (a length, chunks, or the end of the connection), gzip, and the
// validators that let clients keep answers.
#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "reply.h"

namespace lumo::serve {

enum class Framing : unsigned char {
  Length,   // Content-Length
  Chunked,  // Transfer-Encoding: chunked (HTTP/1.1)
  Close,    // the body ends with the connection (HTTP/1.0)
  None,     // no body at all (204, 304)
};

struct ResponseHead {
  unsigned version = 11;
  unsigned status = 200;
  std::string_view content_type;
  Framing framing = Framing::Length;
  std::size_t length = 0;
  bool gzip = false;
  // Vary: Accept-Encoding when the body could have been compressed, and
  // X-Single-Chapter-Book-Matching when that field changes the answer.
  bool vary_encoding = false;
  bool vary_matching = false;
  std::string_view etag;
  std::string_view cache_control;
  bool keep_alive = true;
  bool allow = false;                // Allow: GET, HEAD, OPTIONS
  bool preflight = false;            // the CORS preflight fields
  std::string_view allowed_headers;  // Access-Control-Allow-Headers, when asked
};

// Appends the status line and the fields, through the empty line.
void append_head(std::string& out, const ResponseHead& head);

// Appends `data` as one chunk (nothing for empty data).
void append_chunk(std::string& out, std::string_view data);
inline constexpr std::string_view LastChunk = "0\r\n\r\n";

// The Cache-Control of a reply's policy, at `now` for the daily one.
std::string cache_control(CachePolicy policy, std::int64_t unix_seconds);

// The ETag of the answer to a request: from the version, what the answer
// depends on (`parts`, joined) and the encoding. Quoted, ready to send.
std::string entity_tag(std::initializer_list<std::string_view> parts, bool gzip);

// Whether an If-None-Match list holds `tag` (weakly compared) or "*".
bool none_match_holds(std::string_view list, std::string_view tag);

// A gzip stream written a piece at a time: each piece ends in a flush, so a
// client can read every piece as it comes.
class Gzip {
 public:
  Gzip() = default;
  Gzip(const Gzip&) = delete;
  Gzip& operator=(const Gzip&) = delete;
  ~Gzip();

  // `fast` trades some size for speed and memory, for long answers, which
  // are streamed.
  void start(bool fast);
  // Appends the compressed `data` to `out`, flushed; with `last`, the stream
  // ends there.
  void add(std::string_view data, bool last, std::string& out);
  // Frees the stream's memory.
  void end();

 private:
  z_stream stream_{};
  bool active_ = false;
};

}  // namespace lumo::serve
