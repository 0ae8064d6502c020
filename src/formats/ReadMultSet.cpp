#include "formats/ReadMultSet.h"

#include "formats/ReadNEXUS.h"
#include "formats/ReadPAML.h"
#include "formats/ReadPHYLIP.h"
#include "formats/ReadSeq.h"
#include "formats/ReadText.h"
#include "formats/SeqUtilDepend.h"
#include "platform/Progress.h"
#include "platform/Ui.h"
#include "seqdata/ShellPort.h"
#include "seqdata/mAACod.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace ReadSeq {

namespace {

std::string Trimmed(const std::string &s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos)
    return "";
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// The whole text as a number (blanks around it allowed); nullopt otherwise.
bool ParseNumber(const std::string &sText, double &d) {
  const std::string s = Trimmed(sText);
  if (s.empty())
    return false;
  char *end = nullptr;
  d = std::strtod(s.c_str(), &end);
  return end && *end == '\0' && std::isfinite(d);
}

// The number at the start of a text (0 when none).
double LeadingNumber(const std::string &sText) {
  const std::string s = Trimmed(sText);
  char *end = nullptr;
  const double d = std::strtod(s.c_str(), &end);
  return end == s.c_str() ? 0.0 : d;
}

void Refuse(const std::string &sMsg) { Ui::MsgBox(sMsg, Ui::vbInformation); }

std::vector<std::string> SplitAt(const std::string &s, const std::string &sDelim) {
  std::vector<std::string> v;
  std::size_t pos = 0;
  for (;;) {
    const auto p = s.find(sDelim, pos);
    if (p == std::string::npos) {
      v.push_back(s.substr(pos));
      return v;
    }
    v.push_back(s.substr(pos, p - pos));
    pos = p + sDelim.size();
  }
}

// Type of the data decided on the sample set (the last set) and settled by
// the caller's question, then every set brought from the letters as read to
// upper case with U for T unless the data are amino acids. False, with no
// letter changed, when a type question was closed without an answer.
bool DecideKindAndNormalise(SeqMultData &t, const std::vector<std::string> &sample, const KindQuestion &askKind) {
  const std::size_t n = std::min<std::size_t>(sample.size(), static_cast<std::size_t>(std::max(0, t.lNumSeq)));
  std::vector<std::string> s(sample.begin(), sample.begin() + static_cast<std::ptrdiff_t>(n));
  if (IsProteinSeq(s)) {
    t.bIsDNA = false;
    t.Nuc0AA1Cod2 = 1;
  } else if ((n > 0 && s[0].size() % 3 != 0) || (n > 1 && s[1].size() % 3 != 0)) {
    t.Nuc0AA1Cod2 = 0;
    t.bIsDNA = true;
  } else {
    std::int16_t iType = 0, iCode = 1;
    if (!Shell::Current().GetSeqTypeParam(false, iType, iCode)) return false;
    t.Nuc0AA1Cod2 = iType;
    if (iType == 0) {
      t.bIsDNA = true;
    } else if (iType == 1) {
      t.bIsDNA = false;
    } else if (iType == 2) {
      std::string sShort;
      mAACod::SetGeneticCode(iCode, tGenCode, sShort);
      t.bIsDNA = true;
    }
  }
  if (askKind) {
    const std::int32_t iKind = askKind(t.Nuc0AA1Cod2);
    if (iKind == kKindCancelled) return false;
    t.Nuc0AA1Cod2 = iKind;
    if (t.Nuc0AA1Cod2 == 0 || t.Nuc0AA1Cod2 == 2) t.bIsDNA = true;
    else if (t.Nuc0AA1Cod2 == 1) t.bIsDNA = false;
  }
  const bool bT2U = t.Nuc0AA1Cod2 != 1;
  // RNA when no set of the file spells a T and some set a U: files written
  // from the sets carry U again.
  const std::size_t nSeq = static_cast<std::size_t>(std::max(0, t.lNumSeq));
  auto AnySet = [&](char c) {
    return std::any_of(t.vSeqSet.begin(), t.vSeqSet.end(),
                       [&](const std::vector<std::string> &set) { return SeqUtilDepend::HoldsLetter(set, nSeq, c); });
  };
  t.bRNA = bT2U && !AnySet('T') && AnySet('U');
  for (auto &set : t.vSeqSet) {
    const std::size_t m = std::min<std::size_t>(set.size(), static_cast<std::size_t>(std::max(0, t.lNumSeq)));
    for (std::size_t i = 0; i < m; ++i)
      for (char &c : set[i]) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (bT2U && c == 'T')
          c = 'U';
      }
  }
  return true;
}

bool ReadFASTASets(std::string &sText, SeqMultData &t) {
  const auto sAns = Ui::InputBox("Number of sequences per set (should be at least 3)?", "Input needed");
  if (!sAns)
    return false; // cancelled: nothing to say
  double d = 0;
  if (!ParseNumber(*sAns, d))
    d = 0;
  const double r = std::nearbyint(d);
  if (r < 3) {
    Refuse("The number of sequences per set must be a whole number of at least 3; \"" + Trimmed(*sAns) +
           "\" was typed. Nothing was read.");
    return false;
  }
  std::vector<std::string> sSeq, sName;
  std::int32_t N = 0, L = 0;
  ReadFASTAStr(sText, sSeq, sName, N, L, true, false);
  if (r > static_cast<double>(INT32_MAX) || N < static_cast<std::int32_t>(r)) {
    // Fewer sequences than one set holds: not a multiple either.
    Refuse("Total number of sequences in the file is " + std::to_string(N) + " which is not multiples of " +
           StrUtil::FormatGeneral(r) + " (the number of sequences per set)");
    return false;
  }
  const std::int32_t n = static_cast<std::int32_t>(r);
  if (N > n && sName[static_cast<std::size_t>(n)] != sName[0]) {
    Refuse("Sequence names between different sets are not identical.");
    return false;
  }
  if (N % n != 0) {
    Refuse("Total number of sequences in the file is " + std::to_string(N) + " which is not multiples of " +
           std::to_string(n) + " (the number of sequences per set)");
    return false;
  }
  t.NumSet = N / n;
  t.vSeqSet.assign(static_cast<std::size_t>(t.NumSet), {});
  for (std::int32_t k = 0; k < t.NumSet; ++k)
    t.vSeqSet[static_cast<std::size_t>(k)].assign(sSeq.begin() + k * n, sSeq.begin() + (k + 1) * n);
  t.sSeqName = std::move(sName);
  t.lNumSeq = n;
  const auto &last = t.vSeqSet.back();
  t.bAligned = std::all_of(last.begin(), last.end(), [&](const std::string &s) { return s.size() == last[0].size(); });
  t.lSeqLen.assign(static_cast<std::size_t>(t.NumSet), 0);
  if (t.bAligned)
    for (std::int32_t k = 0; k < t.NumSet; ++k)
      t.lSeqLen[static_cast<std::size_t>(k)] = static_cast<std::int32_t>(t.vSeqSet[static_cast<std::size_t>(k)][0].size());
  return true;
}

bool ReadNEXUSSets(const std::string &sText, SeqMultData &t, Progress &progress) {
  auto pieces = SplitAt(sText, "#NEXU");
  const std::int32_t nSet = static_cast<std::int32_t>(pieces.size()) - 1;
  if (nSet < 1) {
    Refuse("No data set was found: the file holds no \"#NEXUS\" block.");
    return false;
  }
  t.NumSet = nSet;
  t.lSeqLen.assign(static_cast<std::size_t>(nSet), 0);
  t.vSeqSet.assign(static_cast<std::size_t>(nSet), {});
  progress.SetMin(0);
  progress.SetMax(nSet);
  std::vector<std::string> sSeq, sName;
  std::int32_t lNum = 0;
  for (std::int32_t i = 1; i <= nSet; ++i) {
    std::string sSet = "#NEXU" + pieces[static_cast<std::size_t>(i)];
    std::int32_t L = 0;
    ReadPAUPStr(sSet, sSeq, sName, lNum, L);
    t.vSeqSet[static_cast<std::size_t>(i - 1)] = sSeq;
    t.lSeqLen[static_cast<std::size_t>(i - 1)] = L;
    t.sSeqName = sName;
    t.lNumSeq = lNum;
    progress.SetValue(i);
  }
  progress.SetValue(0);
  t.bAligned = true;
  return true;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// A line that opens a data set: the number of sequences and the number of
// sites, whole numbers above 0, apart by blanks. A PAML header may go on
// with option letters (I, S, ...); a PHYLIP header holds the two numbers
// only.
bool ParseSetHeader(std::string_view sLine, bool bOptions, std::int64_t &n, std::int64_t &m) {
  std::vector<std::string_view> tok;
  std::size_t i = 0;
  while (i < sLine.size()) {
    while (i < sLine.size() && IsBlank(sLine[i])) ++i;
    const std::size_t b = i;
    while (i < sLine.size() && !IsBlank(sLine[i])) ++i;
    if (i > b) tok.push_back(sLine.substr(b, i - b));
  }
  if (tok.size() < 2 || (tok.size() > 2 && !bOptions)) return false;
  std::int64_t v[2] = {0, 0};
  for (int k = 0; k < 2; ++k) {
    if (tok[k].size() > 9) return false; // beyond what a set can hold
    for (char c : tok[k]) {
      if (c < '0' || c > '9') return false;
      v[k] = v[k] * 10 + (c - '0');
    }
    if (v[k] < 1) return false;
  }
  for (std::size_t k = 2; k < tok.size(); ++k)
    if (!std::isalpha(static_cast<unsigned char>(tok[k][0]))) return false;
  n = v[0];
  m = v[1];
  return true;
}

std::int64_t NonBlankChars(std::string_view sLine) {
  return static_cast<std::int64_t>(std::count_if(sLine.begin(), sLine.end(), [](char c) { return !IsBlank(c); }));
}

// PHYLIP and PAML files: every data set begins with its header line
// (ParseSetHeader). A set takes the lines after its header until it can
// hold what the header declares: at least as many lines as sequences and
// at least count x length characters other than blanks (names come on
// top). The first header line after that begins the next set. So a name
// that begins with digits ("3beta") or a ruler line inside a set never
// starts a new one, and each set is measured by its own header.
bool ReadPhylipLikeSets(std::string &sText, std::int16_t iFmt, SeqMultData &t, Progress &progress) {
  const bool bPAML = iFmt == kMultPAML;
  std::string LB = StrUtil::GetLineBreak(sText);
  if (LB.empty())
    LB = "\n";
  std::vector<std::string_view> lines;
  {
    const std::string_view all(sText);
    std::size_t pos = 0;
    for (;;) {
      const auto p = all.find(LB, pos);
      lines.push_back(all.substr(pos, p == std::string_view::npos ? std::string_view::npos : p - pos));
      if (p == std::string_view::npos) break;
      pos = p + LB.size();
    }
  }
  // The first set's header: the first line of the file's first 200
  // characters that is one; text before it is dropped.
  std::size_t iFirst = lines.size();
  std::int64_t n = 0, m = 0;
  for (std::size_t i = 0, pos = 0; i < lines.size() && pos < 200; pos += lines[i].size() + LB.size(), ++i)
    if (ParseSetHeader(lines[i], bPAML, n, m)) {
      iFirst = i;
      break;
    }
  if (iFirst == lines.size()) {
    Refuse("No data set was found: the first 200 characters of the file hold no line with the number of "
           "sequences and the number of sites.");
    return false;
  }

  struct SetLines {
    std::size_t iHeader, iEnd;
  };
  std::vector<SetLines> sets;
  const std::int64_t lNum0 = n;
  for (std::size_t i = iFirst; i < lines.size();) {
    ParseSetHeader(lines[i], bPAML, n, m);
    if (n != lNum0) {
      Refuse("Data set " + std::to_string(sets.size() + 1) + " (line " + std::to_string(i + 1) + " of the file) has " +
             std::to_string(n) + " sequences, but the first data set has " + std::to_string(lNum0) +
             ". Every data set must hold the same sequences.");
      return false;
    }
    std::int64_t lLines = 0, lChars = 0;
    std::size_t j = i + 1;
    for (; j < lines.size(); ++j) {
      const std::int64_t c = NonBlankChars(lines[j]);
      if (c == 0)
        continue;
      std::int64_t n2 = 0, m2 = 0;
      if (lLines >= n && lChars >= n * m && ParseSetHeader(lines[j], bPAML, n2, m2))
        break;
      ++lLines;
      lChars += c;
    }
    sets.push_back({i, j});
    i = j;
  }

  // The record takes the sets only when every one was read.
  const std::int32_t nSet = static_cast<std::int32_t>(sets.size());
  std::vector<std::vector<std::string>> vSets(static_cast<std::size_t>(nSet));
  std::vector<std::int32_t> lLens(static_cast<std::size_t>(nSet), 0);
  progress.SetMin(0);
  progress.SetMax(nSet);
  std::vector<std::string> sSeq, sName;
  std::int32_t lNum = 0;
  for (std::int32_t k = 0; k < nSet; ++k) {
    const SetLines &e = sets[static_cast<std::size_t>(k)];
    std::string sSet;
    for (std::size_t i = e.iHeader; i < e.iEnd; ++i) {
      sSet.append(lines[i]);
      sSet += LB;
    }
    std::int32_t L = 0;
    try {
      if (iFmt == kMultPHYLIP)
        ReadPHYLIPStr(sSet, sSeq, sName, lNum, L, false);
      else
        ReadPAMLStr(sSet, sSeq, sName, lNum, L);
    } catch (OrvakError &err) {
      // Say which set the reader stopped in.
      err.Description = "Data set " + std::to_string(k + 1) + " (from line " + std::to_string(e.iHeader + 1) +
                        " of the file): " + err.Description;
      throw;
    }
    vSets[static_cast<std::size_t>(k)] = std::move(sSeq);
    lLens[static_cast<std::size_t>(k)] = L;
    progress.SetValue(k);
  }
  progress.SetValue(0);
  t.NumSet = nSet;
  t.vSeqSet = std::move(vSets);
  t.lSeqLen = std::move(lLens);
  t.sSeqName = std::move(sName);
  t.lNumSeq = lNum;
  t.bAligned = true;
  return true;
}

} // namespace

bool IsProteinSeq(const std::vector<std::string> &sSeq) {
  static const char kLetters[] = {'E', 'F', 'I', 'L', 'P', 'Q'};
  int iFound = 0;
  char cFound = 0;
  for (char c : kLetters) {
    const bool bHas = std::any_of(sSeq.begin(), sSeq.end(),
                                  [c](const std::string &s) { return s.find(c) != std::string::npos; });
    if (bHas) {
      if (++iFound == 2)
        return true;
      cFound = c;
    }
  }
  if (iFound == 0)
    return false;
  const auto sAns = Ui::InputBox(std::string("The sequences are likely proteins (e.g., containing ") + cFound +
                                     " which is an amino acid code but not a nucleotide code) but ORVAK wants to be "
                                     "certain. Please enter 1 for protein and 2 for nucleotide.",
                                 "Input", "1");
  return sAns && LeadingNumber(*sAns) == 1.0;
}

bool ReadMultSet(const std::string &sPath, std::int16_t iFmt, SeqMultData &tMult, Progress &progress,
                 const KindQuestion &askKind) {
  if (iFmt < kMultFASTA || iFmt > kMultPAML) {
    Refuse("Unknown format.");
    return false;
  }
  std::string sText;
  if (iFmt == kMultFASTA) {
    // The FASTA text is checked as File | Open checks it (a byte-order mark
    // passed over, a NUL byte refused with its line) before anything is
    // asked.
    if (const std::string why = ReadFASTAFileText(sPath, sText); !why.empty()) {
      Refuse(why);
      return false;
    }
  } else {
    sText = FileUtil::GetFileText(sPath);
    // A text saved with a byte-order mark reads as the same text without it.
    ReadText::DropUtf8Bom(sText);
  }
  bool bOk = false;
  switch (iFmt) {
  case kMultFASTA:
    bOk = ReadFASTASets(sText, tMult);
    break;
  case kMultNEXUS:
    bOk = ReadNEXUSSets(sText, tMult, progress);
    break;
  default:
    bOk = ReadPhylipLikeSets(sText, iFmt, tMult, progress);
    break;
  }
  if (!bOk || !DecideKindAndNormalise(tMult, tMult.vSeqSet.back(), askKind))
    return false;
  tMult.sFile = sPath;
  return true;
}

bool ReadMultSetFiles(const std::vector<std::string> &sFiles, std::int16_t iInFmt, SeqMultData &tMult,
                      Progress &progress, const KindQuestion &askKind) {
  const std::int32_t nSet = static_cast<std::int32_t>(sFiles.size());
  tMult.NumSet = nSet;
  tMult.vSeqSet.assign(static_cast<std::size_t>(nSet), {});
  tMult.lSeqLen.assign(static_cast<std::size_t>(nSet), 0);
  progress.SetMin(0);
  progress.SetMax(nSet);
  NullProgress quiet;
  std::vector<std::string> sample;
  for (std::int32_t i = 0; i < nSet; ++i) {
    std::vector<std::string> sSeq;
    if (SeqUtilDepend::ReadSeqFile(sFiles[static_cast<std::size_t>(i)], iInFmt, sSeq, tMult.sSeqName, tMult.lNumSeq,
                                   tMult.lSeqLen[static_cast<std::size_t>(i)], quiet)) {
      tMult.vSeqSet[static_cast<std::size_t>(i)] = sSeq;
      sample = std::move(sSeq);
    }
    progress.SetValue(i);
  }
  progress.SetValue(0);
  tMult.bAligned = std::all_of(sample.begin(), sample.end(),
                               [&](const std::string &s) { return s.size() == sample[0].size(); });
  if (!DecideKindAndNormalise(tMult, sample, askKind))
    return false;
  if (nSet == 1)
    tMult.sFile = sFiles[0];
  else if (nSet == 2)
    tMult.sFile = sFiles[0] + " and " + sFiles[1];
  else if (nSet > 2)
    tMult.sFile = sFiles[0] + ", " + sFiles[1] + ", ...";
  return true;
}

} // namespace ReadSeq
