# An HMM file of the apply window's default model (states B, G, N; symbols
# A, B, C; unknown row and column of counts 0) written from the documented
# byte layout with Python struct. Run: /usr/bin/python3 make_hmm_file.py
import struct
T = [[.8, 0, .2], [.5, .2, .3], [.6, .2, .2]]
E = [[0, .1, .9], [.7, .2, .1], [.3, .4, .3]]
def labels(s):
    return struct.pack('<hii', 1, len(s), 0) + b''.join(struct.pack('<h', 1) + c.encode() for c in s)
def matrix(M, rows, cols):
    out = struct.pack('<hiiii', 2, rows, 0, cols, 0)
    for c in range(cols):          # first index varies fastest
        for r in range(rows):
            out += struct.pack('<d', M[r][c] if r < len(M) and c < len(M[r]) else 0.0)
    return out
b = struct.pack('<ii', 3, 3) + labels('BGN') + labels('ABC') + matrix(T, 4, 4) + matrix(E, 4, 4)
open('default_model.hmm', 'wb').write(b)
