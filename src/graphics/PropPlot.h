// The three property-along-sequence commands of the Graphics menu: a
// physico-chemical or structural property site by site along chosen
// sequences of the buffer, optionally smoothed by a moving average, drawn
// as a line graph with one line per sequence.
//
// The commands ask their questions through the Ui port, show the buffer
// through the main window's port and draw through GraphPort, so they run
// headless; the dialog that picks sequences, property and window size is
// handed in (frmPropPlot in the GUI).
#pragma once

#include "platform/GraphPort.h"
#include "seqdata/SeqData.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ShellPort;

namespace PropPlot {

enum class Kind { AminoAcid, DiNuc, TetraNuc };

// What the property-plot dialog returns: the chosen sequences as buffer
// indices in ascending order, the property's position in the kind's list
// (its code), the moving-average window and the property's name.
struct Param {
  std::vector<int32_t> lSeqIndex;
  int32_t What2Plot = 0;
  int32_t lWinSize = 1;
  int32_t lNumSelected = 0;
  std::string sPropertyName;
};

// The dialog: fills Param and returns true on OK, false on Cancel.
using GetParamFn = std::function<bool(Kind, Param &)>;

// The property names of a kind, in code order.
const std::vector<std::string> &PropertyNames(Kind kind);

// Whether the vertical axis may go below 0 for a property: the amino-acid
// scales holding negative values, every dinucleotide property, the
// tetranucleotide minimum energy.
bool ZAllowNeg(Kind kind, int32_t iProperty);

// The graph of one run: values of the chosen sequences (a column each, a
// row per point, x from 1), smoothed when the window is above 1, with the
// sequence names as legend, "Sequence Numbering" on the x axis and the
// property's name on the y axis, as a line graph. The number of points
// follows the longest chosen sequence; each column is smoothed over the
// points its own sequence has, and points past its end stay 0. Errors of
// the value services (a missing table, bad codes) reach the caller.
GraphPort::DrawGraphRequest BuildPlot(Kind kind, const SeqData &seq, const Param &p);

// The number of points the plot of the chosen sequences (buffer indices)
// has: those of the longest one (its sites, dinucleotide steps or
// tetranucleotides); 0 when none is chosen or none is long enough.
int32_t PlotPoints(Kind kind, const SeqData &seq, const std::vector<int32_t> &lSeqIndex);

// The window of the moving average against a plot of nPoints points: a
// whole number from 1 (the values as they are) to nPoints (any from 1 when
// there is no plot to measure it by). ReadWindowSize reads the size typed
// in the dialog (blanks around it allowed, a point as the decimal
// separator) into w; both give "" when the window is usable, else why not,
// in words: no whole number ("abc", "2.5"), below 1, or longer than the
// plot (naming the longest usable window). A window never costs more than
// the plot's own length to smooth with.
std::string ReadWindowSize(const std::string &sText, int32_t nPoints, int32_t &w);
std::string WindowSizeRefusal(int64_t w, int32_t nPoints);

// Moving average of the first n values of column k, window w, the ends
// filled with the first and last values (w <= 1 leaves the values).
void SmoothColumn(GraphPort::Matrix &table, int32_t k, int32_t n, int32_t w);

// The tetranucleotide table's file below the program folder, and its
// loading before the first tetranucleotide plot: true when a table is
// ready; otherwise a message names the file that is missing or faulty.
std::string TetraTableFile(const std::string &sProgramFolder);
bool EnsureTetraTable(const std::string &sProgramFolder);

// Menu items GraphAAProp, GraphDinucProp and GraphTetraNucProp: checks the
// buffer (type, then emptiness), asks the dialog, checks its choices (a
// sequence, a property, sequences long enough, a window from 1 to the
// plot's points), builds the plot and draws it in the graph window. The report in the shell is left as it is, also
// when the buffer is refused.
void PropPlotCommand(Kind kind, const SeqData &seq, ShellPort &shell, const GetParamFn &getParam);

} // namespace PropPlot
