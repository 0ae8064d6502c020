#include "formats/ContCharInput.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <locale>
#include <sstream>

#include "numeric/MathOnly.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

namespace ContCharInput {
namespace {

constexpr const char *kCaption = "ContML Options";

std::vector<std::string> Items(const std::string &s) {
  std::vector<std::string> v;
  std::int32_t n = 0;
  StrUtil::SplitOnChar(s, n, v, " ");
  if (n == 0) v.clear();
  return v;
}

std::string Trim(const std::string &s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// A count written in the file; values beyond the 32-bit range are pinned
// to its ends, so the range checks of the callers refuse them.
std::int32_t Count(const std::string &s) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(MathOnly::RoundSaturated(LeadingNumber(s)), INT32_MIN, INT32_MAX));
}

// The whole item reads as a decimal number.
bool IsNumeric(const std::string &s) {
  std::istringstream in(s);
  in.imbue(std::locale::classic());
  double d = 0.0;
  in >> d;
  return !s.empty() && !in.fail() && in.eof();
}

std::int32_t FirstSpeciesLine(const ContCharData &d) { return d.iContChar == 1 ? 1 : 2; }

} // namespace

double LeadingNumber(const std::string &sItem) {
  // The longest prefix that reads as a decimal number.
  std::size_t i = 0;
  const std::size_t n = sItem.size();
  if (i < n && (sItem[i] == '+' || sItem[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < n && std::isdigit(static_cast<unsigned char>(sItem[i]))) ++i, ++digits;
  if (i < n && sItem[i] == '.') {
    ++i;
    while (i < n && std::isdigit(static_cast<unsigned char>(sItem[i]))) ++i, ++digits;
  }
  if (digits == 0) return 0.0;
  if (i < n && (sItem[i] == 'e' || sItem[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < n && (sItem[j] == '+' || sItem[j] == '-')) ++j;
    if (j < n && std::isdigit(static_cast<unsigned char>(sItem[j]))) {
      while (j < n && std::isdigit(static_cast<unsigned char>(sItem[j]))) ++j;
      i = j;
    }
  }
  std::istringstream in(sItem.substr(0, i));
  in.imbue(std::locale::classic());
  double d = 0.0;
  in >> d;
  return d;
}

void Normalise(std::string &sFileStr, ContCharData &d) {
  std::replace(sFileStr.begin(), sFileStr.end(), '\t', ' ');
  StrUtil::SqueezeRepeats(sFileStr, " ");
  const std::string br = StrUtil::GetLineBreak(sFileStr);
  d.sLines.clear();
  std::size_t p = 0;
  while (p <= sFileStr.size()) {
    const std::size_t q = br.empty() ? std::string::npos : sFileStr.find(br, p);
    std::string line = Trim(sFileStr.substr(p, q == std::string::npos ? std::string::npos : q - p));
    if (!line.empty()) d.sLines.push_back(std::move(line));
    if (q == std::string::npos) break;
    p = q + br.size();
  }
  if (d.sLines.size() < 2)
    ErrHandler::Raise(ErrHandler::errSubscript, "RunCntML", "The data file holds fewer than two lines.");
  const auto first = Items(d.sLines[0]);
  if (first.size() < 2)
    ErrHandler::Raise(ErrHandler::errSubscript, "RunCntML",
                      "The first line must give the number of species and the number of loci or characters.");
  d.lNumSpecies = Count(first[0]);
  d.lNumLoci = Count(first[1]);
  const auto second = Items(d.sLines[1]);
  const std::int32_t n = d.lNumSpecies, m = d.lNumLoci;
  if (n < 1 || m < 1)
    ErrHandler::Raise(ErrHandler::errSubscript, "RunCntML", "The numbers of species and characters must be positive.");
  std::size_t lChars = 0;
  for (const auto &line : d.sLines) lChars += line.size() + 1;
  if (static_cast<std::size_t>(n) > lChars || static_cast<std::size_t>(m) > lChars)
    ErrHandler::Raise(ErrHandler::errSubscript, "RunCntML",
                      "The numbers of species and characters in the first line are larger than the file can hold.");
  if (second.size() != static_cast<std::size_t>(n) + 1) return;
  std::string head = second[0];
  std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::toupper(c); });
  if (head != "OTU") return;
  // Transposed layout: one row text per OTU, its values appended in the
  // order of the character lines.
  std::vector<std::string> rows(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) rows[static_cast<std::size_t>(i)] = second[static_cast<std::size_t>(i) + 1];
  for (std::size_t l = 2; l < d.sLines.size(); ++l) {
    const auto it = Items(d.sLines[l]);
    if (it.size() < static_cast<std::size_t>(n) + 1)
      ErrHandler::Raise(ErrHandler::errSubscript, "RunCntML",
                        "Character line " + std::to_string(l - 1) + " holds fewer than one value per OTU.");
    for (std::int32_t j = 0; j < n; ++j) rows[static_cast<std::size_t>(j)] += " " + it[static_cast<std::size_t>(j) + 1];
  }
  std::vector<std::string> lines;
  lines.push_back(std::to_string(n) + " " + std::to_string(m));
  for (auto &r : rows) lines.push_back(r + " ");
  d.sLines = std::move(lines);
}

std::int32_t IsContCharLayout(const ContCharData &d) {
  if (d.sLines.size() < 2) return 1;
  const auto it = Items(d.sLines[1]);
  if (static_cast<std::int32_t>(it.size()) != d.lNumLoci) return 1;
  return IsNumeric(it[0]) ? 0 : 1;
}

std::string FillSpeciesNames(ContCharData &d) {
  d.sSpeciesName.assign(static_cast<std::size_t>(std::max(d.lNumSpecies, 0)), std::string());
  d.outgroupList.clear();
  d.iOutgroupSel = -1;
  d.lMaxNameLen = 0;
  const std::int32_t first = FirstSpeciesLine(d);
  for (std::int32_t i = 0; i < d.lNumSpecies; ++i) {
    const std::size_t l = static_cast<std::size_t>(first + i);
    if (l >= d.sLines.size())
      return "Not enough species data in source file , maybe you choose the wrong input format setting .";
    const std::string &line = d.sLines[l];
    const auto sp = line.find(' ');
    if (sp == std::string::npos) continue;
    std::string name = line.substr(0, sp);
    d.lMaxNameLen = std::max(d.lMaxNameLen, static_cast<std::int32_t>(name.size()));
    d.outgroupList.push_back(name);
    d.sSpeciesName[static_cast<std::size_t>(i)] = std::move(name);
  }
  if (!d.outgroupList.empty()) d.iOutgroupSel = 0;
  return "";
}

std::string ReadAlleleCounts(ContCharData &d) {
  const std::int32_t m = d.lNumLoci;
  if (d.iContChar == 1) {
    d.lNumCol = m;
    d.lNumFreeCol = m;
    d.iNumAllele.assign(static_cast<std::size_t>(m), 0);
    return "";
  }
  const auto it = Items(d.sLines[1]);
  if (static_cast<std::int32_t>(it.size()) < m) return "Not enough loci provided in source file.";
  d.iNumAllele.assign(static_cast<std::size_t>(m), 0);
  d.lNumCol = 0;
  std::int64_t lCols = 0;
  for (std::int32_t k = 0; k < m; ++k) {
    const std::int32_t a = Count(it[static_cast<std::size_t>(k)]);
    if (a < 1 || a > 32767) return "Locus " + std::to_string(k + 1) + " must have at least one allele.";
    d.iNumAllele[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(a);
    lCols += a;
  }
  // Each species line lists (nearly) every allele, so a total beyond the
  // longest line cannot be right; refusing it keeps the table small.
  std::size_t longest = 0;
  for (const auto &line : d.sLines) longest = std::max(longest, line.size());
  if (lCols > static_cast<std::int64_t>(longest)) return "Not enough allele data for the numbers of alleles given.";
  d.lNumCol = static_cast<std::int32_t>(lCols);
  d.lNumFreeCol = d.lNumCol - m;
  return "";
}

void ReadaSpeciesFrequency(ContCharData &d, const std::string &sLine, std::int32_t s) {
  static constexpr const char *kProc = "ReadaSpeciesFrequency";
  const auto it = Items(sLine);
  const bool bCont = d.iContChar == 1, bAll = d.iAllAlleles == 1;
  const std::int32_t need = (bCont || bAll) ? d.lNumCol : d.lNumFreeCol;
  if (static_cast<std::int32_t>(it.size()) < need + 1)
    ErrHandler::Raise(ErrHandler::errOwnCheck, kProc, "Not enough allele data in this species : " + std::to_string(s));
  auto &row = d.dFreq[static_cast<std::size_t>(s)];
  std::size_t v = 1, col = 0;
  for (std::int32_t k = 0; k < d.lNumLoci; ++k) {
    const std::int32_t a = d.iNumAllele[static_cast<std::size_t>(k)];
    const std::int32_t nRead = bCont ? 1 : (bAll ? a : a - 1);
    const std::size_t col0 = col;
    double sum = 0.0;
    for (std::int32_t r = 0; r < nRead; ++r) {
      double x = LeadingNumber(it[v]);
      sum += x;
      if (!bCont) {
        if (x < 0)
          ErrHandler::Raise(ErrHandler::errOwnCheck, kProc,
                            "Allele Frequency " + std::to_string(v) + " is negative in species : " + std::to_string(s));
        if (x > 1e-6) x = std::sqrt(x);
      }
      row[col] = x;
      ++col;
      ++v;
    }
    if (!bCont && !bAll) {
      double last = 1.0 - sum;
      if (last < 0) {
        if (last <= -0.02)
          ErrHandler::Raise(ErrHandler::errOwnCheck, kProc,
                            "Allele Frequency " + std::to_string(v) + " error in species : " + std::to_string(s) +
                                ".\r\n\r\nPlease check if file contains all alleles or with one allele missing, and "
                                "choose corresponding options.");
        // A slight excess from rounding: scale the locus back to a sum of 1.
        const double root = std::sqrt(sum);
        for (std::size_t c = col0; c < col; ++c) row[c] /= root;
        last = 0.0;
      } else if (last > 1e-6) {
        last = std::sqrt(last);
      }
      row[col] = last;
      ++col;
    }
  }
}

std::string ReadUserTrees(ContCharData &d) {
  const std::size_t countLine = static_cast<std::size_t>(d.lNumSpecies + (d.iContChar == 1 ? 1 : 2));
  if (countLine >= d.sLines.size()) return "No usertree data.";
  const std::int32_t T = Count(d.sLines[countLine]);
  d.lNumUserTree = T;
  if (static_cast<std::int64_t>(d.sLines.size()) - static_cast<std::int64_t>(countLine) - 1 < T)
    return "Not enough usertree data.";
  d.bytUserTree.clear();
  for (std::int32_t t = 0; t < T; ++t) {
    const std::string &line = d.sLines[countLine + 1 + static_cast<std::size_t>(t)];
    d.bytUserTree.insert(d.bytUserTree.end(), line.begin(), line.end());
    d.bytUserTree.push_back(10);
  }
  if (T <= 0) d.bytUserTree.assign(1, 0);
  return "";
}

void ReadInputData(ContCharData &d) {
  d.lNameWidth = d.lMaxNameLen;
  const std::size_t w = static_cast<std::size_t>(d.lMaxNameLen);
  d.bytNames.assign(static_cast<std::size_t>(d.lNumSpecies) * w, 32);
  for (std::size_t i = 0; i < d.sSpeciesName.size(); ++i)
    std::copy(d.sSpeciesName[i].begin(), d.sSpeciesName[i].end(), d.bytNames.begin() + static_cast<std::ptrdiff_t>(i * w));
  std::string msg = ReadAlleleCounts(d);
  if (!msg.empty()) ErrHandler::Raise(ErrHandler::errOwnCheck, kCaption, msg);
  d.dFreq.assign(static_cast<std::size_t>(d.lNumSpecies), std::vector<double>(static_cast<std::size_t>(d.lNumCol), 0.0));
  const std::int32_t first = FirstSpeciesLine(d);
  for (std::int32_t g = 0; g < d.lNumSpecies; ++g) {
    const std::size_t l = static_cast<std::size_t>(first + g);
    if (l >= d.sLines.size())
      ErrHandler::Raise(ErrHandler::errOwnCheck, kCaption,
                        "Not enough species data in source file , maybe you choose the wrong input format setting .");
    ReadaSpeciesFrequency(d, d.sLines[l], g);
  }
  if (d.iUserTree == 1) {
    msg = ReadUserTrees(d);
    if (!msg.empty()) ErrHandler::Raise(ErrHandler::errOwnCheck, kCaption, msg);
  }
}

} // namespace ContCharInput
