// What the PWM dialog reads from the user: a background and a table file.
#include "motifs/PWM.h"

#include "platform/Ui.h"
#include "stats/StatsText.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace PWM {

bool ParseUserBackground(const std::string &sText, std::int32_t n, std::vector<double> &BgFreq) {
  std::string t = StatsText::Trim(sText);
  std::string sBreak = StrUtil::GetLineBreak(t);
  std::vector<std::string> lines;
  if (!t.empty()) {
    std::size_t a = 0;
    const char br = sBreak.empty() ? '\n' : sBreak[0];
    for (;;) {
      const std::size_t b = t.find(br, a);
      lines.push_back(t.substr(a, b == std::string::npos ? std::string::npos : b - a));
      if (b == std::string::npos)
        break;
      a = b + 1;
    }
  }
  if (static_cast<std::int32_t>(lines.size()) < n) {
    Ui::MsgBox("You should specify " + std::to_string(n) + " frequencies", Ui::vbInformation, "Warning");
    return false;
  }
  std::vector<double> f(static_cast<std::size_t>(n));
  double sum = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    double v = 0;
    if (!StrUtil::ReadNumber(lines[i], v) || !(v > 0)) {
      Ui::MsgBox("The " + std::to_string(i + 1) + "th entry in background frequencies is " +
                     (StrUtil::ReadNumber(lines[i], v) ? StrUtil::FormatGeneral(v) : "\"" + lines[i] + "\"") +
                     ", which is not valid.",
                 Ui::vbInformation);
      return false;
    }
    f[i] = v;
    sum += v;
  }
  if (std::fabs(sum - 1) > 0.0001) {
    Ui::MsgBox("The frequencies should sum to 1, but your specified frequencies sum to " +
                   StrUtil::FormatDecimals(sum, 5),
               Ui::vbOKOnly, "Warning");
    return false;
  }
  BgFreq = std::move(f);
  return true;
}

namespace {

bool Refuse(const std::string &sWhy) {
  Ui::MsgBox("The table file cannot be used: " + sWhy, Ui::vbInformation);
  return false;
}

} // namespace

bool ReadTableText(const std::string &sText, TableFile &t) {
  std::string s = sText;
  std::vector<std::string> rows;
  {
    std::string cur;
    for (char c : s) {
      if (c == '\r' || c == '\n') {
        rows.push_back(cur);
        cur.clear();
      } else {
        cur += c == '\t' ? ' ' : c;
      }
    }
    rows.push_back(cur);
  }
  // Blank lines between and after the rows are not rows.
  rows.erase(std::remove_if(rows.begin(), rows.end(),
                            [](const std::string &r) { return r.find_first_not_of(' ') == std::string::npos; }),
             rows.end());
  if (rows.size() != 4 && rows.size() != 20)
    return Refuse("it has " + std::to_string(rows.size()) +
                  " rows, but a table has 4 rows (nucleotides) or 20 rows (amino acids).");
  t.bIsAA = rows.size() == 20;
  const std::string_view sCode = t.bIsAA ? kAACode : kNucCode;
  std::vector<std::vector<std::string>> items(rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    std::int32_t cnt = 0;
    StrUtil::SplitOnChar(rows[r], cnt, items[r], " ");
    items[r].resize(static_cast<std::size_t>(cnt));
  }
  double probe = 0;
  const bool bLabels = !StrUtil::ReadNumber(items[0][0], probe);
  const std::size_t first = bLabels ? 1 : 0;
  const std::size_t nItems = items[0].size();
  if (nItems <= first)
    return Refuse("its first row holds no value.");
  t.L = static_cast<std::int32_t>(nItems - first);
  t.Table.assign(rows.size(), std::vector<double>(static_cast<std::size_t>(t.L), 0.0));
  std::vector<bool> seen(rows.size(), false);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (items[r].size() != nItems)
      return Refuse("row " + std::to_string(r + 1) + " has " + std::to_string(items[r].size()) +
                    " items, but row 1 has " + std::to_string(nItems) + ".");
    std::size_t dest = r;
    if (bLabels) {
      // A label names its letter; rows may come in any order.
      std::string lab = items[r][0];
      if (lab.size() == 1 && !t.bIsAA && (lab == "T" || lab == "t"))
        lab = "U";
      const std::size_t k = lab.size() == 1 ? sCode.find(static_cast<char>(std::toupper(lab[0]))) : std::string::npos;
      if (k == std::string::npos || seen[k])
        return Refuse("the row label \"" + items[r][0] + "\" is not a letter of " + std::string(sCode) +
                      " or occurs twice.");
      seen[k] = true;
      dest = k;
    }
    for (std::size_t i = first; i < nItems; ++i) {
      double v = 0;
      if (!StrUtil::ReadNumber(items[r][i], v) || v < 0)
        return Refuse("\"" + items[r][i] + "\" in row " + std::to_string(r + 1) + " is not a number of 0 or more.");
      t.Table[dest][i - first] = v;
    }
  }
  auto colSum = [&](std::int32_t i) {
    double S = 0;
    for (const auto &row : t.Table)
      S += row[static_cast<std::size_t>(i)];
    return S;
  };
  const double S = colSum(0);
  if (std::fabs(1 - S) <= 0.01) {
    t.InputKind = 2;
    for (std::int32_t i = 1; i < t.L; ++i)
      if (std::fabs(1 - colSum(i)) > 0.01)
        return Refuse("the proportions of site " + std::to_string(i + 1) + " sum to " +
                      StrUtil::FormatGeneral(colSum(i)) + ", not to 1.");
    return true;
  }
  if (S > 2) {
    if (S > 1e9)
      return Refuse("the first column sums to " + StrUtil::FormatGeneral(S) + ", more sequences than can be counted.");
    t.InputKind = 1;
    t.N = static_cast<std::int32_t>(std::nearbyint(S));
    for (std::int32_t i = 1; i < t.L; ++i) {
      const double Si = colSum(i);
      if (!(Si > 0))
        return Refuse("site " + std::to_string(i + 1) + " has no count.");
      if (Si > 1e9)
        return Refuse("site " + std::to_string(i + 1) + " sums to " + StrUtil::FormatGeneral(Si) +
                      ", more sequences than can be counted.");
    }
    return true;
  }
  Ui::MsgBox("The summation of the first column is " + StrUtil::FormatGeneral(S) +
                 ", which is too small for count data and too different from 1 for proportion data.",
             Ui::vbInformation);
  return false;
}

} // namespace PWM
