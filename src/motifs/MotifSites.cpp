#include "motifs/MotifSites.h"

#include "formats/ReadSeq.h"
#include "formats/WriteSeq.h"
#include "platform/Progress.h"
#include "platform/Ui.h"
#include "seqdata/NucMotif.h"
#include "seqdata/SeqData.h"
#include "seqdata/ShellPort.h"
#include "util/FileUtil.h"
#include "util/NumberField.h"
#include "util/StrUtil.h"
#include "util/mORVAK.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace MotifSites {

namespace {

constexpr const char *kCRLF = "\r\n";

// Non-overlapping starts of pat in text from position lFrom.
std::vector<std::int64_t> Occurrences(const std::string &text, const std::string &pat, std::size_t lFrom = 0) {
  std::vector<std::int64_t> v;
  if (pat.empty())
    return v;
  for (std::size_t p = text.find(pat, lFrom); p != std::string::npos; p = text.find(pat, p + pat.size()))
    v.push_back(static_cast<std::int64_t>(p));
  return v;
}

// Writes one FASTA file of contexts: ">" name " " length, the context
// in the letters Save writes (nucleotides with T, or with U when the buffer
// was read as RNA). A write that fails names the file, says why and keeps
// the old one; false when the user then cancelled.
bool WriteContexts(const std::string &sPath, const std::vector<std::string> &sHeld,
                   const std::vector<std::string> &sNames, const ContextOptions &o) {
  const std::vector<std::string> sCtx = ReadSeq::FileLetters(sHeld, o.bIsAA, o.bRNA);
  std::string out;
  for (std::size_t i = 0; i < sCtx.size(); ++i)
    out += ">" + sNames[i] + " " + std::to_string(sCtx[i].size()) + "\n" + sCtx[i] + "\n";
  return ErrHandler::SaveStep(sPath, [&] { FileUtil::WriteTextFile(sPath, out); });
}

} // namespace

std::string CountMotifs(const std::string &sGenome, const std::vector<std::string> &sMotifName,
                        const std::vector<std::string> &sMotif, const std::string &sCurFile, bool bIsAA) {
  std::string s = "Matching motifs against the genomic sequence in " + sCurFile + kCRLF + kCRLF;
  const std::int32_t w =
      sMotifName.empty() ? 1 : StrUtil::MaxStrLen(sMotifName, static_cast<std::int32_t>(sMotifName.size())) + 1;
  std::string sCodes;
  for (std::size_t k = 0; k < sMotif.size(); ++k) {
    s += StrUtil::PadStr(sMotifName[k], w, true);
    // In nucleotide data an ambiguity code stands for its bases.
    const auto occ = bIsAA ? Occurrences(sGenome, sMotif[k]) : NucMotif::FindSites(sGenome, NucMotif::PlainSites(sMotif[k]));
    if (!bIsAA)
      for (char c : NucMotif::CodesIn(sMotif[k]))
        if (sCodes.find(c) == std::string::npos) sCodes += c;
    if (!occ.empty()) {
      s += StrUtil::FormatIntWidth(static_cast<std::int64_t>(occ.size()), 10) + " ";
      for (std::size_t i = 0; i < occ.size(); ++i)
        s += (i ? " " : "") + std::to_string(occ[i]);
    }
    s += kCRLF;
  }
  if (!sCodes.empty()) s += std::string(kCRLF) + NucMotif::CodesNote(sCodes, "", "") + kCRLF;
  return s;
}

void SeqMotif(const SeqData &tSeq, ShellPort &shell, const std::string &sCurFile) {
  if (tSeq.lNumSeq == 0) {
    Ui::MsgBox("There is no sequence in the buffer.", Ui::vbInformation);
    return;
  }
  if (Ui::MsgBox("This function assumes that you have a genomic sequence already read in, and that you have one or "
                 "more motif sequences stored in a fasta file. It will output the number and location of each motif "
                 "along the genomic sequence. Is this what you want to do?",
                 Ui::vbYesNo, "") != Ui::vbYes)
    return;
  const std::string sPath =
      FileUtil::GetFileNameDlg("Open motif file", "fas", 1, mORVAK::objIni().GetDefaultOpenDir(), "");
  if (sPath.empty())
    return;
  std::vector<std::string> sMotif, sName;
  std::int32_t n = 0, len = 0;
  // Nucleotide motifs are written with T, the buffer holds U. The file is
  // read as File | Open reads FASTA.
  ReadSeq::FASTAOptions opt;
  opt.bT2U = tSeq.sSeqType != "AA";
  if (const std::string why = ReadSeq::ReadFASTAFile(sPath, sMotif, sName, n, len, opt); !why.empty()) {
    Ui::MsgBox(why, Ui::vbInformation);
    return;
  }
  std::vector<std::string> keepSeq, keepName;
  for (std::int32_t i = 0; i < n; ++i)
    if (!sMotif[i].empty()) {
      keepSeq.push_back(sMotif[i]);
      keepName.push_back(sName[i]);
    }
  if (keepSeq.empty()) {
    Ui::MsgBox("The file " + sPath + " holds no motif sequence in FASTA format.", Ui::vbInformation);
    return;
  }
  const bool bIsAA = tSeq.sSeqType == "AA";
  if (!bIsAA)
    for (std::size_t k = 0; k < keepSeq.size(); ++k)
      if (const std::string why = NucMotif::CheckPlainMotif(keepSeq[k]); !why.empty()) {
        Ui::MsgBox("Motif " + keepName[k] + " in " + sPath + ": " + why, Ui::vbInformation);
        return;
      }
  shell.SetDisplayText(CountMotifs(tSeq.sSeq[0], keepName, keepSeq, sCurFile, bIsAA));
}

bool CheckFlanks(const std::string &sLeft, const std::string &sRight, std::int32_t &lLeft, std::int32_t &lRight,
                 bool &bLeftBox) {
  for (const bool bLeft : {true, false}) {
    const std::string sWhy = NumberField::ReadWhole(bLeft ? sLeft : sRight,
                                                    bLeft ? "The number of flanking nucleotides on the left"
                                                          : "The number of flanking nucleotides on the right",
                                                    0, kMaxFlank, bLeft ? lLeft : lRight);
    if (!sWhy.empty()) {
      bLeftBox = bLeft;
      Ui::MsgBox(sWhy, Ui::vbOKOnly);
      return false;
    }
  }
  if (lLeft == 0 && lRight == 0) {
    bLeftBox = true;
    Ui::MsgBox("The result would be uninformative if you do not include any flanking sequences.", Ui::vbOKOnly);
    return false;
  }
  return true;
}

namespace {

struct Collected {
  std::vector<std::string> ctx1, name1, ctx2, name2;
  std::string s5, s3;
};

std::string Context(const std::string &q, std::int64_t p, std::size_t w, const ContextOptions &o) {
  return q.substr(static_cast<std::size_t>(p - o.lLeft), static_cast<std::size_t>(o.lLeft) + w +
                                                             static_cast<std::size_t>(o.lRight));
}

bool TooClose5(std::int64_t p, const ContextOptions &o) { return p < o.lLeft; }
bool TooClose3(std::int64_t p, std::size_t w, const std::string &q, const ContextOptions &o) {
  return p + static_cast<std::int64_t>(w) + o.lRight > static_cast<std::int64_t>(q.size());
}

std::string Line5(std::int32_t i, const std::string &name, std::int64_t p) {
  return std::to_string(i) + " " + name + " " + std::to_string(p) + "\n";
}
std::string Line3(std::int32_t i, const std::string &name, std::int64_t p, std::size_t len) {
  return std::to_string(i) + " " + name + " " + std::to_string(p + 1) + " " + std::to_string(len) + "\n";
}

} // namespace

std::string ExtractAUGContext(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                              std::int32_t lNumSeq, const ContextOptions &o, Progress *progress) {
  Collected c;
  std::int32_t k = 0;
  if (progress)
    progress->SetRange(0, lNumSeq);
  for (std::int32_t i = 0; i < lNumSeq; ++i) {
    const std::string &q = sSeq[i];
    if (progress)
      progress->SetValue(i);
    if (q.compare(0, 3, "AUG") != 0)
      continue;
    ++k;
    const auto occ = Occurrences(q, "AUG", 1);
    std::int64_t h1 = -1;
    for (std::size_t h = 0; h < occ.size(); ++h) {
      if (TooClose5(occ[h], o)) {
        c.s5 += Line5(i, sName[i], occ[h]);
      } else {
        h1 = static_cast<std::int64_t>(h);
        break;
      }
    }
    if (h1 < 0)
      continue;
    std::int64_t h2 = -1;
    for (std::int64_t h = static_cast<std::int64_t>(occ.size()) - 1; h >= h1; --h) {
      if (TooClose3(occ[h], 3, q, o)) {
        c.s3 += Line3(i, sName[i], occ[h], q.size());
      } else {
        h2 = h;
        break;
      }
    }
    if (h2 < 0)
      continue;
    c.ctx1.push_back(Context(q, occ[h1], 3, o));
    c.name1.push_back(sName[i] + "_" + std::to_string(h1));
    for (std::int64_t h = h1 + 1; h <= h2; ++h) {
      c.ctx2.push_back(Context(q, occ[h], 3, o));
      c.name2.push_back(sName[i] + "_" + std::to_string(h));
    }
  }
  if (progress)
    progress->SetValue(0);
  const std::string H = std::string("Extraction of sequence context for non-initiating AUGs.") + kCRLF + kCRLF +
                        "Only coding sequences starting with AUG are included in the analysis." + kCRLF;
  if (k == 0)
    return H + "There is no sequence starting with AUG." + kCRLF;
  std::string T1, T2;
  if (!c.ctx1.empty()) {
    if (!WriteContexts(o.sFile1, c.ctx1, c.name1, o))
      return "";
    T1 = "The sequence context for the first non-initiating AUG has been saved to " + o.sFile1 + kCRLF;
    if (!c.s5.empty())
      T1 += std::string("The following AUGs are too close to the 5'-end (SeqInd, SeqName, AUG_at):") + kCRLF + c.s5 +
            kCRLF + kCRLF;
  }
  if (!c.ctx2.empty()) {
    if (!WriteContexts(o.sFile2, c.ctx2, c.name2, o))
      return "";
    T2 = "The sequence context for all other non-initiating AUGs has been saved to " + o.sFile2 + kCRLF;
    if (!c.s3.empty())
      T2 += std::string("The following AUGs are too close to the 3'-end (SeqInd, SeqName, AUG_at, SeqLen):") + kCRLF +
            c.s3 + kCRLF;
  }
  return H + T1 + T2;
}

std::string ExtractMotifContext(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                                std::int32_t lNumSeq, const ContextOptions &o, Progress *progress) {
  // The buffer holds upper case, and nucleotide data hold U where a motif
  // is typed with T (in amino-acid data T is threonine); an ambiguity code
  // of bases stands for the bases it names.
  const std::size_t b = o.sMotif.find_first_not_of(" \t");
  std::string motif = b == std::string::npos ? std::string() : o.sMotif.substr(b, o.sMotif.find_last_not_of(" \t") + 1 - b);
  for (char &ch : motif) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  if (!o.bIsAA)
    std::replace(motif.begin(), motif.end(), 'T', 'U');
  const std::vector<std::string> sites = o.bIsAA ? std::vector<std::string>{} : NucMotif::PlainSites(motif);
  const std::string sCodes = o.bIsAA ? std::string() : NucMotif::CodesIn(motif);
  auto Find = [&](const std::string &q, std::size_t from) {
    return o.bIsAA ? Occurrences(q, motif, from) : NucMotif::FindSites(q, sites, from);
  };
  const std::size_t w = motif.size();
  Collected c;
  if (progress)
    progress->SetRange(0, lNumSeq);
  for (std::int32_t i = 0; i < lNumSeq && w > 0; ++i) {
    const std::string &q = sSeq[i];
    if (progress)
      progress->SetValue(i);
    const auto at0 = Find(q, 0);
    const bool bHide = o.bSkipFirst && !at0.empty() && at0.front() == 0;
    const auto occ = bHide ? Find(q, 1) : at0;
    for (std::int64_t p : occ)
      if (TooClose5(p, o))
        c.s5 += Line5(i, sName[i], p);
    for (auto it = occ.rbegin(); it != occ.rend(); ++it)
      if (TooClose3(*it, w, q, o))
        c.s3 += Line3(i, sName[i], *it, q.size());
    bool bFirst = true;
    for (std::int64_t p : occ) {
      if (TooClose5(p, o) || TooClose3(p, w, q, o))
        continue;
      (bFirst ? c.ctx1 : c.ctx2).push_back(Context(q, p, w, o));
      (bFirst ? c.name1 : c.name2).push_back(sName[i] + "_" + std::to_string(p));
      bFirst = false;
    }
  }
  if (progress)
    progress->SetValue(0);
  std::string T1, T2;
  if (!c.ctx1.empty()) {
    if (!WriteContexts(o.sFile1, c.ctx1, c.name1, o))
      return "";
    T1 = "The sequence context flanking the first " + motif + " has been saved to " + o.sFile1 + kCRLF;
    if (!c.s5.empty())
      T1 += "The following " + motif + " are too close to the 5'-end (SeqInd, SeqName, Motif_at):" + kCRLF + c.s5 +
            kCRLF + kCRLF;
  }
  if (!c.ctx2.empty()) {
    if (!WriteContexts(o.sFile2, c.ctx2, c.name2, o))
      return "";
    T2 = "The sequence context flanking motif " + motif + " has been saved to " + o.sFile2 + kCRLF;
    if (!c.s3.empty())
      T2 += "The following " + motif + " are too close to the 3'-end (SeqInd, SeqName, Motif_at, SeqLen):" + kCRLF +
            c.s3 + kCRLF;
  }
  std::string sNote;
  if (!sCodes.empty()) sNote = NucMotif::CodesNote(sCodes, motif, NucMotif::SitesText(sites)) + kCRLF + kCRLF;
  return "Extraction of sequence context flanking motif " + motif + kCRLF + kCRLF + sNote + T1 + T2;
}

void SeqMotifContext(const SeqData &tSeq, ShellPort &shell, const std::string &sSavePath,
                     const SeqContextMotifFn &dialog) {
  if (tSeq.lNumSeq == 0) {
    Ui::MsgBox("There is no sequence in the buffer.", Ui::vbInformation);
    return;
  }
  const bool bIsCDS = tSeq.sSeqType != "AA" && tSeq.sSeqType != "NonProtein";
  std::string sOut;
  if (dialog(tSeq.sSeq, tSeq.sSeqName, tSeq.lNumSeq, sSavePath, bIsCDS, tSeq.sSeqType == "AA", tSeq.bRNA, sOut))
    shell.SetDisplayText(sOut);
}

} // namespace MotifSites
