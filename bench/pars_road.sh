#!/bin/sh
# A parsimony search as the user gets it, beside PHYLIP dnapars on the same
# file in the same run: every command a fresh process, ours and dnapars
# interleaved round by round so that they see the same load.
#
#   bench/pars_road.sh BUILD_DIR [ROUNDS] [JUMBLE] [BOOT]
#
# BUILD_DIR is a Release tree built with -DORVAK_BUILD_BENCH=ON. The data:
# R phangorn's Laurasiatherian (47 x 3,179), written once to
# $ORVAK_BENCH_DIR/laura.phy (default /tmp/orvak_pars_road) with
#   Rscript -e 'library(phangorn); data(Laurasiatherian);
#     m <- toupper(as.character(Laurasiatherian));
#     writeLines(c(sprintf("%5d %5d", nrow(m), ncol(m)),
#       sprintf("%-10s%s", substr(rownames(m),1,10), apply(m,1,paste,collapse=""))), "laura.phy")'
# Searches on one core each (taskset): ours (orvak_pars_road search, JUMBLE
# random addition orders, default 0 = one in input order) and dnapars
# with its defaults (infile, "Y"). Then BOOT bootstrap data sets (default
# 100) with their consensus, ours on 1 thread and on every core.
# Prints per command: wall and CPU seconds (user + system) of each round,
# and the tree length reached.
set -eu

build=${1:?usage: pars_road.sh BUILD_DIR [ROUNDS] [JUMBLE] [BOOT]}
rounds=${2:-3}
jumble=${3:-0}
boot=${4:-100}
driver=$build/bench/orvak_pars_road
dnapars=/usr/lib/phylip/bin/dnapars
dir=${ORVAK_BENCH_DIR:-/tmp/orvak_pars_road}
for p in taskset /usr/bin/time "$dnapars"; do
  command -v "$p" > /dev/null || { echo "pars_road.sh needs $p (Debian packages phylip, util-linux, time)" >&2; exit 1; }
done
[ -x "$driver" ] || { echo "no $driver: build with -DORVAK_BUILD_BENCH=ON" >&2; exit 1; }
[ -s "$dir/laura.phy" ] || { echo "no $dir/laura.phy: see the head of this script" >&2; exit 1; }
cpu=$(( $(nproc) - 1 ))

timed() { # label command...
  label=$1
  shift
  /usr/bin/time -f "%e %U %S" -o "$dir/time.out" "$@" > "$dir/cmd.out" 2> "$dir/cmd.err" ||
    { echo "$label failed: $(cat "$dir/cmd.err")" >&2; return 0; }
  set -- $(cat "$dir/time.out")
  echo "$label wall $1 cpu $(echo "$2 + $3" | bc) $(cat "$dir/cmd.out" | head -c 300)"
}

echo "load $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"
i=0
while [ "$i" -lt "$rounds" ]; do
  timed ours taskset -c "$cpu" "$driver" search "$dir/laura.phy" "$jumble"
  rm -rf "$dir/dp" && mkdir -p "$dir/dp" && cp "$dir/laura.phy" "$dir/dp/infile"
  (cd "$dir/dp" && timed dnapars taskset -c "$cpu" sh -c "printf 'Y\n' | $dnapars > /dev/null")
  echo "dnapars length $(grep -m1 'requires a total of' "$dir/dp/outfile" | awk '{print $NF}')"
  i=$((i + 1))
done
timed "boot x$boot, 1 thread" "$driver" boot "$dir/laura.phy" "$boot" 1
timed "boot x$boot, $(nproc) threads" "$driver" boot "$dir/laura.phy" "$boot" "$(nproc)"
echo "load $(cut -d' ' -f1-3 /proc/loadavg)"
