// A dated tree saved from the tree window reopens in View Tree Files as the
// tree it is: its lengths, and its node times as node labels, as written.
// (Saved with the times in brackets, ":[1995.839]0.398", it reopened as a
// consensus tree without lengths, its dates cut to one decimal, and a
// calibration-dated tree with every node time 0.)
#include "clock/DatingLS.h"
#include "clock/TipDating.h"

#include "ClockTestSupport.h"
#include "NewickTestSupport.h"
#include "TestSupport.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "trees/NHTreeRead.h"
#include "trees/NewickLabel.h"
#include "trees/TreePlotPort.h"
#include "treeview/NaryformModel.h"
#include "treeview/TreeViewCommands.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace ClockCommon;

namespace {

// The tree window as far as these tests need it: each dated tree shown is
// saved to a file with the window's Save tree in text.
class SavingPort : public TreePlotPort::Port {
public:
  explicit SavingPort(std::string sDir) : sDir_(std::move(sDir)) {}
  void PlotTree(const TreePlotPort::PlotTreeRequest &, std::unique_ptr<MyNode> *) override {}
  void PlotTree2(const TreePlotPort::PlotTree2Request &req) override {
    NaryformModel m;
    m.measure = [](const std::string &s) { return 60.0 * static_cast<double>(s.size()); };
    m.PlotTree2(req);
    const std::string path = sDir_ + "/dated" + std::to_string(saved.size()) + ".Dated";
    Ui::ScopedScriptedUi ui;
    ui->QueueFile(path);
    EXPECT_TRUE(m.SaveTreeText());
    saved.push_back(path);
  }
  std::vector<std::string> saved;

private:
  std::string sDir_;
};

// The tree View Tree Files draws from a file.
std::unique_ptr<MyNode> Reopened(const std::string &sPath, TreePlotPort::PlotTreeRequest &req) {
  Ui::ScopedScriptedUi ui;
  TreePlotPort::ScopedRecordingPort plots;
  ScopedRecordingShell shell;
  Ui::FileDialogResult res;
  res.bCancelled = false;
  res.sFileName = sPath;
  res.iFilterIndex = 1;
  ui->QueueFile(res);
  TreeViewCommands::ViewTreeFile();
  EXPECT_TRUE(ui->messages.empty()) << ui->messages[0].sPrompt;
  if (plots->trees.size() != 1u) {
    ADD_FAILURE() << "no tree drawn";
    return nullptr;
  }
  req = plots->trees[0];
  NaryformModel m;
  m.measure = [](const std::string &s) { return 60.0 * static_cast<double>(s.size()); };
  req.bFresh = false;
  EXPECT_TRUE(m.PlotTree(req));
  return std::move(m.RootAsMyNode);
}

// The times of a report's dated tree, in the order its groups close.
std::vector<std::string> BracketedTimes(const std::string &sTree) {
  std::vector<std::string> v;
  const std::string m = NewickLabel::Mask(sTree);
  for (std::size_t p = m.find("):["); p != std::string::npos; p = m.find("):[", p + 1))
    v.push_back(sTree.substr(p + 3, m.find(']', p) - p - 3));
  return v;
}

// The report's dated tree (the line after "shown within []:").
std::string ReportTree(const std::string &sOut) {
  const std::string key = "shown within []: \r\n";
  std::size_t a = sOut.find(key);
  if (a == std::string::npos)
    return {};
  a += key.size();
  return sOut.substr(a, sOut.find("\r\n", a) - a);
}

// Checks that the file reopens with the lengths of the report's tree and
// its times as node labels, the root with its time dRoot.
void ExpectReadBack(const std::string &sPath, const std::string &sReported, double dRoot) {
  SCOPED_TRACE(sReported);
  TreePlotPort::PlotTreeRequest req;
  std::unique_ptr<MyNode> root = Reopened(sPath, req);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(req.TreeTypeNH0Dated1MRC2, TreePlotPort::kNH);
  EXPECT_FALSE(req.bNoBranch);
  EXPECT_TRUE(req.bInNodeVisible); // the times are shown
  // Lengths: those of the report's tree, read past its brackets.
  auto lengthsOnly = [](std::vector<std::string> v) {
    for (std::string &s : v)
      s.erase(s.rfind('|') + 1);
    return v;
  };
  EXPECT_EQ(lengthsOnly(NewickTest::Branches(*root)),
            lengthsOnly(NewickTest::Branches(NHTreeRead::StripComments(sReported, false))));
  // Times: as the report writes them, group by group, and the root's.
  std::vector<std::string> labels;
  TreeWalk::Postorder(*root, [&](MyNode &v) {
    if (&v != root.get() && !v.Children.empty())
      labels.push_back(v.Caption);
  });
  EXPECT_EQ(labels, BracketedTimes(sReported));
  EXPECT_NEAR(NHTreeRead::ReadNumber(root->Caption), dRoot, 1e-3) << root->Caption;
}

} // namespace

TEST(DatedTreeFiles, TipDatedTreesReopenWithLengthsAndDates) {
  TestSupport::ScratchDir dir;
  auto owned = std::make_unique<SavingPort>(dir.str());
  SavingPort *port = owned.get();
  auto previous = TreePlotPort::Install(std::move(owned));
  ClockDataSet data;
  data.sSeqName = {"A@2000", "B@2005", "C@2010", "D@2015", "E@2020"};
  data.lNumSeq = 5;
  const std::vector<double> dates = {2000, 2005, 2010, 2015, 2020};
  std::vector<double> D;
  for (const auto &row : ClockTest::Rows("tipdates.txt"))
    if (row[0] == "dist")
      for (std::size_t k = 1; k < row.size(); ++k)
        D.push_back(std::stod(row[k]));
  std::string sTree = "((A@2000,B@2005),(C@2010,(D@2015,E@2020)));";
  CodeNames(sTree, data.sSeqName);
  std::string sOut, sErr;
  // One matrix: node dates 1980, 1960 and 2000, the root 1950.
  ASSERT_TRUE(TipDating::TipDatingLSOnMat(sTree, D, data, dates, 0, sOut, sErr)) << sErr;
  ASSERT_EQ(port->saved.size(), 1u);
  ExpectReadBack(port->saved[0], ReportTree(sOut), 1950);
  // Several matrices: each time written mean±SD.
  std::vector<double> D2 = D;
  for (double &v : D2)
    v *= 1.1;
  sOut.clear();
  ASSERT_TRUE(TipDating::TipDatingMultDistMat(sTree, {D, D, D2}, data, dates, 0, sOut, sErr, nullptr)) << sErr;
  ASSERT_EQ(port->saved.size(), 2u);
  const std::string saved = TestSupport::ReadAll(port->saved[1]);
  EXPECT_NE(saved.find(")19"), std::string::npos) << saved; // a date as a node label
  EXPECT_NE(saved.find(")1950.00\xC2\xB1"), std::string::npos) << saved; // the root's, as the window shows it
  EXPECT_EQ(saved.find('['), std::string::npos) << saved;
  TreePlotPort::Install(std::move(previous));
}

TEST(DatedTreeFiles, CalibrationDatedTreesReopenWithTheirNodeTimes) {
  TestSupport::ScratchDir dir;
  auto owned = std::make_unique<SavingPort>(dir.str());
  SavingPort *port = owned.get();
  auto previous = TreePlotPort::Install(std::move(owned));
  std::unique_ptr<MyNode> root;
  std::string err;
  ASSERT_TRUE(NHTreeRead::ReadNHTree("((a,b),c);", root, false, err)) << err;
  root->Dist2Tip = 10; // the root calibrated at 10 million years
  DatingLS::CalibTree tree;
  tree.CalibIndex.push_back(root->Index);
  tree.root = root.get();
  tree.sRootedTree = "((a,b),c);";
  ClockDataSet data;
  data.sSeqName = {"a", "b", "c"};
  data.lNumSeq = 3;
  CodeNames(tree.sRootedTree, data.sSeqName);
  std::string sOut, sErr;
  ASSERT_TRUE(DatingLS::DatingLSOnMat(tree, {0.1, 0.3, 0.5}, data, DatingLS::Options{}, sOut, sErr)) << sErr;
  ASSERT_EQ(port->saved.size(), 1u);
  // The report's tree: ((a:2.50000000,b:2.50000000):[2.500]7.50000000,c:10.00000000);
  ExpectReadBack(port->saved[0], ReportTree(sOut), 10);
  TreePlotPort::Install(std::move(previous));
}

// R ape reads a dated tree the window saves as a tree with its lengths and
// its times as node labels (tests/data/trees/dated, made by the script
// there); View Tree Files reads it the same way.
TEST(DatedTreeFiles, ApeReadsTheSavedTreeAsViewTreeFilesDoes) {
  const std::string sDir = std::string(ORVAK_TEST_DATA) + "/trees/dated/";
  const auto ape = NewickTest::OracleBranches(TestSupport::ReadAll(sDir + "ape.txt"));
  int k = 0;
  for (const char *f : {"tipdated.Dated", "tipdated_mean_sd.Dated", "calibrated.Dated"}) {
    ++k;
    SCOPED_TRACE(f);
    TreePlotPort::PlotTreeRequest req;
    std::unique_ptr<MyNode> root = Reopened(sDir + f, req);
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(ape.count(k));
    std::vector<std::string> got = NewickTest::Branches(*root);
    got.push_back("root|" + root->Caption);
    std::vector<std::string> want = ape.at(k);
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
  }
}
