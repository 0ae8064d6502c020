// The frame the codon-usage commands share: the data-type checks before a
// dialog, the sequences of buffer mode or of many FASTA files, the offer to
// save a report, and the small pieces of report text every codon-usage
// report uses (codon names, the note on codons that were not counted).
//
// Reports are built with CR LF line breaks; a report saved to disk ends its
// lines with LF.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "seqdata/SeqData.h"
#include "seqdata/mAACod.h"

namespace mCodonUsage {

inline constexpr const char *CRLF = "\r\n";

// Sequences as views into the buffer or a file's records: the analyses
// read them without copying 100 MB of sequences first.
using SeqViews = std::vector<std::string_view>;
SeqViews Views(const std::vector<std::string> &seqs);

inline constexpr const char *kMsgAA =
    "The sequences were marked as amino acid sequences and therefore inappropriate for this operation. If they "
    "really are codon sequences, please click 'Sequences|Change Seq. Type' to change.";
inline constexpr const char *kMsgNonProtein =
    "The sequences were marked as non-protein-coding sequences and therefore inappropriate for this operation. If "
    "they really are codon sequences, please click 'Sequences|Change Seq. Type' to change.";
inline constexpr const char *kMsgEmptyBuffer =
    "There is no sequence in ORVAK's buffer. Open a sequence file by clicking 'File|Open standard sequence file'";
inline constexpr const char *kMsgNotCoding =
    "Input sequences need to be protein-coding nucleotide sequences (also known as codon sequences).";
inline constexpr const char *kQuestionSave = "Do you wish to save the output to a file";

// The genetic-code check of the codon commands: the buffer must hold
// sequences typed as protein-coding under a genetic code in force. Shows
// the fitting message (empty buffer, amino acids, anything not coding) and
// returns false; true when the command may go on.
bool CheckCodingData(const SeqData &buf, const GenCodeData &gc);

// The check of the CAI command: by the buffer's type alone (a code need not
// have been set in this run, since the weights come from the reference).
bool CheckSeqTypeForCAI(const SeqData &buf);

// The 64 codon texts "AAA" .. "UUU" in codon-index order.
const std::array<std::string, 64> &CodonNames();

namespace detail {
// Base code of a byte: A 0, C 1, G 2, U 3; 64 for every other byte.
inline constexpr std::array<std::uint8_t, 256> kBase = [] {
  std::array<std::uint8_t, 256> t{};
  t.fill(64);
  t['A'] = 0;
  t['C'] = 1;
  t['G'] = 2;
  t['U'] = 3;
  return t;
}();
} // namespace detail

// Adds the codons of one sequence (complete triplets from its first
// character, made of upper-case A, C, G, U only; the codon index of
// mAACod.h) to counts[0..63] and returns the number of complete triplets
// left out for another letter (gaps, ambiguity codes, T, lower case). The
// same codons as CodSeqUtil::AddCodonCounts, in one pass that also tells
// how many were left out.
template <class T> std::int64_t AddCodonCountsSkipped(std::string_view seq, T *counts) {
  std::int64_t tally[65] = {};
  const auto *p = reinterpret_cast<const unsigned char *>(seq.data());
  const std::size_t n = seq.size() / 3;
  for (std::size_t i = 0; i < n; ++i, p += 3) {
    const unsigned a = detail::kBase[p[0]], b = detail::kBase[p[1]], c = detail::kBase[p[2]];
    ++tally[((a | b | c) & 64u) ? 64u : (a << 4 | b << 2 | c)];
  }
  for (int j = 0; j < 64; ++j) counts[j] += static_cast<T>(tally[j]);
  return tally[64];
}

// "Codons not counted (gaps, ambiguity codes, T or lower case): n" + CR LF,
// or "" when n is 0.
std::string UncountedNote(std::int64_t n);

// The closing note of a report that left out sequences too short for it:
// how many of the n given, the rule, and their names, one to a line; ""
// when none was left out. bAsLongToo: a sequence as long as the minimum
// was left out too (the report takes only longer ones).
std::string LeftOutNote(const std::vector<std::string> &sLeftOut, std::size_t n, std::int64_t lMinLen,
                        bool bAsLongToo = false);

// The genetic code of the FASTA files of a many-file mode, asked when the
// mode is chosen: iGenCode 0 when the user says they share the buffer's
// code, else the code declared in the sequence-type dialog. Nothing changes
// yet: the declared code takes effect when the files are run (FilesCode),
// so that a dialog cancelled afterwards leaves the buffer's type and the
// current code as they were. False after the message when the files are not
// declared coding, and false with nothing said when the dialog is closed
// without a choice.
bool SettleFastaGenCode(const SeqData &buf, std::int16_t &iGenCode);

// The code declared for the FASTA files while they are run: from
// construction it is the current code and the buffer's type (nothing
// changes for 0, the buffer's own code); on destruction both are put back
// as they were, unless Keep() was called once the run went through. A run
// that is cancelled or fails thus leaves the buffer's type as it was.
class FilesCode {
public:
  FilesCode(SeqData &buf, std::int16_t iGenCode);
  ~FilesCode();
  FilesCode(const FilesCode &) = delete;
  FilesCode &operator=(const FilesCode &) = delete;
  // The files were run: the declared code stays current and the buffer's
  // type, and the menus that follow the type show it.
  void Keep();

private:
  SeqData &buf_;
  std::string sTypeBefore_;
  GenCodeData gcBefore_;
  bool bApplied_ = false, bKept_ = false;
};

// Views of the chosen sequences of the buffer (0-based indices, in the
// chosen order) and copies of their names.
void ChosenSeqs(const SeqData &buf, const std::vector<std::int32_t> &lSeqInd, std::int32_t n, SeqViews &seqs,
                std::vector<std::string> &names);

// Lines of a text with any line break (a last line without a break
// included) and tabs read as blanks; the words of a line between blanks.
std::vector<std::string> TextLines(std::string text);
std::vector<std::string> Words(std::string_view line);

// The sequences of a FASTA file, blanks removed, upper-cased and T read as
// U (as the buffer holds them), so that DNA files are counted in full.
// False with the message shown when the file cannot be read.
bool ReadFastaFile(const std::string &sPath, std::vector<std::string> &sSeq, std::vector<std::string> &sName);

// The full path of a file a multiple-file dialog returned: names are
// relative to sFolder unless they are absolute already.
std::string JoinFolder(const std::string &sFolder, const std::string &sName);

// The save offer: with bAsk a Yes/No question first; then the save dialog
// ("Save file", "Out,Txt", the default output folder). The report is
// written with LF line breaks, keeping an earlier file of that name as a
// backup, and the user is told where it went.
void OfferSave(const std::string &sReport, bool bAsk);

// The text with every CR LF (and lone CR) made LF.
std::string ToLF(std::string_view s);

// The number of histogram classes for n values: n / 4 to the nearest whole
// number, a half to the even neighbour.
std::int32_t HistogramClasses(std::int32_t n);

// The histogram offer of the CAI, CAAI and ITE commands (more than 20
// values): the question, then the class counts drawn against the class
// midpoints in the graph window.
void OfferHistogram(const std::vector<double> &values, std::int32_t n, const std::string &sWhat, int iGraphType,
                    bool bXAllowNeg);

} // namespace mCodonUsage
