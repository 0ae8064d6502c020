#include "motifs/HMMApply.h"

#include "platform/Progress.h"
#include "platform/Ui.h"
#include "stats/StatsText.h"
#include "util/FormatMatrix.h"
#include "util/StrUtil.h"

#include <array>
#include <cmath>
#include <limits>
#include <set>

namespace HMMApply {

namespace {

constexpr const char *kCRLF = "\r\n";
constexpr const char *kRef = "Durbin R, Eddy S, Krogh A, Mitchison G. 1998. Biological Sequence Analysis: "
                             "Probabilistic Models of Proteins and Nucleic Acids. Cambridge University Press.";

Field Refuse(const std::string &sMsg, Field f) {
  Ui::MsgBox(sMsg, Ui::vbInformation);
  return f;
}

// A typed count: a whole number, 0 when the text is not one.
std::int64_t TypedCount(const std::string &s) {
  double v = 0;
  if (!StrUtil::ReadNumber(s, v) || std::fabs(v) > 2e9)
    return 0;
  return static_cast<std::int64_t>(std::nearbyint(v));
}

// The first event (from 0) at which every entry of the column lies below
// the smallest normal double; -1 when none does.
std::int64_t FirstUnderflow(const HMM::Matrix &V, std::int32_t n, std::int64_t L) {
  for (std::int64_t t = 0; t < L; ++t) {
    bool bAll = true;
    for (std::int32_t i = 0; i < n && bAll; ++i)
      bAll = V[i][static_cast<std::size_t>(t)] < std::numeric_limits<double>::min();
    if (bAll)
      return t;
  }
  return -1;
}

bool Distinct(const std::string &s) { return std::set<char>(s.begin(), s.end()).size() == s.size(); }

std::vector<std::string> Letters(const std::string &s) {
  std::vector<std::string> v;
  for (char c : s)
    v.emplace_back(1, c);
  return v;
}

} // namespace

std::string ProbabilityText(double dLog) {
  const double p = std::exp(dLog);
  if (p >= std::numeric_limits<double>::min())
    return StrUtil::FormatGeneral(p);
  // Below the smallest normal double: the decimal mantissa and exponent
  // from the logarithm, to 6 significant digits (the logarithm of a
  // sequence of a million events is good to about 1e-9).
  const double dLog10 = dLog / std::log(10.0);
  double dExp = std::floor(dLog10);
  double dMant = std::round(std::pow(10.0, dLog10 - dExp) * 1e5) / 1e5;
  if (dMant >= 10) {
    dMant /= 10;
    dExp += 1;
  }
  const std::string sExp = StrUtil::FormatDecimals(-dExp, 0);
  return StrUtil::FormatGeneral(dMant) + "E-" + (sExp.size() < 2 ? "0" : "") + sExp;
}

const HMM::Matrix &DefaultTrans() {
  static const HMM::Matrix m = {{0.8, 0, 0.2}, {0.5, 0.2, 0.3}, {0.6, 0.2, 0.2}};
  return m;
}
const HMM::Matrix &DefaultEmit() {
  static const HMM::Matrix m = {{0, 0.1, 0.9}, {0.7, 0.2, 0.1}, {0.3, 0.4, 0.3}};
  return m;
}

Field CheckOptConsistency(const Input &in, Checked &ck) {
  const std::int64_t nSt = TypedCount(in.sNumState), nSym = TypedCount(in.sNumSymbol);
  if (nSt < 1)
    return Refuse("Number of states should be an integer greater than 0", Field::NumState);
  if (nSt > HMM::kMaxState)
    return Refuse("A model has at most 256 states.", Field::NumState);
  if (nSym < 1)
    return Refuse("Number of symbols should be an integer greater than 0", Field::NumSymbol);
  const std::string sSym = StatsText::Trim(in.sSymbolCode), sSt = StatsText::Trim(in.sStateCode);
  if (static_cast<std::int64_t>(sSym.size()) != nSym)
    return Refuse("The number of symbols is " + std::to_string(nSym) + ", but the length of the symbol code is " +
                      std::to_string(sSym.size()) + ". The two should match.",
                  Field::SymbolCode);
  if (static_cast<std::int64_t>(sSt.size()) != nSt)
    return Refuse("The number of states is " + std::to_string(nSt) + ", but the length of the state code is " +
                      std::to_string(sSt.size()) + ". The two should match.",
                  Field::StateCode);
  if (!Distinct(sSym))
    return Refuse("Each letter of the symbol code should occur only once.", Field::SymbolCode);
  if (!Distinct(sSt))
    return Refuse("Each letter of the state code should occur only once.", Field::StateCode);
  const std::string sObs = StatsText::Trim(in.sObsSeq);
  if (sObs.empty())
    return Refuse("The text box for the observed sequence of events is empty.", Field::ObsSeq);
  ck.NumState = static_cast<std::int32_t>(nSt);
  ck.NumSymbol = static_cast<std::int32_t>(nSym);
  ck.sStateCode = sSt;
  ck.sSymbolCode = sSym;
  ck.sObsSeq = sObs;
  return Field::None;
}

std::vector<std::vector<std::string>> CellsOf(const HMM::Model &m) {
  std::vector<std::vector<std::string>> c(static_cast<std::size_t>(m.NumState));
  for (std::int32_t i = 0; i < m.NumState; ++i) {
    for (std::int32_t j = 0; j < m.NumState; ++j)
      c[i].push_back(StrUtil::FormatDecimals(m.TransProb[i][j], 12));
    for (std::int32_t k = 0; k < m.NumSymbol; ++k)
      c[i].push_back(StrUtil::FormatDecimals(m.EmitProb[i][k], 12));
  }
  return c;
}

bool Run(const Input &in, const Checked &ck, std::string &sReport, Progress *progress, Field *pBad) {
  auto bad = [&](const std::string &sMsg, Field f) {
    Ui::MsgBox(sMsg, Ui::vbInformation);
    if (pBad)
      *pBad = f;
    return false;
  };
  const std::int32_t n = ck.NumState, m = ck.NumSymbol;
  std::array<std::int16_t, 256> symT;
  symT.fill(-1);
  for (std::int32_t k = 0; k < m; ++k)
    symT[static_cast<unsigned char>(ck.sSymbolCode[k])] = static_cast<std::int16_t>(k);
  HMM::Matrix T(static_cast<std::size_t>(n), std::vector<double>(static_cast<std::size_t>(n))),
      E(static_cast<std::size_t>(n), std::vector<double>(static_cast<std::size_t>(m)));
  for (std::int32_t i = 0; i < n; ++i)
    for (std::int32_t c = 0; c < n + m; ++c) {
      double v = -1;
      const std::string sCell = i < static_cast<std::int32_t>(in.cells.size()) &&
                                        c < static_cast<std::int32_t>(in.cells[i].size())
                                    ? in.cells[i][c]
                                    : "";
      if (!StrUtil::ReadNumber(sCell, v) || v < 0 || v > 1)
        return bad("The cell of state " + ck.sStateCode.substr(i, 1) + " under " +
                       (c < n ? ck.sStateCode.substr(c, 1) : ck.sSymbolCode.substr(c - n, 1)) +
                       " should hold a probability from 0 to 1.",
                   Field::Grid);
      (c < n ? T[i][c] : E[i][c - n]) = v;
    }
  const std::int64_t L = static_cast<std::int64_t>(ck.sObsSeq.size());
  std::vector<std::uint8_t> x(static_cast<std::size_t>(L));
  for (std::int64_t t = 0; t < L; ++t) {
    const std::int16_t k = symT[static_cast<unsigned char>(ck.sObsSeq[static_cast<std::size_t>(t)])];
    if (k < 0)
      return bad("The observed sequence holds \"" + ck.sObsSeq.substr(static_cast<std::size_t>(t), 1) +
                     "\" (event " + std::to_string(t + 1) + "), which is not in the symbol code " + ck.sSymbolCode +
                     ".",
                 Field::ObsSeq);
    x[static_cast<std::size_t>(t)] = static_cast<std::uint8_t>(k);
  }
  const auto StateLabel = Letters(ck.sStateCode), SymbolLabel = Letters(ck.sSymbolCode),
             sObsChar = Letters(ck.sObsSeq);
  std::vector<double> init(static_cast<std::size_t>(n));
  std::string sPi;
  if (in.bEquilibrium) {
    const std::vector<double> pi = Markov::StationaryFreq(T, n);
    if (pi.empty())
      return bad("The transition probability matrix has no unique equilibrium frequencies. Use emitting "
                 "probabilities for the first event instead.",
                 Field::Grid);
    sPi = std::string("State        Pi") + kCRLF;
    for (std::int32_t i = 0; i < n; ++i) {
      init[i] = E[i][x[0]] * pi[i];
      sPi += StateLabel[i] + StrUtil::FormatNumWidth(pi[i], 14, 8) + kCRLF;
    }
  } else {
    for (std::int32_t i = 0; i < n; ++i)
      init[i] = E[i][x[0]] / n;
  }
  const std::string sInput = std::string("The input transition probability matrix:") + kCRLF +
                             FormatMatrix::FormatRectCountTable(StateLabel, StateLabel, n, n, T, 5) + kCRLF + kCRLF +
                             "The input emitting probability matrix:" + kCRLF +
                             FormatMatrix::FormatRectCountTable(StateLabel, SymbolLabel, n, m, E, 5) + kCRLF + kCRLF;
  std::string s;
  if (in.bViterbi) {
    HMM::Matrix V;
    HMM::ByteMatrix back;
    std::vector<std::uint8_t> path;
    // The path (and the backtrack matrix) always come from the logarithms:
    // the plain products underflow to 0 after some 700 events of a typical
    // model, and a path read from zeros follows the tie rule instead of the
    // data. Without the logarithm option the matrix written is still the
    // products, with the event from which they underflow named.
    HMM::ViterbiLong(n, m, L, x, T, E, init, in.bLog && in.bOutMatrix ? &V : nullptr, back, path, progress);
    std::int64_t lUnderflow = -1;
    if (!in.bLog && in.bOutMatrix) {
      HMM::ByteMatrix backProducts;
      std::vector<std::uint8_t> pathProducts;
      HMM::Viterbi(n, m, L, x, T, E, init, V, backProducts, pathProducts);
      lUnderflow = FirstUnderflow(V, n, L);
    }
    s += std::string("Hidden Markov model based on ") + kRef + kCRLF + kCRLF +
         "Hidden Markov model: Constructing the most probable path of hidden states with the Viterbi algorithm" +
         kCRLF + kCRLF + "Input to the Viterbi algorithm:" + kCRLF + kCRLF + sInput;
    if (in.bEquilibrium)
      s += std::string("First column of V initialized by V_l(1)=e_k(X1)*P(l), where P(l) is the equilibrium "
                       "frequency:") +
           kCRLF + sPi + kCRLF + kCRLF;
    else
      s += std::string("First column of V initialized by V_l(1) = e_k(X1)/NumState.") + kCRLF + kCRLF;
    s += std::string("Output from the Viterbi algorithm (This implementation ignores equally") + kCRLF +
         "probable paths. Only the first most probable path is generated. This may" + kCRLF +
         "bias in favor of states that appear earlier in the transition probability" + kCRLF +
         "matrix against those that appear later)." + kCRLF + kCRLF;
    if (in.bOutMatrix) {
      HMM::Matrix B(static_cast<std::size_t>(n));
      for (std::int32_t i = 0; i < n; ++i)
        B[i].assign(back[i].begin(), back[i].end());
      s += std::string("The Viterbi matrix:") + kCRLF +
           FormatMatrix::FormatRectCountTable(StateLabel, sObsChar, n, static_cast<std::int32_t>(L), V, 10) + kCRLF +
           kCRLF + "The backtrack matrix:" + kCRLF +
           FormatMatrix::FormatRectCountTable(StateLabel, sObsChar, n, static_cast<std::int32_t>(L), B, 0) + kCRLF +
           kCRLF;
      if (lUnderflow >= 0)
        s += "From event " + std::to_string(lUnderflow + 1) +
             " on, every product of the Viterbi matrix is below the smallest double (about 2.2E-308); the "
             "backtrack matrix and the hidden states are found with logarithms, which do not underflow." +
             kCRLF + kCRLF;
    }
    std::string sHid;
    sHid.reserve(static_cast<std::size_t>(L));
    for (std::uint8_t p : path)
      sHid += ck.sStateCode[p];
    s += std::string("The observed sequence of events (InputSeq) and the reconstructed hidden states (HidState):") +
         kCRLF + "InputSeq " + ck.sObsSeq + kCRLF + "HidState " + sHid + kCRLF + kCRLF;
  }
  if (in.bForward) {
    s += std::string("Hidden Markov model: Estimating the probability of the observed sequence of events with the "
                     "forward algorithm.") +
         kCRLF + kCRLF;
    if (!in.bViterbi)
      s += std::string("Input to the Forward algorithm:") + kCRLF + kCRLF + sInput;
    s += std::string("Output from the Forward algorithm:") + kCRLF + kCRLF;
    HMM::Matrix F;
    if (!in.bLog && in.bOutMatrix) {
      double dProduct = 0;
      HMM::Forward(n, m, L, x, T, E, init, dProduct, F);
      s += std::string("The Forward matrix:") + kCRLF +
           FormatMatrix::FormatRectCountTable(StateLabel, sObsChar, n, static_cast<std::int32_t>(L), F, 6) + kCRLF +
           kCRLF;
    }
    // In both modes the probability and its logarithm come from the
    // rescaled columns (the logarithm is the sum of the logarithms of the
    // column sums): the plain products underflow to 0 on long sequences,
    // and the rescaled last column sums to 1 whatever the probability.
    double dLastColumnSum = 0, dLog = 0;
    std::vector<double> scale;
    std::int64_t lZero = -1;
    const bool bRescaledOut = in.bLog && in.bOutMatrix;
    if (!HMM::ForwardLong(n, m, L, x, T, E, init, dLastColumnSum, dLog, bRescaledOut ? &F : nullptr,
                          bRescaledOut ? &scale : nullptr, &lZero)) {
      s += "The observed sequence has probability 0 under this model: no state can emit event " +
           std::to_string(lZero + 1) + " (" + sObsChar[static_cast<std::size_t>(lZero)] + ") there." + kCRLF;
    } else {
      if (bRescaledOut) {
        s += std::string("The Forward matrix:") + kCRLF +
             FormatMatrix::FormatRectCountTable(StateLabel, sObsChar, n, static_cast<std::int32_t>(L), F, 6) +
             kCRLF + kCRLF + "The scale factors used to rescale each column to 1:" + kCRLF;
        for (double v : scale)
          s += StrUtil::FormatNumWidth(v, 10, 3);
        s += std::string(kCRLF) + kCRLF;
      }
      s += "Natural logarithm of the probability =" + StrUtil::FormatGeneral(dLog) + kCRLF + "Probability = " +
           ProbabilityText(dLog);
    }
  }
  s += std::string(kCRLF) + kCRLF + kRef + kCRLF;
  sReport = std::move(s);
  return true;
}

} // namespace HMMApply
