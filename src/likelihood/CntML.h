// Resampled data sets of a species x column matrix for bootstrap and
// jackknife analyses: continuous characters (one column each) and allele
// frequencies (a locus owns a run of consecutive columns and is resampled
// with all of them). Draws come from the shared generator, never reseeded
// here; the input is never changed.
#pragma once

#include <cstdint>
#include <vector>

namespace CntML {

// Rows are species; each row holds the columns of locus 0, then locus 1 ...
using Matrix = std::vector<std::vector<double>>;

// m columns drawn with replacement.
Matrix BootstrapCharacters(std::int32_t n, std::int32_t m, const Matrix &dData);
// k of the m columns, in a shuffled order, without replacement.
Matrix JackknifeCharacters(std::int32_t n, std::int32_t m, std::int32_t k, const Matrix &dData);
// m loci drawn with replacement; lTotal receives the number of columns and
// iNewAllele (at least m entries) the allele count of each output locus.
// lColValue, when given, is resampled along with the columns.
Matrix BootstrapByLocus(std::int32_t n, std::int32_t m, const Matrix &dData, std::int32_t &lTotal,
                        const std::vector<std::int16_t> &iNumAllele, std::vector<std::int16_t> &iNewAllele,
                        std::vector<std::int32_t> *lColValue = nullptr);
// k of the m loci, shuffled, without replacement; iNewAllele receives the
// allele count of every shuffled position (the caller sums the first k).
Matrix JackknifeByLocus(std::int32_t n, std::int32_t m, std::int32_t k, const Matrix &dData,
                        const std::vector<std::int16_t> &iNumAllele, std::vector<std::int16_t> &iNewAllele,
                        std::vector<std::int32_t> *lColValue = nullptr);

} // namespace CntML
