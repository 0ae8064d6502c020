// Outside likelihood and phylogeny programs: Phylogenetics | Run external
// programs (PHYLIP and PhyML front ends), PhyML and the recoded-amino-acid
// ProtML under Maximum Likelihood.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

#include "likelihood/ui/frmCntML.h"
#include "likelihood/ui/frmExternal.h"
#include "shell/OpenOtherData.h"
#include "likelihood/ui/frmPhyML.h"
#include "platform/Ui.h"
#include "seqdata/SeqData.h"
#include "util/FileUtil.h"
#include "util/mORVAK.h"

using namespace frmStartCommon;

namespace {

// The checks PhyML and ProtML share; false when the command stops.
bool CheckTreeData() {
  if (tSeq.lNumSeq == 0) {
    Ui::MsgBox("Please read a sequence file first.", Ui::vbInformation, "ORVAK");
    return false;
  }
  if (tSeq.lNumSeq < 3) {
    Ui::MsgBox("You must have at least three sequences to make a tree.", Ui::vbInformation, "ORVAK");
    return false;
  }
  if (!tSeq.bAligned) {
    Ui::MsgBox("The sequences are not aligned. Operation aborted.", Ui::vbOKOnly, "ORVAK");
    return false;
  }
  return true;
}

} // namespace

void frmStart::ConnectOutsideMLHandlers() {
  // File | Open other molecular data file, continuous characters.
  OpenOtherData::Installed().readContCharFile = &frmCntML::ReadContCharFile;
  On("PhyRunExternal", [this] {
    if (tSeq.lNumSeq == 0 && tSeqMult.NumSet == 0) {
      Ui::MsgBox("You have not read in a sequence file yet. Open a sequence file first.", Ui::vbInformation, "ORVAK");
      return;
    }
    std::string sOut;
    if (!frmExternal::RunExternal(sOut)) {
      Ui::MsgBox("The outside program could not be run.", Ui::vbInformation, "ORVAK");
      return;
    }
    // Without a report (Cancel, a program not found) the display keeps
    // what it shows.
    if (sOut.empty()) return;
    SetDisplayText(sOut);
    if (Ui::MsgBox("Do you wish to save the output?", Ui::vbYesNo + Ui::vbQuestion, "ORVAK") == Ui::vbYes) {
      const std::string sPath =
          FileUtil::GetFileNameDlg("Save to..", "txt,out", 2, mORVAK::objIni().GetDefaultSaveDir(), "");
      // A write that fails names the file, says why and keeps the old one.
      if (!sPath.empty()) ErrHandler::SaveStep(sPath, [&] { FileUtil::WriteTextFile(sPath, sOut); });
    }
  });
  On("PhyPhyML", [this] {
    if (!CheckTreeData()) return;
    // Without a report (the window closed, a run cancelled, no program
    // located) the window has said what there was to say, and the display
    // keeps what it shows.
    std::string sOut;
    if (frmPhyMLEntry::DoPhyMLexe(sOut))
      SetDisplayText(sOut);
  });
  On("PhylMLProtML", [this] {
    if (!CheckTreeData()) return;
    if (tSeq.sSeqType != "AA") {
      Ui::MsgBox("This function is for highly diverged amino acid sequences, but the sequences in the buffer are "
                 "nucleotide sequences. If the nucleotide sequences are coding, you may translate it into amino acid "
                 "sequences by clicking 'Sequences|Work on Amino Acid Sequence'.",
                 Ui::vbInformation, "ORVAK");
      return;
    }
    if (Ui::MsgBox("ProtML is for increasing the phylogenetic signals in highly diverged amino acid sequences to "
                   "resolve relationships among deep nodes. It degenerates 20 amino acids into four groups "
                   "(Large-Polar, Small-Polar, Large-Nonpolar and Small-Nonpolar), which renders amino acid "
                   "sequences to the equivalent of nucleotide sequences and can be analyzed by nucleotide-based "
                   "substitution models. This recoding tends to increase phylogenetic resolution for deep nodes but "
                   "substantially reduce phylogenetic resolution for shallow part of the tree. Thus, you should look "
                   "only at the deep part of the resulting phylogeny. Proceed?",
                   Ui::vbYesNo, "ORVAK") == Ui::vbNo)
      return;
    std::string sOut;
    if (frmPhyMLEntry::DoProtML(sOut))
      SetDisplayText(sOut);
  });
}
