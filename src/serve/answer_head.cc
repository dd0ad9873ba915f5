#include "answer_head.h"

namespace lumo::serve {

void decide_answer_head(const RequestHead& request, const Reply& reply, ResponseHead head,
                        std::size_t first_piece, bool whole, bool keep_alive,
                        std::int64_t unix_seconds, AnswerHead& out) {
  out.etag.clear();
  out.cache_control.clear();
  out.not_modified = false;
  head.version = request.version == 10 ? 10 : 11;
  head.keep_alive = keep_alive;
  head.vary_matching = reply.varies_by_matching;
  const bool compressible = head.content_type.starts_with("application/json") ||
                            head.content_type.starts_with("application/javascript") ||
                            head.content_type.starts_with("text/");
  head.vary_encoding = compressible && (!whole || first_piece >= GzipThreshold);
  head.gzip = head.vary_encoding && request.accepts_gzip;
  if (reply.status == 200) {
    out.cache_control = cache_control(reply.cache, unix_seconds);
    if (reply.cache == CachePolicy::Text || reply.cache == CachePolicy::Daily) {
      const std::string day =
          reply.cache == CachePolicy::Daily ? std::to_string(unix_seconds / 86400) : "";
      // The tag names the encoding too: a cache must not give a client the
      // gzip bytes of a plain answer it validated.
      out.etag = entity_tag(
          {request.target, request.host, request.single_chapter_book_matching, day}, head.gzip);
      if (!request.if_none_match.empty() && none_match_holds(request.if_none_match, out.etag)) {
        out.not_modified = true;
        head.status = 304;
        head.content_type = {};
        head.gzip = false;
        head.framing = Framing::None;
      }
    }
  } else {
    out.cache_control = "no-store";
  }
  head.etag = out.etag;
  head.cache_control = out.cache_control;
  if (!out.not_modified) {
    // HTTP/1.1 takes chunks; an HTTP/1.0 client reads to the end of the
    // connection, which then cannot be kept.
    if (whole) {
      head.framing = Framing::Length;
    } else {
      head.framing = request.version == 10 ? Framing::Close : Framing::Chunked;
      if (head.framing == Framing::Close && request.method != Method::Head) head.keep_alive = false;
    }
  }
  out.head = head;
}

}  // namespace lumo::serve
