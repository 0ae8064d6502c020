// The resampling consensus run of aligned sequences: bootstrap support
// against PHYLIP seqboot/dnadist/neighbor/consense (in distribution only:
// both runs are random), the same trees on any number of threads, failed
// replicates left out and reported, Cancel, and matrices kept when the
// save dialog is cancelled.
#include "DistTreeTestSupport.h"
#include "platform/Random.h"
#include "platform/ScriptedUi.h"
#include "platform/TaskPool.h"
#include "treebuild/DistTree.h"
#include "treebuild/DistTreeServices.h"

#include <atomic>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>

using namespace DistTreeTest;

namespace {

// Records the trees handed to the consensus and answers with the first.
struct RecordedConsensus {
  std::string sTrees;
  std::int32_t lNumTree = 0;
  RecordedConsensus() {
    DistTree::SetConsensus([this](const std::string &s, std::int32_t n, std::int32_t, const std::vector<std::string> &,
                                  std::int32_t) {
      sTrees = s;
      lNumTree = n;
      return s.substr(0, s.find('\n'));
    });
  }
  ~RecordedConsensus() { DistTree::SetConsensus({}); }
};

struct Woodmouse {
  DistTree::Request req;
  DistTree::DistSeqData seq;
  DistTree::TreeMethodData m;
  DistTree::DistParamData dist;
  DistTree::ResampleData rs;
  DistTree::UserTreeStore trees;
  Woodmouse(std::int32_t nRep) {
    ReadPhylip(DataPath("woodmouse_clean.phy"), seq.sSeqName, seq.vSeqByte);
    seq.lNumOTU = static_cast<std::int32_t>(seq.sSeqName.size());
    seq.lSeqLen = static_cast<std::int32_t>(seq.vSeqByte[0].size());
    req.iReqKind = DistTree::kNuc;
    req.tReqSeq = seq;
    m.iMethod = DistTree::kNJ;
    m.sMethod = "Neighbor-joining";
    dist.iDistIndex = 2;
    dist.sDistName = "JC69";
    rs.iResampleKind = 1;
    rs.lNumResample = nRep;
  }
  bool Run(DistTree::Result &res, Progress *pb = nullptr) {
    DistTree::DistSeqData copy = seq;
    return DistTree::RunResampleAligned(req, m, rs, dist, trees, copy, res, pb);
  }
};

// consense's outfile: every set with the number of trees holding it, as a
// branch key (BranchesByGroup) over names.
std::map<std::string, double> ConsenseSets(const std::string &path, const std::vector<std::string> &names) {
  std::ifstream f(path);
  std::string line;
  std::vector<std::string> order;
  std::map<std::string, double> out;
  while (std::getline(f, line)) {
    std::istringstream in(line);
    std::string num, name;
    if (line.find(". ") != std::string::npos && order.size() < names.size() && (in >> num >> name) &&
        num.back() == '.') {
      order.push_back(name);
      continue;
    }
    const auto p = line.find_first_not_of(' ');
    if (p == std::string::npos || (line[p] != '.' && line[p] != '*'))
      continue;
    std::string stars;
    std::size_t q = p;
    for (; q < line.size() && stars.size() < order.size(); ++q)
      if (line[q] == '.' || line[q] == '*')
        stars += line[q];
    std::string key(names.size(), '0');
    for (std::size_t k = 0; k < order.size(); ++k)
      if (stars[k] == '*')
        key[static_cast<std::size_t>(std::find(names.begin(), names.end(), order[k]) - names.begin())] = '1';
    if (key[0] == '1')
      for (char &c : key)
        c = c == '1' ? '0' : '1';
    out[key] = std::stod(line.substr(q)) / 1000.0;
  }
  return out;
}

class CancelAtOnce : public Progress {
public:
  void SetMin(std::int64_t) override {}
  void SetMax(std::int64_t) override {}
  void SetValue(std::int64_t) override {}
  bool Cancelled() override { return true; }
};

} // namespace

TEST(ResampleRun, BootstrapSupportMatchesPhylipInDistribution) {
  RecordedConsensus cons;
  Random::Seed(4321);
  Woodmouse w(1000);
  DistTree::Result res;
  ASSERT_TRUE(w.Run(res)) << res.sResultError;
  ASSERT_EQ(cons.lNumTree, 1000);
  std::vector<std::string> code;
  for (std::int32_t k = 0; k < w.seq.lNumOTU; ++k)
    code.push_back("xzxz" + std::to_string(k));
  std::map<std::string, double> ours;
  std::istringstream in(cons.sTrees);
  for (std::string t; std::getline(in, t);)
    for (const auto &[key, len] : BranchesByGroup(t, code, false))
      if (std::count(key.begin(), key.end(), '1') > 1)
        ours[key] += 1.0 / 1000;
  const auto phylip = ConsenseSets(DataPath("woodmouse_clean_boot_consense.txt"), w.seq.sSeqName);
  ASSERT_GE(phylip.size(), 12u);
  for (const auto &[key, p] : phylip) {
    // Two independent runs of 1000 trees: the difference of the two
    // frequencies has a standard deviation of sqrt(2 p (1 - p) / 1000).
    const double sd = std::sqrt(2 * p * (1 - p) / 1000);
    EXPECT_NEAR(ours[key], p, 4 * sd + 0.005) << "group " << key;
  }
}

TEST(ResampleRun, GivesTheSameTreesOnAnyNumberOfThreads) {
  RecordedConsensus cons;
  const int before = TaskPool::NumThreads();
  std::string first;
  for (int threads : {1, 4}) {
    TaskPool::SetNumThreads(threads);
    Random::Seed(77);
    Woodmouse w(24);
    w.rs.iResampleKind = 2; // the jackknife as well as the bootstrap draws per replicate
    DistTree::Result res;
    ASSERT_TRUE(w.Run(res)) << res.sResultError;
    if (first.empty())
      first = cons.sTrees;
    else
      EXPECT_EQ(cons.sTrees, first);
  }
  TaskPool::SetNumThreads(before);
}

// The report's consensus is said to be "without branch lengths": it is
// written as plain Newick, the support of each group as its node label.
TEST(ResampleRun, ReportWritesTheConsensusWithSupportLabelsAndNoLengths) {
  Woodmouse w(5);
  const std::int32_t n = w.seq.lNumOTU;
  ASSERT_GE(n, 5);
  DistTree::SetConsensus([n](const std::string &, std::int32_t, std::int32_t, const std::vector<std::string> &,
                             std::int32_t) {
    std::string s = "((xzxz0:100,xzxz1:100):66.66667,(xzxz2:100,(xzxz3:100,xzxz4:100):100.0):40";
    for (std::int32_t k = 5; k < n; ++k)
      s += ",xzxz" + std::to_string(k) + ":100";
    return s + ");";
  });
  Random::Seed(3);
  DistTree::Result res;
  const bool ok = w.Run(res);
  DistTree::SetConsensus({});
  ASSERT_TRUE(ok) << res.sResultError;
  const auto &nm = w.seq.sSeqName;
  std::string want = "((" + nm[0] + "," + nm[1] + ")66.7,(" + nm[2] + ",(" + nm[3] + "," + nm[4] + ")100)40";
  for (std::int32_t k = 5; k < n; ++k)
    want += "," + nm[static_cast<std::size_t>(k)];
  want += ");";
  EXPECT_NE(res.sResultOut.find("Consensus tree\r\n" + want + "\r\n"), std::string::npos) << res.sResultOut;
  EXPECT_EQ(res.sResultOut.find("]0.1"), std::string::npos);
}

// consense's extended majority rule adds, after the groups of more than
// half of the trees, the most frequent groups that fit with them: the
// consensus of PHYLIP's own 1000 woodmouse replicates holds a group of 449
// (tests/data/trees/woodmouse_clean_boot_consense.txt), and a tree with a
// group of 47 of 100 is captioned with what it holds, not as a tree of the
// groups "found in more than half of the resampled trees".
TEST(ResampleRun, CaptionSaysTheTreeHoldsGroupsOfHalfOrFewerToo) {
  const std::string oracle = TestSupport::ReadAll(DataPath("woodmouse_clean_boot_consense.txt"));
  const std::string included = oracle.substr(0, oracle.find("Sets NOT included"));
  ASSERT_NE(included.find("449.00"), std::string::npos);
  Woodmouse w(100);
  const std::int32_t n = w.seq.lNumOTU;
  DistTree::SetConsensus([n](const std::string &, std::int32_t, std::int32_t, const std::vector<std::string> &,
                             std::int32_t) {
    std::string s = "((xzxz0:100,xzxz1:100):47.0,(xzxz2:100,xzxz3:100):100.0";
    for (std::int32_t k = 4; k < n; ++k)
      s += ",xzxz" + std::to_string(k) + ":100";
    return s + ");";
  });
  Random::Seed(5);
  DistTree::Result res;
  const bool ok = w.Run(res);
  DistTree::SetConsensus({});
  ASSERT_TRUE(ok) << res.sResultError;
  std::string caption = res.sResultOut.substr(0, res.sResultOut.find("References"));
  for (std::size_t p; (p = caption.find(" \r\n")) != std::string::npos;)
    caption.replace(p, 3, " ");
  EXPECT_NE(caption.find("The consensus tree holds the groups found in more than half of the resampled trees and "
                         "then, one at a time and most frequent first, the other groups that fit with those already "
                         "in it (extended majority rule); the value at each group is the percentage of the resampled "
                         "trees that hold it, so the groups added last may have 50 or less. It has no branch "
                         "lengths."),
            std::string::npos)
      << caption;
  EXPECT_NE(res.sResultOut.find("," + w.seq.sSeqName[1] + ")47,"), std::string::npos) << res.sResultOut;
}

TEST(ResampleRun, ReplicatesWithoutATreeAreReportedAndLeftOut) {
  RecordedConsensus cons;
  std::atomic<int> failed{0};
  // A stand-in builder that fails on some replicates (decided by their
  // distances alone, so the same ones on any thread).
  DistTree::SetTreeBuilder(DistTree::kFastME,
                           [&](const std::vector<double> &D, std::int32_t n, const std::vector<std::string> &names,
                               const DistTree::TreeMethodData &, const std::string &, std::string &sTree, double &dLen,
                               std::string &sErr, Progress *) {
                             if (static_cast<long>(D[0] * 1e6) % 3 == 0) {
                               ++failed;
                               sErr = "no tree";
                               return false;
                             }
                             sTree = "(" + names[0] + ":1," + names[1] + ":1,(" + names[2] + ":1";
                             for (std::int32_t k = 3; k < n; ++k)
                               sTree += "," + names[static_cast<std::size_t>(k)] + ":1";
                             sTree += "):1);";
                             dLen = n + 1.0;
                             return true;
                           });
  Random::Seed(5);
  Woodmouse w(30);
  w.m.iMethod = DistTree::kFastME;
  w.m.sMethod = "FastME";
  w.m.lInitialTree = 1;
  DistTree::Result res;
  const bool ok = w.Run(res);
  DistTree::SetTreeBuilder(DistTree::kFastME, {});
  ASSERT_TRUE(ok) << res.sResultError;
  ASSERT_GT(failed.load(), 0);
  ASSERT_LT(failed.load(), 30);
  EXPECT_EQ(cons.lNumTree, 30 - failed.load());
  std::string flat = res.sResultOut; // the sentence may be wrapped
  for (std::size_t p = flat.find("\r\n"); p != std::string::npos; p = flat.find("\r\n", p))
    flat.erase(p, 2); // the wrapped line keeps its blank
  EXPECT_NE(flat.find(std::to_string(failed.load()) + " of the resampled data sets gave no tree and are left out."),
            std::string::npos)
      << flat;
  // The length table marks them and its mean is over the trees alone.
  std::size_t noTree = 0;
  for (std::size_t p = res.sResultOut.find("no tree"); p != std::string::npos;
       p = res.sResultOut.find("no tree", p + 1))
    ++noTree;
  EXPECT_EQ(noTree, static_cast<std::size_t>(failed.load()) + 1); // the table's rows and the sentence
  EXPECT_NE(res.sResultOut.find("Mean         16.0000"), std::string::npos) << res.sResultOut;
}

TEST(ResampleRun, NoTreeAtAllIsAnError) {
  RecordedConsensus cons;
  DistTree::SetTreeBuilder(DistTree::kFastME, [](const std::vector<double> &, std::int32_t,
                                                 const std::vector<std::string> &, const DistTree::TreeMethodData &,
                                                 const std::string &, std::string &, double &, std::string &sErr,
                                                 Progress *) {
    sErr = "builder failed";
    return false;
  });
  Woodmouse w(5);
  w.m.iMethod = DistTree::kFastME;
  w.m.lInitialTree = 1;
  DistTree::Result res;
  const bool ok = w.Run(res);
  DistTree::SetTreeBuilder(DistTree::kFastME, {});
  EXPECT_FALSE(ok);
  EXPECT_EQ(cons.lNumTree, 0);
  EXPECT_NE(res.sResultError.find("None of the 5 resampled data sets gave a tree."), std::string::npos);
  EXPECT_NE(res.sResultError.find("builder failed"), std::string::npos);
}

TEST(ResampleRun, CancelStopsTheRunWithoutAConsensus) {
  RecordedConsensus cons;
  Woodmouse w(200);
  CancelAtOnce pb;
  DistTree::Result res;
  EXPECT_EQ(TestSupport::ErrNum([&] { w.Run(res, &pb); }), 32755);
  EXPECT_EQ(cons.lNumTree, 0);
}

// A port that names a file after a few unanswered dialogs, so that a run
// that keeps asking ends (and fails the test's count) instead of hanging.
struct FewDialogsUi : Ui::ScriptedUi {
  explicit FewDialogsUi(std::string sLast) : sLastResort(std::move(sLast)) {}
  Ui::FileDialogResult FileDialog(const Ui::FileDialogRequest &req) override {
    Ui::FileDialogResult r = Ui::ScriptedUi::FileDialog(req);
    if (fileRequests.size() >= 5 && r.sFileName.empty()) {
      r.bCancelled = false;
      r.sFileName = sLastResort;
    }
    return r;
  }
  std::string sLastResort;
};

// An empty answer (a cancelled dialog, or no one to answer) is a cancel:
// the matrices go to the end of the report and the dialog is not asked
// again. A file that cannot be written is said (why, Retry and Cancel), and
// after Cancel the dialog comes again.
TEST(ResampleRun, CancelledOrUnansweredSaveDialogPutsTheMatricesInTheReport) {
  RecordedConsensus cons;
  TestSupport::ScratchDir dir;
  for (bool bUnwritable : {false, true}) {
    SCOPED_TRACE(bUnwritable);
    auto owned = std::make_unique<FewDialogsUi>(dir / "last_resort.dis");
    FewDialogsUi *ui = owned.get();
    auto previous = Ui::Install(std::move(owned));
    // A folder of that name: the dialog could return it, but no file can
    // be written there.
    const std::string sTaken = dir / "taken.dis";
    if (bUnwritable) {
      std::filesystem::create_directories(sTaken);
      ui->QueueFile(sTaken);
    }
    Woodmouse w(3);
    w.rs.bOutDistMat = true;
    DistTree::Result res;
    bool ok = false;
    try {
      ok = w.Run(res);
    } catch (const std::exception &e) {
      ADD_FAILURE() << e.what();
    }
    EXPECT_TRUE(ok) << res.sResultError;
    EXPECT_EQ(ui->fileRequests.size(), bUnwritable ? 2u : 1u);
    ASSERT_EQ(ui->messages.size(), bUnwritable ? 1u : 0u);
    if (bUnwritable)
      EXPECT_EQ(ui->messages[0].sPrompt.rfind("The file " + sTaken + " could not be saved: A folder has that name.",
                                              0),
                0u)
          << ui->messages[0].sPrompt;
    const auto p = res.sResultOut.find("Distance matrices of the resampled data sets:");
    ASSERT_NE(p, std::string::npos);
    EXPECT_NE(res.sResultOut.find(w.seq.sSeqName[1], p), std::string::npos);
    Ui::Install(std::move(previous));
  }
}

namespace {

// The length of a Newick tree read by hand: the sum of the absolute values
// of the numbers after a ":".
double SumOfAbsoluteLengths(const std::string &t) {
  double sum = 0;
  for (std::size_t p = t.find(':'); p != std::string::npos; p = t.find(':', p + 1))
    sum += std::fabs(std::stod(t.substr(p + 1)));
  return sum;
}

} // namespace

// The length table of a bootstrap run read back against the trees the
// report lists: every TreeLength row is the length of its tree, the sum of
// the absolute values of its branch lengths (a negative neighbour-joining
// branch counts positively), and Mean and Std are the mean and the standard
// deviation (n - 1, as R's sd) of those lengths.
TEST(ResampleRun, LengthTableRowsMeanAndStdAgreeWithTheListedTrees) {
  RecordedConsensus cons;
  Random::Seed(77);
  Woodmouse w(25);
  DistTree::Result res;
  ASSERT_TRUE(w.Run(res)) << res.sResultError;
  const std::string &out = res.sResultOut;
  // The table's rows, then Mean and Std.
  const std::size_t head = out.find("Tree      TreeLength\r\n--------------------\r\n");
  ASSERT_NE(head, std::string::npos) << out;
  std::istringstream table(out.substr(head + 44));
  std::vector<double> rows;
  double dMean = -1, dSD = -1;
  for (std::string line; std::getline(table, line);) {
    std::istringstream l(line);
    std::string first;
    double v = 0;
    l >> first >> v;
    if (first == "Mean")
      dMean = v;
    else if (first == "Std") {
      dSD = v;
      break;
    } else if (first.find('=') == std::string::npos) {
      EXPECT_EQ(first, std::to_string(rows.size() + 1)) << line;
      rows.push_back(v);
    }
  }
  ASSERT_EQ(rows.size(), 25u) << out;
  // The listed trees, one per line, after the table.
  std::istringstream list(out.substr(out.find("Std ", head)));
  std::string line;
  std::getline(list, line);
  std::vector<double> lengths;
  for (; std::getline(list, line);)
    if (!line.empty() && line[0] == '(')
      lengths.push_back(SumOfAbsoluteLengths(line));
  ASSERT_EQ(lengths.size(), 25u) << out;
  double s = 0, s2 = 0;
  for (std::size_t r = 0; r < 25; ++r) {
    // Lengths written with 8 decimals, 27 branches: the sum is good to 2e-7.
    EXPECT_NEAR(rows[r], lengths[r], 5e-5 + 2e-7) << "tree " << r + 1;
    s += lengths[r];
    s2 += lengths[r] * lengths[r];
  }
  const double mean = s / 25, sd = std::sqrt((s2 - 25 * mean * mean) / 24);
  EXPECT_NEAR(dMean, mean, 5e-5 + 1e-7);
  EXPECT_NEAR(dSD, sd, 5e-5 + 1e-7);
}
