#include "serve/server.h"

#include <sys/resource.h>

#include <array>
#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "serve/access_log.h"
#include "serve/metrics.h"
#include "serve/routes.h"

namespace lumo::serve {

namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;

// The request line and headers together; a request target alone may use at
// most TargetLimit of it.
constexpr std::size_t HeaderLimit = 16 * 1024;
constexpr std::size_t TargetLimit = 4096;
constexpr std::size_t FieldLimit = 100;
// The size of one piece of a streamed answer; an answer that fits in one is
// sent whole, with its length.
constexpr std::size_t PieceBudget = 64 * 1024;
// How long the answers in progress may take to finish after SIGTERM.
constexpr std::chrono::seconds DrainLimit{30};

struct Session;

struct Shared {
  const ServeOptions& options;
  RouteLimits limits;
  net::io_context& context;
  net::strand<net::io_context::executor_type> control;  // the acceptor's and drain timer's
  tcp::acceptor acceptor;
  net::steady_timer drain_timer;
  std::atomic<std::size_t> connections{0};
  std::atomic<bool> draining{false};
  std::mutex sessions_mutex;
  std::unordered_map<Session*, std::weak_ptr<Session>> sessions;
};

struct Session {
  Session(tcp::socket socket, Shared& shared) : stream(std::move(socket)), shared(shared) {}
  ~Session();

  beast::tcp_stream stream;
  Shared& shared;
  beast::flat_buffer buffer;
  std::optional<http::request_parser<http::empty_body>> parser;
  std::string peer;
  bool reading = false;
  std::array<char, 4096> discard{};

  // The request being answered.
  std::string method;
  std::string target;
  unsigned version = 11;
  bool head_only = false;
  bool keep_alive = false;
  bool lingering = false;  // refused before the whole request was read
  Clock::time_point started;
  Reply reply;
  std::string piece;
  std::uint64_t bytes_sent = 0;
  http::response<http::string_body> whole;
  http::response<http::empty_body> header;
  std::optional<http::response_serializer<http::empty_body>> serializer;
};

void check_drained(Shared& shared) {
  net::post(shared.control, [&shared] {
    if (shared.draining && shared.connections == 0) shared.drain_timer.cancel();
  });
}

Session::~Session() {
  {
    const std::lock_guard lock(shared.sessions_mutex);
    shared.sessions.erase(this);
  }
  count_connection(-1);
  if (--shared.connections == 0 && shared.draining) check_drained(shared);
}

void read_request(const std::shared_ptr<Session>& session);

void close_session(const std::shared_ptr<Session>& session) {
  beast::error_code ignored;
  session->stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
  session->stream.close();
}

// Closes after a refused request: the client may still be sending the rest of
// it, and closing a socket with unread data resets the connection, which can
// destroy the answer before the client reads it. So stop sending, then read
// and drop what arrives for a short while.
void linger_close(const std::shared_ptr<Session>& session, int reads_left) {
  if (reads_left == 0) return session->stream.close();
  session->stream.async_read_some(net::buffer(session->discard),
                                  [session, reads_left](beast::error_code error, std::size_t) {
                                    if (error) return session->stream.close();
                                    linger_close(session, reads_left - 1);
                                  });
}

void finish_request(const std::shared_ptr<Session>& session, beast::error_code error) {
  const auto duration = Clock::now() - session->started;
  count_request(session->reply.route, session->reply.status, duration);
  count_error(session->reply.error);
  if (error)
    count_error(error == beast::error::timeout ? ErrorKind::Timeout : ErrorKind::WriteFailed);
  if (session->shared.options.access_log)
    write_log_line({session->peer, session->method, session->target, session->version,
                    session->reply.status, session->bytes_sent, duration});
  // Free the answer's memory before waiting for the next request.
  session->reply = Reply();
  session->piece = std::string();
  session->serializer.reset();
  session->whole = {};
  session->header = {};
  if (error || !session->keep_alive) {
    if (error || !session->lingering) return close_session(session);
    beast::error_code ignored;
    session->stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
    session->stream.expires_after(std::chrono::seconds(2));
    return linger_close(session, 64);
  }
  read_request(session);
}

void write_next_chunk(const std::shared_ptr<Session>& session) {
  Session& s = *session;
  if (s.piece.empty()) {
    s.stream.expires_after(std::chrono::seconds(s.shared.options.timeout_seconds));
    net::async_write(
        s.stream, http::make_chunk_last(),
        [session](beast::error_code error, std::size_t) { finish_request(session, error); });
    return;
  }
  s.stream.expires_after(std::chrono::seconds(s.shared.options.timeout_seconds));
  net::async_write(s.stream, http::make_chunk(net::buffer(s.piece)),
                   [session](beast::error_code error, std::size_t) {
                     if (error) return finish_request(session, error);
                     session->bytes_sent += session->piece.size();
                     session->piece.clear();
                     next_piece(session->reply.answer, session->piece, PieceBudget);
                     write_next_chunk(session);
                   });
}

template <typename Response>
void set_common_fields(Session& s, Response& response) {
  response.version(s.version);
  response.result(s.reply.status);
  response.set(http::field::content_type,
               beast::string_view(s.reply.content_type.data(), s.reply.content_type.size()));
  response.set(http::field::access_control_allow_origin, "*");
  response.set("X-Content-Type-Options", "nosniff");
  if (s.reply.status == 405) response.set(http::field::allow, "GET, HEAD");
  response.keep_alive(s.keep_alive);
}

void write_reply(const std::shared_ptr<Session>& session) {
  Session& s = *session;
  if (s.shared.draining) s.keep_alive = false;
  s.piece.clear();
  next_piece(s.reply.answer, s.piece, PieceBudget);
  s.stream.expires_after(std::chrono::seconds(s.shared.options.timeout_seconds));
  if (s.reply.answer.finished && !s.head_only) {
    s.whole = {};
    set_common_fields(s, s.whole);
    s.whole.body() = std::move(s.piece);
    s.whole.prepare_payload();
    s.bytes_sent = s.whole.body().size();
    http::async_write(s.stream, s.whole, [session](beast::error_code error, std::size_t) {
      finish_request(session, error);
    });
    return;
  }
  s.header = {};
  set_common_fields(s, s.header);
  if (s.reply.answer.finished)
    s.header.content_length(s.piece.size());
  else
    s.header.chunked(true);
  s.serializer.emplace(s.header);
  if (s.head_only) {
    http::async_write(s.stream, *s.serializer, [session](beast::error_code error, std::size_t) {
      finish_request(session, error);
    });
    return;
  }
  http::async_write_header(s.stream, *s.serializer,
                           [session](beast::error_code error, std::size_t) {
                             if (error) return finish_request(session, error);
                             write_next_chunk(session);
                           });
}

// Answers a request that could not be read or is refused before routing,
// then closes the connection.
void refuse(const std::shared_ptr<Session>& session, unsigned status, ErrorKind error,
            std::string_view message) {
  session->keep_alive = false;
  session->lingering = true;
  session->reply = error_reply(status, error, message);
  write_reply(session);
}

// A request whose head outgrew HeaderLimit: 414 while the request line is
// still unfinished, 431 once the parser has taken it and the header fields
// are what is too large.
void refuse_large_head(const std::shared_ptr<Session>& session) {
  if (session->parser->get().target().empty())
    return refuse(session, 414, ErrorKind::UriTooLong, "the request line is too long");
  refuse(session, 431, ErrorKind::HeaderTooLarge, "the request header fields are too large");
}

void on_request(const std::shared_ptr<Session>& session, beast::error_code error) {
  Session& s = *session;
  s.reading = false;
  s.started = Clock::now();
  s.method.clear();
  s.target.clear();
  s.version = 11;
  s.bytes_sent = 0;
  if (error == http::error::end_of_stream || error == net::error::operation_aborted ||
      error == net::error::eof || error == net::error::connection_reset)
    return close_session(session);
  if (error == beast::error::timeout) {
    count_error(ErrorKind::Timeout);
    return close_session(session);
  }
  if (error == http::error::header_limit) return refuse_large_head(session);
  if (error == http::error::unexpected_body || error == http::error::body_limit)
    return refuse(session, 400, ErrorKind::BadRequest, "a request may not have a body");
  // The parser's own errors are malformed requests; anything else is the
  // connection failing.
  if (error && error.category() != http::make_error_code(http::error::bad_method).category())
    return close_session(session);
  if (error)
    return refuse(session, 400, ErrorKind::BadRequest, "the request is not valid HTTP/1.1");
  const auto& request = s.parser->get();
  s.method = std::string(request.method_string());
  s.target = std::string(request.target());
  s.version = request.version() == 10 ? 10 : 11;
  s.keep_alive = request.keep_alive();
  s.head_only = request.method() == http::verb::head;
  if (s.target.size() > TargetLimit)
    return refuse(session, 414, ErrorKind::UriTooLong, "the request target is too long");
  if (static_cast<std::size_t>(std::distance(request.begin(), request.end())) > FieldLimit)
    return refuse(session, 431, ErrorKind::HeaderTooLarge,
                  "the request has too many header fields");
  if (request.method() != http::verb::get && !s.head_only) {
    s.reply = error_reply(405, ErrorKind::MethodNotAllowed, "only GET and HEAD are allowed");
    return write_reply(session);
  }
  s.reply = route_request(s.target, s.shared.limits);
  write_reply(session);
}

void read_request(const std::shared_ptr<Session>& session) {
  Session& s = *session;
  if (s.shared.draining) return close_session(session);
  s.parser.emplace();
  s.parser->header_limit(HeaderLimit);
  s.parser->body_limit(0);
  s.reading = true;
  // One limit for the whole request: a client that trickles its bytes gets
  // no more time than one that sends nothing.
  s.stream.expires_after(std::chrono::seconds(s.shared.options.timeout_seconds));
  http::async_read(s.stream, s.buffer, *s.parser,
                   [session](beast::error_code error, std::size_t) { on_request(session, error); });
}

void start_session(Shared& shared, tcp::socket socket) {
  if (shared.draining || shared.connections >= shared.options.max_connections) {
    beast::error_code ignored;
    socket.close(ignored);
    return;
  }
  ++shared.connections;
  count_connection(1);
  beast::error_code ignored;
  socket.set_option(tcp::no_delay(true), ignored);
  auto session = std::make_shared<Session>(std::move(socket), shared);
  const auto endpoint = session->stream.socket().remote_endpoint(ignored);
  session->peer = endpoint.address().to_string() + ":" + std::to_string(endpoint.port());
  {
    const std::lock_guard lock(shared.sessions_mutex);
    shared.sessions.emplace(session.get(), session);
  }
  net::dispatch(session->stream.get_executor(), [session] { read_request(session); });
}

void accept_next(Shared& shared) {
  shared.acceptor.async_accept(
      net::make_strand(shared.context), [&shared](beast::error_code error, tcp::socket socket) {
        if (error == net::error::operation_aborted || !shared.acceptor.is_open()) return;
        if (error) {
          // Out of descriptors or a similar passing failure: wait a moment
          // rather than spin.
          auto timer =
              std::make_shared<net::steady_timer>(shared.control, std::chrono::milliseconds(50));
          timer->async_wait([&shared, timer](beast::error_code) { accept_next(shared); });
          return;
        }
        start_session(shared, std::move(socket));
        accept_next(shared);
      });
}

// Stops accepting, closes the connections that wait for a request, and
// lets the answers being written finish.
void start_drain(Shared& shared) {
  shared.draining = true;
  beast::error_code ignored;
  shared.acceptor.close(ignored);
  std::vector<std::shared_ptr<Session>> open;
  {
    const std::lock_guard lock(shared.sessions_mutex);
    for (auto& [pointer, weak] : shared.sessions)
      if (auto session = weak.lock()) open.push_back(std::move(session));
  }
  for (auto& session : open)
    net::post(session->stream.get_executor(), [session] {
      if (session->reading) session->stream.cancel();
    });
  open.clear();
  if (shared.connections == 0) return;
  shared.drain_timer.expires_after(DrainLimit);
  shared.drain_timer.async_wait([&shared](beast::error_code error) {
    if (!error) shared.context.stop();
  });
}

void raise_descriptor_limit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
  }
}

}  // namespace

int run_server(const ServeOptions& options) {
  raise_descriptor_limit();
  const unsigned threads =
      options.threads != 0 ? options.threads : std::max(1u, std::thread::hardware_concurrency());
  net::io_context context(static_cast<int>(threads));
  auto control = net::make_strand(context);
  Shared shared{options,
                RouteLimits{options.max_verses},
                context,
                control,
                tcp::acceptor(control),
                net::steady_timer(control),
                {},
                {},
                {},
                {}};
  beast::error_code error;
  const auto address = net::ip::make_address(options.address, error);
  if (error) {
    std::fprintf(stderr, "lumo_serve: '%s' is not an IP address\n", options.address.c_str());
    return 1;
  }
  const tcp::endpoint endpoint(address, options.port);
  shared.acceptor.open(endpoint.protocol(), error);
  if (!error) shared.acceptor.set_option(net::socket_base::reuse_address(true), error);
  if (!error) shared.acceptor.bind(endpoint, error);
  if (!error) shared.acceptor.listen(net::socket_base::max_listen_connections, error);
  if (error) {
    std::fprintf(stderr, "lumo_serve: cannot listen on %s port %u: %s\n", options.address.c_str(),
                 static_cast<unsigned>(options.port), error.message().c_str());
    return 1;
  }
  const auto bound = shared.acceptor.local_endpoint();
  std::fprintf(stderr, "lumo_serve: listening on %s port %u with %u threads\n",
               bound.address().to_string().c_str(), static_cast<unsigned>(bound.port()), threads);
  net::signal_set signals(control, SIGTERM, SIGINT);
  signals.async_wait([&shared](beast::error_code signal_error, int) {
    if (!signal_error) start_drain(shared);
  });
  net::post(control, [&shared] { accept_next(shared); });
  std::vector<std::thread> workers;
  for (unsigned i = 1; i < threads; ++i) workers.emplace_back([&context] { context.run(); });
  context.run();
  for (std::thread& worker : workers) worker.join();
  return 0;
}

}  // namespace lumo::serve
