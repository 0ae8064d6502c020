#!/bin/sh
# The operations of the sequence-manipulation dialog, each in a fresh
# process, beside seqkit on the same files where seqkit has the operation:
#   bench/manip_road.sh BUILD_DIR [N] [L]
# makes N protein-coding sequences of L sites (default 10000 x 10000) in a
# private folder (removed at the end) with bench/ManipRoad.cpp, then runs
# every operation once cold (`orvak_manip_road run FILE OP`: the seconds of
# the operation itself and of read + operation + FASTA write) and once warm
# (`warm`: after an untimed run on a copy, as a second use), the multi-file
# mode on the aligned file, and seqkit's counterparts, timed as whole
# processes (read + operation + write) with /usr/bin/time. The files are
# read once before timing (page cache warm).
set -eu
build=${1:?usage: manip_road.sh BUILD_DIR [N] [L]}
n=${2:-10000}
len=${3:-10000}
driver=$build/bench/orvak_manip_road
dir=$(mktemp -d "${TMPDIR:-/tmp}/orvak_manip.XXXXXX")
trap 'rm -rf "$dir"' EXIT INT TERM
"$driver" make "$dir" "$n" "$len"
cat "$dir/aligned.fas" "$dir/unaligned.fas" >/dev/null
al=$dir/aligned.fas
un=$dir/unaligned.fas
echo "== orvak, fresh process per operation"
for op in rename sort longer keepnames isoform; do
  for m in run warm; do "$driver" $m "$un" "$op"; rm -f "$dir/$op.out.fas"; done
done
for op in degenerate purpyr polymorphic monomorphic rightmost missing nonoverlap \
          gaps serine site5 site3 middle ambiguous sharedgaps question; do
  for m in run warm; do "$driver" $m "$al" "$op"; rm -f "$dir/$op.out.fas"; done
done
echo "== orvak multi-file mode (one file)"
t() { /usr/bin/time -f "  %e s wall  %M KB peak" "$@"; }
t "$driver" files "$al" gaps
t "$driver" files "$al" missing
echo "== seqkit, whole process"
long=$((len - len / 20))
echo "rename (replace by key-value file)"; t seqkit replace -p '^(\S+)' -r '{kv}' -k "$dir/names.kv" -w 0 "$un" -o "$dir/sk.fa"
echo "sort by length"; t seqkit sort -l -w 0 "$un" -o "$dir/sk.fa"
echo "keep longer than $long"; t seqkit seq -m $((long + 1)) -w 0 "$un" -o "$dir/sk.fa"
echo "keep names"; t seqkit grep -f "$dir/keep.txt" -w 0 "$un" -o "$dir/sk.fa"
echo "missing genes"; t seqkit grep -s -r -P -v -p '^[N?-]*$' -w 0 "$al" -o "$dir/sk.fa"
echo "all gaps"; t seqkit seq -g -G '-' -w 0 "$al" -o "$dir/sk.fa"
echo "5' segment (300 sites)"; t seqkit subseq -r 301:-1 -w 0 "$al" -o "$dir/sk.fa"
echo "3' segment"; t seqkit subseq -r 1:$((len - 301)) -w 0 "$al" -o "$dir/sk.fa"
echo "rightmost $((len / 2)) sites"; t seqkit subseq -r -$((len / 2)):-1 -w 0 "$al" -o "$dir/sk.fa"
