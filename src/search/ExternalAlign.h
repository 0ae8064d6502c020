// Multiple alignment with the outside programs MAFFT and MUSCLE 3.8, and
// codon alignment through the amino-acid translations.
//
// Every run goes into its own private run folder: the sequences are
// written there under temporary names (S0, S1 ... zero-padded to the
// digits of n), the program runs from an argument list (MAFFT's standard
// output goes into the output file through the process runner), and the
// rows read back are matched to the temporary names, which restores the
// input order. A program that is missing, fails, is killed or writes no
// alignment, and an alignment that does not return every sequence once,
// give an error text naming the program; the caller's sequences are then
// untouched.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Progress;

namespace ExternalAlign {

inline constexpr std::int16_t kMAFFT = 0, kMUSCLE = 1, kClustal = 2;

// The dialog's lists.
const std::vector<std::string> &StrategyList();
const std::vector<std::string> &SubMatList();

// The run's choices (dialog frmExternalAlign).
struct AlignOptions {
  std::int16_t iProgram = kMAFFT;
  std::int32_t iStrategy = 3;        // position in StrategyList(), -1 for none
  std::int32_t lMaxIterate = 16;     // MAFFT --maxiterate, MUSCLE -maxiters
  bool bInputOrder = true;           // MAFFT --inputorder
  std::int32_t iSubMat = 2;          // position in SubMatList(), -1 for none
  bool bCodon = false;               // align coding data through the translations
  std::int32_t Nuc0AA1Cod2 = 0;      // data kind (3 binary: no kind option)
  bool bRemoveGap = true;
};

// "MAFFT" or "MUSCLE".
std::string ProgramName(std::int16_t iProgram);
// The program at its usual place: "mafft" or "muscle3" on the search path,
// else in /usr/bin; "" when neither exists.
std::string DefaultProgram(std::int16_t iProgram);
// The literature reference line shown in the dialog.
std::string CiteText(std::int16_t iProgram);

// The temporary names of n sequences.
std::vector<std::string> MakeSeqIDs(std::int32_t n);

// Whether the run aligns amino acids: amino-acid data, or coding data
// aligned through their translations.
bool AminoRun(const AlignOptions &o);

// Whether the run passes the Max Iterate count: MUSCLE always, MAFFT with
// the iterative strategies (G-INS-i, L-INS-i, E-INS-i).
bool UsesMaxIterate(const AlignOptions &o);
// The range of the Max Iterate box: MAFFT takes 0 (no refinement) and up,
// MUSCLE 1 and up; kMaxIterate at most, far beyond what either needs to
// converge.
inline constexpr std::int32_t kMaxIterate = 10000;
std::int32_t MinIterate(std::int16_t iProgram);
// The box's text read as a whole number in that range: "" and lValue set,
// or the refusal in words naming the range and what was typed.
std::string ReadMaxIterate(const std::string &sText, std::int16_t iProgram, std::int32_t &lValue);

// What a run did, for the report: the program, MAFFT's strategy and the
// iteration count passed (or that none was), e.g. "Aligned with MAFFT,
// strategy G-INS-i (accurate but slow), at most 16 cycles of iterative
// refinement (--maxiterate 16)."
std::string RunSummary(const AlignOptions &o);

// The program's argument list (program first). MAFFT writes its alignment
// to standard output, which the run sends into sOut; MUSCLE gets sOut as
// its -out argument, and the kind of the data (-seqtype protein for amino
// runs, else dna).
std::vector<std::string> GetAlignCommand(const std::string &sExe, const AlignOptions &o, const std::string &sIn,
                                         const std::string &sOut);

// Gap removal before a run: for coding data "---" and "???", else every
// "-" and "?".
void RemoveGaps(std::vector<std::string> &seqs, std::int32_t n, bool bCoding);

// Codon alignment: each nucleotide sequence (T read as U) translated in its
// best frame; sequences read in frame 2 or 3 lose the bases before it.
// False with sErr when a sequence is too short to translate.
bool TranslateForCodon(std::vector<std::string> &nuc, std::int32_t n, const std::string &AA,
                       std::vector<std::string> &prot, std::string &sErr);
// Codons of gaps ("---", translated as "-") take no part in a codon
// alignment: an aligner passes over the gap of the translation, so the
// codon is dropped from the nucleotides and the gap from the translation.
void DropGapCodons(std::vector<std::string> &nuc, std::vector<std::string> &prot, std::int32_t n);
// Lays the codons of nuc under the aligned translations (rows of L sites,
// "-" for gaps): every gap becomes "---". Raises error 5 when a row holds
// more residues than its sequence has whole codons.
void AA2CodonAln(std::vector<std::string> &nuc, const std::vector<std::string> &aln, std::int32_t n, std::int32_t L);

// One alignment: gap removal, translation (codons), the letters coded for
// the program (seqdata/LetterRoundTrip.h: U as T, letters the aligners do
// not take as N or X), the run, the rows back in input order, checked to
// hold the letters sent, and the sequence's own letters (or, for codons,
// its codons) laid back. On success seqs holds the aligned rows (with
// kind 0 and bUForT every T turned into U, the buffer's alphabet) and
// lAlnLen their length in sites. sAA: the current genetic code's 64
// letters (codon runs). names (the caller's names of the sequences) let a
// refusal name the sequence; sCoded, when given, receives the letters that
// went as N or X, each once.
bool AlignOne(const std::string &sExe, const AlignOptions &o, std::vector<std::string> &seqs, std::int32_t n,
              std::int32_t &lAlnLen, const std::string &sAA, std::string &sErr, Progress *progress,
              bool bUForT = true, const std::vector<std::string> *names = nullptr, std::string *sCoded = nullptr);

// The line of a report that names the letters outside the program's
// alphabet (sCoded from AlignOne) and what they went as (X in amino runs,
// else N), "" when there were none.
std::string CodedNote(const AlignOptions &o, const std::string &sCoded);

} // namespace ExternalAlign

struct SeqData;

namespace ExternalAlign {

// The buffer run: all sequences of buf aligned with AlignOne. On success
// the buffer holds the rows (aligned, lSeqLen the alignment length); data
// kind 0 makes it "NonProtein" with reading frame 0, a codon alignment sets
// reading frame 1. On failure the buffer is untouched and sErr says why.
bool AlignBuffer(const std::string &sExe, const AlignOptions &o, SeqData &buf, const std::string &sAA,
                 std::string &sErr, Progress *progress, std::string *sCoded = nullptr);

// The data kind of a buffer's sequence type: 0 "NonProtein", 1 "AA", else
// 2 (a genetic code: coding data).
std::int32_t KindOfType(const std::string &sSeqType);

} // namespace ExternalAlign
