#include "likelihood/PhylipJob.h"

#include "formats/WriteSeq.h"
#include "likelihood/ModelTreeText.h"
#include "likelihood/PhylipEstimate.h"
#include "likelihood/ProgramLetters.h"
#include "platform/SpanProgress.h"
#include "platform/Ui.h"
#include "treebuild/MultSetCheck.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <map>
#include <optional>

namespace PhylipJob {

using PhylipRun::Program;

namespace {

std::string Info(const std::string &sMsg) {
  Ui::MsgBox(sMsg, Ui::vbInformation, "ORVAK");
  return {};
}

bool WholeNumber(const std::string &s, long long &v) {
  double d = 0;
  if (!StrUtil::ReadNumber(s, d)) return false;
  d = std::nearbyint(d); // halves to even
  if (d < static_cast<double>(std::numeric_limits<int>::min()) ||
      d > static_cast<double>(std::numeric_limits<int>::max()))
    return false;
  v = static_cast<long long>(d);
  return true;
}

std::string PhylipText(const std::vector<std::string> &sSeq, const std::vector<std::string> &sShort,
                       std::int32_t lNumSeq, std::int32_t lSeqLen) {
  std::string s;
  ReadSeq::WritePHYLIP(s, sSeq, sShort, lNumSeq, lSeqLen, 10, true);
  return StrUtil::RemoveSubstr(s, "\r");
}

std::string Join(const std::vector<std::string> &v) {
  std::string s;
  for (const auto &t : v) s += t + "\n";
  return s;
}


} // namespace

std::string CheckForm(Program p, const FormInput &in, int iSeed, RunSettings &rs) {
  RunSettings r;
  const bool bDna = p != Program::ProML;
  const bool bEstRatio = bDna && in.bEstRatio;
  const bool bEstAlpha = in.bGamma && in.bEstAlpha;
  if (in.bGamma && !in.bEstAlpha) {
    double a = 0;
    if (!StrUtil::ReadNumber(in.sAlpha, a) || a <= 0) {
      Info("Please enter a positive value for 'Alpha parameter'");
      return kFieldAlpha;
    }
    if (a < 0.1 &&
        Ui::MsgBox(fmt::format("Are you sure that you want to set the alpha parameter to {} (which means unusually "
                               "high rate heterogeneity over sites)?",
                               a),
                   Ui::vbYesNo + Ui::vbQuestion, "ORVAK") == Ui::vbNo)
      return kFieldAlpha;
    r.dCV = std::sqrt(1.0 / a);
    if (!std::isfinite(r.dCV)) {
      Info("Please enter a positive value for 'Alpha parameter'");
      return kFieldAlpha;
    }
  }
  if (bDna && !bEstRatio) {
    double t = 0;
    if (!StrUtil::ReadNumber(in.sT, t) || t <= 0) {
      Info("Please enter a positive value for 'Transition/transversion ratio'");
      return kFieldT;
    }
    if (t < 0.5 &&
        Ui::MsgBox(fmt::format("Are you sure that you want to set 'Transition/transversion ratio' to {} (which is "
                               "unusually small)?",
                               t),
                   Ui::vbYesNo + Ui::vbQuestion, "ORVAK") == Ui::vbNo)
      return kFieldT;
    r.dTTRatio = t;
  }
  r.iEstimate = bEstRatio && bEstAlpha ? 3 : (bEstRatio ? 1 : (bEstAlpha ? 2 : 0));
  auto &k = r.keys;
  k.program = p;
  k.bUserTree = in.bUserTree;
  k.bUseBranch = in.bUseBranch;
  k.bSpeedy = in.bSpeedy;
  k.bGlobal = in.bGlobal;
  k.bJumble = in.bJumble;
  k.iModel = in.iModel;
  k.bAncestral = in.bAncestral;
  k.iOutgroup = in.iOutgroup;
  k.bGamma = in.bGamma;
  k.iSeed = iSeed;
  if (!in.bUserTree && in.bJumble) {
    long long n = 0;
    if (!WholeNumber(in.sNumJumble, n) || n < 1) {
      Info("You have chosen 'Randomize input order of sequences', but have not entered a valid integer (>0) for "
           "'Number of jumble'");
      return kFieldNumJumble;
    }
    k.lNumJumble = static_cast<std::int32_t>(n);
  }
  if (in.bGamma) {
    long long n = 0;
    // PHYLIP takes 1 to 9 rate categories.
    if (!WholeNumber(in.sNumCat, n) || n < 2 || n > 9) {
      Info("You have chosen to estimate the shape parameter Alpha in the gamma distribution and need to input an "
           "integer greater than 1 in 'Number of categories' (usually 4-8)" +
           std::string(n > 9 ? "; PHYLIP takes at most 9." : ""));
      return kFieldNumCat;
    }
    r.iNumCat = static_cast<int>(n);
  }
  rs = r;
  return {};
}

bool ReadUserTreeText(const std::string &sPath, const std::string &sText, const std::vector<std::string> &sFullName,
                      const std::vector<std::string> &sShortName, std::vector<std::string> &sUserTree) {
  std::string sMsg;
  const auto toShort = [&](const std::string &t) { return PhylipRun::NamesToShort(t, sFullName, sShortName); };
  if (!PhylipRun::UserTreesOfFile(sPath, sText, sShortName, sFullName, toShort, sUserTree, sMsg)) {
    Ui::MsgBox(sMsg, Ui::vbOKOnly, "ORVAK");
    return false;
  }
  return true;
}

JobResult Run(PhylipRun::Runner &runner, Program p, const Data &given, const PhylipRun::ShortNames &names,
              const std::vector<std::string> &sGivenTree, RunSettings rs, const Hooks &hooks) {
  JobResult jr;
  // The letters as the program is to read them (see below).
  Data coded = given;
  const Data &data = coded;
  // Told to keep a negative length, the programs compute no likelihood
  // ("nan"): such branches of a distance tree are kept as 0, and the
  // report names them.
  std::vector<std::string> sUserTree = sGivenTree;
  std::string sLengthNote;
  if (rs.keys.bUserTree && rs.keys.bUseBranch) {
    std::map<std::string, std::string> toFull;
    for (std::size_t i = 0; i < names.sShortName.size() && i < data.sFullName.size(); ++i)
      toFull[names.sShortName[i]] = data.sFullName[i];
    for (std::size_t t = 0; t < sUserTree.size(); ++t) {
      std::vector<ModelTreeText::NegativeBranch> neg;
      sUserTree[t] = ModelTreeText::ZeroNegativeLengths(sUserTree[t], neg);
      if (neg.empty()) continue;
      const std::string sWhich = sUserTree.size() == 1 ? "the user tree" : fmt::format("user tree {}", t + 1);
      for (char c : StrUtil::WrapText(ModelTreeText::NegativeLengthNote(neg, sWhich, toFull), 80))
        if (c != '\r') sLengthNote += c;
      sLengthNote += "\n";
    }
  }
  const std::int32_t lNumSet = data.NumSet();
  const std::int32_t lNumUserTree = static_cast<std::int32_t>(sUserTree.size());
  const bool bDna = p != Program::ProML;
  const auto &sShort = names.sShortName;
  auto caption = [&](const std::string &s) {
    if (hooks.SetCaption) hooks.SetCaption(s);
  };
  auto setProgress = [&](std::int64_t lo, std::int64_t hi, std::int64_t v) {
    if (!hooks.progress) return;
    hooks.progress->SetRange(lo, hi);
    hooks.progress->SetValue(v);
  };
  // Cancel kills the program that runs; the steps after it do not start.
  auto stopIfCancelled = [&] {
    if (hooks.progress && hooks.progress->Cancelled())
      ErrHandler::Raise(ErrHandler::errCancel, "PhylipJob", "Cancelled by the user.");
  };
  if (lNumSet < 1 || data.lNumSeq < 1) {
    Info("There are no sequences to analyze.");
    return jr;
  }
  // The programs stop without a tree on fewer than three sequences.
  if (data.lNumSeq < 3) {
    Info(std::string(bDna ? "DNAML" : "ProML") + " needs at least three sequences to build a tree; there " +
         (data.lNumSeq == 1 ? "is 1." : "are " + std::to_string(data.lNumSeq) + "."));
    return jr;
  }
  // Letters the program cannot take are refused before anything runs (with
  // several data sets, such a set is not run and its line says why), or
  // given to it as its unknown and said in the report.
  std::vector<std::string> sSetRefusal(static_cast<std::size_t>(lNumSet));
  std::string sLetterNote;
  for (std::size_t k = 0; k < coded.vSeqSet.size(); ++k) {
    const ProgramLetters::Outcome lo = ProgramLetters::Prepare(
        bDna ? ProgramLetters::Target::PhylipNuc : ProgramLetters::Target::PhylipProt, coded.vSeqSet[k],
        data.sFullName, data.lNumSeq, k < data.lSeqLen.size() ? data.lSeqLen[k] : 0);
    if (!lo.sRefusal.empty() && lNumSet == 1) {
      Info(lo.sRefusal + ProgramLetters::kNothingRun);
      return jr;
    }
    sSetRefusal[k] = lo.sRefusal;
    if (!lo.sNote.empty())
      sLetterNote += (lNumSet > 1 ? fmt::format("Data set {}: ", k + 1) : std::string()) + lo.sNote + "\n";
  }
  if (rs.keys.bUserTree && lNumUserTree == 0) {
    // The program would ask for a tree file that is not there.
    Info("You have chosen 'User tree' but no user tree has been read. Please click 'User tree' to read a tree file, "
         "or choose 'Search for best tree'.");
    return jr;
  }
  // Route H is refused before anything runs; F and G ask first.
  if (lNumSet > 1 && lNumUserTree > 1 && lNumUserTree != lNumSet) {
    Info(UserTreesPerSetRefusal(lNumSet, lNumUserTree));
    return jr;
  }
  if (lNumSet > 1 && lNumUserTree == 1 &&
      Ui::MsgBox(fmt::format("You have {} data sets and 1 user tree. The user tree will be evaluated against each "
                             "data set. Proceed?",
                             lNumSet),
                 Ui::vbYesNo + Ui::vbQuestion, "ORVAK") == Ui::vbNo)
    return jr;
  if (lNumSet > 1 && lNumUserTree > 1 &&
      Ui::MsgBox(fmt::format("You have {} data sets and {} user trees. User tree 1 will be evaluated by data set 1, "
                             "user tree2 will be evaluated by data set 2, and so on. This is useful when you\n"
                             "1. have simulated N sets of sequences,\n"
                             "2. used likelihood|parsimony|distance methods to build N trees, and\n"
                             "3. wish to know if those N parsimony or distance trees actually have higher likelihood "
                             "than those from the likelihood method (which could happen with limited search of tree "
                             "space in the likelihood method).\n\nProceed?",
                             lNumSet, lNumUserTree),
                 Ui::vbYesNo + Ui::vbQuestion, "ORVAK") == Ui::vbNo)
    return jr;

  // Route B asks whether one estimate serves all trees.
  bool bOneRunAllTrees = false;
  if (lNumSet == 1 && lNumUserTree > 1) {
    bOneRunAllTrees = true;
    if (rs.iEstimate != 0) {
      std::string sWhat;
      if (rs.iEstimate == 1)
        sWhat = " estimate the transition/transversion ratio (R). You may choose\n1. optimized R to evaluate all trees "
                "or\n2. estimate R for each input tree.";
      else if (rs.iEstimate == 2)
        sWhat = " estimate the alpha parameter of gamma distribution for rate heterogeneity over sites. You may "
                "choose\n1. optimized alpha to evaluate all trees or\n2. estimate alpha for each input tree.";
      else
        sWhat = " estimate the transition/transversion ratio and  the alpha parameter of gamma distribution for rate "
                "heterogeneity over sites. You may choose\n1. optimized R and alpha to evaluate all trees or\n2. "
                "estimate R and alpha for each input tree.";
      auto ans = Ui::InputBox(fmt::format("You have one set of data and {} user trees to evaluate. You have chosen to",
                                          lNumUserTree) +
                                  sWhat,
                              "Input", "1");
      if (!ans) return jr; // Cancel: back to the window
      long long n = 0;
      if (!WholeNumber(*ans, n) || (n != 1 && n != 2)) {
        Info("Please answer 1 or 2.");
        return jr;
      }
      bOneRunAllTrees = n == 1;
    }
  }

  std::string sReport;
  bool bAnyOK = false; // a tree is taken only from a run with whole results
  // The estimation before a run; on failure the usual starting values are
  // used and the report says so.
  // bOwnBar: the estimate shows its steps on the bar; in a series of runs
  // the bar counts the runs, and the estimate only hears Cancel.
  auto estimate = [&](std::int32_t iSet, bool bQuick, bool bOwnBar) {
    if (rs.iEstimate == 0) return;
    std::optional<SpanProgress> cancelOnly;
    if (hooks.progress && !bOwnBar) cancelOnly.emplace(*hooks.progress, 0, -1);
    Progress *const pb = cancelOnly ? &*cancelOnly : hooks.progress;
    static const char *const kCaps[] = {"", "Estimating transition/transversion ratio by Brent. Please wait.",
                                        "Estimating gamma distribution parameter alpha by Brent. Please wait.",
                                        ("Estimating transition/transversion ratio and gamma distribution parameter "
                                         "alpha by Simplex. Please wait.")};
    caption(kCaps[rs.iEstimate]);
    std::string sErr;
    bool bOK;
    if (bDna)
      bOK = PhylipEstimate::EstimateParams(runner, p, data.vSeqSet[iSet], sShort, data.lNumSeq, data.lSeqLen[iSet],
                                           rs.dTTRatio, rs.dCV, rs.iEstimate, bQuick, pb, rs.iNumCat, sErr);
    else
      bOK = PhylipEstimate::EstimateCV(runner, data.vSeqSet[iSet], sShort, data.lNumSeq, data.lSeqLen[iSet], rs.dCV,
                                       bQuick, pb, rs.iNumCat, sErr);
    stopIfCancelled();
    if (!bOK) {
      if (rs.iEstimate & 1) rs.dTTRatio = 2.0;
      if (rs.iEstimate & 2) rs.dCV = 1.414;
      sReport += "Estimation failed (" + sErr + "); the run used " +
                 (bDna ? "a transition/transversion ratio of " + PhylipRun::Num(rs.dTTRatio) + " and " : "") +
                 "a CV of " + PhylipRun::Num(rs.dCV) + ".\n\n";
    }
  };
  // A run whose outtree is not the tree its outfile describes keeps its
  // likelihoods; the words follow its piece of the report, and the tree
  // is not shown when it would be the one shown.
  std::string sShownProblem;
  auto note = [&](const PhylipRun::RunResult &r) {
    if (!r.bOK) return;
    sShownProblem = r.sTreeProblem;
    if (!r.sTreeProblem.empty()) sReport += "\nWarning: " + r.sTreeProblem + "\n";
  };
  auto keys = [&](bool bSeed) {
    return PhylipRun::OptionKeys(rs.keys) +
           PhylipRun::ClosingKeys(p, rs.dTTRatio, rs.keys.bGamma, rs.dCV, rs.iNumCat, bSeed, rs.keys.iSeed);
  };

  if (lNumSet == 1) {
    runner.WriteInfile(PhylipText(data.vSeqSet[0], sShort, data.lNumSeq, data.lSeqLen[0]));
    if (lNumUserTree == 0) { // A
      estimate(0, true, true);
      caption("Phylogenetic reconstruction. Please wait.");
      auto r = runner.Run(keys(false));
      stopIfCancelled();
      bAnyOK = bAnyOK || r.bOK;
      sReport += r.bOK ? r.sOutFile + "\n\n" + r.sOutTree : "Error:\n" + r.sError;
      note(r);
    } else if (bOneRunAllTrees) { // B (answer 1) and C
      estimate(0, true, true);
      caption(rs.iEstimate ? "Evaluating user trees. Please wait." : "Evaluating multiple trees. Please wait.");
      runner.WriteIntree(Join(sUserTree));
      auto r = runner.Run(keys(true));
      stopIfCancelled();
      bAnyOK = bAnyOK || r.bOK;
      sReport += r.bOK ? r.sOutFile + "\n" + r.sOutTree : "Error in tree evaluation:\n" + r.sError + "\n";
      note(r);
    } else { // D
      setProgress(0, lNumUserTree, 0);
      const RunSettings rs0 = rs;
      for (std::int32_t i = 0; i < lNumUserTree; ++i) {
        stopIfCancelled();
        rs.dTTRatio = rs0.dTTRatio;
        rs.dCV = rs0.dCV;
        runner.WriteIntree(sUserTree[i] + "\n");
        estimate(0, false, false);
        caption("Phylogenetic reconstruction. Please wait.");
        auto r = runner.Run(keys(false));
        stopIfCancelled();
        bAnyOK = bAnyOK || r.bOK;
        sReport += r.bOK ? r.sOutFile + "\n" + r.sOutTree
                         : fmt::format("Error in evaluating tree {}:", i + 1) + r.sError + "\n";
        note(r);
        if (hooks.progress) hooks.progress->SetValue(i);
      }
      if (hooks.progress) hooks.progress->SetValue(0);
    }
  } else {
    setProgress(0, lNumSet, 0);
    const RunSettings rs0 = rs;
    if (lNumUserTree == 1) runner.WriteIntree(sUserTree[0] + "\n");
    for (std::int32_t i = 0; i < lNumSet; ++i) {
      stopIfCancelled();
      rs.dTTRatio = rs0.dTTRatio;
      rs.dCV = rs0.dCV;
      // A set of gaps, or of letters of another kind, is not given to the
      // program: its line says why, and the other sets go on.
      std::string sWhy = MultSetCheck::SetProblem(data.vSeqSet[i], data.lNumSeq, data.lSeqLen[i],
                                                  bDna ? MultSetCheck::kNuc : MultSetCheck::kAA);
      if (sWhy.empty()) sWhy = sSetRefusal[static_cast<std::size_t>(i)];
      if (!sWhy.empty()) {
        sReport += fmt::format("Data set {} was not analyzed: ", i + 1) + sWhy + "\n\n";
        if (hooks.progress) hooks.progress->SetValue(i);
        continue;
      }
      PhylipRun::RunResult r;
      try {
        runner.WriteInfile(PhylipText(data.vSeqSet[i], sShort, data.lNumSeq, data.lSeqLen[i]));
        if (lNumUserTree > 1) runner.WriteIntree(sUserTree[i] + "\n");
        estimate(i, lNumUserTree == 0, false);
        caption("Phylogenetic reconstruction. Please wait.");
        r = runner.Run(keys(false));
        stopIfCancelled();
      } catch (const OrvakError &e) {
        if (e.Number == ErrHandler::errCancel) throw;
        r.bOK = false;
        r.sError = e.Description;
      }
      bAnyOK = bAnyOK || r.bOK;
      if (r.bOK) {
        sReport += r.sOutFile + "\n\n" + r.sOutTree;
        note(r);
      } else if (lNumUserTree == 0)
        sReport += fmt::format("Error in analyzing data set {}\n", i + 1) + r.sError + "\n";
      else
        sReport += fmt::format("Error in evaluating tree {}: ", lNumUserTree == 1 ? 1 : i + 1) + r.sError + "\n";
      if (hooks.progress) hooks.progress->SetValue(i);
    }
    if (hooks.progress) hooks.progress->SetValue(0);
  }

  if (!sLengthNote.empty()) sReport += "\n\n" + sLengthNote;
  // Said first: the tree of the report is the one after its last blank line.
  if (!sLetterNote.empty()) sReport = sLetterNote + "\n" + sReport;
  std::string sTree = bAnyOK && sShownProblem.empty() ? PhylipRun::TreeOfReport(sReport) : std::string();
  if (bAnyOK && !sShownProblem.empty()) jr.sTreeProblem = sShownProblem;
  if (names.bNameShortened) {
    sTree = PhylipRun::NamesBack(sTree, sShort, data.sFullName);
    if (bDna && sShownProblem.empty()) sReport += "\nTree with original sequence names:\n" + sTree;
    sReport += PhylipRun::NameTable(sShort, data.sFullName, bDna ? 47 : 29);
  }
  jr.outcome = Outcome::Ran;
  jr.sOutText = std::move(sReport);
  jr.sTreeText = std::move(sTree);
  return jr;
}

std::string UserTreesPerSetRefusal(std::int64_t lNumSet, std::int64_t lNumUserTree) {
  return fmt::format("You have {} data sets and {} user tree. Each user tree will be evaluated against each data set, "
                     "totaling {} evaluation. This function is not activated because of the risk of faulty user trees "
                     "leading to running errors. Read one user tree, or one user tree for each data set.",
                     lNumSet, lNumUserTree, lNumSet * lNumUserTree);
}

} // namespace PhylipJob
