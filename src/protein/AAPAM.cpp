#include "protein/AAPAM.h"

#include "protein/AAReportUtil.h"
#include "numeric/Matrix.h"
#include "platform/Ui.h"
#include "seqdata/AASeqUtil.h"
#include "seqdata/ShellPort.h"
#include "util/FormatMatrix.h"
#include "util/StrUtil.h"

#include <cmath>
#include <limits>

using AAReportUtil::kCrLf;

namespace AAPAM {

const Mat20 &RefTable() {
  static const Mat20 t = {{
      {.1295, .0325, .0404, .0469, .0335, .0383, .0495, .0886, .0267, .0293, .0678, .0805, .0117, .0251, .0507, .0876, .0737, .0042, .0189, .0647},
      {.0692, .0978, .0404, .0469, .0211, .0606, .0495, .0704, .0423, .0233, .0539, .1606, .0093, .0199, .0403, .0696, .0585, .0066, .0189, .0408},
      {.0871, .0409, .0881, .0743, .0211, .0482, .0624, .0886, .0423, .0185, .0428, .1013, .0093, .0199, .0403, .0876, .0585, .0042, .0238, .0408},
      {.0871, .0409, .0641, .1504, .0168, .0482, .0988, .0886, .0336, .0147, .0340, .0805, .0074, .0158, .0403, .0696, .0585, .0033, .0150, .0324},
      {.0871, .0258, .0255, .0235, .2832, .0241, .0248, .0559, .0267, .0293, .0539, .0403, .0117, .0316, .0254, .0696, .0585, .0083, .0299, .0647},
      {.0871, .0648, .0509, .0590, .0211, .0457, .0785, .0704, .0423, .0233, .0539, .1276, .0117, .0199, .0507, .0696, .0585, .0053, .0189, .0408},
      {.0871, .0409, .0509, .0935, .0168, .0606, .1196, .0704, .0336, .0185, .0428, .1013, .0093, .0158, .0507, .0696, .0585, .0042, .0150, .0408},
      {.0871, .0325, .0404, .0469, .0211, .0304, .0393, .3479, .0267, .0147, .0340, .0639, .0059, .0126, .0320, .0696, .0465, .0042, .0119, .0324},
      {.0692, .0515, .0509, .0469, .0266, .0482, .0495, .0704, .0920, .0233, .0539, .1013, .0117, .0398, .0403, .0696, .0585, .0083, .0474, .0408},
      {.0692, .0258, .0203, .0187, .0266, .0241, .0248, .0353, .0212, .1642, .1703, .0508, .0234, .0501, .0254, .0439, .0465, .0066, .0238, .1291},
      {.0692, .0258, .0203, .0187, .0211, .0241, .0248, .0353, .0212, .0736, .2594, .0508, .0294, .0630, .0320, .0439, .0465, .0083, .0299, .1026},
      {.0871, .0816, .0509, .0469, .0168, .0606, .0624, .0704, .0423, .0233, .0539, .1400, .0117, .0199, .0403, .0696, .0585, .0042, .0189, .0408},
      {.0692, .0258, .0255, .0235, .0266, .0304, .0313, .0353, .0267, .0585, .1703, .0639, .0755, .0630, .0320, .0553, .0465, .0083, .0299, .1026},
      {.0550, .0205, .0203, .0187, .0266, .0192, .0197, .0280, .0336, .0464, .1353, .0403, .0234, .2354, .0202, .0349, .0369, .0264, .0946, .0647},
      {.0871, .0325, .0321, .0372, .0168, .0383, .0495, .0559, .0267, .0185, .0539, .0639, .0093, .0158, .2752, .0696, .0585, .0033, .0150, .0408},
      {.1097, .0409, .0509, .0469, .0335, .0383, .0495, .0886, .0336, .0233, .0539, .0805, .0117, .0199, .0507, .0999, .0928, .0053, .0189, .0514},
      {.1097, .0409, .0404, .0469, .0335, .0383, .0495, .0704, .0336, .0293, .0678, .0805, .0117, .0251, .0507, .1103, .0737, .0042, .0189, .0647},
      {.0347, .0258, .0161, .0148, .0266, .0192, .0197, .0353, .0267, .0233, .0678, .0320, .0117, .0999, .0160, .0349, .0233, .3646, .0751, .0324},
      {.0550, .0258, .0321, .0235, .0335, .0241, .0248, .0353, .0533, .0293, .0854, .0508, .0148, .1258, .0254, .0439, .0369, .0264, .2027, .0514},
      {.0871, .0258, .0255, .0235, .0335, .0241, .0313, .0444, .0212, .0736, .1353, .0508, .0234, .0398, .0320, .0553, .0585, .0053, .0238, .1860},
  }};
  return t;
}

PAMResult GetPAM(const std::vector<std::string> &sSeq, std::int32_t lNumSeq, std::int32_t lSeqLen) {
  static const AAReportUtil::AALookup idx = AAReportUtil::MakeAALookup(20, 20);
  const std::size_t n = std::min(sSeq.size(), static_cast<std::size_t>(std::max(lNumSeq, 0)));
  const std::size_t L = static_cast<std::size_t>(std::max(lSeqLen, 0));
  std::vector<std::vector<std::uint8_t>> code(n);
  for (std::size_t s = 0; s < n; ++s) {
    code[s].assign(L, 20);
    for (std::size_t j = 0; j < L && j < sSeq[s].size(); ++j) code[s][j] = idx[static_cast<unsigned char>(sSeq[s][j])];
  }
  Mat20 A = RefTable();
  std::array<std::array<std::int64_t, 21>, 21> pair{};
  for (std::size_t j = 1; j < n; ++j)
    for (std::size_t i = 0; i < j; ++i) {
      for (auto &row : pair) row.fill(0);
      for (std::size_t k = 0; k < L; ++k) ++pair[code[j][k]][code[i][k]];
      for (std::size_t a = 0; a < 20; ++a)
        for (std::size_t b = 0; b < 20; ++b) A[a][b] += static_cast<double>(pair[a][b]);
    }
  for (std::size_t a = 1; a < 20; ++a)
    for (std::size_t b = 0; b < a; ++b) A[a][b] = A[b][a] = (A[a][b] + A[b][a]) / 2;

  PAMResult res;
  std::array<double, 20> r{}, c{}, m{};
  double T = 0;
  for (std::size_t a = 0; a < 20; ++a) {
    for (std::size_t b = 0; b < 20; ++b) r[a] += A[a][b];
    T += r[a];
  }
  for (std::size_t a = 0; a < 20; ++a) {
    res.f[a] = r[a] / T;
    c[a] = r[a] - A[a][a];
    m[a] = c[a] / r[a];
    res.p += res.f[a] * m[a];
  }
  const double lambda = 0.01 / res.p;
  res.N = static_cast<std::int32_t>(std::floor(-100.0 * std::log(1.0 - res.p)));
  Matrix::DblMatrix P1(20, std::vector<double>(20));
  for (std::size_t a = 0; a < 20; ++a) {
    const double t = lambda / r[a];
    for (std::size_t b = 0; b < 20; ++b) P1[a][b] = a == b ? 1.0 - t * c[a] : t * A[a][b];
  }
  const Matrix::DblMatrix PN = res.N >= 2 ? Matrix::MatPowerInt(P1, 20, res.N) : P1;
  // A distance of 0 reports the one-PAM matrix, so the heading names PAM1.
  res.N = std::max(res.N, 1);
  for (std::size_t a = 0; a < 20; ++a)
    for (std::size_t b = 0; b < 20; ++b) {
      const double q = PN[a][b] / res.f[b];
      // Nearly identical sequences lacking an amino acid can leave a
      // one-PAM probability of 0 or below: its log-odds is undefined.
      res.S[a][b] = q > 0 ? 10.0 * std::log10(q) : std::numeric_limits<double>::quiet_NaN();
      if (!(q > 0)) res.bUndefined = true;
    }
  return res;
}

std::string WritePAMReport(const PAMResult &r) {
  std::string s = std::string("Empirical AA frequencies") + kCrLf + kCrLf;
  std::vector<std::string> names;
  for (std::size_t a = 0; a < 20; ++a) {
    names.emplace_back(AASeqUtil::kAA3Names[a]);
    s += names.back() + " " + StrUtil::FormatNumWidth(r.f[a], 9, 6) + kCrLf;
  }
  FormatMatrix::Matrix S(20, std::vector<double>(20));
  for (std::size_t a = 0; a < 20; ++a)
    for (std::size_t b = 0; b < 20; ++b) S[a][b] = r.S[a][b];
  s += std::string(kCrLf) + "PAM" + std::to_string(r.N) + " matrix rounded to integers:" + kCrLf;
  s += FormatMatrix::FormatNamedTriMatrix(S, 20, names, 0);
  s += std::string(kCrLf) + kCrLf + "The same matrix rounded to 4 digits after the decimal:" + kCrLf;
  s += FormatMatrix::FormatNamedTriMatrix(S, 20, names, 4);
  if (r.bUndefined)
    s += std::string(kCrLf) +
         "NaN: not defined, as the one-PAM probability is 0 or below (nearly identical sequences lacking this "
         "amino acid)." +
         kCrLf;
  return s;
}

void AnaGetPAM(const SeqData &tSeq, ShellPort &shell) {
  // Data it cannot use are refused before the question: a Yes would only
  // lead to the refusal.
  if (AAReportUtil::RefuseNonProtein(tSeq)) return;
  if (!tSeq.bAligned) {
    Ui::MsgBox("The sequences are not aligned. This function needs aligned sequences", Ui::vbInformation);
    return;
  }
  // The matrix is counted from the pairs of sequences: one sequence would
  // give the reference table alone under the heading of empirical figures.
  if (tSeq.lNumSeq < 2) {
    Ui::MsgBox("A PAM matrix is counted from pairs of aligned sequences: at least two amino acid sequences are "
               "needed.",
               Ui::vbInformation);
    return;
  }
  if (Ui::MsgBox("This function takes a set of aligned amino acid sequences to produce a PAM matrix suitable for "
                 "phylogenetics or refining sequence alignment. Proceed?",
                 Ui::vbYesNo + Ui::vbQuestion) != Ui::vbYes)
    return;
  shell.SetDisplayText(WritePAMReport(GetPAM(tSeq.sSeq, tSeq.lNumSeq, tSeq.lSeqLen)));
}

} // namespace AAPAM
