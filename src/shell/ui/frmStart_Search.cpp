// Handlers of the Alignment menu's searches and outside aligners: FASTA,
// Exact match, BLAST, MAFFT and MUSCLE; the alignment of unaligned data
// sets in the multi-set jobs; and the BLAST step of the distances of
// unaligned sequences.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"
#include "shell/ui/frmStartSearch.h"

#include "alignment/ui/SeqAlignOpt.h"
#include "platform/GraphPort.h"
#include "platform/TempDir.h"
#include "platform/Ui.h"
#include "search/AlignSets.h"
#include "search/BlastAnchors.h"
#include "search/FastaSearch.h"
#include "search/mNucAAExactMatch.h"
#include "search/ui/frmExactMatch.h"
#include "search/ui/frmExternalAlign.h"
#include "search/ui/frmFASTA.h"
#include "search/ui/frmLocalBLAST.h"
#include "seqdata/PostRead.h"
#include "seqdata/SeqData.h"
#include "seqdata/SeqUtil.h"
#include "seqdata/mAACod.h"
#include "shell/MultJobs.h"

#include <filesystem>

using namespace frmStartCommon;

namespace {

const std::string CRLF = "\r\n";

// The pairs BLAST found no anchor for, at most 50 of them named.
std::string PairsWithoutAnchors(const std::string &sList) {
  std::size_t n = 0, at = 0, cut = std::string::npos;
  for (std::size_t p; (p = sList.find(CRLF, at)) != std::string::npos; at = p + 2)
    if (++n == 50) cut = p + 2;
  std::string s = "Pairs without BLAST anchors (aligned whole):" + CRLF + sList.substr(0, cut);
  if (cut != std::string::npos && cut < sList.size()) s += "... and " + std::to_string(n - 50) + " more." + CRLF;
  return s;
}

// The built-in Clustal path over the data sets: the Clustal options
// dialog, then ClustalW on every set in a private run folder.
bool ClustalSets(SeqMultData &tMult, bool bCodon, std::string &sErr, Progress &progress) {
  const std::string run = TempDir::NewRunFolder("clustal-sets");
  struct Cleanup {
    std::string s;
    ~Cleanup() {
      std::error_code ec;
      std::filesystem::remove_all(s, ec);
    }
  } cleanup{run};
  std::int32_t NumOpt = 0;
  std::string sOpt, sGuideTree;
  std::vector<std::int32_t> ArgLen;
  bool bDelGap = false;
  const std::string in = run + "/in.fas", aln = run + "/out.aln";
  // The options dialog closed without OK: nothing to say.
  if (!SeqAlignOpt::GetAlignOption(bCodon || tMult.Nuc0AA1Cod2 == 1, NumOpt, sOpt, ArgLen, in, aln, sGuideTree,
                                   bDelGap))
    return false;
  return AlignSets::AlignSetsByClustal(tMult, bCodon, NumOpt, sOpt, ArgLen, in, aln, bDelGap, tGenCode.AA, sErr,
                                       progress);
}

bool AlignSetsJob(SeqMultData &tMult, const MultJobs::JobOptions &opt, std::string &sOut, std::string &sErr,
                  Progress &progress, const std::vector<std::string> *) {
  std::int32_t kind = tMult.Nuc0AA1Cod2;
  if (kind == 2 && opt.lOption != 2) kind = 0;
  bool ok = false;
  if (opt.sOption == "CLUSTAL") {
    ok = ClustalSets(tMult, kind == 2, sErr, progress);
  } else {
    const std::int16_t prog = opt.sOption == "MUSCLE" ? ExternalAlign::kMUSCLE : ExternalAlign::kMAFFT;
    ok = frmExternalAlign::ExternalAlignProg(kind, prog, frmExternalAlign::kSeqMult, sErr, &tMult);
  }
  if (ok) {
    sOut = "All " + std::to_string(tMult.NumSet) + " data sets have been aligned (" +
           (opt.sOption.empty() ? std::string("MAFFT") : opt.sOption) + ")." + CRLF;
    if (opt.sOption != "CLUSTAL" && !frmExternalAlign::RunReport().empty())
      sOut += frmExternalAlign::RunReport() + CRLF;
  }
  return ok;
}

} // namespace

void frmStart::ConnectSearchHandlers() {
  MultJobs::SetMultRecordJob(MultJobs::kParsimonyOrAlign, false, "Align multiple sets of seqs.", &AlignSetsJob);

  On("AlignFASTA", [this] {
    RunCommand([this] {
      const bool bIsNuc = tSeq.lNumSeq > 0 && tSeq.sSeqType != "AA";
      const auto p = frmFASTA::GetFASTAParam(tSeq.lNumSeq, bIsNuc, tSeq.sSeqName);
      if (!p) return;
      // The search hears Cancel between its queries and then gives no report.
      const auto s = FastaSearch::RunFASTA(*p, tSeq, ProgressBar());
      if (s) SetDisplayText(*s);
    });
  });
  On("AlignExact", [this] {
    RunCommand([this] {
      if (tSeq.lNumSeq <= 0) {
        Ui::MsgBox("There is no sequence in ORVAK. Read in a sequence file first.", Ui::vbInformation);
        return;
      }
      const bool bIsAA = tSeq.sSeqType == "AA";
      std::int32_t lNumFlank = 0, lMinSeqLen = 0;
      std::string sMotif;
      if (!frmExactMatch::GetExactMatchParam(bIsAA, lNumFlank, lMinSeqLen, sMotif)) return;
      sMotif = mNucAAExactMatch::PrepareMotif(sMotif, bIsAA);
      std::string sNote;
      if (!bIsAA) sMotif = mNucAAExactMatch::ReadAmbiguityCodes(sMotif, sNote);
      std::vector<std::int32_t> lCount;
      std::string sReport;
      mNucAAExactMatch::ExactMatchReport(tSeq.sSeq, tSeq.sSeqName, tSeq.lNumSeq, sMotif, lNumFlank, lMinSeqLen,
                                         lCount, sReport);
      if (!sNote.empty()) sReport += "\r\n" + sNote + "\r\n";
      SetDisplayText(sReport);
      std::vector<double> x(lCount.size()), z(lCount.size());
      for (std::size_t i = 0; i < lCount.size(); ++i) {
        x[i] = static_cast<double>(i);
        z[i] = lCount[i];
      }
      GraphPort::Graph2To3(x, z, static_cast<std::int32_t>(x.size()), "MatchAt", "Freq", 9, false, false, {});
    });
  });
  On("AlignBLAST", [this] {
    RunCommand([this] {
      std::string sOut;
      if (frmLocalBLAST::DoLocalBlast(sOut)) SetDisplayText(sOut);
    });
  });
  auto External = [this](std::int16_t prog) {
    RunCommand([this, prog] {
      // One binary sequence leaves files to align, as an empty buffer does
      // (two or more are refused before this): no codons to propose.
      std::int32_t kind =
          tSeq.lNumSeq > 0 && tSeq.sSeqType != "Binary" ? ExternalAlign::KindOfType(tSeq.sSeqType) : 0;
      std::string sErr;
      const std::int16_t source = tSeq.lNumSeq > 1 ? frmExternalAlign::kBuffer : frmExternalAlign::kFiles;
      if (!frmExternalAlign::ExternalAlignProg(kind, prog, source, sErr)) {
        if (!sErr.empty()) SetDisplayText(sErr);
        return;
      }
      if (frmExternalAlign::FilesRun()) {
        SetDisplayText(frmExternalAlign::RunReport());
        if (frmExternalAlign::RunReport().find("Files not aligned:") != std::string::npos)
          Ui::MsgBox("Some files could not be aligned; the display lists them with the reasons.", Ui::vbExclamation);
        return;
      }
      // Codons aligned as plain nucleotides are non-protein now.
      PostRead::ShowMenusOfData(tSeq);
      SetStatusPanel(3, std::to_string(tSeq.lSeqLen));
      SetStatusPanel(4, std::to_string(tSeq.lNumSeq));
      // The alignment shown under a line that says what ran.
      SeqUtil::DisplaySeqData(*this, tSeq, "", frmExternalAlign::RunReport());
    });
  };
  On("AlnMAFFT", [External] { External(ExternalAlign::kMAFFT); });
  On("AlnMUSCLE", [External] { External(ExternalAlign::kMUSCLE); });
}

namespace frmStartSearch {

// The BLAST step of the distances of unaligned sequences: anchors for all
// pairs, the pairs without one named in a message.
bool Anchors(bool bProtein, const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
             std::int32_t n, double dEValue) {
  std::string sOut;
  const bool ok = BlastAnchors::GetBlastAnchors(bProtein ? 1 : 0, sSeq, sSeqName, n, sOut, dEValue, false);
  if (ok && !sOut.empty()) Ui::MsgBox(PairsWithoutAnchors(sOut), Ui::vbInformation);
  return ok;
}

} // namespace frmStartSearch
