// Host look-ups through the system resolver: the dotted-address check, the
// loopback name both ways, and a name that does not resolve.
#include "network/HostLookup.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

TEST(HostLookup, DottedAddressCheck) {
  const std::pair<const char *, bool> cases[] = {
      {"1.2.3.4", true},       {" 192 . 168 .0 . 255 ", true}, {"0.0.0.0", true},   {"+1.2.3.4", true},
      {"1.2.3", false},        {"1.2.3.4.5", false},          {"1..3.4", false},   {"a.b.c.d", false},
      {"1.2.3.256", false},    {"1.2.3.-1", false},           {"", false},         {"1.2.3.4x", false},
      {"1.2.3. ", false},      {"1e2.2.3.4", false},
  };
  for (const auto &[ip, ok] : cases) EXPECT_EQ(cDomainNameIP::IsValidIP(ip), ok) << '"' << ip << '"';
}

TEST(HostLookup, LocalNamesAndAddresses) {
  cDomainNameIP dns;
  char buf[256] = {};
  ASSERT_EQ(gethostname(buf, sizeof buf - 1), 0);
  EXPECT_EQ(dns.LocalHostName(), buf);

  std::string ip, err = "untouched";
  ASSERT_TRUE(dns.GetIPByHost("localhost", ip, err));
  EXPECT_EQ(ip, "127.0.0.1");
  EXPECT_EQ(err, "untouched");
  // A dotted address is its own answer, without asking any server.
  ASSERT_TRUE(dns.GetIPByHost(" 10.0.0.1 ", ip, err));
  EXPECT_EQ(ip, "10.0.0.1");

  std::string host;
  ASSERT_TRUE(dns.GetHostByIP("127.0.0.1", host, err)) << err;
  EXPECT_FALSE(host.empty());
  EXPECT_EQ(host.find(' '), std::string::npos);
}

TEST(HostLookup, FailuresComeBackAsMessages) {
  cDomainNameIP dns;
  std::string host = "kept", err;
  EXPECT_FALSE(dns.GetHostByIP("1.2.3", host, err));
  EXPECT_EQ(err, "IP address is invalid: 1.2.3");
  EXPECT_EQ(host, "kept");

  std::string ip = "kept";
  err.clear();
  // The .invalid domain is reserved: it never resolves.
  EXPECT_FALSE(dns.GetIPByHost("no-such-host.invalid", ip, err));
  EXPECT_EQ(err, "Error Receiving IP Address...");
  EXPECT_EQ(ip, "kept");
  err.clear();
  EXPECT_FALSE(dns.GetIPByHost("  ", ip, err));
  EXPECT_EQ(err, "Error Receiving IP Address...");
}

} // namespace
