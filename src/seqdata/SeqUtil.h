// Small stateless operations on the sequences of a data set, shared by the
// whole system:
//  - strand and site utilities: reverse complements, the conservation line,
//    column (site) filters, segment deletion, dot expansion, simple tests
//    (SeqUtil_Sites.cpp);
//  - fixed-layout texts: sequence blocks, interleaved layouts for the file
//    writers, site rulers, the aligned and unaligned views of the buffer
//    (SeqUtil_Layout.cpp);
//  - the buffer display in the main window's panel, the name/length table
//    and the data summary (SeqUtil_Display.cpp).
//
// Conventions: sequences arrive as arrays of strings (or byte arrays) from
// index 0; n and L are passed beside them as the buffer keeps them. Sites
// inside arrays count from 0; site numbers that people type (DeleteSitesFrom,
// DeleteSegment) and layout columns count from 1. Every text built here
// breaks its lines with CR LF. No operation touches the buffer by itself.
#pragma once

#include <cstdint>
#include <ctime>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "seqdata/SeqData.h"

class Progress;
class ShellPort;

namespace SeqUtil {

using ByteSeq = std::vector<std::uint8_t>;

// ---- Strand and site utilities ----------------------------------------

// The reverse complement. The first character picks the mode: a code of
// 'a' (97) or more complements only lower-case nucleotide letters, any
// smaller code only upper-case ones; complements are always upper-case RNA
// (A->U, C->G, G->C, T/U->A, and of the ambiguity codes R<->Y, K<->M,
// B<->V, D<->H, with S, W and N their own). Every other character (gaps,
// '?', letters of the other case) is copied to its mirrored place. "" gives
// "".
std::string GetRevComp(std::string_view sSeq);
// The same on a byte array; an empty array gives an empty array.
ByteSeq GetRevCompBytes(const ByteSeq &bSeq);
// GetRevComp in place, without a second string.
void RevCompInPlace(std::string &sSeq);

// The conservation line of sSeq[0 .. n-1] over sites 0 .. L-1: '*' where
// every sequence has the same byte code as sequence 0, ' ' elsewhere (exact
// comparison: 'a' differs from 'A'). "" (or an empty array) when n < 2. A
// sequence shorter than L, or n beyond the array, raises error 9.
std::string GetConservedMark(const std::vector<std::string> &sSeq, std::int32_t L, std::int32_t n);
ByteSeq GetConservedMarkBytes(const std::vector<std::string> &sSeq, std::int32_t L, std::int32_t n);

// Column filters on byte arrays, in place: the retained columns move to the
// front in their order, every array is cut once at the end and L becomes
// the number retained. Each reads sites 0 .. L-1 of bSeq[0 .. n-1]; a
// sequence shorter than L (or n beyond the array) raises error 9 before
// anything is changed.
//
// Retains the columns in which some sequence differs from sequence 0. With
// one sequence shows "At least two sequences are needed to show any
// polymorphic sites." and changes nothing.
void KeepPolymorphicSites(std::vector<ByteSeq> &bSeq, std::int32_t n, std::int32_t &L);
// Retains the columns in which every sequence equals sequence 0; with one
// sequence the message names "monomorphic" and nothing changes.
void KeepMonomorphicSites(std::vector<ByteSeq> &bSeq, std::int32_t n, std::int32_t &L);
// Removes every column in which some sequence has '-' ('?' and 'N' are not
// gaps).
void DeleteGappedSites(std::vector<ByteSeq> &bSeq, std::int32_t &L, std::int32_t n);
// Aligned: removes every column that fails the test (strict: some byte is
// not one of A C G U; lenient: some byte is '-', '?' or 'N'). Unaligned:
// compacts each array on its own over its whole length, keeping the bytes
// that pass, and L becomes the greatest new length (0 when all are empty).
void DeleteAmbigSites(std::vector<ByteSeq> &bSeq, std::int32_t &L, std::int32_t n, bool bAligned,
                      bool bStrict);
// Removes every column in which all sequences have '-'; returns true.
bool DeleteSharedGapSites(std::vector<ByteSeq> &bSeq, std::int32_t &L, std::int32_t n);

// Cuts every sequence to its first s-1 characters (a shorter one stays
// whole); L becomes s-1. s < 1 raises error 5.
void DeleteSitesFrom(std::int32_t s, std::vector<std::string> &sSeq, std::int32_t &L, std::int32_t n);
// Removes sites a to b (from 1, inclusive) from every sequence that has
// them: its first a-1 characters followed by its characters after site b;
// L decreases by b-a+1. Needs 1 <= a <= b <= L, else error 5.
void DeleteSegment(std::int32_t a, std::int32_t b, std::vector<std::string> &sSeq, std::int32_t n,
                   std::int32_t &L);

// True when each of sSeq[1 .. n-1] is as long as sSeq[0]; true for n <= 1.
bool IsEqualLength(const std::vector<std::string> &sSeq, std::int32_t n);
// True when both bases are pyrimidines ('U' or 'C') or both are not.
bool IsTransition(std::uint8_t b1, std::uint8_t b2);

// Each '.' at sites 0 .. L-1 of sequences 1 .. n-1 becomes the character of
// sequence 0 at that site (sites a sequence lacks are left alone). Dots of
// sequence 0 stay.
void ExpandDots(std::vector<std::string> &sSeq, std::int32_t n, std::int32_t L);
void ExpandDotsBytes(std::vector<ByteSeq> &bSeq, std::int32_t n, std::int32_t L);

// ---- Text layouts --------------------------------------------------------

// One sequence as lines of `indent` blanks and k blocks of w characters,
// each block followed by a blank; L div (w*k) full lines end with CR LF; a
// last partial line (when L mod (w*k) > 0) has no line break. w, k < 1 raise
// error 5.
std::string FormatSeqBlocks(std::string_view sSeq, std::int32_t indent, std::int32_t L, std::int32_t w,
                            std::int32_t k);
// Interleaved rows of w*k sites with the name (in a field of W, left- or
// right-aligned, cut to W) on every line; each full row is followed by a
// blank line; the lines of a last partial row end with CR LF except the
// last sequence's. L = 0 gives "". w, k < 1 raise error 5.
std::string FormatInterleaved(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                              bool bLeftAlign, std::int32_t L, std::int32_t n, std::int32_t W, std::int32_t w,
                              std::int32_t k);
// Interleaved rows of w sites from a byte matrix whose row i (n rows of L
// bytes, row after row) is sequence i; names (cut or padded to W) only in
// the first block, later blocks indented by W + 2 blanks. A matrix smaller
// than n*L raises error 9; w < 1 (with L > 0) error 5.
std::string FormatInterleavedBytes(std::span<const std::uint8_t> bMatrix, const std::vector<std::string> &sName,
                                   std::int32_t L, std::int32_t n, std::int32_t W, std::int32_t w);

// The number ruler (digits of 10, 20, ... <= L-1 ending in their column;
// numbers above 99999999 are left out) and the tick ruler ('-' with '|' in
// every fifth column), each exactly L characters.
std::string MakeNumberRuler(std::int32_t L);
std::string MakeTickRuler(std::int32_t L);
// Both rulers, each after indent + 1 blanks and followed by CR LF.
std::string MakeSiteRuler(std::int32_t indent, std::int32_t L);
// The number ruler, tick ruler and conservation line of n sequences over L
// sites, each L characters; the conservation line is "" for one sequence.
// A sequence shorter than L counts as differing at the sites it lacks.
void MakeRulerAndMarks(const std::vector<std::string> &sSeq, std::int32_t L, std::int32_t n,
                       std::string &sNumRuler, std::string &sTickRuler, std::string &sMarks);

// Aligned view: rulers after W + 1 blanks, one line per sequence (name from
// column 1, sequence from column W + 2), and for n >= 2 the conservation
// line; every line ends with CR LF. Progress runs 0 .. n. A shorter
// sequence is padded with blanks, a longer one cut to L, a name longer than
// W cut to W.
std::string FormatAlignedView(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                              std::int32_t L, std::int32_t n, std::int32_t W, Progress &progress);
// Unaligned view: rulers and sequence lines padded with blanks to W + 1 + L
// columns, no conservation line. L = 0 on entry becomes the longest
// sequence length (written back); a longer sequence is cut to L.
std::string FormatUnalignedView(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                                std::int32_t n, std::int32_t W, Progress &progress, std::int32_t &L);

// ---- Buffer display --------------------------------------------------------

// Columns above which aligned data are shown in blocks.
inline constexpr std::int32_t kLongViewBlock = 32000;

// The display text of a data set within the limits M (sequences) and K
// (sites), as DisplaySeq shows it; progress runs over the shown sequences
// and is set back to its minimum (0). Only the first min(n, M) sequences and
// their first K characters are read. Limits below 1 count as 1.
std::string BuildDisplayText(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                             std::int32_t L, std::int32_t n, bool bAligned, bool bIsDNA, std::int32_t M,
                             std::int32_t K, std::string_view sTrailer, std::string_view sPreface,
                             Progress &progress);
// Replaces the display panel's whole text by BuildDisplayText at 10 points,
// using the panel's progress bar.
void DisplaySeq(ShellPort &panel, const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                std::int32_t L, std::int32_t n, bool bAligned, bool bIsDNA, std::int32_t M, std::int32_t K,
                std::string_view sTrailer = "", std::string_view sPreface = "");
// True when the record's letters are shown with T for U: nucleotides
// (bIsDNA) not read as RNA (bRNA), as files saved from the record carry
// them. Every view of the buffer shows the letters Save writes.
bool ShowsT(const SeqData &seq);
// A copy of the first n sequences (n clamped to 0 .. size) as a view shows
// them: with bShowT every U as T, else as held.
std::vector<std::string> ShownLetters(const std::vector<std::string> &sSeq, std::int32_t n, bool bShowT);
// DisplaySeq of a whole record with the display limits of the settings;
// nucleotides show T, those read as RNA (bRNA) U (ShowsT).
void DisplaySeqData(ShellPort &panel, const SeqData &seq, std::string_view sTrailer = "",
                    std::string_view sPreface = "");
// The record's length and count into status panels 3 and 4, as every
// command that changes them (translation, codon positions, restoring a
// saved copy) leaves them.
void ShowLengthAndCount(ShellPort &panel, const SeqData &seq);

// The table of names and lengths ("SeqName" / "SeqLen", name column at
// least 8 wide, lengths right-aligned in 12), preface and trailer around it.
std::string FormatSeqNameLen(const std::vector<std::string> &sName, const std::vector<std::int32_t> &lLen,
                             std::int32_t n, std::string_view sTrailer, std::string_view sPreface);
void DisplaySeqNameLen(ShellPort &panel, const std::vector<std::string> &sName,
                       const std::vector<std::int32_t> &lLen, std::int32_t n, std::string_view sTrailer = "",
                       std::string_view sPreface = "");

// A short description of a data set: date and time (local, written
// "YYYY-MM-DD HH:MM:SS"), count, type and alignment; lines end with CR LF.
std::string GetDataSummary(const SeqData &seq);
std::string GetDataSummary(const SeqData &seq, std::time_t tNow);

} // namespace SeqUtil
