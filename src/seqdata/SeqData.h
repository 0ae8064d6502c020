// The one data set every analysis works on (the sequence buffer tSeq), its
// stack of up to three saved copies behind "Restore Sequences", and the
// record of several data sets for the batch analyses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct SeqData {
  std::vector<std::string> sSeq;     // the sequences, from index 0
  std::vector<std::string> sSeqName; // the names, parallel to sSeq
  std::int32_t lNumSeq = 0;          // both arrays hold exactly this many
  std::int32_t lSeqLen = 0;          // longest sequence; the alignment length when aligned
  bool bAligned = false;             // all sequences have the same length
  bool bIsDNA = false;               // nucleotide data, coding or not
  std::string sSeqType;              // "NonProtein", "AA", "Binary" or a genetic code's short name; "" when empty
  std::int16_t iReadingFrame = 0;    // 1..3: site of the first complete codon; 0 when not coding
  // Nucleotides read from a file that spelt them as RNA (U and no T): the
  // buffer holds U either way, but files written from it carry U again,
  // not T, and the display shows U.
  bool bRNA = false;
  // Nucleotides whose letters held both T and U when they became
  // nucleotides: the buffer holds both as U, so which was which is lost.
  // Taken for amino acids they would give threonine and selenocysteine
  // alike, so the type change to amino acids is refused.
  bool bTAndU = false;
};

struct SeqMultData {
  std::string sFile;                            // path the sets were read from
  std::vector<std::vector<std::string>> vSeqSet; // one array of lNumSeq sequences per set
  std::vector<std::string> sSeqName;            // the same names for every set
  std::int32_t lNumSeq = 0;                     // sequences per set
  std::vector<std::int32_t> lSeqLen;            // length of each set
  std::int32_t NumSet = 0;
  bool bAligned = false;
  bool bIsDNA = false;
  std::int32_t Nuc0AA1Cod2 = 0; // 0 nucleotide, 1 amino acid, 2 codon, 3 binary
  bool bRNA = false;            // as SeqData::bRNA: the file spelt the nucleotides with U and no T
};

// The buffer, its saved copies (tSeqSaved1 the most recent) and their depth.
extern SeqData tSeq;
extern SeqData tSeqSaved1, tSeqSaved2, tSeqSaved3;
extern std::int16_t iNumSaved;
extern SeqMultData tSeqMult;

// Labels of the sequence pairs of the pairwise analyses ("01..02"); emptied
// with the buffer.
extern std::vector<std::string> sSeqPair;
extern std::int32_t lNumSeqPair;

namespace SeqUtilDepend {

// Saves the buffer as the newest copy; a full stack drops its oldest copy.
// The copy keeps the current file (mORVAK::sCurFile) and the status bar's
// file panel of the moment.
void PushSeqBuffer(SeqData &buf, SeqData &copy1, SeqData &copy2, SeqData &copy3);
// Restores the newest copy into tSeq, with the current file and the file
// panel it was saved with; nothing happens when none is saved.
void PopSeqBuffer();
// Empties the record and the three copies and the pair labels.
void ClearSeqBuffer(SeqData &buf, SeqData &copy1, SeqData &copy2, SeqData &copy3);
// Empties the three copies.
void ClearSavedSeqs(SeqData &copy1, SeqData &copy2, SeqData &copy3);

// True when the first n sequences, as a file spelt them, are RNA: some
// holds U (either case) and none holds T (either case). A file with both
// letters, or with neither, is no RNA file: it is written with T.
bool SpeltAsRNA(const std::vector<std::string> &sSeq, std::size_t n);
// True when one of the first n sequences holds the upper-case letter
// cUpper or its lower case.
bool HoldsLetter(const std::vector<std::string> &sSeq, std::size_t n, char cUpper);

} // namespace SeqUtilDepend
