// The genetic code declared for many FASTA files becomes the current code
// and the buffer's type only once the files have been run; a command that
// ends earlier (its dialog cancelled, a report that could not be written and
// was given up, a reference that cannot be read) leaves both as they were.
#include "CodonTestSupport.h"
#include "codonusage/mCAI.h"
#include "codonusage/mCodonUsage.h"
#include "codonusage/mITE.h"
#include "codonusage/mRSCU.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace CodonTest;

namespace {

enum class Cmd { RSCU, CAI, ITE };
enum class Road {
  kRun,          // the files are run to the end
  kCancelled,    // the dialog ends without a run
  kWriteGivenUp, // the first report cannot be written, and Cancel is answered
  kBadReference, // the one reference for all files cannot be read
};

void RunCommand(Cmd cmd, Road road, const std::vector<std::string> &files, const std::string &sRef) {
  const bool bGo = road != Road::kCancelled;
  switch (cmd) {
  case Cmd::RSCU:
    mRSCU::RSCUCommand(tSeq, [&](mRSCU::RSCUParam &p) {
      p.NumFile = static_cast<std::int32_t>(files.size());
      p.FileArray = files;
      p.iFilesGenCode = 2;
      return bGo;
    });
    break;
  case Cmd::CAI:
    mCAI::CAICommand(tSeq, [&](mCAI::CAIParam &p) {
      p.wSortedByCod.assign(64, 0.5);
      p.sRefSpecies = "Testus";
      p.NumFile = static_cast<std::int32_t>(files.size());
      p.FileArray = files;
      p.iFilesGenCode = 2;
      return bGo;
    });
    break;
  case Cmd::ITE:
    mITE::ITECommand(tSeq, [&](mITE::ITEParam &p) {
      p.sRefPath = sRef;
      p.lMinLen = 3;
      p.bMultFile = true;
      p.files = files;
      p.iFilesGenCode = 2;
      return bGo;
    });
    break;
  }
}

// Where the first report of a command goes.
std::string FirstReport(Cmd cmd, const std::string &sFile) {
  switch (cmd) {
  case Cmd::RSCU: return sFile + "_RSCU.txt";
  case Cmd::CAI: return sFile + ".CAI.txt";
  case Cmd::ITE: break;
  }
  return sFile.substr(0, sFile.rfind('.')) + "_Out.txt";
}

} // namespace

TEST(FastaFilesCode, TakenOnlyByARunThatWentThrough) {
  const struct {
    const char *sWhat;
    Cmd cmd;
    Road road;
    bool bTaken;
  } cases[] = {
      {"RSCU run", Cmd::RSCU, Road::kRun, true},
      {"RSCU dialog cancelled", Cmd::RSCU, Road::kCancelled, false},
      {"RSCU report given up", Cmd::RSCU, Road::kWriteGivenUp, false},
      {"CAI run", Cmd::CAI, Road::kRun, true},
      {"CAI dialog cancelled", Cmd::CAI, Road::kCancelled, false},
      {"CAI report given up", Cmd::CAI, Road::kWriteGivenUp, false},
      {"ITE run", Cmd::ITE, Road::kRun, true},
      {"ITE dialog cancelled", Cmd::ITE, Road::kCancelled, false},
      {"ITE report given up", Cmd::ITE, Road::kWriteGivenUp, false},
      {"ITE reference unreadable", Cmd::ITE, Road::kBadReference, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.sWhat);
    UseCode(1);
    TestSupport::ScratchDir dir;
    // UGA is a stop in the standard code and tryptophan in the vertebrate
    // mitochondrial one (NCBI table 2).
    const std::string a = dir.Write("a.fas", ">x\nAUGUGGUGAAAAAAGUAA\n");
    const std::string b = dir.Write("b.fas", ">y\nAUGAAAAAGUGGUGAUAA\n");
    std::string sRefText = "#Testus minimus\r\n#AA Codon N_HEG  N_LEG\r\n";
    for (int i = 0; i < 64; ++i)
      sRefText += std::string(1, tGenCode.AA[i]) + "\t" + mCodonUsage::CodonNames()[i] + "  100 100\r\n";
    if (c.road == Road::kBadReference) sRefText = "not a reference\r\n";
    const std::string sRef = dir.Write("ref.ITE", sRefText);
    if (c.road == Road::kWriteGivenUp) std::filesystem::create_directory(FirstReport(c.cmd, a));
    Ui::ScopedScriptedUi ui; // a write failure is answered with its default, Cancel
    ScopedRecordingShell shell;
    shell->SetMenuCaption("SeqChType", "Change Seq. Type (Current: Standard)");
    tSeq = Coding({"AUGAAAUUUGGG"});

    RunCommand(c.cmd, c.road, {a, b}, sRef);

    EXPECT_EQ(tSeq.sSeqType, c.bTaken ? "VertMtDNA" : "Standard");
    EXPECT_EQ(tGenCode.lNCBITable, c.bTaken ? 2 : 1);
    EXPECT_EQ(shell->MenuCaption("SeqChType"),
              std::string("Change Seq. Type (Current: ") + (c.bTaken ? "VertMtDNA" : "Standard") + ")");
    // The road ended where the case says.
    if (c.road == Road::kWriteGivenUp) EXPECT_EQ(ui->messages.at(0).sTitle, "File not written");
    if (c.road == Road::kBadReference) EXPECT_EQ(ui->messages.size(), 1u);
    if (c.bTaken) EXPECT_TRUE(std::filesystem::is_regular_file(FirstReport(c.cmd, b)));
    if (c.cmd == Cmd::RSCU && c.bTaken) {
      // The files were counted under their own code.
      const std::string r = TestSupport::ReadAll(FirstReport(c.cmd, a));
      EXPECT_NE(r.find("  UGA   W "), std::string::npos) << r;
    }
  }
  tSeq = SeqData{};
  UseCode(1);
}
