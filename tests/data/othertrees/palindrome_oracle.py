#!/usr/bin/python3
# Brute-force palindrome counts and profile distances for palindrome_cases.txt.
# Run: /usr/bin/python3 palindrome_oracle.py > palindrome_expected.txt
#
# Independent of the finders' seed-and-extend loops: a window is counted
# when every base pair the rule checks matches and its length lies in the
# range the extension rule reaches (a seed, its first extension, or any
# extension whose previous length was below the maximum).
import math

COMP = dict(zip("AUGCYRWSKMDVHB", "UACGRYWSMKHBDV"))
ORDER = "ACGUYRWSKMDVHB"

def pairs(a, b):
    return a in COMP and COMP[a] == b

def outer_pairs_match(w, npairs):
    return all(pairs(w[k], w[len(w) - 1 - k]) for k in range(npairs))

def reachable(seed, length, maxlen):
    # length = seed + 2k; k = 0 and k = 1 always; k >= 2 when the previous
    # length stayed below the maximum.
    k = (length - seed) // 2
    return k <= 1 or length - 2 < maxlen

def windows(seq, mn, mx, stem, maxloop):
    keys = []
    L = len(seq)
    for seed in (mn, mn + 1):
        for length in range(seed, L + 1, 2):
            if not reachable(seed, length, mx):
                break
            for a in range(0, L - length + 1):
                w = seq[a:a + length]
                if outer_pairs_match(w, length // 2):
                    keys.append(w)
    for loop in range(2, maxloop + 1):
        core = 2 * stem + loop
        for length in range(core, L + 1, 2):
            if not reachable(core, length, mx):
                break
            k = (length - core) // 2
            for a in range(0, L - length + 1):
                w = seq[a:a + length]
                if outer_pairs_match(w, k + stem):
                    keys.append(w)
    return keys

def composition(seq):
    n = len(seq)
    A, C, G, U = (seq.count(x) / n for x in "ACGU")
    return dict(zip(ORDER, [A, C, G, U, (C + U) / 2, (A + G) / 2, (A + U) / 2, (C + G) / 2, (G + U) / 2,
                            (A + C) / 2, (1 - C) / 3, (1 - U) / 3, (1 - G) / 3, (1 - A) / 3]))

def main():
    lines = [l.split() for l in open("palindrome_cases.txt") if l.strip() and not l.startswith("#")]
    mn, mx, stem, maxloop = map(int, lines[0])
    seqs = [l[0] for l in lines[1:]]
    counts = {}
    order = []
    for i, s in enumerate(seqs):
        for key in windows(s, mn, mx, stem, maxloop):
            if key not in counts:
                counts[key] = [0] * len(seqs)
                order.append(key)
            counts[key][i] += 1
    order.sort()
    print("# key then the count in each sequence")
    for key in order:
        print("count", key, *counts[key])
    comps = [composition(s) for s in seqs]
    prof = []
    for i, s in enumerate(seqs):
        row = []
        for key in order:
            e = len(s) - len(key) + 1
            for c in key:
                e *= comps[i].get(c, comps[i]["A"])
            row.append(counts[key][i] - e)
        prof.append(row)
    m = len(order)
    for j in range(1, len(seqs)):
        for k in range(j):
            d = [prof[j][c] - prof[k][c] for c in range(m)]
            print("dist %d %d %.15g %.15g" % (j, k, sum(abs(x) for x in d) / m, math.sqrt(sum(x * x for x in d)) / m))

main()
