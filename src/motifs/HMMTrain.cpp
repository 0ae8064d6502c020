// Supervised training of a hidden Markov model from symbol/state pairs.
#include "motifs/HMM.h"

#include "platform/Progress.h"
#include "util/FormatMatrix.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <array>

namespace HMM {

namespace {

constexpr const char *kCRLF = "\r\n";

// Letter table over every byte: each code letter to its number in the
// sorted code (a letter given twice keeps the later number), every other
// byte to the unknown index.
std::array<std::int32_t, 256> LetterTable(std::string &sCode, std::int32_t nUnknown,
                                          std::vector<std::string> &labels) {
  std::array<std::int32_t, 256> t;
  t.fill(nUnknown);
  std::sort(sCode.begin(), sCode.end(), [](char a, char b) {
    return static_cast<unsigned char>(a) < static_cast<unsigned char>(b);
  });
  labels.clear();
  for (std::size_t i = 0; i < sCode.size(); ++i) {
    t[static_cast<unsigned char>(sCode[i])] = static_cast<std::int32_t>(i);
    labels.emplace_back(1, sCode[i]);
  }
  return t;
}

} // namespace

bool TrainHMM(const std::string &sSymbolCode, const std::string &sStateCode, std::int32_t lNumRecord,
              const std::vector<std::string> &sRecord, const std::vector<std::string> &sName, Model &model,
              std::string &sReport, Progress *progress) {
  std::string sym = sSymbolCode, st = sStateCode;
  const std::int32_t nSt = static_cast<std::int32_t>(st.size()), nSym = static_cast<std::int32_t>(sym.size());
  model.NumState = nSt;
  model.NumSymbol = nSym;
  const auto symT = LetterTable(sym, nSym, model.SymbolLabel);
  const auto stT = LetterTable(st, nSt, model.StateLabel);
  Matrix &T = model.TransProb, &E = model.EmitProb;
  T.assign(static_cast<std::size_t>(nSt + 1), std::vector<double>(static_cast<std::size_t>(nSt + 1), 0.0));
  E.assign(static_cast<std::size_t>(nSt + 1), std::vector<double>(static_cast<std::size_t>(nSym + 1), 0.0));
  if (progress)
    progress->SetRange(0, lNumRecord);
  // The pairs used and their symbols are counted; a pair left out is named
  // by its symbol record, with the lengths of its two strings.
  std::vector<std::int32_t> excluded;
  std::int64_t lTotalLen = 0;
  std::int32_t lNumUsed = 0;
  for (std::int32_t i = 0; i + 1 < lNumRecord; i += 2) {
    const std::string &a = sRecord[i], &b = sRecord[i + 1];
    if (a.size() == b.size()) {
      const std::size_t len = a.size();
      auto S = [&](std::size_t t) { return stT[static_cast<unsigned char>(b[t])]; };
      for (std::size_t t = 0; t + 1 < len; ++t) {
        T[S(t)][S(t + 1)] += 1;
        E[S(t)][symT[static_cast<unsigned char>(a[t])]] += 1;
      }
      if (len > 0)
        E[S(len - 1)][symT[static_cast<unsigned char>(a[len - 1])]] += 1;
      ++lNumUsed;
      lTotalLen += static_cast<std::int64_t>(len);
    } else {
      excluded.push_back(i);
    }
    if (progress)
      progress->SetValue(i);
  }
  std::size_t w = 6;
  for (std::int32_t i : excluded)
    w = std::max(w, sName[i].size() + 1);
  std::string sExcluded;
  for (std::int32_t i : excluded)
    sExcluded += StrUtil::PadStr(sName[i], static_cast<std::int32_t>(w), true) +
                 StrUtil::FormatIntWidth(static_cast<std::int64_t>(sRecord[i].size()), 7) +
                 StrUtil::FormatIntWidth(static_cast<std::int64_t>(sRecord[i + 1].size()), 7) + kCRLF;
  for (std::int32_t j = 0; j < nSt; ++j) {
    double R = 0;
    for (std::int32_t k = 0; k < nSt; ++k)
      R += T[j][k];
    if (R == 0) {
      sReport = "State " + model.StateLabel[j] + " has never been observed." + kCRLF +
                kCRLF + sExcluded;
      if (progress)
        progress->SetValue(0);
      return false;
    }
    for (std::int32_t k = 0; k < nSt; ++k)
      T[j][k] /= R;
    double S = 0;
    for (std::int32_t k = 0; k < nSym; ++k)
      S += E[j][k];
    // A state that emitted only unknown symbols keeps emission
    // probabilities of 0 rather than 0/0.
    if (S > 0)
      for (std::int32_t k = 0; k < nSym; ++k)
        E[j][k] /= S;
  }

  // A training sequence is a pair of records (symbols, then states); the
  // counts are of the pairs the parameters come from.
  std::string s = std::string("HMM training output") + kCRLF + kCRLF + "Number of sequences: " +
                  std::to_string(lNumUsed) + kCRLF + "Total sequence length: " + std::to_string(lTotalLen) + kCRLF +
                  kCRLF + kCRLF;
  double dUnknownEmit = 0;
  for (std::int32_t k = 0; k < nSym; ++k)
    dUnknownEmit += E[nSt][k];
  if (dUnknownEmit > 0) {
    s += std::string("Emitted symbols with unknown states.") + kCRLF;
    for (std::int32_t k = 0; k < nSym; ++k)
      s += model.SymbolLabel[k] + StrUtil::FormatNumWidth(E[nSt][k], 12, 0) + kCRLF;
    s += std::string(kCRLF) + kCRLF +
         "Frequency distribution from known symbol (S) to unknown (ToUnknown) and from unknown to known (ToKnown)" +
         kCRLF + "S   ToUnknown     ToKnown" + kCRLF + std::string(27, '-') + kCRLF;
    for (std::int32_t j = 0; j < nSt; ++j)
      s += model.StateLabel[j] + StrUtil::FormatNumWidth(T[j][nSt], 12, 0) +
           StrUtil::FormatNumWidth(T[nSt][j], 12, 0) + kCRLF;
    s += kCRLF;
  }
  Matrix Ek(static_cast<std::size_t>(nSt)), Tk(static_cast<std::size_t>(nSt));
  for (std::int32_t j = 0; j < nSt; ++j) {
    Ek[j].assign(E[j].begin(), E[j].begin() + nSym);
    Tk[j].assign(T[j].begin(), T[j].begin() + nSt);
  }
  s += std::string("Emission probabilities:") + kCRLF +
       FormatMatrix::FormatRectCountTable(model.StateLabel, model.SymbolLabel, nSt, nSym, Ek, 4) + kCRLF + kCRLF;
  s += std::string("Transition probabilities:") + kCRLF +
       FormatMatrix::FormatCountTable(model.StateLabel, nSt, Tk, std::nullopt, 5) + kCRLF;
  if (!excluded.empty())
    s += std::string("The following sequences were not included because the sequence string and secondary "
                     "structure string are of different lengths.") +
         kCRLF + sExcluded;
  sReport = std::move(s);
  if (progress)
    progress->SetValue(0);
  return true;
}

} // namespace HMM
