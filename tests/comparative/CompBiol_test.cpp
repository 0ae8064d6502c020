#include "comparative/CompBiol.h"

#include "comparative/ContrastCNT.h"

#include "ComparativeFixtures.h"
#include "TestSupport.h"
#include "numeric/StatDistr.h"
#include "platform/Progress.h"
#include "platform/Random.h"
#include "platform/ScriptedUi.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace ComparativeFixtures;

namespace {

const char *const kTree5 = "(((a:0.2,b:0.3):0.1,c:0.4):0.15,(d:0.25,e:0.35):0.2);\n";
const char *const kData5 = ">a\n011\n>b\n001\n>c\n110\n>d\n100\n>e\n101\n";

std::string ReadFile(const std::string &p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

std::vector<std::string> Lines(const std::string &s) {
  std::vector<std::string> v;
  std::size_t a = 0;
  for (std::size_t b; (b = s.find("\r\n", a)) != std::string::npos; a = b + 2)
    v.push_back(s.substr(a, b - a));
  v.push_back(s.substr(a));
  return v;
}

std::string RunDiscrete(const std::string &sData, const std::string &sTree, bool bFasta, std::vector<int> *pShown = nullptr) {
  Random::Seed(11);
  NullProgress prog;
  std::string s = "unchanged";
  CompBiol::DoDiscrete(sData, sTree, bFasta, s, prog, [&](int k) {
    if (pShown)
      pShown->push_back(k);
  });
  return s;
}

// Three characters on a file of three trees whose second cannot be read:
// blocks in file order, pairs in the order (1,2), (1,3), (2,3), rows as
// wide as their headers, and the footnote.
TEST(BinaryAssociation, ReportLayoutOverTrees) {
  TestSupport::ScratchDir dir;
  const std::string d = dir.Write("d.fas", kData5);
  const std::string t = dir.Write("t.dnd", std::string(kTree5) + "((a:0.1,b:0.1):0.1,(c:0.1,d:0.1,a:0.1):0.1);\n" + kTree5);
  Ui::ScopedScriptedUi ui;
  std::vector<int> shown;
  const auto L = Lines(RunDiscrete(d, t, true, &shown));
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2}));
  ASSERT_GT(L.size(), 20u);
  EXPECT_EQ(L[0], "Phylogeny-based detection of association between discrete binary characters as illustrated in "
                  "Pagel (1994)");
  EXPECT_EQ(L[1], "");
  EXPECT_EQ(L[2], "Fitting the two-parameter model:");
  const std::string h1 = L[3];
  EXPECT_EQ(L[4].substr(0, 13), "1           1");
  EXPECT_EQ(L[5].substr(0, 13), "            2");
  EXPECT_EQ(L[7], "2*   ");
  EXPECT_EQ(L[8].substr(0, 13), "3           1");
  for (int i : {4, 5, 6, 8, 9, 10})
    EXPECT_EQ(L[static_cast<std::size_t>(i)].size(), h1.size()) << i;
  EXPECT_EQ(L[11], "");
  EXPECT_EQ(L[12], "");
  EXPECT_EQ(L[13], "Fitting the eight-parameter and four-parameter models:");
  const std::string h2 = L[14];
  EXPECT_EQ(L[15].substr(0, 13), "1       (1,2)");
  EXPECT_EQ(L[16].substr(0, 13), "        (1,3)");
  EXPECT_EQ(L[17].substr(0, 13), "        (2,3)");
  EXPECT_EQ(L[18], "2*   ");
  for (int i : {15, 16, 17, 19, 20, 21})
    EXPECT_EQ(L[static_cast<std::size_t>(i)].size(), h2.size()) << i;
  // Trees 1 and 3 are the same tree: the same per-character fits.
  EXPECT_EQ(L[5].substr(13), L[9].substr(13));
  EXPECT_EQ(L[22], "");
  EXPECT_EQ(L[23], "");
  EXPECT_EQ(L[24].rfind("Reference: Pagel, M. 1994.", 0), 0u);
  EXPECT_EQ(L[25], "* Problem with tree reading.");
  EXPECT_EQ(L[26], "Tree 2: The tree holds the name a more than once.");
  // D and p of each pair row agree: p = 1 - P(chi2(4) <= D), D = 2 (lnL8 - lnL4).
  for (int i : {15, 16, 17}) {
    std::istringstream w(L[static_cast<std::size_t>(i)].substr(13));
    std::vector<double> v;
    double x;
    while (w >> x)
      v.push_back(x);
    ASSERT_EQ(v.size(), 20u); // 8 rates, lnL8, 4 rates, lnL4, 4 frequencies, D, p
    const double D = v[18], p = v[19];
    EXPECT_NEAR(D, 2 * (v[8] - v[13]), 2e-3);
    EXPECT_GE(D, 0);
    EXPECT_NEAR(p, 1 - StatDistr::ChiSqd(4, D), 1e-4);
    EXPECT_NEAR(v[14] + v[15] + v[16] + v[17], 1, 1e-4);
  }
  // The joint state is 2 x (first character) + (second): for (1,2) the
  // OTUs are in states 1, 0, 3, 2, 2.
  EXPECT_NE(L[15].find("     0.20000     0.20000     0.40000     0.20000"), std::string::npos) << L[15];
}

TEST(BinaryAssociation, DataFileFaults) {
  TestSupport::ScratchDir dir;
  const std::string t = dir.Write("t.dnd", kTree5);
  struct Case {
    std::string sText;
    bool bFasta;
    std::string sMessage; // a message box; "" for the one-line output
  };
  const std::vector<Case> cases = {
      {"a 011\n", true, ""},
      {"a 011\nb 00\nc 110\nd 100\ne 101\n", false, "Some OTUs have more character values than others"},
      {">a\n011\n>b\n00\n>c\n110\n>d\n100\n>e\n101\n", true, "Some OTUs have more character values than others"},
      {"a 011\nb 001\nc 110\nb 100\ne 101\n", false,
       "The name b occurs more than once in the data. Each OTU needs a name of its own."},
      {"a 011\nb 0-1\nc 110\nd 100\ne 101\n", false,
       "The value \"-\" of b at character 2 is neither of the two states \"0\" and \"1\". Each character must be "
       "binary, without gaps or missing values."},
      {"a 0\nb 0\nc 1\nd 1\ne 1\n", false,
       "The association of binary characters needs at least three OTUs and two characters."},
  };
  for (const auto &c : cases) {
    Ui::ScopedScriptedUi ui;
    const std::string d = dir.Write("d.txt", c.sText);
    const std::string s = RunDiscrete(d, t, c.bFasta);
    if (c.sMessage.empty()) {
      EXPECT_EQ(s, "The input file " + d + " is not in FASTA format (does not start with '>').");
      EXPECT_TRUE(ui->messages.empty());
    } else {
      EXPECT_EQ(s, "unchanged") << c.sText;
      ASSERT_EQ(ui->messages.size(), 1u) << c.sText;
      EXPECT_EQ(ui->messages[0].sPrompt, c.sMessage);
    }
  }
  Ui::ScopedScriptedUi ui;
  const std::string bad = dir.Write("bad.dnd", "(a,b)");
  EXPECT_EQ(RunDiscrete(dir.Write("d.fas", kData5), bad, true), "unchanged");
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt.rfind("Error in " + bad + ": ", 0), 0u);
}

// Every value the same symbol: all coded 0 and no error.
TEST(BinaryAssociation, OneSymbolThroughoutIsAllZero) {
  TestSupport::ScratchDir dir;
  Ui::ScopedScriptedUi ui;
  const std::string s = RunDiscrete(dir.Write("d.txt", "a xx\nb xx\nc xx\nd xx\ne xx\n"), dir.Write("t.dnd", kTree5), false);
  EXPECT_NE(s.find("\r\n1           1"), std::string::npos) << s;
  EXPECT_NE(s.find("     1.00000     0.00000\r\n"), std::string::npos) << s;
  EXPECT_TRUE(ui->messages.empty());
}

TEST(ComparativeRunChecks, FilesAndBranchLengths) {
  TestSupport::ScratchDir dir;
  const std::string d = dir.Write("d.txt", "x"), t = dir.Write("t.dnd", "((a,b)[x:1],c);"),
                    t0 = dir.Write("t0.dnd", "((a,b),c);");
  EXPECT_EQ(CompBiol::RunCheck("", ""), "Data file:  is not found.");
  EXPECT_EQ(CompBiol::RunCheck(dir / "no.txt", t), "Data file: " + dir / "no.txt" + " is not found.");
  EXPECT_EQ(CompBiol::RunCheck(d, dir / "no.dnd"), "Tree file: " + dir / "no.dnd" + " is not found.");
  EXPECT_EQ(CompBiol::RunCheck(d, t0), "The input tree has no branch lengths.");
  EXPECT_EQ(CompBiol::RunCheck(d, t), ""); // a ":" inside a comment passes
  EXPECT_EQ(CompBiol::RunCheck(dir.str(), t), "Data file: " + dir.str() + " is not found.");
}

TEST(ComparativeHelp, TextsNameTheInstalledSamples) {
  EXPECT_NE(CompBiol::PhylipHelp().find("\r\n\r\nSee sample file /"), std::string::npos);
  EXPECT_NE(CompBiol::PhylipHelp().find("/examples/SampleContinuous.txt."), std::string::npos);
  EXPECT_NE(CompBiol::TabbedHelp().find("/examples/SampleContinuous2.txt."), std::string::npos);
  EXPECT_EQ(CompBiol::FastaHelp(), ReadFile(CompBiol::SamplePath("PPI.FAS")));
  EXPECT_EQ(CompBiol::TabHelp(), ReadFile(CompBiol::SamplePath("PPI.txt")));
  EXPECT_EQ(CompBiol::FastaHelp().rfind(">Scer\n", 0), 0u);
}

// The shipped continuous samples are valid examples of their forms.
TEST(ComparativeHelp, ContinuousSamplesRun) {
  Ui::ScopedScriptedUi ui;
  for (const auto &[sData, bPhylip] : {std::pair<std::string, bool>{"SampleContinuous.txt", true},
                                       std::pair<std::string, bool>{"SampleContinuous2.txt", false}}) {
    std::string s;
    ContrastCNT::RunIndepContrast(CompBiol::SamplePath(sData), CompBiol::SamplePath("SamplePrimates.dnd"), true,
                                  bPhylip, s);
    EXPECT_NE(s.find("Matrix of p values"), std::string::npos) << sData << s;
    EXPECT_EQ(s.find("Problem"), std::string::npos) << sData;
  }
  EXPECT_TRUE(ui->messages.empty());
}

} // namespace
