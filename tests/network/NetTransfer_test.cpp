// The transfer layer against a local stand-in server: complete replies,
// error statuses, time-outs, replies cut short, the size limit, Cancel and
// a proxy named by the user.
#include "network/NetTransfer.h"

#include "EntrezSuite.h"
#include "TestSupport.h"
#include "platform/Progress.h"

#include <gtest/gtest.h>

#include <cctype>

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

TEST_F(Transfer, TimeOutCutReplyAndSizeLimitAreFailures) {
  Net::Options o;
  o.lTimeoutMs = 600;
  Net::Reply r = Net::Get(base_ + "efetch.fcgi?db=nuccore&id=slow&rettype=fasta", o);
  EXPECT_EQ(r.outcome, Net::Outcome::TimedOut);
  EXPECT_EQ(Net::Describe(r), "The server did not answer in time.");

  r = Net::Get(base_ + "efetch.fcgi?db=nuccore&id=cut&rettype=fasta", Net::Options{});
  EXPECT_EQ(r.outcome, Net::Outcome::Failed);
  EXPECT_NE(Net::Describe(r).find("The transfer failed: "), std::string::npos);

  Net::Options small;
  small.lMaxBytes = 20;
  r = Net::Get(base_ + "efetch.fcgi?db=nuccore&id=X&rettype=fasta", small);
  EXPECT_EQ(r.outcome, Net::Outcome::TooLarge);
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

TEST_F(Transfer, CancelStopsTheRequest) {
  CancelAtOnce cancel;
  Net::Options o;
  o.progress = &cancel;
  Net::Reply r = Net::Get(base_ + "efetch.fcgi?db=nuccore&id=slow&rettype=fasta", o);
  EXPECT_EQ(r.outcome, Net::Outcome::Cancelled);
  EXPECT_EQ(Net::Describe(r), "The transfer was cancelled.");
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
