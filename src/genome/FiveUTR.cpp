#include "genome/FiveUTR.h"

#include "genome/mTranslation.h"

#include "seqdata/SeqUtil.h"
#include "util/NumberField.h"
#include "util/StrUtil.h"
#include "util/mORVAK.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace FiveUTR {

namespace {

const char *const kCitations = "(Ma et al. 2002; Osterman et al. 2013)";
const char *const kReferences =
    "Ma J, Campbell A, Karlin S (2002) Correlations between Shine-Dalgarno sequences and gene features such as "
    "predicted expression levels and operon structures. J Bacteriol 184:5733-5745.\r\n\r\n"
    "Osterman IA, Evfratov SA, Sergiev PV, Dontsova OA (2013) Comparison of mRNA features affecting translation "
    "initiation and reinitiation. Nucleic Acids Res 41:474-486.\r\n\r\n";

std::string Trim(const std::string &s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

} // namespace

std::string BufferProblem(const SeqData &seq) {
  if (seq.lNumSeq == 0) return "Open a sequence file containing 5' UTR sequences, e.g., each with 30 nt upstream of CDS.";
  if (seq.sSeqType != "NonProtein")
    return "This function is for analyzing 5'UTR sequences of typically about 30 nt each, read as non-coding "
           "nucleotide sequences. The sequences in ORVAK are " +
           (seq.sSeqType == "AA" ? std::string("amino acid sequences")
                                 : "protein-coding sequences (type " + seq.sSeqType + ")") +
           ". Open a file of 5' UTR sequences, or choose the type NonProtein with Sequences | Change Seq. Type.";
  return "";
}

std::string OptionProblem(const std::string &sMin, const std::string &sMax, const std::string &sRRNA, UTROpt &o,
                          int &iField) {
  // Match lengths run from 3 to the length of the rRNA's 3' end, and to 14
  // at most: observed Shine-Dalgarno matches are no longer than 10.
  const std::string tail = Trim(sRRNA);
  const std::int32_t lTop =
      tail.size() >= 6 ? static_cast<std::int32_t>(std::min<std::size_t>(tail.size(), kMaxMatch)) : kMaxMatch;
  std::int32_t mn = 0, mx = 0;
  iField = 0;
  if (std::string sWhy = NumberField::ReadWhole(sMin, "The minimum match length", 3, lTop, mn); !sWhy.empty())
    return sWhy;
  iField = 1;
  if (tail.size() < 6) return "The 3'-end of the ssu rRNA should be at least 6 nt for the result to make any sense.";
  iField = 2;
  if (std::string sWhy = NumberField::ReadWhole(sMax, "The maximum match length", mn, lTop, mx); !sWhy.empty())
    return sWhy + (lTop == kMaxMatch ? " It should be no more than 14 because empirical results from diverse "
                                       "species suggest that the observed match length does not exceed 10."
                                     : " It should not be longer than the 3'-end of rRNA (" +
                                           std::to_string(tail.size()) + " nt).");
  o.lMinMatchL = mn;
  o.lMaxMatchL = mx;
  o.sRRNA = tail;
  return "";
}

std::string Run5UTR(const SeqData &seq, const UTROpt &o, Progress *pb) {
  const std::string sRev = SeqUtil::GetRevComp(o.sRRNA);
  const std::size_t n = static_cast<std::size_t>(seq.lNumSeq);
  bool bEqual = true;
  for (std::size_t i = 1; i < n; ++i) bEqual = bEqual && seq.sSeq[i].size() == seq.sSeq[0].size();
  std::string R;
  if (bEqual) {
    mTranslation::MatchSDaSD(seq.sSeq, seq.sSeqName, seq.lNumSeq, static_cast<std::int32_t>(seq.sSeq[0].size()),
                             sRev, o.lMinMatchL, o.lMaxMatchL, o.bGraphicOut, R, pb);
    if (o.bTripletOE) {
      std::string t;
      mTranslation::GetTripletOE(seq.sSeq, seq.lNumSeq, static_cast<std::int32_t>(seq.sSeq[0].size()), t);
      R += "\r\n\r\n" + t;
    }
  } else {
    mTranslation::GetRRNASiteConstraint(seq.sSeq, seq.sSeqName, seq.lNumSeq, sRev, o.lMinMatchL, o.lMaxMatchL, R,
                                        pb);
  }
  return std::string("Analysis of translation initiation of prokaryotic genomes ") + kCitations + "\r\n\r\n" + R +
         "\r\nReferences\r\n\r\n" + kReferences + mORVAK::sCitation + "\r\n\r\n";
}

} // namespace FiveUTR
