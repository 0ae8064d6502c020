#include "seqdata/mAACod_Translate.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "../TestSupport.h"
#include "platform/ScriptedUi.h"
#include "seqdata/mAACod.h"
#include "util/ErrHandler.h"

namespace {

using TestSupport::ErrNum;

// Codes by NCBI table number; the row number of the table (GenCodID) is
// looked up, since the two numberings differ.
std::string LettersOfNcbi(int ncbi) {
  for (std::int16_t id = 1; id <= mAACod::kNumGenCodes; ++id) {
    if (mAACod::GetGenCodeDef(id).lNCBITable != ncbi) continue;
    GenCodeData gc;
    std::string sName;
    mAACod::SetGeneticCode(id, gc, sName);
    return gc.AA;
  }
  return {};
}

std::string Tr(const std::string &seq, int ncbi = 1, int f = 1) {
  std::int32_t len = -1;
  std::string t = mAACod::TranslateSeq(seq, static_cast<std::int32_t>(seq.size()), f, LettersOfNcbi(ncbi), len);
  EXPECT_EQ(len, static_cast<std::int32_t>(t.size()));
  return t;
}

// Every codon of A, C, G, U and the IUPAC codes under every code Biopython
// knows, against its ambiguous codon tables. Biopython reads T where the
// buffer holds U; its tables lack NCBI 34, which is checked against its
// own letters below.
TEST(Translate, EveryCodonOfEveryCodeAgreesWithBiopython) {
  std::ifstream in(std::string(ORVAK_TEST_DATA) + "/seqdata/translate_biopython.txt");
  ASSERT_TRUE(in) << "fixture missing";
  const std::string kAlpha = "ACGURYMKSWBDHVN";
  std::string line;
  int nCodes = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ls(line);
    int ncbi = 0;
    std::string expected;
    ls >> ncbi >> expected;
    ASSERT_EQ(expected.size(), 15u * 15 * 15);
    const std::string AA = LettersOfNcbi(ncbi);
    if (AA.empty()) continue; // a Biopython table that is none of our 27 codes
    ++nCodes;
    int nDiff = 0;
    for (std::size_t k = 0; k < expected.size(); ++k) {
      const char c1 = kAlpha[k / 225], c2 = kAlpha[(k / 15) % 15], c3 = kAlpha[k % 15];
      const char got = mAACod::TranslateCodon(c1, c2, c3, AA);
      if (got != expected[k] && nDiff++ < 5)
        ADD_FAILURE() << "NCBI " << ncbi << " " << c1 << c2 << c3 << ": " << got << " expected " << expected[k];
    }
    EXPECT_EQ(nDiff, 0) << "NCBI " << ncbi;
  }
  EXPECT_EQ(nCodes, 26);
  // NCBI 34 (not in Biopython 1.80): unambiguous codons read the table.
  const std::string AA34 = LettersOfNcbi(34);
  ASSERT_EQ(AA34.size(), 64u);
  for (int k = 0; k < 64; ++k)
    EXPECT_EQ(mAACod::TranslateCodon("ACGU"[k / 16], "ACGU"[(k / 4) % 4], "ACGU"[k % 4], AA34), AA34[k]);
}

TEST(Translate, SeqEdgeCases) {
  struct Case {
    const char *seq;
    int ncbi, frame;
    const char *expected;
  } cases[] = {
      {"AUGAAAUUU", 1, 1, "MKF"},  {"AUGAAAUUUG", 1, 1, "MKF"}, // a lone last site is ignored
      {"AUGUAA", 1, 1, "M"},       {"AUGUAAUAA", 1, 1, "M*"},   // one final stop dropped
      {"AAUGCCC", 1, 2, "MP"},     {"GCNAAR", 1, 1, "AK"},      {"YURAUG", 1, 1, "LM"},
      {"YURAUG", 3, 1, "XM"},      // CUN is threonine in yeast mitochondria
      {"AUMAUG", 1, 1, "IM"},      // AUA and AUC are both isoleucine
      {"AUHAUG", 1, 1, "IM"},      {"AUHAUG", 2, 1, "XM"},      {"AUNAUG", 1, 1, "XM"},
      {"GCBGGD", 1, 1, "AG"},      {"augAUG", 1, 1, "XM"},      {"---AUG", 1, 1, "-M"},
      {"A--AUG", 1, 1, "XM"},      {"AUGAUGTAA", 1, 1, "MMX"},  // T is not a base of the buffer
      {"AUGXXX", 1, 1, "MX"},      {"AUG***", 1, 1, "MX"},
      // Degenerate first and second sites resolve as the code says.
      {"YUGAUG", 1, 1, "LM"},      {"MGRAUG", 1, 1, "RM"},      {"MGAAUG", 1, 1, "RM"},
      {"MGRAUG", 2, 1, "XM"},      {"URAAUG", 11, 1, "*M"},     {"URAAUG", 1, 1, "*M"},
      {"URAAUG", 2, 1, "XM"},      {"UVAAUG", 22, 1, "*M"},     {"UVAAUG", 1, 1, "XM"},
      {"UVCAUG", 22, 1, "XM"},     {"YUAAUG", 1, 1, "LM"},      {"YAAAUG", 1, 1, "XM"},
      {"?UAAUG", 1, 1, "XM"},      {"GG?AUG", 1, 1, "GM"},
  };
  for (const Case &c : cases) EXPECT_EQ(Tr(c.seq, c.ncbi, c.frame), c.expected) << c.seq << " NCBI " << c.ncbi;
}

TEST(Translate, SeqLimitsAndFailures) {
  const std::string AA = LettersOfNcbi(1);
  std::int32_t len = 7;
  // L counts the sites used: a codon reaching beyond L is not taken.
  EXPECT_EQ(mAACod::TranslateSeq("AUGAAAUUU", 8, 1, AA, len), "MK");
  EXPECT_EQ(len, 2);
  // A translation whose only codon is a stop is empty.
  EXPECT_EQ(mAACod::TranslateSeq("UAA", 3, 1, AA, len), "");
  EXPECT_EQ(len, 0);
  EXPECT_EQ(ErrNum([&] { mAACod::TranslateSeq("AUGA", 4, 3, AA, len); }), ErrHandler::errSubscript);
  EXPECT_EQ(ErrNum([&] { mAACod::TranslateSeq("AUG", 3, 0, AA, len); }), ErrHandler::errSubscript);
  EXPECT_EQ(ErrNum([&] { mAACod::TranslateSeq("AUG", 6, 1, AA, len); }), ErrHandler::errSubscript);
  EXPECT_EQ(ErrNum([&] { mAACod::TranslateSeq("AUG", 3, 1, "KNK", len); }), ErrHandler::errInvalidArgument);
  // Byte arrays translate alike.
  const mAACod::ByteSeq b = {'A', 'A', 'U', 'G', 'C', 'C', 'C'};
  EXPECT_EQ(mAACod::TranslateSeq(b, 7, 2, AA, len), (mAACod::ByteSeq{'M', 'P'}));
}

TEST(Translate, BestFrame) {
  const std::string AA = LettersOfNcbi(1);
  struct Case {
    const char *seq;
    const char *expected;
    std::int16_t frame;
  } cases[] = {
      {"UUAUAGCCCAUG", "YSP", 2}, // frame 1 L*PM has a stop; 2 and 3 none, the lower wins
      {"AUGUAAUAA", "M*", 1},     // a stop in the last place does not count
      {"UAAUAGUGAAAA", "NSE", 2},
  };
  for (const Case &c : cases) {
    auto L = static_cast<std::int32_t>(std::string(c.seq).size());
    std::int16_t frame = 0;
    EXPECT_EQ(mAACod::TranslateBestFrame(c.seq, L, AA, frame), c.expected) << c.seq;
    EXPECT_EQ(frame, c.frame) << c.seq;
    EXPECT_EQ(L, static_cast<std::int32_t>(std::string(c.expected).size()));
  }
  std::int32_t L = 4;
  std::int16_t frame = 0;
  EXPECT_EQ(ErrNum([&] { mAACod::TranslateBestFrame("AUGA", L, AA, frame); }), ErrHandler::errSubscript);
}

class TranslateAligned : public ::testing::Test {
protected:
  // All frames free of stops and no variation to choose by: the frame
  // cannot be inferred.
  std::vector<std::string> seqs{"AAAAAAAAAAAA", "AAAAAAAAAAAA"};
  std::vector<std::string> names{"a", "b"};
  std::string AA = LettersOfNcbi(1);
  Ui::ScopedScriptedUi ui;
};

TEST_F(TranslateAligned, AskedFrameIsUsedForEverySequence) {
  seqs = {"CAUGCCCAAA", "CAUGCCGAAA"};
  ui->QueueInput("2");
  std::int32_t L = 10;
  std::string sMsg = "kept";
  ASSERT_TRUE(mAACod::TranslateAlignedSeqs(seqs, names, 2, L, AA, sMsg, 2));
  EXPECT_EQ(seqs, (std::vector<std::string>{"MPK", "MPK"}));
  EXPECT_EQ(L, 3);
  EXPECT_EQ(sMsg, "kept");

  L = 12;
  seqs = {"AAAAAAAAAAAA", "AAAAAAAAAAAA"};
  ui->QueueInput("2 please");
  ASSERT_TRUE(mAACod::TranslateAlignedSeqs(seqs, names, 2, L, AA, sMsg, 0));
  ASSERT_EQ(ui->inputPrompts.size(), 1u);
  EXPECT_EQ(ui->inputPrompts[0], "Can't infer reading frame. Which site does a complete codon start (1, 2 or 3)?");
  EXPECT_EQ(seqs[0], "KKK"); // sites 2-10 make three codons
  EXPECT_EQ(L, 3);
}

// A frame that is not 1, 2 or 3 is refused in words; Cancel and an empty
// answer end without a word (Cancel was told it chose an invalid value).
TEST_F(TranslateAligned, InvalidAnswerChangesNothing) {
  for (std::optional<std::string> answer : {std::optional<std::string>("4"), std::optional<std::string>("abc"),
                                            std::optional<std::string>(""), std::optional<std::string>()}) {
    const bool bTyped = answer && !answer->empty();
    const std::size_t nSaid = ui->messages.size();
    ui->QueueInput(answer);
    std::int32_t L = 12;
    std::string sMsg = "kept";
    const auto before = seqs;
    EXPECT_FALSE(mAACod::TranslateAlignedSeqs(seqs, names, 2, L, AA, sMsg, 0));
    EXPECT_EQ(seqs, before);
    EXPECT_EQ(L, 12);
    EXPECT_EQ(sMsg, "kept");
    ASSERT_EQ(ui->messages.size(), nSaid + (bTyped ? 1 : 0)) << answer.value_or("<cancel>");
    if (bTyped) EXPECT_EQ(ui->messages.back().sPrompt, "You have chosen an invalid value. Operation aborted.");
  }
}

TEST_F(TranslateAligned, SequencesWithStopsInAllFramesAreListed) {
  // Sequence 1 has stops in all three frames; 0 and 2 none in frame 1.
  seqs = {"AUGCCCAAAGGGCCC", "UAAGUAAGUAAGUAA", "AUGCCCAAAGGGCCC"};
  names = {"s0", "stoppy", "s2"};
  std::int32_t L = 15;
  std::string sMsg;
  ASSERT_TRUE(mAACod::TranslateAlignedSeqs(seqs, names, 3, L, AA, sMsg, 0));
  EXPECT_EQ(sMsg, "The following sequences have embedded stop codons:\r\n1 stoppy\r\n");
  EXPECT_EQ(L, static_cast<std::int32_t>(seqs[0].size()));
}

TEST(TranslateLeadingNumber, Forms) {
  EXPECT_EQ(mAACod::LeadingNumber("2"), 2);
  EXPECT_EQ(mAACod::LeadingNumber("  3x"), 3);
  EXPECT_EQ(mAACod::LeadingNumber("-1"), -1);
  EXPECT_EQ(mAACod::LeadingNumber("x2"), 0);
  EXPECT_EQ(mAACod::LeadingNumber(""), 0);
}

} // namespace
