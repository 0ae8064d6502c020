#include "clock/ClockCommon.h"

#include "distance/mGenDist.h"
#include "trees/NHTreeRead.h"
#include "trees/NarySupport.h"
#include "trees/Phylogeny.h"
#include "treebuild/DistTree.h"
#include "treebuild/LSQTree.h"
#include "treebuild/mFitchDll.h"
#include "treebuild/Resample.h"
#include "trees/TreePlotPort.h"
#include "platform/Random.h"
#include "trees/FigureText.h"
#include "util/FormatMatrix.h"
#include "util/StrUtil.h"

#include <cmath>
#include <algorithm>
#include <set>

namespace ClockCommon {

std::vector<std::string> DistList(std::int16_t iKind) {
  switch (iKind) {
  case kNuc: return DistTree::NucDistList(false);
  case kAA: return DistTree::AADistList(false);
  case kCod: return DistTree::CodDistList();
  default: return {};
  }
}

bool ComputeDist(std::int16_t iKind, const ClockDataSet &data, const DistChoiceData &dist,
                 std::vector<double> &packed, std::string &sFitText, std::string &sErr, Progress *pb) {
  DistTree::Request req;
  req.iReqKind = iKind;
  DistTree::DistSeqData seq;
  seq.vSeqByte = data.vSeqByte;
  seq.sSeqName = data.sSeqName;
  seq.lNumOTU = data.lNumSeq;
  seq.lSeqLen = data.lSeqLen;
  DistTree::DistParamData p;
  p.iDistIndex = dist.iDist;
  p.dAlpha = dist.dAlpha;
  p.dKsKaWeight = dist.dKsKaWt;
  p.sDistName = dist.sDist;
  bool bNotConverged = false;
  sFitText.clear();
  packed.clear();
  if (!DistTree::ComputeDistances(req, seq, p, packed, sFitText, sErr, bNotConverged, pb))
    return false;
  if (packed.size() < NumPairs(data.lNumSeq)) {
    sErr = "The " + dist.sDist + " distance gave no complete distance matrix.";
    return false;
  }
  for (std::size_t k = 0; k < NumPairs(data.lNumSeq); ++k)
    if (!std::isfinite(packed[k])) {
      sErr = "The " + dist.sDist + " distance could not be computed for every pair of sequences.";
      return false;
    }
  return true;
}

std::string NameBlock(std::int32_t n) {
  std::string sBlock, sTreeBuf, sMsgBuf;
  mFitchDll::MakeOTUNameBlock(n, sBlock, sTreeBuf, sMsgBuf, sOTUPrefix);
  return sBlock;
}

LSFit FitNoClock(const std::vector<double> &D, std::int32_t n, const std::string &sNameBlock,
                 const std::string &sUnrootedTree, bool bNegAllowed, double dPower, bool bWantTree) {
  LSFit f;
  std::int32_t lNumRun = 1, lTreeLen = 0, lFitted = 0;
  std::string sMsg;
  LSQTree::fitchDLL(n, sNameBlock, D, 0, lNumRun, 1, 0, 0, 1, bNegAllowed ? 1 : 0, dPower, 1, 0, bWantTree ? 1 : 0,
                    f.dRSS, f.sTree, sUnrootedTree, lTreeLen, sMsg, lFitted, f.dTreeLen);
  return f;
}

LSFit FitClock(const std::vector<double> &D, std::int32_t n, const std::string &sNameBlock,
               const std::string &sRootedTree, bool bNegAllowed, double dPower, bool bWantTree) {
  LSFit f;
  std::int32_t lNumRun = 1, lTreeLen = 0, lFitted = 0;
  std::string sMsg;
  LSQTree::kitschDLL(n, sNameBlock, D, 0, lNumRun, 0, 0, 1, bNegAllowed ? 1 : 0, dPower, 1, 0, bWantTree ? 1 : 0,
                     f.dRSS, f.sTree, sRootedTree, lTreeLen, sMsg, lFitted, f.dTreeLen);
  return f;
}

void DecodeNames(std::string &sTree, const std::vector<std::string> &sNames) {
  std::vector<std::string> names = sNames;
  Phylogeny::DecodeOTUNames(static_cast<std::int32_t>(names.size()), sTree, names, true, -1, sOTUPrefix);
}

void CodeNames(std::string &sTree, const std::vector<std::string> &sNames) {
  std::vector<std::string> names;
  names.reserve(sNames.size());
  for (const std::string &s : sNames)
    names.push_back(NoBlanks(s));
  Phylogeny::CodeOTUNames(sTree, names, static_cast<std::int32_t>(names.size()), true, sOTUPrefix);
}

std::string StarTree(const std::vector<std::string> &sNames) {
  std::string s = "(";
  for (std::size_t i = 0; i < sNames.size(); ++i)
    s += (i ? "," : "") + sNames[i];
  return s + ");";
}

std::string FirstDuplicate(const std::vector<std::string> &sNames) {
  std::set<std::string> seen;
  for (const std::string &s : sNames)
    if (!seen.insert(s).second)
      return s;
  return "";
}

std::string DuplicateNameMessage(const std::string &sName) {
  return "The sequence name '" + sName +
         "' occurs more than once. Every OTU needs a name of its own for the tree to be matched to the data; please "
         "rename one of them first.";
}

std::string NoBlanks(const std::string &s) {
  std::string t;
  for (char c : s)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
      t += c;
  return t;
}

ClockDataSet ResampledCopy(std::int16_t iMethod, std::int16_t iKind, const ClockDataSet &data, std::mt19937_64 &rng) {
  ClockDataSet copy;
  copy.lNumSeq = data.lNumSeq;
  copy.sSeqName = data.sSeqName;
  const bool bCodon = iKind == kCod;
  if (iMethod == 1) {
    Resample::BootstrapSites(data.vSeqByte, data.lNumSeq, data.lSeqLen, copy.vSeqByte, bCodon, &rng);
    copy.lSeqLen = data.lSeqLen;
  } else {
    Resample::JackknifeSites(data.vSeqByte, data.lNumSeq, copy.lSeqLen, copy.vSeqByte, bCodon, &rng);
  }
  return copy;
}

std::vector<std::uint64_t> ReplicateSeeds(std::int32_t N) {
  std::vector<std::uint64_t> seeds(static_cast<std::size_t>(std::max(N, 0)));
  for (auto &s : seeds)
    s = Random::Generator()();
  return seeds;
}

bool PrintsNegative(double dBranchLen) { return dBranchLen <= -0.5e-8; }

void PlotDatedTree(const std::string &sTree, const MyNode &root, std::int32_t n) {
  TreePlotPort::PlotTree2Request req;
  req.TreeTypeNH0Dated1MRC2 = TreePlotPort::kDated;
  req.TreeStr = sTree;
  req.RootAsMyNode = &root;
  req.lNumOTU = n;
  req.bRooted = true;
  TreePlotPort::Current().PlotTree2(req);
}

bool CheckTreeNames(const std::string &sTree, const std::vector<std::string> &sNames, std::string &sMsg) {
  std::string sErr;
  std::unique_ptr<MyNode> root = NHTreeRead::ParseNHTree(sTree, sErr);
  if (!root) {
    sMsg = "The tree cannot be read: " + sErr;
    return false;
  }
  std::vector<std::string> tips;
  TreeWalk::Preorder(*root, [&](MyNode &v) {
    if (v.Children.empty())
      tips.push_back(v.Caption);
  });
  std::set<std::string> tipSet;
  for (const std::string &t : tips)
    if (!tipSet.insert(t).second) {
      sMsg = "The OTU name " + t + " occurs more than once in the tree.";
      return false;
    }
  if (tips.size() != sNames.size()) {
    sMsg = "Number of sequences: " + std::to_string(sNames.size()) + kCrLf + "Number of OTUs in the input tree: " +
           std::to_string(tips.size()) + kCrLf +
           "Number of sequences and the number of OTUs in the tree should be the same.";
    return false;
  }
  std::set<std::string> dataSet;
  for (std::size_t i = 0; i < sNames.size(); ++i) {
    const std::string s = NoBlanks(sNames[i]);
    dataSet.insert(s);
    if (!tipSet.count(s)) {
      sMsg = "OTU name #" + std::to_string(i + 1) + ": " + sNames[i] +
             " is not found in the user tree. Please make sure that the OTU names in the tree match those in the "
             "sequence or distance matrix file.";
      return false;
    }
  }
  for (const std::string &t : tips)
    if (!dataSet.count(t)) {
      sMsg = "The tree has the OTU " + t + ", which is not in the data. Please make sure that the OTU names in the "
             "tree match those in the sequence or distance matrix file.";
      return false;
    }
  return true;
}

bool SplitTreePair(const std::string &sPair, std::string &sUnrooted, std::string &sRooted) {
  const std::size_t p = sPair.find(';');
  if (p == std::string::npos)
    return false;
  const std::size_t q = sPair.find('(', p);
  if (q == std::string::npos)
    return false;
  std::string first = sPair.substr(0, p + 1), second = sPair.substr(q);
  while (!second.empty() && (second.back() == '\r' || second.back() == '\n' || second.back() == ' '))
    second.pop_back();
  if (second.find(';') == std::string::npos)
    return false;
  // The tree editor writes the tree as edited and then its unrooted copy;
  // the rooted one is the tree whose root has two children, whatever the
  // order.
  std::string sErr;
  const std::unique_ptr<MyNode> a = NHTreeRead::ParseNHTree(first, sErr), b = NHTreeRead::ParseNHTree(second, sErr);
  const bool bFirstRooted = a && a->Children.size() == 2, bSecondRooted = b && b->Children.size() == 2;
  if (bFirstRooted && !bSecondRooted)
    std::swap(first, second);
  sUnrooted = first;
  sRooted = second;
  return true;
}

bool TreeFromFileText(const std::string &sText, const std::string &sFile, const std::vector<std::string> &sNames,
                      std::string &sTree, bool &bRootNotBinary, std::string &sMsg) {
  std::uint8_t type = 0;
  bool bNoLen = false, bLabels = false;
  std::string sErr;
  const auto Refuse = [&] {
    sMsg = sFile.empty() ? sErr : "The tree in " + sFile + " cannot be used." + kCrLf + kCrLf + sErr;
    return false;
  };
  // A length that is no number ("D:x") says the file is not the tree it
  // seems, though only the topology is used: the reader refuses it.
  if (!NarySupport::GetNHTreeFromText(type, sText, sTree, bNoLen, sErr, true, bLabels))
    return Refuse();
  if (!bNoLen)
    Phylogeny::StripBranchLen(sTree);
  if (!CheckTreeNames(sTree, sNames, sErr))
    return Refuse();
  std::unique_ptr<MyNode> root = NHTreeRead::ParseNHTree(sTree, sErr);
  bRootNotBinary = root && root->Children.size() > 2;
  return true;
}

std::string MatrixText(const std::vector<double> &packed, const ClockDataSet &data) {
  const std::vector<double> used(packed.begin(),
                                 packed.begin() + static_cast<std::ptrdiff_t>(NumPairs(data.lNumSeq)));
  return FormatMatrix::FormatDistMatrix(packed, data.lNumSeq, data.sSeqName, FigureText::ScaleDecimals(used, 5, 4, 6));
}

bool IsLogDetOrLake(const std::string &sDist) { return sDist == "LogDet" || sDist == "Lake94"; }

std::string DistNote(const DistChoiceData &dist, const std::string &sLogDetRef) {
  if (dist.sDist == "Li93Weighted")
    return "  Ks/Ka weight = " + StrUtil::FormatGeneral(dist.dKsKaWt) + kCrLf + kCrLf;
  if (IsLogDetOrLake(dist.sDist))
    return "(Please read '" + sLogDetRef +
           "' for subtle differences in computation between LogDet and Lake94 distances among different programs.)" +
           kCrLf + kCrLf;
  return kCrLf;
}

} // namespace ClockCommon
