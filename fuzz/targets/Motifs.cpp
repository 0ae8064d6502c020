// Files of the motif area read from outside: HMM model files, the
// site-by-letter tables of the weight-matrix dialog and the perceptron's
// saved results.
#include "FuzzTargets.h"

#include "motifs/HMMApply.h"
#include "motifs/HMMFile.h"
#include "motifs/PWM.h"
#include "motifs/Perceptron.h"

#include <algorithm>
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

int FuzzPerceptronState(const std::uint8_t *data, std::size_t size) {
  mPerceptron::PerceptronState st;
  std::string err;
  if (mPerceptron::FromBytes(std::string(reinterpret_cast<const char *>(data), size), st, err)) {
    // What the window does with a loaded state: save it again, scan its
    // targets with its weights and write the reports.
    (void)mPerceptron::ToBytes(st);
    const auto &m = st.model;
    if (!m.dWeight.empty() && m.lNumSite > 0 && m.lNumSite <= 1000)
      for (const auto &t : st.target.vCodeTarget) {
        std::vector<std::int32_t> start, score;
        mPerceptron::ScanSeq(t, st.data.lNumLetter, m.dWeight, m.lNumSite, st.param.lSiteDependOrder, 0, start,
                             score, nullptr);
        (void)mPerceptron::ScanReport(t, "t", static_cast<std::int32_t>(t.size()), start, score, st.data.lSeqLen,
                                      st.data.sAlphabet, "d");
      }
    // The report pads every row to the longest name: its size is names x
    // rows, which a small file can make larger than the fuzzer's memory
    // limit without any fault. Such reports are left out here.
    std::size_t longest = 0;
    for (const auto *v : {&st.data.sNamePos, &st.data.sNameNeg})
      for (const auto &x : *v)
        longest = std::max(longest, x.size());
    const double rows = static_cast<double>(st.data.sSeqPos.size() + st.data.sSeqNeg.size()) +
                        static_cast<double>(m.lNumSite) * static_cast<double>(m.lNumFeature);
    if (m.lScorePos.size() == st.data.sSeqPos.size() && m.lScoreNeg.size() == st.data.sSeqNeg.size() &&
        m.dWeight.size() == m.sFeature.size() &&
        rows * (static_cast<double>(longest) + st.data.lSeqLen + 40) < 64e6)
      (void)mPerceptron::TrainingReport(st.data, st.param, m);
  }
  return 0;
}

} // namespace FuzzTargets
