#!/bin/sh
# Very large inputs through the open road, each in a fresh process: the
# files are made in a private folder (removed at the end) and opened with
# the driver orvak_open_road (bench/OpenRoad.cpp), which prints the time
# inside the process, the peak resident set, the file size and the peak
# over the file, the record count and the longest length.
#
#   bench/large_inputs.sh BUILD_DIR
#
# BUILD_DIR is a Release tree built with -DORVAK_BUILD_BENCH=ON. The files:
#   big.fas   1,500,000 records of 2,000 bases (about 3.1 GB): no 32-bit
#             count or offset may overflow
#   one.fas   one record of 300,000,000 bases
#   many.fas  1,000,000 records of 10 bases
#   name.fas  two records, the first with a name of 1 MB
# Needs about 3.5 GB of free disk in $TMPDIR and 5 GB of memory.
set -eu

build=${1:?usage: large_inputs.sh BUILD_DIR}
driver=$build/bench/orvak_open_road
dir=$(mktemp -d "${TMPDIR:-/tmp}/orvak_large.XXXXXX")
trap 'rm -rf "$dir"' EXIT INT TERM
mkdir -p "$dir/config"
XDG_CONFIG_HOME=$dir/config
export XDG_CONFIG_HOME

"$driver" make "$dir/big.fas" 1500000 2000
"$driver" make "$dir/one.fas" 1 300000000
"$driver" make "$dir/many.fas" 1000000 10
{
  printf '>'
  head -c 1048576 /dev/zero | tr '\0' 'n'
  printf '\nACGTACGTAC\n>second\nGGCCAATTGG\n'
} >"$dir/name.fas"

for f in big one many name; do
  printf '%-5s ' "$f"
  "$driver" road "$dir/$f.fas"
done
