// The resampling consensus of aligned sequences: replicates of the sites,
// a tree from each, and their consensus with the support of each group.
#include "treebuild/DistTreeInternal.h"

#include "distance/mGenDist_RefText.h"
#include "numeric/StatDescriptive.h"
#include "platform/Random.h"
#include "platform/Ui.h"
#include "treebuild/ConsensusCaption.h"
#include "treebuild/MultSetTrees.h"
#include "trees/Phylogeny.h"
#include "treebuild/ReplicateRunner.h"
#include "treebuild/Resample.h"
#include "trees/TreePlotPort.h"
#include "util/FileUtil.h"
#include "util/FormatMatrix.h"
#include "util/StrUtil.h"
#include "util/mORVAK.h"

#include <utility>

namespace DistTree {

namespace {

constexpr const char *kCrLf = "\r\n";
constexpr const char *kPrefix = "xzxz";

// What one replicate left.
struct Replicate {
  bool bOk = false;
  std::string sTree; // placeholder names
  double dLen = 0;
  std::string sMatrix;
  std::string sErr;
  std::vector<std::int32_t> vNotFitted; // pairs too divergent for the model
};

} // namespace

std::string SaveMatricesOrReport(const std::string &sMatrices, const std::string &sDefaultName,
                                 const std::string &sReportTitle, std::string &sSavedTo) {
  sSavedTo.clear();
  for (;;) {
    const std::string sFile = FileUtil::GetFileNameDlg("Distance matrix file", "dis", 2,
                                                       mORVAK::objIni().GetDefaultSaveDir(), sDefaultName);
    // No name (a cancelled dialog, or no one to answer) is the answer: the
    // matrices go into the report rather than being asked for again.
    if (sFile.empty())
      return std::string(kCrLf) + kCrLf + sReportTitle + kCrLf + sMatrices;
    // The file's lines end in LF, as Linux tools expect; the report keeps
    // the display's CR LF. A replaced file is kept as a backup. A write
    // that fails names the file, says why and keeps the old one; after
    // Cancel another file may be chosen.
    const std::string sFileText = StrUtil::UnifyToLF(sMatrices);
    std::string sBackup;
    if (ErrHandler::SaveStep(sFile, [&] { FileUtil::WriteTextFileWithBackup(sFile, sFileText, sBackup); }, "",
                             "After Cancel you may choose another file, or cancel that too to add the matrices to "
                             "the end of the report.")) {
      sSavedTo = sFile;
      return "";
    }
  }
}

bool RunResampleAligned(const Request &req, const TreeMethodData &m, const ResampleData &rs,
                        const DistParamData &dist, const UserTreeStore &trees, DistSeqData &seq, Result &res,
                        Progress *pb) {
  const std::int32_t n = seq.lNumOTU, L = seq.lSeqLen, N = rs.lNumResample;
  const std::string sOutgroup = seq.sSeqName[static_cast<std::size_t>(m.lOutgroup)];
  std::vector<std::string> code(static_cast<std::size_t>(n));
  for (std::int32_t k = 0; k < n; ++k)
    code[k] = kPrefix + std::to_string(k);
  TreeMethodData method = m;
  if (m.iMethod == kFastME && m.lOutgroup != 0) {
    std::swap(seq.vSeqByte[0], seq.vSeqByte[static_cast<std::size_t>(m.lOutgroup)]);
    std::swap(seq.sSeqName[0], seq.sSeqName[static_cast<std::size_t>(m.lOutgroup)]);
    method.lOutgroup = 0;
  }
  const bool bCodon = req.iReqKind == kCod;

  // One seed per replicate, in order, from the one process-wide stream.
  std::vector<std::uint64_t> seeds(static_cast<std::size_t>(N));
  for (auto &s : seeds)
    s = Random::Generator()();

  std::vector<Replicate> reps(static_cast<std::size_t>(N));
  ReplicateRunner::Run(
      N,
      [&](std::int64_t r, const std::atomic<bool> &cancel) {
        Replicate &rep = reps[static_cast<std::size_t>(r)];
        std::mt19937_64 rng(seeds[static_cast<std::size_t>(r)]);
        DistSeqData copy;
        copy.lNumOTU = n;
        copy.sSeqName = seq.sSeqName;
        if (rs.iResampleKind == 1) {
          Resample::BootstrapSites(seq.vSeqByte, n, L, copy.vSeqByte, bCodon, &rng);
          copy.lSeqLen = L;
        } else {
          Resample::JackknifeSites(seq.vSeqByte, n, copy.lSeqLen, copy.vSeqByte, bCodon, &rng);
        }
        CancelProbe probe(nullptr, &cancel);
        std::vector<double> D;
        std::string sDetails;
        bool bNotConverged = false;
        if (!ComputeDistances(req, copy, dist, D, sDetails, rep.sErr, bNotConverged, &probe, nullptr,
                              &rep.vNotFitted))
          return;
        if (rs.bOutDistMat)
          rep.sMatrix = FormatMatrix::FormatDistMatrix(D, n, seq.sSeqName, 5, false) + kCrLf;
        probe.Check();
        rep.bOk = BuildTree(D, n, code, method, trees, rep.sTree, rep.dLen, rep.sErr, &probe, &rng);
      },
      pb);

  std::string sTrees, sMatrices;
  std::vector<double> lens;
  std::int32_t lNumTree = 0;
  std::string sFirstErr;
  for (const Replicate &rep : reps) {
    sMatrices += rep.sMatrix;
    if (!rep.bOk) {
      if (sFirstErr.empty())
        sFirstErr = rep.sErr;
      continue;
    }
    sTrees += rep.sTree + "\n";
    lens.push_back(rep.dLen);
    ++lNumTree;
  }
  if (lNumTree == 0) {
    res.sResultError = "None of the " + std::to_string(N) + " resampled data sets gave a tree." +
                       (sFirstErr.empty() ? "" : kCrLf + sFirstErr);
    return false;
  }
  std::string sMatrixReport;
  if (rs.bOutDistMat) {
    std::string sSavedTo;
    sMatrixReport = SaveMatricesOrReport(sMatrices, "", "Distance matrices of the resampled data sets:", sSavedTo);
  }

  // UPGMA trees are rooted: their consensus keeps the root.
  std::string sCons =
      MultSetTrees::ConsensusOfCoded(sTrees, lNumTree, m.iMethod == kUPGMA, method.lOutgroup, code, n);
  std::vector<std::string> names = seq.sSeqName;
  Phylogeny::DecodeOTUNames(n, sCons, names, true, 1, kPrefix);
  Phylogeny::DecodeOTUNames(n, sTrees, names, true, lNumTree, kPrefix);
  const std::string sConsText = Phylogeny::SupportsAsNodeLabels(sCons);
  Phylogeny::ConvertLenToSupport(sCons);
  TreePlotPort::PlotTree(TreePlotPort::kConsensus, sCons, true, true, false, nullptr, false, false);

  double dMean = 0, dSD = 0;
  StatDescriptive::MeanAndSD(lens, lNumTree, dMean, dSD);

  std::string text = "Tree caption: Consensus tree from " + std::to_string(n) + " aligned sequences of " +
                     std::to_string(L) + " sites, based on the " + MethodSentence(m, true);
  text += std::string("The sequences are ") + (rs.iResampleKind == 1 ? "bootstrapped " : "jackknifed ") +
          std::to_string(N) + " times. ";
  if (lNumTree < N)
    text += std::to_string(N - lNumTree) + " of the resampled data sets gave no tree and are left out. ";
  std::string sSentence, sDistRefs;
  DistanceText(ListKind(req), dist, sSentence, sDistRefs);
  text += "We used the " + mGenDist::DistanceWithSentence(dist.sDistName, sSentence);
  // A consensus tree has no branch lengths: the caption says only what it
  // shows, the groups below half of the trees that consense adds as well.
  text += " " + ConsensusCaption::Holds("resampled trees") + " It has no branch lengths.";
  text += OutgroupSentence(m, sOutgroup);

  std::string out = StrUtil::WrapText(text, 80) + kCrLf + kCrLf + "References" + kCrLf + MethodReference(m.iMethod) +
                    sDistRefs;
  if (m.iMethod == kFastME && m.lInitialTree == 0 && !trees.sUserTrees.empty())
    out += std::string(kCrLf) + kCrLf + "User-supplied initial tree:" + kCrLf + trees.sUserTrees[0] + kCrLf;
  out += "Consensus tree" + std::string(kCrLf) + sConsText + kCrLf + kCrLf;
  std::vector<double> vLen;
  std::vector<bool> bOk;
  for (const Replicate &rep : reps) {
    vLen.push_back(rep.dLen);
    bOk.push_back(rep.bOk);
  }
  out += LengthTable(vLen, bOk, dMean, dSD);
  std::vector<std::vector<std::int32_t>> vNotFitted;
  for (const Replicate &rep : reps)
    vNotFitted.push_back(rep.vNotFitted);
  const std::string sNotFitted = NotFittedNote(vNotFitted, seq.sSeqName, "resampled data sets");
  if (!sNotFitted.empty())
    out += std::string(kCrLf) + StrUtil::WrapText(sNotFitted, 80) + kCrLf;
  out += std::string(kCrLf) + kCrLf + sTrees;
  out += sMatrixReport;
  res.sResultOut = std::move(out);
  return true;
}

} // namespace DistTree
