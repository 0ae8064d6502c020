#!/bin/sh
# The system's overhead around MAFFT and BLAST+ beside the same program run
# by hand on the same input, interleaved in one process (SearchRoad.cpp):
# MAFFT FFT-NS-2 on N simulated family members of about 300 nt (written,
# run, read back, input order restored), then blastn of the N sequences
# against a database of them (queries under placeholders, hit table read
# line by line, names mapped back, report built).
#
#   bench/search_road.sh BUILD_DIR [N] [ROUNDS]
#
# BUILD_DIR is a tree with the driver orvak_search_road built (Release:
# -DORVAK_BUILD_BENCH=ON).
set -eu
build=${1:?usage: bench/search_road.sh BUILD_DIR [N] [ROUNDS]}
exec "$build/bench/orvak_search_road" "${2:-1000}" "${3:-3}"
