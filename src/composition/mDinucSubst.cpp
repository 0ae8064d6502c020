#include "composition/mDinucSubst.h"

#include "composition/NucCompCommon.h"
#include "distance/NucDiff.h"
#include "platform/Ui.h"
#include "seqdata/ShellPort.h"
#include "util/ErrHandler.h"
#include "util/FormatMatrix.h"

namespace SeqUtilDepend {

std::vector<std::vector<uint8_t>> SeqToNucCodeMat(const std::vector<std::string> &sSeq, int32_t lNumSeq,
                                                  int32_t lSeqLen) {
  if (lNumSeq < 0 || lSeqLen < 0 || static_cast<size_t>(lNumSeq) > sSeq.size())
    ErrHandler::Raise(ErrHandler::errSubscript, "SeqToNucCodeMat");
  std::array<uint8_t, 90> code{};
  code.fill(4);
  code['A'] = 0;
  code['C'] = 1;
  code['G'] = 2;
  code['U'] = 3;
  std::vector<std::vector<uint8_t>> m(static_cast<size_t>(lSeqLen), std::vector<uint8_t>(static_cast<size_t>(lNumSeq)));
  for (int32_t i = 0; i < lNumSeq; ++i) {
    const std::string &s = sSeq[static_cast<size_t>(i)];
    if (s.size() < static_cast<size_t>(lSeqLen))
      ErrHandler::Raise(ErrHandler::errSubscript, "SeqToNucCodeMat", "A sequence is shorter than the alignment");
    for (int32_t j = 0; j < lSeqLen; ++j) {
      const auto b = static_cast<uint8_t>(s[static_cast<size_t>(j)]);
      if (b >= 90)
        ErrHandler::Raise(ErrHandler::errSubscript, "SeqToNucCodeMat", "Unexpected character in a nucleotide sequence");
      m[static_cast<size_t>(j)][static_cast<size_t>(i)] = code[b];
    }
  }
  return m;
}

} // namespace SeqUtilDepend

namespace NucComp {

std::string FormatDiNucTable(const std::array<std::array<int32_t, 16>, 16> &table) {
  static const std::vector<std::string> labels = {"AA", "AC", "AG", "AT", "CA", "CC", "CG", "CT",
                                                  "GA", "GC", "GG", "GT", "TA", "TC", "TG", "TT"};
  FormatMatrix::Matrix m(16, std::vector<double>(16));
  for (int r = 0; r < 16; ++r)
    for (int c = 0; c < 16; ++c) m[r][c] = table[r][c];
  std::string s = FormatMatrix::FormatRectCountTable(labels, labels, 16, 16, m, 1);
  s.replace(0, 5, "DiNuc");
  return s;
}

void AnaDiNucSubCommand(const SeqData &seq, ShellPort &shell, const GetSeqPairsFn &getPairs) {
  if (!seq.bAligned) {
    Ui::MsgBox(kMsgAlignedOnly, Ui::vbInformation);
    return;
  }
  if (RefuseAminoAcids(seq.sSeqType)) return;
  if (seq.lNumSeq < 2) {
    Ui::MsgBox(kMsgNeedTwoSeqs, Ui::vbInformation);
    return;
  }
  SeqPairChoice choice;
  if (!getPairs(seq, choice) || choice.pairs.empty()) return;
  // Only the sequences of chosen pairs are coded; the others stay 4.
  std::vector<std::string> sub(static_cast<size_t>(seq.lNumSeq), std::string(static_cast<size_t>(seq.lSeqLen), '-'));
  for (int32_t i : choice.seqInvolved) sub.at(static_cast<size_t>(i)) = seq.sSeq.at(static_cast<size_t>(i));
  const auto code = SeqUtilDepend::SeqToNucCodeMat(sub, seq.lNumSeq, seq.lSeqLen);
  NucDiff::DiNucTable table{};
  NucDiff::CountDiNucSub(code, seq.lSeqLen, choice.pairs, static_cast<int32_t>(choice.pairs.size()), table);
  shell.SetDisplayText(FormatDiNucTable(table));
}

} // namespace NucComp
