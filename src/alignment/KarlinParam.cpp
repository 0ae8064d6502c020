// The Karlin-Altschul computation of lambda, K and H.
#include "alignment/KarlinParam.h"

#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <cmath>
#include <limits>
#include <numeric>
#include <utility>

namespace KarlinParam {

namespace {

constexpr const char *kCrLf = "\r\n";
constexpr int kBisections = 25;

// p e^(x s) that never turns into NaN and counts an overflowing term as
// larger than any bound.
double Term(double p, double x, std::int64_t s) {
  const double e = x * static_cast<double>(s);
  if (e > 700) return std::exp(e + std::log(p));
  return p * std::exp(e);
}

std::string RangeError(const char *sWhat) {
  return std::string("Error: ") + sWhat +
         " could not be computed: a value left the range of numbers the computer can hold." + kCrLf;
}

} // namespace

void Karlin(std::int32_t low, std::int32_t High, const std::vector<double> &pr, double &Lambda, double &K, double &h,
            std::string &sErr, std::int32_t MAXIT, double SUMLIMIT) {
  const char *kProc = "Karlin";
  if (High < low || MAXIT < 1 || !(SUMLIMIT > 0))
    ErrHandler::Raise(ErrHandler::errInvalidArgument, kProc);
  const std::int64_t range = static_cast<std::int64_t>(High) - low;
  if (pr.size() != static_cast<std::size_t>(range + 1)) ErrHandler::Raise(ErrHandler::errInvalidArgument, kProc);

  // 1. Probabilities, divided once by their sum.
  double S = 0;
  bool bBad = false;
  for (double v : pr) {
    if (!std::isfinite(v) || v < 0) bBad = true;
    S += v;
  }
  if (bBad || !(S > 0) || !std::isfinite(S)) {
    sErr += std::string("Error: The score probabilities must be numbers of 0 or more with a positive sum.") + kCrLf;
    return;
  }
  if (S < 0.99995 || S > 1.00005)
    sErr += "Warning: Score probabilities sum up to " + StrUtil::FormatDecimals(S, 5) +
            ". It should be 1. They will be divided by the sum so that they will be summed up to 1, but make sure "
            "that the input is correct." +
            kCrLf;
  std::vector<double> p(pr.size());
  // The scores of positive probability, as (offset from low, probability).
  std::vector<std::pair<std::int64_t, double>> nz;
  for (std::size_t i = 0; i < pr.size(); ++i) {
    p[i] = pr[i] / S;
    if (p[i] > 0) nz.emplace_back(static_cast<std::int64_t>(i), p[i]);
  }

  // 2. The expected score must be negative.
  double E = low;
  for (const auto &[i, pi] : nz) E += static_cast<double>(i) * pi;
  if (E >= 0) {
    sErr += "Error: Invalid (non-negative) expected score: " + StrUtil::FormatDecimals(E, 4) + kCrLf;
    return;
  }
  // Without a positive score the sum of p(s) e^(x s) never reaches 1.
  if (nz.back().first + low <= 0) {
    sErr += std::string("Error: No score above 0 has a positive probability, so lambda does not exist.") + kCrLf;
    return;
  }

  // 3. Lambda: a bracket by doubling, then 25 halvings.
  auto Phi = [&](double x) {
    double sum = 0;
    for (const auto &[i, pi] : nz) sum += Term(pi, x, i + low);
    return sum;
  };
  double up = 0.5;
  // A positive score of probability q brings Phi above 1 by x = -ln q,
  // which is below 750 for any double q > 0.
  do up *= 2;
  while (Phi(up) < 1 && up < 1024);
  double lam = 0;
  for (int k = 0; k < kBisections; ++k) {
    const double mid = (lam + up) / 2;
    if (Phi(mid) > 1) up = mid;
    else lam = mid;
  }
  if (lam <= 0) {
    sErr += std::string("Error: Lambda is too close to 0 to be computed; the expected score is too close to 0.") +
            kCrLf;
    return;
  }
  Lambda = lam;

  // 4. H in nats.
  double av = 0;
  for (const auto &[i, pi] : nz) av += static_cast<double>(i + low) * Term(pi, lam, i + low);
  if (!std::isfinite(av) || !(av > 0)) {
    sErr += RangeError("H");
    return;
  }
  h = lam * av;

  // 5. The closed forms.
  if (low == -1 || High == 1) {
    const double k = High == 1 ? av * (1 - 1 / std::exp(lam)) : (E * E / av) * (1 - 1 / std::exp(lam));
    if (std::isfinite(k)) K = k;
    else sErr += RangeError("K");
    return;
  }

  // 6. The series over sums of j scores. P holds the distribution of the
  // sum of j scores t at position t - j*low; it is updated downwards so
  // that every new value is formed from the previous distribution only.
  std::vector<double> P(static_cast<std::size_t>(MAXIT) * static_cast<std::size_t>(range) + 1, 0.0);
  P[0] = 1;
  double sigma = 0, raw = 1, rawPrev = 1, term = 0;
  std::int64_t j = 0;
  for (;;) {
    ++j;
    const std::int64_t top = j * range, oldTop = (j - 1) * range;
    for (std::int64_t q = top; q >= 0; --q) {
      double v = 0;
      for (const auto &[i, pi] : nz) {
        const std::int64_t from = q - i;
        if (from < 0) break;
        if (from <= oldTop) v += P[from] * pi;
      }
      P[q] = v;
    }
    rawPrev = raw;
    raw = 0;
    const std::int64_t tLow = j * low;
    for (std::int64_t q = 0; q <= top; ++q) {
      const std::int64_t t = q + tLow;
      raw += t < 0 ? P[q] * std::exp(lam * static_cast<double>(t)) : P[q];
    }
    term = raw / static_cast<double>(j);
    sigma += term;
    if (term <= SUMLIMIT || j >= MAXIT) break;
  }

  // 7. The geometric tail.
  const double ratio = raw / rawPrev;
  if (!(ratio < 1 - 0.001 * SUMLIMIT)) {
    sErr += std::string("Value calculated for K was too high due to insufficient iterations.  Alternatively, the "
                        "expected average score is insufficiently negative.") +
            kCrLf;
    return;
  }
  while (term > 0.01 * SUMLIMIT) {
    raw *= ratio;
    ++j;
    term = raw / static_cast<double>(j);
    sigma += term;
  }

  // 8. The span of the scores: the greatest common divisor of the scores
  // of positive probability (a score of 0 leaves it unchanged).
  std::int64_t delta = -(nz.front().first + low);
  for (std::size_t m = 1; m < nz.size() && delta > 1; ++m) delta = std::gcd(delta, std::abs(nz[m].first + low));

  // 9.
  const double d = static_cast<double>(delta);
  const double k = d * std::exp(-2 * sigma) / ((1 - std::exp(-lam * d)) * av);
  if (std::isfinite(k)) K = k;
  else sErr += RangeError("K");
}

} // namespace KarlinParam
