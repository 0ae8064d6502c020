// The nucleotide and dinucleotide frequency report ("&Nucleotide && di-nuc
// Frequency", Seq. Analysis menu): the counts of the chosen sequences, the
// summary with its dinucleotide test, the per-sequence sections with their
// chi-square and heterogeneity tests, the n-mer tables, the saving of the
// report and the GC-against-length plot. The window (ui/frmNucFreq) fills
// Options and the chosen sequences and calls Go.
#pragma once

#include "composition/NucCompCommon.h"
#include "seqdata/SeqData.h"

#include <array>
#include <cstdint>
#include <functional>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

class Progress;
class ShellPort;

namespace mNucFreq {

// From this many sequences on the window uses every sequence and starts
// with "Summary output only".
inline constexpr int32_t kAllSeqThreshold = 10000;

inline constexpr const char *kMsgAA = NucComp::kMsgNucleotidesOnly;
inline constexpr const char *kMsgChoose =
    "Please select sequences in the left (by highlighting) and click them to the right. Then click the Go button.";
inline constexpr const char *kMsgNmerLow =
    "You have chosen to output Nmer frequencies. Please enter a value greater than 2 in the input box.";
inline constexpr const char *kMsgNmerHigh = "N is limited within the range of 6>N>2.";
inline constexpr const char *kMsgCDS =
    "This function is for visualizing the relationship between GC content and the length of single-exon CDS or "
    "the last exon of multi-exon CDS. Are your sequences single-exon CDS or the last exon of multi-exon CDS?";

struct Options {
  bool bDiffNuc = false;       // report section Ib
  bool bYatesNuc = false;
  bool bDinuc = false;         // dinucleotides, sections IIa/IIb, layout A
  bool bDiffDinuc = false;     // section IIb
  bool bYatesDinuc = false;
  bool bKeepAmbiguous = false; // section III
  bool bGCSeqLen = false;      // GC% against length plot
  bool bSummaryOut = false;
  bool bNmer = false;
  std::string sNmer = "3";
};

// Per-sequence counts of the chosen sequences (report order).
struct Counts {
  int32_t n = 0;
  std::vector<std::array<double, 4>> nuc; // A, C, G, U, ambiguity shared out
  std::vector<double> total;              // sum of nuc
  std::vector<double> gc, gt;             // percentages; 0 for a sequence without bases
  std::vector<std::array<double, 16>> dinuc;
  std::vector<double> dinucTotal;
  std::vector<std::array<double, 15>> ambig; // raw counts of "ACGURYKMSWBDHV?"
};

// Counts as the report needs them; a sequence without any counted symbol
// gets zeros (it is empty for the report) instead of an error.
Counts CountSeqs(const std::vector<std::string> &sSeq, bool bAmbig, bool bDinuc, Progress *progress);

// N as the text gives it: the number at its start rounded half to even, 0
// when it starts with no number.
int NmerLength(const std::string &sText);

// n-mer counts of the sequences: 4^N counters indexed by the word read as a
// base-4 number (A 0, C 1, G 2, U 3, first symbol most significant); any
// other symbol breaks words. N from 1 to 12.
void CountNmers(std::string_view sSeq, int N, std::vector<uint64_t> &counts);

// Where a scan of one sequence stands, so that the sequence can come in
// pieces (a file read in chunks).
struct NmerScan {
  uint32_t idx = 0;
  int run = 0; // coded symbols in a row, up to N - 1
};
void CountNmers(std::string_view sSeq, int N, std::vector<uint64_t> &counts, NmerScan &scan);

// n-mer counts of every record of a FASTA stream read in chunks, for files
// too large for the buffer: header lines are skipped, line breaks and
// blanks inside a record are passed over, letters count in either case
// with T as U, any other symbol breaks words, and no word spans two
// records. Returns the number of bytes read.
int64_t CountNmersFasta(std::istream &in, int N, std::vector<uint64_t> &counts);

// The n-mer table of N = 3..5 with counts and expected counts from the
// pooled proportions (A, C, G, U); pooledDefined false marks them NA.
std::string ReportNmerFreq(const std::vector<std::string> &sSeq, int32_t n, int N,
                           const std::array<double, 4> &PooledProp, bool pooledDefined = true);

// The sections (every line ends with CR LF).
std::string Summary(const Counts &c, bool bDinuc, std::array<double, 4> &PooledProp, bool &bPooledDefined);
std::string PartIa(const Counts &c, const std::vector<std::string> &sName, int nameWidth, bool bLayoutA, bool bIsDNA,
                   Progress *progress);
std::string PartIb(const Counts &c, bool bLayoutA, bool bYates);
std::string PartIIa(const Counts &c, const std::vector<std::string> &sName, int nameWidth, bool bIsDNA,
                    Progress *progress);
std::string PartIIb(const Counts &c, bool bRequested, bool bYates);
std::string PartIII(const Counts &c, const std::vector<std::string> &sName, int nameWidth, bool bIsDNA,
                    Progress *progress);

// What "Go!" was given and what it ends in: a refusal keeps the window
// open (bFocusNmer: the n-mer box gets the focus), bDone closes it with
// sReport.
struct GoResult {
  bool bDone = false;
  bool bFocusNmer = false;
  std::string sReport;
};

// "Go!" on the chosen sequences (in report order): counts, report, and for
// a full report the save dialog and, when asked for, the plot. sDate is
// today's date in the desktop's long format.
GoResult Go(const Options &opt, const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
            bool bIsDNA, const std::string &sCurFile, const std::string &sDate, Progress &progress);

// The menu command: refuses amino-acid data (and shows the buffer again);
// otherwise shows the report the window returns.
using DoNucDinucFreqFn = std::function<bool(std::string &sOut)>;
void AnaNucFreqCommand(const SeqData &seq, ShellPort &shell, const DoNucDinucFreqFn &dialog);

} // namespace mNucFreq
