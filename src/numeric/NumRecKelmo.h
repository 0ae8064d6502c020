// All-pairs shortest paths (Floyd-Warshall) on a flat n x n matrix, as the
// tree tools use it for path lengths between the nodes of a tree.
#pragma once

#include <cstdint>
#include <vector>

class Progress;

namespace NumRecKelmo {

// Dist holds n*n lengths row by row: the length from j to k at j*n + k, with
// a large value for unconnected pairs. On return it holds the shortest path
// lengths. bFull treats every ordered pair (diagonal included); without it
// the matrix is taken as symmetric, only pairs k > j are computed and
// mirrored, and the diagonal becomes 0. All candidates of one intermediate
// node come from the lengths before that node; a tie keeps the old length.
// With bProgress (and a non-null ProgressBar) the bar runs from 0 to n and
// is reset to 0 at the end. Always returns true.
bool FloydShortestPaths(bool bFull, int32_t lN, std::vector<double> &Dist, bool bProgress, Progress *ProgressBar);

} // namespace NumRecKelmo
