// The distance-tree services the main window installs, end to end: the
// resampling consensus of unaligned sequences through the aligner's
// resampled distances and PHYLIP consense.
#include "alignment/AffineFunc.h"
#include "outside/Consense.h"
#include "platform/Random.h"
#include "platform/ScriptedUi.h"
#include "shell/ui/frmStart.h"
#include "treebuild/DistTreeServices.h"
#include "treebuild/MultSetTrees.h"
#include "trees/TreePlotPort.h"

#include <QtTest>

#include <fstream>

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
};

QTEST_MAIN(DistTreeHandlersTest)
#include "DistTreeHandlers_test.moc"
