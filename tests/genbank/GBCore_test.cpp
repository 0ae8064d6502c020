// The GenBank core against Biopython: every CDS of EMBOSS's test files and
// of NCBI-style files made by Biopython (see tests/data/genbank/
// make_fixtures.py) is cut and translated here and compared with
// location.extract and the /translation qualifier.
#include "genbank/GBExtract.h"
#include "genbank/GBFeatureList.h"
#include "genbank/GBIndex.h"
#include "genbank/GBRecord.h"
#include "platform/Progress.h"
#include "platform/ScriptedUi.h"
#include "seqdata/mAACod.h"
#include "seqdata/mAACod_Translate.h"

#include "TestSupport.h"

#include "GBTestSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <optional>
#include <fstream>
#include <map>
#include <sstream>

namespace {

using GBTest::Dna;
using GBTest::kData;
using GBTest::ReadTsv;

// Sets an environment variable for the lifetime of the object.
class ScopedEnv {
public:
  ScopedEnv(const char *name, const std::string &value) : name_(name) {
    if (const char *v = std::getenv(name)) old_ = v;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }

private:
  const char *name_;
  std::optional<std::string> old_;
};

// The 64 letters of an NCBI translation table in codon-index order.
std::string CodeLetters(int iNcbi) {
  std::int16_t id = 1;
  for (std::int16_t k = 1; k <= mAACod::kNumGenCodes; ++k)
    if (mAACod::GetGenCodeDef(k).lNCBITable == iNcbi) id = k;
  GenCodeData gc = tGenCode;
  std::string sShort;
  mAACod::SetGeneticCode(id, gc, sShort);
  return gc.AA;
}

// The CDS of every record of a file, cut by the core, in file order.
std::vector<std::pair<std::string, std::string>> CutAllCDS(const std::string &path, GBReport &report,
                                                           bool bLocationID = false) {
  GBIndexData idx;
  std::int64_t len = 0;
  bool circ = false;
  EXPECT_TRUE(mGB::IndexGBFile(path, idx, nullptr, len, circ));
  std::ifstream file(path, std::ios::binary);
  std::vector<std::pair<std::string, std::string>> out;
  for (std::int64_t i = 0; i < idx.lNumLocus; ++i) {
    const std::string rec = mGB::ReadRecordBytes(file, idx.RecordStart(i), idx.RecordEnd(i));
    GBLocus loc;
    if (!mGB::Get1Locus(rec, mGB::kKeyCDS, loc, &report)) continue;
    SeqData sd;
    for (const FeatureLoc &f : mGB::ParseFeatureLocs({loc, mGB::kKeyCDS, &report}, 3)) {
      std::string warn;
      mGB::GetFeatureSeq(f, {loc.sSeq, loc.sName, &report}, sd, bLocationID, warn, 0);
    }
    for (std::int32_t k = 0; k < sd.lNumSeq; ++k) out.emplace_back(loc.sName + "\t" + sd.sSeqName[k], sd.sSeq[k]);
  }
  return out;
}

class CDSAgainstBiopython : public ::testing::TestWithParam<std::string> {};

TEST_P(CDSAgainstBiopython, SequenceAndTranslationEqualBiopython) {
  const std::string path = kData + GetParam();
  GBReport report;
  const auto ours = CutAllCDS(path, report);
  const auto rows = ReadTsv(path + ".cds.tsv", 7);
  std::size_t k = 0, nRefused = 0, nTranslated = 0;
  for (const auto &r : rows) {
    if (r[2] == "refused") {
      ++nRefused;
      continue;
    }
    ASSERT_LT(k, ours.size()) << r[0] << " CDS " << r[1];
    EXPECT_EQ(ours[k].first.substr(0, ours[k].first.find('\t')), r[0]);
    const std::string seq = Dna(ours[k].second);
    EXPECT_EQ(seq, r[3]) << r[0] << " CDS " << r[1];
    if (!r[4].empty()) {
      const int cs = std::stoi(r[5]);
      std::int32_t n = 0;
      const std::int32_t L = static_cast<std::int32_t>(seq.size()) - (static_cast<std::int32_t>(seq.size()) - cs + 1) % 3;
      std::string rna = seq;
      for (char &c : rna)
        if (c == 'T') c = 'U';
      std::string aa = mAACod::TranslateSeq(rna, L, cs, CodeLetters(std::stoi(r[6])), n);
      aa.resize(static_cast<std::size_t>(n));
      // An alternative start codon is read as M in /translation.
      if (!aa.empty() && cs == 1 && r[4][0] == 'M') aa[0] = 'M';
      EXPECT_EQ(aa, r[4]) << r[0] << " CDS " << r[1];
      ++nTranslated;
    }
    ++k;
  }
  EXPECT_EQ(k, ours.size());
  EXPECT_GT(nTranslated, 0u);
  // Every refused location left a report line, and nothing else did.
  std::size_t nLeftOut = 0;
  for (const auto &l : report.sLines) nLeftOut += l.find("left out") != std::string::npos;
  EXPECT_EQ(nLeftOut, nRefused);
}

INSTANTIATE_TEST_SUITE_P(GenBankFiles, CDSAgainstBiopython,
                         ::testing::Values("emboss_gbbct1.gb", "emboss_gbinv1.gb", "emboss_gbrod1.gb",
                                           "emboss_gbvrt.gb", "emboss_gbpln2.gb", "ncbi_spliced.gb",
                                           "circular_mixed.gb", "isoforms.gb", "codon_start.gb"));

TEST(GenBankIndex, FindsEveryRecordAtLineStartsAcrossAnyBlockSize) {
  const std::string path = kData + "ncbi_spliced.gb";
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::int64_t> expect;
  for (std::size_t p = text.find("LOCUS  "); p != std::string::npos; p = text.find("LOCUS  ", p + 1))
    if (p == 0 || text[p - 1] == '\n') expect.push_back(static_cast<std::int64_t>(p));
  ASSERT_EQ(expect.size(), 2u);
  // Block sizes that split "LOCUS" and the feature keys in every place.
  const std::size_t at = static_cast<std::size_t>(expect[1]);
  for (std::size_t block : {std::size_t{3}, std::size_t{7}, std::size_t{64}, at - 2, at + 3, std::size_t{0}}) {
    GBIndexData idx;
    std::int64_t len = 0;
    bool circ = true;
    NullProgress prog;
    ASSERT_TRUE(mGB::IndexGBFile(path, idx, &prog, len, circ, block)) << block;
    EXPECT_EQ(idx.lLocusPos, expect) << block;
    EXPECT_EQ(idx.lFileLen, static_cast<std::int64_t>(text.size()));
    EXPECT_EQ(len, 3000);
    EXPECT_FALSE(circ);
    EXPECT_TRUE(idx.bHasCDS);
    EXPECT_FALSE(idx.bHasmRNA || idx.bHasrRNA || idx.bHastRNA || idx.bHasDloop || idx.bHasExonInFeature ||
                 idx.bHasIntronInFeature)
        << block;
    EXPECT_EQ(prog.lValue, 0);
  }
}

TEST(GenBankIndex, RefusesAFileWithoutClosingSlashes) {
  TestSupport::ScratchDir dir;
  const std::string path = (dir / "cut.gb");
  std::ifstream in(kData + "ncbi_spliced.gb", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  text.resize(text.size() - 400);
  std::ofstream(path, std::ios::binary) << text;
  Ui::ScopedScriptedUi ui;
  GBIndexData idx;
  std::int64_t len = 0;
  bool circ = false;
  EXPECT_FALSE(mGB::IndexGBFile(path, idx, nullptr, len, circ));
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_NE(ui->messages[0].sPrompt.find("missing '//' at the end"), std::string::npos);
}

TEST(GenBankIndex, CacheIsReusedOnlyForTheSameUnchangedFile) {
  TestSupport::ScratchDir dir;
  ScopedEnv cache("XDG_CACHE_HOME", (dir / "cache"));
  const std::string path = (dir / "a.gb");
  std::ifstream in(kData + "ncbi_spliced.gb", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::ofstream(path, std::ios::binary) << text;
  GBIndexData idx, back;
  std::int64_t len = 0;
  bool circ = false;
  ASSERT_TRUE(mGB::IndexGBFile(path, idx, nullptr, len, circ));
  EXPECT_FALSE(mGB::LoadIndexCache(path, back));
  ASSERT_TRUE(mGB::SaveIndexCache(idx));
  EXPECT_EQ(mGB::IndexCachePath(path).rfind((dir / "cache") + "/orvak/gbindex/", 0), 0u);
  ASSERT_TRUE(mGB::LoadIndexCache(path, back));
  EXPECT_EQ(back.lLocusPos, idx.lLocusPos);
  EXPECT_EQ(back.bHasCDS, idx.bHasCDS);
  // Another path to the same bytes has a cache of its own.
  const std::string other = (dir / "b.gb");
  std::ofstream(other, std::ios::binary) << text;
  EXPECT_FALSE(mGB::LoadIndexCache(other, back));
  // A changed file is indexed again.
  std::ofstream(path, std::ios::binary | std::ios::app) << "\n";
  EXPECT_FALSE(mGB::LoadIndexCache(path, back));
}

TEST(GenBankRecord, CrLfFileGivesTheSameRecordsAsLf) {
  GBReport r1, r2;
  const auto lf = CutAllCDS(kData + "ncbi_spliced.gb", r1, true);
  const auto crlf = CutAllCDS(kData + "ncbi_spliced_crlf.gb", r2, true);
  ASSERT_EQ(lf.size(), 10u);
  EXPECT_EQ(lf, crlf);
  EXPECT_TRUE(r1.sLines.empty());
  EXPECT_TRUE(r2.sLines.empty());
}

TEST(GenBankRecord, ReadsNameSpeciesLengthAndUnit) {
  const std::string rec = "LOCUS       AB000001     12 aa    linear   PRI 01-JAN-2000\n"
                          "SOURCE      x\n  ORGANISM  Homo sapiens\n            Eukaryota.\n"
                          "FEATURES             Location/Qualifiers\n     CDS             1..12\n"
                          "ORIGIN\n        1 mkvlaa gcwsts\n//\n";
  GBLocus loc;
  GBReport report;
  ASSERT_TRUE(mGB::Get1Locus(rec, mGB::kKeyCDS, loc, &report));
  EXPECT_EQ(loc.sName, "AB000001");
  EXPECT_EQ(loc.sSpecies, "Homo_sapiens");
  EXPECT_EQ(loc.iUnit, 2);
  EXPECT_EQ(loc.sSeq, "mkvlaagcwsts");
  EXPECT_TRUE(report.sLines.empty());
  // A wanted key that does not occur: false, no report line.
  EXPECT_FALSE(mGB::Get1Locus(rec, mGB::kKeymRNA, loc, &report));
  EXPECT_TRUE(report.sLines.empty());
}

TEST(GenBankRecord, DamagedRecordsGiveReportLines) {
  struct Case {
    std::string rec;
    bool bOk;
    std::string sLine;
  };
  const std::string head = "LOCUS       X1     10 bp    DNA\n  ORGANISM  E coli\nFEATURES\n     CDS             1..9\n";
  const Case cases[] = {
      {head + "ORIGIN\n        1 acgtacgtac\n//\n", true, ""},
      {head + "ORIGIN\n        1 acgtacgt\n//\n", true, "Observed and recorded sequences not of equal length. (8 vs. 10)"},
      {head + "        1 acgtacgtac\n//\n", false, "no ORIGIN line"},
      {head + "ORIGIN\n        1 acgtacgtac\n", false, "not ended with '//'"},
  };
  for (const auto &c : cases) {
    GBLocus loc;
    GBReport report;
    EXPECT_EQ(mGB::Get1Locus(c.rec, mGB::kKeyCDS, loc, &report), c.bOk) << c.rec;
    if (c.sLine.empty()) {
      EXPECT_TRUE(report.sLines.empty());
    } else {
      ASSERT_EQ(report.sLines.size(), 1u) << c.rec;
      EXPECT_NE(report.sLines[0].find(c.sLine), std::string::npos) << report.sLines[0];
    }
  }
}

} // namespace
