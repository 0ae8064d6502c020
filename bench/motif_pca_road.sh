#!/bin/sh
# Bioinfo | Motif PCA and Motif MCA as the user gets them, beside numpy on
# the same data: every run a fresh process on one core (taskset), ours and
# the peer interleaved. Ours: the whole command on the buffer (coding,
# correlation or cross-product matrices, eigen decompositions, scores,
# report; bench/MotifPCARoad.cpp). The peer: the same coding, numpy's
# corrcoef and eigh (bench/motif_pca_numpy.py).
#
#   bench/motif_pca_road.sh BUILD_DIR [RUNS] [CPU]
#
# BUILD_DIR is a Release tree built with -DORVAK_BUILD_BENCH=ON (target
# orvak_motifpca_road). The data (five sequences of 500 binary sites with
# ? and -, about 1,150 0/1 columns) are made once by
# bench/motif_pca_data.py into $ORVAK_BENCH_DIR (default
# /tmp/orvak_motif_pca_road). RUNS defaults to 3, CPU to the last core.
set -eu

build=${1:?usage: motif_pca_road.sh BUILD_DIR [RUNS] [CPU]}
runs=${2:-3}
cpu=${3:-$(( $(nproc) - 1 ))}
driver=$build/bench/orvak_motifpca_road
here=$(cd "$(dirname "$0")" && pwd)
dir=${ORVAK_BENCH_DIR:-/tmp/orvak_motif_pca_road}
for p in taskset /usr/bin/time /usr/bin/python3; do
  command -v "$p" > /dev/null || { echo "motif_pca_road.sh needs $p" >&2; exit 1; }
done
[ -x "$driver" ] || { echo "no $driver: build with -DORVAK_BUILD_BENCH=ON" >&2; exit 1; }
mkdir -p "$dir"
data=$dir/binary5x500.fas
[ -s "$data" ] || /usr/bin/python3 "$here/motif_pca_data.py" 5 500 5 "$data"
echo "load $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores, core $cpu"
i=1
while [ "$i" -le "$runs" ]; do
  for cmd in pca mca; do
    /usr/bin/time -f "%e %U %S %M" -o "$dir/time.out" taskset -c "$cpu" "$driver" "$data" "$cmd" \
      "$dir/$cmd.report" > "$dir/cmd.out"
    set -- $(cat "$dir/time.out")
    echo "ours $cmd run $i wall $1 cpu $(echo "$2 + $3" | bc) peak ${4}KB" \
      "(inside: seconds columns moves lines: $(cat "$dir/cmd.out"))"
  done
  /usr/bin/time -f "%e %U %S %M" -o "$dir/time.out" taskset -c "$cpu" /usr/bin/python3 \
    "$here/motif_pca_numpy.py" "$data" > "$dir/peer.out"
  set -- $(cat "$dir/time.out")
  echo "numpy run $i wall $1 cpu $(echo "$2 + $3" | bc) peak ${4}KB" \
    "(inside: coding+corrcoef eigh columns nonzero: $(cat "$dir/peer.out"))"
  i=$(( i + 1 ))
done
