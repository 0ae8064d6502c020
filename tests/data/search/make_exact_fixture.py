# Makes exact_motif.fas and exact_motif_counts.txt: for the motif
# {CU}U{AG}A{CU} (and AA), the start positions of every non-overlapping
# match of each concrete pattern, found with Python's re, summed per
# position over all sequences.
#   python3 make_exact_fixture.py
import itertools, random, re
random.seed(7)
seqs = ["".join(random.choice("ACGU") for _ in range(random.randint(300, 500))) for _ in range(6)]
seqs[2] = "AAAA" + seqs[2]
with open("exact_motif.fas", "w") as f:
    for i, s in enumerate(seqs):
        f.write(f">s{i}\n{s}\n")
with open("exact_motif_counts.txt", "w") as f:
    for motif, sites in (("{CU}U{AG}A{CU}", ["CU", "U", "AG", "A", "CU"]), ("AA", ["A", "A"])):
        L = max(len(s) for s in seqs)
        counts = [0] * L
        for pat in ("".join(p) for p in itertools.product(*sites)):
            for s in seqs:
                for m in re.finditer(re.escape(pat), s):
                    counts[m.start()] += 1
        f.write(motif + " " + " ".join(map(str, counts)) + "\n")
