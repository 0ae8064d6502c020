// Exons, introns, splice junctions and flanks of spliced genes on both
// strands, cut by the drivers from an indexed file, against the pieces
// Biopython gives (tests/data/genbank/make_fixtures.py).
#include "genbank/GBDrivers.h"
#include "genbank/GBIndex.h"

#include "GBTestSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <sstream>

namespace {

using GBTest::Dna;
using GBTest::kData;
using GBTest::ReadTsv;

// kind -> (name -> sequence) from the fixture.
std::map<std::string, std::map<std::string, std::string>> Expected() {
  std::map<std::string, std::map<std::string, std::string>> m;
  std::ifstream in(kData + "ncbi_spliced.pieces.tsv");
  std::string line;
  while (std::getline(in, line)) {
    std::stringstream ss(line);
    std::string kind, name, seq;
    std::getline(ss, kind, '\t');
    std::getline(ss, name, '\t');
    std::getline(ss, seq, '\t');
    m[kind][name] = seq;
  }
  return m;
}

std::map<std::string, std::string> AsMap(const SeqData &d) {
  std::map<std::string, std::string> m;
  for (std::int32_t k = 0; k < d.lNumSeq; ++k) m[d.sSeqName[k]] = Dna(d.sSeq[k]);
  return m;
}

class SplicedPieces : public ::testing::Test {
protected:
  void SetUp() override {
    std::int64_t len = 0;
    bool circ = false;
    ASSERT_TRUE(mGB::IndexGBFile(kData + "ncbi_spliced.gb", idx, nullptr, len, circ));
    nm.bIncludeLocationID = true;
    nm.iLabelCode = 3; // /locus_tag
  }
  GBIndexData idx;
  GBReport report;
  mGB::Naming nm;
  std::map<std::string, std::map<std::string, std::string>> expect = Expected();
};

TEST_F(SplicedPieces, WholeCDSExonsAndIntronsEqualBiopython) {
  SeqData cds, exons, introns;
  std::string notes;
  mGB::WalkContext w{idx, nullptr, &report};
  mGB::ExtractFeatureSeqs(w, cds, mGB::kKeyCDS, false, nm, notes, 0);
  mGB::ExtractCDSExons(w, exons, mGB::kKeyCDS, false, nm);
  mGB::ExtractCDSIntrons(w, introns, mGB::kKeyCDS, nm);
  EXPECT_EQ(AsMap(cds), expect["cds"]);
  // Exons and introns are named by the first qualifier found (/locus_tag).
  EXPECT_EQ(AsMap(exons), expect["exon"]);
  EXPECT_EQ(AsMap(introns), expect["intron"]);
  EXPECT_TRUE(notes.empty());
  EXPECT_TRUE(report.sLines.empty());
}

TEST_F(SplicedPieces, JunctionsAndFlanksEqualBiopython) {
  SeqData donor, acceptor, eej, up, down;
  mGB::WalkContext w{idx, nullptr, &report};
  mGB::ExtractExonIntronJunctions(w, donor, acceptor, 5, 12, mGB::kKeyCDS, nm);
  mGB::ExtractExonExonJunctions(w, eej, 6, 6, mGB::kKeyCDS, nm, false);
  mGB::ExtractUpstreamOfCDS(w, up, mGB::kKeyCDS, 50, true);
  mGB::ExtractDownstreamOfCDS(w, down, mGB::kKeyCDS, 50, true);
  EXPECT_EQ(AsMap(donor), expect["donor"]);
  EXPECT_EQ(AsMap(acceptor), expect["acceptor"]);
  EXPECT_EQ(AsMap(eej), expect["eej"]);
  EXPECT_EQ(AsMap(up), expect["up"]);
  EXPECT_EQ(AsMap(down), expect["down"]);
  EXPECT_EQ(up.lNumSeq, 10);
}

} // namespace
