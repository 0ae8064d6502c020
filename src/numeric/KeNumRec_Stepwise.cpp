#include "numeric/KeNumRec_Stepwise.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>

#include "numeric/KeNumRec.h"
#include "numeric/LSRefine.h"
#include "numeric/PrintUtil.h"
#include "numeric/StatDescriptive.h"
#include "numeric/StatDistr.h"
#include "numeric/mCDF.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

namespace KeNumRec {

namespace {

constexpr const char *kName = "StepwiseRegression";
constexpr const char *kCrLf = "\r\n";

// Numbers never run into their neighbours, however large (exponent form).
std::string FNW(double x, int32_t w, int32_t d) { return PrintUtil::NumCell(x, w, d); }
// Figures in the units of the data (values, coefficients, standard errors,
// sums of squares, fitted values) keep their digits at any scale, and
// statistics and P values theirs: exponent form where the decimals would
// show 0 (a P below the double range is written "< 2.2E-308", PCell).
std::string Cell(double x, int32_t w, int32_t d) { return PrintUtil::ScaledCell(x, w, d); }

// The state of the selection at the end of the loop: what the report and
// the outputs are built from.
struct Fit {
  std::vector<double> SE;    // per X: standard error (0 when not in)
  std::vector<bool> bIn;     // per X: in the equation
  double dInterceptSE = 0.0; // standard error of the intercept
  double sY = 0.0;           // standard error of estimate
  // The explained, residual and total sums of squares of Y as SSRm
  // 2^iSSExp2, SSEm 2^iSSExp2 and SSTm 2^iSSExp2: those of Y near 1E-200
  // lie below the smallest double.
  double SSRm = 0.0, SSEm = 0.0, SSTm = 0.0;
  int iSSExp2 = 0;
  double R2 = 0.0;
  std::optional<double> F; // overall F; none when p = 0 or the fit is exact
  int32_t df = 0;
  int32_t p = 0;
};

// The intercept's standard error: Var(b0) = sY^2 (1/n + sum_jk m_j m_k
// C_jk), C = inverse of the centred cross products of the variables in the
// equation, taken from the unswept correlations. mr[j] is the mean of X j
// over the length of its deviations from it.
double InterceptSE(const std::vector<std::vector<double>> &R0, const std::vector<double> &mr,
                   const std::vector<bool> &bIn, double sY, int32_t n) {
  std::vector<int32_t> in;
  for (size_t j = 0; j < bIn.size(); ++j)
    if (bIn[j])
      in.push_back(static_cast<int32_t>(j));
  double q = 1.0 / n;
  if (!in.empty()) {
    const int32_t k = static_cast<int32_t>(in.size());
    DblMatrix C = MatB::NewMatrix(k, k);
    for (int32_t a = 0; a < k; ++a)
      for (int32_t b = 0; b < k; ++b)
        C[a][b] = R0[in[a]][in[b]];
    if (!drinv(C, k))
      ErrHandler::Raise(ErrHandler::errDivisionByZero, kName);
    for (int32_t a = 0; a < k; ++a)
      for (int32_t b = 0; b < k; ++b)
        q += mr[in[a]] * mr[in[b]] * C[a][b];
  }
  return sY * std::sqrt(std::max(q, 0.0));
}

std::string Report(int32_t lNumX, int32_t lNumObs, const std::vector<std::vector<double>> &Data,
                   const std::vector<std::string> &sXName, const std::vector<double> &m,
                   const std::vector<double> &Coef, const std::vector<double> &Fitted,
                   const std::vector<double> &Residual, const Fit &f) {
  const std::string dash63(63, '-');
  std::string s;
  s += std::string("Stepwise regression") + kCrLf + kCrLf + "1. Original X and Y values:" + kCrLf;
  // Each column, its mean the last figure, with the digits that tell its
  // values apart (values that share a large offset widen it).
  std::vector<PrintUtil::Column> col;
  size_t lDash = 5;
  for (int32_t j = 0; j <= lNumX; ++j) {
    std::vector<double> v(static_cast<size_t>(lNumObs) + 1);
    for (int32_t i = 0; i < lNumObs; ++i)
      v[i] = Data[i][j];
    v[lNumObs] = m[j];
    col.push_back(PrintUtil::FigureColumn(v, 9, 4));
    lDash += static_cast<size_t>(col.back().width);
  }
  s += " Case";
  for (int32_t j = 0; j <= lNumX; ++j)
    s += StrUtil::PadStr(j < lNumX ? "X" + std::to_string(j + 1) : std::string("Y"), col[j].width, false);
  s += kCrLf;
  const std::string dashData(lDash, '-');
  s += dashData + kCrLf;
  for (int32_t i = 0; i < lNumObs; ++i) {
    s += StrUtil::PadStr(std::to_string(i + 1), 5, false);
    for (int32_t j = 0; j <= lNumX; ++j)
      s += col[j].Cell(static_cast<size_t>(i));
    s += kCrLf;
  }
  s += dashData + kCrLf + " Mean";
  for (int32_t v = 0; v <= lNumX; ++v)
    s += col[v].Cell(static_cast<size_t>(lNumObs));
  s += std::string(kCrLf) + kCrLf;
  s += std::string("Regression output (Those independent variables with") + kCrLf +
       "slope = 0 are excluded from the regression equation." + kCrLf + kCrLf +
       "            Coefficient     Std Dev         T        P" + kCrLf + dash63 + kCrLf;

  auto coefLine = [&](double b, double se) {
    std::string t = Cell(b, 12, 5);
    if (se != 0.0) {
      const double tv = b / se;
      // t near 0 and P far in the tail keep their digits too.
      t += Cell(se, 12, 5) + Cell(tv, 12, 5) + PrintUtil::PCell(2.0 * StatDistr::TProb(std::fabs(tv), f.df), 12, 5);
    } else {
      t += std::string(36, ' ');
    }
    return t;
  };
  s += "Intercept  " + coefLine(Coef[lNumX], f.dInterceptSE) + kCrLf;
  for (int32_t j = 0; j < lNumX; ++j)
    s += StrUtil::PadStr(sXName[j], 11, true) + coefLine(Coef[j], f.SE[j]) + kCrLf;

  s += dash63 + kCrLf + kCrLf + "Analysis of variance" + kCrLf +
       "     Model        DF          SS          MS         F       P" + kCrLf + dash63 + kCrLf;
  // Each sum in its own value: the residual sum of a near-exact fit is a
  // figure of the data, from the residuals themselves (that of an exact
  // fit is 0).
  auto ss = [&](double dMant) { return PrintUtil::ScaledCell(dMant, f.iSSExp2, 12, 4); };
  s += "Regression" + FNW(f.p, 10, 0) + ss(f.SSRm);
  if (f.p > 0) {
    s += ss(f.SSRm / f.p);
    if (f.F)
      s += Cell(*f.F, 10, 4) + PrintUtil::PCell(StatDistr::FUpper(f.p, f.df, *f.F), 8, 4);
  }
  s += kCrLf;
  s += "Residual  " + FNW(f.df, 10, 0) + ss(f.SSEm) + ss(f.SSEm / f.df) + kCrLf;
  s += "Total     " + FNW(f.df + f.p, 10, 0) + ss(f.SSTm) + kCrLf;
  s += dash63 + kCrLf + kCrLf;
  s += "multiple R:" + Cell(std::sqrt(std::max(f.R2, 0.0)), 11, 5) + kCrLf;
  s += "R-squared:" + Cell(f.R2, 11, 5) + kCrLf + kCrLf;
  // Fitted values and residuals against the size of Y, so that residuals
  // that are 0 but for rounding print as 0 in any units; fitted values that
  // share a large offset keep the digits that tell them apart.
  double yRef = 0.0;
  for (int32_t i = 0; i < lNumObs; ++i)
    yRef = std::max(yRef, std::fabs(Data[i][lNumX]));
  const std::span<const double> fit(Fitted.data(), static_cast<size_t>(lNumObs)),
      res(Residual.data(), static_cast<size_t>(lNumObs));
  const PrintUtil::Column fitCol = PrintUtil::FigureColumn(fit, 12, 5, &yRef),
                          resCol = PrintUtil::FigureColumn(res, 12, 5, &yRef);
  const std::string dashFit(static_cast<size_t>(7 + fitCol.width + resCol.width), '-');
  s += std::string("estimated values and residuals:") + kCrLf + std::string(dashFit.size(), '=') + kCrLf +
       "   Case" + StrUtil::PadStr("Expected", fitCol.width, false) + StrUtil::PadStr("Residual", resCol.width, false) +
       kCrLf + dashFit + kCrLf;
  for (int32_t i = 0; i < lNumObs; ++i)
    s += StrUtil::PadStr(std::to_string(i + 1), 7, false) + fitCol.Cell(static_cast<size_t>(i)) +
         resCol.Cell(static_cast<size_t>(i)) + kCrLf;
  s += dashFit + kCrLf + kCrLf;
  return s;
}

} // namespace

void StepwiseRegression(int32_t lNumX, int32_t lNumObs, const std::vector<std::vector<double>> &Data,
                        const std::vector<std::string> &sXName, double dPEnter, double dPRemove,
                        std::vector<double> &Coef, std::vector<double> &Fitted, std::vector<double> &Residual,
                        bool bReport, std::string &sReport) {
  if (lNumObs < 3) {
    // The F values to enter and remove need n - 2 >= 1 degrees of freedom.
    ErrHandler::AddErrInfo(kName, "At least 3 observations are needed; there are " + std::to_string(lNumObs) + ".");
    return;
  }
  if (lNumX < 0 || Data.size() < static_cast<size_t>(lNumObs) ||
      (bReport && sXName.size() < static_cast<size_t>(lNumX)))
    ErrHandler::Raise(ErrHandler::errSubscript, kName);
  for (int32_t i = 0; i < lNumObs; ++i)
    if (Data[i].size() < static_cast<size_t>(lNumX) + 1)
      ErrHandler::Raise(ErrHandler::errSubscript, kName);
  const int32_t nV = lNumX + 1, Y = lNumX, n = lNumObs;
  if (Coef.size() < static_cast<size_t>(nV))
    Coef.resize(nV);
  if (Fitted.size() < static_cast<size_t>(std::max(nV, n)))
    Fitted.resize(std::max(nV, n));
  if (Residual.size() < static_cast<size_t>(n))
    Residual.resize(n);

  const double Fin = mCDF::InvFProb(dPEnter, 1, n - 2);
  const double Fout = mCDF::InvFProb(dPRemove, 1, n - 2);

  // The deviations from the means are scaled by a power of two per column
  // before their cross products are formed: the correlations and every
  // result then do not depend on the units of a column (x and 1E-200 x
  // give the same fit, where the products of the latter would vanish).
  // rs[v] is the length of column v's deviations over 2^ex[v].
  std::vector<double> m(nV, 0.0), rs(nV, 0.0), mr(nV, 0.0);
  std::vector<int> ex(nV, 0);
  DblMatrix Z = MatB::NewMatrix(n, nV);
  // The deviations are taken from the mean corrected by the mean of the
  // deviations from the rounded one (StatDescriptive::Centre): the rounded
  // mean of values near 2E+15 is some units off, and deviations that do
  // not sum to 0 distort every correlation (y = 2x + 1 there came out
  // without x).
  std::vector<double> col(static_cast<size_t>(n));
  for (int32_t v = 0; v < nV; ++v) {
    for (int32_t i = 0; i < n; ++i)
      col[i] = Data[i][v];
    const StatDescriptive::Centre c = StatDescriptive::CentreOf(col, n);
    m[v] = c.Mean();
    double big = 0.0;
    for (int32_t i = 0; i < n; ++i)
      big = std::max(big, std::fabs(c.Dev(col[i])));
    // A constant column has no correlation with anything.
    if (!(big > 0.0) || !std::isfinite(big))
      ErrHandler::Raise(ErrHandler::errDivisionByZero, kName);
    std::frexp(big, &ex[v]);
    for (int32_t i = 0; i < n; ++i)
      Z[i][v] = std::ldexp(c.Dev(col[i]), -ex[v]);
  }
  DblMatrix R = MatB::NewMatrix(nV, nV);
  for (int32_t v = 0; v < nV; ++v)
    for (int32_t w = 0; w <= v; ++w) {
      double s = 0.0;
      for (int32_t i = 0; i < n; ++i)
        s += Z[i][v] * Z[i][w];
      R[v][w] = R[w][v] = s;
    }
  for (int32_t v = 0; v < nV; ++v) {
    rs[v] = std::sqrt(R[v][v]);
    mr[v] = std::ldexp(m[v], -ex[v]) / rs[v];
  }
  // b scaled units of Y per scaled unit of X j, in the data's units.
  auto unscale = [&](double b, int32_t j) { return std::ldexp(b, ex[Y] - ex[j]); };
  for (int32_t v = 0; v < nV; ++v)
    for (int32_t w = 0; w < nV; ++w)
      if (v != w)
        R[v][w] /= rs[v] * rs[w];
  for (int32_t v = 0; v < nV; ++v)
    R[v][v] = 1.0;
  const DblMatrix R0 = R;

  Fit f;
  f.SE.assign(lNumX, 0.0);
  f.bIn.assign(lNumX, false);
  f.df = n - 1;
  f.SSTm = rs[Y] * rs[Y];
  f.iSSExp2 = 2 * ex[Y];
  std::vector<double> V(nV, 0.0);
  // The fitted values and residuals, centred, in the scaled units of Y.
  std::vector<double> fs(n, 0.0), es(n, 0.0);
  // Residuals no larger than the rounding of the data are those of an exact
  // fit: their sum is 0. A value read in doubles is off by half a unit in
  // its last place at most, and a coefficient as stored by a unit of its
  // own, so the residual of case i of an exact equation is off by at most
  // half a unit of y_i, |b_j| times half a unit of each x_ij and a unit of
  // b_j times |x_ij - mean_j| (the intercept's rounding leaves with the
  // residuals' mean). Least squares spreads that over the residuals: their
  // sum of squares stays within twice the sum of those bounds squared. So
  // does the rounding of the sums of squares themselves, some 8
  // DBL_EPSILON of y's spread. Noise beyond is a figure of the data however
  // large the offsets: y near 4E+15 with residuals of a few units, or a
  // predictor over one unit at 1E+15 (held to 1/16 there) with residuals
  // near 0.2, which a bound of DBL_EPSILON times |y| + sum |b x| (0.36)
  // took for an exact line and printed a residual sum of 0 beside.
  auto ulp = [](double v) {
    v = std::fabs(v);
    return v >= DBL_MIN && std::isfinite(v) ? std::ldexp(1.0, std::ilogb(v) - (DBL_MANT_DIG - 1)) : DBL_TRUE_MIN;
  };
  auto exact = [&](double sse) {
    double bound = 0.0;
    for (int32_t i = 0; i < n; ++i) {
      double r = 0.5 * ulp(Data[i][Y]);
      for (int32_t j = 0; j < lNumX; ++j)
        if (f.bIn[j])
          r += 0.5 * std::fabs(Coef[j]) * ulp(Data[i][j]) + ulp(Coef[j]) * std::fabs(Data[i][j] - m[j]);
      r = std::ldexp(r, -ex[Y]);
      bound += r * r;
    }
    const double rs8 = 8 * DBL_EPSILON;
    return sse <= 2 * bound || sse <= n * rs8 * rs8 * (rs[Y] * rs[Y]);
  };

  // Entry and removal thresholds that invite cycling (F to enter below F to
  // remove) could otherwise swap one variable in and out for ever.
  const int64_t lMaxPass = 20 * static_cast<int64_t>(nV) + 100;
  double minV = 0.0, maxV = 0.0;
  int32_t kRem = -1, kEnt = -1;
  // Coefficients, sums of squares, standard errors and the candidates of
  // the equation as the swept matrix now stands. The residual sum comes
  // from the residuals themselves: as 1 - R-squared of the swept matrix it
  // keeps only the digits beyond those R-squared shares with 1, which a
  // near-exact fit lacks.
  auto evaluate = [&] {
    minV = 1e35;
    maxV = 0.0;
    kRem = kEnt = -1;
    std::fill(V.begin(), V.end(), 0.0);
    std::fill(f.SE.begin(), f.SE.end(), 0.0);
    std::fill(f.bIn.begin(), f.bIn.end(), false);
    std::fill(Coef.begin(), Coef.begin() + nV, 0.0);
    std::fill(fs.begin(), fs.end(), 0.0);
    f.p = 0;
    for (int32_t j = 0; j < lNumX; ++j) {
      if (R[j][j] < 1e-20)
        continue;
      V[j] = R[j][Y] * R[Y][j] / R[j][j];
      if (V[j] >= 0.0) {
        if (V[j] > maxV) {
          maxV = V[j];
          kEnt = j;
        }
      } else {
        f.bIn[j] = true;
        ++f.p;
        const double bs = R[j][Y] * rs[Y] / rs[j];
        Coef[j] = unscale(bs, j);
        for (int32_t i = 0; i < n; ++i)
          fs[i] += bs * Z[i][j];
        if (std::fabs(V[j]) < minV) {
          minV = std::fabs(V[j]);
          kRem = j;
        }
      }
    }
    double b0 = m[Y];
    for (int32_t j = 0; j < lNumX; ++j)
      b0 -= Coef[j] * m[j];
    Coef[Y] = b0;
    f.SSRm = f.SSEm = 0.0;
    for (int32_t i = 0; i < n; ++i) {
      es[i] = Z[i][Y] - fs[i];
      f.SSRm += fs[i] * fs[i];
      f.SSEm += es[i] * es[i];
    }
    // Without a variable in the equation the residuals are y's own
    // deviations, which are no rounding however small against y (y near
    // 4E+15 that spreads over +-36 is a figure of the data).
    if (f.p > 0 && exact(f.SSEm))
      f.SSEm = 0.0;
    f.R2 = f.SSRm / (f.SSRm + f.SSEm);
    const double sYs = std::sqrt(f.SSEm / f.df); // sY in the scaled units of Y
    f.sY = std::ldexp(sYs, ex[Y]);
    for (int32_t j = 0; j < lNumX; ++j)
      if (f.bIn[j])
        f.SE[j] = unscale(std::sqrt(R[j][j]) * sYs / rs[j], j);
  };
  // The coefficients of the equation settled on, refined with residuals
  // in extended precision (the intercept of y = 3x + 7 at x near 1E+12 is
  // 7); the fitted values, residuals and the figures built on them follow.
  auto refine = [&] {
    std::vector<int32_t> in;
    for (int32_t j = 0; j < lNumX; ++j)
      if (f.bIn[j])
        in.push_back(j);
    const auto k = static_cast<int32_t>(in.size());
    DblMatrix C = MatB::NewMatrix(std::max(k, 1), std::max(k, 1));
    for (int32_t a = 0; a < k; ++a)
      for (int32_t c = 0; c < k; ++c)
        C[a][c] = R0[in[a]][in[c]];
    if (k > 0 && !drinv(C, k))
      ErrHandler::Raise(ErrHandler::errDivisionByZero, kName);
    auto x = [&](int32_t i, int32_t a) { return Data[i][in[a]]; };
    auto y = [&](int32_t i) { return Data[i][Y]; };
    auto mean = [&](int32_t a) { return m[in[a]]; };
    // The regression of residuals e on the centred variables in the
    // equation: their unit-length columns u have the correlations R0, so
    // the coefficients of u are C (u'e), scaled back to the data's units.
    auto solve = [&](const std::vector<double> &e) {
      std::vector<double> ue(static_cast<size_t>(k), 0.0), db(static_cast<size_t>(k), 0.0);
      for (int32_t a = 0; a < k; ++a) {
        for (int32_t i = 0; i < n; ++i)
          ue[a] += Z[i][in[a]] * e[i];
        ue[a] /= rs[in[a]];
      }
      for (int32_t a = 0; a < k; ++a) {
        double c = 0.0;
        for (int32_t q = 0; q < k; ++q)
          c += C[a][q] * ue[q];
        db[a] = std::ldexp(c / rs[in[a]], -ex[in[a]]);
      }
      return db;
    };
    std::vector<double> b(static_cast<size_t>(k));
    for (int32_t a = 0; a < k; ++a)
      b[a] = Coef[in[a]];
    double b0 = Coef[Y];
    LSRefine::Refine(n, k, x, y, mean, solve, b, b0);
    for (int32_t a = 0; a < k; ++a)
      Coef[in[a]] = b[a];
    Coef[Y] = b0;
    // The residuals of the fit about their mean, which is the rounding of
    // the intercept to a double (near 1E-6 for an intercept near 1E+10).
    long double eMean = 0;
    const std::vector<long double> e = LSRefine::CentredResiduals(n, k, x, y, b, b0, eMean);
    f.SSRm = f.SSEm = 0.0;
    for (int32_t i = 0; i < n; ++i) {
      Residual[i] = static_cast<double>(e[i]);
      Fitted[i] = static_cast<double>(static_cast<long double>(Data[i][Y]) - e[i]);
      es[i] = std::ldexp(Residual[i], -ex[Y]);
      // The fitted value's deviation from the mean as y's own (centred)
      // less the residual: Fitted - m[Y] would carry the rounding of a
      // mean near 4E+15 into every term of the explained sum.
      fs[i] = Z[i][Y] - es[i];
      f.SSRm += fs[i] * fs[i];
      f.SSEm += es[i] * es[i];
    }
    if (f.p > 0 && exact(f.SSEm))
      f.SSEm = 0.0;
    f.R2 = f.SSRm + f.SSEm > 0.0 ? f.SSRm / (f.SSRm + f.SSEm) : 0.0;
    const double sYs = std::sqrt(f.SSEm / f.df);
    f.sY = std::ldexp(sYs, ex[Y]);
    for (int32_t j = 0; j < lNumX; ++j)
      f.SE[j] = f.bIn[j] ? unscale(std::sqrt(R[j][j]) * sYs / rs[j], j) : 0.0;
  };
  bool bSettled = false;
  for (int64_t pass = 0; pass < lMaxPass; ++pass) {
    evaluate();
    // The residual share of the total; an exact fit leaves nothing to
    // explain: nothing leaves, nothing enters.
    const double rYY = f.SSEm / f.SSTm;
    const double Fremove = rYY > 0.0 ? f.df * minV / rYY : DBL_MAX;
    // A variable enters only while it leaves a residual degree of freedom:
    // with none there is no F, t or P to tell it by (three observations and
    // two variables fit exactly).
    double Fenter = 0.0;
    if (kEnt >= 0 && rYY > 0.0 && f.df > 1)
      Fenter = rYY - maxV > 0.0 ? (f.df - 1) * maxV / (rYY - maxV) : DBL_MAX;
    if (Fremove >= Fout && Fenter < Fin) {
      bSettled = true;
      break;
    }
    const int32_t k = Fremove < Fout ? kRem : kEnt;
    if (k < 0) {
      bSettled = true;
      break;
    }
    f.df += Fremove < Fout ? 1 : -1;
    const double rkk = R[k][k];
    for (int32_t v = 0; v < nV; ++v)
      for (int32_t w = 0; w < nV; ++w)
        if (v != k && w != k)
          R[v][w] -= R[k][w] * R[v][k] / rkk;
    for (int32_t w = 0; w < nV; ++w)
      if (w != k)
        R[k][w] /= rkk;
    for (int32_t v = 0; v < nV; ++v)
      if (v != k)
        R[v][k] = -R[v][k] / rkk;
    R[k][k] = 1.0 / rkk;
  }
  if (!bSettled)
    evaluate();
  refine();
  if (f.p > 0 && f.SSEm > 0.0)
    f.F = f.SSRm / f.p / (f.SSEm / f.df);
  else
    f.F.reset();
  f.dInterceptSE = InterceptSE(R0, mr, f.bIn, f.sY, n);

  if (bReport)
    sReport = Report(lNumX, lNumObs, Data, sXName, m, Coef, Fitted, Residual, f);
}

} // namespace KeNumRec
