/*
 * Writes an answer's status line and fields from a ResponseHead, frames body pieces as chunks,
 * derives Cache-Control values and entity tags, tests If-None-Match lists and wraps zlib's deflate
 * as a gzip stream. append_head comes first, and its framing decides how the body follows: raw
 * bytes, append_chunk pieces closed by LastChunk, or bytes until the connection closes. A Gzip
 * must be started before add, and an add with last ends it.
 */
#include "response.h"

#include <cstdio>
#include <stdexcept>

#include "lumo/lumo.h"

namespace lumo::serve {

namespace {

std::string_view reason(unsigned status) {
  switch (status) {
    case 200:
      return "OK";
    case 204:
      return "No Content";
    case 304:
      return "Not Modified";
    case 400:
      return "Bad Request";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 413:
      return "Payload Too Large";
    case 414:
      return "URI Too Long";
    case 431:
      return "Request Header Fields Too Large";
    case 500:
      return "Internal Server Error";
    case 505:
      return "HTTP Version Not Supported";
  }
  return "Unknown";
}

void append_field(std::string& out, std::string_view name, std::string_view value) {
  out += name;
  out += ": ";
  out += value;
  out += "\r\n";
}

// 24 bytes hold the 20 digits of the largest 64-bit value plus the terminator, so n is always the
// full length.
void append_number(std::string& out, std::uint64_t value) {
  char digits[24];
  const int n =
      std::snprintf(digits, sizeof digits, "%llu", static_cast<unsigned long long>(value));
  out.append(digits, static_cast<std::size_t>(n));
}

// How long a text answer may be kept: the text never changes within a
// version, and a week lets a new version reach every client soon.
constexpr std::int64_t TextMaxAge = 7 * 24 * 3600;

// Bytes pass through unsigned char so those above 0x7f are not sign-extended; the multiply wraps
// modulo 2^64.
std::uint64_t fnv1a(std::uint64_t hash, std::string_view text) {
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3u;
  }
  return hash;
}

// Empty or all-blank text returns an empty view here, so substr is never reached with npos.
std::string_view trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

void append_head(std::string& out, const ResponseHead& head) {
  out += head.version == 10 ? "HTTP/1.0 " : "HTTP/1.1 ";
  append_number(out, head.status);
  out += ' ';
  out += reason(head.status);
  out += "\r\n";
  if (!head.content_type.empty()) append_field(out, "Content-Type", head.content_type);
  append_field(out, "Access-Control-Allow-Origin", "*");
  append_field(out, "X-Content-Type-Options", "nosniff");
  if (head.allow) append_field(out, "Allow", "GET, HEAD, OPTIONS");
  if (head.preflight) {
    append_field(out, "Access-Control-Allow-Methods", "GET, HEAD, OPTIONS");
    if (!head.allowed_headers.empty())
      append_field(out, "Access-Control-Allow-Headers", head.allowed_headers);
    append_field(out, "Access-Control-Max-Age", "86400");
  }
  if (!head.etag.empty()) append_field(out, "ETag", head.etag);
  if (!head.cache_control.empty()) append_field(out, "Cache-Control", head.cache_control);
  if (head.vary_encoding && head.vary_matching)
    append_field(out, "Vary", "Accept-Encoding, X-Single-Chapter-Book-Matching");
  else if (head.vary_encoding)
    append_field(out, "Vary", "Accept-Encoding");
  else if (head.vary_matching)
    append_field(out, "Vary", "X-Single-Chapter-Book-Matching");
  if (head.gzip) append_field(out, "Content-Encoding", "gzip");
  switch (head.framing) {
    case Framing::Length:
      out += "Content-Length: ";
      append_number(out, head.length);
      out += "\r\n";
      break;
    case Framing::Chunked:
      append_field(out, "Transfer-Encoding", "chunked");
      break;
    case Framing::Close:
    case Framing::None:
      break;
  }
  // HTTP/1.1 connections persist by default, so only a 1.0 client needs keep-alive spelled out.
  if (!head.keep_alive)
    append_field(out, "Connection", "close");
  else if (head.version == 10)
    append_field(out, "Connection", "keep-alive");
  out += "\r\n";
}

void append_chunk(std::string& out, std::string_view data) {
  // A chunk of size 0 ends the body, so empty data must write nothing.
  if (data.empty()) return;
  char size[24];
  // The size is written in hexadecimal: 300 bytes give 12c followed by CRLF.
  const int n = std::snprintf(size, sizeof size, "%zx\r\n", data.size());
  out.append(size, static_cast<std::size_t>(n));
  out += data;
  out += "\r\n";
}

std::string cache_control(CachePolicy policy, std::int64_t unix_seconds) {
  switch (policy) {
    case CachePolicy::Text:
      return "public, max-age=" + std::to_string(TextMaxAge);
    case CachePolicy::Daily:
      // Lasts until the next multiple of 86400 Unix seconds: at 3600 seconds past one, max-age is
      // 82800.
      return "public, max-age=" + std::to_string(86400 - unix_seconds % 86400);
    case CachePolicy::Random:
      return "public, max-age=0";
    case CachePolicy::Live:
      return "no-store";
  }
  return "no-store";
}

std::string entity_tag(std::initializer_list<std::string_view> parts, bool gzip) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  // Each part is followed by a newline, so the parts ab, c and the parts a, bc hash differently.
  for (const std::string_view part : parts) hash = fnv1a(fnv1a(hash, part), "\n");
  char text[64];
  // The tag reads MAJOR.MINOR.PATCH, a dash, 16 hex digits and -gzip for a compressed body, all in
  // quotes, so every tag changes with the version.
  const int n = std::snprintf(text, sizeof text, "\"%d.%d.%d-%016llx%s\"", LUMO_VERSION_MAJOR,
                              LUMO_VERSION_MINOR, LUMO_VERSION_PATCH,
                              static_cast<unsigned long long>(hash), gzip ? "-gzip" : "");
  return std::string(text, static_cast<std::size_t>(n));
}

bool none_match_holds(std::string_view list, std::string_view tag) {
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    std::string_view item = trim(list.substr(0, comma));
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    if (item == "*") return true;
    // Weak comparison: an item W/"x" matches the tag "x"; the tag itself is compared as given.
    if (item.starts_with("W/")) item.remove_prefix(2);
    if (item == tag) return true;
  }
  return false;
}

Gzip::~Gzip() {
  end();
}

void Gzip::start(bool fast) {
  // Frees any earlier stream so one object can be started again; zeroing stream_ leaves zlib its
  // default allocator.
  end();
  stream_ = {};
  // A whole answer: a window of 2^15 with a gzip wrapper (31) and zlib's
  // own memory level, 256 KiB of state for the moment it takes. A stream
  // keeps its state as long as its slowest client: a window of 2^13 (29)
  // and memory level 6 hold it to 64 KiB, for some 4% more bytes.
  const int level = fast ? Z_BEST_SPEED : Z_DEFAULT_COMPRESSION;
  const int window = fast ? 29 : 31;
  const int memory = fast ? 6 : 8;
  if (deflateInit2(&stream_, level, Z_DEFLATED, window, memory, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("zlib could not start a stream");
  // Set only after a successful init, so end never frees a stream that failed to start.
  active_ = true;
}

void Gzip::add(std::string_view data, bool last, std::string& out) {
  stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream_.avail_in = static_cast<uInt>(data.size());
  // A sync flush sends every byte given so far while keeping the stream open; Z_FINISH also writes
  // the trailer.
  const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
  for (;;) {
    const std::size_t at = out.size();
    // Each pass grows out by a bound for the input still unread, plus a margin, then cuts it back
    // to what deflate wrote.
    const std::size_t room = deflateBound(&stream_, stream_.avail_in) + 64;
    out.resize(at + room);
    stream_.next_out = reinterpret_cast<Bytef*>(out.data() + at);
    stream_.avail_out = static_cast<uInt>(room);
    const int status = deflate(&stream_, flush);
    out.resize(at + room - stream_.avail_out);
    if (status == Z_STREAM_ERROR) throw std::runtime_error("zlib failed");
    // A sync flush is done when all input is taken and deflate left room unused; a finish is done
    // only at Z_STREAM_END. Otherwise the loop grows out and runs again.
    if (last ? status == Z_STREAM_END : (stream_.avail_in == 0 && stream_.avail_out != 0)) break;
  }
  if (last) end();
}

void Gzip::end() {
  // Does nothing without an active stream, so the destructor, start and add may each call it.
  if (!active_) return;
  deflateEnd(&stream_);
  active_ = false;
}

}  // namespace lumo::serve
