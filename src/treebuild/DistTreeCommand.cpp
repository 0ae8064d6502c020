#include "treebuild/DistTreeCommand.h"

#include "distance/MatDisLi.h"
#include "platform/Ui.h"
#include "seqdata/CodSeqUtil.h"
#include "seqdata/SeqData.h"
#include "seqdata/mAACod.h"
#include "util/StrUtil.h"

#include <algorithm>

namespace DistTree {

namespace {

constexpr const char *kCrLf = "\r\n";

// The stop codons inside the genes when codons are read from site
// iFrame of the copy, under the current genetic code.
std::vector<MatDisLi::StopColumn> StopsInFrame(const SeqData &copy, std::int16_t iFrame) {
  return MatDisLi::StopCodonsInGenes(copy.sSeq, copy.lNumSeq, copy.lSeqLen, iFrame - 1, tGenCode);
}

// The deletion the user let the program carry out: the reading frame, then
// the codon columns that are unresolvable or hold a stop codon inside a
// gene in any sequence, deleted site-wise from the copy. Codon distances
// cannot use stop codons; left in, they bring Ks and Ka towards 0, and so
// does a frame that reads a gene's third positions as first ones. The
// frame is the one with the fewest stop codons under the current code (the
// buffer's on a tie): the frame found when the file was read comes from a
// quick count that misses stops behind a U, and for a mitochondrial gene
// read with the Standard code (whose UGA is a stop) it can point two sites
// off. The user is told which frame was used when it is not the buffer's,
// and which codons were deleted for their stops. False, after a message,
// when no codon is left.
bool TrimCodons(SeqData &copy) {
  const std::int16_t iBufferFrame = copy.iReadingFrame >= 1 && copy.iReadingFrame <= 3 ? copy.iReadingFrame : 1;
  std::int16_t iFrame = iBufferFrame;
  std::vector<MatDisLi::StopColumn> stops = StopsInFrame(copy, iFrame);
  const std::int32_t lBufferStops = MatDisLi::CountStops(stops);
  std::int32_t lStops = lBufferStops;
  for (std::int16_t f = 1; f <= 3 && lStops > 0; ++f) {
    if (f == iBufferFrame)
      continue;
    std::vector<MatDisLi::StopColumn> other = StopsInFrame(copy, f);
    if (MatDisLi::CountStops(other) < lStops) {
      iFrame = f;
      stops = std::move(other);
      lStops = MatDisLi::CountStops(stops);
    }
  }
  const std::int32_t lStart = iFrame - 1;
  // Stop columns become unresolvable, so they go with the others.
  for (const auto &c : stops)
    for (std::int32_t i = 0; i < copy.lNumSeq; ++i) {
      std::string &q = copy.sSeq[static_cast<std::size_t>(i)];
      const auto p = static_cast<std::size_t>(lStart + 3 * c.lCodon);
      if (p + 3 <= q.size())
        q.replace(p, 3, "???");
    }
  std::int16_t iTrim = iFrame;
  CodSeqUtil::TrimToCompleteCodons(copy.sSeq, iTrim, copy.lNumSeq, copy.lSeqLen);
  const std::string sCode = tGenCode.sLongName.empty() ? "current genetic" : tGenCode.sLongName;
  std::string sMsg;
  if (iFrame != iBufferFrame)
    sMsg += "Codons were read from site " + std::to_string(iFrame) + ": in that reading frame the sequences hold " +
            std::to_string(lStops) + " stop codons of the " + sCode + " code inside their genes, and " +
            std::to_string(lBufferStops) + " when read from site " + std::to_string(iBufferFrame) + "." + kCrLf +
            kCrLf;
  if (!stops.empty())
    sMsg += "Codon distances cannot use stop codons, so the " + std::to_string(stops.size()) +
            " codon columns in which a sequence holds a stop codon of the " + sCode +
            " code inside its gene were deleted with the unresolvable codons: " +
            MatDisLi::StopColumnsText(stops, lStart, copy.sSeqName, copy.lNumSeq) + "." + kCrLf + kCrLf +
            "Stop codons inside genes usually mean that another genetic code applies (a mitochondrial gene read "
            "with the Standard code, for example)." +
            kCrLf + kCrLf;
  if (copy.lSeqLen == 0) {
    Ui::MsgBox(sMsg + (stops.empty() ? "No complete codon without ambiguity is left in every sequence."
                                     : "No complete codon without ambiguity or stop codon is left in every sequence."),
               Ui::vbInformation);
    return false;
  }
  if (!sMsg.empty())
    Ui::MsgBox(sMsg + std::to_string(copy.lSeqLen / 3) + " codons remain.", Ui::vbInformation);
  return true;
}

// The data kind of the buffer; codon data ask which distances to use and
// whether to cut the copy to complete codons. Nothing when the user's data
// cannot be used.
std::optional<std::int16_t> DataKind(SeqData &copy) {
  if (copy.sSeqType == "AA")
    return 1;
  if (copy.sSeqType == "NonProtein")
    return 0;
  if (copy.sSeqType == "Binary") {
    Ui::MsgBox("Distance trees are built from nucleotide, codon or amino acid sequences, not from binary data.",
               Ui::vbInformation);
    return std::nullopt;
  }
  const std::string sAsk =
      std::string("You have codon sequences and may build phylogenetic tree from nucleotide-based distances "
                  "(e.g., K80, F84, TN93, GTR) or from codon-based distances (e.g., synonymous/nonsynonymous "
                  "substitutions).") +
      kCrLf + kCrLf +
      "Click 'Yes' for nucleotide-based distances (which typically leads to a more robust tree than codon-based "
      "distances) or " +
      kCrLf + "Click 'No' for codon-based distances";
  if (Ui::MsgBox(sAsk, Ui::vbYesNo + Ui::vbQuestion) == Ui::vbYes)
    return 0;
  const std::string sTrim = std::string("ORVAK will decide where the first codon begins and will site-wise delete "
                                        "unresolvable codons and stop codons inside the genes. You may wish to do "
                                        "this yourself.") +
                            kCrLf + kCrLf + "Do you wish to let ORVAK carry out the deletion?";
  if (Ui::MsgBox(sTrim, Ui::vbYesNo + Ui::vbQuestion, "Warning") == Ui::vbYes)
    return TrimCodons(copy) ? std::optional<std::int16_t>(2) : std::nullopt;
  return 2;
}

} // namespace

std::optional<std::string> PhylDistAlignedCommand(const RunDistAlignedFn &run) {
  if (!tSeq.bAligned) {
    Ui::MsgBox("The sequences are not aligned. Operation aborted.", Ui::vbInformation);
    return std::nullopt;
  }
  if (tSeq.lNumSeq == 0) {
    Ui::MsgBox("Please read a sequence file first.", Ui::vbInformation);
    return std::nullopt;
  }
  if (tSeq.lNumSeq < 2) {
    Ui::MsgBox("You must have at least two sequences for a distance and three to make a tree.",
               Ui::vbInformation);
    return std::nullopt;
  }
  SeqData copy = tSeq;
  const std::optional<std::int16_t> kind = DataKind(copy);
  if (!kind)
    return std::nullopt;
  std::int16_t status = 1;
  std::string sOut, sError, sTree;
  run(*kind, status, false, copy.sSeq, copy.sSeqName, copy.lNumSeq, copy.lSeqLen, sOut, sError, sTree);
  if (status == 0)
    return sOut;
  if (status == 2)
    return TellRunFailure(sOut, sError);
  return std::nullopt;
}

std::optional<std::string> TellRunFailure(const std::string &sOut, const std::string &sError) {
  Ui::MsgBox("The distance analysis ended without a result." +
                 (sError.empty() ? std::string() : std::string(kCrLf) + kCrLf + sError),
             Ui::vbInformation);
  if (sOut.empty())
    return std::nullopt;
  return sOut + kCrLf + kCrLf + sError;
}

void TellNoTree(const std::string &sError) {
  Ui::MsgBox("No tree was built." + (sError.empty() ? std::string() : std::string(kCrLf) + kCrLf + sError),
             Ui::vbInformation);
}

} // namespace DistTree

namespace DistTree {

namespace {

// Every occurrence of sWhat deleted from s.
void DeleteAll(std::string &s, const std::string &sWhat) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    if (s.compare(i, sWhat.size(), sWhat) == 0) {
      i += sWhat.size();
    } else {
      out += s[i];
      ++i;
    }
  }
  s = std::move(out);
}

std::string KeepOnly(const std::string &s, const std::string &sSet) {
  std::string out;
  out.reserve(s.size());
  for (char c : s)
    if (sSet.find(c) != std::string::npos)
      out += c;
  return out;
}

const char *kCodonQuestion =
    "The sequences in ORVAK are unaligned codon sequences. They can be aligned with a 64 by 64 substitution score "
    "matrix (S) which combines Blosum62 matrix (B) and a matrix of nucleotide differences between two codons.\r\n\r\n"
    "For example, S(codon1,codon2) = B(aa1,aa2) \xE2\x80\x93 ND(codon1,codon2), where aa1 and aa2 are the amino acids "
    "corresponding to codon1 and codon2, B(aa1,aa2) is the BLOSUM62 score between aa1 and aa2, and ND(codon1,codon2) "
    "is the number of nucleotides differing between the two codons, e.g., ND(AAA,CAA) = 1, ND(AAG,CAA) = 2, and so "
    "on. Codon-based alignment ensures that all indels will be of length 3 or multiples of 3. If you suspect the "
    "presence of ambiguous codes or any frameshifting substitutions in the sequences, click 'No' so that sequences "
    "will be aligned as nucleotide sequences instead of codon sequences.\r\n\r\nClick Yes to align as codon "
    "sequences (better and faster, but assume fully resolved sequences)\r\nClick No to align as nucleotide sequences";

} // namespace

std::optional<std::string> PhylPairwiseCommand(const GetAlnParamFn &getAlnParam, const RunDistUnalignedFn &run,
                                               const BlastAnchorFn &anchors) {
  if (tSeq.lNumSeq == 0) {
    Ui::MsgBox("There is no sequence in ORVAK. Read in a sequence file first.", Ui::vbInformation);
    return std::nullopt;
  }
  if (tSeq.sSeqType == "Binary") {
    Ui::MsgBox("Distance trees are built from nucleotide, codon or amino acid sequences, not from binary data.",
               Ui::vbInformation);
    return std::nullopt;
  }
  SeqData copy = tSeq;
  const bool bAA = copy.sSeqType == "AA";
  const bool bCoding = !bAA && copy.sSeqType != "NonProtein";
  if (copy.bAligned) {
    const std::string sAsk =
        std::string("Your sequences are aligned. This function is for unaligned sequences. It will perform all "
                    "pairwise alignment to generate one of a variety of evolutionary distance matrices for ") +
        (bAA ? "amino acid" : "nucleotide") +
        " sequences and then use one of the distance methods to reconstruct a tree. Do you want ORVAK to proceed "
        "with deleting all gaps?";
    if (Ui::MsgBox(sAsk, Ui::vbYesNo + Ui::vbQuestion) != Ui::vbYes)
      return std::nullopt;
    for (std::string &s : copy.sSeq) {
      DeleteAll(s, bCoding ? "---" : "-");
      DeleteAll(s, bCoding ? "???" : "?");
    }
    copy.bAligned = false;
  }
  if (Ui::MsgBox(std::string("This function assumes ") + kCrLf + "1. All sequences have unique ID" + kCrLf +
                     "2. No ambiguous codes." + kCrLf + kCrLf + "Ready to continue?",
                 Ui::vbYesNo + Ui::vbQuestion) != Ui::vbYes)
    return std::nullopt;

  std::size_t lLongest = 0;
  for (const std::string &s : copy.sSeq)
    lLongest = std::max(lLongest, s.size());
  std::int16_t kind = 0;
  bool bAnchor = false;
  if (bAA) {
    kind = 1;
    bAnchor = lLongest > 100;
  } else if (!bCoding) {
    kind = 0;
    bAnchor = lLongest > 300;
  } else {
    bAnchor = lLongest > 300;
    if (Ui::MsgBox(kCodonQuestion, Ui::vbYesNo + Ui::vbQuestion, "Warning") == Ui::vbYes) {
      kind = 2;
      Ui::MsgBox("ORVAK will assume that ALL sequences start with a complete codon and that there is NO embedded "
                 "stop codons. The result will make no sense if these two assumptions are not fully satisfied.",
                 Ui::vbInformation);
      for (std::string &s : copy.sSeq)
        if (s.size() >= 3 && CodSeqUtil::CodonToAA(s.substr(s.size() - 3)) == '*')
          s.resize(s.size() - 3);
      bAnchor = false; // codon alignments never use anchors
    }
  }

  AlnScoring sc;
  if (!getAlnParam(kind, sc))
    return std::nullopt;

  if (bAnchor) {
    // The anchors need plain residues; without a BLAST step the sequences
    // keep their letters and are aligned in full.
    if (!anchors) {
      bAnchor = false;
    } else {
      const double dEValue = sc.bHiDiverge ? 0.01 : 1e-5;
      for (std::string &s : copy.sSeq)
        s = KeepOnly(s, kind == 1 ? "ACDEFGHIKLMNPQRSTVWY" : "ACGU");
      bAnchor = anchors(kind == 1, copy.sSeq, copy.sSeqName, copy.lNumSeq, dEValue);
    }
  }

  std::int16_t status = 1;
  std::string sOut, sError, sTree;
  run(kind, sc.GapOpen, sc.GapExtend, sc.sCode, sc.CodeLen, sc.SubMat, status, false, copy.sSeq, copy.sSeqName,
      copy.lNumSeq, sOut, sError, sTree, bAnchor);
  if (status == 0)
    return sOut + kCrLf + kCrLf + "[1] Scoring scheme: " + kCrLf + "Gap open penalty      = " +
           std::to_string(sc.GapOpen) + kCrLf + "Gap extension penalty = " + std::to_string(sc.GapExtend) + kCrLf +
           "Match-mismatch matrix = " + sc.sScoreMatName + kCrLf + kCrLf;
  if (status == 2)
    return TellRunFailure(sOut, sError);
  return std::nullopt;
}

} // namespace DistTree
