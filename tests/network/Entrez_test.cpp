// Entrez request addresses, the reading of search replies, identifier
// ranges, gene regions and the whole request against a local stand-in of
// the E-utilities.
#include "network/Entrez.h"

#include "EntrezSuite.h"
#include "TestSupport.h"
#include "platform/ScriptedUi.h"

#include <gtest/gtest.h>

namespace {

TEST(EntrezText, SearchTermBlanksAndCommas) {
  std::string t = "ZFX  AND   Homo";
  EXPECT_EQ(Entrez::FormatSearchTerm(t), "ZFX+AND+Homo");
  EXPECT_EQ(t, "ZFX AND Homo"); // the collapse is written back
  t = "ZFX AND Homo AND Nature[JOUR]";
  EXPECT_EQ(Entrez::FormatSearchTerm(t), "ZFX+AND+Homo+AND+Nature[JOUR]");
  t = "ZFX, SRY";
  EXPECT_EQ(Entrez::FormatSearchTerm(t), "ZFX+OR++SRY");
}

TEST(EntrezText, IdentifierRanges) {
  const std::pair<const char *, const char *> cases[] = {
      {"220967873, 194473641", "220967873,194473641"},
      {"AB000100-AB000102", "AB000100,AB000101,AB000102"},
      {"AB000100-AB000101", "AB000100,AB000101"},
      {"A-B", "A,B"},
      {"100-103", "100,101,102,103"},
      {"AB000105-AB000100", "AB000105,AB000100"},
      {"X1, AB098-AB101 ,Y", "X1,AB098,AB099,AB100,AB101,Y"},
  };
  for (const auto &[in, out] : cases) EXPECT_EQ(Entrez::ExpandUIDRange(in), out) << in;
}

TEST(EntrezText, SearchReplies) {
  std::string ids = "kept";
  std::int64_t n = 0;
  const std::string indented = "<eSearchResult>\n\t<Count>3</Count>\n\t<RetMax>3</RetMax>\n\t<IdList>\n"
                               "\t\t<Id>11</Id>\n\t\t<Id>22</Id>\r\n\t\t<Id>33</Id>\n\t</IdList>\n</eSearchResult>";
  ASSERT_TRUE(Entrez::GetIDList(indented, ids, n));
  EXPECT_EQ(ids, "11,22,33");
  EXPECT_EQ(n, 3);
  ASSERT_TRUE(Entrez::GetIDList("<Count>1</Count><RetMax>1</RetMax><IdList><Id>7</Id></IdList>", ids, n));
  EXPECT_EQ(ids, "7");
  // Nothing found, and replies that are no search result, leave the list.
  ids = "kept";
  EXPECT_FALSE(Entrez::GetIDList("<Count>0</Count><RetMax>0</RetMax><IdList/>", ids, n));
  EXPECT_FALSE(Entrez::GetIDList("<html><body>Service unavailable</body></html>", ids, n));
  EXPECT_FALSE(Entrez::GetIDList("<Count>2</Count>", ids, n));
  EXPECT_EQ(ids, "kept");
}

TEST(EntrezText, AddressesEncodeEveryValue) {
  Entrez::Hosts h;
  h.sBaseURL = "https://e.test/entrez/eutils/";
  EXPECT_EQ(Entrez::FetchURL(h, "nuccore", "220967873", "GB"),
            "https://e.test/entrez/eutils/efetch.fcgi?db=nuccore&id=220967873&rettype=GB");
  // Text the user typed can't add parameters of its own.
  EXPECT_EQ(Entrez::FetchURL(h, "nuccore", "1&rettype=xml,2", "GB"),
            "https://e.test/entrez/eutils/efetch.fcgi?db=nuccore&id=1%26rettype%3Dxml,2&rettype=GB");
  Entrez::Query q;
  q.sTerm = "ZFX  AND Nature[JOUR]&x=1";
  q.bGeneral = true;
  EXPECT_EQ(Entrez::SearchURL(h, q, 100), "https://e.test/entrez/eutils/esearch.fcgi?db=nuccore"
                                           "&term=ZFX+AND+Nature%5BJOUR%5D%26x%3D1&retmax=100");
}

TEST(EntrezText, HostsFromSettings) {
  TestSupport::ScratchDir dir;
  const std::string ini = dir.Write("network.ini", "EutilsBase = http://127.0.0.1:8080/entrez/eutils\n"
                                                   "NucViewerBase=file:///etc/\n");
  const Entrez::Hosts h = Entrez::LoadHosts(ini);
  EXPECT_EQ(h.sBaseURL, "http://127.0.0.1:8080/entrez/eutils/");
  EXPECT_EQ(h.sViewerURL, Entrez::Hosts{}.sViewerURL); // only web addresses are taken
  EXPECT_EQ(Entrez::LoadHosts(dir / "missing.ini").sBaseURL, Entrez::Hosts{}.sBaseURL);
}

TEST(EntrezText, GeneRegions) {
  Entrez::Hosts h;
  h.sViewerURL = "https://v.test/nuccore/";
  bool bMarker = false;
  const std::string text = "1. ZFX\nAnnotation: Chromosome 17 NC_000017.11 (120..340, complement)\nID: 1\n\n"
                           "2. X\nAnnotation: Chromosome X NC_000023.11 (5..90)\r\nID: 2\n"
                           "3. Y\nAnnotation: unplaced\n";
  const auto urls = Entrez::GeneRegionURLs(h, text, bMarker);
  EXPECT_TRUE(bMarker);
  ASSERT_EQ(urls.size(), 2u);
  EXPECT_EQ(urls[0], "https://v.test/nuccore/NC_000017.11?report=fasta&log$=seqview&format=text&from=120&to=340"
                     "&strand=true");
  EXPECT_EQ(urls[1], "https://v.test/nuccore/NC_000023.11?report=fasta&log$=seqview&format=text&from=5&to=90"
                     "&strand=true");
  EXPECT_TRUE(Entrez::GeneRegionURLs(h, "no markers", bMarker).empty());
  EXPECT_FALSE(bMarker);
}

TEST(EntrezText, RecordsAreRecognisedByTheirStart) {
  EXPECT_EQ(Entrez::DocKind("gb"), 0);
  EXPECT_EQ(Entrez::DocKind("GenBank"), 0);
  EXPECT_EQ(Entrez::DocKind("fasta"), 1);
  EXPECT_EQ(Entrez::DocKind("xml"), -1);
  EXPECT_TRUE(Entrez::LooksLikeRecords("\nLOCUS       AB000100", 0));
  EXPECT_TRUE(Entrez::LooksLikeRecords(">NM_000001.1 no gi any more\nACGT", 1));
  EXPECT_FALSE(Entrez::LooksLikeRecords("<html>LOCUS", 0));
  EXPECT_FALSE(Entrez::LooksLikeRecords("<html>>x", 1));
  EXPECT_FALSE(Entrez::LooksLikeRecords("   \n", 1));
}

class EntrezServer : public NetTest::EntrezSuite {
protected:
  void SetUp() override {
    EntrezSuite::SetUp();
    hosts_.sBaseURL = Base();
    Entrez::Current() = Entrez::Handoff{};
  }
  TestSupport::ScratchDir scratch_;
  std::string out_ = scratch_ / "fetched.txt";
  Entrez::Hosts hosts_;
};

TEST_F(EntrezServer, SearchThenFetchFasta) {
  Entrez::Query q;
  q.sTerm = "ZFX AND Homo";
  q.bGeneral = true;
  q.sDocType = "FASTA";
  q.sDispMax = "2.5"; // halves go to even
  const Entrez::Result r = Entrez::DoEntrezQuery(hosts_, q, false, Net::Options{}, out_);
  ASSERT_EQ(r.kind, Entrez::Result::Done) << r.sMessage;
  EXPECT_NE(Log().find("esearch.fcgi?db=nuccore&term=ZFX+AND+Homo&retmax=2\n"), std::string::npos);
  EXPECT_NE(Log().find("efetch.fcgi?db=nuccore&id=AB000100,AB000101&rettype=FASTA\n"), std::string::npos);
  EXPECT_TRUE(Entrez::Current().bReady);
  EXPECT_TRUE(Entrez::Current().bFasta);
  EXPECT_EQ(Entrez::Current().sFile, out_);
  EXPECT_EQ(TestSupport::ReadAll(out_).substr(0, 12), ">AB000100.1 ");
}

TEST_F(EntrezServer, IdentifierRangeFetchedAsGenBank) {
  Entrez::Query q;
  q.sTerm = "AB000100-AB000102";
  const Entrez::Result r = Entrez::DoEntrezQuery(hosts_, q, false, Net::Options{}, out_);
  ASSERT_EQ(r.kind, Entrez::Result::Done) << r.sMessage;
  EXPECT_EQ(Log(), "/entrez/eutils/efetch.fcgi?db=nuccore&id=AB000100,AB000101,AB000102&rettype=GB\n");
  EXPECT_FALSE(Entrez::Current().bFasta);
  EXPECT_EQ(TestSupport::ReadAll(out_).substr(0, 5), "LOCUS");
}

TEST_F(EntrezServer, FormOnlySendsOnlyTheSearch) {
  Entrez::Query q;
  q.sTerm = "220967873";
  Entrez::Result r = Entrez::DoEntrezQuery(hosts_, q, true, Net::Options{}, out_);
  EXPECT_EQ(r.kind, Entrez::Result::FormOnly);
  EXPECT_EQ(r.sFetchURL, hosts_.sBaseURL + "efetch.fcgi?db=nuccore&id=220967873&rettype=GB");
  EXPECT_EQ(Log(), "");
  q.bGeneral = true;
  q.sTerm = "ZFX";
  r = Entrez::DoEntrezQuery(hosts_, q, true, Net::Options{}, out_);
  EXPECT_EQ(r.kind, Entrez::Result::FormOnly);
  EXPECT_EQ(r.sFetchURL, hosts_.sBaseURL + "efetch.fcgi?db=nuccore&id=AB000100,AB000101&rettype=GB");
  EXPECT_EQ(Log().find("efetch"), std::string::npos);
  EXPECT_FALSE(Entrez::Current().bReady);
}

TEST_F(EntrezServer, RefusedInputSendsNothing) {
  Ui::ScopedScriptedUi ui;
  Entrez::Query q;
  q.sTerm = "   ";
  EXPECT_EQ(Entrez::RunAndTell(hosts_, q, false, Net::Options{}, out_).kind, Entrez::Result::Refused);
  EXPECT_TRUE(ui->messages.empty());
  q.sTerm = "X";
  q.sDispMax = "many";
  EXPECT_EQ(Entrez::RunAndTell(hosts_, q, false, Net::Options{}, out_).kind, Entrez::Result::Refused);
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt, "Please enter the maximum number of sequences.");
  EXPECT_EQ(Log(), "");
}

// Every way of getting nothing usable: the user is told, the hand-off and
// the output file are left as if nothing had been asked.
TEST_F(EntrezServer, NothingUsableIsReportedAndHandsNothingOver) {
  struct Case {
    bool bGeneral;
    const char *term;
    const char *docType;
    const char *message;
  };
  const Case cases[] = {
      {true, "none", "GB", "No sequence has been retrieved."},
      {true, "htmlpage", "GB", "No sequence has been retrieved."},
      {false, "htmlpage", "GB", "No sequence has been retrieved."},
      {false, "X", "xml", "Not yet implemented. Let me know if you need it badly."},
      {false, "error", "GB", "The server refused the request (status 500)."},
      {false, "cut", "FASTA", "The transfer failed: "},
  };
  for (const Case &c : cases) {
    Ui::ScopedScriptedUi ui;
    Entrez::Query q;
    q.bGeneral = c.bGeneral;
    q.sTerm = c.term;
    q.sDocType = c.docType;
    const Entrez::Result r = Entrez::RunAndTell(hosts_, q, false, Net::Options{}, out_);
    EXPECT_NE(r.kind, Entrez::Result::Done) << c.term;
    ASSERT_EQ(ui->messages.size(), 1u) << c.term;
    EXPECT_EQ(ui->messages[0].sPrompt.rfind(c.message, 0), 0u) << ui->messages[0].sPrompt;
    EXPECT_FALSE(Entrez::Current().bReady);
    EXPECT_FALSE(std::filesystem::exists(out_)) << c.term;
  }
  // A search that found nothing is not followed by a fetch of its words.
  EXPECT_EQ(Log().find("id=none"), std::string::npos);
}

} // namespace
