// The registration of a newly loaded data set: every road that puts new
// sequences into a record (file readers, retrieval, extraction, the editor)
// ends here. It settles the aligned flag and the length, cleans names,
// settles the sequence type (asking when the caller wants it), turns
// nucleotides into the internal U alphabet, offers a coding of unresolved
// bases, expands match dots, infers the reading frame, refuses empty
// sequences, optionally joins the kept saved copy, offers to merge identical
// sequences, lists duplicate names and brings the main window up to date.
//
// Everything shown goes through Shell::Current() (display panel, menus,
// status bar, recent-file menu, the sequence-type dialog) and through
// Ui::MsgBox / Ui::InputBox, so the whole flow runs headless.
#pragma once

#include "seqdata/SeqData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace PostRead {

// What the letters of the new sequences say of the letters files written
// from them should carry (SeqData::bRNA).
enum class Letters {
  kWithT,  // T, the rule for nucleotides: the source spells them with T, or its reader turned T into U already
  kAsRead, // as the file spelt them: U and no T is RNA and is written back with U, anything else with T
  kKeep,   // the record's own: the buffer registered again after an edit
};

// The nine switches, in the order the callers pass them.
struct Flags {
  bool bAdd = false;        // join: append the sequences of saved copy 1 after the new ones
  bool bIdentical = false;  // look for identical sequences and offer to keep one of each
  bool bDupNames = false;   // list pairs of sequences with identical names
  bool bDots = false;       // expand match dots in aligned data
  bool bAskType = false;    // ask the type with the dialog; else re-apply the record's sSeqType
  bool bClearSaved = false; // drop the saved copies at the end
  bool bRecent = false;     // put the file at the top of the recent-file list
  bool bDisplay = false;    // show the record in the display panel
  bool bStatus = false;     // path, length and count into the status bar
  // The type the type question opens with (0 non-protein nucleotides, 1
  // amino acid, 2 protein-coding, 3 binary): the caller's knowledge of the
  // data, such as protein-coding for coding sequences cut from a GenBank
  // file, or the type an edited buffer had. kNoProposal (no knowledge) lets
  // the residues propose it (SeqUtil::LikelyType): binary for 0/1
  // characters, amino acids for sequences with two or more letters that are
  // no nucleotide code, else non-protein nucleotides.
  static constexpr std::int16_t kNoProposal = -1;
  std::int16_t iProposedType = kNoProposal;
  Letters letters = Letters::kWithT;
  // What closing the type dialog without a choice does. With bCancelEnds
  // the registration ends (Outcome::kCancelled) and the caller puts back
  // the buffer it had before it read; otherwise the type the dialog opened
  // with is taken (the proposal above, a coding type with the current
  // genetic code). Never the choice the dialog stored last: that answered
  // other data.
  bool bCancelEnds = false;
};

// What a registration came to.
enum class Outcome {
  kDone,      // registered to the end
  kFailed,    // refused or failed (a message has said why where there is one)
  kCancelled, // the type dialog was closed with bCancelEnds; nothing is said
};

// Data sets of this many sequences or more are not searched for identical
// sequences or names on the reading roads.
inline constexpr std::int32_t kMaxSeqForDupCheck = 400;

// frmStart.PostProcessSeq. Registers seq (in practice tSeq). iFmtCode is
// the input-format code stored with the recent-file entry, sPath the path
// shown and remembered, sTypeText the type stored with the recent entry;
// callers pass the record's own sSeqType, which then already holds the type
// settled here when the entry is made.
//
// Returns true when the registration ran to its end; false when a sequence
// is empty (after the message naming it), when the record holds no sequence
// (nothing is asked or changed then), when a step kept failing after a few
// attempts, or when the type dialog was closed with bCancelEnds. Nothing
// done before a failure is undone.
bool PostProcessSeq(SeqData &seq, const Flags &flags, std::int16_t iFmtCode, const std::string &sPath,
                    const std::string &sTypeText);
// The same, telling a cancelled type question from a failure.
Outcome Register(SeqData &seq, const Flags &flags, std::int16_t iFmtCode, const std::string &sPath,
                 const std::string &sTypeText);

// The same with the switches one by one, in the classic argument order.
bool PostProcessSeq(SeqData &seq, bool bAdd, bool bIdentical, bool bDupNames, bool bDots, bool bAskType,
                    bool bClearSaved, bool bRecent, bool bDisplay, bool bStatus, std::int16_t iFmtCode,
                    const std::string &sPath, const std::string &sTypeText);

// Upper case, and T to U when bT2U (nucleotides), in place; with bT2U, true
// when a byte other than A, C, G, U and '-' is left (an unresolved base);
// without, false. One pass in blocks of 32 bytes (16 where the processor
// has no AVX2), so that registering a data set of hundreds of megabytes
// costs a small part of reading it.
bool NormaliseResidues(std::string &s, bool bT2U);
// The same in blocks of 16 bytes whatever the processor (tests check both).
bool NormaliseResiduesBy16(std::string &s, bool bT2U);

// frmStart.UpdateCodonMenus: for the types that name no genetic code
// ("NonProtein", "AA", "Binary", SeqUtil::IsCodingType) the frame becomes 0
// and the codon menus are disabled; for protein-coding types they are
// enabled except "SeqCod" (back to nucleotides), which is disabled.
// "SeqRes" (Restore Sequences) is enabled exactly when saved copies exist.
void UpdateCodonMenus(SeqData &seq);

// The menus that follow the buffer's type, enabled and disabled alike:
// the codon menus (UpdateCodonMenus) and "SeqCodView1" (Triplet codon
// view), which is enabled for the protein-coding types only.
void ShowTypeMenus(SeqData &seq);

// The menus of the data in seq after they have replaced the buffer or
// changed its type other than by a registration (made, simulated,
// translated, aligned or cut sequences, a buffer put back or restored,
// Change Seq. Type): the data menus enabled, or disabled when seq holds no
// sequence, "SeqRes" as saved copies exist, the type menus as
// ShowTypeMenus sets them and the type in the caption of "SeqChType"
// (RefreshTypeCaption). The record itself, its reading frame included, is
// left as it is.
void ShowMenusOfData(const SeqData &seq);

// The caption of the menu item "SeqChType" carries the current type:
// "Change Seq. Type (Current:" + type + ")" the first time (no blank after
// the colon), "Change Seq. Type (Current: " + type + ")" on every later
// refresh. An empty caption counts as the design caption "Change Seq. Type".
void RefreshTypeCaption(const std::string &sSeqType);

// frmStart.AskUnresolvedBaseCoding. When some byte of the first n
// sequences is not A, C, G, U or '-', asks how to keep the unresolved bases:
// kCodeUnresolved codes every such byte as '?' (the progress bar runs over
// the sequences, which are changed in place); kLeaveUnresolved (the
// default, also when the box is closed) leaves every byte as it is.
void AskUnresolvedBaseCoding(std::vector<std::string> &bSeq, std::int32_t n);

// The answers when nucleotides were chosen for residues that look like
// amino acids (or binary characters, 0 and 1).
inline constexpr const char *kReadAsAminoAcids = "Read as amino acids";
inline constexpr const char *kReadAsBinary = "Read as binary characters";
inline constexpr const char *kReadAsNucleotides = "Read as nucleotides";
inline constexpr const char *kChooseTypeAgain = "Choose the type again";

inline constexpr const char *kUnresolvedPrompt =
    "Some sequences contain unresolved bases (letters other than A, C, G, T, U and '-'). They can be coded as "
    "unresolved ('?') or left as they are.\r\n\r\nSome ORVAK functions assume that all nucleotides are resolved "
    "and may fail when they meet unresolved ones.";
inline constexpr const char *kCodeUnresolved = "1. Code them as unresolved ('?')";
inline constexpr const char *kLeaveUnresolved = "2. Leave them as they are";

// frmStart.MergeIdenticalSeqs. Each group of identical sequences among the
// first n of seq.sSeq is kept once, at the place of its last member, whose
// name becomes the group's names joined by "_" in order of appearance.
// sName and n are the names and count to work on (callers pass the record's
// own sSeqName and lNumSeq); both arrays shrink to the kept count. lSeqLen
// and bAligned are not changed. Warns when a joined name has grown beyond
// 19 characters.
void MergeIdenticalSeqs(SeqData &seq, std::vector<std::string> &sName, std::int32_t &n);

// True when the text as a whole reads as a decimal number: blanks around,
// an optional sign, digits with at most one decimal point (at least one
// digit), an optional exponent (E or e, optional sign, digits).
bool IsNumericName(const std::string &sText);

} // namespace PostRead
