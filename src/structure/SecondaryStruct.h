// RNA secondary-structure commands over the folding library (rnafold):
// folding of whole sequences and of sliding windows, energies of given
// structures, structure edit distances, the tRNA anticodon scan and the
// layout of a structure plot. Report texts end their lines with CR LF.
#pragma once

#include "platform/Progress.h"

#include <cstdint>
#include <string>
#include <vector>

namespace SecondaryStruct {

// ---- Folding ------------------------------------------------------------

bool FoldRNA(int32_t bNoGUPair0Yes1No, int32_t bNoGUClosing0Yes1No, int32_t bNoLonelyPair0Yes1No,
             const std::string &sSeq, double FoldT, std::string &sStruct, double &dEnergy);

// Folds the first n sequences in one library run. sWhy receives the
// library's reason for each failed fold ("" for a success).
void FoldRNAMult(int32_t bNoGUPair0Yes1No, int32_t bNoGUClosing0Yes1No, int32_t bNoLonelyPair0Yes1No,
                 const std::vector<std::string> &sSeq, int32_t n, double FoldT, std::vector<std::string> &sStruct,
                 std::vector<double> &dEnergy, std::vector<bool> &bOK, Progress *pb,
                 std::vector<std::string> *sWhy = nullptr);

// The whole-sequence report: one line per sequence, name padded to the
// longest name, the energy in 8 characters with 2 decimals and the
// structure; a failed fold shows " Failed" and the reason.
std::string MFEReport(const std::vector<std::string> &sName, const std::vector<std::string> &sStruct,
                      const std::vector<double> &dEnergy, const std::vector<bool> &bOK,
                      const std::vector<std::string> &sWhy, int32_t n);

// The sliding-window table. A window whose fold fails keeps its column
// with "-"; a step size below 1 gives a one-line explanation.
void FoldRNAWindows(int32_t bNoGUPair0Yes1No, int32_t bNoGUClosing0Yes1No, int32_t bNoLonelyPair0Yes1No,
                    const std::vector<std::string> &sSeq, const std::vector<std::string> &sName, int32_t n,
                    double FoldT, int32_t WindowSize, int32_t StepSize, std::string &sOut, Progress *pb);

// ---- Energies of given structures -----------------------------------------

// What a sequence/structure (FSTR) file holds, with an example; follows
// every refusal of such a file.
extern const char *const kSeqStructLayout;

// Splits the n records of a sequence/structure file (as the FASTA reader
// gives them: blanks and line breaks removed, upper-cased), each a sequence
// followed by its dot-bracket structure of the same length, at their
// middle. On a record that is not one (no sequence, no structure, halves
// that are not a sequence and a structure) returns false with its 1-based
// number in lBadRecord and, in sMessage, the file (sPath) and the record
// named, what is wrong with it and kSeqStructLayout.
bool SplitSeqStructRecords(const std::string &sPath, const std::vector<std::string> &sRecord,
                           const std::vector<std::string> &sRecName, int32_t n, std::vector<std::string> &sName,
                           std::vector<std::string> &sSeq, std::vector<std::string> &sStruct, int32_t &lBadRecord,
                           std::string &sMessage);

bool StructEnergies(const std::vector<std::string> &sName, const std::vector<std::string> &sSeq,
                    const std::vector<std::string> &sStruct, int32_t n, double FoldT, std::string &sOut,
                    Progress *pb);

// ---- Structure distances ----------------------------------------------------

bool StructDist2Seq(int32_t bNoGUPair0Yes1No, int32_t bNoGUClosing0Yes1No, int32_t bNoLonelyPair0Yes1No,
                    double FoldT, const std::string &sSeq1, const std::string &sSeq2, const std::string &sName1,
                    const std::string &sName2, std::string &sOut, std::string &sError);

// The structure distance of every pair of the first n sequences, corrected
// for the product of the lengths when the lengths differ (residuals of a
// least-squares line) and rescaled to 0..1. bSquare: dDist becomes an n x n
// matrix with pair (k, j) at row j, column k; otherwise one row holding the
// n(n-1)/2 values in the order j = 1..n-1, k = 0..j-1. When every value is
// the same after the correction, all distances are 0. False when folding
// fails (sError says why).
bool StructDis(int32_t bNoGUPair0Yes1No, int32_t bNoGUClosing0Yes1No, int32_t bNoLonelyPair0Yes1No, double FoldT,
               const std::vector<std::string> &sSeq, int32_t n, std::vector<std::vector<double>> &dDist,
               bool bSquare, std::string *sError = nullptr);

// ---- tRNA anticodon -----------------------------------------------------------

bool GetAnticodonStemLoop(const std::string &sStruct, const std::string &sSeq, int32_t lLen, std::string &sAnticodon,
                          std::string &sWCCodon, std::string &sAA, std::string &sStemLoop, int32_t &lStemLen,
                          int32_t &lScore, bool bAllowLoop9);

// The whole scan and its report, under the current genetic code (tGenCode).
bool FindAnticodon(int32_t bNoGUPair0Yes1No, int32_t bNoGUClosing0Yes1No, int32_t bNoLonelyPair0Yes1No,
                   const std::vector<std::string> &sName, const std::vector<std::string> &sSeq, int32_t n,
                   std::string &sOut, Progress *pb, double FoldT);

// ---- Structure plot -------------------------------------------------------------

// The plot record: coordinates shifted to start at 0, pairs 0-based.
struct RNAPlotData {
  int32_t lNumBase = 0;
  int32_t lNumPair = 0;
  std::vector<float> sngX, sngY;
  std::vector<int32_t> lPairI, lPairJ;
  float sngWidth = 0, sngHeight = 0;
  double dMFE = 0;
};

// False on any failure, tPlot then untouched and, when sWhy is given, why
// in words ("longer than 5000 bases", a temperature the energy model does
// not take ...), to follow "the sequence could not be folded: ".
bool GetRNAPlotLayout(int32_t bNoGUPair0Yes1No, int32_t bNoGUClosing0Yes1No, int32_t bNoLonelyPair0Yes1No,
                      double FoldT, const std::string &sSeq, int32_t n, RNAPlotData &tPlot,
                      std::string *sWhy = nullptr);

// The plot data file: the record from the first byte, little-endian, each
// array after a descriptor (16-bit 1, 32-bit count, 32-bit lower bound 0);
// pair arrays without pairs hold n \ 2 + 1 zeros.
std::string PlotDataBytes(const RNAPlotData &tPlot);
// Reads a record from the first byte, ignoring any bytes after it. False
// with sError when the bytes are not a whole, consistent record (counts,
// descriptors, pair positions inside the bases); tPlot is then unchanged.
bool ReadPlotDataBytes(const std::string &sBytes, RNAPlotData &tPlot, std::string &sError);

} // namespace SecondaryStruct
