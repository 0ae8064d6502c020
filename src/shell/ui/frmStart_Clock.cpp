// Handlers of Phylogenetics | Test Molecular Clock, Relative-rate test and
// Distance-based dating, and the clock analyses that distance matrices
// from File | Open other molecular data file reach.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

#include "clock/mCalendar.h"
#include "clock/mCodRates.h"
#include "clock/ui/frmClockLS.h"
#include "clock/ui/frmDatingLS.h"
#include "clock/ui/frmMLClockOptions.h"
#include "clock/ui/frmRATest.h"
#include "clock/ui/frmTipDatingLS.h"
#include "likelihood/BestModelSession.h"
#include "platform/Ui.h"
#include "seqdata/SeqData.h"
#include "shell/OpenOtherData.h"
#include "util/ErrHandler.h"

using namespace frmStartCommon;

namespace {

constexpr const char *kCrLf = "\r\n";

const std::string kAlignFirst = std::string("Please align the sequences first by clicking") + kCrLf + kCrLf +
                                "  Alignment|MAFFT (nuc, AA, and codon alignment)";

std::string NoSequenceForDating() {
  return std::string("There is no sequence in ORVAK.") + kCrLf + kCrLf +
         "1. If you want to perform dating based on a distance matrix, please click 'File|Open other molecular data "
         "file' to read in a distance matrix in PHYLIP format." +
         kCrLf +
         "2. If you wish to perform dating with aligned sequences, click 'File|Open standard sequence file' to input "
         "the sequences first";
}

// The checks both dating entries make before their window opens.
bool BufferReadyForDating() {
  if (tSeq.lNumSeq == 0) {
    Ui::MsgBox(NoSequenceForDating(), Ui::vbInformation);
    return false;
  }
  if (!tSeq.bAligned) {
    Ui::MsgBox("The sequences are not aligned. Operation aborted.", Ui::vbOKOnly);
    return false;
  }
  return !RefuseFewerThanThree();
}

std::int16_t KindOfBuffer() { return tSeq.sSeqType == "AA" ? ClockCommon::kAA : ClockCommon::kNuc; }

// The dating windows' status 2: the error line, then the partial report.
void ShowDatingResult(frmStart *w, std::int16_t status, const std::string &sOut, const std::string &sErr) {
  if (status == ClockCommon::kDone) {
    w->SetDisplayText(sOut);
  } else if (status == ClockCommon::kError) {
    Ui::MsgBox("The analysis did not finish.", Ui::vbInformation);
    w->SetDisplayText(sOut + kCrLf + kCrLf + sErr);
  }
}

} // namespace

void frmStart::ConnectClockHandlers() {
  On("PhylMolClockLS", [this] {
    RunCommand([this] {
      if (tSeq.lNumSeq == 0) {
        Ui::MsgBox("There is no sequence to test the molecular clock hypothesis.", Ui::vbInformation);
        return;
      }
      if (!tSeq.bAligned) {
        Ui::MsgBox(kAlignFirst, Ui::vbInformation);
        return;
      }
      if (RefuseFewerThanThree()) return;
      std::int16_t status = 1;
      std::string sOut, sErr;
      if (frmClockLS::ClockTestLS(KindOfBuffer(), status, tSeq.sSeqName, tSeq.lNumSeq, sOut, sErr, nullptr,
                                  &tSeq.sSeq, tSeq.lSeqLen))
        SetDisplayText(sOut);
      else if (status == ClockCommon::kError)
        SetDisplayText(sErr + kCrLf + kCrLf + "Partial output:" + kCrLf + kCrLf + sOut);
    });
  });
  On("PhylMolClockLRT", [this] {
    RunCommand([this] {
      if (tSeq.lNumSeq == 0) {
        Ui::MsgBox("There is no sequence to test the molecular clock hypothesis.", Ui::vbInformation);
        return;
      }
      if (tSeq.sSeqType == "AA") {
        Ui::MsgBox("This test is used only for nucleotide sequences, but ORVAK reports that you have amino acid "
                   "sequences.",
                   Ui::vbInformation);
        return;
      }
      if (!tSeq.bAligned) {
        Ui::MsgBox(kAlignFirst, Ui::vbInformation);
        return;
      }
      if (RefuseFewerThanThree()) return;
      // The same question, with buttons that say what they do, as the
      // best-model search asks before its baseml runs.
      if (!BestModel::GoOnDespiteIndels())
        return;
      std::string sOut, sErr;
      if (frmMLClockOptions::TestClock(tSeq.sSeq, tSeq.sSeqName, tSeq.lNumSeq, tSeq.lSeqLen, sOut, sErr))
        SetDisplayText(sOut + kCrLf + kCrLf + "Used source code in PAML by Ziheng Yang.");
      else if (!sErr.empty())
        SetDisplayText(sErr);
    });
  });
  On("PhylRATest", [this] {
    RunCommand([this] {
      if (!tSeq.bIsDNA || tSeq.lNumSeq == 0) {
        Ui::MsgBox("This test is for nucleotide sequences only.", Ui::vbInformation);
        return;
      }
      if (!tSeq.bAligned) {
        Ui::MsgBox(kAlignFirst, Ui::vbInformation);
        return;
      }
      if (tSeq.lNumSeq < 3) {
        Ui::MsgBox("The relative-rate test needs three sequences: two ingroup sequences and an outgroup.",
                   Ui::vbInformation);
        return;
      }
      const bool bIsCodonSeq = tSeq.sSeqType != "NonProtein";
      std::int32_t i1 = 0, i2 = 0, o = 0;
      bool bCodonToo = false;
      if (frmRATest::GetRASeq(tSeq.sSeqName, tSeq.lNumSeq, i1, i2, o, bIsCodonSeq, bCodonToo)) {
        SetStatusPanel(3, "Running...");
        // The panel names the length again however the test ends (a
        // Cancel passes through here).
        struct LengthBack {
          frmStart &w;
          ~LengthBack() { w.SetStatusPanel(3, std::to_string(tSeq.lSeqLen)); }
        } lengthBack{*this};
        std::string sOut;
        try {
          mCodRates::RunRATest(tSeq.lSeqLen, tSeq.sSeqName[static_cast<std::size_t>(i1)],
                               tSeq.sSeq[static_cast<std::size_t>(i1)], tSeq.sSeqName[static_cast<std::size_t>(i2)],
                               tSeq.sSeq[static_cast<std::size_t>(i2)], tSeq.sSeqName[static_cast<std::size_t>(o)],
                               tSeq.sSeq[static_cast<std::size_t>(o)], sOut, &ProgressBar(),
                               bIsCodonSeq && bCodonToo);
          SetDisplayText(sOut);
        } catch (const OrvakError &e) {
          // Three sequences that give no test are refused in words (the
          // test's own refusals), and the report stays.
          if (e.Number != ErrHandler::errInvalidArgument || e.Source != "RunRATest")
            throw;
          Ui::MsgBox(e.Description, Ui::vbInformation);
        }
      }
      SetStatusPanel(3, std::to_string(tSeq.lSeqLen));
      SetStatusPanel(4, std::to_string(tSeq.lNumSeq));
    });
  });
  On("PhylDistDatingInternalNodeCalibration", [this] {
    RunCommand([this] {
      if (!BufferReadyForDating())
        return;
      std::int16_t status = 1;
      std::string sOut, sErr;
      frmDatingLS::RunDatingLS(KindOfBuffer(), status, tSeq.sSeqName, tSeq.lNumSeq, sOut, sErr, nullptr, &tSeq.sSeq,
                               tSeq.lSeqLen);
      ShowDatingResult(this, status, sOut, sErr);
    });
  });
  On("PhylDistTipDating", [this] {
    RunCommand([this] {
      if (!BufferReadyForDating())
        return;
      std::vector<double> dates;
      std::string sMsg;
      if (!mCalendar::TipDatesFromNames(tSeq.sSeqName, dates, sMsg, [] {
            return Ui::MsgBox(mCalendar::kDotFormQuestion, Ui::vbYesNo | Ui::vbQuestion, "Input") == Ui::vbYes;
          })) {
        Ui::MsgBox(sMsg, Ui::vbInformation);
        return;
      }
      std::int16_t status = 1;
      std::string sOut, sErr;
      frmTipDatingLS::RunTipDatingLS(KindOfBuffer(), status, tSeq.sSeqName, tSeq.lNumSeq, dates, sOut, sErr, nullptr,
                                     &tSeq.sSeq, tSeq.lSeqLen);
      ShowDatingResult(this, status, sOut, sErr);
    });
  });

  // Distance matrices from File | Open other molecular data file.
  OpenOtherData::Services &svc = OpenOtherData::Installed();
  svc.clockTest = [](std::int16_t &status, const std::vector<std::string> &names, std::int32_t n,
                     const std::vector<std::vector<double>> &mats, std::string &sOut, std::string &sErr) {
    return frmClockLS::ClockTestLS(ClockCommon::kMat, status, names, n, sOut, sErr, &mats, nullptr, 0);
  };
  svc.dating = [](std::int16_t &status, const std::vector<std::string> &names, std::int32_t n,
                  const std::vector<std::vector<double>> &mats, std::string &sOut, std::string &sErr) {
    return frmDatingLS::RunDatingLS(ClockCommon::kMat, status, names, n, sOut, sErr, &mats, nullptr, 0);
  };
  svc.tipDating = [](std::int16_t &status, const std::vector<std::string> &names, std::int32_t n,
                     const std::vector<double> &dates, const std::vector<std::vector<double>> &mats,
                     std::string &sOut, std::string &sErr) {
    return frmTipDatingLS::RunTipDatingLS(ClockCommon::kMat, status, names, n, dates, sOut, sErr, &mats, nullptr, 0);
  };
}
