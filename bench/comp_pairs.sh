#!/bin/sh
# Comparative methods (discrete) on a small tree with many pairs: the
# whole command (CompBiol::DoDiscrete through orvak_comp_road, a fresh
# process pinned to one core) on phytools' 28-tip sunfish tree with its 3
# binary characters (3 pairs) and with 11 characters (55 pairs: those 3
# and the 8 columns of sunfish_pairs.fas). The pair fits dominate: each
# searches the eight-rate surface from many starts and by random hops.
#
#   bench/comp_pairs.sh BUILD_DIR [RUNS]
#
# BUILD_DIR is a Release tree built with -DORVAK_BUILD_BENCH=ON. Prints per
# data set and run: wall and CPU seconds.
set -eu
build=${1:?usage: comp_pairs.sh BUILD_DIR [RUNS]}
runs=${2:-1}
driver=$build/bench/orvak_comp_road
here=$(cd "$(dirname "$0")" && pwd)
data=$here/../tests/data/comparative
dir=${ORVAK_BENCH_DIR:-/tmp/orvak_comp_pairs}
[ -x "$driver" ] || { echo "no $driver: build with -DORVAK_BUILD_BENCH=ON" >&2; exit 1; }
mkdir -p "$dir"
# 11 characters: each species' 3 characters followed by its 8 of sunfish_pairs.fas.
awk 'FNR == NR { if (/^>/) n = $0; else s[n] = s[n] $0; next }
     /^>/ { n = $0; print; next } { print $0 s[n] }' "$data/sunfish_pairs.fas" "$data/sunfish_binary.fas" \
  > "$dir/sunfish11.fas"
cpu=$(( $(nproc) - 1 ))
echo "load $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"
for f in "$data/sunfish_binary.fas" "$dir/sunfish11.fas"; do
  i=0
  while [ $i -lt "$runs" ]; do
    /usr/bin/time -f "%e %U %S" -o "$dir/time.out" taskset -c "$cpu" "$driver" "$f" "$data/sunfish.nwk" > /dev/null
    set -- $(cat "$dir/time.out")
    echo "$(basename "$f") wall $1 cpu $(echo "$2 + $3" | bc)"
    i=$((i + 1))
  done
done
