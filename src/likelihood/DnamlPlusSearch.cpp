#include "likelihood/DnamlPlusSearch.h"

#include "likelihood/DnamlRun.h"

namespace DnamlPlusSearch {

DnamlEngine::DnamlOptions OptionsFor(const DnamlPlus::SearchRequest &r) {
  DnamlEngine::DnamlOptions o;
  o.bQuickAdd = r.bQuickAdd;
  o.bGlobal = r.bGlobal;
  o.lCrossGlobal = r.lCrossGlobal;
  o.lCrossLocal = r.lCrossLocal;
  o.bJumble = r.bJumble;
  o.lJumbleSeed = r.iJumbleSeed;
  o.lNumTreeKeep = r.lKeep;
  o.bRestart = !r.sStartTree.empty();
  // The ratio is DNAML+'s own estimate, handed over as a number.
  o.bEstimateTTR = true;
  o.dTTR = r.dTTR;
  o.dFreq = r.dNucFreq;
  o.lOutgroup = r.lOutGroup;
  return o;
}

DnamlPlus::SearchResult Search(const DnamlPlus::SearchRequest &r) {
  DnamlEngine::RunSettings rs;
  rs.progress = r.progress;
  const auto s = DnamlEngine::SearchTrees(r.sSeq, r.sCodedName, OptionsFor(r), true, r.sStartTree, rs);
  DnamlPlus::SearchResult res;
  res.bOk = s.bOK;
  res.sError = s.sError;
  res.sTrees = s.sTrees;
  res.dLnL = s.dLnL;
  return res;
}

DnamlPlus::SearchResult Resampled(const DnamlPlus::SearchRequest &r, bool bBootstrap, std::int32_t lNumResample,
                                  Progress *progress) {
  const auto c = DnamlRun::ResampledConsensus(r.sSeq, r.sCodedName, OptionsFor(r), bBootstrap, lNumResample, progress);
  DnamlPlus::SearchResult res;
  res.bOk = c.bOK;
  res.sError = c.sError;
  if (c.bOK)
    res.sTrees = {c.sConsensus};
  return res;
}

void Install() {
  DnamlPlus::SetTreeSearch(&Search);
  DnamlPlus::SetResampledSearch(&Resampled);
}

} // namespace DnamlPlusSearch
