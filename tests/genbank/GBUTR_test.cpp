// 5' and 3' UTRs: the derived regions of mRNA around each CDS and a
// record's own UTR features, against Biopython's cuts of the same file
// (tests/data/genbank/make_utr_fixture.py), and the pairing rule.
#include "genbank/GBIndex.h"
#include "genbank/GBLabel.h"
#include "genbank/GBLocation.h"
#include "genbank/GBUTR.h"

#include "GBTestSupport.h"

#include <gtest/gtest.h>

namespace {

using GBTest::Dna;
using GBTest::kData;

GBIndexData IndexOf(const std::string &path) {
  GBIndexData idx;
  std::int64_t len = 0;
  bool circ = false;
  EXPECT_TRUE(mGB::IndexGBFile(path, idx, nullptr, len, circ));
  return idx;
}

TEST(UTRs, MatchBiopythonOnSplicedGenesOfBothStrands) {
  const auto idx = IndexOf(kData + "ncbi_utr.gb");
  const auto rows = GBTest::ReadTsv(kData + "ncbi_utr.tsv", 3);
  for (const bool b5 : {true, false}) {
    SCOPED_TRACE(b5 ? "5' UTR" : "3' UTR");
    std::vector<std::vector<std::string>> want;
    for (const auto &r : rows)
      if (r[0] == (b5 ? "5" : "3")) want.push_back(r);
    SeqData out;
    GBReport report;
    mGB::Naming nm;
    nm.bIncludeLocationID = true;
    nm.iLabelCode = mGB::kLabelGene;
    mGB::ExtractUTRs({idx, nullptr, &report}, out, b5, nm);
    ASSERT_EQ(out.lNumSeq, static_cast<std::int32_t>(want.size()));
    for (std::size_t k = 0; k < want.size(); ++k) {
      EXPECT_EQ(out.sSeqName[k], want[k][1]) << k;
      EXPECT_EQ(Dna(out.sSeq[k]), want[k][2]) << want[k][1];
    }
    // The CDS without an mRNA and the one whose mRNA has another locus tag;
    // the record without mRNA. The run went on past both.
    const std::string w = b5 ? "5'" : "3'";
    EXPECT_EQ(report.sLines,
              (std::vector<std::string>{"LOCUS UTR0001: 2 CDS without an mRNA that holds them; no " + w +
                                            " UTR taken from them.",
                                        "LOCUS UTR0002: no mRNA features; no " + w + " UTR taken."}));
  }
}

TEST(UTRs, NamePrefixAndNamingCode) {
  const auto idx = IndexOf(kData + "ncbi_utr.gb");
  SeqData out;
  mGB::Naming nm;
  nm.iLabelCode = mGB::kLabelLocusTag;
  nm.IncludeLOCUS1SpName2Both3 = 3;
  mGB::ExtractUTRs({idx, nullptr, nullptr}, out, false, nm);
  ASSERT_GE(out.lNumSeq, 2);
  EXPECT_EQ(out.sSeqName[0], "UTR0001_Synthetica_exonii_T_A");
  EXPECT_EQ(out.sSeqName.back(), "UTR0003_Synthetica_exonii_T_K");
}

FeatureLoc Loc(const std::string &text) {
  FeatureLoc f;
  std::string why;
  EXPECT_TRUE(mGB::ParseLocationText(text, f, why)) << why;
  return f;
}

// Which mRNA holds which CDS, and the parts of the UTR that results.
TEST(UTRs, HoldingRule) {
  struct Case {
    const char *cds, *mrna;
    bool b5, bHeld;
    const char *parts; // "a-b,c-d" of the UTR
  } cases[] = {
      {"join(101..200,301..400)", "join(51..200,301..450)", true, true, "51-100"},
      {"join(101..200,301..400)", "join(51..200,301..450)", false, true, "401-450"},
      {"join(101..200,301..400)", "join(51..60,91..200,301..450)", true, true, "51-60,91-100"},
      // Minus strand: the 5' UTR lies above the CDS.
      {"complement(join(101..200,301..400))", "complement(join(51..200,301..420,501..520))", true, true,
       "401-420,501-520"},
      {"complement(join(101..200,301..400))", "complement(join(51..200,301..420,501..520))", false, true, "51-100"},
      {"101..200", "complement(51..250)", true, false, ""},    // other strand
      {"101..200", "join(51..90,150..250)", true, false, ""},  // CDS start in an intron
      {"101..200", "join(51..150,120..250)", true, false, ""}, // exons out of order
      {"<101..200", "51..250", true, false, ""},               // CDS start unknown
      {"<101..200", "51..250", false, true, "201-250"},
      {"101..200", "101..250", true, true, ""}, // held, but no 5' UTR
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.cds) + " in " + c.mrna + (c.b5 ? " 5'" : " 3'"));
    FeatureLoc utr;
    ASSERT_EQ(mGB::UTRLocation(Loc(c.cds), Loc(c.mrna), c.b5, utr), c.bHeld);
    if (!c.bHeld) continue;
    std::string got;
    for (int i = 0; i < utr.iNumPart; ++i)
      got += (i ? "," : "") + std::to_string(utr.lFrom[i]) + "-" + std::to_string(utr.lTo[i]);
    EXPECT_EQ(got, c.parts);
  }
}

TEST(UTRs, PairingByLocusTagThenGeneThenHolding) {
  auto T = [](const char *loc, const char *gene, const char *tag) {
    return mGB::TaggedLoc{Loc(loc), gene, tag};
  };
  const std::vector<mGB::TaggedLoc> mrnas = {T("1..500", "g1", "t1"), T("1..500", "g2", ""), T("1..500", "", "")};
  EXPECT_EQ(mGB::PairedmRNA(T("101..200", "g2", "t1"), mrnas), 0); // the tag decides over the gene
  EXPECT_EQ(mGB::PairedmRNA(T("101..200", "g2", "t9"), mrnas), 1); // no tag on the second: its gene
  EXPECT_EQ(mGB::PairedmRNA(T("101..200", "g9", "t9"), mrnas), 2); // nothing shared to compare: holding
  EXPECT_EQ(mGB::PairedmRNA(T("101..200", "", ""), mrnas), 0);
  EXPECT_EQ(mGB::PairedmRNA(T("101..600", "g1", "t1"), mrnas), -1); // not held
}

} // namespace
