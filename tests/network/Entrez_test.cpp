// Entrez request addresses, the reading of search replies, identifier
// ranges, gene regions and the whole request against a local stand-in of
// the E-utilities.
#include "network/Entrez.h"

#include "EntrezSuite.h"
#include "TestSupport.h"
#include "platform/Progress.h"
#include "platform/ScriptedUi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <sstream>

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
  const std::string ini = dir.Write("network.ini", "EutilsBase = http://127.0.0.1:8080/entrez/eutils\n");
  EXPECT_EQ(Entrez::LoadHosts(ini).sBaseURL, "http://127.0.0.1:8080/entrez/eutils/");
  // Only web addresses are taken.
  const std::string bad = dir.Write("bad.ini", "EutilsBase=file:///etc/\n");
  EXPECT_EQ(Entrez::LoadHosts(bad).sBaseURL, Entrez::Hosts{}.sBaseURL);
  EXPECT_EQ(Entrez::LoadHosts(dir / "missing.ini").sBaseURL, Entrez::Hosts{}.sBaseURL);
}

// Each region is asked of the service on its own strand: the minus strand
// of a "complement" location as strand 2, the plus strand as strand 1,
// both with the plus strand's numbers.
TEST(EntrezText, GeneRegions) {
  Entrez::Hosts h;
  h.sBaseURL = "https://e.test/entrez/eutils/";
  bool bMarker = false;
  const std::string text = "1. ZFX\nAnnotation: Chromosome 17 NC_000017.11 (120..340, complement)\nID: 1\n\n"
                           "2. X\nAnnotation: Chromosome X NC_000023.11 (5..90)\r\nID: 2\n"
                           "3. Y\nAnnotation: unplaced\n"
                           "4. Z\nAnnotation: Chromosome 1 NC_000001.11 (7..x9)\n";
  const auto regions = Entrez::GeneRegions(text, bMarker);
  EXPECT_TRUE(bMarker);
  ASSERT_EQ(regions.size(), 2u); // none without NC_, none with a number that is not one
  EXPECT_EQ(regions[0].sAccession, "NC_000017.11");
  EXPECT_EQ(regions[0].lFrom, 120);
  EXPECT_EQ(regions[0].lTo, 340);
  EXPECT_TRUE(regions[0].bMinus);
  EXPECT_FALSE(regions[1].bMinus);
  const auto urls = Entrez::GeneRegionURLs(h, text, bMarker);
  ASSERT_EQ(urls.size(), 2u);
  EXPECT_EQ(urls[0], "https://e.test/entrez/eutils/efetch.fcgi?db=nuccore&id=NC_000017.11&rettype=fasta"
                     "&seq_start=120&seq_stop=340&strand=2");
  EXPECT_EQ(urls[1], "https://e.test/entrez/eutils/efetch.fcgi?db=nuccore&id=NC_000023.11&rettype=fasta"
                     "&seq_start=5&seq_stop=90&strand=1");
  EXPECT_TRUE(Entrez::GeneRegionURLs(h, "no markers", bMarker).empty());
  EXPECT_FALSE(bMarker);
}

// Ranges are counted without being written out; a list of more records
// than the service returns in one request is refused before anything is
// expanded, the limit itself is taken.
TEST(EntrezText, IdentifierCountsAndTheirLimit) {
  const std::pair<const char *, std::int64_t> counts[] = {
      {"220967873, 194473641", 2}, {"AB000100-AB000102", 3}, {"AB000100-AB000101", 2}, {"A-B", 2},
      {"100-103", 4},              {"AB000105-AB000100", 2}, {"X1, AB098-AB101 ,Y", 6}, {"AB1-AB99999999999", 99999999999},
      {"x", 1},
  };
  for (const auto &[text, n] : counts) {
    EXPECT_EQ(Entrez::CountUIDs(text), n) << text;
    if (n > 10) continue;
    const std::string out = Entrez::ExpandUIDRange(text);
    EXPECT_EQ(std::count(out.begin(), out.end(), ',') + 1, n) << text;
  }
  EXPECT_EQ(Entrez::CountUIDs("A1-A999999999999999999,B1-B999999999999999999"), 2 * 999999999999999999);
  std::string huge = "A1-A999999999999999999";
  for (int i = 0; i < 9; ++i) huge += ",A1-A999999999999999999";
  EXPECT_EQ(Entrez::CountUIDs(huge), std::numeric_limits<std::int64_t>::max()); // saturates
  EXPECT_EQ(Entrez::kMaxIDsPerRequest, 10000);
  const std::string atLimit = Entrez::ExpandUIDRange("AB00001-AB10000");
  EXPECT_EQ(std::count(atLimit.begin(), atLimit.end(), ','), 9999);
  EXPECT_EQ(atLimit.substr(atLimit.size() - 15), "AB09999,AB10000");
  try {
    Entrez::ExpandUIDRange("AB00001-AB10001");
    ADD_FAILURE() << "one identifier over the limit was written out";
  } catch (const OrvakError &e) {
    EXPECT_EQ(e.Description, Entrez::TooManyIDs(10001));
  }
  EXPECT_EQ(TestSupport::ErrNum([] { Entrez::ExpandUIDRange("AB1-AB99999999999"); }), 5);
  EXPECT_EQ(Entrez::TooManyIDs(99999999999),
            "The identifiers ask for 99999999999 records, more than the 10000 that the Entrez service returns in "
            "one request. Please ask for at most 10000 at a time.");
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
  q.sDispMax = " 2e0 "; // 2, exactly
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
  EXPECT_EQ(ui->messages[0].sPrompt,
            "Please enter the maximum number of sequences: a whole number from 1 to 10000; \"many\" is not.");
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

// A range of billions is refused at once with the limit named, before
// any request; a list at the limit goes to the service as a form.
TEST_F(EntrezServer, IdentifierListsBeyondOneRequestAreRefused) {
  Ui::ScopedScriptedUi ui;
  Entrez::Query q;
  q.sTerm = "AB1-AB99999999999";
  const auto t0 = std::chrono::steady_clock::now();
  Entrez::Result r = Entrez::RunAndTell(hosts_, q, true, Net::Options{}, out_);
  // Nothing written out: the list of 1e11 names would take hours.
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(60));
  EXPECT_EQ(r.kind, Entrez::Result::Refused);
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt, Entrez::TooManyIDs(99999999999));
  q.sTerm = "AB00001-AB10001";
  EXPECT_EQ(Entrez::DoEntrezQuery(hosts_, q, false, Net::Options{}, out_).kind, Entrez::Result::Refused);
  EXPECT_EQ(Log(), "");

  q.sTerm = "AB00001-AB10000";
  q.sDocType = "FASTA";
  r = Entrez::DoEntrezQuery(hosts_, q, false, Net::Options{}, out_);
  ASSERT_EQ(r.kind, Entrez::Result::Done) << r.sMessage;
  EXPECT_EQ(Log().rfind("POST /entrez/eutils/efetch.fcgi?db=nuccore&id=AB00001,AB00002,", 0), 0u) << Log().substr(0, 80);
  EXPECT_NE(Log().find(",AB09999,AB10000&rettype=FASTA\n"), std::string::npos);
  // The form shown by Form URL is still the whole address.
  EXPECT_EQ(r.sFetchURL.rfind(hosts_.sBaseURL + "efetch.fcgi?db=nuccore&id=AB00001,AB00002,", 0), 0u);
}

TEST_F(EntrezServer, SearchMaximumBeyondOneRequestIsRefused) {
  Entrez::Query q;
  q.bGeneral = true;
  q.sTerm = "ZFX";
  q.sDispMax = "10001";
  Entrez::Result r = Entrez::DoEntrezQuery(hosts_, q, true, Net::Options{}, out_);
  EXPECT_EQ(r.kind, Entrez::Result::Refused);
  EXPECT_EQ(r.sMessage, "Please enter a maximum number of sequences of at most 10000, the most that the Entrez "
                        "service returns in one request.");
  EXPECT_EQ(Log(), "");
  q.sDispMax = "10000";
  r = Entrez::DoEntrezQuery(hosts_, q, true, Net::Options{}, out_);
  EXPECT_EQ(r.kind, Entrez::Result::FormOnly);
  EXPECT_NE(Log().find("&retmax=10000\n"), std::string::npos);
}

// A search for fewer than one record is refused with the value typed,
// before any request (it went out as retmax=-5). Identifier requests carry
// no maximum, so the box does not stop them.
TEST_F(EntrezServer, SearchMaximumBelowOneIsRefused) {
  Entrez::Query q;
  q.bGeneral = true;
  q.sTerm = "ZFX";
  for (const char *typed : {"-5", " 0 "}) {
    Ui::ScopedScriptedUi ui;
    q.sDispMax = typed;
    const Entrez::Result r = Entrez::RunAndTell(hosts_, q, true, Net::Options{}, out_);
    EXPECT_EQ(r.kind, Entrez::Result::Refused) << typed;
    ASSERT_EQ(ui->messages.size(), 1u) << typed;
    std::string shown = typed;
    shown.erase(0, shown.find_first_not_of(' '));
    shown.erase(shown.find_last_not_of(' ') + 1);
    EXPECT_EQ(ui->messages[0].sPrompt,
              "The maximum number of sequences is " + shown + "; please enter a whole number of at least 1.");
  }
  // A count with decimals, or past the 32-bit range, is no count: refused
  // in words naming the range (0.5 was taken as 0, 2.5 as 2).
  for (const char *typed : {"0.5", "2.5", "99999999999", "1e308"}) {
    Ui::ScopedScriptedUi ui;
    q.sDispMax = typed;
    const Entrez::Result r = Entrez::RunAndTell(hosts_, q, true, Net::Options{}, out_);
    EXPECT_EQ(r.kind, Entrez::Result::Refused) << typed;
    ASSERT_EQ(ui->messages.size(), 1u) << typed;
    EXPECT_EQ(ui->messages[0].sPrompt, "Please enter the maximum number of sequences: a whole number from 1 to 10000; "
                                       "\"" + std::string(typed) + "\" is not.");
  }
  EXPECT_EQ(Log(), "");
  q.sDispMax = "1";
  EXPECT_EQ(Entrez::DoEntrezQuery(hosts_, q, true, Net::Options{}, out_).kind, Entrez::Result::FormOnly);
  EXPECT_NE(Log().find("&retmax=1\n"), std::string::npos);

  q.bGeneral = false;
  q.sTerm = "AB000100";
  q.sDispMax = "-5";
  EXPECT_EQ(Entrez::DoEntrezQuery(hosts_, q, true, Net::Options{}, out_).kind, Entrez::Result::FormOnly);
}

// A search reply of exactly the size kept in memory is read; one byte more
// is refused with the reason.
TEST_F(EntrezServer, SearchReplyAtItsSizeLimit) {
  Entrez::Query q;
  q.bGeneral = true;
  q.sTerm = "pad:" + std::to_string(Entrez::kMaxSearchReply);
  Entrez::Result r = Entrez::DoEntrezQuery(hosts_, q, true, Net::Options{}, out_);
  ASSERT_EQ(r.kind, Entrez::Result::FormOnly) << r.sMessage;
  EXPECT_EQ(r.sFetchURL, hosts_.sBaseURL + "efetch.fcgi?db=nuccore&id=AB000100&rettype=GB");
  q.sTerm = "pad:" + std::to_string(Entrez::kMaxSearchReply + 1);
  r = Entrez::DoEntrezQuery(hosts_, q, true, Net::Options{}, out_);
  EXPECT_EQ(r.kind, Entrez::Result::Failed);
  EXPECT_EQ(r.sMessage, "The reply is larger than expected; the transfer was stopped.");
  EXPECT_EQ(Entrez::kMaxSearchReply, std::int64_t{16} << 20);
}

// Gene records give their locations; each region comes from the service
// on its own strand, and the stand-in cuts them as the service does: the
// minus-strand region is the reverse complement Biopython gives.
TEST_F(EntrezServer, GeneRegionsOnTheirOwnStrand) {
  Entrez::Query q;
  q.sDb = "gene";
  q.sTerm = "1001,1002,1003";
  q.sDocType = "FASTA";
  const Entrez::Result r = Entrez::DoEntrezQuery(hosts_, q, false, Net::Options{}, out_);
  ASSERT_EQ(r.kind, Entrez::Result::Done) << r.sMessage;
  EXPECT_EQ(Log(), "/entrez/eutils/efetch.fcgi?db=gene&id=1001,1002,1003&rettype=FASTA\n"
                   "/entrez/eutils/efetch.fcgi?db=nuccore&id=NC_TEST.1&rettype=fasta&seq_start=120&seq_stop=340&strand=2\n"
                   "/entrez/eutils/efetch.fcgi?db=nuccore&id=NC_TEST.1&rettype=fasta&seq_start=5&seq_stop=90&strand=1\n");
  // The regions, one after the other, as FASTA records.
  std::vector<std::string> names, seqs;
  std::istringstream in(TestSupport::ReadAll(out_));
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    if (line[0] == '>') {
      names.push_back(line.substr(1, line.find(' ') - 1));
      seqs.emplace_back();
    } else {
      seqs.back() += line;
    }
  }
  EXPECT_EQ(names, (std::vector<std::string>{"NC_TEST.1:c340-120", "NC_TEST.1:5-90"}));
  std::istringstream want(TestSupport::ReadAll(std::string(ORVAK_TEST_DATA) + "/network/gene_regions_expected.txt"));
  std::string minus, plus;
  want >> minus >> plus;
  EXPECT_EQ(seqs, (std::vector<std::string>{minus, plus}));
  EXPECT_TRUE(Entrez::Current().bFasta);
}

// A fetch that fails, is cancelled or brings no records leaves a file of
// the output's name as it was (the gene records were written into it as
// they came and the file removed when a region failed); one that succeeds
// replaces it whole.
TEST_F(EntrezServer, FailedFetchLeavesTheOutputFileAsItWas) {
  class Cancel : public NullProgress {
  public:
    bool Cancelled() override { return true; }
  } cancel;
  const struct {
    const char *db, *term;
    bool bCancel;
    Entrez::Result::Kind kind;
  } cases[] = {
      {"gene", "badregion", false, Entrez::Result::Failed},
      {"nuccore", "error", false, Entrez::Result::Failed},
      {"nuccore", "cut", false, Entrez::Result::Failed},
      {"nuccore", "htmlpage", false, Entrez::Result::Empty},
      {"gene", "1001", true, Entrez::Result::Cancelled},
      {"nuccore", "AB000100", true, Entrez::Result::Cancelled},
  };
  Ui::ScopedScriptedUi ui;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.term);
    scratch_.Write("fetched.txt", "old contents\n");
    Entrez::Query q;
    q.sDb = c.db;
    q.sTerm = c.term;
    q.sDocType = "FASTA";
    Net::Options o;
    if (c.bCancel)
      o.progress = &cancel;
    EXPECT_EQ(Entrez::DoEntrezQuery(hosts_, q, false, o, out_).kind, c.kind);
    EXPECT_EQ(TestSupport::ReadAll(out_), "old contents\n");
    EXPECT_FALSE(Entrez::Current().bReady);
    EXPECT_EQ(TestSupport::FolderEntries(scratch_.str()), std::vector<std::string>{"fetched.txt"});
  }
  Entrez::Query q;
  q.sDb = "gene";
  q.sTerm = "1001";
  q.sDocType = "FASTA";
  ASSERT_EQ(Entrez::DoEntrezQuery(hosts_, q, false, Net::Options{}, out_).kind, Entrez::Result::Done);
  EXPECT_EQ(TestSupport::ReadAll(out_).rfind(">NC_TEST.1:c340-120 ", 0), 0u);
  EXPECT_TRUE(ui->messages.empty());
}

// An output file that cannot be written is told by name, with why, and
// Cancel leaves the file as it was.
TEST_F(EntrezServer, OutputThatCannotBeWrittenIsToldAndKept) {
  Ui::ScopedScriptedUi ui;
  std::filesystem::create_directory(out_); // a folder in the file's place
  Entrez::Query q;
  q.sTerm = "AB000100";
  q.sDocType = "FASTA";
  EXPECT_EQ(Entrez::DoEntrezQuery(hosts_, q, false, Net::Options{}, out_).kind, Entrez::Result::Cancelled);
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt.rfind("The file " + out_ + " could not be saved: ", 0), 0u)
      << ui->messages[0].sPrompt;
  EXPECT_NE(ui->messages[0].sPrompt.find("Choose Retry to try again, or Cancel."), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(out_));
  EXPECT_FALSE(Entrez::Current().bReady);
}

// Cancel: nothing is said, nothing handed over, no file left.
TEST_F(EntrezServer, CancelledRequestSaysNothing) {
  class Cancel : public NullProgress {
  public:
    bool Cancelled() override { return true; }
  } cancel;
  Net::Options o;
  o.progress = &cancel;
  Ui::ScopedScriptedUi ui;
  Entrez::Query q;
  q.sTerm = "silent";
  const Entrez::Result r = Entrez::RunAndTell(hosts_, q, false, o, out_);
  EXPECT_EQ(r.kind, Entrez::Result::Cancelled);
  EXPECT_TRUE(ui->messages.empty());
  EXPECT_FALSE(Entrez::Current().bReady);
  EXPECT_FALSE(std::filesystem::exists(out_));
}

} // namespace
