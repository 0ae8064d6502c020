#!/usr/bin/python3
"""How right the own multiple aligner is, beside the aligners users know.

Simulates protein and coding-DNA families with INDELible (Debian package
`indelible`) along random coalescent trees, so that the true alignment is
known; aligns every family with ORVAK's own aligner (the driver
orvak_align_road, the dialog's defaults for the data kind), ClustalW,
Clustal Omega, MAFFT, MUSCLE 3 and kalign, each a fresh process pinned to
one core (taskset), the aligners interleaved family by family; and scores
each alignment by the fraction of the true residue pairs it holds (SP) and
the fraction of the true columns it gets exactly (TC).

Kinds of family (--kinds):
  aa, nuc         proteins and coding DNA of moderate divergence, trees of
                  a fixed depth (identity about 0.50-0.57 and 0.63-0.71);
  aadiv, nucdiv   divergent proteins and coding DNA: each family's tree is
                  scaled until the mean pairwise identity of its true
                  alignment is within 0.02 of 0.40 (proteins) or 0.55
                  (coding DNA), with more indels (most cells gaps).

    bench/align_accuracy.py BUILD_DIR [--cpu N] [--sizes 10,50,200]
                            [--reps 4,2,1] [--kinds aa,nuc,aadiv,nucdiv]
                            [--aligners own,clustalw,...] [--dir DIR] [--seed S]
                            [--seeds S1,S2,...] [--before OLD_BUILD_DIR]

BUILD_DIR is a Release tree built with -DORVAK_BUILD_BENCH=ON; --before
names a second one (an older version) whose aligner runs as "before".
Prints one
table row per data kind, family size and aligner (means over the families)
and writes every single result to DIR/results.tsv. The seed decides the
families: the aligner's defaults were chosen on other seeds than the
default one, so that the default run shows families it was not tuned on.
"""
import argparse
import os
import random
import shutil
import subprocess
import sys
import time

PEERS = ["clustalw", "clustalo", "mafft", "muscle3", "kalign"]

# Per kind: residues ("aa" or "nuc"), INDELible model lines, the tree's
# root depth (a fixed one, or a start scaled to the target identity),
# the root length and the target identity (None: the depth as it stands).
KINDS = {
    "aa": ("aa", " [submodel] WAG\n [indelmodel] POW 1.7 40\n [indelrate] 0.03\n", 0.8, 300, None),
    "nuc": ("nuc", " [submodel] 2.5 0.3\n [indelmodel] POW 1.7 20\n [indelrate] 0.02\n", 1.5, 150, None),
    "aadiv": ("aa", " [submodel] WAG\n [indelmodel] POW 1.7 40\n [indelrate] 0.03\n", 2.0, 300, 0.40),
    "nucdiv": ("nuc", " [submodel] 2.5 0.3\n [indelmodel] POW 1.7 20\n [indelrate] 0.03\n", 3.0, 150,
               0.55),
}
LABEL = {"aa": "protein", "nuc": "coding DNA", "aadiv": "divergent protein",
         "nucdiv": "divergent coding DNA"}


def coalescent_newick(n, depth, rng):
    """A random coalescent tree of n tips scaled to the given root depth."""
    nodes = [("S%d" % i, 0.0) for i in range(n)]  # (text, height)
    t = 0.0
    while len(nodes) > 1:
        k = len(nodes)
        t += rng.expovariate(k * (k - 1) / 2.0)
        a = nodes.pop(rng.randrange(len(nodes)))
        b = nodes.pop(rng.randrange(len(nodes)))
        nodes.append(((a, b), t))
    scale = depth / t

    def text(node):
        label, h = node
        if isinstance(label, str):
            return label, h
        parts = []
        for child in label:
            s, ch = text(child)
            parts.append("%s:%.6f" % (s, (h - ch) * scale))
        return "(" + ",".join(parts) + ")", h

    return text(nodes[0])[0] + ";"


def run_indelible(kind, newick, seed, folder):
    residues, model, _, root, _ = KINDS[kind]
    head = "[TYPE] AMINOACID 2\n" if residues == "aa" else "[TYPE] CODON 1\n"
    control = (head +
               "[SETTINGS]\n [randomseed] %d\n [output] FASTA\n [insertaslowercase] FALSE\n"
               % seed + "[MODEL] m1\n" + model +
               "[TREE] t1 %s\n[PARTITIONS] p1 [t1 m1 %d]\n[EVOLVE] p1 1 fam\n" % (newick, root))
    with open(os.path.join(folder, "control.txt"), "w") as f:
        f.write(control)
    subprocess.run(["indelible"], cwd=folder, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=True, timeout=1200)
    return mean_identity(read_fasta(os.path.join(folder, "fam_TRUE.fas")))


def simulate(kind, n, seed, folder):
    """One family: folder/fam.fas (unaligned) and folder/fam_TRUE.fas.

    With a target identity the tree (its shape fixed by the seed) is
    scaled by bisection on the log of its depth until the identity of the
    true alignment is within 0.02 of the target (at most 12 tries; the
    last one stands)."""
    os.makedirs(folder, exist_ok=True)
    depth, target = KINDS[kind][2], KINDS[kind][4]
    rng_state = random.Random(seed).getstate()

    def tree(d):
        rng = random.Random()
        rng.setstate(rng_state)
        return coalescent_newick(n, d, rng)

    ident = run_indelible(kind, tree(depth), seed, folder)
    if target is None:
        return
    lo, hi = None, None  # depths known to give too high / too low an identity
    for _ in range(12):
        if abs(ident - target) <= 0.02:
            break
        if ident > target:
            lo = depth
            depth = depth * 2 if hi is None else (lo * hi) ** 0.5
        else:
            hi = depth
            depth = depth / 2 if lo is None else (lo * hi) ** 0.5
        ident = run_indelible(kind, tree(depth), seed, folder)
    with open(os.path.join(folder, "depth.txt"), "w") as f:
        f.write("%.6f %.4f\n" % (depth, ident))


def read_fasta(path):
    names, seqs = [], []
    with open(path) as f:
        for line in f:
            line = line.strip()
            if line.startswith(">"):
                names.append(line[1:].split()[0])
                seqs.append([])
            elif names:
                seqs[-1].append(line.replace(" ", ""))
    return {nm: "".join(s).upper() for nm, s in zip(names, seqs)}


def read_aln(path):
    """FASTA or Clustal format."""
    with open(path) as f:
        first = f.readline()
    if first.startswith(">"):
        return read_fasta(path)
    rows = {}
    with open(path) as f:
        next(f)
        for line in f:
            if not line.strip() or line[0] in " *:.":
                continue
            parts = line.split()
            if len(parts) >= 2:
                rows.setdefault(parts[0], []).append(parts[1])
    return {k: "".join(v).upper() for k, v in rows.items()}


def columns_of(aln):
    """Per sequence, the column of each residue."""
    out = {}
    for name, row in aln.items():
        out[name] = [c for c, ch in enumerate(row) if ch not in "-."]
    return out


def score(true_aln, test_aln):
    """(SP, TC): true residue pairs recovered, true columns recovered."""
    names = sorted(true_aln)
    test_cols = columns_of(test_aln)
    L = len(next(iter(true_aln.values())))
    res_index = {nm: 0 for nm in names}
    total_pairs = found_pairs = 0
    total_cols = found_cols = 0
    # How many residues each test column holds, to tell an exact column.
    test_count = {}
    for nm in names:
        for c in test_cols[nm]:
            test_count[c] = test_count.get(c, 0) + 1
    for c in range(L):
        groups = {}
        k = 0
        for nm in names:
            if true_aln[nm][c] not in "-.":
                i = res_index[nm]
                res_index[nm] = i + 1
                tc = test_cols[nm][i] if i < len(test_cols[nm]) else -1 - k
                groups[tc] = groups.get(tc, 0) + 1
                k += 1
        if k < 2:
            continue
        total_pairs += k * (k - 1) // 2
        found_pairs += sum(g * (g - 1) // 2 for g in groups.values())
        total_cols += 1
        if len(groups) == 1:
            (tc, g), = groups.items()
            if test_count.get(tc) == g:
                found_cols += 1
    return found_pairs / total_pairs, found_cols / total_cols


def gap_share(aln):
    """The share of the cells of an alignment that are gaps."""
    cells = sum(len(r) for r in aln.values())
    return sum(r.count("-") + r.count(".") for r in aln.values()) / cells if cells else 0.0


def mean_identity(aln):
    rows = list(aln.values())
    same = both = 0
    step = max(1, len(rows) // 40)  # at most 40 rows for a big family
    rows = rows[::step]
    for i in range(len(rows)):
        for j in range(i):
            for a, b in zip(rows[i], rows[j]):
                if a not in "-." and b not in "-.":
                    both += 1
                    same += a == b
    return same / both if both else 0.0


def command(aligner, kind, build, inp, out, before=None):
    kind = KINDS[kind][0]
    if aligner == "own":
        return [os.path.join(build, "bench", "orvak_align_road"), kind, inp, out]
    if aligner == "before":
        return [os.path.join(before, "bench", "orvak_align_road"), kind, inp, out]
    if aligner == "clustalw":
        return ["clustalw", "-INFILE=" + inp, "-OUTFILE=" + out, "-OUTPUT=FASTA",
                "-TYPE=" + ("PROTEIN" if kind == "aa" else "DNA"), "-QUIET"]
    if aligner == "clustalo":
        return ["clustalo", "-i", inp, "-o", out, "--threads=1", "--force"]
    if aligner == "mafft":
        return ["sh", "-c", 'exec mafft --auto --thread 1 --quiet "$0" > "$1"', inp, out]
    if aligner == "muscle3":
        return ["muscle3", "-in", inp, "-out", out, "-quiet"]
    if aligner == "kalign":
        return ["kalign", "-i", inp, "-o", out, "--nthreads", "1"] + (
            ["--type", "dna"] if kind == "nuc" else [])
    raise ValueError(aligner)


def timed(cmd, cpu, cwd):
    """Runs cmd pinned to one core; (wall seconds, CPU seconds, ok)."""
    tfile = os.path.join(cwd, "time.out")
    full = ["/usr/bin/time", "-f", "%e %U %S", "-o", tfile, "taskset", "-c", str(cpu)] + cmd
    r = subprocess.run(full, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(tfile) as f:
        e, u, s = f.read().split()[-3:]
    return float(e), float(u) + float(s), r.returncode == 0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--cpu", type=int, default=3)
    ap.add_argument("--sizes", default="10,50,200")
    ap.add_argument("--reps", default="4,2,1")
    ap.add_argument("--kinds", default="aa,nuc,aadiv,nucdiv")
    ap.add_argument("--aligners", default="own," + ",".join(PEERS))
    ap.add_argument("--dir", default="/tmp/orvak_align_accuracy")
    ap.add_argument("--seed", type=int, default=41)
    ap.add_argument("--seeds", help="several seeds (comma-separated): the families of each, one mean over all")
    ap.add_argument("--before", help="a second build tree whose own aligner runs as 'before'")
    a = ap.parse_args()
    a.build = os.path.abspath(a.build)
    aligners = a.aligners.split(",")
    if a.before:
        a.before = os.path.abspath(a.before)
        if "before" not in aligners:
            aligners.insert(1, "before")
    missing = [p for p in ["indelible", "taskset"] + [x for x in aligners if x not in ("own", "before")]
               if shutil.which(p) is None]
    if missing:
        sys.exit("align_accuracy.py needs %s on the PATH (Debian packages indelible, "
                 "clustalw, clustalo, mafft, muscle3, kalign)" % ", ".join(missing))
    if "own" in aligners and not os.path.exists(command("own", "aa", a.build, "", "")[0]):
        sys.exit("no orvak_align_road in %s/bench: build with -DORVAK_BUILD_BENCH=ON" % a.build)
    sizes = [int(x) for x in a.sizes.split(",")]
    reps = [int(x) for x in a.reps.split(",")]
    os.makedirs(a.dir, exist_ok=True)
    results = []
    load = os.getloadavg()[0]
    seeds = [int(x) for x in a.seeds.split(",")] if a.seeds else [a.seed]
    for kind, size, nrep, base in [(k, s, r, b) for b in seeds for k in a.kinds.split(",")
                                   for s, r in zip(sizes, reps)]:
            for rep in range(nrep):
                seed = base * 1000 + size * 10 + rep + {"aa": 0, "nuc": 500000, "aadiv": 250000,
                                                        "nucdiv": 750000}[kind]
                fam = os.path.join(a.dir, ("s%d_" % base if len(seeds) > 1 else "") + "%s_%d_%d" % (kind, size, rep))
                if not os.path.exists(os.path.join(fam, "fam_TRUE.fas")):
                    simulate(kind, size, seed, fam)
                true_aln = read_fasta(os.path.join(fam, "fam_TRUE.fas"))
                ident = mean_identity(true_aln)
                gaps = gap_share(true_aln)
                inp = os.path.join(fam, "fam.fas")
                for al in aligners:
                    out = os.path.join(fam, "out_%s.fas" % al)
                    if os.path.exists(out):
                        os.remove(out)
                    wall, cpu, ok = timed(command(al, kind, a.build, inp, out, a.before), a.cpu, fam)
                    sp, tc = score(true_aln, read_aln(out)) if ok and os.path.exists(out) else (0.0, 0.0)
                    results.append((kind, size, rep, al, sp, tc, wall, cpu, ident, gaps))
                    print("%s %4d #%d %-9s SP %.3f TC %.3f %7.2f s wall %7.2f s CPU (identity %.2f, "
                          "gaps %.2f, load %.1f)" % (kind, size, rep, al, sp, tc, wall, cpu, ident, gaps,
                                                     os.getloadavg()[0]), flush=True)
    with open(os.path.join(a.dir, "results.tsv"), "w") as f:
        f.write("kind\tsize\trep\taligner\tSP\tTC\twall_s\tcpu_s\tidentity\tgaps\n")
        for r in results:
            f.write("%s\t%d\t%d\t%s\t%.4f\t%.4f\t%.2f\t%.2f\t%.3f\t%.3f\n" % r)
    print("\nmeans over the families (load average %.1f at the start, %.1f at the end)"
          % (load, os.getloadavg()[0]))
    print("| data | sequences | aligner | SP | TC | CPU s | wall s | identity | gaps |")
    print("|---|---|---|---|---|---|---|---|---|")
    for kind in a.kinds.split(","):
        for size in sizes:
            for al in aligners:
                rs = [r for r in results if r[0] == kind and r[1] == size and r[3] == al]
                if not rs:
                    continue
                m = lambda i: sum(r[i] for r in rs) / len(rs)
                print("| %s | %d | %s | %.3f | %.3f | %.2f | %.2f | %.2f | %.2f |"
                      % (LABEL[kind], size, al, m(4), m(5), m(7), m(6), m(8), m(9)))


if __name__ == "__main__":
    main()
