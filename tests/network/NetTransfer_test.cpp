// The transfer layer against a local stand-in server: complete replies,
// error statuses, the silence limit, replies cut short, the size limit,
// Cancel and a proxy named by the user.
#include "network/NetTransfer.h"

#include "EntrezSuite.h"
#include "TestSupport.h"
#include "platform/Progress.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>

namespace {

TEST(PercentEncode, KeepsOnlyUnreservedBytes) {
  EXPECT_EQ(Net::PercentEncode("AZaz09-._~"), "AZaz09-._~");
  EXPECT_EQ(Net::PercentEncode("a b&c=d#e/f?g"), "a%20b%26c%3Dd%23e%2Ff%3Fg");
  EXPECT_EQ(Net::PercentEncode("[ORGN]\"+,"), "%5BORGN%5D%22%2B%2C");
  EXPECT_EQ(Net::PercentEncode("\r\n\xC3\xA9"), "%0D%0A%C3%A9");
}

TEST(ProxySetting, HttpPrefixAndBlanksGo) {
  EXPECT_EQ(Net::ProxyFromSetting("HTTP=proxy.lab:3128"), "proxy.lab:3128");
  EXPECT_EQ(Net::ProxyFromSetting("http= proxy.lab:3128 "), "proxy.lab:3128");
  EXPECT_EQ(Net::ProxyFromSetting("HTTP="), "");
  EXPECT_EQ(Net::ProxyFromSetting("proxy.lab:8080"), "proxy.lab:8080");
}

class Transfer : public NetTest::EntrezSuite {
protected:
  void SetUp() override {
    EntrezSuite::SetUp();
    base_ = Base();
  }
  TestSupport::ScratchDir scratch_;
  std::string base_;
};

TEST_F(Transfer, CompleteReplyAndErrorStatus) {
  Net::Options o;
  Net::Reply r = Net::Get(base_ + "efetch.fcgi?db=nuccore&id=X&rettype=fasta", o);
  ASSERT_TRUE(r.ok()) << Net::Describe(r);
  EXPECT_EQ(r.sBody.substr(0, 12), ">AB000100.1 ");
  EXPECT_EQ(Net::Describe(r), "");

  r = Net::Get(base_ + "efetch.fcgi?db=nuccore&id=error&rettype=fasta", o);
  EXPECT_EQ(r.outcome, Net::Outcome::HttpError);
  EXPECT_EQ(r.lStatus, 500);
  EXPECT_EQ(Net::Describe(r), "The server refused the request (status 500).");
}

// The limit is on silence, not on the whole transfer: a reply that keeps
// coming in pieces for longer than the limit arrives whole; one that stops
// for longer is ended and says so.
TEST_F(Transfer, SilenceEndsATransferButSlownessDoesNot) {
  Net::Options o;
  o.lSilenceMs = 1000;
  const auto t0 = std::chrono::steady_clock::now();
  Net::Reply r = Net::Get(base_ + "efetch.fcgi?db=nuccore&id=trickle&rettype=fasta", o);
  ASSERT_TRUE(r.ok()) << Net::Describe(r);
  EXPECT_GT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(1000)); // longer than the limit
  EXPECT_EQ(r.sBody.substr(0, 12), ">AB000100.1 ");
  EXPECT_EQ(r.lBytes, static_cast<std::int64_t>(r.sBody.size()));

  o.lSilenceMs = 600;
  r = Net::Get(base_ + "efetch.fcgi?db=nuccore&id=stall&rettype=fasta", o);
  EXPECT_EQ(r.outcome, Net::Outcome::TimedOut);
  EXPECT_EQ(r.lBytes, 20); // what came before the silence
  EXPECT_EQ(Net::Describe(r), "The server sent nothing for 0.6 seconds; the transfer was stopped.");
  o.lSilenceMs = 1000;
  r = Net::Get(base_ + "efetch.fcgi?db=nuccore&id=stall&rettype=fasta", o);
  EXPECT_EQ(Net::Describe(r), "The server sent nothing for 1 second; the transfer was stopped.");
}

TEST_F(Transfer, CutReplyIsAFailure) {
  Net::Reply r = Net::Get(base_ + "efetch.fcgi?db=nuccore&id=cut&rettype=fasta", Net::Options{});
  EXPECT_EQ(r.outcome, Net::Outcome::Failed);
  EXPECT_NE(Net::Describe(r).find("The transfer failed: "), std::string::npos);
}

// A reply of exactly the size limit is taken, one byte more is refused.
TEST_F(Transfer, SizeLimitTakesItsOwnSize) {
  const std::string url = base_ + "efetch.fcgi?db=nuccore&id=X&rettype=fasta";
  const Net::Reply whole = Net::Get(url, Net::Options{});
  ASSERT_TRUE(whole.ok());
  const auto n = static_cast<std::int64_t>(whole.sBody.size());
  Net::Options o;
  o.lMaxBytes = n;
  Net::Reply r = Net::Get(url, o);
  EXPECT_TRUE(r.ok()) << Net::Describe(r);
  EXPECT_EQ(r.sBody, whole.sBody);
  o.lMaxBytes = n - 1;
  r = Net::Get(url, o);
  EXPECT_EQ(r.outcome, Net::Outcome::TooLarge);
  EXPECT_EQ(Net::Describe(r), "The reply is larger than expected; the transfer was stopped.");
}

// A reply without a Content-Length still reports how much came.
class Recording : public NullProgress {
public:
  void SetValue(std::int64_t v) override {
    NullProgress::SetValue(v);
    ++lValues;
  }
  int lValues = 0;
};

TEST_F(Transfer, ReplyOfUnknownSizeIsCountedAsItComes) {
  Recording seen;
  Net::Options o;
  o.progress = &seen;
  const Net::Reply r = Net::Get(base_ + "efetch.fcgi?db=nuccore&id=nolength&rettype=fasta", o);
  ASSERT_TRUE(r.ok()) << Net::Describe(r);
  EXPECT_GT(seen.lValues, 0);
  EXPECT_EQ(seen.lMax, 100); // no size was ever announced
  EXPECT_EQ(seen.lValue, static_cast<std::int64_t>(r.sBody.size()));
}

TEST_F(Transfer, FailedDownloadToFileLeavesNoFile) {
  const std::string out = scratch_ / "fetched.txt";
  Net::Reply r = Net::GetToFile(base_ + "efetch.fcgi?db=nuccore&id=cut&rettype=fasta", out, Net::Options{});
  EXPECT_FALSE(r.ok());
  EXPECT_FALSE(std::filesystem::exists(out));
  r = Net::GetToFile(base_ + "efetch.fcgi?db=nuccore&id=X&rettype=gb", out, Net::Options{});
  ASSERT_TRUE(r.ok()) << Net::Describe(r);
  // The stand-in serves the records with their bases in lower case.
  std::string want = TestSupport::ReadAll(std::string(ORVAK_TEST_DATA) + "/genbank/emboss_gbrod1.gb");
  std::string got = TestSupport::ReadAll(out);
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i)
    ASSERT_EQ(std::tolower(static_cast<unsigned char>(got[i])), std::tolower(static_cast<unsigned char>(want[i])))
        << "at byte " << i;
}

class CancelAtOnce : public NullProgress {
public:
  bool Cancelled() override { return true; }
};

// Asked again and again while the server says nothing; cancels on the
// third question.
class CancelOnThirdAsk : public NullProgress {
public:
  bool Cancelled() override { return ++iAsked >= 3; }
  int iAsked = 0;
};

TEST_F(Transfer, CancelStopsTheRequest) {
  CancelAtOnce cancel;
  Net::Options o;
  o.progress = &cancel;
  Net::Reply r = Net::Get(base_ + "efetch.fcgi?db=nuccore&id=slow&rettype=fasta", o);
  EXPECT_EQ(r.outcome, Net::Outcome::Cancelled);
  EXPECT_EQ(Net::Describe(r), "The transfer was cancelled.");
}

// A server that sends nothing at all (no headers, no size) is waited for
// with Cancel looked at every tenth of a second, so the request ends long
// before the server's ten minutes are up.
TEST_F(Transfer, CancelIsHeardWhileTheServerSaysNothing) {
  CancelOnThirdAsk cancel;
  Net::Options o;
  o.progress = &cancel;
  const auto t0 = std::chrono::steady_clock::now();
  const std::string out = scratch_ / "silent.txt";
  Net::Reply r = Net::GetToFile(base_ + "efetch.fcgi?db=nuccore&id=silent&rettype=fasta", out, o);
  EXPECT_EQ(r.outcome, Net::Outcome::Cancelled);
  EXPECT_EQ(cancel.iAsked, 3);
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(120)); // the server waits 10 minutes
  EXPECT_FALSE(std::filesystem::exists(out));
}

// A download that fails or is cancelled leaves the file it was to replace
// as it was, and no part of itself in the folder; a whole one replaces it.
TEST_F(Transfer, FailedOrCancelledDownloadKeepsTheOldFile) {
  const std::string out = scratch_.Write("kept.txt", "OLD");
  CancelOnThirdAsk cancel;
  Net::Options o;
  o.progress = &cancel;
  const struct {
    const char *sWhat, *sId;
    Net::Options opt;
  } cases[] = {{"cut short", "cut", Net::Options{}}, {"cancelled", "silent", o}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.sWhat);
    const Net::Reply r = Net::GetToFile(base_ + "efetch.fcgi?db=nuccore&id=" + c.sId + "&rettype=fasta", out, c.opt);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(TestSupport::ReadAll(out), "OLD");
    std::vector<std::string> names;
    for (const auto &e : std::filesystem::directory_iterator(scratch_.str())) names.push_back(e.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"kept.txt"});
  }
  ASSERT_TRUE(Net::GetToFile(base_ + "efetch.fcgi?db=nuccore&id=X&rettype=fasta", out, Net::Options{}).ok());
  EXPECT_EQ(TestSupport::ReadAll(out).substr(0, 12), ">AB000100.1 ");
}

// A name that does not resolve is told as such, naming the host.
TEST(TransferNames, HostNameNotResolved) {
  const Net::Reply r = Net::Get("http://no-such-host.invalid/entrez/eutils/esearch.fcgi", Net::Options{});
  EXPECT_EQ(r.outcome, Net::Outcome::HostNotFound) << r.sError;
  EXPECT_EQ(Net::Describe(r), "The host name no-such-host.invalid could not be resolved: check the name and that "
                              "the computer is connected to the network.");
}

TEST_F(Transfer, NamedProxyCarriesTheRequest) {
  // The host name can't be resolved: only a request through the proxy
  // (the local server) can succeed, and the proxy sees the whole address.
  Net::Options o;
  o.sProxy = Net::ProxyFromSetting("HTTP=127.0.0.1:" + std::to_string(Port()));
  Net::Reply r = Net::Get("http://eutils.example.invalid/entrez/eutils/efetch.fcgi?db=nuccore&id=X&rettype=fasta", o);
  ASSERT_TRUE(r.ok()) << Net::Describe(r);
  EXPECT_NE(Log().find("http://eutils.example.invalid/entrez/eutils/efetch.fcgi"),
            std::string::npos);
}

} // namespace
