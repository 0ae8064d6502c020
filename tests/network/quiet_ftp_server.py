#!/usr/bin/env python3
"""An FTP server that keeps quiet, for the network tests (standard library only).

Usage: quiet_ftp_server.py PORT MODE [DELAY]

MODE
  silent       takes the connection and never says a word (no greeting)
  after-login  greets, takes any user and password, then answers nothing
  slow         answers everything, each reply DELAY seconds late; the home
               folder holds one file, seqs.fas (listing over EPSV)

On the loopback address only; one thread per connection.
"""
import socket
import sys
import threading
import time

port, mode = int(sys.argv[1]), sys.argv[2]
delay = float(sys.argv[3]) if len(sys.argv) > 3 else 0.0
LISTING = b'-rw-r--r--   1 user group        9 Jan 01 10:00 seqs.fas\r\n'


def reply(conn, text):
    if mode == 'slow':
        time.sleep(delay)
    conn.sendall(text.encode() + b'\r\n')


def serve(conn):
    try:
        if mode == 'silent':
            time.sleep(3600)
            return
        reply(conn, '220 ready')
        data = None
        logged_in = False
        for line in conn.makefile('rb'):
            words = line.decode('latin-1').strip().split(' ', 1)
            cmd = words[0].upper()
            if mode == 'after-login' and logged_in:
                continue  # silent from here on
            if cmd == 'AUTH':
                reply(conn, '502 no TLS here')
            elif cmd == 'USER':
                reply(conn, '331 password please')
            elif cmd == 'PASS':
                logged_in = True
                reply(conn, '230 logged in')
            elif cmd == 'PWD':
                reply(conn, '257 "/" is the current folder')
            elif cmd == 'EPSV':
                data = socket.socket()
                data.bind(('127.0.0.1', 0))
                data.listen(1)
                reply(conn, '229 Entering Extended Passive Mode (|||%d|)' % data.getsockname()[1])
            elif cmd == 'TYPE':
                reply(conn, '200 type set')
            elif cmd == 'LIST' and data is not None:
                reply(conn, '150 listing follows')
                d, _ = data.accept()
                d.sendall(LISTING)
                d.close()
                data.close()
                data = None
                reply(conn, '226 done')
            elif cmd == 'QUIT':
                reply(conn, '221 bye')
                return
            else:
                reply(conn, '502 not here')
    except OSError:
        pass
    finally:
        conn.close()


server = socket.socket()
server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
server.bind(('127.0.0.1', port))
server.listen(8)
while True:
    c, _ = server.accept()
    threading.Thread(target=serve, args=(c,), daemon=True).start()
