// Which menu commands refuse a buffer of binary characters, and in what
// words. The menu sweep runs every command on such buffers; here the rule
// itself: only binary data with sequences are refused, the outside
// aligners only when the buffer is what they align, and the words name the
// data the command is for.
#include "shell/BinaryData.h"

#include "seqdata/SeqData.h"

#include <gtest/gtest.h>

namespace {

SeqData Buffer(const std::string &sType, int n) {
  SeqData d;
  d.sSeqType = sType;
  d.lNumSeq = n;
  d.sSeq.assign(static_cast<std::size_t>(n), sType == "Binary" ? "0110?" : "ACGUA");
  return d;
}

} // namespace

TEST(BinaryData, RefusesBinaryCharactersOnlyWhereTheCommandReadsThemAsOtherData) {
  const struct {
    const char *sCmd;
    const char *sType;
    int n;
    const char *sWords; // "" when the command takes the buffer
  } cases[] = {
      // What each kind of command is for, in its words.
      {"AnaNucFreq", "Binary", 1, "This function is for nucleotide sequences, not for binary data."},
      {"AnaCodDiffsvCat", "Binary", 3, "This function is for codon sequences, not for binary data."},
      {"AnaProtIE", "Binary", 1, "This function is for amino acid sequences, not for binary data."},
      {"AnaSubSatSteel", "Binary", 4,
       "This function is for nucleotide, amino acid or codon sequences, not for binary data."},
      // The command's own words where it has them.
      {"AnaCpG", "Binary", 1, "This function is for nucleotide sequences."},
      {"SeqCodPos3", "Binary", 2, "The sequences are not codon sequences."},
      {"PhylDistAligned", "Binary", 3,
       "Distance trees are built from nucleotide, codon or amino acid sequences, not from binary data."},
      // Two states are what these work on; the views take any data.
      {"PhylMLBinary", "Binary", 3, ""},
      {"PhylMPTwoGroup", "Binary", 2, ""},
      {"BioinfoMotifPCA", "Binary", 2, ""},
      {"SeqViewPlain", "Binary", 1, ""},
      // Commands that never read the residues of the buffer.
      {"PhylViewTree", "Binary", 3, ""},
      {"FileConvert", "Binary", 3, ""},
      // One sequence leaves the outside aligners files to align; two are
      // what they would align.
      {"AlnMAFFT", "Binary", 1, ""},
      {"AlnMAFFT", "Binary", 2, "This function is for nucleotide, amino acid or codon sequences, not for binary data."},
      {"AlnMUSCLE", "Binary", 2, "This function is for nucleotide, amino acid or codon sequences, not for binary data."},
      // Other data, and an empty buffer, are left to the command.
      {"AnaNucFreq", "NonProtein", 2, ""},
      {"AnaProtIE", "AA", 2, ""},
      {"AnaCodDiffsvCat", "Standard", 2, ""},
      {"AnaNucFreq", "Binary", 0, ""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(BinaryData::Refusal(c.sCmd, Buffer(c.sType, c.n)), c.sWords)
        << c.sCmd << " on " << c.n << " " << c.sType;
}
