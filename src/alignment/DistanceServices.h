// Installs, once at start-up, the distance services that this area
// provides to the ones below it: the least-squares imputation of missing
// distances (mGenDist::SetMissingDistImputer), the distances of unaligned
// sequences for the distance-tree runs (DistTree::SetUnalignedDistance) and
// their resampled twins (MultSetTrees::SetResampledUnalignedDistance).
#pragma once

#include "treebuild/DistTreeServices.h"

#include <string>
#include <vector>

namespace DistanceServices {

void InstallDistanceServices();

// The unaligned-distance service itself: every pair aligned with the
// request's scoring (codon requests as codons), then TN93 (nucleotide list
// entry 6), the composite F84 and TN93 distances (entries 10 and 11) or,
// for amino-acid requests, p, the Poisson-type and the gamma distance
// (entries 0, 1, 2). The BLAST-anchored alignment is not available: asked
// for, the service returns false with that reason. pF84TTR, when given,
// receives the F84 transition/transversion ratio of entry 10.
bool UnalignedDistance(const DistTree::Request &req, const DistTree::DistSeqData &seq,
                       const DistTree::DistParamData &dist, std::vector<double> &packed, std::string &sDetails,
                       std::string &sErr, Progress *pb, double *pF84TTR);

// The resampled twin: every pair aligned once, its aligned sites
// bootstrapped or jackknifed (iResampleKind 1 or 2) lNumResample times;
// Out[r] is the packed matrix of replicate r. The same distances as
// UnalignedDistance; others are refused with the reason in sErr.
bool ResampledUnalignedDistance(const DistTree::Request &req, const DistTree::DistSeqData &seq,
                                const DistTree::DistParamData &dist, std::int16_t iResampleKind,
                                std::int32_t lNumResample, std::vector<std::vector<double>> &Out, std::string &sErr,
                                Progress *pb);

} // namespace DistanceServices
