// The Clustal options: lists, defaults, checks and the option vector.
#include "alignment/ClustalRun.h"

#include "formats/ReadText.h"
#include "platform/Ui.h"
#include "trees/NHTreeRead.h"
#include "trees/NarySupport.h"
#include "trees/NewickLabel.h"
#include "trees/Phylogeny.h"
#include "util/NumberField.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace ClustalRun {

namespace {

// What a box holds for the checks: the whole text one number, else NaN,
// which no range takes (a text was once read as 0, "20abc" as 20).
double ExactNumber(const std::string &sText) {
  double d = 0;
  return StrUtil::ReadNumber(sText, d) ? d : std::nan("");
}

std::string Lower(std::string s) {
  for (char &c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

} // namespace

const std::vector<std::string> &MatrixList(bool bIsAA) {
  static const std::vector<std::string> aa = {"BLOSUM", "PAM", "GONNET", "ID"};
  static const std::vector<std::string> nuc = {"IUB", "Transition bias"};
  return bIsAA ? aa : nuc;
}

PenaltyDefaults Defaults(bool bIsAA, std::int32_t iListPos) {
  if (bIsAA) return {"Gap open penalty (11 to 100)", "Gap extension penalty (1 to 10)", "20", "1"};
  if (iListPos == 0) return {"Gap open penalty (6 to 20)", "Gap extension penalty (1 to 5)", "12", "5"};
  return {"Gap open penalty (40 to 100)", "Gap extension penalty (5 to 35)", "90", "30"};
}


double BoxNumber(const std::string &sText) { return ReadText::Val(sText); }

std::string NumberArg(const std::string &sText) {
  const auto b = sText.find_first_not_of(" \t"), e = sText.find_last_not_of(" \t");
  if (b != std::string::npos) {
    const std::string t = sText.substr(b, e - b + 1);
    double d = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), d);
    if (r.ec == std::errc() && r.ptr == t.data() + t.size()) return t;
  }
  // Never reached after CheckOptions; a text that bypassed it gives its
  // leading number, so that typed words never reach the command line.
  return StrUtil::FormatGeneral(BoxNumber(sText));
}

Check CheckOptions(const ClustalOptions &o) {
  Check c;
  auto Refuse = [&](Box box, const std::string &sMsg, const std::string &sTitle, int iFlags) {
    c.box = box;
    c.sMsg = sMsg;
    c.sTitle = sTitle;
    c.iFlags = iFlags;
    return c;
  };
  if (!o.bIsAA) {
    const double w = ExactNumber(o.sTransWeight);
    if (!(w >= 0 && w <= 1))
      return Refuse(Box::TransWeight,
                    "Wrong value for transition weight! It should be within the range of (0,1); " +
                        NumberField::WhatWasTyped(o.sTransWeight),
                    "Error!", Ui::vbOKOnly);
  }
  struct Range {
    double lo, hi;
  };
  auto Ranges = [&](std::int32_t pos) -> std::pair<Range, Range> {
    if (o.bIsAA) return {{11, 100}, {1, 10}};
    if (pos == 0) return {{6, 20}, {1, 5}};
    return {{40, 100}, {5, 35}};
  };
  auto Num = [](double lo, double hi) {
    return "(" + StrUtil::FormatGeneral(lo) + "," + StrUtil::FormatGeneral(hi) + ")";
  };
  const auto pr = Ranges(o.iPairMatrix), mr = Ranges(o.iMultMatrix);
  struct One {
    Box box;
    const std::string *text;
    Range r;
    const char *what;
  };
  const One checks[] = {
      {Box::PairGapOpen, &o.sPairGapOpen, pr.first, "Gap open penalty for pairwise alignment"},
      {Box::PairGapExt, &o.sPairGapExt, pr.second, "Gap extension penalty for pairwise alignment"},
      {Box::MultGapOpen, &o.sMultGapOpen, mr.first, "Gap open penalty for multiple alignment"},
      {Box::MultGapExt, &o.sMultGapExt, mr.second, "Gap extension penalty for multiple alignment"},
  };
  for (const One &k : checks) {
    // The number handed to the aligner is the one checked: 100.4 is not
    // taken as 100.
    const double v = ExactNumber(*k.text);
    if (!(v >= k.r.lo && v <= k.r.hi))
      return Refuse(k.box,
                    std::string(k.what) + " should be within the range of " + Num(k.r.lo, k.r.hi) + "; " +
                        NumberField::WhatWasTyped(*k.text),
                    "ORVAK", Ui::vbInformation);
  }
  const double d = ExactNumber(o.sDelay);
  if (!(d >= 0 && d <= 100))
    return Refuse(Box::Delay,
                  "Wrong value for delayed alignment! It should be within the range of (0,100); " +
                      NumberField::WhatWasTyped(o.sDelay),
                  "Error!", Ui::vbOKOnly);
  return c;
}

std::vector<std::string> BuildOptionVector(const ClustalOptions &o, const std::string &sInFile,
                                           const std::string &sOutFile, const std::string &sGuideTree,
                                           bool bKeepOrder) {
  std::vector<std::string> v;
  v.push_back(sInFile);
  v.push_back("/OUTFILE=" + sOutFile);
  const auto &list = MatrixList(o.bIsAA);
  auto Entry = [&](std::int32_t pos) { return list[std::clamp<std::int32_t>(pos, 0, list.size() - 1)]; };
  if (o.bIsAA) {
    v.push_back("/TYPE=PROTEIN");
    v.push_back("/PWMATRIX=" + Lower(Entry(o.iPairMatrix)));
    v.push_back("/MATRIX=" + Lower(Entry(o.iMultMatrix)));
  } else {
    v.push_back("/TYPE=DNA");
    v.push_back(std::string("/PWDNAMATRIX=") + (o.iPairMatrix == 0 ? "iub" : "clustalw"));
    v.push_back(std::string("/DNAMATRIX=") + (o.iMultMatrix == 0 ? "iub" : "clustalw"));
    v.push_back("/TRANSWEIGHT=" + NumberArg(o.sTransWeight));
  }
  if (!sGuideTree.empty()) v.push_back("/USETREE=" + sGuideTree);
  v.push_back(bKeepOrder ? "/OUTORDER=INPUT" : "/OUTORDER=ALIGN");
  v.push_back("/PWGAPOPEN=" + NumberArg(o.sPairGapOpen));
  v.push_back("/PWGAPEXT=" + NumberArg(o.sPairGapExt));
  v.push_back("/GAPOPEN=" + NumberArg(o.sMultGapOpen));
  v.push_back("/GAPEXT=" + NumberArg(o.sMultGapExt));
  v.push_back("/MAXDIV=" + NumberArg(o.sDelay));
  return v;
}

void PackVector(const std::vector<std::string> &v, std::string &sOpt, std::int32_t &NumOpt,
                std::vector<std::int32_t> &ArgLen) {
  sOpt.clear();
  ArgLen.clear();
  for (std::size_t k = 0; k < v.size(); ++k) {
    if (k) sOpt += ' ';
    sOpt += v[k];
    ArgLen.push_back(static_cast<std::int32_t>(v[k].size()));
  }
  NumOpt = static_cast<std::int32_t>(v.size());
}

std::vector<std::string> UnpackVector(const std::string &sOpt, std::int32_t NumOpt,
                                      const std::vector<std::int32_t> &ArgLen) {
  std::vector<std::string> v;
  std::size_t p = 0;
  for (std::int32_t k = 0; k < NumOpt && k < static_cast<std::int32_t>(ArgLen.size()); ++k) {
    const std::size_t len = static_cast<std::size_t>(std::max(ArgLen[k], 0));
    if (p > sOpt.size()) break;
    v.push_back(sOpt.substr(p, len));
    p += len + 1;
  }
  return v;
}

std::vector<std::string> ClustalArgs(const std::vector<std::string> &v) {
  std::vector<std::string> args{ClustalProgram()};
  for (std::size_t k = 0; k < v.size(); ++k) {
    const std::string &a = v[k];
    if (k == 0) {
      // The first argument is always the input file (an absolute path starts
      // with "/" as the keys do).
      args.push_back("-INFILE=" + a);
    } else if (a.rfind("/USERTREE=", 0) == 0) {
      // ClustalW knows a guide tree to use as USETREE only.
      args.push_back("-USETREE=" + a.substr(10));
    } else if (!a.empty() && a[0] == '/') {
      args.push_back("-" + a.substr(1));
    } else {
      args.push_back(a);
    }
  }
  return args;
}

bool CleanUserTree(const std::string &sText, std::string &sTree, std::string &sMsg) {
  std::uint8_t type = NarySupport::kTreeNH;
  bool bNoLen = false, bLabels = false;
  std::string t;
  if (!NarySupport::GetNHTreeFromText(type, sText, t, bNoLen, sMsg, true, bLabels)) return false;
  std::int32_t nodes = 0, tips = 0;
  bool bRooted = false;
  if (!NHTreeRead::GetTreeInfo(t, nodes, tips, bRooted)) {
    sMsg = "Error in input tree: Left and right parentheses do not match.";
    return false;
  }
  // ClustalW wants lengths: a tree without them gets 0.1 on every branch.
  sTree = NewickLabel::Mask(t).find(':') == std::string::npos ? Phylogeny::SetUniformBranchLen(t, "0.1") : t;
  return true;
}

std::string CodeTreeNames(std::string sTree, const std::vector<std::string> &sNames, const std::string &sPrefix) {
  Phylogeny::CodeOTUNames(sTree, sNames, static_cast<std::int32_t>(sNames.size()), true, sPrefix);
  return sTree;
}

} // namespace ClustalRun
