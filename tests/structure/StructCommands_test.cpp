// The Structure-menu commands as the main window runs them: buffer checks,
// the dialog's checks, questions and files through the scripted Ui port.
#include "TestSupport.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "seqdata/mAACod.h"
#include "structure/RnaParams.h"
#include "structure/SecondaryStruct.h"
#include "structure/StructCommands.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

namespace {

using StructCommands::MFEParam;

SeqData Buffer(std::vector<std::string> seq, std::string type = "NonProtein") {
  SeqData b;
  b.lNumSeq = static_cast<int32_t>(seq.size());
  for (size_t k = 0; k < seq.size(); ++k) {
    b.sSeqName.push_back("s" + std::to_string(k + 1));
    b.lSeqLen = std::max<int32_t>(b.lSeqLen, static_cast<int32_t>(seq[k].size()));
  }
  b.sSeq = std::move(seq);
  b.sSeqType = std::move(type);
  return b;
}

// What a command that reads one file did with a file of the given text
// (written into dir and chosen in its Open dialog) while the panel held
// "a report": the panel afterwards, what it said and what it asked.
struct FileRun {
  std::string path, sDisplay;
  std::vector<Ui::ScriptedUi::Message> messages;
  std::vector<std::string> inputPrompts;
  std::size_t nFileRequests = 0;
};

FileRun RunOnFile(void (*command)(), const TestSupport::ScratchDir &dir, const std::string &name,
                  const std::string &text) {
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  shell->sDisplay = "a report";
  FileRun r;
  r.path = dir.Write(name, text);
  ui->QueueFile(r.path);
  command();
  r.sDisplay = shell->sDisplay;
  r.messages = ui->messages;
  r.inputPrompts = ui->inputPrompts;
  r.nFileRequests = ui->fileRequests.size();
  return r;
}

TEST(MFEDialogChecks, MessagesAndQuestions) {
  Ui::ScopedScriptedUi ui;
  MFEParam p;
  EXPECT_FALSE(StructCommands::CheckMFEParam("warm", false, "", "", p));
  EXPECT_EQ(ui->messages.back().sPrompt, "Temperature should be numeric. The folding temperature (degrees Celsius) "
                                         "must be a number from 0 to 100; \"warm\" is not.");
  EXPECT_TRUE(StructCommands::CheckMFEParam("42.5", false, "x", "y", p)); // window texts not read
  EXPECT_EQ(p.FoldT, 42.5);
  EXPECT_FALSE(StructCommands::CheckMFEParam("37", true, "9", "1", p));
  EXPECT_EQ(ui->messages.back().sPrompt, "MFE with a window size less than 10 is hardly meaningful. The window size "
                                         "must be a whole number from 10 to 5000; \"9\" is not.");
  ui->QueueAnswer(Ui::vbNo);
  EXPECT_FALSE(StructCommands::CheckMFEParam("37", true, "15", "1", p));
  ui->QueueAnswer(Ui::vbYes);
  EXPECT_TRUE(StructCommands::CheckMFEParam("37", true, "40", "25", p));
  EXPECT_EQ(p.StepSize, 20);
  EXPECT_EQ(ui->messages.back().sPrompt.rfind("Step size generally should be less", 0), 0u);
  EXPECT_TRUE(StructCommands::CheckMFEParam("37", true, " 1e2 ", "3", p));
  EXPECT_EQ(p.WindowSize, 100);
  EXPECT_EQ(p.StepSize, 3);
}

// Every box of the dialog takes its number exactly or refuses it in words
// naming the range; nothing is rounded, wrapped or read as 0, and a
// refusal leaves the choices as they were.
TEST(MFEDialogChecks, EveryBoxRefusesWhatItDoesNotTakeInWords) {
  const std::string digits(10000, '9');
  const char *kTemp = "The folding temperature (degrees Celsius) must be a number from 0 to 100; ";
  const char *kWin = "The window size must be a whole number from 10 to 5000; ";
  const char *kStep = "The step size must be a whole number from 1 to 5000; ";
  struct Case {
    std::string sT, sWin, sStep;
    std::string sWhy; // "" when taken
  } cases[] = {
      {"", "40", "1", std::string("Temperature should be numeric. ") + kTemp + "Nothing was typed."},
      {"1e9", "40", "1", std::string(kTemp) + "\"1e9\" is not."},
      {"99999999999", "40", "1", std::string(kTemp) + "\"99999999999\" is not."},
      {"1e308", "40", "1", std::string(kTemp) + "\"1e308\" is not."},
      {"-1", "40", "1", std::string(kTemp) + "\"-1\" is not."},
      {"37", "abc", "1", std::string("Window size should be an integer. ") + kWin + "\"abc\" is not."},
      {"37", "", "1", std::string("Window size should be an integer. ") + kWin + "Nothing was typed."},
      {"37", "40.5", "1", std::string(kWin) + "\"40.5\" is not."},
      {"37", "32768", "1", std::string(kWin) + "\"32768\" is not."},
      {"37", "1e9", "1", std::string(kWin) + "\"1e9\" is not."},
      {"37", "99999999999", "1", std::string(kWin) + "\"99999999999\" is not."},
      {"37", "-1", "1", "MFE with a window size less than 10 is hardly meaningful. " + std::string(kWin) +
                            "\"-1\" is not."},
      {"37", digits, "1", std::string(kWin) + "\"" + digits.substr(0, 40) + "...\" is not."},
      {"37", "40", "0", std::string(kStep) + "\"0\" is not."},
      {"37", "40", "3.5", std::string(kStep) + "\"3.5\" is not."},
      {"37", "40", "1e308", std::string(kStep) + "\"1e308\" is not."},
      {"37", "40", "x", std::string("Step size should be an integer. ") + kStep + "\"x\" is not."},
      {"0", "5000", "1", ""},
      {"100", "40", "20", ""},
  };
  for (const Case &c : cases) {
    Ui::ScopedScriptedUi ui;
    MFEParam p;
    p.FoldT = -5;
    p.WindowSize = -6;
    p.StepSize = -7;
    const bool ok = StructCommands::CheckMFEParam(c.sT, true, c.sWin, c.sStep, p);
    EXPECT_EQ(ok, c.sWhy.empty()) << c.sT << "|" << c.sWin.substr(0, 20) << "|" << c.sStep;
    if (!c.sWhy.empty()) {
      ASSERT_EQ(ui->messages.size(), 1u);
      EXPECT_EQ(ui->messages.back().sPrompt, c.sWhy);
      continue;
    }
    EXPECT_TRUE(ui->messages.empty());
    EXPECT_EQ(p.FoldT, std::stod(c.sT));
    EXPECT_EQ(p.WindowSize, std::stoi(c.sWin));
    EXPECT_EQ(p.StepSize, std::stoi(c.sStep));
  }
}

TEST(AnaRNAMFECommand, WholeSequencesAndCancel) {
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  shell->sDisplay = "old report";
  const SeqData buf = Buffer({"GGGGAAAACCCC", "AAAA"});
  StructCommands::AnaRNAMFE(buf, [](MFEParam &) { return false; });
  EXPECT_EQ(shell->sDisplay, "old report"); // a cancelled dialog keeps the panel
  StructCommands::AnaRNAMFE(buf, [](MFEParam &p) {
    p.bNoLonelyPair0Yes1No = 1;
    return true;
  });
  // The report names the parameter set, as the energy report does.
  EXPECT_EQ(shell->sDisplay, "Minimum free energy folding by ORVAK's own RNA folding library (Turner 2004 "
                             "nearest-neighbour parameters).\r\nFolding temperature: 37 degrees Celsius\r\n"
                             "s1   -5.40 ((((....))))\r\ns2    0.00 ....\r\n");
  StructCommands::AnaRNAMFE(buf, [](MFEParam &p) {
    p.bSlidingWindow = true;
    p.WindowSize = 10;
    p.StepSize = 2;
    return true;
  });
  EXPECT_EQ(shell->sDisplay.rfind("Minimum free energy folding by ORVAK's own RNA folding library (Turner 2004 "
                                  "nearest-neighbour parameters).\r\nFolding temperature: 37 degrees Celsius\r\n"
                                  "Minimum folding energy based on window size of 10, and step size of 2\r\n",
                                  0),
            0u)
      << shell->sDisplay;
  StructCommands::AnaRNAMFE(Buffer({std::string(201, 'A')}), [](MFEParam &) { return false; });
  EXPECT_EQ(ui->messages.back().sPrompt.rfind("This function is slow with long sequences.", 0), 0u);
  StructCommands::AnaRNAMFE(SeqData{}, [](MFEParam &) { return true; });
  EXPECT_EQ(ui->messages.back().sPrompt, "Please read a sequence file first.");
}

TEST(DuplexCommands, RefuseEmptyAndProteinBuffers) {
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  shell->sDisplay = "kept";
  StructCommands::AnaTm(SeqData{});
  EXPECT_EQ(ui->messages.back().sPrompt, "There is no sequence in ORVAK. You need to open a sequence file first.");
  // Amino acids are refused in words before any question or dialog, by
  // every command that pairs bases.
  const SeqData protein = Buffer({"MKV"}, "AA");
  for (const auto &run : std::vector<std::function<void()>>{
           [&] { StructCommands::AnaGibbsFE(protein); }, [&] { StructCommands::AnaTm(protein); },
           [&] { StructCommands::AnaRNAMFE(protein, [](MFEParam &) { return ADD_FAILURE(), false; }); },
           [&] { StructCommands::AnaAnticodontRNA(protein); }}) {
    const std::size_t k = ui->messages.size();
    run();
    ASSERT_EQ(ui->messages.size(), k + 1);
    EXPECT_EQ(ui->messages.back().sPrompt, "This function is for nucleotide sequences, not for amino acid sequences.");
  }
  EXPECT_EQ(shell->sDisplay, "kept");
  StructCommands::AnaGibbsFE(Buffer({"GCGC"}, "Standard"));
  EXPECT_NE(shell->sDisplay.find("-4.69000"), std::string::npos);
}

// The code-only Sequence Info dialog of the tRNA command: a code chosen
// with "Go!" becomes current and the report follows; the dialog closed
// without one ends the command with the report and the current code as they
// were, whatever code the dialog stored for other data.
TEST(AnaAnticodontRNACommand, ClosedCodeDialogEndsTheCommand) {
  // Yeast tRNA-Phe.
  const SeqData buf = Buffer({"GCGGAUUUAGCUCAGUUGGGAGAGCGCCAGACUGAAGAUCUGGAGGUCCUGUGUUCGAUCCACAGAAUUCGCACCA"});
  const GenCodeData before = tGenCode;
  const struct {
    bool bGo;
    std::int32_t lTableAfter; // NCBI table current after the command
    bool bReport;
  } cases[] = {{true, 2, true}, {false, 1, false}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.bGo);
    Ui::ScopedScriptedUi ui;
    ScopedRecordingShell shell;
    std::string sName;
    mAACod::SetGeneticCode(1, tGenCode, sName);
    shell->sDisplay = "old report";
    ui->QueueAnswer(Ui::vbYes);
    ui->QueueInput("37");
    if (c.bGo) {
      shell->QueueSeqType(mAACod::kCoding, 2);
    } else {
      shell->iLastGenCode = 2; // stored by an earlier question
      shell->QueueSeqTypeCancel();
    }
    StructCommands::AnaAnticodontRNA(buf);
    EXPECT_EQ(shell->iSeqTypeAsked, 1);
    EXPECT_EQ(tGenCode.lNCBITable, c.lTableAfter);
    if (c.bReport)
      EXPECT_NE(shell->sDisplay.find("GAA      UUC  F"), std::string::npos) << shell->sDisplay;
    else
      EXPECT_EQ(shell->sDisplay, "old report");
  }
  tGenCode = before;
}

TEST(AnaRNAMFEStructCommand, ReportAndSavedFile) {
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  TestSupport::ScratchDir dir;
  const std::string in = dir.Write("x.fstr", ">r1\nGGGAAACCC(((...)))\n");
  const std::string out = dir / "x.out";
  ui->QueueFile(in);
  ui->QueueInput(std::string("37"));
  ui->QueueFile(out);
  StructCommands::AnaRNAMFEStruct();
  EXPECT_NE(shell->sDisplay.find("r1                                 -1.2000\r\n"), std::string::npos)
      << shell->sDisplay;
  // The report names the temperature the energies hold at.
  EXPECT_NE(shell->sDisplay.find(").\r\nTemperature: 37 degrees Celsius\r\n===="), std::string::npos)
      << shell->sDisplay;
  std::ifstream f(out);
  std::stringstream ss;
  ss << f.rdbuf();
  EXPECT_EQ(ss.str().find('\r'), std::string::npos); // LF on disk
  EXPECT_NE(ss.str().find("-1.2000\n"), std::string::npos);
}

// The temperature question takes what the energy model takes: an answer
// out of 0 to 100 degrees (once evaluated with terms rounded into 32 bits)
// or no number is refused in words naming the range, and the panel keeps
// its report; no file is asked for.
TEST(AnaRNAMFEStructCommand, TemperatureOutsideTheModelIsRefusedInWords) {
  TestSupport::ScratchDir dir;
  for (const char *t : {"1e9", "99999999999", "-1", "abc"}) {
    Ui::ScopedScriptedUi ui;
    ScopedRecordingShell shell;
    shell->sDisplay = "a report";
    ui->QueueFile(dir.Write("x.fstr", ">r1\nGGGAAACCC(((...)))\n"));
    ui->QueueInput(std::string(t));
    StructCommands::AnaRNAMFEStruct();
    EXPECT_EQ(shell->sDisplay, "a report") << t;
    ASSERT_EQ(ui->messages.size(), 1u) << t;
    EXPECT_NE(ui->messages[0].sPrompt.find("must be a number from 0 to 100; \"" + std::string(t) + "\" is not."),
              std::string::npos)
        << ui->messages[0].sPrompt;
    EXPECT_EQ(ui->fileRequests.size(), 1u) << t; // the Open dialog only
  }
}

// A file that gives no sequence with its structure is refused before the
// temperature is asked: the file and the record named, what is wrong, the
// layout of such a file; no report, no Save dialog, the panel keeps its
// text.
TEST(AnaRNAMFEStructCommand, FileWithoutSequenceAndStructureIsNamedAndSaidWhy) {
  TestSupport::ScratchDir dir;
  // "#" stands for the file's path.
  const struct {
    const char *file, *text, *said;
  } cases[] = {
      {"empty.fstr", "", "The file # is empty."},
      {"blank.fstr", "\r\n \n", "The file # is empty."},
      {"norecord.fstr", "NNNNACGU\n((....))\n", "The file # holds no FASTA record (no line begins with \">\")."},
      {"noseq.fstr", ">first\n>second\nACDEFGHIK\n", "The first record of the file # (\">first\") holds no sequence."},
      {"nostruct.fstr", ">r1\nGGGAAACCC\n",
       "The first record of the file # (\">r1\") holds a sequence of 9 letters but no structure (brackets and dots)."},
      {"odd.fstr", ">odd\nGGGAAACC\n(((...)))\n",
       "The first record of the file # (\">odd\") holds a sequence of 8 letters and a structure of 9 characters; the "
       "two should be of the same length."},
      {"second.fstr", ">a\nGGGAAACCC(((...)))\n>b\nGGGAAAUC(((...)))U\n",
       "Record 2 of the file # (\">b\") holds a sequence of 8 letters and a structure of 10 characters; the two should "
       "be of the same length."},
  };
  for (const auto &c : cases) {
    const FileRun r = RunOnFile(&StructCommands::AnaRNAMFEStruct, dir, c.file, c.text);
    std::string said = c.said;
    said.replace(said.find('#'), 1, r.path);
    ASSERT_EQ(r.messages.size(), 1u) << c.file;
    EXPECT_EQ(r.messages[0].sPrompt, said + SecondaryStruct::kSeqStructLayout) << c.file;
    EXPECT_TRUE(r.inputPrompts.empty()) << c.file;
    EXPECT_EQ(r.nFileRequests, 1u) << c.file; // the Open dialog only
    EXPECT_EQ(r.sDisplay, "a report") << c.file;
  }
}

TEST(RNAEnergyParamsCommand, BadFileIsNamedAndTheSetKept) {
  Ui::ScopedScriptedUi ui;
  TestSupport::ScratchDir dir;
  ui->QueueAnswer(Ui::vbYes);
  ui->QueueFile(dir.Write("bad.par", "[misc]\nninio sixty 0\n"));
  StructCommands::RNAEnergyParams();
  EXPECT_NE(ui->messages.back().sPrompt.find("line 2"), std::string::npos) << ui->messages.back().sPrompt;
  EXPECT_EQ(RnaParams::Current()->sSource, "built-in Turner 2004");
  ui->QueueAnswer(Ui::vbYes);
  ui->QueueFile(dir.Write("good.par", "[misc]\nninio 50 0\n"));
  StructCommands::RNAEnergyParams();
  EXPECT_EQ(RnaParams::Current()->misc[RnaParams::kNinio].dG, 50);
  // The energy report names the parameters its energies come from.
  const std::string good = dir / "good.par";
  std::string rep;
  SecondaryStruct::StructEnergies({"r1"}, {"GGGAAACCC"}, {"(((...)))"}, 1, 37.0, rep, nullptr);
  EXPECT_EQ(rep.rfind("Minimum free energy for given structures, evaluated by ORVAK's own RNA folding library "
                      "(nearest-neighbour parameters of " + good + ").\r\n", 0), 0u) << rep;
  EXPECT_EQ(rep.find("Turner 2004"), std::string::npos);
  {
    // So does the folding report.
    ScopedRecordingShell shell;
    StructCommands::AnaRNAMFE(Buffer({"GGGGAAAACCCC"}), [](MFEParam &) { return true; });
    EXPECT_EQ(shell->sDisplay.rfind("Minimum free energy folding by ORVAK's own RNA folding library "
                                    "(nearest-neighbour parameters of " + good + ").\r\n", 0), 0u)
        << shell->sDisplay;
  }
  ui->QueueAnswer(Ui::vbNo);
  StructCommands::RNAEnergyParams();
  EXPECT_EQ(RnaParams::Current()->sSource, "built-in Turner 2004");
  SecondaryStruct::StructEnergies({"r1"}, {"GGGAAACCC"}, {"(((...)))"}, 1, 37.0, rep, nullptr);
  EXPECT_EQ(rep.rfind("Minimum free energy for given structures, evaluated by ORVAK's own RNA folding library "
                      "(Turner 2004 nearest-neighbour parameters).\r\n", 0), 0u) << rep;
}

} // namespace

namespace {

// Freq. sec. struct. elements reads its file as File | Open reads FASTA: a
// byte-order mark, CR LF and the stop ending a record leave the elements as
// they are; a NUL byte in a structure (once a phantom "(NUL)_1" element
// that split E_3 into two) refuses the file in File | Open's words, and the
// panel keeps its report.
TEST(StructElementFreqCommand, ReadsTheFileAsFileOpenDoes) {
  TestSupport::ScratchDir dir;
  const std::string clean = ">AASeq1\nMKVLAAGHEL\n>SeqStruct1\nCCEEECHHHH\n>AASeq2\nMKVLAA\n>SeqStruct2\nCEEEHH\n";
  auto Run = [&](const std::string &name, const std::string &text) {
    const FileRun r = RunOnFile(&StructCommands::StructElementFreq, dir, name, text);
    return std::pair{r.sDisplay, r.messages.empty() ? std::string() : r.messages.back().sPrompt};
  };
  const auto [report, none] = Run("clean.txt", clean);
  EXPECT_TRUE(none.empty());
  EXPECT_NE(report.find("(E)_3          3           2\r\n"), std::string::npos) << report;
  EXPECT_EQ(report.find("(*)"), std::string::npos);
  const std::string variant = "\xEF\xBB\xBF>AASeq1\r\nMKVLAAGHEL*\r\n>SeqStruct1\r\nCCEEECHHHH*\r\n>AASeq2\r\nMKVLAA*\r\n"
                              ">SeqStruct2\r\nCEEEHH\r\n";
  EXPECT_EQ(Run("variant.txt", variant), std::pair(report, std::string()));

  std::string damaged = clean;
  damaged[damaged.find("CCEEEC") + 3] = '\0'; // SeqStruct1 becomes CCE\0ECHHHH
  const auto [kept, said] = Run("damaged.txt", damaged);
  EXPECT_EQ(kept, "a report");
  EXPECT_EQ(said, "Failed to read the sequences. Please check file: " + (dir / "damaged.txt") +
                      "\r\n\r\nLine 4 holds a NUL byte (character code 0) in the sequence of the record "
                      "\"SeqStruct1\". No sequence holds such a byte: the file seems damaged.");
}

// A file that gives no pair is named and said to be empty, to hold no
// record, or to begin with a record without a sequence, with the layout
// such a file has; the panel keeps its report.
TEST(StructElementFreqCommand, FileWithoutPairsIsNamedAndSaidWhy) {
  TestSupport::ScratchDir dir;
  const std::string sFormat = " A secondary structure file holds pairs of FASTA records, each protein sequence "
                              "followed by its secondary structure:\r\n\r\n>AASeq1\r\nCDQA...\r\n";
  const struct {
    const char *file, *text, *said;
  } cases[] = {
      {"empty.txt", "", " is empty."},
      {"blank.txt", "\n\r\n  \n", " is empty."},
      {"prose.txt", "helix and strand\n", " holds no FASTA record (no line begins with \">\")."},
  };
  for (const auto &c : cases) {
    const FileRun r = RunOnFile(&StructCommands::StructElementFreq, dir, c.file, c.text);
    EXPECT_EQ(r.sDisplay, "a report");
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].sPrompt.rfind("The file " + r.path + c.said + sFormat, 0), 0u) << r.messages[0].sPrompt;
  }
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  const std::string path = dir.Write("header.txt", ">AASeq1\n>SeqStruct1\nCCEE\n");
  ui->QueueFile(path);
  StructCommands::StructElementFreq();
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt.rfind("The first record of the file " + path + " (\">AASeq1\") holds no sequence." +
                                              sFormat,
                                          0),
            0u);
}

} // namespace
