#!/bin/sh
# Makes the files of this folder again (PAML 4.9j evolver, PhyML 3.3.3).
# evolver simulates 30 data sets of 24 x 1500 sites under HKY85 on the tree
# of MCbase.dat; data set 8 (the eighth of mc.paml), its sequences in the
# order H1..H24 named XZ_0..XZ_23, is run by PhyML with the defaults of the
# PhyML window and random seeds 1 and 2. Both runs report the same
# log-likelihood (-4711.68275) and tree size (0.29546), but with seed 1 the
# tip XZ_2 carries the length of XZ_20 (0.00334190 for 0.00270563): its
# lengths add up to 0.29609.
set -e
d=$(mktemp -d); here=$(cd "$(dirname "$0")" && pwd)
cp "$here/MCbase.dat" "$d"; cd "$d"
paml-evolver 5 MCbase.dat > /dev/null
python3 - <<'PY'
t = open('mc.paml').read().split(); i = 0; reps = []
while i < len(t):
    n, L = int(t[i]), int(t[i + 1]); i += 2; seqs = []
    for k in range(n):
        name = t[i]; i += 1; s = ''
        while len(s) < L: s += t[i]; i += 1
        seqs.append((name, s))
    reps.append(seqs)
seqs = sorted(reps[7], key=lambda x: int(x[0][1:]))
with open('infile.phy', 'w') as f:
    f.write('%d %d\n' % (len(seqs), len(seqs[0][1])))
    for k, (name, s) in enumerate(seqs): f.write(('XZ_%d' % k).ljust(10) + s + '\n')
PY
for seed in 1 2; do
  /usr/lib/phyml/bin/phyml -i infile.phy -d nt -m HKY85 -t e -f e -c 1 -s BEST -o tlr --r_seed $seed \
    --no_memory_check --quiet > /dev/null
  cp infile.phy_phyml_tree.txt "$here/tree_seed$seed.txt"
  [ $seed = 1 ] && cp infile.phy_phyml_stats.txt "$here/stats.txt"
done
rm -rf "$d"
