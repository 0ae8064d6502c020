// The gene and LOCUS tables against the qualifiers Biopython reads from
// the same files (tests/data/genbank/make_fixtures.py).
#include "genbank/GBIndex.h"
#include "genbank/GBTables.h"

#include "TestSupport.h"

#include "GBTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using GBTest::Dna;
using GBTest::kData;
using GBTest::ReadTsv;

std::vector<std::string> Lines(const std::string &s) {
  std::vector<std::string> out;
  std::size_t p = 0;
  for (std::size_t q; (q = s.find("\r\n", p)) != std::string::npos; p = q + 2) out.push_back(s.substr(p, q - p));
  return out;
}

std::string Cell(const std::string &line, std::size_t a, std::size_t w) {
  std::string s = line.size() > a ? line.substr(a, w) : "";
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

GBIndexData Index(const std::string &name) {
  GBIndexData idx;
  std::int64_t len = 0;
  bool circ = false;
  EXPECT_TRUE(mGB::IndexGBFile(kData + name, idx, nullptr, len, circ));
  return idx;
}

// The gene table of a file against <file>.genes.tsv: the record name and
// organism of each section, and every column of every row.
void GeneRowsEqualBiopython(const std::string &file) {
  std::string out;
  mGB::ListGeneInfo(Index(file), out, nullptr);
  const auto lines = Lines(out);
  const auto rows = ReadTsv(kData + file + ".genes.tsv");
  // Rows follow the column header of their record's section.
  std::vector<std::string> got;
  std::string organism;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind("GeneName    Locus_Tag", 0) == 0) {
      organism = lines[i - 2] + "\t" + lines[i - 1];
      for (std::size_t j = i + 1; j < lines.size() && !lines[j].empty(); ++j)
        if (lines[j] != "No coding sequences annotated for this LOCUS") got.push_back(organism + "\n" + lines[j]);
    }
  }
  ASSERT_EQ(got.size(), rows.size());
  const std::size_t at[] = {0, 12, 27, 44, 51}, width[] = {12, 15, 17, 7, 40};
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const auto &r = rows[k];
    const std::string org = got[k].substr(0, got[k].find('\n'));
    const std::string row = got[k].substr(got[k].find('\n') + 1);
    EXPECT_EQ(org, r[0] + "\t" + r[1]);
    const std::string expect[] = {r[3], r[4], r[5], "", r[7]};
    for (int c : {0, 1, 2, 4}) {
      // Values of one qualifier line; longer ones continue and are cut.
      if (expect[c].size() > 45) continue;
      EXPECT_EQ(Cell(row, at[c], width[c]), expect[c].substr(0, width[c])) << r[0] << " CDS " << r[2] << " col " << c;
    }
    EXPECT_EQ(Cell(row, at[3], width[3]), "    " + r[6]) << r[0] << " CDS " << r[2];
  }
}

// The LOCUS table of a file against <file>.loci.tsv; where the fixture
// has the further columns (isolation source to submitters), those too.
void LocusRowsEqualBiopython(const std::string &file) {
  std::string out;
  mGB::ListLocusInfo(Index(file), out, nullptr);
  const auto lines = Lines(out);
  const auto rows = ReadTsv(kData + file + ".loci.tsv");
  ASSERT_EQ(lines.size(), rows.size() + 1);
  const std::string &head = lines[0];
  auto Col = [&](const char *t) { return head.find(t); };
  const std::size_t tax = Col("Taxon_info");
  ASSERT_NE(tax, std::string::npos);
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const auto &r = rows[k];
    const std::string &row = lines[k + 1];
    EXPECT_EQ(Cell(row, 0, 12), r[0]);
    EXPECT_EQ(Cell(row, 12, 11), r[1]);
    EXPECT_EQ(Cell(row, 23, 55), r[2].substr(0, 55));
    if (Col("Strain") != std::string::npos) EXPECT_EQ(Cell(row, Col("Strain"), 40), r[3].substr(0, 40)) << r[0];
    if (Col("Country") != std::string::npos) EXPECT_EQ(Cell(row, Col("Country"), 60), r[4].substr(0, 60)) << r[0];
    if (Col("Isolate") != std::string::npos) EXPECT_EQ(Cell(row, Col("Isolate"), 60), r[5].substr(0, 59)) << r[0];
    const std::string lineage = row.substr(tax, row.find(' ', tax) - tax);
    EXPECT_EQ(lineage, r[6]) << r[0];
    if (r.size() < 15) continue;
    struct More {
      const char *title;
      std::size_t width, cut, field;
    } more[] = {{"Isolation", 60, 59, 7}, {"Host", 40, 40, 8},  {"Col_Date", 15, 15, 9},
                {"Serotype", 9, 9, 10},   {"Col_by", 30, 30, 11}, {"Note", 120, 120, 12}};
    for (const auto &m : more) {
      ASSERT_NE(Col(m.title), std::string::npos) << m.title;
      EXPECT_EQ(Cell(row, Col(m.title), m.width), r[m.field].substr(0, m.cut)) << r[0] << " " << m.title;
    }
    // Agency and submitters follow the lineage and its blank.
    const std::size_t agency = tax + lineage.size() + 1;
    EXPECT_EQ(Cell(row, agency, 60), r[13].substr(0, 59)) << r[0];
    EXPECT_EQ(Cell(row, agency + 60, 120), r[14].substr(0, 119)) << r[0];
  }
}

class TablesAgainstBiopython : public ::testing::TestWithParam<std::string> {};

TEST_P(TablesAgainstBiopython, GeneRowsCarryTheCDSQualifiers) { GeneRowsEqualBiopython(GetParam()); }

TEST_P(TablesAgainstBiopython, LocusRowsCarryTheSourceQualifiers) { LocusRowsEqualBiopython(GetParam()); }

INSTANTIATE_TEST_SUITE_P(GenBankFiles, TablesAgainstBiopython,
                         ::testing::Values("emboss_gbbct1.gb", "emboss_gbinv1.gb", "emboss_gbrod1.gb",
                                           "emboss_gbvrt.gb", "ncbi_spliced.gb"));

// CDS without /translation followed by the mRNA or ncRNA of the next gene:
// every row keeps its own CDS's qualifiers.
TEST(GeneInfoTable, EachRowFromItsOwnCDS) { GeneRowsEqualBiopython("isoforms.gb"); }

// Isolates with every source column of the table, the submitting agency
// and the submitters.
TEST(LocusInfoTable, EveryColumnOfIsolates) { LocusRowsEqualBiopython("isolates.gb"); }

TEST(GeneInfoTable, RecordWithoutCDSAndPseudogeneRows) {
  const std::string rec =
      "LOCUS       X1        20 bp    DNA\nDEFINITION  x.\nSOURCE      E. coli\n  ORGANISM  Escherichia coli\n"
      "            Bacteria; Escherichia.\nFEATURES             Location/Qualifiers\n"
      "     source          1..20\nORIGIN\n        1 acgtacgtac gtacgtacgt\n//\n";
  std::string out = mGB::GeneInfoOfRecord(rec, nullptr);
  EXPECT_EQ(out, "X1\r\nEscherichia_coli\r\nGeneName    Locus_Tag      Protein_ID       Pseudo Product\r\n"
                 "No coding sequences annotated for this LOCUS\r\n\r\n");
  std::string withCds = rec;
  withCds.replace(withCds.find("ORIGIN"), 0,
                  "     CDS             1..9\n                     /locus_tag=\"ABCDEFGHIJKLMNOPQ\"\n"
                  "                     /pseudo\n     gene            10..20\n                     /gene=\"yyy\"\n"
                  "     CDS             10..20\n                     /product=\"translation initiation factor\"\n"
                  "                     /protein_id=\"NP_1.1\"\n                     /translation=\"MK\"\n");
  out = mGB::GeneInfoOfRecord(withCds, nullptr);
  const auto lines = Lines(out);
  ASSERT_EQ(lines.size(), 6u);
  // The locus tag is cut to its 15 characters; the pseudogene has no
  // translation and ends at the next gene feature.
  EXPECT_EQ(lines[3], "Missing     ABCDEFGHIJKLMNOMissing              Y  Missing                                 ");
  EXPECT_EQ(lines[4], "Missing     Missing        NP_1.1               N  translation initiation factor           ");
}

} // namespace

namespace {

TEST(LocusInfoTable, SubmittersAgencyAndOptionalColumns) {
  TestSupport::ScratchDir dir;
  const std::string rec =
      "LOCUS       AB000001     20 bp    DNA     linear   VRL 01-JAN-2000\n"
      "DEFINITION  x.\nACCESSION   AB000001\nSOURCE      Escherichia coli\n  ORGANISM  Escherichia coli\n"
      "            Bacteria; Pseudomonadota; Gammaproteobacteria; Enterobacterales;\n"
      "            Enterobacteriaceae; Escherichia.\n"
      "REFERENCE   1  (bases 1 to 20)\n  AUTHORS   Xx,A., Yy,B. and Zz,C.\n  TITLE     Direct Submission\n"
      "  JOURNAL   Submitted (01-JAN-2000) Dept A, Inst B, Street C, Town D\n"
      "FEATURES             Location/Qualifiers\n     source          1..20\n"
      "                     /organism=\"Escherichia coli\"\n                     /strain=\"K-12\n"
      "                     substr. MG1655\"\n                     /country=\"Norway\"\n"
      "     CDS             1..9\n                     /note=\"only on a CDS\"\n"
      "ORIGIN\n        1 acgtacgtac gtacgtacgt\n//\n";
  const std::string path = dir.Write("a.gb", rec);
  GBIndexData idx;
  std::int64_t len = 0;
  bool circ = false;
  ASSERT_TRUE(mGB::IndexGBFile(path, idx, nullptr, len, circ));
  std::string out;
  mGB::ListLocusInfo(idx, out, nullptr);
  const auto lines = Lines(out);
  ASSERT_EQ(lines.size(), 2u);
  const std::string &head = lines[0];
  const std::string &row = lines[1];
  // Strain, Country and Note columns (the note stands only on a CDS).
  ASSERT_NE(head.find("Note"), std::string::npos);
  EXPECT_EQ(Cell(row, head.find("Note"), 120), "missing");
  // A strain value that goes on to a second line ends the source reading.
  EXPECT_EQ(Cell(row, head.find("Strain"), 40), "K-1");
  EXPECT_EQ(Cell(row, head.find("Country"), 60), "missing");
  const std::size_t tax = head.find("Taxon_info");
  EXPECT_EQ(row.substr(tax), "Gammaproteobacteria;Enterobacterales;Enterobacteriaceae;Escherichia "
                             "Dept_A,Inst_B" + std::string(60 - 13, ' ') + "Xx,A.,Yy,B.,Zz,C." +
                                 std::string(120 - 17, ' '));
}

} // namespace
