// Filling the multi-set record (several data sets with the same names)
// from text files: one file holding the sets one after the other, or one
// set per file through the general reader. Both readers decide the data
// kind on the last set, asking where the letters don't settle it, let the
// caller's question settle it (KindQuestion), and then bring every
// sequence from the letters as read to the internal alphabet (upper case;
// U for T unless the data are amino acids), so that amino acids keep their
// T whatever was guessed. ReadSeq::ClearMultSet (ReadSeq.h) empties the
// record.
#pragma once

#include "seqdata/SeqData.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Progress;

namespace ReadSeq {

// Asked once the readers have guessed the kind of the sets (Nuc0AA1Cod2:
// 0 nucleotide, 1 amino acid, 2 codon, 3 binary) and before any letter is
// changed: returns the kind the sets are to be. bIsDNA then follows it
// (true for 0 and 2, false for 1, as it was for 3). Without a question
// the guess stands. kKindCancelled: the question was closed without an
// answer, and nothing is read.
using KindQuestion = std::function<std::int32_t(std::int32_t iGuess)>;
inline constexpr std::int32_t kKindCancelled = -1;

// Multi-set format codes of ReadMultSet (the filter index of the open
// dialog; not the format table's input codes).
inline constexpr std::int16_t kMultFASTA = 1;
inline constexpr std::int16_t kMultPHYLIP = 2;
inline constexpr std::int16_t kMultNEXUS = 3;
inline constexpr std::int16_t kMultPAML = 4;

// Reads sPath holding several data sets in format iFmt.
// FASTA: asks for the number n of sequences per set ("Input needed");
// Cancel gives false without a word, an answer that is no number of at
// least 3 is refused in a message; the first name of set 2 must equal the first
// name of set 1 and the total must be a multiple of n (messages otherwise).
// A file of exactly n sequences is one set. sSeqName then holds every name
// of the file, lSeqLen the first sequence's length of each set (all 0 when
// the last set is unaligned).
// NEXUS: one set per "#NEXU" block (case-sensitive; text before the first
// is dropped). PHYLIP/PAML: the first set starts at the first header line
// ("count length", PAML's with option letters after them) that begins in
// the first 200 characters; each set runs until it has at least as many
// lines as its header's count and count x length characters other than
// blanks, and the next header line after that starts the next set. Every
// set must declare the first set's count (a refusal names the set and its
// line otherwise). For these sNames/lNumSeq are the last set's.
// False, with the record untouched, after a refusal (also: no set found,
// an unknown code) and when a type question (the reader's own or askKind)
// was closed without an answer (nothing said). A set its reader can't read raises that reader's
// error; for PHYLIP/PAML its description then begins with the set's number
// and first line, and the record is untouched.
bool ReadMultSet(const std::string &sPath, std::int16_t iFmt, SeqMultData &tMult, Progress &progress,
                 const KindQuestion &askKind = {});

// One data set per file, read with the general reader in input code
// iInFmt; a file it can't read leaves its set empty. sFile becomes a
// summary of the names. False only when a type question was closed
// without an answer.
bool ReadMultSetFiles(const std::vector<std::string> &sFiles, std::int16_t iInFmt, SeqMultData &tMult,
                      Progress &progress, const KindQuestion &askKind = {});

// True when two or more of E, F, I, L, P, Q (case-sensitive) occur in the
// sequences, false when none does; with exactly one the user is asked
// ("Input": 1 protein, 2 nucleotide) and 1 gives true.
bool IsProteinSeq(const std::vector<std::string> &sSeq);

} // namespace ReadSeq
