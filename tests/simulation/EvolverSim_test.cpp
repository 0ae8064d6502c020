// The simulation dialog's work: frequencies, trees, the Done step and the
// messages and saving after it.
#include "simulation/EvolverSim.h"

#include "formats/MultSetBin.h"
#include "platform/ScriptedUi.h"
#include "platform/TempDir.h"
#include "seqdata/CodSeqUtil.h"
#include "util/FileUtil.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace EvolverSim;

namespace {

// A simulator that writes set j, sequence k as a run of one letter, and
// remembers the request.
struct FakeSim {
  mEvolverSimu::SimRequest seen;
  std::int32_t iKind = 0;
  bool bOk = true;
  SimulateFn Fn() {
    return [this](std::int32_t k, const mEvolverSimu::SimRequest &r, std::string &out, std::string &err) {
      seen = r;
      iKind = k;
      if (!bOk) {
        err = "simulator failed";
        return false;
      }
      const std::int32_t len = k == kCodon ? (r.lSeqLen / 3) * 3 : r.lSeqLen;
      for (std::int32_t j = 0; j < r.lNumSet; ++j)
        for (std::int32_t s = 0; s < r.lNumSeq; ++s) out += std::string(static_cast<std::size_t>(len), "ACGU"[(j + s) % 4]) + "\n";
      return true;
    };
  }
};

SimChoice Choice(std::int32_t iKind, const State &st) {
  SimChoice c;
  c.iKind = iKind;
  c.sSeqLen = "30";
  c.sNumSet = "1";
  c.sTreeLen = "-1";
  c.sFreqText = FreqText(st, iKind);
  c.sSeed = "11";
  return c;
}

State WithTree(const std::string &sTree) {
  State st;
  double total = 0;
  std::string msg;
  EXPECT_TRUE(AcceptTree(st, sTree, total, msg)) << msg;
  return st;
}

} // namespace

TEST(SimulationTree, FileTextGivesTheTreeItsTipsAndLength) {
  std::string tree, msg;
  ASSERT_TRUE(TreeFromFileText("junk\n ((A:0.1, B:0.2)[a note]:0.05,\n C:0.3); more", "t.nwk", tree, msg));
  EXPECT_EQ(tree, "((A:0.1,B:0.2):0.05,C:0.3);");
  State st;
  double total = 0;
  ASSERT_TRUE(AcceptTree(st, tree, total, msg));
  EXPECT_DOUBLE_EQ(total, 0.65);
  EXPECT_EQ(st.sOTUName, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(st.lNumOTU, 3);

  EXPECT_FALSE(TreeFromFileText("no tree here", "x.nwk", tree, msg));
  EXPECT_EQ(msg, "The file x.nwk seems empty. Please try another file.");
  tree = "kept";
  EXPECT_FALSE(TreeFromFileText("((A:0.1, B:x)[a note]:0.05,\n C:0.3);", "t.nwk", tree, msg));
  // The place as the file writes the tree (the blank counts).
  EXPECT_EQ(msg, "The tree in t.nwk cannot be read: The branch length \"x\" of the tip B (character 12 of the tree) is "
                 "not a number: a branch length must be a finite number.");
  EXPECT_EQ(tree, "kept");
  // A tree without length is refused and the earlier one stays.
  EXPECT_FALSE(AcceptTree(st, "((A:0,B:0):0,C:0);", total, msg));
  EXPECT_NE(msg.find("The input tree has no branch length."), std::string::npos);
  EXPECT_EQ(st.sSimuTree, "((A:0.1,B:0.2):0.05,C:0.3);");
}

// A NEXUS tree file is read as every command reads it: the tips take the
// names of its TRANSLATE table, and the simulated buffer those names.
// (The simulation took the first "(" up to the next ";": the tips were
// named 1..8 and the sequences replacing the user's too, without a word;
// a broken table and a TREE statement without its ";" were taken.) Text
// that begins with "#NEXUS" and holds no TREE statement is no tree file.
TEST(SimulationTree, NexusFilesGiveTheNamesOfTheirTable) {
  const std::string nexus = "#NEXUS\nbegin taxa;\n dimensions ntax=3;\nend;\nbegin trees;\n translate\n"
                            "  1 'Homo sapiens',\n  2 'O''Brien',\n  3 Pan;\n tree one = [&U] ((1:0.1,2:0.2):0.05,3:0.3);\n"
                            "end;\n";
  std::string tree, msg;
  ASSERT_TRUE(TreeFromFileText(nexus, "t.nex", tree, msg)) << msg;
  EXPECT_EQ(tree, "(('Homo sapiens':0.1,'O''Brien':0.2):0.05,Pan:0.3);");
  State st;
  double total = 0;
  ASSERT_TRUE(AcceptTree(st, tree, total, msg)) << msg;
  EXPECT_EQ(st.sOTUName, (std::vector<std::string>{"Homo sapiens", "O'Brien", "Pan"}));
  SeqData seq;
  SeqMultData mult;
  FakeSim sim;
  ASSERT_EQ(Done(st, Choice(kNuc, st), seq, mult, msg, sim.Fn()), DoneResult::kClosed) << msg;
  EXPECT_EQ(seq.sSeqName, (std::vector<std::string>{"Homo sapiens", "O'Brien", "Pan"}));

  const struct {
    std::string sText, sWhy;
  } refused[] = {
      {"#NEXUS\nbegin trees;\n translate 1 A 2 B, 3 C;\n tree one = ((1:0.1,2:0.2):0.05,3:0.3);\nend;\n",
       "where a \",\" or the closing \";\" must stand"},
      {"#NEXUS\nbegin trees;\n translate 1 A, 2 B;\n tree one = ((1:0.1,2:0.2):0.05,3:0.3);\nend;\n",
       "The tip 3 of the tree one is neither a code nor a name"},
      {"#NEXUS\nbegin trees;\n translate 1 A, 2 B, 3 C;\n tree one = ((1:0.1,2:0.2):0.05,3:0.3)\nend;\n",
       "does not end with \";\" after its tree"},
      {"#NEXUS junk\n ((A:0.1, B:0.2):0.05,\n C:0.3);", "no TREE statement"},
  };
  for (const auto &r : refused) {
    tree = "kept";
    EXPECT_FALSE(TreeFromFileText(r.sText, "t.nex", tree, msg)) << r.sText;
    EXPECT_EQ(msg.rfind("The tree in t.nex cannot be read: ", 0), 0u) << msg;
    EXPECT_NE(msg.find(r.sWhy), std::string::npos) << msg;
    EXPECT_EQ(tree, "kept");
  }
}

// A tree naming a tip twice gave two simulated sequences one name; it is
// refused in words before any run, from a file (named) and on the road
// that takes a tree in, and the earlier tree stays.
TEST(SimulationTree, TipNamedTwiceIsRefused) {
  const std::string twice = "((A:0.1,B:0.2):0.05,(A:0.3,C:0.1):0.2);";
  std::string tree = "kept", msg;
  EXPECT_FALSE(TreeFromFileText(twice, "t.nwk", tree, msg));
  EXPECT_EQ(msg, "The tree in t.nwk cannot be used: the tip name A occurs more than once: each tip needs a name of "
                 "its own, or the simulated sequences would share that name.");
  EXPECT_EQ(tree, "kept");
  State st = WithTree("((A:0.1,B:0.2):0.05,C:0.3);");
  double total = 0;
  EXPECT_FALSE(AcceptTree(st, twice, total, msg));
  EXPECT_EQ(msg, "The tree cannot be used: the tip name A occurs more than once: each tip needs a name of its own, "
                 "or the simulated sequences would share that name.");
  EXPECT_EQ(st.sSimuTree, "((A:0.1,B:0.2):0.05,C:0.3);");
  EXPECT_EQ(st.sOTUName, (std::vector<std::string>{"A", "B", "C"}));
}

// Names with blanks at their ends are names of their own: ' A ' and ' A'
// are two tips (the end blanks were cut, the tree "named A more than
// once", and the tips left uncoded made the simulator give no data set);
// the simulated sequences take them as they are.
TEST(SimulationTree, NamesWithBlanksAtTheirEndsAreKept) {
  const std::string tree = "((' A ':0.1,' A':0.2):0.05,('C  ':0.3,D:0.1):0.2);";
  std::string msg;
  State st = WithTree(tree);
  const std::vector<std::string> names = {" A ", " A", "C  ", "D"};
  EXPECT_EQ(st.sOTUName, names);
  EXPECT_EQ(st.lNumOTU, 4);
  SeqData seq;
  SeqMultData mult;
  FakeSim sim;
  ASSERT_EQ(Done(st, Choice(kNuc, st), seq, mult, msg, sim.Fn()), DoneResult::kClosed) << msg;
  EXPECT_EQ(sim.seen.sTree, "((1:0.1,2:0.2):0.05,(3:0.3,4:0.1):0.2);");
  EXPECT_EQ(seq.sSeqName, names);
}

// PAML's evolver takes no node with a single child: such a tree is refused
// in words naming the node, before any run (evolver stopped with "perhaps
// too many '('?", told as its exit code), and the earlier tree stays. A
// polytomy is taken, one sequence a tip.
TEST(SimulationTree, NodesWithASingleChildAreRefusedAndPolytomiesTaken) {
  const struct {
    const char *sTree, *sWhy;
  } refused[] = {
      {"(((A:0.1,B:0.2):0.05,(C:0.3,D:0.1):0.2):0.1);", "The tree cannot be used: the root has a single child."},
      {"(((A:0.1):0.01,B:0.2):0.05,(C:0.3,D:0.1):0.2);", "The tree cannot be used: the node above A has a single child."},
      {"((A:0.1,B:0.2):0.05,((C:0.3,D:0.1,E:0.2):0.2):0.1);",
       "The tree cannot be used: the node above C, D and 1 more tips has a single child."},
  };
  for (const auto &r : refused) {
    State st = WithTree("((A:0.1,B:0.2):0.05,C:0.3);");
    double total = 0;
    std::string msg;
    EXPECT_FALSE(AcceptTree(st, r.sTree, total, msg)) << r.sTree;
    EXPECT_EQ(msg.rfind(r.sWhy, 0), 0u) << msg;
    EXPECT_EQ(st.sSimuTree, "((A:0.1,B:0.2):0.05,C:0.3);");
  }
  State st = WithTree("((A:0.1,B:0.2,C:0.1,D:0.2):0.05,((E:0.1,F:0.2):0.1,(G:0.3,H:0.1):0.2):0.3);");
  EXPECT_EQ(st.lNumOTU, 8);
  EXPECT_EQ(st.sOTUName.size(), 8u);
}

TEST(SimulationFrequencies, TextShowsTheKindAndSumsAreChecked) {
  CodSeqUtil::InitCodonTables();
  State st;
  ASSERT_TRUE(BeginUse(st, kNuc, 2, 4, {"AACG", "AAUU"}, {"x", "y"}));
  EXPECT_EQ(FreqText(st, kNuc), "A 0.50000\r\nC 0.12500\r\nG 0.12500\r\nT 0.25000\r\n");
  EXPECT_EQ(FreqText(st, kAA).substr(0, 18), "A 0.05000\r\nR 0.050");
  const std::string cod = FreqText(st, kCodon);
  EXPECT_EQ(cod.substr(0, 13), "AAA 0.01563\r\n");
  EXPECT_EQ(cod.substr(cod.size() - 13), "UUU 0.01563\r\n");

  std::vector<double> f;
  std::string msg;
  ASSERT_TRUE(ReadFreqText("A 0.1\r\nC 0.2\r\nG 0.3\r\nT 0.405\r\n", kNuc, f, msg)) << msg;
  EXPECT_EQ(f, (std::vector<double>{0.1, 0.2, 0.3, 0.405}));
  EXPECT_FALSE(ReadFreqText("A 0.1\r\nC 0.2\r\nG 0.3\r\nT 0.42\r\n", kNuc, f, msg));
  EXPECT_EQ(msg, "The frequencies add up to 1.0200 which is different from 1");
  EXPECT_FALSE(ReadFreqText("A 0.1\r\nC 0.2\r\nG 0.3\r\nT 0.38\r\n", kNuc, f, msg));
  EXPECT_EQ(msg, "The frequencies add up to 0.9800 which is different from 1");
  EXPECT_FALSE(ReadFreqText("A 0.1\r\nC x\r\nG 0.3\r\nT 0.6\r\n", kNuc, f, msg));
  EXPECT_FALSE(ReadFreqText("A 1\r\nC 0\r\n", kNuc, f, msg));

  // Amino-acid and codon buffers give their own kind's frequencies.
  ASSERT_TRUE(BeginUse(st, kAA, 1, 4, {"AAR*"}, {"p"}));
  EXPECT_NEAR(st.dblAAFreq[0], 2.0 / 3, 1e-12);
  ASSERT_TRUE(BeginUse(st, kCodon, 1, 9, {"AAAAAAUUU"}, {"c"}));
  EXPECT_NEAR(st.dblCodFreq[0], 2.0 / 3, 1e-12);
  EXPECT_NEAR(st.dblCodFreq[63], 1.0 / 3, 1e-12);
  EXPECT_FALSE(BeginUse(st, kAA, 1, 3, {"---"}, {"g"}));
}

TEST(SimulationDone, ChecksTheTreeAndTheTypedValues) {
  State st;
  SeqData seq;
  SeqMultData mult;
  std::string msg;
  FakeSim sim;
  SimChoice c = Choice(kNuc, st);
  EXPECT_EQ(Done(st, c, seq, mult, msg, sim.Fn()), DoneResult::kStay);
  EXPECT_EQ(msg, "Please either input a tree from a file or create a new tree.");
  st.sSimuTree = "(A,B,C);";
  EXPECT_EQ(Done(st, c, seq, mult, msg, sim.Fn()), DoneResult::kStay);
  EXPECT_EQ(msg, "The current tree has no branch lengths.");

  st = WithTree("((A:0.1,B:0.2):0.05,C:0.3);");
  for (auto bad : {std::pair<std::string SimChoice::*, const char *>{&SimChoice::sSeqLen, "0"},
                   {&SimChoice::sSeqLen, "ten"},
                   {&SimChoice::sNumSet, "-2"},
                   {&SimChoice::sTreeLen, "0"},
                   {&SimChoice::sKappaNuc, "-1"},
                   {&SimChoice::sNumCatNuc, "2.5"},
                   {&SimChoice::sSeed, "abc"}}) {
    SimChoice b = Choice(kNuc, st);
    b.*(bad.first) = bad.second;
    EXPECT_EQ(Done(st, b, seq, mult, msg, sim.Fn()), DoneResult::kStay) << bad.second;
    EXPECT_EQ(st.sSimuTree, "((A:0.1,B:0.2):0.05,C:0.3);"); // not numbered by a refused Done
  }
  // A value beyond 2147483647 is too large, not too small.
  SimChoice big = Choice(kNuc, st);
  big.sSeqLen = "1e12";
  EXPECT_EQ(Done(st, big, seq, mult, msg, sim.Fn()), DoneResult::kStay);
  EXPECT_EQ(msg, "The value 1e12 is too large for the sequence length: it can be at most 2147483647.");
  big = Choice(kNuc, st);
  big.sNumSet = "2147483648";
  EXPECT_EQ(Done(st, big, seq, mult, msg, sim.Fn()), DoneResult::kStay);
  EXPECT_EQ(msg, "The value 2147483648 is too large for the number of data sets: it can be at most 2147483647.");
  EXPECT_EQ(sim.iKind, 0); // never ran
}

TEST(SimulationDone, OneSetReplacesTheBufferWithNumberedTips) {
  State st = WithTree("((A:0.1,AB:0.2):0.05,C:0.3);");
  SeqData seq;
  seq.iReadingFrame = 3;
  SeqMultData mult;
  std::string msg;
  FakeSim sim;
  SimChoice c = Choice(kNuc, st);
  c.iNucModel = 6;
  ASSERT_EQ(Done(st, c, seq, mult, msg, sim.Fn()), DoneResult::kClosed) << msg;
  EXPECT_TRUE(st.bDone);
  EXPECT_EQ(sim.seen.sTree, "((1:0.1,2:0.2):0.05,3:0.3);");
  EXPECT_EQ(sim.seen.iNucModel, 6);
  EXPECT_EQ(sim.seen.uSeed, 11u);
  EXPECT_EQ(st.uSeedUsed, 11u);
  EXPECT_EQ(seq.lNumSeq, 3);
  EXPECT_EQ(seq.lSeqLen, 30);
  EXPECT_EQ(seq.sSeqName, (std::vector<std::string>{"A", "AB", "C"}));
  EXPECT_EQ(seq.sSeq[2], std::string(30, 'G'));
  EXPECT_EQ(seq.sSeqType, "NonProtein");
  EXPECT_TRUE(seq.bAligned);
  EXPECT_EQ(seq.iReadingFrame, 0);

  // Codon data: the chosen code types the buffer and becomes current.
  CodSeqUtil::InitCodonTables();
  c = Choice(kCodon, st);
  c.sSeqLen = "31";
  c.iGenCodID = 2;
  ASSERT_EQ(Done(st, c, seq, mult, msg, sim.Fn()), DoneResult::kClosed) << msg;
  EXPECT_EQ(seq.sSeqType, "VertMtDNA");
  EXPECT_EQ(seq.lSeqLen, 30); // whole codons
  EXPECT_EQ(seq.iReadingFrame, 1);
  EXPECT_EQ(sim.seen.lNCBITable, 2);
  EXPECT_EQ(tGenCode.lNCBITable, 2);

  // A failed run closes with the simulator's text and changes nothing.
  const SeqData before = seq;
  sim.bOk = false;
  ASSERT_EQ(Done(st, Choice(kNuc, st), seq, mult, msg, sim.Fn()), DoneResult::kClosed);
  EXPECT_FALSE(st.bDone);
  EXPECT_EQ(st.sSimuErr, "simulator failed");
  EXPECT_EQ(seq.sSeq, before.sSeq);
}

// Simulated sequences are the program's own, written with T: the marks of
// a file read before as RNA, or with both T and U, go with the data they
// replace (a stale mark would refuse a later change to amino acids). A run
// of several sets leaves the buffer and its marks alone.
TEST(SimulationDone, SimulatedSetsDropTheLetterMarksOfTheDataTheyReplace) {
  CodSeqUtil::InitCodonTables();
  const State tree = WithTree("((A:0.1,B:0.2):0.05,C:0.3);");
  const struct {
    std::int32_t iKind;
    const char *sNumSet;
  } runs[] = {{kNuc, "1"}, {kCodon, "1"}, {kAA, "1"}, {kNuc, "3"}};
  for (const auto &r : runs) {
    SCOPED_TRACE(std::to_string(r.iKind) + " " + r.sNumSet);
    State st = tree;
    SeqData seq;
    seq.bRNA = seq.bTAndU = true;
    SeqMultData mult;
    mult.bRNA = true;
    std::string msg;
    FakeSim sim;
    SimChoice c = Choice(r.iKind, st);
    c.sNumSet = r.sNumSet;
    c.iGenCodID = 1;
    ASSERT_EQ(Done(st, c, seq, mult, msg, sim.Fn()), DoneResult::kClosed) << msg;
    const bool bOneSet = std::string(r.sNumSet) == "1";
    EXPECT_EQ(seq.bRNA, !bOneSet);
    EXPECT_EQ(seq.bTAndU, !bOneSet);
    EXPECT_EQ(mult.bRNA, bOneSet);
  }
}

TEST(SimulationDone, SeveralSetsFillTheMultiSetRecord) {
  State st = WithTree("((A:0.1,B:0.2):0.05,(C:0.3,D:0.1):0.1);");
  SeqData seq;
  SeqMultData mult;
  std::string msg;
  FakeSim sim;
  SimChoice c = Choice(kAA, st);
  c.sNumSet = "3";
  c.iAAModel = 2;
  c.iSubMat = 1;
  ASSERT_EQ(Done(st, c, seq, mult, msg, sim.Fn()), DoneResult::kClosed) << msg;
  EXPECT_EQ(sim.seen.iMatrix, 1);
  EXPECT_EQ(mult.NumSet, 3);
  EXPECT_EQ(mult.lNumSeq, 4);
  EXPECT_EQ(mult.Nuc0AA1Cod2, 1);
  EXPECT_FALSE(mult.bIsDNA);
  EXPECT_EQ(mult.lSeqLen, (std::vector<std::int32_t>{30, 30, 30}));
  EXPECT_EQ(mult.vSeqSet[1][0], std::string(30, 'C')); // line 4
  EXPECT_EQ(mult.vSeqSet[2][2], std::string(30, 'A')); // line 10
  EXPECT_EQ(seq.lNumSeq, 0); // the buffer is left alone

  // Saving: through a save dialog, written whole, read back the same.
  Ui::ScopedScriptedUi ui;
  const std::string dir = TempDir::NewRunFolder("simsave");
  const std::string path = dir + "/sets.MultSet";
  ui->QueueFile(path);
  AnnounceResult(st, seq, mult);
  ASSERT_EQ(ui->fileRequests.size(), 1u);
  EXPECT_FALSE(ui->fileRequests[0].bOpen);
  ASSERT_EQ(ui->messages.size(), 2u);
  EXPECT_NE(ui->messages[0].sPrompt.find("Random seed: 11."), std::string::npos);
  EXPECT_EQ(ui->messages[1].sPrompt, "ORVAK saved 3 sets of data into file: " + path +
                                         ", with each set containing 4 sequences.");
  const SeqMultData back = MultSetBin::ReadMultSetFile(path);
  EXPECT_EQ(back.vSeqSet, mult.vSeqSet);
  EXPECT_EQ(back.sSeqName, mult.sSeqName);
  // No stray temporary file beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);

  // Cancel: said, nothing written, no error.
  AnnounceResult(st, seq, mult);
  ASSERT_EQ(ui->messages.size(), 4u);
  EXPECT_NE(ui->messages[3].sPrompt.find("were not saved"), std::string::npos);
  // A folder that cannot be written: the file named with why, Retry or
  // Cancel, and the data sets kept in memory.
  ui->QueueFile(dir + "/missing/sets.MultSet");
  AnnounceResult(st, seq, mult);
  EXPECT_EQ(ui->messages.back().sPrompt.rfind("The file " + dir + "/missing/sets.MultSet could not be saved: ", 0), 0u)
      << ui->messages.back().sPrompt;
  EXPECT_NE(ui->messages.back().sPrompt.find("Nothing was written to " + dir +
                                             "/missing/sets.MultSet. The data sets stay in memory"),
            std::string::npos)
      << ui->messages.back().sPrompt;
  EXPECT_EQ(ui->messages.back().iFlags, Ui::vbRetryCancel + Ui::vbCritical + Ui::vbDefaultButton2);
  std::filesystem::remove_all(dir);
}

// Every tip of every data set comes back into memory: sets the free memory
// cannot hold are refused before the simulator runs (so its output never
// fills the disk), in the words of the random-sequence commands, and the
// dialog stays open with its tree as it was. lFree 0: not known.
TEST(SimulationDone, SetsTheFreeMemoryCannotHoldAreRefusedBeforeTheSimulatorRuns) {
  CodSeqUtil::InitCodonTables();
  const std::string sTail = " Make fewer or shorter sequences (or close other programs); the buffer is unchanged.";
  struct Case {
    std::int32_t iKind;
    const char *sLen, *sSets;
    std::int64_t lFree;
    std::string sWhy; // "": the simulator runs
  };
  for (const Case &k :
       {Case{kNuc, "1000", "200", 1000000,
             "600 sequences of 600000 letters in all need about 1.3 MB of memory while they are made, and 1.0 MB "
             "are free." + sTail},
        Case{kCodon, "1000", "200", 1000000, // whole codons: 999 sites a sequence
             "600 sequences of 599400 letters in all need about 1.3 MB of memory while they are made, and 1.0 MB "
             "are free." + sTail},
        Case{kNuc, "1000000", "1000000", 8000000000,
             "3000000 sequences of 3000000000000 letters in all need about 6000.5 GB of memory while they are "
             "made, and 8.0 GB are free." + sTail},
        // The largest length and number of sets are taken, and told
        // what they need.
        Case{kNuc, "2147483647", "1", 8000000000,
             "3 sequences of 6442450941 letters in all need about 12.9 GB of memory while they are made, and 8.0 GB "
             "are free." + sTail},
        Case{kNuc, "1", "2147483647", 8000000000,
             "6442450941 sequences of 6442450941 letters in all need about 1043.7 GB of memory while they are made, "
             "and 8.0 GB are free." + sTail},
        Case{kNuc, "1000", "200", 1296000, ""}, Case{kNuc, "1000", "200", 1295999, "600 sequences of 600000"},
        Case{kNuc, "1000", "1", 1000000, ""}, Case{kNuc, "1000", "200", 0, ""}}) {
    State st = WithTree("((A:0.1,B:0.2):0.05,C:0.3);");
    SeqData seq;
    SeqMultData mult;
    std::string msg;
    // A simulator that only says it ran: nothing is made, however much
    // was asked for.
    bool bRan = false;
    const SimulateFn ran = [&bRan](std::int32_t, const mEvolverSimu::SimRequest &, std::string &, std::string &) {
      return !(bRan = true);
    };
    SimChoice c = Choice(k.iKind, st);
    c.sSeqLen = k.sLen;
    c.sNumSet = k.sSets;
    const DoneResult res = Done(st, c, seq, mult, msg, ran, k.lFree);
    const std::string sCase = std::string(k.sLen) + " x " + k.sSets + " in " + std::to_string(k.lFree);
    EXPECT_EQ(bRan, k.sWhy.empty()) << sCase;
    if (k.sWhy.empty()) continue;
    EXPECT_EQ(res, DoneResult::kStay) << sCase;
    EXPECT_EQ(msg.substr(0, k.sWhy.size()), k.sWhy) << sCase;
    EXPECT_EQ(st.sSimuTree, "((A:0.1,B:0.2):0.05,C:0.3);") << sCase;
  }
}

// evolver stops (signal 6) on more than 1000000 nucleotide or amino-acid
// sites per data set with gamma rates in 2 or more categories (probed on
// Debian's paml-evolver by tests/data/simulation/probe_evolver_gamma_limit.sh
// at 1000000 and 1000001 sites): the dialog refuses them before it runs and
// stays open. With 0 or 1 category (continuous gamma), alpha 0, or codon
// data, the same lengths run.
TEST(SimulationDone, GammaRatesOverAMillionSitesAreRefusedBeforeEvolverRuns) {
  CodSeqUtil::InitCodonTables();
  struct Case {
    std::int32_t iKind;
    const char *sLen, *sAlpha, *sNumCat;
    bool bRuns;
  };
  for (const Case &k : {Case{kNuc, "1000000", "0.5", "4", true}, Case{kNuc, "1000001", "0.5", "4", false},
                        Case{kNuc, "1000001", "2", "2", false}, Case{kNuc, "1000001", "0.5", "1", true},
                        Case{kNuc, "1000001", "0.5", "0", true}, Case{kNuc, "1000001", "0", "4", true},
                        Case{kAA, "1000000", "0.5", "40", true}, Case{kAA, "1000001", "0.5", "4", false},
                        Case{kAA, "1000001", "0.5", "0", true}, Case{kCodon, "3000003", "", "", true}}) {
    State st = WithTree("((A:0.1,B:0.2):0.05,C:0.3);");
    SeqData seq;
    SeqMultData mult;
    std::string msg;
    bool bRan = false;
    const SimulateFn ran = [&bRan](std::int32_t, const mEvolverSimu::SimRequest &, std::string &, std::string &) {
      return !(bRan = true);
    };
    SimChoice c = Choice(k.iKind, st);
    c.sSeqLen = k.sLen;
    (k.iKind == kAA ? c.sAlphaAA : c.sAlphaNuc) = k.sAlpha;
    (k.iKind == kAA ? c.sNumCatAA : c.sNumCatNuc) = k.sNumCat;
    const std::string sCase = std::to_string(k.iKind) + ": " + k.sLen + " sites, alpha " + k.sAlpha + ", " +
                              k.sNumCat + " categories";
    const DoneResult res = Done(st, c, seq, mult, msg, ran, 0);
    EXPECT_EQ(bRan, k.bRuns) << sCase;
    if (k.bRuns) continue;
    EXPECT_EQ(res, DoneResult::kStay) << sCase;
    EXPECT_EQ(msg, "PAML's evolver simulates at most 1000000 sites per data set with gamma rates in 2 or more "
                   "categories, and the sequence length is 1000001. Please type in a sequence length of at most "
                   "1000000, or set N. Category to 0 or 1 (rates from the continuous gamma) or alpha to 0 (one rate "
                   "for all sites).")
        << sCase;
  }
}
