// Files of the motif area read from outside: HMM model files and the
// site-by-letter tables of the weight-matrix dialog.
#include "FuzzTargets.h"

#include "motifs/HMMApply.h"
#include "motifs/HMMFile.h"
#include "motifs/PWM.h"

#include <string>

namespace FuzzTargets {

int FuzzHMMFile(const std::uint8_t *data, std::size_t size) {
  HMM::Model m;
  std::string err;
  if (HMMFile::FromBytes(std::string(reinterpret_cast<const char *>(data), size), m, err)) {
    // A model read from a file must run as the apply window runs it.
    HMMApply::Input in;
    in.sNumState = std::to_string(m.NumState);
    in.sNumSymbol = std::to_string(m.NumSymbol);
    in.sStateCode.clear();
    in.sSymbolCode.clear();
    for (const auto &s : m.StateLabel)
      in.sStateCode += s;
    for (const auto &s : m.SymbolLabel)
      in.sSymbolCode += s;
    in.sObsSeq = in.sSymbolCode + in.sSymbolCode;
    in.cells = HMMApply::CellsOf(m);
    in.bOutMatrix = false;
    HMMApply::Checked ck;
    std::string rep;
    if (HMMApply::CheckOptConsistency(in, ck) == HMMApply::Field::None)
      (void)HMMApply::Run(in, ck, rep, nullptr);
    (void)HMMFile::ToBytes(m);
  }
  return 0;
}

int FuzzPWMTable(const std::uint8_t *data, std::size_t size) {
  PWM::TableFile t;
  if (PWM::ReadTableText(std::string(reinterpret_cast<const char *>(data), size), t) && t.L <= 200) {
    PWM::Options opt;
    opt.bGraph = false;
    std::string out;
    const std::string_view code = t.bIsAA ? PWM::kAACode : PWM::kNucCode;
    if (t.InputKind == 1)
      (void)PWM::PWMFromCountTable(t.Table, t.N, t.L, code, opt, nullptr, out);
    else
      (void)PWM::PWMFromFreqTable(t.Table, t.L, code, opt, 0.0001, nullptr, out);
  }
  return 0;
}

} // namespace FuzzTargets
