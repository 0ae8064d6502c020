// The parameter operations of the KPZ program-family windows: each shows
// its window modally and, after Go, hands the confirmed values back; false
// on Cancel or the close box, with the outputs untouched.
#pragma once

#include <cstdint>
#include <string>

namespace frmKPZCAP {
bool GetCAPParam(std::int32_t &lCutoff, float &sglDELTA, std::int32_t &lExtend, std::int32_t &lLTEXTEN,
                 std::int32_t &lLTMISM, std::int32_t &lMatch, std::int32_t &lMisMat, std::int32_t &lGapOpen,
                 std::int32_t &lPOS3, std::int32_t &lPOS5, std::int32_t &lMinOverlapLen, float &sglMinOverlapPercent);
}
namespace frmKPZCDA {
bool GetCDAParam(bool bIsDNA, std::int32_t &lGapOpen, std::int32_t &lMisMat, std::int32_t &lMatch,
                 std::int32_t &lExtend, std::int32_t &lContext, bool &bUseSubMat, std::int32_t &SubMatInd,
                 bool &bHasStop);
}
namespace frmKPZDPS {
bool GetDPSParam(std::int32_t &lGapLen, std::int32_t &lGapOpen, std::int32_t &lGapExtend, std::int32_t &lAnti,
                 std::int32_t &lChain, std::int32_t &lDistance, std::int32_t &lFinCutoff, std::int32_t &lIniCutoff,
                 std::int32_t &lWordSize, bool &bUseSubMat, std::int32_t &lMismatch, std::int32_t &AASubMatInd);
}
namespace frmKPZGAP {
bool GetGAPParam(bool bIsDNA, std::int32_t &lMismatch, std::int32_t &lGapOpen, std::int32_t &lGapExtend,
                 bool &bUseSubMat, std::int32_t &lSubMatInd, bool &bHasStop);
}
namespace frmKPZGTA {
bool GetGTAParam(bool bIsDNA, std::int32_t &lMismatch, std::int32_t &lGapOpen, std::int32_t &lGapExtend,
                 bool &bUseSubMat, std::int32_t &lSubMatInd, bool &bHasStop);
}
namespace frmKPZSIM {
bool GetSIMParam(bool bIsDNA, std::int32_t &lAlgnNum, std::int32_t &lMisMat, std::int32_t &lGapOpen,
                 std::int32_t &lGapExtend, bool &bUseSubMat, std::int32_t &lSubMatInd, bool &bHasStop);
}
namespace frmKPZLAPNAP {
bool GetLAPParam(std::int32_t &lMinLenCGP, std::int32_t &lMisMat, std::int32_t &lGapOpen, std::int32_t &lGapExtend,
                 bool &bUseSubMat, std::int32_t &lSubMatInd, bool &bHasStop);
}
namespace frmKPZLCP {
bool GetLCPParam(std::int32_t &lMinLen, std::string &sLinearInequality);
}
