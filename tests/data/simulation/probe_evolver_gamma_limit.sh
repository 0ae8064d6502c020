#!/bin/bash
# Probes the most sites per data set that Debian's paml-evolver (paml
# 4.9j+dfsg-4) simulates with gamma rates, as the simulation dialog's
# check assumes (tests/simulation/EvolverSim_test.cpp). Each run is two
# sequences and one data set written in the control-file layout the program
# writes; a line per run gives the exit status (134: "buffer overflow
# detected", signal 6).
#
#   bash probe_evolver_gamma_limit.sh
#
# Seen: nucleotide (option 5) and amino-acid (option 7) runs with alpha 0.5
# and 2, 4 or 40 categories finish at 1000000 sites and stop at 1000001
# (also with 4 sequences and 2 data sets); with 0 or 1 category (rates from
# the continuous gamma, as siterates.txt shows) or alpha 0, 1000001 sites
# finish (0 categories: 3000000 too).
set -u
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
run() { # kind sites alpha categories
  local kind=$1 L=$2 a=$3 nc=$4 rc
  if [ "$kind" = 5 ]; then
    printf '0\n12345\n2 %s 1\n-1\n(1:0.1,2:0.1);\n6\n8 8\n%s %s\n0.25 0.25 0.25 0.25\n T    C    A    G\n' \
      "$L" "$a" "$nc" >MCbase.dat
    paml-evolver 5 MCbase.dat >/dev/null 2>&1; rc=$?
  else
    {
      printf '0\n12345\n2 %s 1\n\n-1\n(1:0.1,2:0.1);\n\n%s %s\n1\n\n' "$L" "$a" "$nc"
      for i in $(seq 20); do printf ' 0.0500'; [ "$i" = 10 ] && printf '\n'; done
      printf '\n A R N D C Q E G H I\n L K M F P S T W Y V'
    } >MCaa.dat
    paml-evolver 7 MCaa.dat >/dev/null 2>&1; rc=$?
  fi
  echo "option $kind, $L sites, alpha $a, $nc categories: exit status $rc"
}
for kind in 5 7; do
  for nc in 2 4 40; do run $kind 1000000 0.5 $nc; run $kind 1000001 0.5 $nc; done
  run $kind 1000001 0.5 1
  run $kind 1000001 0.5 0
  run $kind 1000001 0 4
done
