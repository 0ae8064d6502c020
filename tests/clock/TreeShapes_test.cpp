// Trees of every shape in the clock commands: polytomies, groups of one
// member, roots of one or three groups, and names with blanks (quoted or
// not). A command takes what it can fit and refuses the rest in words
// (error 5 with its reason, shown by the window as a message), never with
// the unexpected-error box.
#include "clock/ClockLRT.h"
#include "clock/ClockLS.h"
#include "clock/DatingLS.h"
#include "clock/TipDating.h"

#include "ClockTestSupport.h"
#include "trees/NHTreeRead.h"
#include "trees/TreePlotPort.h"
#include "util/ErrHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>

using namespace ClockCommon;

namespace {

// The error an engine raises, or {0, ""} when it raises none.
std::pair<long, std::string> Raised(const std::function<void()> &fn) {
  try {
    fn();
  } catch (const OrvakError &e) {
    return {e.Number, e.Description};
  }
  return {0, ""};
}

ClockDataSet Eight() {
  ClockDataSet d;
  d.sSeqName = {"T1", "T2", "T3", "T4", "T5", "T6", "T7", "T8"};
  d.lNumSeq = 8;
  return d;
}

// The issue's tree ((T1,T2,T3,T4),((T5,T6),(T7,T8))) as an exact clock at
// 0.01 per year: the polytomy at 1980, (T5,T6) at 1990, (T7,T8) at 1985,
// their parent at 1970, the root at 1950; d = 0.01 (t_i + t_j - 2 t_mrca).
const std::vector<double> kDates = {2000, 2005, 2010, 2001, 2002, 1995, 2008, 1999};
std::vector<double> PolytomyClock() {
  auto mrca = [](int i, int j) -> double {
    if (i < 4 && j < 4)
      return 1980;
    if (i < 4 || j < 4)
      return 1950;
    if (i / 2 == j / 2)
      return i < 6 ? 1990 : 1985;
    return 1970;
  };
  std::vector<double> D;
  for (int i = 1; i < 8; ++i)
    for (int j = 0; j < i; ++j)
      D.push_back(0.01 * (kDates[static_cast<std::size_t>(i)] + kDates[static_cast<std::size_t>(j)] - 2 * mrca(i, j)));
  return D;
}

std::string Coded(std::string s, const ClockDataSet &d) {
  CodeNames(s, d.sSeqName);
  return s;
}

} // namespace

// The clock-tree fit of a polytomy, by hand: ((a,b,c),d) with d(a,b) 0.2,
// d(a,c) 0.4, d(b,c) 0.3 and every distance to d 1.0. The three pairs that
// meet at the polytomy share its height, half their mean distance (0.9 / 6
// = 0.15), the root 0.5; the sum of squares over both orders of each pair
// is 2 (0.1^2 + 0.1^2 + 0) = 0.04. Groups of one member change nothing.
TEST(ClockTreeShapes, TheClockFitOfAPolytomyByHand) {
  const std::vector<double> D = {0.2, 0.4, 0.3, 1.0, 1.0, 1.0};
  for (const char *tree : {"((xzxz0,xzxz1,xzxz2),xzxz3);", "(((xzxz0),xzxz1,(xzxz2)),(xzxz3));"}) {
    const LSFit f = FitClock(D, 4, NameBlock(4), tree, false, 0, true);
    EXPECT_NEAR(f.dRSS, 0.04, 1e-12) << tree;
    EXPECT_EQ(f.sTree, "((xzxz0:0.15000000,xzxz1:0.15000000,xzxz2:0.15000000):0.35000000,xzxz3:0.50000000);") << tree;
    EXPECT_NEAR(f.dTreeLen, 0.15 * 3 + 0.35 + 0.5, 1e-12) << tree;
  }
}

// Tip dating on the issue's polytomy (which had reached "Error number: 1"
// from the clock-tree fit), with groups of one member around it and a root
// of one member above it: the same rate and node dates on every road.
TEST(ClockTreeShapes, TipDatingTakesPolytomiesAndGroupsOfOneMember) {
  TreePlotPort::ScopedRecordingPort port;
  const ClockDataSet data = Eight();
  const std::vector<double> D = PolytomyClock();
  for (const char *text : {"((T1,T2,T3,T4),((T5,T6),(T7,T8)));", "((T1,T2,(T3),T4),(((T5,T6)),(T7,(T8))));",
                           "(((T1,T2,T3,T4),((T5,T6),(T7,T8))));"}) {
    SCOPED_TRACE(text);
    const std::string sTree = Coded(text, data);
    std::string sOut, sErr;
    ASSERT_TRUE(TipDating::TipDatingLSOnMat(sTree, D, data, kDates, 0, sOut, sErr)) << sErr;
    EXPECT_NE(sOut.find("\r\nr = 1.00000E-02\r\n"), std::string::npos) << sOut;
    EXPECT_NE(sOut.find("Date of the root: 1950.000"), std::string::npos) << sOut;
    for (const char *node : {"):[1980.000]", "):[1990.000]", "):[1985.000]", "):[1970.000]"})
      EXPECT_NE(sOut.find(node), std::string::npos) << node << "\n" << sOut;
    // The polytomy stays one node of four.
    // (the rate found to six digits, every length to about as many)
    EXPECT_TRUE(std::regex_search(
        sOut, std::regex(R"(\(T1:20\.0000\d+,T2:25\.0000\d+,T3:30\.0000\d+,T4:21\.0000\d+\):\[1980\.000\])")))
        << sOut;
    ASSERT_TRUE(TipDating::TipDatingMultDistMat(sTree, {D, D}, data, kDates, 0, sOut, sErr, nullptr)) << sErr;
    EXPECT_NE(sOut.find("Mean r = 0.0100"), std::string::npos) << sOut;
  }
  // The sequence roads: five sequences on a tree with a polytomy of three.
  ClockDataSet seqs;
  seqs.sSeqName = {"A", "B", "C", "D", "E"};
  seqs.lNumSeq = 5;
  seqs.lSeqLen = 400;
  seqs.vSeqByte = ClockTest::EvolvedFive(400, 0.04, false, {0, 2, 4, 6, 8});
  const std::vector<double> dates5 = {2000, 2005, 2010, 2015, 2020};
  DistChoiceData dist;
  dist.iDist = 2;
  dist.sDist = "JC69";
  const std::string sTree5 = Coded("((A,B),(C),(D,E));", seqs);
  std::string sOut, sErr;
  ASSERT_TRUE(TipDating::TipDatingLSOnSeq(kNuc, dist, sTree5, seqs, dates5, 0, sOut, sErr, nullptr)) << sErr;
  EXPECT_NE(sOut.find("\r\nr = "), std::string::npos) << sOut;
  ASSERT_TRUE(TipDating::TipDatingLSMult(2, 3, kNuc, dist, sTree5, seqs, dates5, 0, sOut, sErr, nullptr)) << sErr;
  EXPECT_NE(sOut.find("Mean r = "), std::string::npos) << sOut;
}

// The least-squares clock test counts the parameters of bifurcating trees
// and tests against thresholds made for them: a polytomy, or a rooted tree
// whose root has three groups, is refused in words on every road (it had
// reached "Error number: 1" from the fits); groups of one member are their
// members, and the report is that of the tree without them.
TEST(ClockTreeShapes, ClockTestRefusesPolytomiesInWordsAndTakesGroupsOfOneMember) {
  const ClockDataSet data = Eight();
  const std::vector<double> D = PolytomyClock();
  const struct {
    const char *rooted, *unrooted, *why;
  } refused[] = {
      {"((T1,T2,T3,T4),((T5,T6),(T7,T8)));", "(T1,T2,T3,T4,((T5,T6),(T7,T8)));",
       "The least-squares clock test needs a bifurcating tree, in which every group has two members, but the group "
       "(T1,T2,T3,T4) has 4. In the tree panel, drag"},
      {"(((T1,T2),(T3,T4)),(T5,T6),(T7,T8));", "(((T1,T2),(T3,T4)),(T5,T6),(T7,T8));",
       "The least-squares clock test needs a rooted tree, with two groups at its root, but the root of the tree has "
       "3."},
  };
  ClockDataSet seqs = data;
  seqs.lSeqLen = 60;
  for (int i = 0; i < 8; ++i)
    seqs.vSeqByte.push_back(ClockTest::EvolvedFive(60, 0.1)[static_cast<std::size_t>(i % 5)]);
  DistChoiceData dist;
  dist.iDist = 0;
  dist.sDist = "P";
  for (const auto &c : refused) {
    SCOPED_TRACE(c.rooted);
    ClockLS::Options opt;
    opt.sRootedTree = Coded(c.rooted, data);
    opt.sUnrootedTree = Coded(c.unrooted, data);
    std::string sOut = "kept", sErr;
    const std::function<void()> roads[] = {
        [&] { ClockLS::ClockLSOnMat(data, D, opt, sOut, sErr); },
        [&] { ClockLS::ClockLSOnMultMat(data, {D, D}, opt, sOut, sErr, nullptr); },
        [&] { ClockLS::ClockLSOnSeq(kNuc, dist, opt, seqs, sOut, sErr, nullptr); },
        [&] { ClockLS::ClockLSOnResample(1, 2, kNuc, dist, opt, seqs, sOut, sErr, nullptr); },
    };
    for (const auto &road : roads) {
      const auto [number, what] = Raised(road);
      EXPECT_EQ(number, ErrHandler::errInvalidArgument);
      EXPECT_EQ(what.rfind(c.why, 0), 0u) << what;
      EXPECT_EQ(sOut, "kept");
    }
  }
  // Groups of one member, and a root of one member above the tree.
  const std::vector<double> D8 = D;
  ClockLS::Options plain, single;
  plain.sRootedTree = Coded("(((T1,T2),(T3,T4)),((T5,T6),(T7,T8)));", data);
  plain.sUnrootedTree = Coded("((T1,T2),(T3,T4),((T5,T6),(T7,T8)));", data);
  single.sRootedTree = Coded("((((T1,T2)),(T3,(T4))),(((T5,T6),(T7,T8))));", data);
  single.sUnrootedTree = Coded("(((T1),T2),(T3,T4),((T5,T6),((T7,T8))));", data);
  std::string sPlain, sSingle, sErr;
  ASSERT_TRUE(ClockLS::ClockLSOnMat(data, D8, plain, sPlain, sErr)) << sErr;
  ASSERT_TRUE(ClockLS::ClockLSOnMat(data, D8, single, sSingle, sErr)) << sErr;
  EXPECT_EQ(sSingle, sPlain);
}

// Least-squares dating takes polytomies (a node of more than two members
// has one age, its pairs all meeting there) with hard and soft calibration
// and the relaxed clock; the soft calibration's clock-tree fit had reached
// "Error number: 1". A calibration on a group of one member belongs to its
// member's node; on a single sequence it is refused in words.
TEST(ClockTreeShapes, DatingTakesPolytomiesAndGroupsOfOneMember) {
  TreePlotPort::ScopedRecordingPort port;
  const ClockDataSet data = Eight();
  // A clock at 0.01 per million years with all tips of today: the
  // polytomy at 20, (T5,T6) at 10, (T7,T8) at 15, their parent 30, the
  // root 50; d = 2 r t.
  std::vector<double> D;
  for (int i = 1; i < 8; ++i)
    for (int j = 0; j < i; ++j) {
      const double t = i < 4 && j < 4 ? 20 : i < 4 || j < 4 ? 50 : i / 2 == j / 2 ? (i < 6 ? 10 : 15) : 30;
      D.push_back(0.02 * t);
    }
  auto date = [&](const std::string &text, const std::vector<std::string> &calib, double t, const DatingLS::Options &o,
                  std::string &sOut) {
    std::unique_ptr<MyNode> root;
    std::string err;
    EXPECT_TRUE(NHTreeRead::ReadNHTree(text, root, false, err)) << err;
    root->GetOTUNameBelowNode();
    DatingLS::CalibTree tree;
    // The calibrated node: the highest node whose tips are calib (a group
    // of one member above its member).
    MyNode *hit = nullptr;
    TreeWalk::Postorder(*root, [&](MyNode &v) {
      std::vector<std::string> tips = v.OTUName;
      if (!v.Children.empty() && tips == calib)
        hit = &v;
    });
    EXPECT_NE(hit, nullptr) << text;
    hit->Dist2Tip = t;
    tree.CalibIndex.push_back(hit->Index);
    TreeWalk::Preorder(*root, [](MyNode &v) { v.OTUName.clear(); });
    tree.root = root.get();
    tree.sRootedTree = Coded(text, data);
    std::string sErr;
    return DatingLS::DatingLSOnMat(tree, D, data, o, sOut, sErr);
  };
  for (const bool soft : {false, true})
    for (const bool relaxed : {false, true}) {
      SCOPED_TRACE(std::to_string(soft) + std::to_string(relaxed));
      DatingLS::Options o;
      o.bSoft = soft;
      o.bRelaxed = relaxed;
      for (const char *text : {"((T1,T2,T3,T4),((T5,T6),(T7,T8)));", "((T1,T2,T3,T4),(((T5,T6)),((T7,T8))));"}) {
        std::string sOut;
        ASSERT_TRUE(date(text, {"T1", "T2", "T3", "T4", "T5", "T6", "T7", "T8"}, 50, o, sOut)) << sOut;
        EXPECT_NE(sOut.find("r = 0.0100"), std::string::npos) << text << "\n" << sOut;
        EXPECT_NE(sOut.find(":[20.000]"), std::string::npos) << text << "\n" << sOut;
      }
    }
  // A calibration of 10 on the group of one member above (T5,T6) dates
  // (T5,T6) at 10.
  DatingLS::Options hard;
  hard.bRelaxed = false;
  std::string sOut;
  ASSERT_TRUE(date("((T1,T2,T3,T4),(((T5,T6)),(T7,T8)));", {"T5", "T6"}, 10, hard, sOut)) << sOut;
  EXPECT_NE(sOut.find("r = 0.0100"), std::string::npos) << sOut;
  EXPECT_NE(sOut.find("(T5:10.00000000,T6:10.00000000):[10.000]"), std::string::npos) << sOut;
  const auto [number, what] = Raised([&] { date("((T1,T2,T3,(T4)),((T5,T6),(T7,T8)));", {"T4"}, 10, hard, sOut); });
  EXPECT_EQ(number, ErrHandler::errInvalidArgument);
  EXPECT_EQ(what.rfind("A calibration point sits on a group of one member, and the member is a single sequence", 0), 0u)
      << what;
}

// Names with blanks, as written in the data: a tree file may quote them
// ('Homo sapiens', read with its blank) or not (Homo sapiens, read as
// Homosapiens); both are the data's name. The clock test's file check had
// refused the quoted tree ("OTU name #1: Homo sapiens is not found"), and
// tip dating could not find the tip's date. The reports show the names as
// written.
TEST(ClockTreeShapes, NamesWithBlanksQuotedOrNot) {
  TreePlotPort::ScopedRecordingPort port;
  ClockDataSet data;
  data.sSeqName = {"Homo sapiens", "Pan troglodytes", "Gorilla", "Pongo ", " Hylobates"};
  data.lNumSeq = 5;
  const std::vector<double> D = {0.10, 0.22, 0.22, 0.30, 0.30, 0.30, 0.40, 0.40, 0.40, 0.40};
  for (const char *file : {"((('Homo sapiens','Pan troglodytes'),Gorilla),('Pongo ',' Hylobates'));",
                           "(((Homo sapiens,Pan troglodytes),Gorilla),(Pongo,Hylobates));",
                           "(((Homo_sapiens,Pan_troglodytes),Gorilla),(Pongo,Hylobates));"}) {
    SCOPED_TRACE(file);
    std::string sTree, sMsg;
    bool bMulti = false;
    ASSERT_TRUE(TreeFromFileText(file, "", data.sSeqName, sTree, bMulti, sMsg)) << sMsg;
    CodeNames(sTree, data.sSeqName);
    EXPECT_EQ(sTree, "(((xzxz0,xzxz1),xzxz2),(xzxz3,xzxz4));");
    ClockLS::Options opt;
    opt.sRootedTree = sTree;
    opt.sUnrootedTree = "((xzxz0,xzxz1),xzxz2,(xzxz3,xzxz4));";
    std::string sOut, sErr;
    ASSERT_TRUE(ClockLS::ClockLSOnMat(data, D, opt, sOut, sErr)) << sErr;
    EXPECT_NE(sOut.find("((('Homo sapiens':"), std::string::npos) << sOut;
    EXPECT_NE(sOut.find("('Pongo ':"), std::string::npos) << sOut;
  }
  // The star tree the editor starts from keeps every name whole.
  EXPECT_EQ(StarTree({"Homo sapiens", "gi|5,6", "B"}), "('Homo sapiens','gi|5,6',B);");
  // Least-squares dating with the relaxed clock finds every tip by its
  // name.
  {
    std::unique_ptr<MyNode> root;
    std::string err;
    const std::string text = "((('Homo sapiens','Pan troglodytes'),Gorilla),('Pongo ',' Hylobates'));";
    ASSERT_TRUE(NHTreeRead::ReadNHTree(text, root, false, err)) << err;
    root->Dist2Tip = 20;
    DatingLS::CalibTree tree;
    tree.CalibIndex.push_back(root->Index);
    tree.root = root.get();
    tree.sRootedTree = text;
    CodeNames(tree.sRootedTree, data.sSeqName);
    DatingLS::Options o;
    o.bRelaxed = true;
    std::string sOut, sErr;
    ASSERT_TRUE(DatingLS::DatingLSOnMat(tree, D, data, o, sOut, sErr)) << sOut << sErr;
    EXPECT_NE(sOut.find("'Homo sapiens':"), std::string::npos) << sOut;
    EXPECT_NE(sOut.find("\r\n  Pongo \r\n"), std::string::npos) << sOut;
  }
  // Tip dating finds each tip's date by its name.
  ClockDataSet dated = data;
  const std::vector<double> dates = {2000, 2004, 2000, 2002, 2000};
  std::vector<double> Dd;
  const double node[5][5] = {{0, 1990, 1980, 1950, 1950}, {1990, 0, 1980, 1950, 1950}, {1980, 1980, 0, 1950, 1950},
                             {1950, 1950, 1950, 0, 1970}, {1950, 1950, 1950, 1970, 0}};
  for (int i = 1; i < 5; ++i)
    for (int j = 0; j < i; ++j)
      Dd.push_back(0.01 * (dates[static_cast<std::size_t>(i)] + dates[static_cast<std::size_t>(j)] - 2 * node[i][j]));
  std::string sTree = "((('Homo sapiens','Pan troglodytes'),Gorilla),('Pongo ',' Hylobates'));", sOut, sErr;
  CodeNames(sTree, dated.sSeqName);
  ASSERT_TRUE(TipDating::TipDatingLSOnMat(sTree, Dd, dated, dates, 0, sOut, sErr)) << sErr;
  EXPECT_NE(sOut.find("\r\nr = 1.00000E-02\r\n"), std::string::npos) << sOut;
  EXPECT_TRUE(std::regex_search(sOut, std::regex(R"(\('Homo sapiens':10\.0000\d+,'Pan troglodytes':14\.0000\d+\))")))
      << sOut;
  EXPECT_TRUE(std::regex_search(sOut, std::regex(R"(\('Pongo ':32\.0000\d+,' Hylobates':30\.0000\d+\))"))) << sOut;
  EXPECT_NE(sOut.find("Date of the root: 1950.000"), std::string::npos) << sOut;
}

// The likelihood-ratio test reads no group of one member (baseml does not
// take one): such a group is its member, and a rooted tree must have two
// groups at its root; both said in words before baseml runs.
TEST(ClockTreeShapes, LikelihoodRatioTestGroupsOfOneMemberAndRoots) {
  ClockLRT::Request r;
  r.sSeq = {"ACGTACGTAA", "ACGTACGTAC", "ACGAACGTAC", "ACGAACCTAC"};
  r.sName = {"a", "b", "c", "d"};
  bool bRan = false;
  r.runner = [&](const ProcessRunner::Request &) {
    bRan = true;
    return ProcessRunner::Result{};
  };
  std::string sRep, sErr;
  // The rooted tree a root of one member above three groups.
  r.sTreePair = "((xzxz0,xzxz1),xzxz2,xzxz3);\r\n(((xzxz0,xzxz1),xzxz2,xzxz3));";
  EXPECT_FALSE(ClockLRT::DoClockLRT(r, sRep, sErr));
  EXPECT_EQ(sErr.rfind("The likelihood-ratio test of the clock needs a rooted tree, with two groups at its root, but "
                       "the root of the tree has 3.",
                       0),
            0u)
      << sErr;
  EXPECT_FALSE(bRan);
}
