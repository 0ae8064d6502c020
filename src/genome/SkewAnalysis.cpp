#include "genome/SkewAnalysis.h"

#include "genome/Genome.h"

#include "platform/GraphPort.h"
#include "platform/Ui.h"
#include "util/ErrHandler.h"

#include <algorithm>
#include <cmath>

namespace SkewAnalysis {

namespace {

const char *const kReferences =
    "Lobry JR (1996) Asymmetric substitution patterns in the two DNA strands of bacteria. "
    "Mol Biol Evol 13:660-665.\r\n\r\n"
    "Grigoriev A (1998) Analyzing genomes with cumulative skew diagrams. Nucleic Acids Res 26:2286-2290.\r\n";

void ReplaceFirst(std::string &s, const std::string &from, const std::string &to) {
  const auto p = s.find(from);
  if (p != std::string::npos) s.replace(p, from.size(), to);
}

// One thinned line graph of a skew series; windows without a skew (NA)
// are not drawn, and a series with none drawn gives no graph.
std::int64_t DrawSkewGraph(const Genome::SkewResult &r, const std::vector<double> &v, const std::string &sX,
                           const std::string &sTitle) {
  const auto picks = EvenPicks(r.lNumWin);
  std::vector<double> x, z;
  x.reserve(picks.size());
  z.reserve(picks.size());
  for (std::int64_t i : picks) {
    if (std::isnan(v[static_cast<std::size_t>(i)])) continue;
    x.push_back(r.lXPos[static_cast<std::size_t>(i)]);
    z.push_back(v[static_cast<std::size_t>(i)]);
  }
  if (!x.empty())
    GraphPort::Graph2To3(x, z, static_cast<std::int32_t>(x.size()), sX, sTitle, 6, false, true, {}, 1, 0);
  return static_cast<std::int64_t>(x.size());
}

// The line that tells how many windows have no skew of one kind ("" when
// all have one): they hold neither of its two letters.
std::string NANote(const std::vector<double> &v, const std::string &sSkew, const std::string &sLetters,
                   bool bGraph) {
  const auto n = std::count_if(v.begin(), v.end(), [](double d) { return std::isnan(d); });
  if (n == 0) return "";
  return std::to_string(n) + " of the " + std::to_string(v.size()) + " windows hold no " + sLetters + ": their " +
         sSkew + " skew is NA" + (bGraph ? ", and the graph leaves them out" : "") + ".\r\n";
}

} // namespace

std::vector<std::int64_t> EvenPicks(std::int64_t n, std::int64_t max) {
  std::vector<std::int64_t> v;
  if (n <= 0) return v;
  if (n <= max || max < 2) {
    v.resize(static_cast<std::size_t>(n <= max ? n : 1));
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = static_cast<std::int64_t>(i);
    return v;
  }
  v.resize(static_cast<std::size_t>(max));
  for (std::int64_t i = 0; i < max; ++i)
    v[static_cast<std::size_t>(i)] = static_cast<std::int64_t>((static_cast<__int128>(i) * (n - 1)) / (max - 1));
  return v;
}

std::string ThinNote(std::int64_t nShown, std::int64_t nAll, const std::string &sWhat) {
  if (nShown >= nAll) return "";
  return "The graph shows " + std::to_string(nShown) + " of the " + std::to_string(nAll) + " " + sWhat +
         ", evenly spaced, the first and the last included.\r\n";
}

std::string ExchangeForTC(std::string s) {
  for (char &c : s) {
    if (c == 'A') c = 'U';
    else if (c == 'G') c = 'A';
    else if (c == 'U') c = 'G';
  }
  return s;
}

std::string RelabelTC(std::string b) {
  ReplaceFirst(b, "Global GC Skew = ", "Global TC Skew = ");
  ReplaceFirst(b, "Global AT Skew = ", "Global GA Skew = ");
  ReplaceFirst(b, "with GC skew.", "with TC skew.");
  ReplaceFirst(b, "with AT skew.", "with GA skew.");
  ReplaceFirst(b, "(G-C)/(G+C)  (A-T)/(A+T)", "(T-C)/(T+C)  (G-A)/(G+A)");
  return b;
}

std::string RunSkewReport(const SeqData &seq, GCSkewOpt &o, const std::string &sCurFile, Progress *pb);

bool RunSkew(const SeqData &seq, GCSkewOpt &o, const std::string &sCurFile, std::string &sReport, Progress *pb) {
  try {
    sReport = RunSkewReport(seq, o, sCurFile, pb);
    return true;
  } catch (const OrvakError &e) {
    // The program's own checks are told in words; run-time faults go on to
    // the error dialog.
    if (e.Number != ErrHandler::errOwnCheck) throw;
    Ui::MsgBox(e.Description, Ui::vbInformation);
    return false;
  }
}

std::string RunSkewReport(const SeqData &seq, GCSkewOpt &o, const std::string &sCurFile, Progress *pb) {
  const bool bTC = o.GC0TC1 == 1;
  Genome::SkewResult r;
  std::string sHead;
  if (o.bChooseCP) {
    std::vector<std::string> cds;
    const std::vector<std::string> *p = &seq.sSeq;
    if (bTC) {
      cds.reserve(seq.sSeq.size());
      for (const auto &s : seq.sSeq) cds.push_back(ExchangeForTC(s));
      p = &cds;
    }
    Genome::GetBestCDSSkew(*p, seq.sSeqName, seq.lNumSeq, o.lWinSize, o.lStepSize, o.WinSize012, o.CP1234, r,
                           o.bCircular, o.bMidWinForX, pb);
    sHead = "Nucleotide skews based on " +
            (o.CP1234 == 4 ? std::string("codon positions 1 and 2")
                           : "codon position " + std::to_string(o.CP1234)) +
            " from sequences in file " + sCurFile + "\r\n" +
            "Nucleotide skew analysis with optimized window size (Lobry 1996; Grigoriev 1998)\r\n\r\n";
  } else {
    if (o.lSeqInd < 0 || o.lSeqInd >= seq.lNumSeq)
      ErrHandler::Raise(ErrHandler::errSubscript, "GenomeAc", "No sequence is chosen.");
    const std::string &s0 = seq.sSeq[static_cast<std::size_t>(o.lSeqInd)];
    std::string exch;
    std::string_view s = s0;
    if (bTC) {
      exch = ExchangeForTC(s0);
      s = exch;
    }
    if (o.WinSize012 == 0) {
      if (const std::string why = Genome::WindowProblem(static_cast<std::int64_t>(s.size()), o.lWinSize, o.lStepSize);
          !why.empty())
        ErrHandler::Raise(ErrHandler::errOwnCheck, "GenomeAc", why);
      Genome::GetSkew(s, o.lWinSize, o.lStepSize, r, o.bCircular, o.bMidWinForX, pb);
    } else {
      Genome::GetBestSkew(s, o.lWinSize, o.lStepSize, r, o.bCircular, o.bMidWinForX, o.WinSize012 == 2, pb);
    }
    sHead = "Nucleotide skews for sequence: " + seq.sSeqName[static_cast<std::size_t>(o.lSeqInd)] + "\r\n";
  }
  std::string sBlock = bTC ? RelabelTC(r.sOut) : r.sOut;
  std::string sReport = sHead + sBlock + ThinNote(std::min<std::int64_t>(r.lNumWin, kMaxGraphPoints), r.lNumWin,
                                                  "windows");
  sReport += NANote(r.dGCSkew, bTC ? "TC" : "GC", bTC ? "T or C" : "G or C", o.bGraphicOut);
  sReport += NANote(r.dATSkew, bTC ? "GA" : "AT", bTC ? "G or A" : "A or T", o.bGraphicOut);
  sReport += "\r\n\r\n";
  sReport += kReferences;
  if (o.bGraphicOut) {
    const std::string sX = o.bMidWinForX ? "Window mid-point" : "Window start";
    DrawSkewGraph(r, r.dGCSkew, sX, bTC ? "(T-C)/(T+C)" : "(G-C)/(G+C)");
    DrawSkewGraph(r, r.dATSkew, sX, bTC ? "(G-A)/(G+A)" : "(A-T)/(A+T)");
  }
  return sReport;
}

bool RunZCurve(const SeqData &seq, const ZCurveOpt &o, std::string &sPanel) {
  if (o.lSeqInd < 0 || o.lSeqInd >= seq.lNumSeq)
    ErrHandler::Raise(ErrHandler::errSubscript, "GenomeZ", "No sequence is chosen.");
  const std::string &s = seq.sSeq[static_cast<std::size_t>(o.lSeqInd)];
  const std::int64_t L = static_cast<std::int64_t>(s.size());
  if (o.lStart > L && L > 0) {
    Ui::MsgBox("The start site " + std::to_string(o.lStart) + " lies beyond the end of the sequence (" +
                   std::to_string(L) + " sites).",
               Ui::vbInformation);
    return false;
  }
  Genome::CheckZStart(L, o.lStart);
  // The panel tells what was done once it is done (a waiting note left
  // there would claim work still going on).
  const std::string sHead = "Z-curve of " + seq.sSeqName[static_cast<std::size_t>(o.lSeqInd)] + " (" +
                            std::to_string(L) + " sites, read from site " + std::to_string(o.lStart) + ")";
  if (!o.bGraphicOut) {
    const Genome::ZPoint p = Genome::ZPointsAt(s, o.lStart, {L}).front();
    sPanel = sHead + ": not drawn, as \"Graphic output\" was not ticked.\r\nAfter the last site: Xn = " +
             std::to_string(p[0]) + ", Yn = " + std::to_string(p[1]) + ", Zn = " + std::to_string(p[2]) + "\r\n";
    return true;
  }
  if (L < 1) ErrHandler::Raise(ErrHandler::errSubscript, "GenomeZ", "The sequence is empty.");
  sPanel = sHead + ": drawn in the graph window.";
  // Points 0 .. L - 1 are drawn: the origin at x = 1 and the point after k
  // letters at x = k + 1.
  const auto picks = EvenPicks(L);
  std::vector<double> x;
  GraphPort::Matrix z;
  x.reserve(picks.size());
  z.reserve(picks.size());
  for (const auto &p : Genome::ZPointsAt(s, o.lStart, picks))
    z.push_back({static_cast<double>(p[0]), static_cast<double>(p[1]), static_cast<double>(p[2])});
  for (std::int64_t i : picks) x.push_back(static_cast<double>(i + 1));
  GraphPort::DrawGraph(x, z, static_cast<std::int32_t>(x.size()), 3, "Site", "Z-Curve", 9, {"Xn", "Yn", "Zn"},
                       false, true, {}, 1);
  const std::string note = ThinNote(static_cast<std::int64_t>(picks.size()), L, "points of the Z-curve");
  if (!note.empty()) sPanel += "\r\n" + note;
  return true;
}

} // namespace SkewAnalysis

namespace SkewAnalysis {

void SiteDefaults(std::int64_t L, std::int64_t &W, std::int64_t &S) {
  if (L >= 1000) {
    W = L / 100;
    S = std::min<std::int64_t>(L / 200, 2000);
  } else {
    W = 10;
    S = 5;
  }
}

void CDSDefaults(std::int64_t n, std::int64_t &W, std::int64_t &S) {
  if (n < 100) {
    W = 5;
    S = 2;
  } else if (n < 1000) {
    W = 10;
    S = 5;
  } else {
    W = n / 100;
    S = std::min<std::int64_t>(n / 200, 2000);
  }
}

} // namespace SkewAnalysis
