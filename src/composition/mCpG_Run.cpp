// The run of the CpG-deficiency window on the buffer or on FASTA files, and
// its codon-specific section.
#include "composition/NucCompCommon.h"
#include "composition/mCpG.h"
#include "composition/mDNAMethy.h"
#include "formats/ReadSeq.h"
#include "util/ErrHandler.h"

#include "platform/Progress.h"
#include "platform/Ui.h"
#include "seqdata/SeqUtil_Types.h"
#include "seqdata/ShellPort.h"
#include "util/FileUtil.h"
#include "util/mORVAK.h"

namespace mCpG {

using NucComp::kCrLf;

bool IsCoding(const std::string &sSeqType) { return SeqUtil::IsCodingType(sSeqType); }

std::string DoMethylation(const std::vector<std::string> &sSeq, const std::string &sSeqType, Progress &progress) {
  std::string s = std::string("This is for measuring the effect of CpG-specific DNA methylation, mainly in vertebrate "
                              "genomes on codon usage.") +
                  kCrLf + kCrLf;
  s += std::string("Methylated CpG dinucleotides exhibit an increased rate of mutating to TpG and CpA (on the "
                   "complementary strand), leading to a reduction of the frequency of CpG-containing codons and an "
                   "increase of TpG-containing and CpA-containing codons.") +
       kCrLf + kCrLf;
  s += std::string("The effect is often quite visible in both the sense and stop codons.") + kCrLf + kCrLf;
  const auto n = static_cast<int32_t>(sSeq.size());
  std::string T, errors;
  if (mDNAMethy::DNAMethyNew(sSeq, n, T, progress)) T = std::string("Analysis of target codons.") + kCrLf + T + kCrLf + kCrLf;
  else errors += std::string("Analysis of target codons: not done, as the sequences hold no sites.") + kCrLf;
  const std::string p = sSeqType.substr(0, 3);
  const bool bTestStops = p == "Uni" || p == "Bac" || p == "Alt" || p == "Ble";
  std::string A;
  const bool bAll = mDNAMethy::DNAMethyAllCod(sSeq, n, bTestStops, A, progress);
  s += T;
  if (bAll) s += std::string("Analysis of all codons.") + kCrLf + A;
  else errors += "Analysis of all codons: not done. " + A + kCrLf;
  return s + errors;
}

bool Run(const Options &opt, const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
         const std::string &sSeqType, Progress &progress, std::string &sReport) {
  if (!opt.bMultFile) {
    const std::string R = opt.bRA ? GetRelAbundance(sSeq, sName) : std::string();
    const std::string F = opt.bFlanking ? GetFlanking(sSeq, sName, progress) : std::string();
    const std::string M = IsCoding(sSeqType) && opt.bCodon ? DoMethylation(sSeq, sSeqType, progress) : std::string();
    sReport = R + kCrLf + kCrLf + F + kCrLf + kCrLf + M;
    return true;
  }
  std::vector<std::string> files;
  std::string sFolder;
  if (!FileUtil::GetFileNamesDlg("Open multiple files", "fas,fasta,ffn", mORVAK::objIni().GetDefaultOpenDir(), files,
                                 sFolder)) {
    Ui::MsgBox("No input file.", Ui::vbInformation);
    return false;
  }
  // Several files come back as bare names beside their folder.
  if (files.size() > 1) {
    const std::string dir = FileUtil::AddBackslash(sFolder);
    for (auto &f : files)
      if (f.empty() || f.front() != '/') f = dir + f;
  }
  progress.SetRange(0, static_cast<int64_t>(files.size()));
  std::string RA, FL = " ", skipped;
  bool bFirstRA = true, bFirstFL = true;
  // The last file that holds sequences closes the relative-abundance table.
  std::vector<std::vector<std::string>> seqs(files.size()), names(files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    int32_t n = 0, len = 0;
    // Each file is read as File | Open reads FASTA; a refused file is
    // passed over with File | Open's words.
    ReadSeq::FASTAOptions opt;
    opt.bT2U = true;
    const std::string why = ReadSeq::ReadFASTAFile(files[i], seqs[i], names[i], n, len, opt);
    if (!why.empty())
      skipped += why + kCrLf + "It was passed over." + kCrLf;
    else if (n == 0)
      skipped += "File " + files[i] + " could not be read or holds no FASTA sequence; it was passed over." + kCrLf;
  }
  size_t last = files.size();
  for (size_t i = 0; i < files.size(); ++i)
    if (!seqs[i].empty()) last = i;
  for (size_t i = 0; i < files.size(); ++i) {
    if (!seqs[i].empty()) {
      if (opt.bRA) {
        RA += GetRelAbundanceMult(seqs[i], names[i], bFirstRA, i == last);
        bFirstRA = false;
      }
      if (opt.bFlanking) {
        FL += GetFlankingMult(seqs[i], names[i], bFirstFL);
        bFirstFL = false;
      }
    }
    progress.SetValue(static_cast<int64_t>(i) + 1);
  }
  progress.SetValue(0);
  sReport = RA + kCrLf + kCrLf + FL;
  if (!skipped.empty()) sReport += std::string(kCrLf) + kCrLf + skipped;
  return true;
}

void AnaCpGCommand(const SeqData &seq, ShellPort &shell, const CpGAnalysisFn &dialog) {
  if (seq.lNumSeq < 1) {
    Ui::MsgBox(NucComp::kMsgNoSequence, Ui::vbInformation);
    return;
  }
  if (seq.sSeqType == "AA" || seq.sSeqType == "Binary") {
    Ui::MsgBox(kMsgNucOnly, Ui::vbInformation);
    return;
  }
  std::string sOut;
  if (dialog(seq, sOut)) shell.SetDisplayText(sOut);
}

} // namespace mCpG
