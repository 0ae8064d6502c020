// FTP steps against a local pyftpdlib server: login, listing, folders, get
// and put; a wrong password and a server that goes away; servers that keep
// quiet or answer late; and the listing rules of the FTP window.
#include "network/FtpSession.h"

#include "LocalServer.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(FtpListing, UnixAndDosLines) {
  const std::string reply = "drwxr-xr-x   2 user group     4096 Jan 01 10:00 genomes\r\n"
                            "-rw-r--r--   1 user group     1234 Jan 01 10:00 my file.fas\r\n"
                            "lrwxrwxrwx   1 user group        7 Jan 01 10:00 latest.gb -> old.gb\r\n"
                            "drwxr-xr-x   2 user group     4096 Jan 01 10:00 .\r\n"
                            "total 12\r\n"
                            "01-02-24  10:00AM       <DIR>          Data Sets\r\n"
                            "01-02-24  10:00AM                  512 x.phy\r\n";
  const auto e = Ftp::ParseListing(reply);
  ASSERT_EQ(e.size(), 5u);
  EXPECT_EQ(e[0].Shown(), "genomes/");
  EXPECT_EQ(e[1].Shown(), "my file.fas");
  EXPECT_EQ(e[2].Shown(), "latest.gb");
  EXPECT_EQ(e[3].Shown(), "Data Sets/");
  EXPECT_EQ(e[4].Shown(), "x.phy");
}

TEST(FtpListing, FilterByTypeKey) {
  EXPECT_EQ(Ftp::ExtKey("*.GB;*.gbk;*.gp;*.gbff"), "GBgbkgpgbff");
  EXPECT_EQ(Ftp::ExtKey("*"), "*");
  const std::vector<Ftp::Entry> e = {{"sub", true}, {"a.gb", false}, {"b.fas", false}, {"x.B", false},
                                     {"README", false}, {"odd.", false}};
  using V = std::vector<std::string>;
  // Open mode: a substring test on the upper-cased key ("B" is in it).
  EXPECT_EQ(Ftp::FilterListing(e, Ftp::ExtKey("*.GB;*.gbk;*.gp;*.gbff"), true), (V{"./", "../", "sub/", "a.gb", "x.B"}));
  EXPECT_EQ(Ftp::FilterListing(e, "*", true), (V{"./", "../", "sub/", "a.gb", "b.fas", "x.B"}));
  // Save mode: the key as it stands must contain the upper-cased extension.
  EXPECT_EQ(Ftp::FilterListing(e, "FAS", false), (V{"./", "../", "sub/", "b.fas"}));
  EXPECT_EQ(Ftp::FilterListing(e, "gb", false), (V{"./", "../", "sub/"}));
}

class FtpServer : public ::testing::Test {
protected:
  void SetUp() override {
    if (!NetTest::PythonHas("pyftpdlib"))
      GTEST_SKIP() << "python3-pyftpdlib is not installed: no local FTP server";
    std::filesystem::create_directories(root_ + "/sub dir");
    dir_.Write("root/seqs.fas", ">a\nACGT\n");
    dir_.Write("root/notes.txt", "text\n");
    dir_.Write("root/sub dir/inner.gb", "LOCUS       X\n//\n");
    server_ = std::make_unique<NetTest::LocalServer>(NetTest::kScripts + "ftp_server.py",
                                                     std::vector<std::string>{root_, "jsmith", "s3cret|pw"});
    ASSERT_TRUE(server_->Started()) << "the local FTP server did not start";
    host_ = "127.0.0.1:" + std::to_string(server_->Port());
  }
  Net::Options Quick() {
    Net::Options o;
    o.lSilenceMs = 10000;
    return o;
  }
  TestSupport::ScratchDir dir_;
  std::string root_ = dir_ / "root";
  std::unique_ptr<NetTest::LocalServer> server_;
  std::string host_;
};

TEST_F(FtpServer, LoginListFoldersGetAndPut) {
  Ftp::Session s(host_, "jsmith", "s3cret|pw", Quick());
  Net::Reply r = s.List();
  ASSERT_TRUE(r.ok()) << Net::Describe(r);
  EXPECT_FALSE(s.Encrypted()); // this server offers no TLS
  EXPECT_EQ(Ftp::FilterListing(s.Entries(), "*", true), (std::vector<std::string>{"./", "../", "notes.txt", "seqs.fas", "sub dir/"}));
  EXPECT_EQ(s.RemoteDir(), "~/");

  // A folder name with a blank travels escaped.
  r = s.Enter("sub dir");
  ASSERT_TRUE(r.ok()) << Net::Describe(r);
  EXPECT_EQ(s.RemoteDir(), "~/sub dir/");
  ASSERT_EQ(s.Entries().size(), 1u);
  EXPECT_EQ(s.Entries()[0].sName, "inner.gb");
  EXPECT_EQ(s.Url("inner.gb"), "ftp://" + host_ + "/sub%20dir/inner.gb");

  const std::string local = dir_ / "copy.gb";
  r = s.Get("inner.gb", local);
  ASSERT_TRUE(r.ok()) << Net::Describe(r);
  EXPECT_EQ(TestSupport::ReadAll(local), "LOCUS       X\n//\n");

  // Up, and a folder that does not exist leaves the folder as it was.
  ASSERT_TRUE(s.Up().ok());
  EXPECT_TRUE(s.AtHome());
  EXPECT_FALSE(s.Enter("missing").ok());
  EXPECT_EQ(s.RemoteDir(), "~/");

  const std::string up = dir_.Write("up.fas", ">b\nGGCC\n");
  r = s.Put(up, "new file.fas");
  ASSERT_TRUE(r.ok()) << Net::Describe(r);
  EXPECT_EQ(TestSupport::ReadAll(root_ + "/new file.fas"), ">b\nGGCC\n");
}

TEST_F(FtpServer, NamesFromTheServerCannotAddCommands) {
  Ftp::Session s(host_, "jsmith", "s3cret|pw", Quick());
  ASSERT_TRUE(s.List().ok());
  // A name with a line break and a command after it is one (missing) file.
  const std::string local = dir_ / "x";
  Net::Reply r = s.Get("seqs.fas\r\nDELE notes.txt", local);
  EXPECT_FALSE(r.ok());
  EXPECT_TRUE(std::filesystem::exists(root_ + "/notes.txt"));
  EXPECT_FALSE(std::filesystem::exists(local));
}

TEST_F(FtpServer, WrongPasswordAndVanishedServerAreReported) {
  Ftp::Session bad(host_, "jsmith", "wrong", Quick());
  Net::Reply r = bad.List();
  EXPECT_EQ(r.outcome, Net::Outcome::Failed);
  EXPECT_EQ(Ftp::Rejected(host_, r).rfind("The host " + host_ + " rejected this operation.", 0), 0u);

  Ftp::Session s(host_, "jsmith", "s3cret|pw", Quick());
  ASSERT_TRUE(s.List().ok());
  server_.reset(); // the server goes away
  const std::string local = dir_ / "y";
  r = s.Get("seqs.fas", local);
  EXPECT_FALSE(r.ok());
  EXPECT_FALSE(std::filesystem::exists(local));
}

// Files are streamed to the disk with no limit on their size: one past the
// 64 MB that once stopped every fetch comes through whole. (The server's
// copy is sparse; the local one is real.)
TEST_F(FtpServer, FileLargerThanAnyMemoryLimitComesThrough) {
  const std::int64_t n = (std::int64_t{64} << 20) + 1;
  {
    std::ofstream big(root_ + "/chr.gbff", std::ios::binary);
    big << "LOCUS       BIG";
  }
  std::filesystem::resize_file(root_ + "/chr.gbff", static_cast<std::uintmax_t>(n));
  Ftp::Session s(host_, "jsmith", "s3cret|pw", Quick());
  ASSERT_TRUE(s.List().ok());
  const std::string local = dir_ / "chr.copy";
  const Net::Reply r = s.Get("chr.gbff", local);
  ASSERT_TRUE(r.ok()) << Net::Describe(r);
  EXPECT_EQ(r.lBytes, n);
  EXPECT_EQ(static_cast<std::int64_t>(std::filesystem::file_size(local)), n);
  std::ifstream in(local, std::ios::binary);
  std::string head(15, '\0');
  in.read(head.data(), 15);
  EXPECT_EQ(head, "LOCUS       BIG");
}

// A server that takes the connection and then says nothing, before its
// greeting or after the login, is given the silence limit, as a web server
// is after its request, and not the shorter limit on reaching it; the
// message says that it did not answer.
TEST(FtpQuietServer, SilenceInTheLoginIsToldAsNoAnswer) {
  if (!NetTest::PythonHas("socket")) GTEST_SKIP() << "python3 is not installed: no local FTP server";
  for (const char *mode : {"silent", "after-login"}) {
    NetTest::LocalServer server(NetTest::kScripts + "quiet_ftp_server.py", {mode});
    ASSERT_TRUE(server.Started()) << mode;
    const std::string host = "127.0.0.1:" + std::to_string(server.Port());
    Net::Options o;
    o.lConnectTimeoutMs = 500;
    o.lSilenceMs = 1000;
    Ftp::Session s(host, "jsmith", "pw", o);
    const Net::Reply r = s.List();
    EXPECT_EQ(r.outcome, Net::Outcome::TimedOut) << mode << ": " << r.sError;
    EXPECT_EQ(r.lSilenceMs, 1000) << mode; // it was the silence that ended it
    EXPECT_EQ(Ftp::Failure(host, r),
              "The host " + host + " did not answer. The server sent nothing for 1 second; the transfer was stopped.")
        << mode;
  }
}

// A server that answers every step late, but answers, is not stopped: its
// login takes longer than the limit on reaching it, and the whole exchange
// longer than the silence limit, while no reply is late by that much. The
// replies on the command connection count as traffic.
TEST(FtpQuietServer, LateRepliesAreNoSilence) {
  if (!NetTest::PythonHas("socket")) GTEST_SKIP() << "python3 is not installed: no local FTP server";
  NetTest::LocalServer server(NetTest::kScripts + "quiet_ftp_server.py", {"slow", "0.25"});
  ASSERT_TRUE(server.Started());
  const std::string host = "127.0.0.1:" + std::to_string(server.Port());
  Net::Options o;
  o.lConnectTimeoutMs = 1000; // the login alone takes six replies, 1.5 s
  o.lSilenceMs = 1200;        // the listing takes nine, 2.25 s
  Ftp::Session s(host, "jsmith", "pw", o);
  const Net::Reply r = s.List();
  ASSERT_TRUE(r.ok()) << Net::Describe(r);
  EXPECT_EQ(Ftp::FilterListing(s.Entries(), "*", true), (std::vector<std::string>{"./", "../", "seqs.fas"}));
}

// The messages of a failed step: a refusal names the host and adds the
// reason; a name that does not resolve is no refusal.
TEST(FtpMessages, FailureByOutcome) {
  Net::Reply r;
  r.outcome = Net::Outcome::Failed;
  r.sError = "Access denied: 530";
  EXPECT_EQ(Ftp::Failure("ftp.example.org", r),
            "The host ftp.example.org rejected this operation. Make sure that you have permission for this "
            "operation. (The transfer failed: Access denied: 530.)");
  r.outcome = Net::Outcome::HostNotFound;
  r.sHost = "ftp.example.org";
  EXPECT_EQ(Ftp::Failure("ftp.example.org", r), Net::Describe(r));
  r.outcome = Net::Outcome::TimedOut; // not reached within the connect limit
  EXPECT_EQ(Ftp::Failure("ftp.example.org", r),
            "The host ftp.example.org did not answer. The server could not be reached in time.");
}

TEST(FtpNames, HostThatDoesNotResolve) {
  Ftp::Session s("no-such-host.invalid", "anonymous", "-me@example.org");
  const Net::Reply r = s.List();
  EXPECT_EQ(r.outcome, Net::Outcome::HostNotFound) << r.sError;
  EXPECT_EQ(r.sHost, "no-such-host.invalid");
}

} // namespace
