// Recombination scans along an alignment: the distance from a query (the
// last sequence) to every other sequence window by window (DistPlot), and
// the share of resampled replicates of each window in which each sequence
// is the nearest to the query (BootScan).
//
// Windows: m = (L - W + S) div S windows of W sites starting every S sites.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Progress;

namespace ViralRecomb {

std::int32_t CountWindows(std::int32_t L, std::int32_t W, std::int32_t S);

// The distance lists by data kind (0 nucleotide, 1 amino acid, 2 codon).
const std::vector<std::string> &DistanceList(std::int32_t Nuc0AA1Cod2);

// One scan's settings.
struct ScanParam {
  std::int32_t Nuc0AA1Cod2 = 0;
  std::int32_t iDist = 6;      // position in DistanceList
  double dAlphaW = 0;          // gamma shape (F84, TN93) or Li93 weight
  std::int32_t W = 500, S = 50;
  std::int16_t Boot1Jack2 = 1; // BootScan only
  std::int32_t lNumRep = 100;  // BootScan only
};

struct ScanResult {
  std::vector<double> WinStart;            // m entries
  std::vector<std::vector<double>> Series; // [window][sequence 0..n-2]
  std::int32_t m = 0;
  std::string sOut;                        // the report
};

inline constexpr const char *kMsgTooFew = "A scan needs a query and at least one other sequence.";

// "" when the settings can scan these sequences, else the message.
std::string CheckScan(const std::vector<std::string> &sSeq, std::int32_t n, std::int32_t L, const ScanParam &p);

// The distances of the query (sequence n - 1) to sequences 0..n-2 over L
// sites. False when a distance service stopped (the user declined a pair
// without shared sites, or the model could not be fitted): the caller
// must not use Out.
bool QueryDistances(const std::vector<std::string> &seqs, std::int32_t n, std::int32_t L, const ScanParam &p,
                    std::vector<double> &Out);

// The scans. sSeq: the run's order (query last). False, with the reason in
// sErr, when a window's distances could not be had: no partial plot.
// BootScan draws its replicates from the process-wide generator (one seed
// per window taken before the windows run, so the result does not depend
// on the number of threads); windows run on all cores when the chosen
// distance asks the user nothing.
bool DistPlot(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName, std::int32_t n,
              std::int32_t L, const ScanParam &p, ScanResult &r, Progress &progress, std::string &sErr);
bool BootScan(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName, std::int32_t n,
              std::int32_t L, const ScanParam &p, ScanResult &r, Progress &progress, std::string &sErr);

// The run's order: the query exchanged with the last sequence.
void QueryLast(std::vector<std::string> &sSeq, std::vector<std::string> &sName, std::int32_t n, std::int32_t iQuery);

} // namespace ViralRecomb

#include <functional>

struct SeqData;
class ShellPort;

namespace ViralRecomb {

// The dialog: the buffer's sequences and the data kind in; true with the
// report after a scan (its graph already shown).
using DoViralRecombFn =
    std::function<bool(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                       std::int32_t lNumSeq, std::int32_t lSeqLen, std::int32_t Nuc0AA1Cod2, std::string &sOut)>;

// The menu command "Detecting viral recombination": one sequence is refused
// (kMsgTooFew) before any question; the data kind from the buffer's type
// (coding sequences: the user chooses codon or nucleotide distances), then
// the dialog; the report goes to the display panel.
void PhylRecombCommand(const SeqData &seq, ShellPort &shell, const DoViralRecombFn &doViralRecomb);

} // namespace ViralRecomb
