#include "outside/Consense.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using TestSupport::ErrNum;

namespace {

std::string ReadData(const std::string &sName) {
  std::ifstream f(std::string(ORVAK_TEST_DATA) + "/outside/" + sName, std::ios::binary);
  std::ostringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// The fixture's outfile without its "#" header.
std::string FixtureReport() {
  std::istringstream in(ReadData("consense_4trees.txt"));
  std::string line, out;
  while (std::getline(in, line))
    if (line.rfind("#", 0) != 0)
      out += line + "\n";
  return out;
}

bool HaveConsense() { return Consense::Descriptor{}.Exists(); }

// A runner that records the request and answers as told, for the paths
// where the real program can't be made to fail on purpose.
struct FakeRunner {
  ProcessRunner::Request seen;
  ProcessRunner::Result answer;
  ProcessRunner::Result operator()(const ProcessRunner::Request &r) {
    seen = r;
    return answer;
  }
};

} // namespace

TEST(ConsenseTest, KeystrokesSelectPlainTerminalAndOutgroup) {
  Consense::Options o;
  EXPECT_EQ(Consense::KeystrokeAnswers(o), "T\nY\n");
  o.lRootPos = 5;
  EXPECT_EQ(Consense::KeystrokeAnswers(o), "T\nO\n5\nY\n");
  EXPECT_EQ(Consense::Arguments(Consense::Descriptor{}), std::vector<std::string>{Consense::kDefaultProgram});
}

TEST(ConsenseTest, ParseReportReadsSpeciesAndSets) {
  Consense::Report r = Consense::ParseReport(FixtureReport());
  EXPECT_EQ(r.species, (std::vector<std::string>{"A", "B", "C", "D", "E", "F"}));
  EXPECT_DOUBLE_EQ(r.dNumTrees, 4.0);
  ASSERT_EQ(r.included.size(), 3u);
  EXPECT_EQ(r.included[0].sPattern, "....**");
  EXPECT_DOUBLE_EQ(r.included[0].dCount, 3.0);
  EXPECT_EQ(r.included[2].sPattern, "..**..");
  EXPECT_DOUBLE_EQ(r.included[2].dCount, 2.0);
  ASSERT_EQ(r.excluded.size(), 4u);
  EXPECT_EQ(r.excluded[3].sPattern, "..*.*.");
}

TEST(ConsenseTest, RealRunMatchesCountsPrintedByConsense) {
  if (!HaveConsense())
    GTEST_SKIP() << "PHYLIP consense is not installed";
  std::string sCwdBefore = fs::current_path();
  Consense::Result res = Consense::Run(ReadData("consense_4trees.intree"), Consense::Options{});
  Consense::Report got = Consense::ParseReport(res.sReport);
  Consense::Report want = Consense::ParseReport(FixtureReport());
  EXPECT_EQ(got.species, want.species);
  EXPECT_EQ(got.dNumTrees, want.dNumTrees);
  ASSERT_EQ(got.included.size(), want.included.size());
  for (std::size_t i = 0; i < want.included.size(); ++i) {
    EXPECT_EQ(got.included[i].sPattern, want.included[i].sPattern);
    EXPECT_EQ(got.included[i].dCount, want.included[i].dCount);
  }
  ASSERT_EQ(got.excluded.size(), want.excluded.size());
  EXPECT_EQ(res.sTree, "(A:4.00,(((F:4.00,E:4.00):3.00,(D:4.00,C:4.00):2.00):3.00,B:4.00):4.00);\n");
  // No fixed file name appeared in the current folder.
  EXPECT_EQ(fs::current_path().string(), sCwdBefore);
  for (const char *f : {"intree", "outtree", "outfile", "infile", "treefile"})
    EXPECT_FALSE(fs::exists(f)) << f;
}

TEST(ConsenseTest, RootingOnAnotherTipAndCrLfInput) {
  if (!HaveConsense())
    GTEST_SKIP() << "PHYLIP consense is not installed";
  std::string sTrees = ReadData("consense_4trees.intree");
  std::string sCrLf;
  for (char c : sTrees)
    sCrLf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  Consense::Options o;
  o.lRootPos = 5;
  Consense::Result res = Consense::Run(sCrLf, o);
  EXPECT_EQ(res.sTree, "((((A:4.00,B:4.00):3.00,(C:4.00,D:4.00):2.00):3.00,F:4.00):4.00,E:4.00);\n");
}

TEST(ConsenseTest, FailingRunsRaiseWithTheConsoleText) {
  if (!HaveConsense())
    GTEST_SKIP() << "PHYLIP consense is not installed";
  // A tree that ends early: consense stops with exit code 255.
  try {
    Consense::Run("((A,B),(C,D);\n", Consense::Options{});
    FAIL() << "no error";
  } catch (const OrvakError &e) {
    EXPECT_EQ(e.Number, ErrHandler::errOwnCheck);
    EXPECT_NE(e.Description.find("exit code 255"), std::string::npos) << e.Description;
  }
  // Later trees with other species.
  EXPECT_EQ(ErrNum([] { Consense::Run("(A,B,C);\n(A,B,D);\n", Consense::Options{}); }), ErrHandler::errOwnCheck);
}

TEST(ConsenseTest, ArgumentAndProgramChecks) {
  Consense::Descriptor missing;
  missing.sProgram = "/nonexistent/consense";
  EXPECT_FALSE(missing.Exists());
  EXPECT_EQ(ErrNum([&] { Consense::Run("(A,B,C);", Consense::Options{}, missing); }), ErrHandler::errFileNotFound);
  if (!HaveConsense())
    return;
  Consense::Options bad;
  bad.lRootPos = 0;
  EXPECT_EQ(ErrNum([&] { Consense::Run("(A,B,C);", bad); }), ErrHandler::errInvalidArgument);
  EXPECT_EQ(ErrNum([] { Consense::Run("", Consense::Options{}); }), ErrHandler::errInvalidArgument);
  bad.lRootPos = 4; // three tips only
  EXPECT_EQ(ErrNum([&] { Consense::Run("(A,(B:1,C)x:2);", bad); }), ErrHandler::errInvalidArgument);
  bad.lRootPos = 3;
  EXPECT_NE(Consense::Run("(A,(B:1,C)x:2);", bad).sTree.find(';'), std::string::npos);
}

TEST(ConsenseTest, RunnerOutcomesBecomeErrors) {
  if (!HaveConsense())
    GTEST_SKIP() << "PHYLIP consense is not installed";
  struct Case {
    ProcessRunner::Outcome outcome;
    long errNum;
  } cases[] = {
      {ProcessRunner::Outcome::Cancelled, ErrHandler::errCancel},
      {ProcessRunner::Outcome::TimedOut, ErrHandler::errOwnCheck},
      {ProcessRunner::Outcome::Crashed, ErrHandler::errOwnCheck},
      {ProcessRunner::Outcome::StartFailed, ErrHandler::errFileNotFound},
      {ProcessRunner::Outcome::Exited, ErrHandler::errOwnCheck}, // exit 0 but no outtree
  };
  for (const auto &c : cases) {
    FakeRunner fake;
    fake.answer.outcome = c.outcome;
    fake.answer.iExitCode = 0;
    std::string sRunFolder;
    auto runner = [&](const ProcessRunner::Request &r) {
      sRunFolder = r.sWorkDir;
      EXPECT_TRUE(fs::exists(r.sWorkDir + "/intree"));
      return fake(r);
    };
    EXPECT_EQ(ErrNum([&] { Consense::Run("(A,B,C);", Consense::Options{}, Consense::Descriptor{}, runner); }),
              c.errNum);
    EXPECT_EQ(fake.seen.sStdin.value_or(""), "T\nY\n");
    EXPECT_FALSE(fs::exists(sRunFolder)) << "run folder left behind";
  }
}

// What consense wrote must be a consensus of the trees it was given: a tree
// whose tips are not theirs, each once, is refused in words.
TEST(ConsenseTest, ConsensusOfOtherTipsIsRefused) {
  if (!HaveConsense())
    GTEST_SKIP() << "PHYLIP consense is not installed";
  struct Case {
    const char *sOutTree;
    bool bTaken;
  } cases[] = {
      {"((A:2.00,B:2.00):2.00,C:2.00,'D x':2.00);\n", true},
      {"((A:2.00,B:2.00):2.00,C:2.00,[note]'D x':2.00);\n", true},
      {"((A:2.00,B:2.00):2.00,C:2.00,D:2.00);\n", false},
      {"((A:2.00,A:2.00):2.00,C:2.00,'D x':2.00);\n", false},
      {"((A:2.00,B:2.00):2.00,C:2.00);\n", false},
  };
  for (const auto &c : cases) {
    auto runner = [&](const ProcessRunner::Request &r) {
      std::ofstream(r.sWorkDir + "/outtree") << c.sOutTree;
      ProcessRunner::Result res;
      res.outcome = ProcessRunner::Outcome::Exited;
      res.iExitCode = 0;
      return res;
    };
    const std::string sTrees = "((A,B),C,'D x');\n(A,(B,C),'D x');\n";
    if (c.bTaken) {
      EXPECT_EQ(Consense::Run(sTrees, Consense::Options{}, Consense::Descriptor{}, runner).sTree, c.sOutTree);
    } else {
      try {
        Consense::Run(sTrees, Consense::Options{}, Consense::Descriptor{}, runner);
        ADD_FAILURE() << "taken: " << c.sOutTree;
      } catch (const OrvakError &e) {
        EXPECT_EQ(e.Number, ErrHandler::errOwnCheck);
        EXPECT_NE(e.Description.find("whose tips are not the tips of the trees"), std::string::npos);
      }
    }
  }
}
