#!/usr/bin/env python3
"""A small HTTPS server on 127.0.0.1 for the tests of the HTTPS client and the remote ads configuration.

Started by the tests (tests/support/https_test_server.cpp) with a self-signed certificate. It binds a
free port, prints "PORT <n>" on stdout, and serves until it is killed or its stdin closes (so it also
ends when the test process dies).

Paths:
  /api/ads/config   200 with the contents of --config-file, read at each request
  /status/500       500
  /slow             answers after 5 seconds
  /big              300 KB body with a Content-Length
  /big-chunked      300 KB body in chunks, without a length
  /malformed        200 with text that is not JSON
  /redirect         302 to the plain-http address of /api/ads/config
Every request is appended to --request-log as one JSON line: {"path", "authorization", "version"}.
"""

import argparse
import http.server
import json
import ssl
import sys
import threading
import time

BIG_BYTES = 300 * 1024


def make_handler(config_file, request_log, log_lock):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def setup(self):
            self.request.do_handshake()
            super().setup()

        def log_message(self, format, *args):  # quiet: the tests read the request log instead
            pass

        def record(self):
            line = json.dumps({
                "path": self.path,
                "authorization": self.headers.get("Authorization"),
                "version": self.headers.get("Version"),
            })
            with log_lock, open(request_log, "a", encoding="utf-8") as log:
                log.write(line + "\n")

        def answer(self, status, body, content_type="application/json", headers=()):
            self.send_response(status)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(body)))
            for name, value in headers:
                self.send_header(name, value)
            self.end_headers()
            self.wfile.write(body)

        def do_GET(self):
            self.record()
            if self.path == "/api/ads/config":
                with open(config_file, "rb") as config:
                    self.answer(200, config.read())
            elif self.path == "/status/500":
                self.answer(500, b'{"error": "server error"}')
            elif self.path == "/slow":
                time.sleep(5)
                self.answer(200, b"{}")
            elif self.path == "/big":
                self.answer(200, b"x" * BIG_BYTES, "text/plain")
            elif self.path == "/big-chunked":
                self.send_response(200)
                self.send_header("Content-Type", "text/plain")
                self.send_header("Transfer-Encoding", "chunked")
                self.end_headers()
                chunk = b"x" * 16384
                for _ in range(BIG_BYTES // len(chunk) + 1):
                    self.wfile.write(b"%x\r\n%s\r\n" % (len(chunk), chunk))
                self.wfile.write(b"0\r\n\r\n")
            elif self.path == "/malformed":
                self.answer(200, b'{"Version": "2.0", "Mode": ')
            elif self.path == "/redirect":
                port = self.server.server_address[1]
                self.answer(302, b"", headers=[("Location", "http://127.0.0.1:%d/api/ads/config" % port)])
            else:
                self.answer(404, b'{"error": "not found"}')

    return Handler


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):  # refused handshakes and dropped clients are expected
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--config-file", required=True)
    parser.add_argument("--request-log", required=True)
    args = parser.parse_args()

    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    server = Server(("127.0.0.1", 0), make_handler(args.config_file, args.request_log, threading.Lock()))
    server.socket = context.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=False)

    def watch_stdin():
        sys.stdin.buffer.read()
        server.shutdown()

    threading.Thread(target=watch_stdin, daemon=True).start()
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
