// Distances between one column of a data matrix and one column of a matrix
// of group means over the same rows: eight interchangeable metrics with one
// operation, for callers that compare observations with group centroids.
// Matrices are indexed [column][row]; rows 0..NumRow-1 enter the sums.
//
// The chord and geodesic metrics take the data column's own sums (of x and
// of x^2) from SumXArray and SumX2Array, which FillColumnSums fills for
// every column; a column they do not cover has its sums taken on the spot.
// The correlation metrics work from the deviations from the means instead,
// which sums of raw squares would lose for columns with a large offset. A
// zero denominator (no rows, a column of zeros or without spread) raises
// error 11; a column index outside a matrix error 9.
#pragma once

#include <cstdint>
#include <vector>

using DistMatrix = std::vector<std::vector<double>>;

class CDistTwoVector {
public:
  virtual ~CDistTwoVector() = default;
  virtual double DistVectorToGroupMeanVector(const DistMatrix &InMat, const DistMatrix &inGroupMat,
                                             std::int32_t ColInd1, std::int32_t ColInd2, std::int32_t NumRow) const = 0;
  // Per-column sums of InMat over rows 0..NumRow-1.
  void FillColumnSums(const DistMatrix &InMat, std::int32_t NumRow);
  std::vector<double> SumXArray, SumX2Array;

protected:
  // Sum x_i and sum x_i^2 of column c, from the arrays when they hold it.
  void ColumnSums(const DistMatrix &InMat, std::int32_t c, std::int32_t n, double &sx, double &sx2) const;
};

// sum (x - y)^2
class CDistTwoVectorSS : public CDistTwoVector {
public:
  double DistVectorToGroupMeanVector(const DistMatrix &, const DistMatrix &, std::int32_t, std::int32_t,
                                     std::int32_t) const override;
};
// sqrt(sum (x - y)^2)
class CDistTwoVectorEuclid : public CDistTwoVector {
public:
  double DistVectorToGroupMeanVector(const DistMatrix &, const DistMatrix &, std::int32_t, std::int32_t,
                                     std::int32_t) const override;
};
// sum (x - y)^2 / n: the mean of the squared differences, under the name the
// metric has always had
class CDistTwoVectorManhattanMetric : public CDistTwoVector {
public:
  double DistVectorToGroupMeanVector(const DistMatrix &, const DistMatrix &, std::int32_t, std::int32_t,
                                     std::int32_t) const override;
};
// 100 - 100 sum min(x, y) / sum max(x, y)
class CDistTwoVectorPercentRemote : public CDistTwoVector {
public:
  double DistVectorToGroupMeanVector(const DistMatrix &, const DistMatrix &, std::int32_t, std::int32_t,
                                     std::int32_t) const override;
};
// 2 (1 - r), r = sum xy / sqrt(sum x^2 sum y^2)
class CDistTwoVectorChord : public CDistTwoVector {
public:
  double DistVectorToGroupMeanVector(const DistMatrix &, const DistMatrix &, std::int32_t, std::int32_t,
                                     std::int32_t) const override;
};
// arccos(r), the r of the chord metric
class CDistTwoVectorGeodesic : public CDistTwoVector {
public:
  double DistVectorToGroupMeanVector(const DistMatrix &, const DistMatrix &, std::int32_t, std::int32_t,
                                     std::int32_t) const override;
};
// 1 - Pearson's r of the two columns
class CDistTwoVectorPearsonR : public CDistTwoVector {
public:
  double DistVectorToGroupMeanVector(const DistMatrix &, const DistMatrix &, std::int32_t, std::int32_t,
                                     std::int32_t) const override;
};
// 1 - Pearson's r of the values as passed (ranks give Spearman's r)
class CDistTwoVectorSpearmanR : public CDistTwoVectorPearsonR {};
