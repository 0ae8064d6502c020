// The plain parsimony search with its report, and the search call and the
// consensus the other runs share.
#include "parsimony/MPOpt.h"
#include "parsimony/MPOptInternal.h"

#include "parsimony/DNAPars.h"
#include "platform/Random.h"
#include "platform/Ui.h"
#include "treebuild/DistTreeServices.h"
#include "trees/Phylogeny.h"
#include "trees/TreePlotPort.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"
#include "util/mORVAK.h"

namespace MPOpt {

namespace detail {

SearchCall Search(std::string &sSeqBlock, std::int32_t n, std::int32_t L, const Options &o, bool bSiteStep,
                  std::uint64_t seed, Progress *progress, const std::atomic<bool> *cancel, bool bProgress) {
  SearchCall c;
  const std::string sNameBlock = MakeNameBlock(PlaceholderNames(n), n, DNAPars::kNameWidth);
  std::vector<double> se(1), z(1), minus(1), step(1);
  DNAPars::Settings st;
  st.seed = seed;
  st.progress = progress;
  if (cancel)
    st.cancelled = [cancel] { return cancel->load(); };
  std::int32_t lTextLen = 0;
  c.status = DNAPars::DNAParsDLLWithProgress(o.OutGroupOpt, o.OutGroupNum, o.bJumble, o.NumJumble, sSeqBlock,
                                             sNameBlock, n, L, 0, "", se, z, minus, step, bSiteStep ? 1 : 0,
                                             c.SiteStep, c.dSteps, c.T, lTextLen, bProgress ? 1 : 0, &st);
  c.sError = st.sError;
  if (c.status == DNAPars::kOK)
    c.sText = sSeqBlock.substr(0, static_cast<std::size_t>(lTextLen));
  return c;
}

std::string Consensus(const std::string &sCoded, std::int32_t lNumSet, std::int32_t og, std::vector<std::string> names,
                      std::int32_t n) {
  std::string sCons = DistTree::Consensus(sCoded, lNumSet, og, PlaceholderNames(n), n);
  Phylogeny::DecodeOTUNames(n, sCons, names, true, 1, kOTUPrefix);
  return sCons;
}

} // namespace detail

using namespace detail;

void RunMPSearch(const SeqData &tSeqMP, const Options &o, bool bTreeOnly, std::string &sTree, Result &res,
                 const Hooks &hooks) {
  const std::int32_t n = tSeqMP.lNumSeq, L = tSeqMP.lSeqLen;
  std::string sOut = "Phylogenetic analysis with the maximum-parsimony method" + CRLF + CRLF +
                     "This is not a 'branch and bound' search and may not find all most" + CRLF +
                     "parsimonious trees." + CRLF + CRLF;
  std::string sBlock = MakeSeqBlock(tSeqMP, n, L);
  if (L < 10)
    sBlock.append(100, ' ');
  SearchCall c = Search(sBlock, n, L, o, true, Random::Generator()(), hooks.progress, nullptr, true);
  if (c.status != DNAPars::kOK)
    ErrHandler::Raise(ErrHandler::errOwnCheck, "RunMPSearch", c.sError);

  // One tree a line; the coded copy serves the consensus.
  std::string sCoded;
  for (char ch : c.sText) {
    sCoded += ch;
    if (ch == ';')
      sCoded += '\n';
  }
  std::string sDecoded = sCoded;
  std::vector<std::string> names = tSeqMP.sSeqName;
  Phylogeny::DecodeOTUNames(n, sDecoded, names, true, c.T, kOTUPrefix);
  if (bTreeOnly) {
    sTree = sDecoded;
    res.bDone = true;
    return;
  }
  const std::string sSteps = StrUtil::FormatGeneral(c.dSteps);
  const std::string sT = std::to_string(c.T);
  const std::string sFirst = sDecoded.substr(0, sDecoded.find(';') + 1);
  if (c.T > 1) {
    res.bHasMultTree = true;
    Ui::MsgBox(sT + " most parsimonious trees found. These trees will be saved and the first tree will be displayed.",
               Ui::vbInformation);
    const std::string sPath =
        FileUtil::GetFileNameDlg("Save trees", "nhm", 2, mORVAK::objIni().GetDefaultSaveDir(), "");
    if (hooks.hide)
      hooks.hide();
    // A write that fails names the file, says why and keeps the old one;
    // the trees then stay in the report.
    if (!sPath.empty() && ErrHandler::SaveStep(sPath, [&] { FileUtil::WriteTextFile(sPath, sDecoded); })) {
      sOut += CRLF + CRLF + sT + " most parsimonious trees, with " + sSteps + " steps, were found:" + CRLF + sDecoded +
              CRLF + CRLF;
    } else {
      sOut += CRLF + CRLF + sT + " most parsimonious trees found:" + CRLF + CRLF + sDecoded + CRLF + CRLF +
              "These trees have not been saved." + CRLF;
    }
    TreePlotPort::PlotTree(TreePlotPort::kNH, sFirst, true, true, false, nullptr, false);
    if (c.T > 10 && Ui::MsgBox("Do you wish to generate a consensus tree out of the " + sT +
                                   " equally parsimonious trees?",
                               Ui::vbYesNo | Ui::vbQuestion) == Ui::vbYes) {
      std::string sCons = Consensus(sCoded, c.T, o.OutGroupOpt == 1 ? o.OutGroupNum - 1 : 0, tSeqMP.sSeqName, n);
      Phylogeny::ConvertLenToSupport(sCons);
      TreePlotPort::PlotTree(TreePlotPort::kConsensus, sCons, true, true, false, nullptr, false);
    }
  } else {
    double CI = 0, RI = 0, RC = 0;
    std::int32_t lInf = 0;
    const bool bIndices = GetCIRI(SiteTable(tSeqMP.sSeq, n, L), n, L, c.SiteStep, CI, RI, RC, lInf);
    sOut += "One most parsimonious tree, with " + sSteps + " steps, was found:" + CRLF + CRLF + sDecoded + CRLF +
            CRLF + "# of informative sites = " + std::to_string(lInf) + CRLF;
    if (bIndices) {
      sOut += "Consistency Index (CI) = " + StrUtil::FormatDecimals(CI, 4) + CRLF +
              "Retention Index (RI)   = " + StrUtil::FormatDecimals(RI, 4) + CRLF +
              "Rescaled CI (RC)       = " + StrUtil::FormatDecimals(RC, 4) + CRLF;
    } else {
      const std::string sWhy = "No site is parsimony-informative: CI, RI and RC are not defined.";
      sOut += sWhy + CRLF;
      Ui::MsgBox(sWhy, Ui::vbInformation);
    }
    TreePlotPort::PlotTree(TreePlotPort::kNH, sFirst, true, true, false, nullptr, false);
    if (hooks.hide)
      hooks.hide();
  }
  res.sOut = sOut;
  res.bDone = true;
}

} // namespace MPOpt
