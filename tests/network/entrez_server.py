#!/usr/bin/env python3
"""A stand-in for the NCBI E-utilities on the loopback address.

Usage: entrez_server.py PORT LOGFILE GENBANK_FILE [DATA_DIR]

Serves replies in the documented E-utilities formats: esearch XML with
Count, RetMax and IdList; efetch GenBank and FASTA text, by GET or by a
form (POST), as the service takes long identifier lists. Some identifiers
and terms give the faults the client must survive: "error" (status 500),
"slow" (answers after 5 s), "silent" (answers after 10 minutes), "cut" (the
reply stops before its announced length), "nolength" (no Content-Length,
the body in pieces), "trickle" (the body in 8 pieces 0.25 s apart),
"stall" (a piece, then nothing for 3 s), "htmlpage" (an HTML page with
status 200), "none" (Count 0), and the term "pad:N" (a search reply of
exactly N bytes).

With DATA_DIR (tests/data/network), db=gene serves its gene records and
the accession NC_TEST.1 its chromosome, cut by seq_start and seq_stop and,
for strand=2, reverse-complemented, as the service does. The gene
identifier "badregion" gives a record of a region on NC_TEST.1 and one on
NC_FAIL.1, whose transfer fails (status 500).

The server also answers requests sent to it as a proxy (absolute URLs).
Every request line is appended to LOGFILE; a POST is logged as its path,
"?" and its form.
"""
import sys
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

PORT = int(sys.argv[1])
LOG = sys.argv[2]
DATA = sys.argv[4] if len(sys.argv) > 4 else None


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

GENE, CHROM = b'', ''
if DATA:
    GENE = open(DATA + '/gene_records.txt', 'rb').read()
    lines = open(DATA + '/chromosome.fas').read().split('\n')
    CHROM = ''.join(l.strip() for l in lines[1:])

COMPLEMENT = str.maketrans('ACGTacgt', 'TGCAtgca')


def region(q):
    """The chromosome from seq_start to seq_stop (1-based, plus-strand
    numbers), reverse-complemented for strand=2, as FASTA text whose name
    line says which strand, as the service writes it."""
    start = int(q.get('seq_start', ['1'])[0])
    stop = int(q.get('seq_stop', [str(len(CHROM))])[0])
    seq = CHROM[start - 1:stop]
    name = 'NC_TEST.1:%d-%d' % (start, stop)
    if q.get('strand', ['1'])[0] == '2':
        seq = seq.translate(COMPLEMENT)[::-1]
        name = 'NC_TEST.1:c%d-%d' % (stop, start)
    body = '>' + name + ' Test organism chromosome X\n'
    for i in range(0, len(seq), 70):
        body += seq[i:i + 70] + '\n'
    return (body + '\n').encode()


def esearch(q):
    term = q.get('term', [''])[0]
    if term.startswith('pad:'):
        body = b'<eSearchResult><Count>1</Count><RetMax>1</RetMax><IdList><Id>AB000100</Id></IdList></eSearchResult>\n'
        return body + b' ' * (int(term[4:]) - len(body))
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

    def pieces(self, parts, pause, length=True):
        """The body in parts with a pause before each but the first."""
        body = b''.join(parts)
        self.send_response(200)
        self.send_header('Content-Type', 'text/plain')
        if length:
            self.send_header('Content-Length', str(len(body)))
        self.send_header('Connection', 'close')
        self.end_headers()
        for i, part in enumerate(parts):
            if i:
                time.sleep(pause)
            self.wfile.write(part)
            self.wfile.flush()
        self.close_connection = True

    def do_GET(self):
        with open(LOG, 'a') as f:
            f.write(self.path + '\n')
        url = urllib.parse.urlsplit(self.path)
        self.answer(url.path, urllib.parse.parse_qs(url.query))

    def do_POST(self):
        form = self.rfile.read(int(self.headers.get('Content-Length', '0'))).decode()
        with open(LOG, 'a') as f:
            f.write('POST ' + self.path + '?' + form + '\n')
        self.answer(urllib.parse.urlsplit(self.path).path, urllib.parse.parse_qs(form))

    def answer(self, path, q):
        ids = q.get('id', [''])[0]
        if path.endswith('esearch.fcgi'):
            body = esearch(q)
            return self.send(200, body, 'text/html' if body == HTML else 'text/xml')
        if path.endswith('efetch.fcgi'):
            if ids == 'error':
                return self.send(500, b'Internal error\n')
            if ids == 'slow':
                time.sleep(5)
                return self.send(200, FASTA)
            if ids == 'silent':
                time.sleep(600)
                return self.send(200, FASTA)
            if ids == 'nolength':
                return self.pieces([FASTA[:20], FASTA[20:]], 0.2, length=False)
            if ids == 'trickle':
                step = (len(FASTA) + 7) // 8
                return self.pieces([FASTA[i:i + step] for i in range(0, len(FASTA), step)], 0.25)
            if ids == 'stall':
                return self.pieces([FASTA[:20], FASTA[20:]], 3)
            if ids == 'htmlpage':
                return self.send(200, HTML, 'text/html')
            if ids == 'cut':
                return self.send(200, FASTA, length=len(FASTA) + 500)
            if q.get('db', [''])[0] == 'gene' and ids == 'badregion':
                return self.send(200, b'1. Abc1\nAnnotation: Chromosome X NC_TEST.1 (5..90)\nID: 1002\n\n'
                                      b'2. Bad1\nAnnotation: Chromosome Y NC_FAIL.1 (1..10)\nID: 1009\n')
            if ids == 'NC_FAIL.1':
                return self.send(500, b'Internal error\n')
            if q.get('db', [''])[0] == 'gene' and GENE:
                return self.send(200, GENE)
            if ids == 'NC_TEST.1' and CHROM:
                return self.send(200, region(q))
            if q.get('rettype', [''])[0].upper() == 'FASTA':
                return self.send(200, FASTA)
            return self.send(200, GENBANK)
        return self.send(404, b'Not found\n')


ThreadingHTTPServer.daemon_threads = True
ThreadingHTTPServer(('127.0.0.1', PORT), Handler).serve_forever()
