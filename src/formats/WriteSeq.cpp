#include "formats/WriteSeq.h"

#include "platform/Ui.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"

#include <algorithm>
#include <ctime>
#include <fstream>

namespace ReadSeq {

namespace {

constexpr const char *kEol = "\n";

std::size_t Count(const std::vector<std::string> &v, std::int32_t lNum) {
  return std::min(v.size(), static_cast<std::size_t>(std::max<std::int32_t>(lNum, 0)));
}

// The writers address the first lNumSeq elements of both arrays; fewer
// elements than that would read past their ends.
void CheckArrays(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
                 std::int32_t lNumSeq, const char *sSource) {
  if (lNumSeq < 0 || Count(sSeq, lNumSeq) != static_cast<std::size_t>(lNumSeq) ||
      Count(sSeqName, lNumSeq) != static_cast<std::size_t>(lNumSeq))
    ErrHandler::Raise(ErrHandler::errSubscript, sSource);
}

void Emit(std::string &sPathOrText, const std::string &sText, bool bReturnText) {
  if (bReturnText) sPathOrText = sText;
  else FileUtil::WriteTextFile(sPathOrText, sText);
}

// Lines j = 0 .. k-1 of iWidth sites each (k = ceil(L / iWidth)); a
// sequence shorter than L gets short or empty lines at its end.
void AppendBlockLines(std::string &s, const std::string &seq, std::int32_t lSeqLen, std::size_t iWidth) {
  const std::size_t L = static_cast<std::size_t>(std::max<std::int32_t>(lSeqLen, 0));
  for (std::size_t start = 0; start < L; start += iWidth) {
    if (start < seq.size()) s.append(seq, start, std::min(iWidth, L - start));
    s += kEol;
  }
}

// A name in a layout that ends a name at the first blank (MEGA, PAML):
// blanks inside it become '_', as those programs write them.
std::string OneWord(const std::string &s) {
  std::string r = s;
  std::replace(r.begin(), r.end(), ' ', '_');
  return r;
}

std::string FASTAText(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
                      std::int32_t lNumSeq, const char *sUnit) {
  std::size_t total = 0;
  for (std::int32_t i = 0; i < lNumSeq; ++i) total += sSeq[i].size() + sSeqName[i].size() + 40;
  std::string s;
  s.reserve(total);
  for (std::int32_t i = 0; i < lNumSeq; ++i) {
    s += '>';
    s += sSeqName[i];
    s += ' ';
    s += std::to_string(sSeq[i].size());
    s += sUnit;
    s += kEol;
    s += sSeq[i];
    s += kEol;
  }
  return s;
}

} // namespace

std::vector<std::string> FileLetters(const std::vector<std::string> &sSeq, bool bAminoAcid, bool bRNA) {
  std::vector<std::string> v = sSeq;
  if (!bAminoAcid && !bRNA)
    for (std::string &s : v) std::replace(s.begin(), s.end(), 'U', 'T');
  return v;
}

std::vector<std::string> FileLetters(const SeqData &d) {
  return FileLetters(d.sSeq, d.sSeqType == "AA", d.bRNA);
}

std::vector<std::string> FileLetters(const SeqMultData &t, std::int32_t iSet) {
  return FileLetters(t.vSeqSet.at(static_cast<std::size_t>(iSet)), t.Nuc0AA1Cod2 == 1, t.bRNA);
}

void WriteFASTA(const std::string &sPath, const std::vector<std::string> &sSeq,
                const std::vector<std::string> &sSeqName, std::int32_t lNumSeq) {
  WriteFASTAWithLimit(sPath, sSeq, sSeqName, lNumSeq, kFASTAMemLimit);
}

void WriteFASTAWithLimit(const std::string &sPath, const std::vector<std::string> &sSeq,
                         const std::vector<std::string> &sSeqName, std::int32_t lNumSeq, std::int64_t lMemLimit) {
  CheckArrays(sSeq, sSeqName, lNumSeq, "WriteFASTA");
  std::int64_t T = 20 * static_cast<std::int64_t>(lNumSeq);
  for (std::int32_t i = 0; i < lNumSeq; ++i)
    T += static_cast<std::int64_t>(sSeqName[i].size() + sSeq[i].size());
  if (T <= lMemLimit) {
    FileUtil::WriteTextFile(sPath, FASTAText(sSeq, sSeqName, lNumSeq, ""));
    return;
  }
  // Too large for one text: entry by entry, long sequences in lines of
  // kFASTALineLen sites.
  FileUtil::SaveStream f(sPath);
  const std::size_t w = static_cast<std::size_t>(kFASTALineLen);
  for (std::int32_t i = 0; i < lNumSeq; ++i) {
    const std::string &seq = sSeq[i];
    f.Write(">" + sSeqName[i] + " " + std::to_string(seq.size()) + kEol);
    if (seq.empty()) f.Write(kEol);
    for (std::size_t start = 0; start < seq.size(); start += w) {
      f.Write(std::string_view(seq).substr(start, std::min(w, seq.size() - start)));
      f.Write(kEol);
    }
  }
  f.Commit();
}

void GetFASTAStr(std::string &sText, const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
                 std::int32_t lNumSeq, bool bIsDNA) {
  CheckArrays(sSeq, sSeqName, lNumSeq, "GetFASTAStr");
  sText = FASTAText(sSeq, sSeqName, lNumSeq, bIsDNA ? " bases" : " AA");
}

void WritePAML(std::string &sPathOrText, const std::vector<std::string> &sSeq,
               const std::vector<std::string> &sSeqName, std::int32_t lNumSeq, std::int32_t lSeqLen,
               bool bReturnText) {
  CheckArrays(sSeq, sSeqName, lNumSeq, "WritePAML");
  std::string s;
  s.reserve(static_cast<std::size_t>(lNumSeq) * (static_cast<std::size_t>(std::max(lSeqLen, 0)) * 41 / 40 + 64));
  s += std::to_string(lNumSeq) + "  " + std::to_string(lSeqLen) + kEol;
  for (std::int32_t i = 0; i < lNumSeq; ++i) {
    s += kEol;
    s += OneWord(sSeqName[i]);
    s += kEol;
    AppendBlockLines(s, sSeq[i], lSeqLen, 80);
  }
  Emit(sPathOrText, s, bReturnText);
}

void WritePHYLIP(std::string &sPathOrText, const std::vector<std::string> &sSeq,
                 const std::vector<std::string> &sSeqName, std::int32_t lNumSeq, std::int32_t lSeqLen,
                 std::int16_t iNameWidth, bool bReturnText) {
  CheckArrays(sSeq, sSeqName, lNumSeq, "WritePHYLIP");
  if (iNameWidth < 0 || lSeqLen < 0) ErrHandler::Raise(ErrHandler::errInvalidArgument, "WritePHYLIP");
  const std::size_t L = static_cast<std::size_t>(lSeqLen);
  for (std::int32_t i = 0; i < lNumSeq; ++i)
    if (sSeq[i].size() < L)
      ErrHandler::Raise(ErrHandler::errInvalidArgument, "WritePHYLIP",
                        "Sequence " + sSeqName[i] + " is shorter than the alignment length.");

  const std::size_t w = static_cast<std::size_t>(iNameWidth);
  constexpr std::size_t kBlock = 60;
  std::string s;
  s.reserve(static_cast<std::size_t>(lNumSeq) * (L + (L / kBlock + 1) * (w + 6)) + L / kBlock * 2 + 32);
  s += std::to_string(lNumSeq) + " " + std::to_string(lSeqLen) + kEol;
  for (std::size_t start = 0; start < L || (L == 0 && start == 0); start += kBlock) {
    const std::size_t len = std::min(kBlock, L - start);
    for (std::int32_t i = 0; i < lNumSeq; ++i) {
      if (start == 0) {
        // Wider than strict PHYLIP's 10 characters, the name field is
        // relaxed PHYLIP's: the name ends at the first blank, so blanks
        // inside a name become '_' (as our reader and other relaxed readers
        // take them).
        std::string name = sSeqName[i];
        if (w > 10) std::replace(name.begin(), name.end(), ' ', '_');
        s.append(name, 0, std::min(w, name.size()));
        if (name.size() < w) s.append(w - name.size(), ' ');
        s += "  ";
      } else {
        s.append(w + 2, ' ');
      }
      s.append(sSeq[i], start, len);
      s += kEol;
    }
    // An empty line after every full row, unless the whole alignment fits
    // in one row.
    if (len == kBlock && L > kBlock) s += kEol;
    if (L == 0) break;
  }
  Emit(sPathOrText, s, bReturnText);
}

std::string FormatLongDate(int iYear, int iMonth, int iDay) {
  static const char *const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
  static const char *const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  std::tm t{};
  t.tm_year = iYear - 1900;
  t.tm_mon = iMonth - 1;
  t.tm_mday = iDay;
  t.tm_hour = 12;
  std::mktime(&t); // fills in the weekday
  return std::string(kDays[t.tm_wday]) + ", " + kMonths[iMonth - 1] + " " + std::to_string(iDay) + ", " +
         std::to_string(iYear);
}

std::string LongDateToday() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  return FormatLongDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
}

void WriteMEGA(std::string &sPathOrText, const std::vector<std::string> &sSeq,
               const std::vector<std::string> &sSeqName, std::int32_t lNumSeq, std::int32_t lSeqLen,
               bool bReturnText) {
  CheckArrays(sSeq, sSeqName, lNumSeq, "WriteMEGA");
  const std::string sTitle = Ui::InputBox("Enter a brief title (description)", "MEGA Output", "").value_or("");
  std::string s;
  s.reserve(static_cast<std::size_t>(lNumSeq) * (static_cast<std::size_t>(std::max(lSeqLen, 0)) * 31 / 30 + 64) +
            sTitle.size() + 160);
  s += "#mega";
  s += kEol;
  s += "!TITLE " + sTitle + kEol;
  // The count keeps the blank a number conversion reserves for its sign;
  // the length does not.
  s += "      Number of Sequences:" + std::string(lNumSeq < 0 ? "" : " ") + std::to_string(lNumSeq) +
       ". Sequence Length:" + std::to_string(lSeqLen) + kEol;
  s += "      Output on " + LongDateToday() + ";" + kEol;
  for (std::int32_t i = 0; i < lNumSeq; ++i) {
    s += kEol;
    s += "#" + OneWord(sSeqName[i]) + kEol;
    AppendBlockLines(s, sSeq[i], lSeqLen, 60);
  }
  Emit(sPathOrText, s, bReturnText);
}

} // namespace ReadSeq
