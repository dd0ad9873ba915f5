// The HTTP side: listening, connections, reading requests with Boost.Beast,
// and writing the routes' replies, whole or in chunks.
#pragma once

#include "options.h"

namespace lumo::serve {

// Serves until SIGTERM or SIGINT, then lets the answers in progress finish
// and returns the exit status: 0, or 1 when the address cannot be used (a
// message is then on standard error).
int run_server(const ServeOptions& options);

}  // namespace lumo::serve
