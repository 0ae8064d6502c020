#include "simulation/EvolverSim.h"

#include "distance/NucFreq.h"
#include "formats/MultSetBin.h"
#include "likelihood/PamlRun.h"
#include "platform/Random.h"
#include "platform/Ui.h"
#include "seqdata/CodSeqUtil_Counts.h"
#include "seqdata/SeqAnaCommands.h"
#include "seqdata/mAACod.h"
#include "trees/NHTreeRead.h"
#include "trees/NarySupport.h"
#include "trees/Phylogeny.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"
#include "util/clsIni.h"
#include "util/mORVAK.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace EvolverSim {

namespace {

const std::string CRLF = "\r\n";

std::string Trim(const std::string &s) {
  const auto a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// The first tip name the tree gives twice, or "": the simulated sequences
// take their names from the tips, and two of one name could not be told
// apart.
std::string TwiceNamedTip(const std::string &sTree) {
  std::vector<std::string> names;
  std::int32_t n = 0;
  bool bRooted = false, bMore = false;
  NHTreeRead::GetTreeOTUNames(sTree, names, n, bRooted, bMore);
  std::sort(names.begin(), names.end());
  const auto d = std::adjacent_find(names.begin(), names.end());
  return d == names.end() ? "" : *d;
}

std::string TwiceNamedText(const std::string &sName) {
  return "the tip name " + sName + " occurs more than once: each tip needs a name of its own, or the simulated "
         "sequences would share that name.";
}

std::size_t RowCount(std::int32_t iKind) { return iKind == kNuc ? 4 : iKind == kAA ? 20 : 64; }

std::string RowLabel(std::int32_t iKind, std::size_t k) {
  if (iKind == kNuc) return std::string(1, kNucLabels[k]);
  if (iKind == kAA) return std::string(1, kAALetters[k]);
  return tGenCode.sCodon[k];
}

// A typed number: whole text one finite number; nullopt otherwise.
std::optional<double> Number(const std::string &s) {
  double v = 0;
  if (!StrUtil::ReadNumber(s, v)) return std::nullopt;
  return v;
}

std::optional<std::int32_t> WholeNumber(const std::string &s) {
  auto v = Number(s);
  if (!v || *v != std::floor(*v) || std::fabs(*v) > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(*v);
}

} // namespace

bool BeginUse(State &st, std::int32_t lKind, std::int32_t lNumSeq, std::int32_t lSeqLen,
              const std::vector<std::string> &sSeq, const std::vector<std::string> &sName) {
  st.lNumSet = 10;
  st.bDone = false;
  st.sSimuErr.clear();
  if (lNumSeq <= 0) {
    st.sSeq.clear();
    st.sName.clear();
    st.lInputNumSeq = 10;
    st.lSeqLen = 1000;
    st.lFreqKind = kNuc;
    st.dblNucFreq = {0.25, 0.25, 0.25, 0.25};
    return true;
  }
  const auto n = static_cast<std::size_t>(std::min<std::int32_t>(lNumSeq, static_cast<std::int32_t>(sSeq.size())));
  st.sSeq.assign(sSeq.begin(), sSeq.begin() + static_cast<std::ptrdiff_t>(n));
  st.sName.assign(sName.begin(), sName.begin() + static_cast<std::ptrdiff_t>(std::min(n, sName.size())));
  st.lInputNumSeq = lNumSeq;
  st.lSeqLen = lSeqLen;
  st.lFreqKind = lKind;
  if (lKind == kAA) {
    SeqData d;
    d.sSeq = st.sSeq;
    d.lNumSeq = static_cast<std::int32_t>(n);
    std::vector<double> f = SeqUtil::GetBufferResidueFreqs(d, false);
    double sum = 0;
    for (double x : f) sum += x;
    if (sum <= 0) return false;
    std::copy(f.begin(), f.end(), st.dblAAFreq.begin());
    return true;
  }
  // Each sequence is read to its own end, so unaligned data are safe.
  std::vector<std::int32_t> lens(n);
  for (std::size_t i = 0; i < n; ++i) lens[i] = static_cast<std::int32_t>(st.sSeq[i].size());
  std::array<double, 4> nf{};
  try {
    NucFreq::GetPooledNucFreq(st.sSeq, static_cast<std::int32_t>(n), lens, nf, false);
  } catch (const OrvakError &) {
    return false;
  }
  st.dblNucFreq = nf;
  if (lKind == kCodon) {
    std::array<double, 64> cnt{};
    for (std::size_t i = 0; i < n; ++i) CodSeqUtil::AddCodonCounts(CodSeqUtil::AsBytes(st.sSeq[i]), cnt, 1);
    double sum = 0;
    for (double c : cnt) sum += c;
    if (sum <= 0) return false;
    for (std::size_t i = 0; i < 64; ++i) st.dblCodFreq[i] = cnt[i] / sum;
  }
  return true;
}

std::string FreqText(const State &st, std::int32_t iKind) {
  std::string s;
  const std::size_t n = RowCount(iKind);
  for (std::size_t k = 0; k < n; ++k) {
    std::string v;
    if (iKind == kNuc)
      v = (st.lFreqKind == kNuc || st.lFreqKind == kCodon) ? StrUtil::FormatDecimals(st.dblNucFreq[k], 5)
                                                            : StrUtil::FormatDecimals(0.25, 2);
    else if (iKind == kAA)
      v = StrUtil::FormatDecimals(st.lFreqKind == kAA ? st.dblAAFreq[k] : 0.05, 5);
    else
      v = StrUtil::FormatDecimals(st.lFreqKind == kCodon ? st.dblCodFreq[k] : 1.0 / 64, 5);
    s += RowLabel(iKind, k) + " " + v + CRLF;
  }
  return s;
}

bool ReadFreqText(const std::string &sText, std::int32_t iKind, std::vector<double> &dFreq, std::string &sMsg) {
  const std::size_t n = RowCount(iKind);
  const std::size_t skip = iKind == kCodon ? 4 : 2; // label and one blank
  std::vector<std::string> lines;
  for (const std::string &l : PamlRun::Lines(sText))
    if (!Trim(l).empty()) lines.push_back(l);
  if (lines.size() < n) {
    sMsg = "The frequency box holds " + std::to_string(lines.size()) + " lines where " + std::to_string(n) +
           " (one per residue) are needed.";
    return false;
  }
  dFreq.assign(n, 0);
  double sum = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const std::string v = lines[k].size() > skip ? lines[k].substr(skip) : std::string();
    auto x = Number(v);
    if (!x || *x < 0 || *x > 1) {
      sMsg = "The frequency of " + RowLabel(iKind, k) + " (\"" + Trim(v) + "\") is not a number from 0 to 1.";
      return false;
    }
    dFreq[k] = *x;
    sum += *x;
  }
  if (std::fabs(sum - 1) > 0.01) {
    sMsg = "The frequencies add up to " + StrUtil::FormatNumWidth(sum, 6, 4) + " which is different from 1";
    return false;
  }
  return true;
}

bool TreeFromFileText(const std::string &sText, const std::string &sPath, std::string &sTree, std::string &sMsg) {
  // The reader every command that takes a tree file uses: a NEXUS file
  // gives its first tree with the names of its TRANSLATE table (the
  // simulated sequences take the tips' names), and a table that is not
  // one, a TREE statement without its ";", a typo in a length ("D:x",
  // which would be simulated as a branch of 0), a comment that never
  // closes, a "]" that closes none and a tree nested too deeply are told
  // with their place in the tree as the file writes it.
  std::string s;
  if (!NarySupport::FirstTreeOfFile(sText, sPath, s, sMsg)) return false;
  if (const std::string twice = TwiceNamedTip(s); !twice.empty()) {
    sMsg = "The tree in " + sPath + " cannot be used: " + TwiceNamedText(twice);
    return false;
  }
  sTree = s;
  return true;
}

bool AcceptTree(State &st, const std::string &sTree, double &dTotal, std::string &sMsg) {
  std::vector<std::string> names;
  std::int32_t n = 0;
  bool bRooted = false, bMore = false;
  NHTreeRead::GetTreeOTUNames(sTree, names, n, bRooted, bMore);
  if (const std::string twice = TwiceNamedTip(sTree); !twice.empty()) {
    sMsg = "The tree cannot be used: " + TwiceNamedText(twice);
    return false;
  }
  // PAML's evolver takes no node with a single child ("(((A,B),C));",
  // "((A),B,C);"): it stopped with "perhaps too many '('?", which reached
  // the user as its exit code.
  std::string sErr;
  if (const auto root = NHTreeRead::ParseNHTree(sTree, sErr)) {
    if (const std::string one = NHTreeRead::NodeWithOneChild(*root); !one.empty()) {
      sMsg = "The tree cannot be used: " + one + " has a single child. The simulator needs two or more branches "
             "below every node: remove the extra pair of parentheses, adding the length of its branch to the "
             "branch below it.";
      return false;
    }
  }
  dTotal = Phylogeny::GetNHTreeLen(sTree);
  if (!(dTotal > 0)) {
    sMsg = "The input tree has no branch length. Please input a tree with branch lengths (which should be greater "
           "than 0)";
    return false;
  }
  st.sSimuTree = sTree;
  st.sOTUName = names;
  st.lNumOTU = n;
  return true;
}

} // namespace EvolverSim

namespace EvolverSim {

namespace {

// A refusal of a typed value: the message, and the dialog stays open.
struct Refusal {
  std::string sMsg;
};

std::int32_t NeedWhole(const std::string &sText, std::int32_t lMin, const std::string &sWhat) {
  if (const auto d = Number(sText); d && *d > std::numeric_limits<std::int32_t>::max())
    throw Refusal{"The value " + Trim(sText) + " is too large for " + sWhat + ": it can be at most 2147483647."};
  auto v = WholeNumber(sText);
  if (!v || *v < lMin)
    throw Refusal{"Please type in a whole number of at least " + std::to_string(lMin) + " for " + sWhat + "."};
  return *v;
}

double NeedNumber(const std::string &sText, double dMin, bool bMinIncluded, const std::string &sWhat) {
  auto v = Number(sText);
  if (!v || *v < dMin || (!bMinIncluded && *v == dMin))
    throw Refusal{"Please type in a number " + std::string(bMinIncluded ? "of at least " : "above ") +
                  StrUtil::FormatGeneral(dMin) + " for " + sWhat + "."};
  return *v;
}

bool RealSimulate(std::int32_t iKind, const mEvolverSimu::SimRequest &r, std::string &sResult, std::string &sErr) {
  if (iKind == kNuc) return mEvolverSimu::SimulateBaseSets(r, sResult, sErr);
  if (iKind == kAA) return mEvolverSimu::SimulateAASets(r, sResult, sErr);
  return mEvolverSimu::SimulateCodonSets(r, sResult, sErr);
}

std::vector<std::string> SplitLines(const std::string &s) {
  std::vector<std::string> out;
  std::size_t pos = 0;
  while (pos < s.size()) {
    std::size_t e = s.find('\n', pos);
    if (e == std::string::npos) e = s.size();
    out.emplace_back(s, pos, e - pos);
    pos = e + 1;
  }
  return out;
}

} // namespace

DoneResult Done(State &st, const SimChoice &c, SeqData &seq, SeqMultData &mult, std::string &sMsg,
                const SimulateFn &simulate, std::int64_t lFree) {
  if (st.sSimuTree.find(';') == std::string::npos) {
    sMsg = "Please either input a tree from a file or create a new tree.";
    return DoneResult::kStay;
  }
  if (st.sSimuTree.find(':') == std::string::npos) {
    sMsg = "The current tree has no branch lengths.";
    return DoneResult::kStay;
  }
  mEvolverSimu::SimRequest r;
  std::vector<double> dFreq;
  GenCodeData gc = tGenCode;
  std::string sCodeName;
  try {
    r.lSeqLen = NeedWhole(c.sSeqLen, c.iKind == kCodon ? 3 : 1, "the sequence length");
    r.lNumSet = NeedWhole(c.sNumSet, 1, "the number of data sets");
    r.dTreeLen = Number(c.sTreeLen).value_or(0);
    if (r.dTreeLen != -1) r.dTreeLen = NeedNumber(c.sTreeLen, 0, false, "the tree length (or -1)");
    if (Trim(c.sSeed).empty())
      r.uSeed = Random::NewSeed();
    else
      r.uSeed = static_cast<std::uint32_t>(NeedWhole(c.sSeed, 1, "the random seed"));
    if (c.iKind == kNuc) {
      r.iNucModel = static_cast<std::uint8_t>(c.iNucModel);
      r.dKappa = NeedNumber(c.sKappaNuc, 0, false, "kappa");
      r.dAlpha = NeedNumber(c.sAlphaNuc, 0, true, "alpha");
      r.lNumCat = NeedWhole(c.sNumCatNuc, 0, "the number of gamma categories");
    } else if (c.iKind == kAA) {
      r.iAAModel = static_cast<std::uint8_t>(c.iAAModel);
      r.iMatrix = static_cast<std::uint8_t>(c.iAAModel < 2 ? 0 : c.iSubMat);
      r.dAlpha = NeedNumber(c.sAlphaAA, 0, true, "alpha");
      r.lNumCat = NeedWhole(c.sNumCatAA, 0, "the number of gamma categories");
    } else {
      r.dOmega = NeedNumber(c.sOmega, 0, true, "omega");
      r.dKappa = NeedNumber(c.sKappaCod, 0, false, "kappa");
      mAACod::SetGeneticCode(c.iGenCodID, gc, sCodeName);
    }
  } catch (const Refusal &e) {
    sMsg = e.sMsg;
    return DoneResult::kStay;
  }
  // The frequencies are those shown in the box, whichever kind they came
  // from, so what the user typed is what is simulated.
  if (!ReadFreqText(c.sFreqText, c.iKind, dFreq, sMsg)) return DoneResult::kStay;
  if (c.iKind == kCodon) {
    std::array<double, 64> f{};
    std::copy(dFreq.begin(), dFreq.end(), f.begin());
    const auto sense = mEvolverSimu::SenseCodonFreq(f, gc.AA);
    double sum = 0;
    for (double x : sense) sum += x;
    if (sum <= 0) {
      sMsg = "The codon frequencies give no weight to any codon that is not a stop codon under the " + sCodeName +
             " code.";
      return DoneResult::kStay;
    }
  }
  // The sets are read back whole: what the memory cannot hold is told
  // before the simulator runs (its output would first fill the disk).
  const std::int64_t nSeqs = static_cast<std::int64_t>(st.sOTUName.size()) * r.lNumSet;
  const std::int32_t lLen = c.iKind == kCodon ? (r.lSeqLen / 3) * 3 : r.lSeqLen; // whole codons
  sMsg = SeqUtil::RandomSeqMemoryProblem(nSeqs, static_cast<double>(nSeqs) * lLen, lFree);
  if (!sMsg.empty()) return DoneResult::kStay;
  sMsg = mEvolverSimu::GammaSiteLimitProblem(r, c.iKind != kCodon);
  if (!sMsg.empty()) return DoneResult::kStay;

  st.iKind = c.iKind;
  st.lFreqKind = c.iKind;
  if (c.iKind == kNuc) std::copy(dFreq.begin(), dFreq.end(), st.dblNucFreq.begin());
  if (c.iKind == kAA) std::copy(dFreq.begin(), dFreq.end(), st.dblAAFreq.begin());
  if (c.iKind == kCodon) std::copy(dFreq.begin(), dFreq.end(), st.dblCodFreq.begin());

  // Tips become 1 .. n, the longest names first.
  Phylogeny::CodeOTUNames(st.sSimuTree, st.sOTUName, static_cast<std::int32_t>(st.sOTUName.size()), false, "");
  const std::int32_t n = static_cast<std::int32_t>(st.sOTUName.size());
  r.lNumSeq = n;
  r.sTree = st.sSimuTree;
  r.dNucFreq = st.dblNucFreq;
  r.dAAFreq = st.dblAAFreq;
  r.dCodFreq = st.dblCodFreq;
  r.sCodonAA = gc.AA;
  r.lNCBITable = gc.lNCBITable;
  st.uSeedUsed = mEvolverSimu::OddSeed(r.uSeed);

  std::string sResult;
  st.bDone = (simulate ? simulate : SimulateFn(RealSimulate))(c.iKind, r, sResult, st.sSimuErr);
  if (!st.bDone) return DoneResult::kClosed;

  std::vector<std::string> lines = SplitLines(sResult);
  st.lNumSet = r.lNumSet;
  if (r.lNumSet == 1) {
    seq.bAligned = true;
    seq.sSeqType = c.iKind == kNuc ? "NonProtein" : c.iKind == kAA ? "AA" : sCodeName;
    seq.bIsDNA = c.iKind != kAA;
    seq.lNumSeq = n;
    seq.lSeqLen = lLen;
    seq.sSeqName = st.sOTUName;
    lines.resize(static_cast<std::size_t>(n));
    seq.sSeq = std::move(lines);
    // New data: codon sets start at their first site, others have none.
    seq.iReadingFrame = c.iKind == kCodon ? 1 : 0;
    SeqUtil::MarkLettersAsMade(seq);
    if (c.iKind == kCodon) tGenCode = gc;
  } else {
    mult.bAligned = true;
    mult.bIsDNA = c.iKind != kAA;
    mult.NumSet = r.lNumSet;
    mult.Nuc0AA1Cod2 = c.iKind - 1;
    mult.bRNA = false; // written with T, whatever the sets read before were
    mult.lNumSeq = n;
    mult.sSeqName = st.sOTUName;
    mult.lSeqLen.assign(static_cast<std::size_t>(r.lNumSet), lLen);
    mult.vSeqSet.assign(static_cast<std::size_t>(r.lNumSet), {});
    for (std::size_t j = 0; j < mult.vSeqSet.size(); ++j) {
      auto &set = mult.vSeqSet[j];
      set.reserve(static_cast<std::size_t>(n));
      for (std::size_t k = 0; k < static_cast<std::size_t>(n); ++k)
        set.push_back(std::move(lines[j * static_cast<std::size_t>(n) + k]));
    }
  }
  return DoneResult::kClosed;
}

void AnnounceResult(const State &st, const SeqData &seq, const SeqMultData &mult) {
  const std::string sSeed = "Random seed: " + std::to_string(st.uSeedUsed) + ".";
  if (st.lNumSet == 1) {
    const char *sKind = st.iKind == kAA      ? " amino acid sequences of length "
                        : st.iKind == kCodon ? " codon sequences of length "
                                             : " nucleotide sequences of length ";
    Ui::MsgBox("You have simulated one set of " + std::to_string(seq.lNumSeq) + sKind + std::to_string(seq.lSeqLen) +
                   CRLF + CRLF + sSeed,
               Ui::vbInformation);
    return;
  }
  Ui::MsgBox("You have simulated " + std::to_string(mult.NumSet) + " sets of sequences, each with " +
                 std::to_string(mult.lNumSeq) +
                 " sequences. ORVAK will now save this data set to a binary file which you can read back in by "
                 "clicking 'File|Open previously saved binary multi-set data'" +
                 CRLF + CRLF + "You will be prompted for what to do with these simulated sequences" + CRLF + CRLF +
                 sSeed,
             Ui::vbInformation);
  const std::string sPath =
      FileUtil::GetFileNameDlg("Save multi-set data", "MultSet", 2, mORVAK::objIni().GetDefaultSaveDir(), "");
  const std::string sKept = " The data sets stay in memory for the analysis that follows and can be saved later "
                            "with 'File|Save mult-set data in binary'.";
  if (sPath.empty()) {
    Ui::MsgBox("The simulated data sets were not saved to a file." + sKept, Ui::vbInformation);
    return;
  }
  // A write that fails names the file, says why and keeps the old one;
  // after Cancel the data sets stay in memory.
  if (!ErrHandler::SaveStep(sPath, [&] { MultSetBin::WriteMultSetFile(sPath, mult); }, "", sKept.substr(1)))
    return;
  Ui::MsgBox("ORVAK saved " + std::to_string(mult.NumSet) + " sets of data into file: " + sPath +
                 ", with each set containing " + std::to_string(mult.lNumSeq) + " sequences.",
             Ui::vbOKOnly);
}

} // namespace EvolverSim
