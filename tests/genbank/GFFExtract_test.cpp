// GFF3 extraction against Debian's gffread on a small genome (tests/data/
// genbank/make_fixtures.py makes the files and gives the gffread command).
#include "genbank/GFFExtract.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace {

const std::string kData = std::string(ORVAK_TEST_DATA) + "/genbank/";

// name -> sequence of a FASTA file, DNA upper case.
std::map<std::string, std::string> Fasta(const std::string &path) {
  std::map<std::string, std::string> m;
  std::ifstream in(path);
  std::string line, name;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] == '>') {
      name = line.substr(1, line.find(' ') - 1);
    } else {
      m[name] += line;
    }
  }
  return m;
}

std::string Dna(std::string s) {
  for (char &c : s)
    if (c == 'U') c = 'T';
  return s;
}

struct Pieces {
  std::vector<std::string> seq, name;
  std::int32_t n = 0;
  std::string out;
  std::map<std::string, std::string> Map() const {
    std::map<std::string, std::string> m;
    for (std::size_t k = 0; k < seq.size(); ++k) m[name[k]] = Dna(seq[k]);
    return m;
  }
};

Pieces Extract(const mGFF::GFFChoice &c, const std::string &file = "gff_with_genome.gff") {
  Pieces r;
  mGFF::ParseGFF(kData + file, c, r.seq, r.name, r.n, r.out);
  return r;
}

TEST(GFFExtraction, JoinedCDSEqualGffread) {
  const Pieces r = Extract({});
  std::map<std::string, std::string> expect;
  for (const auto &[k, v] : Fasta(kData + "gff_cds_gffread.fa")) expect[k.substr(0, k.find('_'))] = v;
  ASSERT_EQ(expect.size(), 4u);
  EXPECT_EQ(r.Map(), expect);
  EXPECT_EQ(r.out, "4 CDS sequences have been extracted, with  no flanking sequences.");
}

TEST(GFFExtraction, IndividualExonsJoinToGffreadsCDSAndFlanksWiden) {
  mGFF::GFFChoice c;
  c.AsIs0Concatenate1Individual2 = 2;
  const Pieces r = Extract(c);
  const auto g = Fasta(kData + "gff_cds_gffread.fa");
  const auto m = r.Map();
  EXPECT_EQ(m.at("G1_1") + m.at("G1_2"), g.at("G1_mRNA"));
  // Minus strand: each exon reverse-complemented, in file order.
  EXPECT_EQ(m.at("G2_3") + m.at("G2_2") + m.at("G2_1"), g.at("G2_mRNA"));
  EXPECT_EQ(m.at("G3"), g.at("G3_mRNA"));
  c.iFlank = 10;
  c.AsIs0Concatenate1Individual2 = 1;
  const Pieces f = Extract(c);
  const auto fm = f.Map();
  // Flanks at both ends of the joined CDS; on the minus strand the right
  // flank comes first.
  EXPECT_EQ(fm.at("G1").substr(10, fm.at("G1").size() - 20), g.at("G1_mRNA"));
  EXPECT_EQ(fm.at("G2").substr(10, fm.at("G2").size() - 20), g.at("G2_mRNA"));
  EXPECT_EQ(f.out, "4 CDS sequences have been extracted, with 10 flanking nucleotides.");
}

TEST(GFFExtraction, IntronsOfTheirParent) {
  mGFF::GFFChoice c;
  c.sExtractWhat = "intron";
  c.iWhatIndex = 3;
  c.sIntronFrom = "mRNA";
  const Pieces r = Extract(c);
  std::map<std::string, std::string> expect;
  std::ifstream in(kData + "gff_introns.tsv");
  std::string name, seq;
  while (in >> name >> seq) expect[name] = seq;
  EXPECT_EQ(r.Map(), expect);
}

TEST(GFFExtraction, MissingGenomeOrRegionIsReported) {
  Pieces r = Extract({}, "gff_annotation.gff");
  EXPECT_EQ(r.n, 0);
  EXPECT_EQ(r.out, "The .gff file " + kData + "gff_annotation.gff does not have sequences in FASTA format appended "
                                              "at the end");
  // A feature on a sequence the genome part lacks.
  std::string text = TestSupport::ReadAll(kData + "gff_with_genome.gff");
  text.replace(text.find("chrII\tsyn\tgene"), 5, "chrIX");
  r = Pieces{};
  mGFF::GFFChoice c;
  c.sExtractWhat = "gene";
  c.iWhatIndex = 2;
  mGFF::ParseGFFText(text, "x.gff", c, r.seq, r.name, r.n, r.out);
  EXPECT_EQ(r.n, 3);
  EXPECT_NE(r.out.find("The sequence region chrIX is not in the genome part"), std::string::npos);
}

} // namespace
