// What the clock tests and the dating analyses share: the data set and the
// distance choice their windows hand over, the distance lists, the packed
// distance order, the placeholder names the least-squares tree library
// takes, the least-squares fits of a fixed topology with and without the
// clock, and the checks of a user tree against the data.
#pragma once

#include "platform/Progress.h"

#include <atomic>
#include <functional>
#include <memory>
#include <random>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class MyNode;

namespace ClockCommon {

// Placeholder prefix of the names handed to the tree library.
inline constexpr const char *sOTUPrefix = "xzxz";

// Data kinds (Nuc0AA1Cod2Dist4).
inline constexpr std::int16_t kNuc = 0, kAA = 1, kCod = 2, kMat = 4;
// Statuses (Done0Cancel1Error2).
inline constexpr std::int16_t kDone = 0, kCancelled = 1, kError = 2;

struct ClockDataSet {
  std::vector<std::string> vSeqByte; // one byte string per sequence
  std::vector<std::string> sSeqName;
  std::int32_t lNumSeq = 0;
  std::int32_t lSeqLen = 0; // 0 for matrices
};

struct DistChoiceData {
  std::int16_t iDist = 0;
  double dAlpha = 0;     // gamma shape; 0: none
  double dKsKaWt = 0.5;  // weight of the weighted Li93 distance
  std::string sDist;
};

// The distance list of a data kind (15 nucleotide, 17 amino-acid or 5
// codon entries); empty for matrices.
std::vector<std::string> DistList(std::int16_t iKind);

// Position of the pair (i, j), i > j, in a packed lower triangle.
inline std::size_t PackedIndex(std::int32_t i, std::int32_t j) {
  return static_cast<std::size_t>(i) * static_cast<std::size_t>(i - 1) / 2 + static_cast<std::size_t>(j);
}
inline std::size_t NumPairs(std::int32_t n) {
  return n < 2 ? 0 : static_cast<std::size_t>(n) * static_cast<std::size_t>(n - 1) / 2;
}

// The distances of the choice as a packed lower triangle. False with the
// reason in sErr when the distance cannot be computed (pairs that share no
// site and the user declined, a saturated pair...). sFitText receives the
// fit notes of the composite distances (empty for the others). pb may be
// null; once it says Cancelled(), the computation stops with error 32755.
bool ComputeDist(std::int16_t iKind, const ClockDataSet &data, const DistChoiceData &dist,
                 std::vector<double> &packed, std::string &sFitText, std::string &sErr, Progress *pb);

// One least-squares fit of a fixed topology (placeholder names) to a packed
// matrix: without the clock (FITCH, unrooted tree) or with it (KITSCH,
// rooted tree). dRSS is the library's sum of squares, dTreeLen its tree
// length, both in the units of D; sTree (when wanted) the fitted tree with
// the placeholder names, its lengths in the units of D.
//
// The fit does not depend on the unit of the distances: the library writes
// 8 decimals and takes a distance below 1e-7 as 1e-7 (PHYLIP's rules), so
// every fit is made on D times the power of ten that brings its largest
// distance to the thousands (FitExponent), where neither rule touches a
// digit that matters, and brought back. The clock tree shows 8 decimals,
// or more where the largest distance is below 0.1, so that it keeps as
// many digits as at 0.1 to 1 (with bAllDigits every digit the fit gives);
// the tree without the clock its 7 digits. An exact fit leaves rounding
// noise (a sum of squares of 1e-31) rather than 0: a sum of squares below
// 1e-20 of the distances' own (weighted alike) is 0, at any unit.
struct LSFit {
  double dRSS = 0;
  double dTreeLen = 0;
  std::string sTree;
};
LSFit FitNoClock(const std::vector<double> &D, std::int32_t n, const std::string &sNameBlock,
                 const std::string &sUnrootedTree, bool bNegAllowed, double dPower, bool bWantTree,
                 bool bAllDigits = false);
LSFit FitClock(const std::vector<double> &D, std::int32_t n, const std::string &sNameBlock,
               const std::string &sRootedTree, bool bNegAllowed, double dPower, bool bWantTree,
               bool bAllDigits = false);
// The power of ten k that brings the largest finite magnitude of D to
// [1000, 10000): every least-squares fit of the clock area works on D
// times 10^k. 0 when D holds no nonzero finite value.
int FitExponent(const std::vector<double> &D);
// The packed matrix D times 10^k.
std::vector<double> TimesPow10(const std::vector<double> &D, int k);
// The name block of n placeholders (mFitchDll::MakeOTUNameBlock).
std::string NameBlock(std::int32_t n);

// Puts the real names in place of the placeholders (every tip label
// prefix + k, the highest k first; "(" and ")" in names become "_").
void DecodeNames(std::string &sTree, const std::vector<std::string> &sNames);
// Replaces every tip label that stands for a name (TipNameIndex) by its
// placeholder.
void CodeNames(std::string &sTree, const std::vector<std::string> &sNames);

// The data name a tip of a tree stands for. A tip matches a name as
// written (a quoted label, 'Homo sapiens', is read with its blank), with
// its blanks left out (as an unquoted label is read: Homo sapiens gives
// Homosapiens) or with them written "_" (Homo_sapiens); a name as written
// wins over the other forms of another name.
class TipNameIndex {
public:
  explicit TipNameIndex(const std::vector<std::string> &sNames);
  // The 0-based index of the name the tip's caption stands for, or -1.
  std::int32_t Find(const std::string &sCaption) const;

private:
  std::vector<std::unordered_map<std::string, std::int32_t>> forms_;
};

// Renames every tip of a tree (real names) to the data name it stands for
// (TipNameIndex), so that the names compare as written from then on. False
// with sErr naming the first tip that stands for no name of the data.
bool CanonicalTipNames(MyNode &root, const std::vector<std::string> &sNames, std::string &sErr);
// Removes every node of one child (a group of one member splits nothing):
// its child takes its place, with the node's Index and non-zero Dist2Tip (a
// calibration time) when the child is an internal node whose Dist2Tip is
// 0. A non-zero Dist2Tip that cannot be handed on so (the child a tip, or
// timed itself) is reported in sLost (the child's group, one a line). The
// root may change.
void CollapseSingleChildren(std::unique_ptr<MyNode> &root, std::string &sLost);

// The groups of the pairs of a rooted topology (placeholder names, n
// OTUs): for every pair in the packed order, the number of the node where
// its two tips meet (their most recent common ancestor). A group of one
// member splits nothing and stands for that member; a node of more than
// two members is one split, shared by all the pairs that meet there.
// False with the reason in sErr when the text is no tree of the n
// placeholders, each once.
bool PairGroups(const std::string &sTree, std::int32_t n, std::vector<std::int32_t> &group, std::int32_t &nGroups,
                std::string &sErr);

// What a fit asks of a topology: any tree of the OTUs; a root of two
// groups (below it any groups of two or more); every group of two members
// (the root's two as well); or an unrooted bifurcating tree (two or three
// groups at its top, two in every other). A group of one member counts as
// that member throughout.
enum class Shape { kAny, kRooted, kBifurcatingRooted, kBifurcatingUnrooted };
// Why a topology (placeholder names) cannot be fitted, in words ("" when
// it can): the text is no tree of the n OTUs (each once), or its groups
// are not of the shape asked for. sWhat names the analysis in the message.
std::string TopologyProblem(const std::string &sTree, std::int32_t n, const std::vector<std::string> &sNames,
                            Shape shape, const std::string &sWhat);
// The topology of the first tree of sTree with every group of one member
// replaced by that member; the text as it is when it cannot be read.
std::string WithoutSingleChildren(const std::string &sTree);

// The star tree "(a,b,...);" of the names (quoted where Newick needs it).
std::string StarTree(const std::vector<std::string> &sNames);

// The first name given twice, or "" when all differ.
std::string FirstDuplicate(const std::vector<std::string> &sNames);
// The message that refuses data with a duplicated name.
std::string DuplicateNameMessage(const std::string &sName);

// Parses a Newick text and compares its tip names with the data names (as
// sets, blanks in names ignored as the tree reader drops them). False with
// a message giving both counts when they differ, naming the first name
// that the tree lacks, a tip given twice, or the reader's complaint.
bool CheckTreeNames(const std::string &sTree, const std::vector<std::string> &sNames, std::string &sMsg);

// Raises error 32755 when pb (may be null) says Cancelled(): the steps of
// a run look at it between their fits.
void StopIfCancelled(Progress *pb);

// A progress sink for worker threads: Cancelled() reads the run's flag.
class FlagProgress : public Progress {
public:
  explicit FlagProgress(const std::atomic<bool> *pFlag) : flag_(pFlag) {}
  void SetMin(std::int64_t) override {}
  void SetMax(std::int64_t) override {}
  void SetValue(std::int64_t) override {}
  bool Cancelled() override { return flag_ != nullptr && flag_->load(); }

private:
  const std::atomic<bool> *flag_;
};

// The tree pair of the clock tests (two trees, one after the other: the
// rooted tree and its unrooted copy, in either order). The rooted tree is
// the one whose root has two children. False when either is missing.
bool SplitTreePair(const std::string &sPair, std::string &sUnrooted, std::string &sRooted);

// A tree file's text made ready for the tree editor: its (first) tree is
// checked (every branch length a number) and compared with the data names
// (parsed, compared as sets), cleaned into one Newick text and stripped of
// branch lengths. bRootNotBinary is set when its root has more than two
// children. False with the message to show, naming sFile (the file the
// text came from) when given.
bool TreeFromFileText(const std::string &sText, const std::string &sFile, const std::vector<std::string> &sNames,
                      std::string &sTree, bool &bRootNotBinary, std::string &sMsg);

// The name as the tree reader keeps it: blanks and tabs dropped.
std::string NoBlanks(const std::string &s);

// One resampled copy of the data: bootstrap (method 1, length kept) or
// jackknife (otherwise, half the sites), whole codons for codon data.
ClockDataSet ResampledCopy(std::int16_t iMethod, std::int16_t iKind, const ClockDataSet &data, std::mt19937_64 &rng);

// The distances of data set s of a several-set run (packed, as
// ComputeDist gives them), or false with the reason in sErr; cancel is the
// run's flag, which stops the computation.
using SetDistancesFn = std::function<bool(std::int64_t s, std::vector<double> &packed, std::string &sErr,
                                          const std::atomic<bool> &cancel)>;

// The distances of the resampled copy of the data drawn with seed, as
// ComputeDist gives them; the run's flag cancel stops the computation.
bool ResampledDistances(std::int16_t iMethod, std::int16_t iKind, const ClockDataSet &data,
                        const DistChoiceData &dist, std::uint64_t seed, const std::atomic<bool> &cancel,
                        std::vector<double> &packed, std::string &sFitText, std::string &sErr);
// The distances of N resampled copies (bootstrap or jackknife, iMethod),
// set s drawn with the s-th of N seeds taken now from the process-wide
// generator (ReplicateSeeds), so that they do not depend on the order in
// which the sets are computed.
SetDistancesFn ResampledSets(std::int16_t iMethod, std::int16_t iKind, const ClockDataSet &data,
                             const DistChoiceData &dist, std::int32_t N);

// The mean and spread of values taken one at a time (Welford's running
// deviations), kept without the values: the several-set runs keep these,
// not one value per set.
struct RunningStat {
  std::int64_t n = 0;
  double mean = 0, m2 = 0, maxSq = 0;
  void Add(double x);
  // The sample standard deviation as StatDescriptive::MeanAndSD gives it:
  // 0 for one value, and for a variance below 1e-12 of the largest square
  // (of 1 when that is larger), values equal but for their rounding.
  double SD() const;
};

// One seed per data set, drawn in order from the process-wide generator.
std::vector<std::uint64_t> ReplicateSeeds(std::int32_t N);

// True when a branch of a dated tree is negative as its tree text shows it
// (eight decimals): rounding noise around a branch of length 0, as a fit
// that holds the distances exactly leaves, is no negative branch. With
// dDepth (the tree's age) a length within 1e-5 of it below 0 is 0 too, as
// dates found by a search to six digits are.
bool PrintsNegative(double dBranchLen, double dDepth = 0);

// Shows a dated tree (text and root) in the tree window.
void PlotDatedTree(const std::string &sTree, const MyNode &root, std::int32_t n);

// The distance matrix of a report (FormatMatrix, 5 decimals, or, when the
// largest distance would show fewer than four significant digits, those
// that show it with six).
std::string MatrixText(const std::vector<double> &packed, const ClockDataSet &data);

// The note of the LogDet and Lake94 distances, and its reference.
bool IsLogDetOrLake(const std::string &sDist);
// The line after "Genetic distance:" in the dating reports: the weight of
// the weighted Li93 distance, or for LogDet and Lake94 the note pointing
// to sLogDetRef, or an empty line.
std::string DistNote(const DistChoiceData &dist, const std::string &sLogDetRef);

inline constexpr const char *kCrLf = "\r\n";

} // namespace ClockCommon
