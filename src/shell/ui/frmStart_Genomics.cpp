// Handlers of the Genomics menu, and the GenBank reader that File | Open,
// the command line, the recent-file list and the aligner reach.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

#include "formats/OpenSeq.h"
#include "genbank/GBRead.h"
#include "genbank/GBTables.h"
#include "genbank/GBTrim.h"
#include "genbank/ui/frmGBCustomSplice.h"
#include "genbank/ui/frmParseGFF.h"
#include "genbank/ui/frmReadGBHuge.h"
#include "genbank/ui/frmTrimLOCUS.h"
#include "genome/FiveUTR.h"
#include "genome/GeneLocation.h"
#include "genome/Homologues.h"
#include "genome/SkewAnalysis.h"
#include "genome/ui/frmAnalyze5UTR.h"
#include "genome/ui/frmGCSkew.h"
#include "seqdata/PostRead.h"
#include "seqdata/SeqData.h"
#include "seqdata/SeqMeasure.h"
#include "platform/Ui.h"
#include "util/CancelProgress.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"
#include "util/mORVAK.h"

#include <algorithm>

using namespace frmStartCommon;

namespace {

std::string AskGenBankFile() {
  return FileUtil::GetFileNameDlg("Open GenBank file", "gb,gbk,gbff", 1, mORVAK::objIni().GetDefaultOpenDir(), "");
}

bool HaveSequences() {
  if (tSeq.lNumSeq > 0) return true;
  Ui::MsgBox("Please first read in a sequence file before clicking this menu.", Ui::vbInformation);
  return false;
}

} // namespace

void frmStart::ConnectGenomicsHandlers() {
  mGB::SetWhat2XDialog(
      [](const GBIndexData &idx, mGB::What2XChoice &c) { return frmReadGBHuge::GetWhat2X(idx, c); });
  mGB::SetCustomSpliceWindow([](SeqData &seq) { return frmGBCustomSplice::CustomSplicing(seq); });
  OpenSeq::InstallGenBankReader([](const std::string &sPath, bool bAdd) { return mGB::ReadGenBankFile(sPath, bAdd); });
  On("GenomeAc", [this] {
    RunCommand([this] {
      if (!HaveSequences() || RefuseAminoAcids()) return;
      SkewAnalysis::GCSkewOpt o;
      if (!frmGCSkew::GetGCSkewOpt(tSeq.lSeqLen, tSeq.lNumSeq, tSeq.sSeqName, o)) return;
      std::string sReport;
      CancelOnValue cancel(ProgressBar());
      if (SkewAnalysis::RunSkew(tSeq, o, mORVAK::sCurFile, sReport, &cancel)) SetDisplayText(sReport, 10.0);
    });
  });
  On("GenomeZ", [this] {
    RunCommand([this] {
      if (!HaveSequences() || RefuseAminoAcids()) return;
      SkewAnalysis::ZCurveOpt o;
      if (!frmGCSkew::GetZCurveOpt(tSeq.lSeqLen, tSeq.lNumSeq, tSeq.sSeqName, o)) return;
      std::string sPanel;
      if (SkewAnalysis::RunZCurve(tSeq, o, sPanel)) SetDisplayText(sPanel, 10.0);
    });
  });
  On("Genome5UTR", [this] {
    RunCommand([this] {
      if (const std::string why = FiveUTR::BufferProblem(tSeq); !why.empty()) {
        Ui::MsgBox(why, Ui::vbOKOnly);
        return;
      }
      FiveUTR::UTROpt o;
      if (!frmAnalyze5UTR::Get5UTR_Param(o)) return;
      try {
        CancelOnValue cancel(ProgressBar());
        SetDisplayText(FiveUTR::Run5UTR(tSeq, o, &cancel), 10.0);
      } catch (const OrvakError &e) {
        // Too few matches, or lengths that cannot work: told in words.
        if (e.Number != ErrHandler::errOwnCheck) throw;
        Ui::MsgBox(e.Description, Ui::vbInformation);
      }
    });
  });
  On("GenomeDist2Prev", [this] {
    RunCommand([this] {
      if (tSeq.lNumSeq > 0 &&
          Ui::MsgBox("For conserving memory, sequences in ORVAK's buffer will be cleared. Proceed?", Ui::vbYesNo) !=
              Ui::vbYes)
        return;
      const std::string sPath = FileUtil::GetFileNameDlg("Open Genome/Chromosome File in GenBank format", "gb,gbk", 1,
                                                         mORVAK::objIni().GetDefaultOpenDir(), "");
      if (sPath.empty()) return;
      SeqData genes;
      std::string sOut;
      CancelOnValue cancel(ProgressBar());
      const bool bOK = mGenomics::GeneDist2Prev(sPath, genes, sOut, &cancel);
      if (!bOK || genes.lNumSeq == 0) {
        if (!sOut.empty()) SetDisplayText(sOut, 10.0); // a failure told in a message box keeps the report
        return;
      }
      // The old buffer goes only now that a genome has given its genes: a
      // cancelled file dialog or an unreadable file leaves it (and Restore)
      // as it was. The CDSs stay in the buffer, names with location IDs.
      SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
      mORVAK::sCurFile = sPath;
      tSeq = std::move(genes);
      tSeq.lSeqLen = 0;
      for (const auto &s : tSeq.sSeq) tSeq.lSeqLen = std::max<std::int32_t>(tSeq.lSeqLen, static_cast<std::int32_t>(s.size()));
      PostRead::Flags f;
      f.bAskType = f.bClearSaved = f.bStatus = true;
      if (!PostRead::PostProcessSeq(tSeq, f, 0, sPath, ""))
        Ui::MsgBox("Failed to postprocess the sequences.", Ui::vbInformation);
      SetDisplayText(sOut, 10.0);
    });
  });
  On("GenomeExtractHomo", [this] {
    RunCommand([this] {
      const std::string E =
          "This function is used when\r\n1) you have read in a file with a large number of sequences,\r\n2) some, "
          "but not all, of the sequences are homologous (e.g., sequences 1,3,9,10 are homologues, sequences "
          "4,5,12,16,18 are homologous, and so on),\r\n";
      const std::string E3 = "3) you want to extract these different groups of homologous sequences and save into "
                             "different files in FASTA format.";
      if (tSeq.lNumSeq == 0) {
        Ui::MsgBox(E + E3 + "\r\n\r\nPlease first read in a sequence file before clicking this menu.",
                   Ui::vbInformation);
        return;
      }
      if (tSeq.lNumSeq < 10) {
        Ui::MsgBox(E + E3 + "\r\n\r\nWith " + std::to_string(tSeq.lNumSeq) +
                       " sequences read into ORVAK, you do not need this function",
                   Ui::vbInformation);
        return;
      }
      if (Ui::MsgBox(E + E3 + " Is this what you want to do?", Ui::vbYesNo | Ui::vbQuestion) != Ui::vbYes) return;
      const auto sAns = Ui::InputBox("Input a cut-off e-value", "Input", "1");
      if (!sAns || sAns->empty()) return; // Cancel
      double dEValue = 0;
      if (!StrUtil::ReadNumber(*sAns, dEValue) || dEValue <= 0) {
        Ui::MsgBox("The cut-off e-value must be a positive number.", Ui::vbInformation);
        return;
      }
      std::string sFolder = mORVAK::objIni().GetDefaultSaveDir();
      if (sFolder.empty()) sFolder = ".";
      std::string sOut;
      bool bNone = false;
      const bool bOK = mBlastAnchoredPairwiseAlign::ExtractHomologues(
          tSeq.sSeqType == "AA" ? 1 : 0, tSeq.sSeq, tSeq.sSeqName, tSeq.lNumSeq, sOut, dEValue,
          sFolder, bNone, &ProgressBar());
      if (bNone) {
        Ui::MsgBox("Sequences too diverged (Can't detect sequence homology). No group was formed and no file was "
                   "written.",
                   Ui::vbInformation);
        return;
      }
      if (!bOK && sOut.empty()) return; // a save cancelled after its message
      if (!bOK) Ui::MsgBox(sOut, Ui::vbInformation);
      SetDisplayText(sOut, 10.0);
    });
  });
  // Seq. Analysis | Align alternative splicing isoforms: exons of one gene
  // laid out isoform by isoform.
  On("AnaAlnIsoform", [this] {
    RunCommand([this] {
      if (!HaveSequences()) return;
      // Names without exon numbers would give a blank gene and a table of
      // "Skipped": say what the names need and leave the panel alone.
      const std::string sProblem = SeqUtilDepend::IsoformNamesProblem(tSeq.sSeqName, tSeq.lNumSeq);
      if (!sProblem.empty()) {
        Ui::MsgBox(sProblem, Ui::vbInformation);
        return;
      }
      std::vector<std::int32_t> len(static_cast<std::size_t>(tSeq.lNumSeq));
      for (std::int32_t i = 0; i < tSeq.lNumSeq; ++i)
        len[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(tSeq.sSeq[static_cast<std::size_t>(i)].size());
      std::string sOut;
      SeqUtilDepend::AlignIsoformExons(tSeq.sSeqName, len, tSeq.lNumSeq, sOut);
      SetDisplayText(sOut, 10.0);
    });
  });
  On("GenomeGeneInfo", [this] {
    RunCommand([this] {
      const std::string sPath = AskGenBankFile();
      if (sPath.empty()) return;
      std::string sOut;
      CancelOnValue cancel(ProgressBar());
      if (mGB::ListGeneInfo(sPath, sOut, &cancel)) SetDisplayText(sOut, 10.0);
    });
  });
  On("GenomicsGetLocusInfo", [this] {
    RunCommand([this] {
      const std::string sPath = AskGenBankFile();
      if (sPath.empty()) return;
      std::string sOut;
      CancelOnValue cancel(ProgressBar());
      if (mGB::ListLocusInfo(sPath, sOut, &cancel)) SetDisplayText(sOut, 10.0);
    });
  });
  On("ToolTrimLOCUS", [this] {
    RunCommand([this] {
      std::uint8_t DEF1ORG2 = 1;
      std::string sFileGB, sSearch;
      bool bKeep = true;
      // A cancelled pass writes nothing: the trimmed file is put in place
      // only once it is whole, and an older one stays.
      CancelOnValue cancel(ProgressBar());
      if (frmTrimLOCUS::GetParamTrimLOCUS(DEF1ORG2, sFileGB, sSearch, bKeep))
        mGB::TrimLOCUS(sFileGB, DEF1ORG2, sSearch, bKeep, &cancel);
    });
  });
  On("FileExtractGFF", [this] {
    RunCommand([this] {
      std::vector<std::string> seq, name;
      std::int32_t n = 0;
      std::string sOut;
      if (!frmParseGFF::ExtractGFF(seq, name, n, sOut)) return;
      SetDisplayText(sOut, 10.0);
      if (n <= 0) return;
      // The buffer is replaced only when something was extracted.
      SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
      tSeq.sSeq = std::move(seq);
      tSeq.sSeqName = std::move(name);
      tSeq.lNumSeq = n;
      tSeq.lSeqLen = static_cast<std::int32_t>(tSeq.sSeq[0].size());
      PostRead::Flags f;
      f.bIdentical = f.bDupNames = n < PostRead::kMaxSeqForDupCheck;
      f.bAskType = f.bClearSaved = f.bRecent = f.bDisplay = f.bStatus = true;
      if (!PostRead::PostProcessSeq(tSeq, f, 0, "", ""))
        Ui::MsgBox("Failed to postprocess the sequences.", Ui::vbInformation);
    });
  });
}
