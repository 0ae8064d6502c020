// Phylogenetics | Maximum Likelihood | DNAML: the checks of the buffer, and
// the ratio estimate the runs make first.
#include "likelihood/DnamlCommand.h"
#include "likelihood/DnamlRun.h"
#include "likelihood/F84Likelihood.h"

#include "platform/ScriptedUi.h"
#include "seqdata/SeqData.h"

#include "DnamlTestData.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(DnamlCommand, BufferChecksInOrder) {
  Ui::ScopedScriptedUi ui;
  const SeqData saved = tSeq;
  bool called = false;
  auto run = [&](std::string &s) {
    called = true;
    s = "report";
    return true;
  };
  struct Case {
    int n;
    bool aligned;
    const char *type;
    const char *msg;
  };
  const Case cases[] = {
      {0, true, "NonProtein", "Please read a sequence file first."},
      {2, true, "NonProtein", "You must have at least three sequences to make a tree."},
      {3, false, "NonProtein", "The sequences are not aligned. Operation aborted."},
      {3, true, "AA", "DNAML is for nucleotide sequences only, but the sequences in the buffer are amino acid "
                      "sequences."},
      // Gaps, missing and unknown bases alone: no site to search on.
      {-3, true, "NonProtein", "The sequences hold no base, only gaps and missing or unknown bases ('-', '?', 'N'): "
                               "there is no tree to search."},
  };
  for (const Case &c : cases) {
    tSeq = SeqData{};
    tSeq.lNumSeq = std::abs(c.n);
    tSeq.sSeq.assign(tSeq.lNumSeq, c.n < 0 ? "-?N-" : "ACGT");
    tSeq.sSeqName.assign(tSeq.lNumSeq, "x");
    tSeq.bAligned = c.aligned;
    tSeq.sSeqType = c.type;
    ui->messages.clear();
    EXPECT_FALSE(DnamlCommand::PhylFastDNAMLCommand(run));
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].sPrompt, c.msg);
  }
  EXPECT_FALSE(called);
  tSeq.sSeqType = "NonProtein";
  tSeq.sSeq.assign(3, "ACGT");
  EXPECT_EQ(DnamlCommand::PhylFastDNAMLCommand(run).value_or(""), "report");
  EXPECT_FALSE(DnamlCommand::PhylFastDNAMLCommand([](std::string &) { return false; }));
  tSeq = saved;
}

TEST(DnamlRatio, FixedBracketFindsTheBestRatio) {
  const auto a = DnamlTestData::Woodmouse();
  std::string tree = DnamlTestData::ReadFixture("woodmouse_fastdnaml.tre");
  tree = tree.substr(0, tree.find(';') + 1);
  std::vector<std::string> names(a.names);
  // The tree with placeholder names.
  for (size_t i = names.size(); i-- > 0;) {
    const std::string code = "xzxz" + std::to_string(i);
    for (size_t p; (p = tree.find(names[i] + ":")) != std::string::npos;)
      tree.replace(p, names[i].size(), code);
  }
  double r = 0;
  const double f = DnamlRun::EstimateTTR(r, a.seqs, 15, 965, true, nullptr, 100, 1e-6, tree);
  ASSERT_GT(f, 0);
  EXPECT_GT(r, 2.0);
  EXPECT_LT(r, 20.0);
  EXPECT_LT(-f, -1750.0); // better than at ratio 2 (-1770.22)
  // A step either side does not improve on it.
  const auto pat = F84Lik::CompressPatterns(a.seqs);
  F84Lik::Model m;
  m.freq = F84Lik::EmpiricalFreqs(pat);
  std::vector<std::string> coded;
  for (int i = 0; i < 15; ++i)
    coded.push_back("xzxz" + std::to_string(i));
  for (double x : {r * 1.05, r / 1.05}) {
    m.dTTR = x;
    F84Lik::Tree t = F84Lik::ParseNewick(tree, coded);
    EXPECT_LE(F84Lik::OptimiseBranchLengths(t, m, pat), -f + 1e-6) << x;
  }
}
