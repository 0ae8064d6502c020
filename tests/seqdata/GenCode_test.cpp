#include "seqdata/mAACod.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <numeric>
#include <sstream>
#include <string>

#include "seqdata/AASeqUtil.h"
#include "seqdata/CodSeqUtil.h"
#include "seqdata/SeqUtil_Types.h"
#include "util/ErrHandler.h"

namespace {

// tGenCode is global: every test leaves it as it found it.
class GenCode : public ::testing::Test {
protected:
  void SetUp() override { saved_ = tGenCode; }
  void TearDown() override { tGenCode = saved_; }

  static std::string Starts(const GenCodeData &gc) {
    std::string s;
    for (std::int32_t i = 0; i < gc.lNumStart; ++i)
      s += (i ? "," : "") + std::string(gc.StartCodon[i].data(), 3);
    return s;
  }
  static int Idx(const char *codon) {
    auto b = [](char c) { return c == 'A' ? 0 : c == 'C' ? 1 : c == 'G' ? 2 : 3; };
    return 16 * b(codon[0]) + 4 * b(codon[1]) + b(codon[2]);
  }
  static void ExpectSame(const GenCodeData &a, const GenCodeData &b) {
    EXPECT_EQ(a.AA, b.AA);
    EXPECT_EQ(a.sAA3, b.sAA3);
    EXPECT_EQ(a.sCodon, b.sCodon);
    EXPECT_EQ(a.lNumStart, b.lNumStart);
    EXPECT_EQ(a.StartCodon, b.StartCodon);
    EXPECT_EQ(a.NumCodPerAA, b.NumCodPerAA);
    EXPECT_EQ(a.lNCBITable, b.lNCBITable);
    EXPECT_EQ(a.sLongName, b.sLongName);
  }

  GenCodeData saved_;
};

struct OracleRow {
  std::string sAA;
  std::string sStarts;
};

// NCBI table id -> letters in codon-index order and start codons, as
// Biopython gives them.
std::map<int, OracleRow> ReadOracle() {
  std::ifstream in(std::string(ORVAK_TEST_DATA) + "/genetic_codes.txt");
  std::map<int, OracleRow> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#')
      continue;
    std::istringstream ss(line);
    int id = 0;
    OracleRow r;
    ss >> id >> r.sAA >> r.sStarts;
    rows[id] = r;
  }
  return rows;
}

TEST_F(GenCode, EveryCodeMatchesTheNcbiTables) {
  const auto oracle = ReadOracle();
  ASSERT_GE(oracle.size(), 26u);
  const std::string sCodonsBefore = tGenCode.sCodon[0] + tGenCode.sCodon[63];
  int checked = 0;
  for (std::int16_t id = 1; id <= mAACod::kNumGenCodes; ++id) {
    SCOPED_TRACE("GenCodID " + std::to_string(id));
    GenCodeData gc = tGenCode;
    std::string sName;
    mAACod::SetGeneticCode(id, gc, sName);
    EXPECT_EQ(sName, mAACod::GetGenCodeDef(id).sShortName);
    EXPECT_EQ(gc.lNCBITable, mAACod::GetGenCodeDef(id).lNCBITable);

    // Invariants: counts agree with the letters and sum to 64; names follow
    // the letters; 1..8 start codons; codon texts untouched.
    ASSERT_EQ(gc.AA.size(), 64u);
    EXPECT_EQ(std::accumulate(gc.NumCodPerAA.begin(), gc.NumCodPerAA.end(), 0), 64);
    for (std::size_t a = 0; a < 21; ++a)
      EXPECT_EQ(gc.NumCodPerAA[a], std::count(gc.AA.begin(), gc.AA.end(), AASeqUtil::kAAOrder[a]));
    for (int k = 0; k < 64; ++k)
      EXPECT_EQ(gc.sAA3[k], AASeqUtil::kAA3Names[AASeqUtil::kAAOrder.find(gc.AA[k])]);
    EXPECT_GE(gc.lNumStart, 1);
    EXPECT_LE(gc.lNumStart, 8);
    EXPECT_EQ(gc.sCodon[0] + gc.sCodon[63], sCodonsBefore);

    auto it = oracle.find(gc.lNCBITable);
    if (it == oracle.end()) {
      // NCBI 34 is newer than the Biopython tables: the standard code with
      // UUA and UUG read as stops and UGA as Trp.
      EXPECT_EQ(gc.lNCBITable, 34);
      std::string expect = oracle.at(1).sAA;
      expect[Idx("UUA")] = '*';
      expect[Idx("UUG")] = '*';
      expect[Idx("UGA")] = 'W';
      EXPECT_EQ(gc.AA, expect);
      continue;
    }
    EXPECT_EQ(gc.AA, it->second.sAA);
    // Three mitochondrial codes keep the older start lists (AUG alone) of
    // the code table the program has always used; newer NCBI releases added
    // alternative starts there.
    if (gc.lNCBITable == 3 || gc.lNCBITable == 9 || gc.lNCBITable == 13)
      EXPECT_EQ(Starts(gc), "AUG");
    else
      EXPECT_EQ(Starts(gc), it->second.sStarts);
    ++checked;
  }
  EXPECT_EQ(checked, 26);
}

TEST_F(GenCode, StandardAndVertebrateMitochondrialDetails) {
  std::string sName = "old";
  mAACod::SetGeneticCode(1, tGenCode, sName);
  EXPECT_EQ(sName, "Standard");
  EXPECT_EQ(tGenCode.sLongName, "Standard");
  EXPECT_EQ(tGenCode.lNCBITable, 1);
  EXPECT_EQ(tGenCode.AA[0], 'K');
  EXPECT_EQ(tGenCode.AA[14], 'M');
  EXPECT_EQ(tGenCode.AA[48], '*');
  EXPECT_EQ(tGenCode.AA[56], '*');
  EXPECT_EQ(tGenCode.AA[63], 'F');
  EXPECT_EQ(tGenCode.sAA3[48], "end");
  EXPECT_EQ(Starts(tGenCode), "UUG,CUG,AUG");
  const std::array<std::uint8_t, 21> std1 = {4, 6, 2, 2, 2, 2, 2, 4, 2, 3, 6, 2, 1, 2, 4, 6, 4, 1, 2, 4, 3};
  EXPECT_EQ(tGenCode.NumCodPerAA, std1);

  mAACod::SetGeneticCode(2, tGenCode, sName);
  EXPECT_EQ(tGenCode.AA[8], '*');
  EXPECT_EQ(tGenCode.AA[10], '*');
  EXPECT_EQ(tGenCode.AA[56], 'W');
  EXPECT_EQ(tGenCode.AA[12], 'M');
  EXPECT_EQ(Starts(tGenCode), "AUU,AUC,AUA,AUG,GUG");
  const std::array<std::uint8_t, 21> mt2 = {4, 4, 2, 2, 2, 2, 2, 4, 2, 2, 6, 2, 2, 2, 4, 6, 4, 2, 2, 4, 4};
  EXPECT_EQ(tGenCode.NumCodPerAA, mt2);

  mAACod::SetGeneticCode(4, tGenCode, sName);
  EXPECT_EQ(Starts(tGenCode), "UUA,UUG,CUG,AUU,AUC,AUA,AUG,GUG");
  mAACod::SetGeneticCode(7, tGenCode, sName);
  EXPECT_EQ(tGenCode.lNCBITable, 9);
  mAACod::SetGeneticCode(27, tGenCode, sName);
  EXPECT_EQ(tGenCode.lNCBITable, 34);
  EXPECT_EQ(sName, "PycnococcusProvasoliiMT");
  mAACod::SetGeneticCode(27, tGenCode, sName); // twice: counts are replaced, not added
  EXPECT_EQ(std::accumulate(tGenCode.NumCodPerAA.begin(), tGenCode.NumCodPerAA.end(), 0), 64);
}

TEST_F(GenCode, BadCodeNumberRaisesAndChangesNothing) {
  std::string sName = "VertMtDNA";
  mAACod::SetGeneticCode(2, tGenCode, sName);
  const GenCodeData before = tGenCode;
  for (std::int16_t bad : {0, 28, -1}) {
    try {
      mAACod::SetGeneticCode(bad, tGenCode, sName);
      ADD_FAILURE() << bad;
    } catch (const OrvakError &e) {
      EXPECT_EQ(e.Number, ErrHandler::errSubscript);
    }
    ExpectSame(tGenCode, before);
    EXPECT_EQ(sName, "VertMtDNA");
  }
  SeqData d;
  d.sSeqType = "AA";
  EXPECT_THROW(mAACod::SetSeqType(tGenCode, 2, 0, d), OrvakError);
  EXPECT_EQ(d.sSeqType, "AA");
}

TEST_F(GenCode, SetSeqTypeWritesTheTypeString) {
  struct Case {
    std::int16_t type, code;
    std::string sType;
    bool bIsDNA;
  };
  const Case cases[] = {{0, 5, "NonProtein", true}, {1, 5, "AA", false}, {2, 9, "BacterialNuc", true},
                        {3, 5, "Binary", false},    {7, 5, "Binary", false}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.sType);
    std::string sName;
    mAACod::SetGeneticCode(1, tGenCode, sName);
    SeqData d;
    d.bIsDNA = true;
    d.iReadingFrame = 2;
    mAACod::SetSeqType(tGenCode, c.type, c.code, d);
    EXPECT_EQ(d.sSeqType, c.sType);
    EXPECT_EQ(d.bIsDNA, c.bIsDNA);
    EXPECT_EQ(d.iReadingFrame, 2);
    EXPECT_EQ(tGenCode.lNCBITable, c.type == 2 ? 11 : 1); // only type 2 changes the code
  }
}

TEST_F(GenCode, ReapplySeqType) {
  std::string sName;
  mAACod::SetGeneticCode(1, tGenCode, sName);
  SeqData d;
  d.bIsDNA = true;
  d.sSeqType = "BacterialNuc";
  mAACod::ReapplySeqType(tGenCode, d);
  EXPECT_EQ(tGenCode.lNCBITable, 11);
  EXPECT_EQ(d.sSeqType, "BacterialNuc");
  EXPECT_TRUE(d.bIsDNA);

  d.sSeqType = "AA";
  mAACod::ReapplySeqType(tGenCode, d);
  EXPECT_FALSE(d.bIsDNA);
  EXPECT_EQ(d.sSeqType, "AA");

  d.bIsDNA = true;
  d.sSeqType = "NonProtein";
  mAACod::ReapplySeqType(tGenCode, d);
  EXPECT_TRUE(d.bIsDNA);
  EXPECT_EQ(tGenCode.lNCBITable, 11);

  d.sSeqType = "Binary";
  mAACod::ReapplySeqType(tGenCode, d);
  EXPECT_EQ(d.sSeqType, "Binary");
  EXPECT_FALSE(d.bIsDNA);

  // Names are exact: a lower-case name is no type and changes nothing.
  for (const char *bad : {"standard", ""}) {
    const GenCodeData before = tGenCode;
    d.sSeqType = bad;
    EXPECT_THROW(mAACod::ReapplySeqType(tGenCode, d), OrvakError);
    EXPECT_EQ(d.sSeqType, bad);
    ExpectSame(tGenCode, before);
  }
}

TEST_F(GenCode, SeqTypeToCodes) {
  struct Case {
    const char *s;
    std::int16_t type, code;
  };
  // The code number comes in as 99: strings without a code leave it.
  const Case cases[] = {{"NonProtein", 0, 99}, {"AA", 1, 99},        {"VertMtDNA", 2, 2},
                        {"Standard", 2, 1},    {"standard", 2, 99},  {"Binary", 2, 99},
                        {"EchMtDNA", 2, 7},    {"PycnococcusProvasoliiMT", 2, 27}};
  for (const auto &c : cases) {
    std::int16_t type = -1, code = 99;
    SeqUtil::SeqTypeToCodes(c.s, type, code);
    EXPECT_EQ(type, c.type) << c.s;
    EXPECT_EQ(code, c.code) << c.s;
  }
}

// The type the sequence-type question proposes: amino acids for two or
// more of the letters E, F, I, L, P and Q (amino-acid codes that are no
// nucleotide code), in either case; nucleotides otherwise.
TEST(LikelyType, TwoLettersThatAreNoNucleotideCodeMakeAminoAcids) {
  using V = std::vector<std::string>;
  struct Case {
    const char *what;
    V seqs;
    const char *letters;
    std::int16_t type;
  } cases[] = {
      {"DNA with N and gaps", {"ACGTNNAC--GT", "acgtn"}, "", mAACod::kNonProtein},
      {"RNA", {"ACGUUAGC", "acguuu"}, "", mAACod::kNonProtein},
      {"every IUPAC code, both cases", {"RYKMSWBDHVN?-", "rykmswbdhvn"}, "", mAACod::kNonProtein},
      {"amino acids with X and a stop", {"MKVXLAE*", "MKV*"}, "EL", mAACod::kAminoAcid},
      {"amino acids in lower case", {"mkvlqt"}, "LQ", mAACod::kAminoAcid},
      {"the letters spread over sequences", {"ACGE", "ACGF"}, "EF", mAACod::kAminoAcid},
      {"one such letter only", {"ACGTE"}, "E", mAACod::kNonProtein},
      {"a peptide of nucleotide letters", {"GATTACA", "CAT"}, "", mAACod::kNonProtein},
      {"every letter once", {"QPLIFE"}, "EFILPQ", mAACod::kAminoAcid},
      {"binary characters with gaps and missing states", {"0110-?", "1001"}, "", mAACod::kBinary},
      {"digits beside a nucleotide", {"0110A"}, "", mAACod::kNonProtein},
      {"only gaps and missing states", {"--??"}, "", mAACod::kNonProtein},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(SeqUtil::AminoAcidOnlyLetters(c.seqs), c.letters) << c.what;
    EXPECT_EQ(SeqUtil::LikelyType(c.seqs), c.type) << c.what;
  }
  // Only the first residues are looked at in a large data set.
  V big{std::string(SeqUtil::kTypeLetterSample, 'A') + "EF"};
  EXPECT_EQ(SeqUtil::LikelyType(big), mAACod::kNonProtein);
  big[0].erase(0, 2);
  EXPECT_EQ(SeqUtil::LikelyType(big), mAACod::kAminoAcid);
}

TEST_F(GenCode, AAIndexTable) {
  const auto t = AASeqUtil::GetAAIndexTable();
  for (std::size_t i = 0; i < AASeqUtil::kAAOrder.size(); ++i)
    EXPECT_EQ(t[static_cast<unsigned char>(AASeqUtil::kAAOrder[i])], i);
  EXPECT_EQ(t['A'], 0);
  EXPECT_EQ(t['V'], 19);
  EXPECT_EQ(t['*'], 20);
  for (int c : {int{'B'}, int{'X'}, int{'-'}, int{'?'}, int{'Z'}, 0})
    EXPECT_EQ(t[c], 21) << c;
}

} // namespace
