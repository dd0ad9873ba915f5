#include "server.h"

#include <linux/sockios.h>
#include <malloc.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "access_log.h"
#include "answer_cache.h"
#include "answer_head.h"
#include "metrics.h"
#include "request_head.h"
#include "response.h"
#include "routes.h"

namespace lumo::serve {

namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;

// The request line and header fields together.
constexpr std::size_t HeaderLimit = 16 * 1024;
// The size of an answer's first piece; an answer that fits in it is sent
// whole, with its length.
constexpr std::size_t FirstPieceBudget = 64 * 1024;
// The size of each later piece: what a connection whose client stopped
// reading holds of its answer, besides what the kernel holds.
constexpr std::size_t PieceBudget = 16 * 1024;
// How long a worker makes pieces before it lets other work run.
constexpr std::chrono::microseconds MakingSlice{2000};
// The most connections a worker takes at once from the listening socket.
constexpr int AcceptBatch = 256;
// How often each worker looks at its connections' deadlines.
constexpr std::chrono::milliseconds Tick{200};
// What a refused request may still send before its connection is closed.
constexpr std::size_t LingerLimit = 256 * 1024;
// The most bytes of an answer the kernel holds unsent for a connection.
constexpr int UnsentLimit = 16 * 1024;
// A buffer larger than this is given back once its answer is done.
constexpr std::size_t KeptBuffer = 16 * 1024;

struct Worker;

// Answering: read whole, waiting for its turn to be answered.
enum class State : unsigned char { Reading, Answering, Writing, Lingering };

// One connection. Owned by its worker's list; every operation on it runs
// on its worker's thread, and at most one socket operation is in flight.
struct Session {
  Session(tcp::socket socket, Worker& worker) : socket(std::move(socket)), worker(worker) {}

  tcp::socket socket;
  Worker& worker;
  Session* previous = nullptr;
  Session* next = nullptr;
  std::string peer;
  beast::flat_buffer buffer;
  RequestHead head;
  std::optional<RequestParser> parser;

  State state = State::Reading;
  bool busy = false;     // a socket operation is in flight
  bool closing = false;  // close once it returns
  bool timed_out = false;
  Clock::time_point deadline;       // reading and lingering
  Clock::time_point last_progress;  // writing: when the client last took bytes
  int last_queued = -1;             // writing: bytes in the send queue at last look

  // The request being answered.
  Clock::time_point started;
  std::string log_target;  // what arrived, when no target could be read
  Reply reply;
  bool keep_alive = false;
  bool head_only = false;
  bool refused = false;  // refused before the whole request was read
  Framing framing = Framing::Length;
  bool gzip = false;
  bool body_done = false;
  std::uint64_t bytes_sent = 0;
  std::string out;
  std::size_t out_done = 0;
  std::size_t lingered = 0;
  Gzip deflater;
};

struct Shared {
  const ServeOptions& options;
  RouteLimits limits;
  std::atomic<std::size_t> connections{0};
};

struct Worker {
  explicit Worker(Shared& shared) : shared(shared) {}

  Shared& shared;
  net::io_context context{1};
  tcp::acceptor acceptor{context};
  net::steady_timer tick{context};
  Session* sessions = nullptr;
  bool draining = false;
  bool accept_waiting = false;  // accepting failed; try again at the next tick
  bool large_freed = false;     // a large answer ended since memory was last given back
  AnswerCache cache;
  // The piece being made, for whichever connection is writing: it is
  // framed into that connection's bytes at once, so one serves them all.
  std::string piece;
  // The connections whose client took the last piece, in turn for the next.
  std::deque<Session*> waiting;
  bool making = false;  // make_pieces is posted
  std::thread thread;
};

// Whether the connection's request was read whole and is not yet answered
// to the end.
bool answering(const Session* s) {
  return s->state == State::Answering || s->state == State::Writing;
}

void read_request(Session* s);
void write_out(Session* s);
void wait_turn(Session* s);
void answer_request(Session* s);

void destroy(Session* s) {
  Worker& w = s->worker;
  if (s->previous) s->previous->next = s->next;
  if (s->next) s->next->previous = s->previous;
  if (w.sessions == s) w.sessions = s->next;
  beast::error_code ignored;
  s->socket.close(ignored);
  delete s;
  --w.shared.connections;
  count_connection(-1);
}

// Closes the connection now, or as soon as its operation in flight returns.
void close_session(Session* s) {
  if (!s->busy) return destroy(s);
  s->closing = true;
  beast::error_code ignored;
  s->socket.cancel(ignored);
}

// The bytes the kernel still holds to send on the socket.
int queued_bytes(Session* s) {
  int queued = 0;
  if (::ioctl(s->socket.native_handle(), SIOCOUTQ, &queued) != 0) return -1;
  return queued;
}

// Gives a large buffer back rather than keeping it for the next request.
void release(std::string& text) {
  if (text.capacity() > KeptBuffer) std::string().swap(text);
  text.clear();
}

void finish_request(Session* s, bool failed) {
  const auto duration = Clock::now() - s->started;
  count_request(s->reply.route, s->reply.status, duration);
  count_error(s->reply.error);
  if (failed) count_error(s->timed_out ? ErrorKind::Timeout : ErrorKind::WriteFailed);
  if (s->worker.shared.options.access_log) {
    const std::string_view target = s->head.target.empty() ? s->log_target : s->head.target;
    log_request({s->peer, s->head.method_text, target, s->head.version == 10 ? 10u : 11u,
                 s->reply.status, s->bytes_sent, duration});
  }
  if (s->out.capacity() > KeptBuffer) s->worker.large_freed = true;
  s->reply = Reply();
  s->deflater.end();
  release(s->out);
  s->log_target.clear();
  if (failed || s->closing) return close_session(s);
  if (!s->keep_alive) {
    beast::error_code ignored;
    s->socket.shutdown(tcp::socket::shutdown_send, ignored);
    if (!s->refused) return destroy(s);
    // The client may still be sending what was refused; closing with
    // unread data would reset the connection and could destroy the answer
    // before it is read. So read and drop for a short while.
    s->state = State::Lingering;
    s->lingered = 0;
    s->deadline = Clock::now() + std::chrono::seconds(2);
    s->buffer.clear();
    return read_request(s);
  }
  read_request(s);
}

// Appends the next piece's bytes to `out`: compressed, framed; false once
// the body is all out.
void frame(Session* s, std::string_view data, bool last) {
  std::string_view body = data;
  thread_local std::string compressed;
  if (s->gzip) {
    compressed.clear();
    s->deflater.add(data, last, compressed);
    body = compressed;
  }
  s->bytes_sent += body.size();
  if (s->framing == Framing::Chunked) {
    append_chunk(s->out, body);
    if (last) s->out += LastChunk;
  } else {
    s->out += body;
  }
  if (last) s->body_done = true;
  if (compressed.capacity() > 4 * FirstPieceBudget) std::string().swap(compressed);
}

void on_written(Session* s, beast::error_code error, std::size_t written) {
  s->busy = false;
  if (error || s->closing) return finish_request(s, true);
  s->out_done += written;
  s->last_progress = Clock::now();
  s->last_queued = -1;
  if (s->out_done < s->out.size()) return write_out(s);
  // The first piece is larger than the rest; a client that stops reading
  // then holds no more than a later piece.
  release(s->out);
  s->out_done = 0;
  if (s->body_done || s->head_only) return finish_request(s, false);
  wait_turn(s);
}

// Answers the requests and makes the next piece of the answers that wait
// for their turn, in order, for at most a slice of time, then lets the
// worker's other work run: a health check waits behind one slice, never
// behind every answer in progress.
void make_pieces(Worker& w) {
  const auto until = Clock::now() + MakingSlice;
  do {
    Session* s = w.waiting.front();
    w.waiting.pop_front();
    s->busy = false;
    if (s->closing) {
      if (s->state == State::Answering) {
        destroy(s);
      } else {
        finish_request(s, true);
      }
      continue;
    }
    if (s->state == State::Answering) {
      answer_request(s);
      continue;
    }
    try {
      std::string& piece = w.piece;
      piece.clear();
      next_piece(s->reply.answer, piece, PieceBudget);
      frame(s, piece, s->reply.answer.finished);
    } catch (...) {
      // The head is out: all that can be done is to cut the answer.
      count_error(ErrorKind::Internal);
      finish_request(s, true);
      continue;
    }
    write_out(s);
  } while (!w.waiting.empty() && Clock::now() < until);
  if (w.waiting.empty()) {
    w.making = false;
    return;
  }
  net::post(w.context, [&w] { make_pieces(w); });
}

// Queues the connection for its answer or its next piece. It counts as busy
// meanwhile, so that closing it waits for its turn.
void wait_turn(Session* s) {
  Worker& w = s->worker;
  s->busy = true;
  s->last_progress = Clock::now();
  w.waiting.push_back(s);
  if (w.making) return;
  w.making = true;
  net::post(w.context, [&w] { make_pieces(w); });
}

void write_out(Session* s) {
  s->busy = true;
  s->socket.async_write_some(
      net::buffer(s->out.data() + s->out_done, s->out.size() - s->out_done),
      [s](beast::error_code error, std::size_t written) { on_written(s, error, written); });
}

// Answers from the cache when it holds the request's answer.
bool answer_from_cache(Session* s) {
  if (!s->head.if_none_match.empty() || s->worker.draining) return false;
  thread_local std::string key;
  answer_cache_key(s->head, s->keep_alive, key);
  const AnswerCache::Entry* found = find_answer(s->worker.cache, key);
  if (!found) return false;
  const AnswerCache::Entry& entry = *found;
  s->reply = Reply();
  s->reply.route = entry.route;
  s->state = State::Writing;
  s->out_done = 0;
  s->body_done = true;
  s->last_progress = Clock::now();
  s->last_queued = -1;
  const std::size_t size = s->head_only ? entry.head_size : entry.bytes.size();
  s->out.assign(entry.bytes, 0, size);
  s->bytes_sent = size - entry.head_size;
  write_out(s);
  return true;
}

void keep_in_cache(Session* s, std::size_t head_size) {
  std::string key;
  answer_cache_key(s->head, s->keep_alive, key);
  keep_answer(s->worker.cache, std::move(key), s->out, head_size, s->reply.route);
}

std::int64_t unix_now() {
  return static_cast<std::int64_t>(std::time(nullptr));
}

// Sends the head of the reply and, unless it is HEAD, the first piece of its
// body, then the rest as it is taken.
void send_reply(Session* s, ResponseHead head) {
  Session& session = *s;
  if (s->worker.draining) session.keep_alive = false;
  session.state = State::Writing;
  session.out.clear();
  session.out_done = 0;
  session.bytes_sent = 0;
  session.body_done = false;
  session.gzip = false;
  session.last_progress = Clock::now();
  session.last_queued = -1;
  if (head.framing == Framing::None) {
    head.version = session.head.version == 10 ? 10 : 11;
    head.keep_alive = session.keep_alive;
    session.body_done = true;
    append_head(session.out, head);
    return write_out(s);
  }
  Answer& answer = session.reply.answer;
  std::string& piece = s->worker.piece;
  piece.clear();
  next_piece(answer, piece, FirstPieceBudget);
  AnswerHead decided;
  decide_answer_head(session.head, session.reply, head, piece.size(), answer.finished,
                     session.keep_alive, unix_now(), decided);
  session.keep_alive = decided.head.keep_alive;
  session.framing = decided.head.framing;
  if (decided.not_modified) {
    session.reply.status = 304;
    session.body_done = true;
    append_head(session.out, decided.head);
    return write_out(s);
  }
  session.gzip = decided.head.gzip;
  // A long answer is compressed fast: zlib's default level would cost a
  // client's whole Bible some 240 ms of processor time, the fastest 70 ms,
  // for a fifth more bytes.
  if (session.gzip) session.deflater.start(!answer.finished);
  if (answer.finished) {
    // The whole body is at hand: sent with its length.
    std::string body;
    std::string_view data = piece;
    if (session.gzip) {
      session.deflater.add(piece, true, body);
      session.deflater.end();
      data = body;
    }
    decided.head.length = data.size();
    append_head(session.out, decided.head);
    const std::size_t head_size = session.out.size();
    if (!session.head_only) {
      session.out += data;
      session.bytes_sent = data.size();
      const Reply& reply = session.reply;
      if (reply.status == 200 && reply.cache == CachePolicy::Text) keep_in_cache(s, head_size);
    }
    session.body_done = true;
    return write_out(s);
  }
  append_head(session.out, decided.head);
  if (!session.head_only) frame(s, piece, false);
  write_out(s);
}

void send_reply(Session* s) {
  ResponseHead head;
  head.status = s->reply.status;
  head.content_type = s->reply.content_type;
  head.allow = s->reply.status == 405;
  send_reply(s, head);
}

// Answers a request refused before it was read whole, then closes.
void refuse(Session* s, unsigned status, ErrorKind error, std::string_view message) {
  s->keep_alive = false;
  s->refused = true;
  s->reply = error_reply(status, error, message);
  send_reply(s);
}

// Answers OPTIONS: a CORS preflight, or a plain question about the methods.
void answer_options(Session* s) {
  ResponseHead head;
  head.status = 204;
  head.framing = Framing::None;
  head.allow = true;
  s->reply = Reply();
  s->reply.status = 204;
  s->reply.route = Route::Other;
  if (!s->head.preflight_method.empty()) {
    head.preflight = true;
    if (valid_token_list(s->head.preflight_headers))
      head.allowed_headers = s->head.preflight_headers;
  }
  send_reply(s, head);
}

std::string what_arrived(const beast::flat_buffer& buffer) {
  const auto data = buffer.data();
  std::string_view text(static_cast<const char*>(data.data()), data.size());
  text = text.substr(0, std::min<std::size_t>(text.find("\r\n"), 100));
  return std::string(text);
}

// Forgets what the last request on the connection set: a refusal must not
// take the last request's HEAD, encoding or framing.
void begin_request(Session* s) {
  s->started = Clock::now();
  s->refused = false;
  s->head_only = false;
  s->keep_alive = false;
  s->gzip = false;
  s->framing = Framing::Length;
  s->body_done = false;
  s->bytes_sent = 0;
  s->log_target.clear();
  s->reply = Reply();
}

void on_head(Session* s, beast::error_code error) {
  s->busy = false;
  if (s->closing) return destroy(s);
  if (s->state == State::Lingering) {
    // Dropping what a refused client still sends.
    s->lingered += s->buffer.size();
    s->buffer.clear();
    if (error || s->lingered > LingerLimit || Clock::now() > s->deadline) return destroy(s);
    return read_request(s);
  }
  begin_request(s);
  if (error == http::error::end_of_stream || error == net::error::operation_aborted ||
      error == net::error::eof || error == net::error::connection_reset) {
    if (s->timed_out) count_error(ErrorKind::Timeout);
    return destroy(s);
  }
  if (error == http::error::header_limit) {
    s->log_target = what_arrived(s->buffer);
    if (s->head.method_text.empty())
      return refuse(s, 414, ErrorKind::UriTooLong, "the request line is too long");
    return refuse(s, 431, ErrorKind::HeaderTooLarge, "the request header fields are too large");
  }
  if (error && error.category() != http::make_error_code(http::error::bad_method).category())
    return destroy(s);
  if (error) {
    s->log_target = what_arrived(s->buffer);
    s->head.method_text.clear();
    s->head.target.clear();
    return refuse(s, 400, ErrorKind::BadRequest, "the request is not valid HTTP/1.1");
  }
  RequestHead& head = s->head;
  s->keep_alive = s->parser->keep_alive();
  s->head_only = head.method == Method::Head;
  const Refusal refusal = judge_head(head);
  if (refusal.status != 0) return refuse(s, refusal.status, refusal.kind, refusal.message);
  const bool has_body = !s->parser->is_done();
  // The method is judged before any body is read.
  if (head.method == Method::Other) {
    if (has_body) {
      s->keep_alive = false;
      s->refused = true;
    }
    s->reply =
        error_reply(405, ErrorKind::MethodNotAllowed, "only GET, HEAD and OPTIONS are allowed");
    return send_reply(s);
  }
  if (has_body) return refuse(s, 400, ErrorKind::BadRequest, "a request may not have a body");
  if (head.method == Method::Options) return answer_options(s);
  if (head.target == "*")
    return refuse(s, 400, ErrorKind::BadRequest, "only OPTIONS may ask for *");
  if (answer_from_cache(s)) return;
  // The health checks are answered at once; the rest take their turn.
  if (is_service_target(head.target)) return answer_request(s);
  s->state = State::Answering;
  wait_turn(s);
}

void answer_request(Session* s) {
  const RequestHead& head = s->head;
  std::string base_url;
  if (!s->worker.shared.options.public_url.empty())
    base_url = s->worker.shared.options.public_url;
  else if (head.host_fields == 1)
    base_url = "http://" + head.host;
  const RequestInfo info{base_url, head.single_chapter_book_matching};
  s->reply = route_request(head.target, s->worker.shared.limits, info);
  try {
    send_reply(s);
  } catch (...) {
    s->reply = error_reply(500, ErrorKind::Internal, "internal error");
    send_reply(s);
  }
}

void read_request(Session* s) {
  if (s->state != State::Lingering) {
    if (s->worker.draining) return destroy(s);
    s->state = State::Reading;
    s->timed_out = false;
    // One limit for the whole request: a client that trickles its bytes
    // gets no more time than one that sends nothing.
    s->deadline = Clock::now() + std::chrono::seconds(s->worker.shared.options.timeout_seconds);
  }
  s->head.clear();
  s->parser.emplace(s->head);
  s->parser->header_limit(HeaderLimit);
  // Bodies are never read: a request with one is refused on its head.
  s->parser->body_limit(std::numeric_limits<std::uint64_t>::max());
  s->busy = true;
  if (s->state == State::Lingering) {
    s->socket.async_read_some(s->buffer.prepare(4096), [s](beast::error_code error, std::size_t n) {
      s->buffer.commit(n);
      on_head(s, error);
    });
    return;
  }
  http::async_read_header(s->socket, s->buffer, *s->parser,
                          [s](beast::error_code error, std::size_t) { on_head(s, error); });
}

void start_session(Worker& w, tcp::socket socket) {
  if (w.draining || w.shared.connections >= w.shared.options.max_connections) {
    beast::error_code ignored;
    socket.close(ignored);
    return;
  }
  ++w.shared.connections;
  count_connection(1);
  beast::error_code ignored;
  socket.set_option(tcp::no_delay(true), ignored);
  // A write completes only once the kernel holds less than UnsentLimit
  // bytes not yet sent, so the next piece is made as the client takes the
  // last, and a client that reads nothing pins little of the kernel's
  // memory, whatever the send buffer has grown to.
  ::setsockopt(socket.native_handle(), IPPROTO_TCP, TCP_NOTSENT_LOWAT, &UnsentLimit,
               sizeof UnsentLimit);
  auto* s = new Session(std::move(socket), w);
  s->next = w.sessions;
  if (w.sessions) w.sessions->previous = s;
  w.sessions = s;
  const auto endpoint = s->socket.remote_endpoint(ignored);
  s->peer = endpoint.address().to_string() + ":" + std::to_string(endpoint.port());
  read_request(s);
}

void accept_next(Worker& w) {
  w.acceptor.async_accept([&w](beast::error_code error, tcp::socket socket) {
    if (error == net::error::operation_aborted || !w.acceptor.is_open()) return;
    // Out of descriptors or a similar passing failure: try again at the
    // next tick rather than spin.
    if (error) {
      w.accept_waiting = true;
      return;
    }
    start_session(w, std::move(socket));
    // Every connection that waits is taken now: one at a turn, a health
    // check behind a queue of connections would wait a turn for each.
    for (int taken = 0; taken < AcceptBatch; ++taken) {
      beast::error_code again;
      tcp::socket next(w.context);
      w.acceptor.accept(next, again);
      if (again) break;
      start_session(w, std::move(next));
    }
    accept_next(w);
  });
}

// Looks at every connection's deadline: a request not read in time, an
// answer whose client took no bytes for the whole timeout.
void on_tick(Worker& w) {
  const auto now = Clock::now();
  const auto timeout = std::chrono::seconds(w.shared.options.timeout_seconds);
  bool writing = false;
  for (Session* s = w.sessions; s != nullptr;) {
    Session* next = s->next;
    if (answering(s)) {
      writing = true;
      const int queued = queued_bytes(s);
      if (queued >= 0 && s->last_queued >= 0 && queued < s->last_queued) s->last_progress = now;
      s->last_queued = queued;
      if (now - s->last_progress > timeout && s->busy && !s->closing) {
        s->timed_out = true;
        close_session(s);
      }
    } else if (now > s->deadline && s->busy && !s->closing) {
      s->timed_out = true;
      close_session(s);
    }
    s = next;
  }
  if (w.accept_waiting && !w.draining && w.acceptor.is_open()) {
    w.accept_waiting = false;
    accept_next(w);
  }
  // After large answers, give their memory back to the system.
  if (w.large_freed && !writing) {
    w.large_freed = false;
    ::malloc_trim(0);
  }
  if (w.draining && w.sessions == nullptr) return;
  w.tick.expires_after(Tick);
  w.tick.async_wait([&w](beast::error_code error) {
    if (!error) on_tick(w);
  });
}

// Stops accepting and closes the connections that wait for a request; the
// answers being written go on.
void start_drain(Worker& w) {
  w.draining = true;
  beast::error_code ignored;
  w.acceptor.close(ignored);
  for (Session* s = w.sessions; s != nullptr;) {
    Session* next = s->next;
    if (!answering(s)) close_session(s);
    s = next;
  }
}

// At the drain limit: every connection is cut.
void cut_all(Worker& w) {
  for (Session* s = w.sessions; s != nullptr;) {
    Session* next = s->next;
    close_session(s);
    s = next;
  }
  w.tick.cancel();
}

void raise_descriptor_limit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
  }
}

// Opens a listening socket on the endpoint, shared by the workers through
// SO_REUSEPORT so that the kernel spreads the connections among them.
void listen_on(tcp::acceptor& acceptor, const tcp::endpoint& endpoint, beast::error_code& error) {
  acceptor.open(endpoint.protocol(), error);
  if (!error) acceptor.set_option(net::socket_base::reuse_address(true), error);
  if (!error) {
    const int on = 1;
    if (::setsockopt(acceptor.native_handle(), SOL_SOCKET, SO_REUSEPORT, &on, sizeof on) != 0)
      error = beast::error_code(errno, beast::system_category());
  }
  if (!error) acceptor.bind(endpoint, error);
  if (!error) acceptor.listen(net::socket_base::max_listen_connections, error);
  if (!error) acceptor.non_blocking(true, error);
}

}  // namespace

int run_server(const ServeOptions& options) {
  raise_descriptor_limit();
  const unsigned threads =
      options.threads != 0 ? options.threads : std::max(1u, std::thread::hardware_concurrency());
  beast::error_code error;
  const auto address = net::ip::make_address(options.address, error);
  if (error) {
    std::fprintf(stderr, "lumo_serve: '%s' is not an IP address\n", options.address.c_str());
    return 1;
  }
  tcp::endpoint endpoint(address, options.port);
  Shared shared{options, RouteLimits{options.max_verses}, {}};
  std::vector<std::unique_ptr<Worker>> workers;
  for (unsigned i = 0; i < threads; ++i) {
    workers.push_back(std::make_unique<Worker>(shared));
    listen_on(workers.back()->acceptor, endpoint, error);
    if (error) break;
    // Port 0 picks a port; the other workers take the same one.
    if (i == 0) endpoint = workers.front()->acceptor.local_endpoint();
  }
  if (error) {
    std::fprintf(stderr, "lumo_serve: cannot listen on %s port %u: %s\n", options.address.c_str(),
                 static_cast<unsigned>(options.port), error.message().c_str());
    return 1;
  }
  std::fprintf(stderr, "lumo_serve: listening on %s port %u with %u threads\n",
               endpoint.address().to_string().c_str(), static_cast<unsigned>(endpoint.port()),
               threads);
  std::fflush(stderr);
  if (options.access_log) start_log_writer();

  net::io_context control{1};
  net::signal_set signals(control, SIGTERM, SIGINT, SIGHUP);
  net::steady_timer drain_timer(control);
  std::atomic<unsigned> running{threads};
  for (auto& worker : workers) {
    Worker& w = *worker;
    net::post(w.context, [&w] {
      accept_next(w);
      on_tick(w);
    });
    w.thread = std::thread([&w, &control, &running, &drain_timer, &signals] {
      w.context.run();
      // The last worker to finish ends the wait for the drain limit.
      if (--running == 0)
        net::post(control, [&drain_timer, &signals] {
          drain_timer.cancel();
          beast::error_code ignored;
          signals.cancel(ignored);
        });
    });
  }
  const auto cut_every_worker = [&workers] {
    for (auto& worker : workers) {
      Worker& w = *worker;
      net::post(w.context, [&w] { cut_all(w); });
    }
  };
  // A second SIGTERM or SIGINT during the drain: whoever sent it wants the
  // server gone now.
  std::function<void(beast::error_code, int)> on_second_signal = [&](beast::error_code signal_error,
                                                                     int signal) {
    if (signal_error) return;
    if (signal != SIGTERM && signal != SIGINT) return signals.async_wait(on_second_signal);
    log_notice("lumo_serve: a second signal: the answers in progress are cut\n");
    drain_timer.cancel();
    cut_every_worker();
  };
  signals.async_wait([&](beast::error_code signal_error, int) {
    if (signal_error) return;
    for (auto& worker : workers) {
      Worker& w = *worker;
      net::post(w.context, [&w] { start_drain(w); });
    }
    drain_timer.expires_after(std::chrono::seconds(options.drain_seconds));
    drain_timer.async_wait([&](beast::error_code timer_error) {
      if (timer_error) return;
      cut_every_worker();
    });
    signals.async_wait(on_second_signal);
  });
  control.run();
  // Every worker has ended its connections before its thread returns, so
  // nothing is left that uses the workers when they are destroyed.
  for (auto& worker : workers) worker->thread.join();
  workers.clear();
  if (options.access_log) stop_log_writer(std::chrono::seconds(1));
  return 0;
}

}  // namespace lumo::serve
