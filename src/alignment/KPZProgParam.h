// The parameter dialogs of the KPZ program family (contig assembly,
// context-dependent global alignment, DNA-protein search, global alignment
// of two and of three sequences, local similarity, nucleotide-amino-acid
// alignment, local content): their boxes with labels and defaults, and the
// checks of Go in their order, on a form the window (or a test) provides.
//
// A check that refuses a value shows its message (OK button, the
// application's title), puts the box's value back where the table says
// so, gives the box the focus and keeps the dialog open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace KPZProgParam {

// One box of a window: its name, label and default text; a group caption
// starts a new frame of boxes (the contig-assembly window has three).
struct BoxDef {
  const char *sName;
  const char *sLabel;
  const char *sDefault;
  const char *sGroup = nullptr;
};

// What a window shows: its caption, frame caption, boxes in order, the
// name of the mismatch box of its option pair ("" without one), the
// caption of the matrix option and of the stop-codon box ("" without one).
struct WindowDef {
  const char *sCaption;
  const char *sFrame;
  std::vector<BoxDef> boxes;
  const char *sMismatchBox;
  const char *sMatrixOption;
  const char *sStopBox;
  bool bAlwaysAA;       // the amino-acid list whatever the data
  bool bListPicksMatrix; // a click in the list chooses the matrix option
};
enum class Window { CAP, CDA, DPS, GAP, GTA, SIM, LAPNAP, LCP };
const WindowDef &Def(Window w);

// The form a window's Go reads and writes.
class Form {
public:
  virtual ~Form() = default;
  virtual std::string Text(const std::string &sBox) = 0;
  virtual void SetText(const std::string &sBox, const std::string &sText) = 0;
  virtual void Focus(const std::string &sBox) = 0;
  virtual bool MatrixChosen() = 0; // the matrix option is selected
  virtual std::int32_t ListIndex() = 0; // -1 when typed text names no entry
  virtual bool HasStop() = 0;
};

// The outputs of the operations, in their parameter order.
struct CAPParam {
  std::int32_t lCutoff = 0;
  float sglDELTA = 0;
  std::int32_t lExtend = 0, lLTEXTEN = 0, lLTMISM = 0, lMatch = 0, lMisMat = 0, lGapOpen = 0, lPOS3 = 0,
               lPOS5 = 0, lMinOverlapLen = 0;
  float sglMinOverlapPercent = 0;
};
struct CDAParam {
  std::int32_t lGapOpen = 0, lMisMat = 0, lMatch = 0, lExtend = 0, lContext = 0;
  bool bUseSubMat = false;
  std::int32_t SubMatInd = 0;
  bool bHasStop = false;
};
struct DPSParam {
  std::int32_t lGapLen = 0, lGapOpen = 0, lGapExtend = 0, lAnti = 0, lChain = 0, lDistance = 0, lFinCutoff = 0,
               lIniCutoff = 0, lWordSize = 0;
  bool bUseSubMat = false;
  std::int32_t lMismatch = 0, AASubMatInd = 0;
};
// Global alignment of two (GAP) or three (GTA) sequences.
struct GAPParam {
  std::int32_t lMismatch = 0, lGapOpen = 0, lGapExtend = 0;
  bool bUseSubMat = false;
  std::int32_t lSubMatInd = 0;
  bool bHasStop = false;
};
struct SIMParam {
  std::int32_t lAlgnNum = 0, lMisMat = 0, lGapOpen = 0, lGapExtend = 0;
  bool bUseSubMat = false;
  std::int32_t lSubMatInd = 0;
  bool bHasStop = false;
};
struct LAPParam {
  std::int32_t lMinLenCGP = 0, lMisMat = 0, lGapOpen = 0, lGapExtend = 0;
  bool bUseSubMat = false;
  std::int32_t lSubMatInd = 0;
  bool bHasStop = false;
};
struct LCPParam {
  std::int32_t lMinLen = 0;
  std::string sLinearInequality;
};

// Go of each window: true with the values when every check passed.
bool GoCAP(Form &f, CAPParam &p);
bool GoCDA(Form &f, CDAParam &p);
bool GoDPS(Form &f, DPSParam &p);
bool GoGAP(Form &f, GAPParam &p);
bool GoGTA(Form &f, GAPParam &p);
bool GoSIM(Form &f, SIMParam &p);
bool GoLAP(Form &f, LAPParam &p);
bool GoLCP(Form &f, LCPParam &p);

// The local-content window's hint.
std::string LCPHint();

} // namespace KPZProgParam
