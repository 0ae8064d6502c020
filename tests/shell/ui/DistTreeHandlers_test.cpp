// The distance-tree services the main window installs, end to end: the
// resampling consensus of unaligned sequences through the aligner's
// resampled distances and PHYLIP consense, and the support percentages of
// the consensus of trees from several matrices against PHYLIP's own
// neighbor and consense on those matrices.
#include "alignment/AffineFunc.h"
#include "outside/Consense.h"
#include "platform/Random.h"
#include "platform/ScriptedUi.h"
#include "shell/ui/frmStart.h"
#include "treebuild/DistTreeServices.h"
#include "treebuild/DistTree_MatrixRuns.h"
#include "treebuild/MultSetTrees.h"
#include "trees/TreePlotPort.h"

#include <QtTest>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

using namespace DistTree;

namespace {

// Six woodmouse sequences, 300 sites each, with a few deletions so that
// they are no longer aligned.
DistSeqData Unaligned() {
  std::ifstream f(std::string(ORVAK_TEST_DATA) + "/trees/woodmouse_clean.phy");
  std::string line;
  std::getline(f, line);
  DistSeqData seq;
  for (int k = 0; k < 6 && std::getline(f, line); ++k) {
    std::string name = line.substr(0, 10);
    name.erase(name.find_last_not_of(' ') + 1);
    std::string s = line.substr(10, 300);
    for (char &c : s)
      if (c == 'T')
        c = 'U';
    s.erase(static_cast<std::size_t>(20 + 7 * k), static_cast<std::size_t>(k % 3));
    seq.sSeqName.push_back(name);
    seq.vSeqByte.push_back(s);
  }
  seq.lNumOTU = 6;
  return seq;
}

void NucScoring(Request &req) {
  req.lReqGapOpen = 10;
  req.lReqGapExtend = 1;
  req.sReqCode = "ACGURYMWSKDHVBN";
  req.ReqSubMat.n = 15;
  req.ReqSubMat.v.assign(15 * 15, 0);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      req.ReqSubMat.v[static_cast<std::size_t>(i * 15 + j)] = i == j ? 5 : -4;
}


std::string ReadText(const std::string &path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// The groups of a consensus tree with their supports: every "(...)" closed
// by ":[value]", as the sorted names of its tips joined by spaces.
std::map<std::string, double> SupportedGroups(const std::string &sTree) {
  std::map<std::string, double> out;
  std::vector<std::set<std::string>> open;
  std::set<std::string> last;
  for (std::size_t i = 0; i < sTree.size();) {
    const char c = sTree[i];
    if (c == '(') {
      open.emplace_back();
      ++i;
    } else if (c == ')') {
      last = open.back();
      open.pop_back();
      if (!open.empty())
        open.back().insert(last.begin(), last.end());
      ++i;
      if (sTree.compare(i, 2, ":[") == 0) {
        std::string key;
        for (const auto &name : last)
          key += (key.empty() ? "" : " ") + name;
        out[key] = std::stod(sTree.substr(i + 2));
      }
    } else if (c == ',' || c == ';' || c == ' ') {
      ++i;
    } else if (c == ':') {
      i = sTree.find_first_of(",);", i);
    } else {
      const std::size_t end = sTree.find_first_of(":,);", i);
      if (!open.empty())
        open.back().insert(sTree.substr(i, end - i));
      i = end;
    }
  }
  return out;
}

} // namespace

class DistTreeHandlersTest : public QObject {
  Q_OBJECT
private slots:
  void resamplingOfUnalignedSequencesThroughTheInstalledServices() {
    if (!Consense::Descriptor{}.Exists())
      QSKIP("PHYLIP consense is not installed");
    Ui::ScopedScriptedUi ui;
    TreePlotPort::ScopedRecordingPort plot;
    frmStart w("");
    QVERIFY(MultSetTrees::ResampledUnalignedDistanceAvailable());
    Random::Generator().seed(11);
    for (std::int16_t iDist : {6, 10}) {
      Request req;
      req.iReqKind = kNuc;
      req.bReqUnaligned = true;
      req.tReqSeq = Unaligned();
      NucScoring(req);
      TreeMethodData m;
      m.iMethod = kNJ;
      m.lOutgroup = 1;
      DistParamData d;
      d.iDistIndex = iDist;
      d.sDistName = iDist == 6 ? "TN93" : "MLCompositeF84";
      ResampleData rs;
      rs.iResampleKind = 1;
      rs.lNumResample = 4;
      UserTreeStore trees;
      Result res;
      RunContext ctx{req, m, d, rs, trees, res};
      QVERIFY2(CallRun(RunKind::ResampleUnaligned, ctx), res.sResultError.c_str());
      QVERIFY(QString::fromStdString(res.sResultOut).contains("4 trees from 4 resampled distance matrices:"));
      const QString cons = QString::fromStdString(res.sResultTree);
      for (const std::string &name : req.tReqSeq.sSeqName)
        QVERIFY2(cons.contains(QString::fromStdString(name)), res.sResultTree.c_str());
      QVERIFY(!cons.contains("xzxz"));
      // The groups carry support percentages: no value above 100.
      QVERIFY(cons.contains("[100"));
      // Jackknifing runs the same road and says so.
      rs.iResampleKind = 2;
      Result res2;
      RunContext ctx2{req, m, d, rs, trees, res2};
      QVERIFY2(CallRun(RunKind::ResampleUnaligned, ctx2), res2.sResultError.c_str());
      const QString out2 = QString::fromStdString(res2.sResultOut);
      QVERIFY(out2.contains("jackknifing"));
      QVERIFY(!out2.contains("bootstrapping"));
      QVERIFY(out2.contains("4 trees from 4 resampled distance matrices:"));
      for (const std::string &name : req.tReqSeq.sSeqName)
        QVERIFY2(res2.sResultTree.find(name) != std::string::npos, res2.sResultTree.c_str());
    }
  }

  // Ten bootstrap matrices of nine primate sequences, a neighbour-joining
  // tree each, and their consensus rooted on the gibbon: every
  // group and its percentage of the ten trees as consense counts them on
  // PHYLIP neighbor's trees of the same matrices
  // (tests/data/trees/usertrees/make_consensus_fixture.sh).
  void consensusOfSeveralMatricesGivesConsensesPercentages() {
    if (!Consense::Descriptor{}.Exists())
      QSKIP("PHYLIP consense is not installed");
    Ui::ScopedScriptedUi ui;
    TreePlotPort::ScopedRecordingPort plot;
    frmStart w("");
    const std::string dir = std::string(ORVAK_TEST_DATA) + "/trees/usertrees/";
    Request req;
    std::string sErr;
    std::vector<std::string> names;
    QVERIFY2(ReadMatrixText(ReadText(dir + "prim9_boot10.dist"), req.dReqMat, names, sErr), sErr.c_str());
    QCOMPARE(req.dReqMat.size(), std::size_t(10));
    req.tReqSeq.sSeqName = names;
    req.tReqSeq.lNumOTU = static_cast<std::int32_t>(names.size());
    TreeMethodData m;
    m.iMethod = kNJ;
    m.sMethod = MethodName(kNJ);
    m.lOutgroup = 4; // gibbon
    DistParamData d;
    ResampleData rs;
    UserTreeStore trees;
    Result res;
    RunContext ctx{req, m, d, rs, trees, res};
    QVERIFY2(CallRun(RunKind::MultMatConsensus, ctx), res.sResultError.c_str());
    const std::string &out = res.sResultOut;
    const std::size_t at = out.find("Consensus tree:\r\n\r\n");
    QVERIFY2(at != std::string::npos, out.c_str());
    const std::string sCons = out.substr(at + 19, out.find(';', at) + 1 - (at + 19));
    std::map<std::string, double> ours;
    // Groups of two or more, short of all but the outgroup at the root.
    for (const auto &[group, pct] : SupportedGroups(sCons)) {
      const auto nIn = std::count(group.begin(), group.end(), ' ') + 1;
      if (nIn >= 2 && nIn < static_cast<long>(names.size()) - 1)
        ours[group] = pct;
    }
    const Consense::Report phylip = Consense::ParseReport(ReadText(dir + "prim9_boot10_consense.txt"));
    QCOMPARE(phylip.dNumTrees, 10.0);
    // consense prints the underscores of names as blanks.
    std::vector<std::string> species = phylip.species;
    for (auto &name : species)
      std::replace(name.begin(), name.end(), ' ', '_');
    std::map<std::string, double> want;
    for (const auto &set : phylip.included) {
      // consense lists the side without its first species; the tree here
      // is rooted on the outgroup, so its groups are the sides without it.
      const bool bFlip = set.sPattern[static_cast<std::size_t>(
                             std::find(species.begin(), species.end(), names[4]) - species.begin())] == '*';
      std::set<std::string> members;
      for (std::size_t k = 0; k < set.sPattern.size(); ++k)
        if ((set.sPattern[k] == '*') != bFlip)
          members.insert(species[k]);
      std::string key;
      for (const auto &name : members)
        key += (key.empty() ? "" : " ") + name;
      want[key] = 100.0 * set.dCount / phylip.dNumTrees;
    }
    QCOMPARE(want.size(), std::size_t(6));
    QVERIFY2(ours.size() == want.size(), sCons.c_str());
    for (const auto &[group, pct] : want) {
      QVERIFY2(ours.count(group), (group + " is missing from " + sCons).c_str());
      QVERIFY2(std::abs(ours[group] - pct) < 0.051, (group + ": " + std::to_string(ours[group])).c_str());
    }
  }
};

QTEST_MAIN(DistTreeHandlersTest)
#include "DistTreeHandlers_test.moc"
