// The Genomics commands "Nucleotide Skew" and "Z-curve" without their
// windows: the options the dialog fills, the choice of engine, the report
// and the graphs. Graphs of more points than the graph window draws are
// thinned to evenly spaced points (the same picture every time), and the
// report or the panel says so.
#pragma once

#include "platform/Progress.h"
#include "seqdata/SeqData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace SkewAnalysis {

// The options of the skew dialog (frmGCSkew).
struct GCSkewOpt {
  std::int32_t lWinSize = 10;
  int WinSize012 = 1; // 0 fixed, 1 optimised by the first skew, 2 by the second
  std::int32_t lStepSize = 5;
  bool bGraphicOut = true;
  std::int32_t lSeqInd = 0;
  bool bCircular = false;
  bool bChooseCP = false; // CDS mode: windows counted in CDSs
  bool bMidWinForX = true;
  int CP1234 = 3;
  int GC0TC1 = 0; // 1: TC and GA skews
};

// The options of the Z-curve dialog.
struct ZCurveOpt {
  bool bGraphicOut = true;
  std::int32_t lSeqInd = 0;
  bool bCircular = false;
  std::int32_t lStart = 1;
};

// At most this many points reach the graph window.
inline constexpr std::int64_t kMaxGraphPoints = 32767;

// Indices of the points drawn of n: all of them up to max, else max
// evenly spaced ones, the first and the last included.
std::vector<std::int64_t> EvenPicks(std::int64_t n, std::int64_t max = kMaxGraphPoints);

// The note a thinned graph carries ("" when nothing was thinned).
std::string ThinNote(std::int64_t nShown, std::int64_t nAll, const std::string &sWhat);

// The letters exchanged for TC and GA skews (A -> U, G -> A, U -> G).
std::string ExchangeForTC(std::string s);

// The report block relabelled for TC and GA skews.
std::string RelabelTC(std::string sBlock);

// Runs the analysis on the buffer with the options (o.lWinSize gets the
// chosen size back) and puts the report for the display panel in sReport;
// draws the two line graphs when o.bGraphicOut. sCurFile names the data
// file in the CDS-mode head. A window that does not fit the sequence is
// told in a message box and gives false; other faults raise for the error
// dialog. Windows without a skew's two letters show NA, and the report
// says how many there are.
bool RunSkew(const SeqData &seq, GCSkewOpt &o, const std::string &sCurFile, std::string &sReport,
             Progress *pb = nullptr);

// Draws the Z-curve of sequence o.lSeqInd from site o.lStart when
// o.bGraphicOut and puts the text for the display panel in sPanel: what was
// drawn, or without a graph the point after the last site; a start
// outside the sequence is told in a message box and gives false.
bool RunZCurve(const SeqData &seq, const ZCurveOpt &o, std::string &sPanel);

} // namespace SkewAnalysis

namespace SkewAnalysis {

// Default window and step of the skew dialog over sites (L = longest
// sequence) and over CDSs (n = number of CDSs).
void SiteDefaults(std::int64_t L, std::int64_t &W, std::int64_t &S);
void CDSDefaults(std::int64_t n, std::int64_t &W, std::int64_t &S);

} // namespace SkewAnalysis
