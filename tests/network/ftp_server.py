#!/usr/bin/env python3
"""A local FTP server for the network tests (pyftpdlib).

Usage: ftp_server.py PORT ROOT USER PASSWORD

One user with read and write rights in ROOT, on the loopback address only.
"""
import logging
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

port, root, user, password = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
logging.basicConfig(level=logging.CRITICAL)
auth = DummyAuthorizer()
auth.add_user(user, password, root, perm='elradfmw')
FTPHandler.authorizer = auth
FTPHandler.passive_ports = None
server = FTPServer(('127.0.0.1', port), FTPHandler)
server.serve_forever()
