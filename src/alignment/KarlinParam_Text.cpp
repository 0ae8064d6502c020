// The text of the "Karlin parameters" window: default matrices and
// frequencies, and reading a matrix and frequencies back from the text.
#include "alignment/KarlinParam.h"

#include "alignment/PairwiseAlnParam.h"
#include "numeric/MathStat.h"
#include "platform/Ui.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace KarlinParam {

namespace {

constexpr const char *kCrLf = "\r\n";

// Match 1; A-G and C-T -1; every other pair -3 (order A G C T).
const std::vector<std::int32_t> kNucMatrix = {1, -1, 1, -3, -3, 1, -3, -3, -1, 1};

// PAM30 as NCBI distributes it (scale ln 2 / 2), lower triangle in the
// order A R N D C Q E G H I L K M F P S T W Y V.
const std::vector<std::int32_t> kPAM30 = {
    6,
    -7, 8,
    -4, -6, 8,
    -3, -10, 2, 8,
    -6, -8, -11, -14, 10,
    -4, -2, -3, -2, -14, 8,
    -2, -9, -2, 2, -14, 1, 8,
    -2, -9, -3, -3, -9, -7, -4, 6,
    -7, -2, 0, -4, -7, 1, -5, -9, 9,
    -5, -5, -5, -7, -6, -8, -5, -11, -9, 8,
    -6, -8, -7, -12, -15, -5, -9, -10, -6, -1, 7,
    -7, 0, -1, -4, -14, -3, -4, -7, -6, -6, -8, 7,
    -5, -4, -9, -11, -13, -4, -7, -8, -10, -1, 1, -2, 11,
    -8, -9, -9, -15, -13, -13, -14, -9, -6, -2, -3, -14, -4, 9,
    -2, -4, -6, -8, -8, -3, -5, -6, -4, -8, -7, -6, -8, -10, 8,
    0, -3, 0, -4, -3, -5, -4, -2, -6, -7, -8, -4, -5, -6, -2, 6,
    -1, -6, -2, -5, -8, -5, -6, -6, -7, -2, -7, -3, -4, -9, -4, 0, 7,
    -13, -2, -8, -15, -15, -13, -17, -15, -7, -14, -6, -12, -13, -4, -14, -5, -13, 13,
    -8, -10, -4, -11, -4, -12, -8, -14, -3, -6, -7, -9, -11, 2, -13, -7, -6, -5, 10,
    -2, -8, -8, -8, -6, -7, -6, -5, -6, 2, -2, -9, -1, -8, -6, -6, -3, -15, -7, 7,
};

const char *kNucFreq = "0.2500 0.2500 0.2500 0.2500";
const char *kAAFreq = "0.0550 0.0444 0.0615 0.0586 0.0126 0.0396 0.0655 0.0498 0.0216 0.0655\r\n"
                      "0.0950 0.0735 0.0207 0.0441 0.0438 0.0899 0.0592 0.0104 0.0337 0.0556";

// The first words of the messages Karlin writes above a results block.
constexpr const char *kMessageStarts[] = {"Warning: ", "Error: ", "Value calculated for K"};

bool StartsWith(const std::string &s, const char *sHead) { return s.rfind(sHead, 0) == 0; }

void Refuse(const std::string &sMsg) { Ui::MsgBox(sMsg, Ui::vbInformation); }

} // namespace

std::string GetDefaultText(bool bNuc) {
  const std::string sResidues = bNuc ? kNucResidues : kAAResidues;
  const auto &values = bNuc ? kNucMatrix : kPAM30;
  std::string s;
  std::size_t v = 0;
  for (std::size_t r = 0; r < sResidues.size(); ++r) {
    for (std::size_t c = 0; c <= r; ++c) s += StrUtil::PadStr(std::to_string(values[v++]), 4, false);
    s += kCrLf;
  }
  for (char c : sResidues) s += StrUtil::PadStr(std::string(1, c), 4, false);
  s += std::string(" (Must be in this order)") + kCrLf;
  s += bNuc ? kNucFreq : kAAFreq;
  return s;
}

std::string StripResultBlocks(const std::string &sText) {
  std::string t = sText;
  const std::string br = StrUtil::GetLineBreak(t);
  if (br.empty()) return sText;
  std::vector<std::string> lines;
  for (std::size_t from = 0;;) {
    const std::size_t at = t.find(br, from);
    lines.push_back(t.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) break;
    from = at + br.size();
  }
  std::size_t first = 0;
  for (;;) {
    // A block: message lines, an empty line, then "Lambda = ", "K = " and
    // "H = " lines and one empty line.
    std::size_t i = first;
    while (i < lines.size() && std::any_of(std::begin(kMessageStarts), std::end(kMessageStarts),
                                           [&](const char *h) { return StartsWith(lines[i], h); }))
      ++i;
    if (!(i + 3 < lines.size() && lines[i].empty() && StartsWith(lines[i + 1], "Lambda = ") &&
          StartsWith(lines[i + 2], "K = ") && StartsWith(lines[i + 3], "H = ")))
      break;
    first = i + 4;
    if (first < lines.size() && lines[first].empty()) ++first;
  }
  if (first == 0) return sText;
  std::string out;
  for (std::size_t i = first; i < lines.size(); ++i) out += (i > first ? br : std::string()) + lines[i];
  return out;
}

bool GetLKH(const std::string &sText, bool bNuc, std::string &sNewText) {
  // 1. One line of words.
  std::string t = StripResultBlocks(sText);
  std::replace(t.begin(), t.end(), '\t', ' ');
  const std::string br = StrUtil::GetLineBreak(t);
  if (!br.empty()) std::replace(t.begin(), t.end(), br[0], ' ');

  // 2.
  const std::int32_t n = bNuc ? 4 : 20, m = n * (n - 1) / 2 + n;
  const std::string sMode = bNuc ? "Nuc" : "AA";

  // 3. The matrix: the words before the header's first "A".
  const std::size_t a = t.find('A');
  if (a == std::string::npos) {
    Refuse("No header was found: the residue letters, beginning with A, must stand between the score matrix and "
           "the frequencies.");
    return false;
  }
  std::int32_t lCount = 0;
  std::vector<std::string> items;
  StrUtil::SplitOnChar(std::string_view(t).substr(0, a), lCount, items, " ");
  if (lCount != m) {
    Refuse("You have chosen to work with " + sMode + ", which requires a score matrix with " + std::to_string(m) +
           " values. Your matrix has " + std::to_string(lCount) + " values. Correct it and try again.");
    return false;
  }

  // 4. Whole scores of 16 bits.
  std::vector<std::int32_t> score(m);
  for (std::int32_t i = 0; i < m; ++i) {
    // A score written with decimals counts as its nearest whole score
    // (halves to even), as the matrix text has always been read.
    double d = 0;
    const bool bNumber = StrUtil::ReadNumber(items[i], d);
    const double r = bNumber ? std::nearbyint(d) : 0;
    const std::int32_t v = bNumber && r >= std::numeric_limits<std::int16_t>::min() &&
                                   r <= std::numeric_limits<std::int16_t>::max()
                               ? static_cast<std::int32_t>(r)
                               : 0;
    if (!bNumber || r < std::numeric_limits<std::int16_t>::min() || r > std::numeric_limits<std::int16_t>::max()) {
      Refuse("The score matrix holds \"" + items[i] +
             "\", which is not a whole number from -32768 to 32767. Correct it and try again.");
      return false;
    }
    score[i] = v;
  }
  const auto [lo, hi] = std::minmax_element(score.begin(), score.end());
  const std::int32_t low = *lo, High = *hi;

  // 5. The frequencies: the words after the header's ")" (or its last
  // residue letter when the remark is gone).
  std::size_t at = t.find(')');
  if (at == std::string::npos) {
    at = t.find(bNuc ? 'T' : 'V');
    if (at == std::string::npos && bNuc) at = t.find('U');
  }
  const std::string_view rest = at == std::string::npos ? std::string_view(t) : std::string_view(t).substr(at + 1);
  lCount = 0;
  items.clear();
  StrUtil::SplitOnChar(rest, lCount, items, " ");
  if (lCount != n) {
    Refuse("There should be " + std::to_string(n) + " frequencies, but you have " + std::to_string(lCount) +
           ". Please correct it and try again.");
    return false;
  }

  // 6. Frequencies summing to 1, or the user's consent to divide them.
  std::vector<double> f(n);
  for (std::int32_t i = 0; i < n; ++i) {
    if (!StrUtil::ReadNumber(items[i], f[i]) || f[i] < 0) {
      Refuse("The frequencies hold \"" + items[i] + "\", which is not a number of 0 or more. Correct it and try again.");
      return false;
    }
  }
  const double S = MathStat::SumArray(f, n).value_or(0.0);
  if (!(S > 0)) {
    Refuse("The frequencies sum up to 0. Please correct them and try again.");
    return false;
  }
  if (std::fabs(S - 1) > 0.001) {
    if (Ui::MsgBox("The sum of frequencies should be 1, but is " + StrUtil::FormatDecimals(S, 5) + ". Continue?",
                   Ui::vbYesNo + Ui::vbQuestion) != Ui::vbYes)
      return false;
    for (double &x : f) x /= S;
  }

  // 7, 8. The probability of each score: 2 f(r) f(c) off the diagonal,
  // f(r)^2 on it.
  std::vector<double> pr(static_cast<std::size_t>(High - low) + 1, 0.0);
  std::int32_t v = 0;
  for (std::int32_t r = 0; r < n; ++r)
    for (std::int32_t c = 0; c <= r; ++c, ++v) pr[score[v] - low] += (c < r ? 2 : 1) * f[r] * f[c];

  // 9, 10.
  double Lambda = 0, K = 0, h = 0;
  std::string sErr;
  Karlin(low, High, pr, Lambda, K, h, sErr, kMaxIt, kSumLimit);
  sNewText = sErr + kCrLf + "Lambda = " + StrUtil::FormatDecimals(Lambda, 4) + kCrLf +
             "K = " + StrUtil::FormatDecimals(K, 4) + kCrLf + "H = " + StrUtil::FormatDecimals(h, 4) + kCrLf +
             kCrLf + sText;
  return true;
}

} // namespace KarlinParam
