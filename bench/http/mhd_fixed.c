/* One fixed answer over HTTP/1.1 with libmicrohttpd: epoll, a pool of N
 * threads, keep-alive, a 10 s connection timeout.
 * Usage: mhd_fixed PORT THREADS FILE */
#include <microhttpd.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* The one response, built in main before the daemon starts and queued by answer for every request
   whatever its URL or method. MHD_RESPMEM_PERSISTENT makes the library use the body buffer in
   place, so that buffer must outlive the daemon, which is why it is static. */
static struct MHD_Response* response;

static enum MHD_Result answer(void* cls, struct MHD_Connection* connection, const char* url,
                              const char* method, const char* version, const char* upload_data,
                              size_t* upload_data_size, void** state) {
  (void)cls; (void)url; (void)method; (void)version; (void)upload_data;
  (void)upload_data_size; (void)state;
  return MHD_queue_response(connection, MHD_HTTP_OK, response);
}

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  FILE* file = fopen(argv[3], "rb");
  if (!file) return 1;
  /* Only the first 1 MiB of the file is served; fread returns how much was read. */
  static char body[1 << 20];
  size_t size = fread(body, 1, sizeof body, file);
  fclose(file);
  response = MHD_create_response_from_buffer(size, body, MHD_RESPMEM_PERSISTENT);
  MHD_add_response_header(response, "Content-Type", "application/json; charset=utf-8");
  struct MHD_Daemon* daemon = MHD_start_daemon(
      MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL, (uint16_t)atoi(argv[1]), NULL, NULL,
      &answer, NULL, MHD_OPTION_THREAD_POOL_SIZE, (unsigned)atoi(argv[2]),
      MHD_OPTION_CONNECTION_TIMEOUT, 10u, MHD_OPTION_CONNECTION_LIMIT, 20000u, MHD_OPTION_END);
  if (!daemon) return 1;
  /* The main thread sleeps here while the daemon's own threads serve. */
  pause();
  return 0;
}
