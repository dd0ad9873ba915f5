// One fixed answer over HTTP/1.1 with Boost.Beast on Asio: N threads on one
// io_context, a strand per connection, keep-alive, a 10 s limit to send a
// request. The shape lumo_serve uses. Usage: beast_fixed PORT THREADS FILE
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;

// Each accepted connection becomes a Session held by shared_ptr, and every callback captures that
// pointer, so the Session lives while a read or write is pending on it. Reads and writes alternate
// on one connection until an error, the timeout or a request without keep-alive closes the stream.
// body is filled once in main before any thread runs, and is only read afterwards.
std::string body;

struct Session {
  explicit Session(tcp::socket socket) : stream(std::move(socket)) {}
  beast::tcp_stream stream;
  beast::flat_buffer buffer;
  http::request<http::empty_body> request;
  http::response<http::string_body> response;
};

void read(const std::shared_ptr<Session>& s) {
  // Cleared before each read because the same message object is reused for every request on a
  // keep-alive connection.
  s->request = {};
  s->stream.expires_after(std::chrono::seconds(10));
  http::async_read(s->stream, s->buffer, s->request, [s](beast::error_code ec, std::size_t) {
    if (ec) return s->stream.close();
    s->response = {};
    s->response.result(200);
    s->response.version(11);
    s->response.set(http::field::content_type, "application/json; charset=utf-8");
    s->response.keep_alive(s->request.keep_alive());
    s->response.body() = body;
    s->response.prepare_payload();
    http::async_write(s->stream, s->response, [s](beast::error_code ec, std::size_t) {
      // Closing here ends the chain: no further read is started, so the last shared_ptr copy goes
      // away.
      if (ec || !s->response.keep_alive()) return s->stream.close();
      read(s);
    });
  });
}

void accept(tcp::acceptor& acceptor, net::io_context& context) {
  acceptor.async_accept(net::make_strand(context), [&](beast::error_code ec, tcp::socket socket) {
    if (!ec) {
      auto s = std::make_shared<Session>(std::move(socket));
      net::dispatch(s->stream.get_executor(), [s] { read(s); });
    }
    // Re-armed even after an error, so one failed accept does not stop the listener.
    accept(acceptor, context);
  });
}

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  std::ifstream file(argv[3], std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  body = text.str();
  const int threads = std::stoi(argv[2]);
  net::io_context context(threads);
  tcp::acceptor acceptor(context, {net::ip::make_address("127.0.0.1"),
                                   static_cast<unsigned short>(std::stoi(argv[1]))});
  accept(acceptor, context);
  std::vector<std::thread> workers;
  // Starts threads minus one workers; the main thread is the last runner.
  for (int i = 1; i < threads; ++i) workers.emplace_back([&] { context.run(); });
  context.run();
}
