#!/usr/bin/env python3
"""Runs test programs while a stand-in for a demo's local service listens on the built-in addresses.

Every test is sealed from the machine: it starts its own service on a free port or points the
program at a closed one. Here a listener on 127.0.0.1:8860 (the built-in address) answers every
command with success and every other request with a small picture, as a demo would, and
127.0.0.1:7272 (the built-in push address) takes connections; the test
programs must pass beside it, and none of them may reach it.

    run_beside_a_demo.py [--port 8860] [--push-port 7272] PROGRAM [PROGRAM ...]
"""
import argparse
import http.server
import json
import os
import socket
import subprocess
import sys
import threading

# A 1x1 PNG.
PICTURE = bytes.fromhex(
    "89504e470d0a1a0a0000000d4948445200000001000000010806000000"
    "1f15c4890000000d49444154789c6360f8cfc0f01f0005000201a3f5a1b40000000049454e44ae426082")

reached = []


class Demo(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def answer(self, body, kind):
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_POST(self):
        length = int(self.headers.get("Content-Length") or 0)
        self.rfile.read(length)
        reached.append("POST " + self.path)
        self.answer(json.dumps({"Result": 1, "Message": "成功", "Data": {}}).encode(), "application/json")

    def do_GET(self):
        reached.append("GET " + self.path)
        self.answer(PICTURE, "image/png")

    def log_message(self, *args):
        pass


class Server(http.server.ThreadingHTTPServer):
    allow_reuse_address = True
    daemon_threads = True


def hold_push_port(port):
    """Notes every connection to the built-in push address and closes it."""
    try:
        listener = socket.create_server(("127.0.0.1", port), reuse_port=False)
    except OSError as e:
        print(f"127.0.0.1:{port} is taken ({e})")
        return

    def accept():
        while True:
            conn, _ = listener.accept()
            reached.append("push connection")
            conn.close()
    threading.Thread(target=accept, daemon=True).start()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--port", type=int, default=8860)
    ap.add_argument("--push-port", type=int, default=7272)
    ap.add_argument("programs", nargs="+")
    args = ap.parse_args()
    try:
        server = Server(("127.0.0.1", args.port), Demo)
    except OSError as e:
        # Something else holds the port, a real demo perhaps: that is the case this guards.
        print(f"127.0.0.1:{args.port} is taken ({e}); the tests run beside whatever holds it")
        server = None
    if server:
        threading.Thread(target=server.serve_forever, daemon=True).start()
    hold_push_port(args.push_port)
    failed = []
    for program in args.programs:
        print(f"== {os.path.basename(program)}", flush=True)
        if subprocess.run([program, "--gtest_brief=1"]).returncode != 0:
            failed.append(os.path.basename(program))
    if server:
        server.shutdown()
    if reached:
        print(f"the tests reached the built-in address {len(reached)} times, first: {reached[:5]}")
    print(f"programs that passed beside the stand-in: {len(args.programs) - len(failed)} of {len(args.programs)}"
          + (f": {' '.join(failed)}" if failed else ""))
    return 1 if failed or reached else 0


if __name__ == "__main__":
    sys.exit(main())
