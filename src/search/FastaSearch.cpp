// The FASTA command: queries and targets, coding and the two reports.
#include "search/FastaSearch.h"

#include "formats/ReadSeq.h"
#include "platform/Progress.h"
#include "platform/Ui.h"
#include "seqdata/SeqData.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cctype>

namespace FastaSearch {

namespace {

constexpr const char *kCRLF = "\r\n";

struct SeqList {
  std::vector<std::string> sSeq, sName;
};

std::string Upper(std::string s) {
  for (char &c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string Prepared(const std::string &s, bool bIsNuc) {
  std::string u = Upper(s);
  if (bIsNuc) std::replace(u.begin(), u.end(), 'T', 'U');
  return u;
}

std::string TwoSeqReport(const FASTAParam &p, const std::string &sTarget, const std::string &sDetails,
                         const std::vector<std::int32_t> &lShift, const std::vector<std::int32_t> &lNumMatch) {
  std::string s = std::string("Running FASTA algorithm to align locally two sequences") + kCRLF + kCRLF;
  s += "Query:  " + p.sSeq1 + kCRLF + "Target: " + sTarget + kCRLF;
  s += "N-tuple: " + std::to_string(p.iWordLen) + kCRLF + "Critical E value: " + StrUtil::FormatGeneral(p.CriticalE) +
       kCRLF + kCRLF;
  s += std::string("Result of the local alignment") + kCRLF;
  for (std::size_t i = 0; i < lShift.size(); ++i) {
    const std::int32_t d = lShift[i];
    s += "Number of matched words of length " + std::to_string(p.iWordLen) + ": " + std::to_string(lNumMatch[i]) +
         kCRLF;
    if (d > 0)
      s += "Query:  " + std::string(static_cast<std::size_t>(d), ' ') + p.sSeq1 + kCRLF + "Target: " + sTarget + kCRLF;
    else
      s += "Query:  " + p.sSeq1 + kCRLF + "Target: " + std::string(static_cast<std::size_t>(-d), ' ') + sTarget + kCRLF;
    s += kCRLF;
  }
  s += std::string("Computational details:") + kCRLF + kCRLF + sDetails;
  return s;
}

} // namespace

FASTA2Seq::Codes Encode(const std::string &sSeq, bool bIsNuc) {
  static const std::string kNuc = "ACGU", kAA = "ARNDCQEGHILKMFPSTWYVBZX";
  const std::string &alpha = bIsNuc ? kNuc : kAA;
  std::uint8_t lookup[256] = {};
  for (std::size_t i = 0; i < alpha.size(); ++i) lookup[static_cast<unsigned char>(alpha[i])] = static_cast<std::uint8_t>(i);
  FASTA2Seq::Codes c(sSeq.size());
  for (std::size_t i = 0; i < sSeq.size(); ++i) c[i] = lookup[static_cast<unsigned char>(sSeq[i])];
  return c;
}

std::optional<std::string> RunFASTA(const FASTAParam &p, const SeqData &buf, Progress &progress) {
  if (p.iBetweenTwo0OneToN1File2 == 0) {
    const std::string q = Prepared(p.sSeq1, p.bIsNuc), t = Prepared(p.sSeq2, p.bIsNuc);
    const auto qc = Encode(q, p.bIsNuc), tc = Encode(t, p.bIsNuc);
    std::string sReport;
    std::int32_t lNumDiag = 0;
    std::vector<std::int32_t> lShift, lNumMatch;
    if (!FASTA2Seq::FASta1to1(qc, tc, static_cast<std::int32_t>(qc.size()), static_cast<std::int32_t>(tc.size()),
                              p.bIsNuc, p.iWordLen, p.CriticalE, sReport, lNumDiag, lShift, lNumMatch))
      return std::nullopt;
    return TwoSeqReport(p, t, sReport, lShift, lNumMatch);
  }

  SeqList queries, targets;
  const std::vector<std::string> bufSeq(buf.sSeq.begin(), buf.sSeq.begin() + buf.lNumSeq);
  const std::vector<std::string> bufName(buf.sSeqName.begin(), buf.sSeqName.begin() + buf.lNumSeq);
  if (p.iBetweenTwo0OneToN1File2 == 1) {
    queries.sSeq = {Prepared(p.sSeq1, p.bIsNuc)};
    queries.sName = {"Seq1"};
    targets.sSeq = bufSeq;
    targets.sName = bufName;
  } else {
    SeqList file;
    std::int32_t n = 0, L = 0;
    // Read as File | Open reads FASTA; the stop ending a protein is no
    // residue to match.
    ReadSeq::FASTAOptions opt;
    opt.bDropStop = !p.bIsNuc;
    if (const std::string why = ReadSeq::ReadFASTAFile(p.sFileName, file.sSeq, file.sName, n, L, opt);
        !why.empty()) {
      Ui::MsgBox(why, Ui::vbInformation);
      return std::nullopt;
    }
    if (n == 0) {
      Ui::MsgBox("The file " + p.sFileName + " could not be read or holds no FASTA entry.", Ui::vbInformation);
      return std::nullopt;
    }
    for (auto &s : file.sSeq) s = Prepared(s, p.bIsNuc);
    if (p.SeqIndOrAll >= buf.lNumSeq) {
      queries = std::move(file);
      targets.sSeq = bufSeq;
      targets.sName = bufName;
    } else {
      queries.sSeq = {buf.sSeq[static_cast<std::size_t>(p.SeqIndOrAll)]};
      queries.sName = {buf.sSeqName[static_cast<std::size_t>(p.SeqIndOrAll)]};
      targets = std::move(file);
    }
  }

  std::vector<FASTA2Seq::Codes> tc;
  std::vector<std::int32_t> tl;
  for (const auto &s : targets.sSeq) {
    tc.push_back(Encode(s, p.bIsNuc));
    tl.push_back(static_cast<std::int32_t>(s.size()));
  }
  std::int32_t Wq = 10, Wt = 11;
  for (const auto &s : queries.sName) Wq = std::max(Wq, static_cast<std::int32_t>(s.size()));
  for (const auto &s : targets.sName) Wt = std::max(Wt, static_cast<std::int32_t>(s.size()));

  std::string s = std::string("Query sequence(s):") + kCRLF;
  for (std::size_t i = 0; i < queries.sSeq.size(); ++i)
    s += StrUtil::PadStr(queries.sName[i], Wq, true) + StrUtil::FormatNumWidth(static_cast<double>(queries.sSeq[i].size()), 9, 0) +
         " " + queries.sSeq[i] + kCRLF;
  s += std::string(kCRLF) + kCRLF + StrUtil::PadStr("QueryName", Wq, true) + StrUtil::PadStr("TargetName", Wt, true) +
       "     MaxMatch     Shift" + kCRLF;
  progress.SetMax(static_cast<std::int64_t>(queries.sSeq.size()));
  progress.SetMin(0);
  for (std::size_t i = 0; i < queries.sSeq.size(); ++i) {
    const auto qc = Encode(queries.sSeq[i], p.bIsNuc);
    FASTA2Seq::FASta1toN(qc, tc, queries.sName[i], targets.sName, static_cast<std::int32_t>(qc.size()), tl,
                         static_cast<std::int32_t>(tc.size()), p.bIsNuc, p.iWordLen, p.CriticalE, s, Wq, Wt, false);
    progress.SetValue(static_cast<std::int64_t>(i));
    // Stopped by the user: no report of the queries so far.
    if (progress.Cancelled()) {
      progress.SetValue(0);
      return std::nullopt;
    }
  }
  progress.SetValue(0);
  return s;
}

} // namespace FastaSearch
