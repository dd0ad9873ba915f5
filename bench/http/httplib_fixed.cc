// One fixed answer over HTTP/1.1 with cpp-httplib: its thread pool of N
// workers, keep-alive, a 10 s read timeout. Usage: httplib_fixed PORT THREADS FILE
#include <httplib.h>

#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  std::ifstream file(argv[3], std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  const std::string body = text.str();
  const int threads = std::stoi(argv[2]);
  httplib::Server server;
  server.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  server.set_read_timeout(10, 0);
  server.set_keep_alive_timeout(10);
  server.Get("/.*", [&](const httplib::Request&, httplib::Response& response) {
    response.set_content(body, "application/json; charset=utf-8");
  });
  server.listen("127.0.0.1", std::stoi(argv[1]));
}
