// The letters the PHYLIP programs, PhyML and PAML get: every road reads
// exactly what the data say, with letters a program cannot take coded as its
// unknown (and said) or refused in words before anything runs. The table of
// what each program does with each letter was made by running the
// programs (dnaml, dnamlk, proml, PhyML -d nt/aa, baseml, codeml seqtype 2)
// on three sequences with the letter at one site: a refused letter stopped
// the program ("bad base", "bad amino acid", "Unknown character state",
// "Error in sequence data file"); PhyML's amino acids gave the likelihood of
// T for U and of Q for Z.
#include "LikelihoodTestSupport.h"
#include "likelihood/PamlFrontEnd.h"
#include "likelihood/PamlRun.h"
#include "likelihood/PhylipJob.h"
#include "likelihood/PhylipRun.h"
#include "likelihood/PhymlRun.h"
#include "likelihood/ProgramLetters.h"
#include "platform/ScriptedUi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using ProgramLetters::Target;
using Strs = std::vector<std::string>;

} // namespace

// '?', '*', U, O, J, B, Z, X, N, lower case, IUPAC codes, '.', a letter of
// the other kind and a digit, each alone in a row, for every program: what
// the program gets ('!' for a refusal). Lower case acts as upper case.
TEST(ProgramLetters, EveryLetterForEveryProgram) {
  const std::string sLetters = "?*UOJBZXNRE.5";
  const struct {
    Target t;
    const char *got;
  } cases[] = {
      {Target::PhylipNuc, "?!U!!B!XNR!!!"}, {Target::PhymlNuc, "?!U!!B!XNR!!!"},
      {Target::PamlNuc, "?!U!!B!NNR!!!"},   {Target::PhylipProt, "?*XXXBZXNRE!!"},
      {Target::PhymlAA, "?*XXXBXXNRE!!"},   {Target::PamlAA, "?*XXXXXXNRE!!"},
  };
  for (const auto &c : cases) {
    for (std::size_t k = 0; k < sLetters.size(); ++k) {
      for (bool bLower : {false, true}) {
        char in = sLetters[k];
        if (bLower) in = static_cast<char>(std::tolower(static_cast<unsigned char>(in)));
        SCOPED_TRACE(ProgramLetters::ProgramWord(c.t) + " " + std::string(1, in));
        Strs rows = {std::string("AC") + in + "GT", "acagt"};
        const Strs given = rows;
        const ProgramLetters::Outcome o = ProgramLetters::Prepare(c.t, rows, {"first", "second"}, 2);
        const char want = c.got[k];
        if (want == '!') {
          EXPECT_EQ(rows, given) << "a refusal leaves the rows as they were";
          EXPECT_NE(o.sRefusal.find(std::string("\"") + sLetters[k] + "\" (in first)"), std::string::npos)
              << o.sRefusal;
          continue;
        }
        EXPECT_EQ(o.sRefusal, "");
        EXPECT_EQ(rows, (Strs{std::string("AC") + want + "GT", "ACAGT"}));
        if (want != sLetters[k]) {
          EXPECT_NE(o.sNote.find(std::string("\"") + sLetters[k] + "\" (in first)"), std::string::npos) << o.sNote;
        } else {
          EXPECT_EQ(o.sNote, "");
        }
      }
    }
  }
  // Every IUPAC code of bases reaches the nucleotide programs as it is.
  for (Target t : {Target::PhylipNuc, Target::PhymlNuc, Target::PamlNuc}) {
    Strs rows = {"ACGTURYKMSWBDHVN-?", "acgturykmswbdhvn-?"};
    const ProgramLetters::Outcome o = ProgramLetters::Prepare(t, rows, {"a", "b"}, 2);
    EXPECT_EQ(o.sRefusal, "");
    EXPECT_EQ(o.sNote, "");
    EXPECT_EQ(rows, (Strs{"ACGTURYKMSWBDHVN-?", "ACGTURYKMSWBDHVN-?"}));
  }
}

// The words: each letter once with the sequences that hold it (three named,
// then how many more), the "." explained; sites past the length are not
// looked at.
TEST(ProgramLetters, RefusalNamesLettersAndSequences) {
  Strs rows = {"A*C.", "A*CG", "A*CG", "A*CG", "ACGT"};
  const Strs names = {"s1", "s2", "s3", "s4", "s5"};
  const ProgramLetters::Outcome o = ProgramLetters::Prepare(Target::PhylipNuc, rows, names, 5);
  EXPECT_NE(o.sRefusal.find("PHYLIP's dnaml and dnamlk cannot take these characters of nucleotide data: \"*\" (in "
                            "s1, s2, s3 and 1 more); \".\" (in s1)."),
            std::string::npos)
      << o.sRefusal;
  EXPECT_NE(o.sRefusal.find("stands for the letter of the first sequence"), std::string::npos);
  Strs cut = {"ACG*", "ACGT"};
  EXPECT_EQ(ProgramLetters::Prepare(Target::PhylipNuc, cut, names, 2, 3).sRefusal, "");
  // Only the sequences given count.
  Strs some = {"ACGT", "AC*T"};
  EXPECT_EQ(ProgramLetters::Prepare(Target::PhylipNuc, some, names, 1).sRefusal, "");
}

namespace {

// A stand-in PHYLIP program that keeps the infile it was given.
class LetterRoutes : public ::testing::Test {
protected:
  LikTest::StandIns s;
  std::string sKept = s.Dir() + "/infile.kept";
  std::string exe = s.Script("fake", "cat > keys.txt; cp infile '" + sKept +
                                         "'; echo '(A:1,B:1,C:1);' > outtree; "
                                         "echo 'Ln Likelihood = -100.5' > outfile");
  PhylipJob::RunSettings Settings() {
    PhylipJob::RunSettings rs;
    rs.keys.bJumble = false;
    return rs;
  }
  PhylipJob::Data Data(Strs rows) {
    PhylipJob::Data d;
    d.lSeqLen = {static_cast<std::int32_t>(rows[0].size())};
    d.vSeqSet = {std::move(rows)};
    d.sFullName = {"A", "B", "C"};
    d.lNumSeq = 3;
    return d;
  }
};

} // namespace

// dnaml is not run on data it would stop at; proml gets U, O and J as X and
// the report says so; of several data sets, the one it cannot take is not
// run and its line says why.
TEST_F(LetterRoutes, PhylipProgramsGetLettersTheyTake) {
  Ui::ScopedScriptedUi ui;
  using PhylipRun::Program;
  const auto d = Data({"ACG*T", "ACGAT", "ACTTT"});
  {
    PhylipRun::Runner r(exe);
    auto jr = PhylipJob::Run(r, Program::DNAML, d, PhylipRun::MakeShortNames(d.sFullName), {}, Settings(), {});
    EXPECT_EQ(jr.outcome, PhylipJob::Outcome::StayOpen);
    EXPECT_EQ(r.RunCount(), 0);
    ASSERT_FALSE(ui->messages.empty());
    EXPECT_NE(ui->messages.back().sPrompt.find("\"*\" (in A)"), std::string::npos) << ui->messages.back().sPrompt;
    EXPECT_NE(ui->messages.back().sPrompt.find("Nothing was run"), std::string::npos);
  }
  {
    const auto p = Data({"MKUVL", "mkoVL", "MKJVL"});
    PhylipRun::Runner r(exe);
    auto jr = PhylipJob::Run(r, Program::ProML, p, PhylipRun::MakeShortNames(p.sFullName), {}, Settings(), {});
    ASSERT_EQ(jr.outcome, PhylipJob::Outcome::Ran);
    const std::string sIn = LikTest::ReadFile(sKept);
    EXPECT_NE(sIn.find("A           MKXVL"), std::string::npos) << sIn;
    EXPECT_NE(sIn.find("B           MKXVL"), std::string::npos) << sIn;
    EXPECT_NE(sIn.find("C           MKXVL"), std::string::npos) << sIn;
    EXPECT_EQ(jr.sOutText.rfind("These letters were given to PHYLIP's proml as X", 0), 0u) << jr.sOutText;
    EXPECT_NE(jr.sOutText.find("\"U\" (in A); \"O\" (in B); \"J\" (in C)"), std::string::npos) << jr.sOutText;
  }
  {
    auto two = Data({"ACGGT", "ACGAT", "ACTTT"});
    two.vSeqSet.push_back({"ACG.T", "ACGAT", "ACTTT"});
    two.lSeqLen.push_back(5);
    PhylipRun::Runner r(exe);
    auto jr = PhylipJob::Run(r, Program::DNAML, two, PhylipRun::MakeShortNames(two.sFullName), {}, Settings(), {});
    ASSERT_EQ(jr.outcome, PhylipJob::Outcome::Ran);
    EXPECT_EQ(r.RunCount(), 1);
    EXPECT_NE(jr.sOutText.find("Data set 2 was not analyzed: PHYLIP's dnaml and dnamlk cannot take"), std::string::npos)
        << jr.sOutText;
  }
}

// PhyML gets U, Z, J and O of amino acids as X (it read U as T and Z as Q);
// a "." is refused before it runs.
TEST_F(LetterRoutes, PhymlGetsLettersItTakes) {
  const std::string sKeptPhy = s.Dir() + "/phyml.kept";
  PhymlRun::RunRequest req;
  req.sOutBase = s.Dir() + "/out";
  req.sExePath = s.Script("phyml", "cp \"$2\" '" + sKeptPhy + "'; exit 1");
  PhymlRun::Data d;
  d.bAA = true;
  d.vSeqSet = {{"MKUVLZ", "MKOVLE", "MKJVLQ"}};
  d.lSeqLen = {6};
  d.sSeqName = {"A", "B", "C"};
  d.lNumSeq = 3;
  auto r = PhymlRun::Run(req, d);
  EXPECT_FALSE(r.bOK);
  const std::string sIn = LikTest::ReadFile(sKeptPhy);
  EXPECT_NE(sIn.find("A           MKXVLX"), std::string::npos) << sIn;
  EXPECT_NE(sIn.find("B           MKXVLE"), std::string::npos) << sIn;
  EXPECT_NE(sIn.find("C           MKXVLQ"), std::string::npos) << sIn;

  std::filesystem::remove(sKeptPhy);
  d.vSeqSet[0][1] = "MK.VLE";
  r = PhymlRun::Run(req, d);
  EXPECT_FALSE(r.bOK);
  EXPECT_NE(r.sError.find("PhyML cannot take these characters of amino-acid data: \".\" (in B)"), std::string::npos)
      << r.sError;
  EXPECT_FALSE(std::filesystem::exists(sKeptPhy)) << "PhyML never ran";
}

// Every PAML road passes one door: the sequence file the control names is
// given as baseml or codeml takes it (X of bases as N, B Z J U O of amino
// acids as X, said), or the run is refused before the program starts.
TEST(ProgramLetters, PamlGetsLettersItTakes) {
  const std::string sSeq = "3  6\n\nS1\nACGXTa\n\nS2\nACGTTA\nS3\nACGTTG\n";
  PamlRun::Request req;
  req.sProgram = "baseml";
  req.sControlText = "seqfile = seq.txt * the data\ntreefile = tree.txt\noutfile = out\n";
  req.inputs = {{"seq.txt", sSeq}, {"tree.txt", "3 1\n\n(S1,S2,S3);\n"}};
  req.required = {"out"};
  std::string sGot;
  int nRuns = 0;
  req.runner = [&](const ProcessRunner::Request &pr) {
    ++nRuns;
    std::ifstream in(pr.sWorkDir + "/seq.txt");
    sGot.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::ofstream(pr.sWorkDir + "/out") << "done\n";
    ProcessRunner::Result res;
    res.outcome = ProcessRunner::Outcome::Exited;
    res.iExitCode = 0;
    return res;
  };
  PamlRun::Result res = PamlRun::Run(req);
  ASSERT_TRUE(res.bOk) << res.sError;
  EXPECT_EQ(sGot, "3  6\n\nS1\nACGNTA\n\nS2\nACGTTA\nS3\nACGTTG\n");
  EXPECT_NE(res.sLetterNote.find("\"X\" (in sequence 1 (S1))"), std::string::npos) << res.sLetterNote;

  // codeml's amino acids, in the layout Save writes (lines of sites).
  req.sProgram = "codeml";
  req.sControlText = "seqfile = seq.txt\nseqtype = 2\n";
  req.inputs[0].sText = "3  6\n\nA\nMKUV\nLZ\n\nB\nMKBVLE\n\nC\nMKVVLE\n";
  res = PamlRun::Run(req);
  ASSERT_TRUE(res.bOk) << res.sError;
  EXPECT_EQ(sGot, "3  6\n\nA\nMKXV\nLX\n\nB\nMKXVLE\n\nC\nMKVVLE\n");

  // A letter PAML cannot take: nothing runs, the sequence is named.
  nRuns = 0;
  req.inputs[0].sText = "3  6\n\nA\nMKUV\nL.\n\nB\nMK*VLE\n\nC\nMKVVLE\n";
  res = PamlRun::Run(req);
  EXPECT_FALSE(res.bOk);
  EXPECT_EQ(nRuns, 0);
  EXPECT_NE(res.sError.find("PAML cannot take these characters of amino-acid data: \".\" (in sequence 1 (A))"),
            std::string::npos)
      << res.sError;
}
