#!/usr/bin/python3
"""Opens the live channel at ws://127.0.0.1:PORT/ws and prints the first text message."""
import base64
import os
import socket
import struct
import sys

port = int(sys.argv[1])
sock = socket.create_connection(("127.0.0.1", port), timeout=30)
key = base64.b64encode(os.urandom(16)).decode()
sock.sendall(("GET /ws HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
              "Sec-WebSocket-Key: %s\r\nSec-WebSocket-Version: 13\r\n\r\n" % key).encode())


def read_exact(n):
    data = b""
    while len(data) < n:
        chunk = sock.recv(n - len(data))
        if not chunk:
            sys.exit("connection closed")
        data += chunk
    return data


head = b""
while b"\r\n\r\n" not in head:
    head += read_exact(1)
if b" 101 " not in head.split(b"\r\n")[0]:
    sys.exit("no upgrade: " + head.decode(errors="replace"))
b0, b1 = read_exact(2)
length = b1 & 0x7F
if length == 126:
    length = struct.unpack(">H", read_exact(2))[0]
elif length == 127:
    length = struct.unpack(">Q", read_exact(8))[0]
print(read_exact(length).decode())
