#!/usr/bin/env python3
"""A stand-in for the lyrics service in tests: HTTPS on 127.0.0.1, one answer at a time.

Usage: fake_lyrics_service.py CERT KEY DIR
Writes DIR/port once listening. Before each request the test writes DIR/answer.json:
{"status": 200, "body": "...", "hang": false}. Each request's line and headers are
appended to DIR/requests.txt, one request a block ending with a blank line.
"""
import http.server
import json
import os
import ssl
import sys
import time

cert, key, folder = sys.argv[1:4]


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        with open(os.path.join(folder, "requests.txt"), "a", encoding="utf-8") as log:
            log.write(self.requestline + "\n" + str(self.headers) + "\n")
        with open(os.path.join(folder, "answer.json"), encoding="utf-8") as f:
            answer = json.load(f)
        if answer.get("hang"):
            time.sleep(60)
            return
        body = answer.get("body", "").encode("utf-8")
        self.send_response(answer.get("status", 200))
        self.send_header("Content-Type", answer.get("type", "application/json"))
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
with open(os.path.join(folder, "port.tmp"), "w", encoding="utf-8") as f:
    f.write(str(server.server_address[1]))
os.rename(os.path.join(folder, "port.tmp"), os.path.join(folder, "port"))
server.serve_forever()
