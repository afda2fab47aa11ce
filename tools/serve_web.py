#!/usr/bin/env python3
"""Serves a folder of the web page locally with the headers its threads need
(cross-origin isolation) and without caching, and prints the address.

usage: serve_web.py FOLDER [--port N] [--port-file PATH]
Port 0 lets the system choose a free port; --port-file receives the address.
A port in use is passed over for the next free one (up to 20 further on),
and the address printed says which it is.
"""
import argparse
import errno
import functools
import http.server
import sys

TRIES = 20


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".webmanifest": "application/manifest+json",
    }

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, format, *args):
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=8640)
    parser.add_argument("--port-file")
    args = parser.parse_args()
    handler = functools.partial(Handler, directory=args.folder)
    server = None
    for port in [args.port] if args.port == 0 else range(args.port, args.port + TRIES):
        try:
            server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
            break
        except OSError as e:
            if e.errno != errno.EADDRINUSE:
                raise
            print(f"serve_web: port {port} is in use", file=sys.stderr, flush=True)
    if server is None:
        print(f"serve_web: ports {args.port} to {args.port + TRIES - 1} are all in use; "
              "choose another with --port (PORT=N for tools/play.sh)", file=sys.stderr)
        return 1
    address = f"http://127.0.0.1:{server.server_address[1]}/"
    if args.port_file:
        with open(args.port_file, "w") as f:
            f.write(address + "\n")
    print(f"Vennix is served at {address} (Ctrl+C ends)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
