// The registration of a newly loaded data set (frmStart.PostProcessSeq and
// its three helpers). The steps run in a fixed order; each one runs under a
// small retry: a step that fails with a run-time error is attempted again,
// a bounded number of times, and a step that keeps failing ends the
// registration with false instead of asking or looping for ever.
#include "seqdata/PostRead.h"

#include "platform/Progress.h"
#include "platform/Ui.h"
#include "seqdata/CodSeqUtil.h"
#include "seqdata/SeqUtil.h"
#include "seqdata/SeqUtil_Types.h"
#include "seqdata/ShellPort.h"
#include "seqdata/mAACod.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"
#include "util/mORVAK.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <cmath>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace PostRead {

namespace {

constexpr const char *kCrLf = "\r\n";
// Attempts of one step before the registration gives up.
constexpr int kMaxAttempts = 3;
constexpr std::size_t kMaxJoinedNameLen = 19;

// Runs one step; true when it completed. A step that throws is run again
// up to kMaxAttempts times in all.
bool RunStep(const std::function<void()> &step) {
  for (int i = 0; i < kMaxAttempts; ++i) {
    try {
      step();
      return true;
    } catch (...) {
      // Attempted again below; after the last attempt the caller ends.
    }
  }
  return false;
}

// Codons are nucleotides typed by a genetic code: not amino acids, not
// non-coding nucleotides, and not binary characters, which have no triplets
// to translate or to split into codon positions.
bool IsCodingMenuType(const std::string &sType) { return SeqUtil::IsCodingType(sType); }

bool IsResolvedBase(std::uint8_t b) { return b == 'A' || b == 'C' || b == 'G' || b == 'U' || b == '-'; }

// The first n sequences, as far as the array holds them.
std::size_t SeqCount(const std::vector<std::string> &s, std::int32_t n) {
  return static_cast<std::size_t>(
      std::min<std::int64_t>(std::max<std::int32_t>(n, 0), static_cast<std::int64_t>(s.size())));
}

// AskUnresolvedBaseCoding once an unresolved base is known to be there.
void AskAndCodeUnresolved(std::vector<std::string> &bSeq, std::int32_t n);

void ClearSavedCopies() {
  SeqUtilDepend::ClearSavedSeqs(tSeqSaved1, tSeqSaved2, tSeqSaved3);
  Shell::Current().SetMenuEnabled("SeqRes", iNumSaved > 0);
}

// Step 1: aligned when every sequence is as long as the first. An aligned
// set gets the common length; the caller's value normally is that already,
// and a different one would make the dot expansion and the frame inference
// read past the sequences.
void SettleLength(SeqData &seq) {
  const auto n = static_cast<std::size_t>(seq.lNumSeq);
  std::size_t len0 = seq.sSeq[0].size(), longest = 0;
  bool bAligned = true;
  for (std::size_t i = 0; i < n; ++i) {
    longest = std::max(longest, seq.sSeq[i].size());
    if (seq.sSeq[i].size() != len0) bAligned = false;
  }
  seq.bAligned = bAligned;
  seq.lSeqLen = static_cast<std::int32_t>(bAligned ? len0 : longest);
}

bool IsBlankName(const std::string &s) { return s.find_first_not_of(" \t") == std::string::npos; }

// Sequences without a name (a blank header line) would stand unnamed in
// every report: each is named by its position ("Seq" + 1-based position,
// with "_2", "_3" ... when that name is taken) and the user is told.
void NameByPosition(SeqData &seq) {
  const auto n = static_cast<std::size_t>(seq.lNumSeq);
  std::vector<std::size_t> blank;
  for (std::size_t i = 0; i < n; ++i)
    if (IsBlankName(seq.sSeqName[i])) blank.push_back(i);
  if (blank.empty()) return;
  std::unordered_set<std::string> taken(seq.sSeqName.begin(), seq.sSeqName.begin() + static_cast<std::ptrdiff_t>(n));
  std::string sList;
  for (std::size_t k = 0; k < blank.size(); ++k) {
    const std::string base = "Seq" + std::to_string(blank[k] + 1);
    std::string name = base;
    for (int j = 2; taken.count(name); ++j) name = base + "_" + std::to_string(j);
    taken.insert(name);
    seq.sSeqName[blank[k]] = name;
    if (k < 10) sList += (k ? ", " : "") + name;
  }
  if (blank.size() > 10) sList += " ...";
  Ui::MsgBox(std::to_string(blank.size()) + (blank.size() == 1 ? " sequence has" : " sequences have") +
                 " no name (a blank header line) and " + (blank.size() == 1 ? "has" : "have") +
                 " been named by position: " + sList + ".",
             Ui::vbInformation);
}

// Step 2 and 3: brackets in names, numeric names, and names for sequences
// that have none. The sequences are upper-cased later, in the one pass
// that also settles their alphabet.
void CleanNames(SeqData &seq) {
  bool bXAdded = false;
  for (std::int32_t i = 0; i < seq.lNumSeq; ++i) {
    auto &name = seq.sSeqName[static_cast<std::size_t>(i)];
    if (name.find('(') != std::string::npos)
      std::replace_if(name.begin(), name.end(), [](char c) { return c == '(' || c == ')'; }, '_');
    if (IsNumericName(name)) {
      name.insert(0, "X");
      bXAdded = true;
    }
  }
  if (bXAdded)
    Ui::MsgBox("The letter 'X' has been added to sequence names that are pure numbers.", Ui::vbInformation);
  NameByPosition(seq);
}

// Steps 2 and 5 on the sequences: upper case for every type; for
// nucleotides (every type but "AA" and "Binary") T becomes U and bIsDNA is
// set. Whether they were RNA is read before T becomes U. Returns true when
// a nucleotide sequence holds an unresolved base.
bool SettleAlphabet(SeqData &seq, Letters letters) {
  const bool bNuc = seq.sSeqType != "AA" && seq.sSeqType != "Binary";
  if (letters == Letters::kWithT) seq.bRNA = false;
  else if (letters == Letters::kAsRead) seq.bRNA = bNuc && SeqUtilDepend::SpeltAsRNA(seq.sSeq, seq.sSeq.size());
  // Both letters becoming U: which was which is lost from here on. The
  // buffer's own letters registered again keep what was lost before.
  const bool bBoth = bNuc && SeqUtilDepend::HoldsLetter(seq.sSeq, seq.sSeq.size(), 'T') &&
                     SeqUtilDepend::HoldsLetter(seq.sSeq, seq.sSeq.size(), 'U');
  seq.bTAndU = bBoth || (letters == Letters::kKeep && bNuc && seq.bTAndU);
  bool bUnresolved = false;
  for (auto &s : seq.sSeq) bUnresolved |= NormaliseResidues(s, bNuc);
  if (bNuc) seq.bIsDNA = true;
  return bNuc && bUnresolved;
}

// What the residues say of the type: of the first kTypeSample residues, how
// many would be unresolved bases (not A, C, G, T, U or '-') and how many are
// no nucleotide code at all (not IUPAC, gap or missing: E, F, I, L, P, Q,
// X, '*' ...), which a protein has plenty of and DNA next to none.
struct ResidueCount {
  std::int64_t lSeen = 0, lUnresolved = 0, lNotNuc = 0;
  bool bSample = false; // only the first kTypeSample residues were looked at
};

constexpr std::int64_t kTypeSample = 1'000'000;

ResidueCount CountResidues(const SeqData &seq) {
  static const auto kKind = [] {
    std::array<std::uint8_t, 256> k{}; // 0 resolved, 1 ambiguous or missing, 2 no nucleotide code
    k.fill(2);
    for (const char *p = "ACGTUacgtu-"; *p; ++p) k[static_cast<std::uint8_t>(*p)] = 0;
    for (const char *p = "RYKMSWBDHVNrykmswbdhvn?.~"; *p; ++p) k[static_cast<std::uint8_t>(*p)] = 1;
    return k;
  }();
  ResidueCount rc;
  for (const std::string &s : seq.sSeq) {
    for (const char c : s) {
      if (rc.lSeen == kTypeSample) {
        rc.bSample = true;
        return rc;
      }
      const std::uint8_t k = kKind[static_cast<std::uint8_t>(c)];
      ++rc.lSeen;
      rc.lUnresolved += k != 0;
      rc.lNotNuc += k == 2;
    }
  }
  return rc;
}

std::string Percent(std::int64_t part, std::int64_t whole) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f%%", whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0);
  return buf;
}

// Asked when nucleotides were chosen for residues that are mostly no
// nucleotide codes: read on, every such residue would be an unresolved
// base, and a protein would be lost to '?'s without a word.
std::string NotNucleotideText(const ResidueCount &rc, bool bBinary) {
  const std::string sLike =
      bBinary ? "(0 and 1). The sequences look like binary characters."
              : "(letters such as E, F, I, L, P and Q). The sequences look like amino acids.";
  const std::string sAsLike = bBinary ? "binary characters" : "amino acids";
  return "Read as nucleotides, " + std::to_string(rc.lUnresolved) + " of the " + (rc.bSample ? "first " : "") +
         std::to_string(rc.lSeen) + " residues (" + Percent(rc.lUnresolved, rc.lSeen) +
         ") would be unresolved bases, and " + std::to_string(rc.lNotNuc) + " of them (" +
         Percent(rc.lNotNuc, rc.lSeen) + ") are no nucleotide code at all " + sLike + kCrLf + kCrLf + "Read them as " +
         sAsLike + ", as nucleotides all the same, or choose the type again?";
}

// More than this share of residues that are no nucleotide code makes the
// nucleotide choice a question.
constexpr std::int64_t kNotNucPerMille = 50;
constexpr int kMaxTypeRounds = 5;

// The row of the current genetic code in the table (1, the standard code,
// when none has been set).
std::int16_t CurrentCodeId() {
  for (std::int16_t k = 1; k <= mAACod::kNumGenCodes; ++k)
    if (mAACod::GetGenCodeDef(k).lNCBITable == tGenCode.lNCBITable) return k;
  return 1;
}

// Step 4. False when the dialog was closed and the caller wants that to
// end the registration.
bool SettleType(SeqData &seq, const Flags &flags) {
  if (!flags.bAskType) {
    mAACod::ReapplySeqType(tGenCode, seq);
    return true;
  }
  ShellPort &shell = Shell::Current();
  std::int16_t SeqtypeID = 0, GenCodID = 0;
  std::optional<ResidueCount> rc;
  // Without the caller's knowledge the residues propose the type.
  std::int16_t iPropose =
      flags.iProposedType != Flags::kNoProposal ? flags.iProposedType : SeqUtil::LikelyType(seq.sSeq);
  for (int round = 1;; ++round) {
    if (!shell.GetSeqTypeParam(false, SeqtypeID, GenCodID, iPropose)) {
      if (flags.bCancelEnds) return false;
      // The choice stored last answered other data: a closed dialog takes
      // the type it showed.
      SeqtypeID = iPropose;
      GenCodID = CurrentCodeId();
    }
    const bool bNuc = SeqtypeID == 0 || SeqtypeID == 2;
    if (!bNuc || round == kMaxTypeRounds) break;
    if (!rc) rc = CountResidues(seq);
    if (rc->lNotNuc * 1000 <= rc->lSeen * kNotNucPerMille) break;
    // Amino acids (binary characters for 0/1 data), the likely type, is
    // the default; closing the box asks for the type again.
    const bool bBinary = SeqUtil::BinaryCharacters(seq.sSeq);
    const std::int16_t iLikely = bBinary ? mAACod::kBinary : mAACod::kAminoAcid;
    const int iAnswer =
        Ui::Choose(NotNucleotideText(*rc, bBinary), "Sequence type",
                   {bBinary ? kReadAsBinary : kReadAsAminoAcids, kReadAsNucleotides, kChooseTypeAgain}, 0, 2,
                   Ui::vbExclamation);
    if (iAnswer == 0) SeqtypeID = iLikely;
    if (iAnswer != 2) break;
    // Asked again after being told what the residues look like.
    iPropose = iLikely;
  }
  mAACod::SetSeqType(tGenCode, SeqtypeID, GenCodID, seq);
  RefreshTypeCaption(seq.sSeqType);
  return true;
}

// Step 9: the frame, and the sequences with stops in all three frames.
void InferFrame(SeqData &seq) {
  const std::vector<std::string> &bSeq = seq.sSeq;
  seq.iReadingFrame = 0;
  if (!SeqUtil::IsCodingType(seq.sSeqType)) return;
  // Unaligned sequences are scanned over the sites they all have; the
  // inference reads L sites of every sequence.
  std::int32_t L = seq.lSeqLen;
  for (const auto &b : bSeq) L = std::min(L, static_cast<std::int32_t>(b.size()));
  std::vector<std::int32_t> lStop;
  std::int32_t lNumStop = 0;
  seq.iReadingFrame = CodSeqUtil::InferReadingFrame(bSeq, seq.lNumSeq, L, lStop, lNumStop);
  if (lNumStop <= 0) return;
  std::string sMsg = std::string("The following sequences have embedded stop codons:") + kCrLf;
  for (std::int32_t k = 0; k < lNumStop && k < static_cast<std::int32_t>(lStop.size()); ++k) {
    const std::int32_t i = lStop[static_cast<std::size_t>(k)];
    sMsg += std::to_string(i) + " " + seq.sSeqName[static_cast<std::size_t>(i)] + kCrLf;
  }
  Ui::MsgBox(sMsg, Ui::vbExclamation, "Warning!");
}

// Step 11: the new sequences first, then those of saved copy 1.
void JoinKeptCopy(SeqData &seq) {
  const SeqData &c = tSeqSaved1;
  if (c.lNumSeq > 0) {
    // Built aside and assigned at the end, so that a repeated attempt never
    // appends twice.
    std::vector<std::string> sSeq(seq.sSeq.begin(), seq.sSeq.begin() + seq.lNumSeq);
    std::vector<std::string> sName(seq.sSeqName.begin(), seq.sSeqName.begin() + seq.lNumSeq);
    sSeq.insert(sSeq.end(), c.sSeq.begin(), c.sSeq.begin() + c.lNumSeq);
    sName.insert(sName.end(), c.sSeqName.begin(), c.sSeqName.begin() + c.lNumSeq);
    const bool bAligned = seq.bAligned && c.bAligned && seq.lSeqLen == c.lSeqLen;
    // RNA joined to DNA is no RNA file any more: the joined set goes back
    // to T, and its U no longer tells which of them it came from.
    seq.bTAndU = seq.bTAndU || c.bTAndU || seq.bRNA != c.bRNA;
    seq.bRNA = seq.bRNA && c.bRNA;
    seq.lSeqLen = std::max(seq.lSeqLen, c.lSeqLen);
    seq.bAligned = bAligned;
    seq.sSeq = std::move(sSeq);
    seq.sSeqName = std::move(sName);
    seq.lNumSeq = static_cast<std::int32_t>(seq.sSeq.size());
  }
  ClearSavedCopies();
}

// Step 12.
void OfferUniqueSeqs(SeqData &seq, std::string &sTrailer) {
  std::string sPairs;
  if (!StrUtil::ListIdenticalSeqs(seq.sSeq, seq.sSeqName, seq.lNumSeq, sPairs)) return;
  const std::string sAsk = std::string("Some sequences are identical. Identical sequences should be represented by "
                                       "just a single sequence and a single sequence name.") +
                           kCrLf + kCrLf + "Do you wish to keep only unique sequences in ORVAK's buffer?";
  if (Ui::MsgBox(sAsk, Ui::vbYesNo + Ui::vbQuestion) == Ui::vbYes) {
    const std::int32_t m = seq.lNumSeq;
    MergeIdenticalSeqs(seq, seq.sSeqName, seq.lNumSeq);
    sTrailer = std::string(kCrLf) + kCrLf + "There are " + std::to_string(m) +
               " sequences in file: " + mORVAK::sCurFile + kCrLf + kCrLf + "ORVAK has kept " +
               std::to_string(seq.lNumSeq) + " unique sequences.";
  } else {
    Ui::MsgBox(std::string("Many functions in ORVAK assume all sequences to be unique; with identical sequences "
                           "their results can mislead (a tree cannot resolve identical sequences, and some "
                           "analyses refuse to run). Be warned.") +
                   kCrLf + kCrLf + "If you subsequently decide to delete duplicate sequences, click" + kCrLf +
                   kCrLf + "  Sequences|Delete duplicate sequences.",
               Ui::vbExclamation);
    sTrailer = std::string(kCrLf) + kCrLf + "The following sequence pairs are identical to each other:" + kCrLf +
               sPairs + kCrLf;
  }
}

// Step 13.
void ListSameNames(const SeqData &seq, std::string &sTrailer) {
  std::string sList;
  if (!StrUtil::ListDuplicateNames(seq.sSeqName, seq.lNumSeq, sList)) return;
  sTrailer += std::string(kCrLf) + kCrLf + "The following sequence pairs have identical names:" + kCrLf + sList +
              kCrLf +
              "Many functions in this program assume that your sequences have different names, and will fail "
              "if sequences have identical names.";
}

} // namespace

bool IsNumericName(const std::string &sText) {
  std::size_t i = 0, end = sText.size();
  while (i < end && sText[i] == ' ') ++i;
  while (end > i && sText[end - 1] == ' ') --end;
  if (i < end && (sText[i] == '+' || sText[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < end && sText[i] >= '0' && sText[i] <= '9') ++i, ++digits;
  if (i < end && sText[i] == '.') {
    ++i;
    while (i < end && sText[i] >= '0' && sText[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < end && (sText[i] == 'E' || sText[i] == 'e')) {
    ++i;
    if (i < end && (sText[i] == '+' || sText[i] == '-')) ++i;
    std::size_t expDigits = 0;
    while (i < end && sText[i] >= '0' && sText[i] <= '9') ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  return i == end;
}

void RefreshTypeCaption(const std::string &sSeqType) {
  ShellPort &shell = Shell::Current();
  std::string sCaption = shell.MenuCaption("SeqChType");
  if (sCaption.empty()) sCaption = "Change Seq. Type";
  if (sCaption.find('(') == std::string::npos)
    sCaption += " (Current:" + sSeqType + ")";
  else
    sCaption = StrUtil::GetTextBefore(sCaption, "(") + "(Current: " + sSeqType + ")";
  shell.SetMenuCaption("SeqChType", sCaption);
}

namespace {

// The codon menus, "Restore Sequences" and the triplet view for data of the
// type sSeqType.
void ShowMenusOfType(const std::string &sSeqType, bool bTripletView) {
  ShellPort &shell = Shell::Current();
  const bool bCoding = IsCodingMenuType(sSeqType);
  for (const char *item : {"SeqAA", "SeqCodPos1", "SeqCodPos2", "SeqCodPos3", "SeqCodPos12"})
    shell.SetMenuEnabled(item, bCoding);
  shell.SetMenuEnabled("SeqCod", false);
  // "Restore Sequences" is offered exactly when there is a copy to restore,
  // whatever the type.
  shell.SetMenuEnabled("SeqRes", iNumSaved > 0);
  if (bTripletView) shell.SetMenuEnabled("SeqCodView1", bCoding);
}

} // namespace

void UpdateCodonMenus(SeqData &seq) {
  if (!IsCodingMenuType(seq.sSeqType)) seq.iReadingFrame = 0;
  ShowMenusOfType(seq.sSeqType, false);
}

void ShowTypeMenus(SeqData &seq) {
  if (!IsCodingMenuType(seq.sSeqType)) seq.iReadingFrame = 0;
  ShowMenusOfType(seq.sSeqType, true);
}

void ShowMenusOfData(const SeqData &seq) {
  ShellPort &shell = Shell::Current();
  shell.SetMenuEnabled("SeqRes", iNumSaved > 0);
  if (seq.lNumSeq <= 0) {
    shell.DisableDataMenus();
    return;
  }
  shell.EnableDataMenus();
  ShowMenusOfType(seq.sSeqType, true);
  if (!seq.sSeqType.empty()) RefreshTypeCaption(seq.sSeqType);
}

void AskUnresolvedBaseCoding(std::vector<std::string> &bSeq, std::int32_t n) {
  const auto nSeq = SeqCount(bSeq, n);
  for (std::size_t i = 0; i < nSeq; ++i)
    if (std::any_of(bSeq[i].begin(), bSeq[i].end(),
                    [](char c) { return !IsResolvedBase(static_cast<std::uint8_t>(c)); }))
      return AskAndCodeUnresolved(bSeq, n);
}

namespace {

void AskAndCodeUnresolved(std::vector<std::string> &bSeq, std::int32_t n) {
  const auto nSeq = SeqCount(bSeq, n);
  // The two answers are buttons; closing the box leaves the bases as they
  // are, the default answer.
  const int iAnswer = Ui::Choose(kUnresolvedPrompt, "ORVAK", {kCodeUnresolved, kLeaveUnresolved}, 1, 1, Ui::vbQuestion);
  // Left as they are means every letter as read, N included: the file
  // saved afterwards holds what the user's file held.
  if (iAnswer != 0) return;

  Progress &progress = Shell::Current().ProgressBar();
  progress.SetMin(0);
  progress.SetMax(n);
  for (std::size_t i = 0; i < nSeq; ++i) {
    for (char &c : bSeq[i])
      if (!IsResolvedBase(static_cast<std::uint8_t>(c))) c = '?';
    progress.SetValue(static_cast<std::int64_t>(i));
  }
  progress.SetValue(0);
}

} // namespace

void MergeIdenticalSeqs(SeqData &seq, std::vector<std::string> &sName, std::int32_t &n) {
  if (n <= 0) return;
  const auto nn = static_cast<std::size_t>(n);
  if (seq.sSeq.size() < nn || sName.size() < nn) ErrHandler::Raise(ErrHandler::errSubscript, "MergeIdenticalSeqs");
  // next[i]: the first later sequence equal to sequence i, or -1.
  std::vector<std::int64_t> next(nn, -1);
  std::unordered_map<std::string_view, std::size_t> nearestLater;
  for (std::size_t i = nn; i-- > 0;) {
    auto [it, bNew] = nearestLater.try_emplace(std::string_view(seq.sSeq[i]), i);
    if (!bNew) {
      next[i] = static_cast<std::int64_t>(it->second);
      it->second = i;
    }
  }
  std::vector<std::string> names(sName.begin(), sName.begin() + n);
  std::vector<std::string> keptSeq, keptName;
  for (std::size_t i = 0; i < nn; ++i) {
    if (next[i] >= 0) {
      auto &later = names[static_cast<std::size_t>(next[i])];
      later = names[i] + "_" + later;
    } else {
      keptSeq.push_back(seq.sSeq[i]);
      keptName.push_back(std::move(names[i]));
    }
  }
  std::size_t longest = 0;
  for (const auto &s : keptName) longest = std::max(longest, s.size());
  n = static_cast<std::int32_t>(keptSeq.size());
  seq.sSeq = std::move(keptSeq);
  sName = std::move(keptName);
  if (longest > kMaxJoinedNameLen)
    Ui::MsgBox("Some sequence names have become too long as a consequence of concatenating sequence names of "
               "identical sequences, and should be shortened (by clicking Edit|Edit Sequences).");
}

bool PostProcessSeq(SeqData &seq, const Flags &flags, std::int16_t iFmtCode, const std::string &sPath,
                    const std::string &sTypeText) {
  return Register(seq, flags, iFmtCode, sPath, sTypeText) == Outcome::kDone;
}

Outcome Register(SeqData &seq, const Flags &flags, std::int16_t iFmtCode, const std::string &sPath,
                 const std::string &sTypeText) {
  if (seq.lNumSeq <= 0) return Outcome::kFailed;
  const auto n0 = static_cast<std::size_t>(seq.lNumSeq);
  if (seq.sSeq.size() < n0 || seq.sSeqName.size() < n0) return Outcome::kFailed;
  // Readers may leave spare elements; the record holds exactly lNumSeq.
  seq.sSeq.resize(n0);
  seq.sSeqName.resize(n0);

  std::string sTrailer;
  bool bEmpty = false, bUnresolved = false, bCancelled = false;

  // The steps work on the sequence strings in place: a large data set is
  // never held twice.
  const std::function<void()> steps[] = {
      [&] { SettleLength(seq); },
      [&] { CleanNames(seq); },
      [&] { bCancelled = !SettleType(seq, flags); },
      [&] { bUnresolved = SettleAlphabet(seq, flags.letters); },
      [&] {
        if (seq.bIsDNA && bUnresolved) AskAndCodeUnresolved(seq.sSeq, seq.lNumSeq);
      },
      [&] {
        const std::int32_t n = seq.lNumSeq;
        if (seq.bAligned && flags.bDots && n >= 2 &&
            (seq.sSeq[1].find('.') != std::string::npos ||
             seq.sSeq[static_cast<std::size_t>(n - 1)].find('.') != std::string::npos))
          SeqUtil::ExpandDots(seq.sSeq, n, seq.lSeqLen);
      },
      [&] { InferFrame(seq); },
      [&] {
        for (std::size_t i = 0; i < seq.sSeq.size(); ++i) {
          if (seq.sSeq[i].empty()) {
            Ui::MsgBox(seq.sSeqName[i] + " has an empty sequence. Please check your input file.", Ui::vbInformation);
            bEmpty = true;
            return;
          }
        }
      },
      [&] {
        if (flags.bAdd) JoinKeptCopy(seq);
      },
      [&] {
        if (flags.bIdentical) OfferUniqueSeqs(seq, sTrailer);
      },
      [&] {
        if (flags.bDupNames) ListSameNames(seq, sTrailer);
      },
      [&] {
        // Every registration, coding or not: a buffer read after coding
        // data must not keep the codon menus of the data it replaced.
        Shell::Current().EnableDataMenus();
        ShowTypeMenus(seq);
      },
      [&] {
        if (flags.bClearSaved) ClearSavedCopies();
      },
      [&] {
        if (flags.bDisplay) SeqUtil::DisplaySeqData(Shell::Current(), seq, sTrailer, "");
      },
      [&] {
        if (flags.bRecent)
          mORVAK::objIni().AddRecentFile(Shell::Current().RecentFiles(), sPath, static_cast<std::uint8_t>(iFmtCode),
                                         sTypeText);
      },
      [&] {
        if (!flags.bStatus) return;
        ShellPort &shell = Shell::Current();
        shell.SetStatusPanel(1, sPath);
        SeqUtil::ShowLengthAndCount(shell, seq);
      },
  };
  for (const auto &step : steps) {
    if (!RunStep(step) || bEmpty) return Outcome::kFailed;
    if (bCancelled) return Outcome::kCancelled;
  }
  return Outcome::kDone;
}

bool PostProcessSeq(SeqData &seq, bool bAdd, bool bIdentical, bool bDupNames, bool bDots, bool bAskType,
                    bool bClearSaved, bool bRecent, bool bDisplay, bool bStatus, std::int16_t iFmtCode,
                    const std::string &sPath, const std::string &sTypeText) {
  Flags flags;
  flags.bAdd = bAdd;
  flags.bIdentical = bIdentical;
  flags.bDupNames = bDupNames;
  flags.bDots = bDots;
  flags.bAskType = bAskType;
  flags.bClearSaved = bClearSaved;
  flags.bRecent = bRecent;
  flags.bDisplay = bDisplay;
  flags.bStatus = bStatus;
  return PostProcessSeq(seq, flags, iFmtCode, sPath, sTypeText);
}

} // namespace PostRead
