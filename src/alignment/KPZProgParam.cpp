// Boxes and checks of the KPZ program-family dialogs.
#include "alignment/KPZProgParam.h"

#include "alignment/PairwiseAlnParam.h"
#include "util/StrUtil.h"
#include "platform/Ui.h"

#include <cmath>
#include <limits>

namespace KPZProgParam {

namespace {

using Pred = bool (*)(double);
bool NonNeg(double v) { return v >= 0; }
bool Pos(double v) { return v > 0; }
bool Neg(double v) { return v < 0; }

void Refuse(Form &f, const std::string &sBox, const std::string &sMsg, const char *sReset) {
  Ui::MsgBox(sMsg, Ui::vbOKOnly);
  if (sReset) f.SetText(sBox, sReset);
  f.Focus(sBox);
}

// The whole text as one number; NaN, which no check takes, when it is none
// ("abc" was once 0 and "20abc" 20).
double Exact(Form &f, const char *sBox) {
  double d = 0;
  return StrUtil::ReadNumber(f.Text(sBox), d) ? d : std::nan("");
}

// A whole number: the whole text one whole number in the 32-bit range,
// taken exactly (3.5 is not rounded to 4). Text that is no such number is
// refused like a value out of range.
bool Whole(Form &f, const char *sBox, std::int32_t &out, Pred ok, const std::string &sMsg, const char *sReset) {
  const double v = Exact(f, sBox);
  if (v == std::floor(v) && v >= std::numeric_limits<std::int32_t>::min() &&
      v <= std::numeric_limits<std::int32_t>::max() && ok(v)) {
    out = static_cast<std::int32_t>(v);
    return true;
  }
  Refuse(f, sBox, sMsg, sReset);
  return false;
}

// The matrix option: the list's entry (never typed text) and the stop box.
bool MatrixChoice(Form &f, std::int32_t &lIndex, bool *bHasStop) {
  const std::int32_t i = f.ListIndex();
  if (i < 0) {
    Ui::MsgBox("Please choose a substitution matrix from the list.", Ui::vbOKOnly);
    f.Focus("cboSubMat");
    return false;
  }
  lIndex = i;
  if (bHasStop) *bHasStop = f.HasStop();
  return true;
}

const char *kMismatchNeg = "Mismatch score should be smaller than 0.";

// The option step: the mismatch box (negative) or the matrix from the
// list with the stop box.
bool OptionStep(Form &f, const char *sBox, const char *sMsg, const char *sReset, std::int32_t &lMismatch,
                bool &bUseSubMat, std::int32_t &lIndex, bool &bHasStop) {
  if (!f.MatrixChosen()) return Whole(f, sBox, lMismatch, Neg, sMsg, sReset);
  bUseSubMat = true;
  return MatrixChoice(f, lIndex, &bHasStop);
}
const char *kGapOpenNonNeg = "The gap-open penalty is a nonnegative integer.";
const char *kGapExtNonNeg = "The gap-extend penalty is a nonnegative integer.";

// The two-sequence and three-sequence global alignments share their Go.
bool GoGlobal(Form &f, GAPParam &p, const char *sOpenMsg, const char *sOpenDef, const char *sExtMsg,
              const char *sExtDef) {
  GAPParam r;
  if (!Whole(f, "txtGapOpen", r.lGapOpen, NonNeg, sOpenMsg, sOpenDef)) return false;
  if (!Whole(f, "txtGapExtend", r.lGapExtend, NonNeg, sExtMsg, sExtDef)) return false;
  if (!OptionStep(f, "txtMismatch", kMismatchNeg, "-5", r.lMismatch, r.bUseSubMat, r.lSubMatInd, r.bHasStop))
    return false;
  p = r;
  return true;
}

} // namespace

const WindowDef &Def(Window w) {
  static const WindowDef kGAP{"GLOBAL ALIGNMENT PROGRAM (GAP)",
                              "Alignment parameters for sequences",
                              {{"txtGapOpen", "Gap-open penalties ( >=0 )", "4"},
                               {"txtGapExtend", "Gap-extend penalties ( >=0 )", "3"},
                               {"txtMismatch", "Mismatch weight ( <0 )", "-5"}},
                              "txtMismatch", "Substitution matrix:", "May have stop code  (*) in the protein sequences",
                              false, true};
  static const WindowDef kGTA{"3-seq global alignment",
                              "Alignment parameters",
                              {{"txtGapOpen", "Gap Open Penalty ( >= 0)", "10"},
                               {"txtGapExtend", "Gap extension ( >= 0 )", "2"},
                               {"txtMismatch", "Mismatch score ( <0 )", "-5"}},
                              "txtMismatch", "Substitution matrix:", "May have stop code  (*) in the protein sequences",
                              false, true};
  static const WindowDef kCDA{"Context-dependent global alignment",
                              "Alignment parameters for sequences ",
                              {{"txtMismatch", "Mismatch score", "-5"},
                               {"txtGapOpen", "Gap Open Penalty ( >=0 )", "4"},
                               {"txtExtension", "Gap Extension Penalty ( >0 )", "3"},
                               {"txtContext", "Context Length ( >0 )", "12"},
                               {"txtMatch", "Match Bonus ( >=0 )", "3"}},
                              "txtMismatch", "Substitution matrix:", "May have stop code  (*) in the protein sequences",
                              false, true};
  static const WindowDef kSIM{"Local similarity search",
                              "Alignment parameters for sequences",
                              {{"txtAlgnNum", "Number of best non-intersecting alignments ", "10"},
                               {"txtMisMatch", "Mismatch score ( < 0 )", "-15"},
                               {"txtGapOpen", "Gap Open Penalty ( >= 0)", "30"},
                               {"txtGapExtend", "Gap extension ( >= 0 )", "5"}},
                              "txtMisMatch", "Substitution matrix:", "May have stop code  (*) in the protein sequences",
                              false, true};
  static const WindowDef kLAP{"Nuc-aa alignment",
                              "Alignment parameters for sequences",
                              {{"txtMinLenCGP", "Min length for a constant gap penalty ( >= 5 )", "10"},
                               {"txtMisMatch", "Mismatch score ( < 0 )", "-5"},
                               {"txtGapOpen", "Gap Open Penalty ( >= 0)", "10"},
                               {"txtGapExtend", "Gap extension ( >= 0 )", "2"}},
                              "txtMisMatch", "Substitution matrix", "Has stop codon in the aa sequence", true, true};
  static const WindowDef kDPS{"DNA Protein Search",
                              "Parameters for comparison",
                              {{"txtMinLenCGP", "Min length for a constant gap penalty ( >= 5 )", "10"},
                               {"txtMisMatch", "Mismatch score ( < 0 )", "-5"},
                               {"txtGapOpen", "Gap Open Penalty ( >= 0)", "10"},
                               {"txtGapExtend", "Gap extension ( >= 0 )", "2"},
                               {"txtAnti", "Max number of antidiagonals between two segments ( >0 )", "4000"},
                               {"txtChain", "Max number of chain alignments ( >0 )", "300"},
                               {"txtDistance", "Distance for extension ( >0 )", "20"},
                               {"txtFinCutoff", "Final chain score cutoff ( >0 )", "150"},
                               {"txtIniCutoff", "Initial segment score cutoff ( >0 )", "50"},
                               {"txtWord", "Amino acid word size ( <=5 )", "4"}},
                              "txtMisMatch", "Substitution matrix", "", true, false};
  static const WindowDef kLCP{"Local Content Program",
                              "",
                              {{"txtMinLen", "Minimum length of sequence ( > 0 )", "10"},
                               {"txtLinearInequality", "Linear Inequality", ""}},
                              "", "", "", false, false};
  static const WindowDef kCAP{
      "Assemble contigs (KPZ)",
      "",
      {{"txt5End", "Bases are unreliable before position", "20", "Sequence quality options"},
       {"txt3End", "Bases are unreliable after position", "500"},
       {"txtGapOpen", "Gap Open Penalty (0 recommended)", "0", "Alignment parameters for good sequences"},
       {"txtMatch", "Match score ( > 0 )", "2"},
       {"txtMisMatch", "Mismatch score ( < 0 )", "-6"},
       {"txtGapExtend", "Gap extension ( < 0 )", "-6"},
       {"txtLtMismatch", "Mismatch score ( <0 )", "-3", "Alternative parameters for unreliable segments"},
       {"txtLtGapExtend", "Gap extension ( <0 )", "-2"},
       {"txtCutOff", "CutOff ( > 20 )", "60", "Decision parameters"},
       {"txtDelta", "Delta ( > 8 )", "9.5"},
       {"txtMinOverlapLen", "Min overlap len. (>20)", "40"},
       {"txtMinOverlapPercent", "Min overlap percent (>0.75)", "0.95"}},
      "", "", "", false, false};
  switch (w) {
  case Window::CAP: return kCAP;
  case Window::CDA: return kCDA;
  case Window::DPS: return kDPS;
  case Window::GAP: return kGAP;
  case Window::GTA: return kGTA;
  case Window::SIM: return kSIM;
  case Window::LAPNAP: return kLAP;
  case Window::LCP: break;
  }
  return kLCP;
}

bool GoGAP(Form &f, GAPParam &p) {
  return GoGlobal(f, p, "The number of Gap-open penalties should be non-negative.", "4",
                  "The number of Gap-extend penalties should be non-negative.", "3");
}

bool GoGTA(Form &f, GAPParam &p) { return GoGlobal(f, p, kGapOpenNonNeg, "10", kGapExtNonNeg, "2"); }

bool GoCDA(Form &f, CDAParam &p) {
  CDAParam r;
  if (!OptionStep(f, "txtMismatch", "Mismatch value should be a negative integer. Set to default.", "-5", r.lMisMat,
                  r.bUseSubMat, r.SubMatInd, r.bHasStop))
    return false;
  if (!Whole(f, "txtGapOpen", r.lGapOpen, NonNeg, "Gap open should not be negative. Set to default.", "4")) return false;
  if (!Whole(f, "txtExtension", r.lExtend, Pos, "Gap-extend penalties should be positive. Set to default.", "3"))
    return false;
  if (!Whole(f, "txtContext", r.lContext, Pos, "Context length should be positive. Set to default.", "12")) return false;
  if (!Whole(f, "txtMatch", r.lMatch, NonNeg, "Match bonus should be non-negative. Set to default.", "3")) return false;
  p = r;
  return true;
}

bool GoSIM(Form &f, SIMParam &p) {
  SIMParam r;
  if (!Whole(f, "txtAlgnNum", r.lAlgnNum, Pos,
             "The number of best non-intersecting alignments should be a positive integer.", "10"))
    return false;
  if (!OptionStep(f, "txtMisMatch", kMismatchNeg, "-15", r.lMisMat, r.bUseSubMat, r.lSubMatInd, r.bHasStop))
    return false;
  if (!Whole(f, "txtGapOpen", r.lGapOpen, NonNeg, kGapOpenNonNeg, "30")) return false;
  if (!Whole(f, "txtGapExtend", r.lGapExtend, NonNeg, kGapExtNonNeg, nullptr)) return false;
  p = r;
  return true;
}

bool GoLAP(Form &f, LAPParam &p) {
  LAPParam r;
  if (!Whole(f, "txtMinLenCGP", r.lMinLenCGP, [](double v) { return v >= 5; },
             "The minimum length for constant-cost insertion is 5.", nullptr))
    return false;
  if (!OptionStep(f, "txtMisMatch", kMismatchNeg, "-5", r.lMisMat, r.bUseSubMat, r.lSubMatInd, r.bHasStop))
    return false;
  if (!Whole(f, "txtGapOpen", r.lGapOpen, NonNeg, kGapOpenNonNeg, nullptr)) return false;
  if (!Whole(f, "txtGapExtend", r.lGapExtend, NonNeg, kGapExtNonNeg, nullptr)) return false;
  p = r;
  return true;
}

bool GoDPS(Form &f, DPSParam &p) {
  DPSParam r;
  if (!Whole(f, "txtMinLenCGP", r.lGapLen, [](double v) { return v >= 5; },
             "The minimum length for constant-cost insertion is 5.", nullptr))
    return false;
  if (!f.MatrixChosen()) {
    if (!Whole(f, "txtMisMatch", r.lMismatch, Neg, kMismatchNeg, "-5")) return false;
  } else {
    r.bUseSubMat = true;
  }
  if (!Whole(f, "txtGapOpen", r.lGapOpen, NonNeg, kGapOpenNonNeg, nullptr)) return false;
  if (!Whole(f, "txtGapExtend", r.lGapExtend, NonNeg, kGapExtNonNeg, nullptr)) return false;
  if (!Whole(f, "txtAnti", r.lAnti, Pos, "The max number of antidiagonals between segments should be positive", "4000"))
    return false;
  if (!Whole(f, "txtChain", r.lChain, Pos, "The max number of chain alignments reported should be positive", "300"))
    return false;
  if (!Whole(f, "txtDistance", r.lDistance, Pos, "The distance of extension should be positive", "20")) return false;
  if (!Whole(f, "txtFinCutoff", r.lFinCutoff, Pos, "Final chain score cutoff number should be positive", "150"))
    return false;
  if (!Whole(f, "txtIniCutoff", r.lIniCutoff, Pos, "Initial chain score cutoff number should be positive", "50"))
    return false;
  if (!Whole(f, "txtWord", r.lWordSize, Pos, "The amino acid word size should be positive", "4")) return false;
  if (r.lWordSize > 5 &&
      Ui::MsgBox("The sensitivity of the program depends on the number of word size, increased sensitivity comes at "
                 "the expense of decreased speed. Do you want to proceed?",
                 Ui::vbYesNo) != Ui::vbYes) {
    f.SetText("txtWord", "4");
    f.Focus("txtWord");
    return false;
  }
  if (!MatrixChoice(f, r.AASubMatInd, nullptr)) return false;
  p = r;
  return true;
}

bool GoLCP(Form &f, LCPParam &p) {
  LCPParam r;
  if (!Whole(f, "txtMinLen", r.lMinLen, Pos, "The minimum length must be a positive integer > 0.", "10")) return false;
  r.sLinearInequality = f.Text("txtLinearInequality");
  p = r;
  return true;
}

std::string LCPHint() {
  return "Examples of the single linear inequality:\r\nC + G > 0.6 (A + C + G + T)\r\nC + G > 0.6 N\r\nCG > 0.1 RY";
}

bool GoCAP(Form &f, CAPParam &p) {
  CAPParam r;
  const char *kNoReliable = "The values in the 'Sequence quality options' mean that there is no reliable "
                            "sequence. Please re-specify or re-do the sequencing.";
  const double d5 = Exact(f, "txt5End"), d3 = Exact(f, "txt3End");
  auto whole = [](double d) {
    return d == std::floor(d) && d >= std::numeric_limits<std::int32_t>::min() &&
           d <= std::numeric_limits<std::int32_t>::max();
  };
  if (!whole(d5) || !whole(d3) || d5 >= d3) {
    Refuse(f, "txt5End", kNoReliable, "20");
    return false;
  }
  r.lPOS5 = static_cast<std::int32_t>(d5);
  r.lPOS3 = static_cast<std::int32_t>(d3);
  const double go = Exact(f, "txtGapOpen");
  if (!(go >= 0 && go == std::floor(go))) {
    f.SetText("txtGapOpen", "0");
    Refuse(f, "txtGapOpen", "Gap open should not be negative. Set to default.", "0");
    return false;
  }
  if (go > 0 &&
      Ui::MsgBox("Contig assembly is essentially a local alignment problem, for which the gap open penalty should be "
                 "0. You should not use values greater than 0 unless you know what you are doing because the "
                 "alignment score will then be from a pair-wise global alignment. Do you want to proceed?",
                 Ui::vbYesNo) != Ui::vbYes) {
    f.SetText("txtGapOpen", "0");
    f.Focus("txtGapOpen");
    return false;
  }
  if (go > std::numeric_limits<std::int32_t>::max()) {
    Refuse(f, "txtGapOpen", "Gap open penalty is too large.", "0");
    return false;
  }
  r.lGapOpen = static_cast<std::int32_t>(go);
  if (!Whole(f, "txtMatch", r.lMatch, Pos, "Match score should be greater than 0.", "2")) return false;
  if (!Whole(f, "txtMisMatch", r.lMisMat, Neg, kMismatchNeg, "-6")) return false;
  const char *kNegExt = "Gap extension penalty should be a negative value.";
  std::int32_t ext = 0;
  if (!Whole(f, "txtGapExtend", ext, [](double) { return true; }, kNegExt, "-6")) return false;
  if (!(ext < 0)) {
    Refuse(f, "txtGapExtend", kNegExt, "-6");
    return false;
  }
  r.lExtend = -ext;
  if (!Whole(f, "txtLtMismatch", r.lLTMISM, Neg, kMismatchNeg, "-3")) return false;
  std::int32_t ltExt = 0;
  if (!Whole(f, "txtLtGapExtend", ltExt, Neg, kNegExt, "-2")) return false;
  r.lLTEXTEN = -ltExt;
  if (!Whole(f, "txtCutOff", r.lCutoff, [](double v) { return v >= 20; }, "CutOff value too small.", "60"))
    return false;
  r.sglDELTA = static_cast<float>(Exact(f, "txtDelta"));
  if (!(r.sglDELTA >= 8.0f)) {
    Refuse(f, "txtDelta", "Delta value should be at least 8.", "9.5");
    return false;
  }
  if (!Whole(f, "txtMinOverlapLen", r.lMinOverlapLen, [](double) { return true; },
                    "The minimum overlap length is not a number.", nullptr))
    return false;
  if (r.lMinOverlapLen < 20) {
    if (Ui::MsgBox("Minimum overlap length should be 20 or greater. Are you sure you want to proceed with the "
                   "minimum overlap length of " +
                       std::to_string(r.lMinOverlapLen),
                   Ui::vbYesNo) != Ui::vbYes) {
      f.Focus("txtMinOverlapLen");
      return false;
    }
    if (r.lMinOverlapLen < 15) r.lMinOverlapLen = 15;
  }
  const std::string sPct = f.Text("txtMinOverlapPercent");
  const double dPct = Exact(f, "txtMinOverlapPercent");
  if (!std::isfinite(dPct) || std::fabs(dPct) > 1e30) {
    Refuse(f, "txtMinOverlapPercent", "The minimum overlap percent is not a number.", nullptr);
    return false;
  }
  r.sglMinOverlapPercent = static_cast<float>(dPct);
  if (r.sglMinOverlapPercent < 0.7f) {
    if (Ui::MsgBox("Minimum overlap percent should be 0.7 or greater. Are you sure you want to proceed with the "
                   "minimum overlap percent of " +
                       sPct,
                   Ui::vbYesNo) != Ui::vbYes) {
      f.Focus("txtMinOverlapPercent");
      return false;
    }
    if (r.sglMinOverlapPercent < 0.65f) r.sglMinOverlapPercent = 0.65f;
  }
  p = r;
  return true;
}

} // namespace KPZProgParam
