// The composite residual sum of squares of the least-squares composite
// model (F84, TN93) as one closed-form function of all pair distances and
// the shared parameters: set up once for a data set, then one pass over
// the pairs per evaluation. Written in the pair distances d = M b, it gives
// the same value as the model's own objectives at b.
#pragma once

#include <cstdint>
#include <vector>

class cLSComposite {
public:
  // ModelID 0 F84 (dPropTs = transitions), 1 TN93 (dPropTs = A-G,
  // vPropTsCU = C-U); dPropTv = transversions. The arrays are copied; the
  // first gives the number of pairs N. Frequencies: purines in the 5th and
  // 7th, pyrimidines in the 6th and 8th place. Shorter arrays raise error 9.
  void Initialize(uint8_t ModelID, const std::vector<double> &dPropTs, const std::vector<double> &dPropTv,
                  const std::vector<double> &vPropTsCU, double dPiA, double dPiC, double dPiG, double dPiU);
  // dParam: the n pair distances, then K (F84) or k1, k2 (TN93); a
  // negative or NaN shared parameter is replaced by 5, in dParam as well.
  // 0 for a model without a sum (also before Initialize).
  double GetSS(std::vector<double> &dParam, int32_t lNumPair) const;

private:
  double SSF84(std::vector<double> &dParam, int32_t n) const;
  double SSTN93(std::vector<double> &dParam, int32_t n) const;

  uint8_t ModelID_ = 255;
  std::vector<double> dPropTs_, dPropTv_, dPropTsCU_, dPropTsSq_, dPropTvSq_;
  std::vector<double> dPairCoefE_, dPairCoefR_, dPairCoefY_;
  double R_ = 0, Y_ = 0, g_ = 0, h_ = 0, RY_ = 0, R2Y2_ = 0;
  double dSSConst_ = 0;
};
