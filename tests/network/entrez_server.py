#!/usr/bin/env python3
"""A stand-in for the NCBI E-utilities on the loopback address.

Usage: entrez_server.py PORT LOGFILE GENBANK_FILE

Serves replies in the documented E-utilities formats: esearch XML with
Count, RetMax and IdList; efetch GenBank and FASTA text. Some identifiers
and terms give the faults the client must survive: "error" (status 500),
"slow" (answers after 5 s), "cut" (the reply stops before its announced
length), "htmlpage" (an HTML page with status 200), "none" (Count 0).
The server also answers requests sent to it as a proxy (absolute URLs).
Every request line is appended to LOGFILE.
"""
import sys
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

PORT = int(sys.argv[1])
LOG = sys.argv[2]


def as_served(record_text):
    """The sequence lines in lower case, as the service writes them."""
    out, in_seq = [], False
    for line in record_text.split(b'\n'):
        if line.startswith(b'ORIGIN'):
            in_seq = True
        elif line.startswith(b'//'):
            in_seq = False
        elif in_seq:
            line = line.lower()
        out.append(line)
    return b'\n'.join(out)


GENBANK = as_served(open(sys.argv[3], 'rb').read())

FASTA = b">AB000100.1 Test sequence one\nACGTACGTAC\nGGTT\n>AB000101.1 Test sequence two\nTTGGCCAAAC\nGGTA\n"
HTML = b"<!DOCTYPE html><html><body><h1>Service unavailable</h1></body></html>\n"


def esearch(q):
    term = q.get('term', [''])[0]
    if term == 'none':
        return b'<?xml version="1.0"?>\n<eSearchResult><Count>0</Count><RetMax>0</RetMax><RetStart>0</RetStart><IdList/></eSearchResult>\n'
    if term == 'htmlpage':
        return HTML
    ids = ['AB000100', 'AB000101']
    body = '<?xml version="1.0" encoding="UTF-8" ?>\n<!DOCTYPE eSearchResult>\n<eSearchResult>\n'
    body += '\t<Count>%d</Count>\n\t<RetMax>%d</RetMax>\n\t<RetStart>0</RetStart>\n\t<IdList>\n' % (len(ids), len(ids))
    for i in ids:
        body += '\t\t<Id>%s</Id>\n' % i
    body += '\t</IdList>\n</eSearchResult>\n'
    return body.encode()


class Handler(BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'

    def log_message(self, *args):
        pass

    def send(self, status, body, ctype='text/plain', length=None):
        self.send_response(status)
        self.send_header('Content-Type', ctype)
        self.send_header('Content-Length', str(len(body) if length is None else length))
        self.send_header('Connection', 'close')
        self.end_headers()
        self.wfile.write(body)
        self.wfile.flush()

    def do_GET(self):
        with open(LOG, 'a') as f:
            f.write(self.path + '\n')
        url = urllib.parse.urlsplit(self.path)
        q = urllib.parse.parse_qs(url.query)
        ids = q.get('id', [''])[0]
        if url.path.endswith('esearch.fcgi'):
            body = esearch(q)
            return self.send(200, body, 'text/html' if body == HTML else 'text/xml')
        if url.path.endswith('efetch.fcgi'):
            if ids == 'error':
                return self.send(500, b'Internal error\n')
            if ids == 'slow':
                time.sleep(5)
                return self.send(200, FASTA)
            if ids == 'htmlpage':
                return self.send(200, HTML, 'text/html')
            if ids == 'cut':
                return self.send(200, FASTA, length=len(FASTA) + 500)
            if q.get('rettype', [''])[0].upper() == 'FASTA':
                return self.send(200, FASTA)
            return self.send(200, GENBANK)
        return self.send(404, b'Not found\n')


ThreadingHTTPServer.daemon_threads = True
ThreadingHTTPServer(('127.0.0.1', PORT), Handler).serve_forever()
