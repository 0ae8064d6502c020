#include "alignment/ui/frmKPZProg.h"

#include "alignment/ui/KPZProgDialog.h"

using namespace KPZProgParam;

namespace {

// Shows the window and runs its checks; true with p set after Go.
template <class P> bool Show(Window w, bool bIsDNA, bool (*go)(Form &, P &), P &p) {
  P r;
  KPZProgDialog dlg(w, bIsDNA, [&](Form &f) { return go(f, r); });
  if (dlg.exec() != QDialog::Accepted) return false;
  p = r;
  return true;
}

// The outputs of the option step: the matrix and its stop box, or the
// mismatch score.
void CopyOption(bool bUse, std::int32_t lIndex, bool bStop, std::int32_t lMismatch, bool &bUseSubMat,
                std::int32_t &lSubMatInd, bool &bHasStop, std::int32_t &lMismatchOut) {
  bUseSubMat = bUse;
  if (bUse) {
    lSubMatInd = lIndex;
    bHasStop = bStop;
  } else {
    lMismatchOut = lMismatch;
  }
}

bool Global(Window w, bool (*go)(Form &, GAPParam &), bool bIsDNA, std::int32_t &lMismatch, std::int32_t &lGapOpen,
            std::int32_t &lGapExtend, bool &bUseSubMat, std::int32_t &lSubMatInd, bool &bHasStop) {
  GAPParam p;
  if (!Show(w, bIsDNA, go, p)) return false;
  lGapOpen = p.lGapOpen;
  lGapExtend = p.lGapExtend;
  CopyOption(p.bUseSubMat, p.lSubMatInd, p.bHasStop, p.lMismatch, bUseSubMat, lSubMatInd, bHasStop, lMismatch);
  return true;
}

} // namespace

bool frmKPZCAP::GetCAPParam(std::int32_t &lCutoff, float &sglDELTA, std::int32_t &lExtend, std::int32_t &lLTEXTEN,
                            std::int32_t &lLTMISM, std::int32_t &lMatch, std::int32_t &lMisMat,
                            std::int32_t &lGapOpen, std::int32_t &lPOS3, std::int32_t &lPOS5,
                            std::int32_t &lMinOverlapLen, float &sglMinOverlapPercent) {
  CAPParam p;
  if (!Show(Window::CAP, false, &GoCAP, p)) return false;
  lCutoff = p.lCutoff;
  sglDELTA = p.sglDELTA;
  lExtend = p.lExtend;
  lLTEXTEN = p.lLTEXTEN;
  lLTMISM = p.lLTMISM;
  lMatch = p.lMatch;
  lMisMat = p.lMisMat;
  lGapOpen = p.lGapOpen;
  lPOS3 = p.lPOS3;
  lPOS5 = p.lPOS5;
  lMinOverlapLen = p.lMinOverlapLen;
  sglMinOverlapPercent = p.sglMinOverlapPercent;
  return true;
}

bool frmKPZCDA::GetCDAParam(bool bIsDNA, std::int32_t &lGapOpen, std::int32_t &lMisMat, std::int32_t &lMatch,
                            std::int32_t &lExtend, std::int32_t &lContext, bool &bUseSubMat, std::int32_t &SubMatInd,
                            bool &bHasStop) {
  CDAParam p;
  if (!Show(Window::CDA, bIsDNA, &GoCDA, p)) return false;
  lGapOpen = p.lGapOpen;
  lMatch = p.lMatch;
  lExtend = p.lExtend;
  lContext = p.lContext;
  CopyOption(p.bUseSubMat, p.SubMatInd, p.bHasStop, p.lMisMat, bUseSubMat, SubMatInd, bHasStop, lMisMat);
  return true;
}

bool frmKPZDPS::GetDPSParam(std::int32_t &lGapLen, std::int32_t &lGapOpen, std::int32_t &lGapExtend,
                            std::int32_t &lAnti, std::int32_t &lChain, std::int32_t &lDistance,
                            std::int32_t &lFinCutoff, std::int32_t &lIniCutoff, std::int32_t &lWordSize,
                            bool &bUseSubMat, std::int32_t &lMismatch, std::int32_t &AASubMatInd) {
  DPSParam p;
  if (!Show(Window::DPS, false, &GoDPS, p)) return false;
  lGapLen = p.lGapLen;
  lGapOpen = p.lGapOpen;
  lGapExtend = p.lGapExtend;
  lAnti = p.lAnti;
  lChain = p.lChain;
  lDistance = p.lDistance;
  lFinCutoff = p.lFinCutoff;
  lIniCutoff = p.lIniCutoff;
  lWordSize = p.lWordSize;
  bUseSubMat = p.bUseSubMat;
  if (!bUseSubMat) lMismatch = p.lMismatch;
  AASubMatInd = p.AASubMatInd;
  return true;
}

bool frmKPZGAP::GetGAPParam(bool bIsDNA, std::int32_t &lMismatch, std::int32_t &lGapOpen, std::int32_t &lGapExtend,
                            bool &bUseSubMat, std::int32_t &lSubMatInd, bool &bHasStop) {
  return Global(Window::GAP, &GoGAP, bIsDNA, lMismatch, lGapOpen, lGapExtend, bUseSubMat, lSubMatInd, bHasStop);
}

bool frmKPZGTA::GetGTAParam(bool bIsDNA, std::int32_t &lMismatch, std::int32_t &lGapOpen, std::int32_t &lGapExtend,
                            bool &bUseSubMat, std::int32_t &lSubMatInd, bool &bHasStop) {
  return Global(Window::GTA, &GoGTA, bIsDNA, lMismatch, lGapOpen, lGapExtend, bUseSubMat, lSubMatInd, bHasStop);
}

bool frmKPZSIM::GetSIMParam(bool bIsDNA, std::int32_t &lAlgnNum, std::int32_t &lMisMat, std::int32_t &lGapOpen,
                            std::int32_t &lGapExtend, bool &bUseSubMat, std::int32_t &lSubMatInd, bool &bHasStop) {
  SIMParam p;
  if (!Show(Window::SIM, bIsDNA, &GoSIM, p)) return false;
  lAlgnNum = p.lAlgnNum;
  lGapOpen = p.lGapOpen;
  lGapExtend = p.lGapExtend;
  CopyOption(p.bUseSubMat, p.lSubMatInd, p.bHasStop, p.lMisMat, bUseSubMat, lSubMatInd, bHasStop, lMisMat);
  return true;
}

bool frmKPZLAPNAP::GetLAPParam(std::int32_t &lMinLenCGP, std::int32_t &lMisMat, std::int32_t &lGapOpen,
                               std::int32_t &lGapExtend, bool &bUseSubMat, std::int32_t &lSubMatInd, bool &bHasStop) {
  LAPParam p;
  if (!Show(Window::LAPNAP, false, &GoLAP, p)) return false;
  lMinLenCGP = p.lMinLenCGP;
  lGapOpen = p.lGapOpen;
  lGapExtend = p.lGapExtend;
  CopyOption(p.bUseSubMat, p.lSubMatInd, p.bHasStop, p.lMisMat, bUseSubMat, lSubMatInd, bHasStop, lMisMat);
  return true;
}

bool frmKPZLCP::GetLCPParam(std::int32_t &lMinLen, std::string &sLinearInequality) {
  LCPParam p;
  if (!Show(Window::LCP, false, &GoLCP, p)) return false;
  lMinLen = p.lMinLen;
  sLinearInequality = p.sLinearInequality;
  return true;
}
