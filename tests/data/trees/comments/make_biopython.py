# How Biopython's Bio.Phylo reads the trees of cases.nwk (one per line),
# written to biopython.txt:
#   cd tests/data/trees/comments && /usr/bin/python3 make_biopython.py > biopython.txt
# Biopython 1.80 from Debian (python3-biopython). The same lines as
# make_ape.R writes; an internal node's label is its name, or its
# confidence where Bio.Phylo reads a number there; comments are no labels.
# Bio.Phylo takes no comment between ":" and a length (":[&prob=0.95]0.5"
# gives it a label 0.5 and no length); such a case is marked unread here
# and checked against ape alone.
import io
import re

from Bio import Phylo

with open("cases.nwk") as f:
    cases = [line.rstrip("\n") for line in f if line.strip()]
for k, text in enumerate(cases, 1):
    if re.search(r":\s*\[", text):
        print(f"case {k} unread")
        continue
    try:
        tree = Phylo.read(io.StringIO(text), "newick")
    except Exception:
        print(f"case {k} unread")
        continue
    lines = []
    for clade in tree.find_clades():
        if clade is tree.root:
            continue
        length = "NA" if clade.branch_length is None else "%.10g" % clade.branch_length
        label = ""
        if not clade.is_terminal():
            if clade.name is not None:
                label = clade.name
            elif clade.confidence is not None:
                label = "%.10g" % clade.confidence
        tips = ",".join(sorted(t.name for t in clade.get_terminals()))
        lines.append(f"{tips}|{length}|{label}")
    print(f"case {k}")
    for line in sorted(lines):
        print(line)
