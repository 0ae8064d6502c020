# A small saved-results file of the perceptron window written from the
# documented byte layout with Python struct (little-endian, no padding):
# two positive and two negative sequences of length 3 under "ACGU", the
# simple perceptron's weights, one target and both reports.
# Run: /usr/bin/python3 make_pams.py   (writes perceptron_state.PAMS)
import struct

out = bytearray()
i16 = lambda v: out.extend(struct.pack("<h", v))
i32 = lambda v: out.extend(struct.pack("<i", v))
f64 = lambda v: out.extend(struct.pack("<d", v))


def s(t):
    i16(len(t)); out.extend(t.encode("latin-1"))


def arr1(items, put):
    i16(1); i32(len(items)); i32(0)
    for x in items:
        put(x)


def codes(seqs):  # an array of byte-array variants (tag 8209)
    def put(c):
        i16(8209); arr1(c, lambda b: out.append(b))
    arr1(seqs, put)


def mat(rows, fmt):  # [row][col], first index fastest
    i16(2); i32(len(rows)); i32(0); i32(len(rows[0])); i32(0)
    for c in range(len(rows[0])):
        for r in rows:
            out.extend(struct.pack(fmt, r[c]))


A = "ACGU"
pos, neg = ["GAC", "GAU"], ["UUC", "CAA"]
code = lambda q: [A.index(ch) for ch in q]
arr1(pos, s); arr1(["p1", "p2"], s); i32(2)
arr1(neg, s); arr1(["n1", "n2"], s); i32(2)
i32(3); i16(-1); s(A); i32(4)
codes([code(q) for q in pos]); codes([code(q) for q in neg])
i32(0); i32(500)
mat([code(q) for q in pos], "<B"); mat([code(q) for q in neg], "<B")
codes([code("UGACUUGUCA")]); arr1(["t1"], s); arr1([10], i32); i32(1)
arr1(list(A), s); arr1(["1", "2", "3"], s)
W = [[0.0, 1.0, 0.0], [0.0, 0.0, 1.0], [1.0, 0.0, 0.0], [-1.0, 0.0, 0.0]]
mat(W, "<d"); i32(4); i32(3)
arr1([2, 2], i32); arr1([-1, -1], i32); i32(1); f64(2.5)
s("Perceptron output:\r\n"); s("")
open("perceptron_state.PAMS", "wb").write(out)
