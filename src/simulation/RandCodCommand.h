// Menu item "SeqRandomCodSeq" ("Generate random codon seq.", Sequences
// menu): random protein-coding sequences without a stop codon of the
// current genetic code, drawn with equal codon frequencies, with the
// buffer's nucleotide frequencies at the three codon sites, or with the
// buffer's (possibly edited) codon frequencies; added to the buffer or
// replacing it. The dialog is handed in, so the command runs headless.
#pragma once

#include "seqdata/SeqData.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class ShellPort;

namespace RandCod {

// Frequency choices of the dialog.
inline constexpr std::uint8_t kEqual = 0, kSites = 1, kCodons = 2;

// What the dialog (frmRandCodSeq.GetRndCodSeqParam) gets and gives back.
// In: the proposed number and length (the buffer's; 0 for an empty
// buffer), the codon list ("---" for stops), the buffer's codon
// frequencies and the number of sense codons. Out: number, length in
// nucleotides, same-lengths flag, choice, the 64 frequencies of its list
// (choice kCodons), add flag, and the seed typed (empty: a fresh one).
struct Params {
  std::int32_t lNumSeq = 0;
  std::int32_t lSeqLen = 0;
  bool bSeqLenSameAsInput = false;
  std::array<std::string, 64> SortedCodon;
  std::array<double, 64> CodFreq{};
  std::int32_t lNumSense = 0;
  std::uint8_t EqualFreq0CPSite1Codon2 = kEqual;
  bool bAddToExisting = false;
  std::string sSeed;
};
using GetParamsFn = std::function<bool(Params &)>;

// The codon list of the current code (stops as "---") and its number of
// sense codons.
void MakeCodonList(const std::string &sCodonAA, std::array<std::string, 64> &SortedCodon, std::int32_t &lNumSense);

// Codon frequencies of the buffer: counts of the sense codons (each
// sequence read from its first letter in steps of three) over their sum;
// stops 0. False when there is no complete sense codon.
bool EmpiricalCodonFreq(const SeqData &seq, const std::string &sCodonAA, std::array<double, 64> &dFreq);

// Nucleotide frequencies at the three codon sites from codon frequencies.
std::array<std::array<double, 4>, 3> SiteFreqFromCodonFreq(const std::array<double, 64> &dFreq);

// The command. Confirmed or not, the buffer is shown again (with the seed
// used below it after a run), the data menus are enabled and status panels
// 3 and 4 get length and count.
void SeqRandomCodSeqCommand(SeqData &seq, ShellPort &shell, const GetParamsFn &getParams);

} // namespace RandCod
