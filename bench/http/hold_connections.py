#!/usr/bin/env python3
"""Holds connections to a server on 127.0.0.1: idle ones that send nothing,
or slow ones that send a request's first bytes one every half second.
Prints "ready" once all are open, then waits SECONDS and exits.
Usage: hold_connections.py PORT COUNT idle|slow SECONDS"""
import resource
import socket
import sys
import time

port, count, mode, seconds = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3], float(sys.argv[4])
soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
sockets = []
for _ in range(count):
    try:
        sockets.append(socket.create_connection(("127.0.0.1", port), timeout=5))
    except OSError:
        break
print("ready %d" % len(sockets), flush=True)
request = b"GET /healthz HTTP/1.1\r\nHost: x\r\n" + b"X-Pad: " + b"p" * 1000
end = time.monotonic() + seconds
position = 0
while time.monotonic() < end:
    if mode == "slow" and position < len(request):
        for sock in sockets:
            try:
                sock.send(request[position:position + 1])
            except OSError:
                pass
        position += 1
    time.sleep(0.5)
for sock in sockets:
    sock.close()
