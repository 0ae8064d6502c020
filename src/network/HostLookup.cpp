#include "network/HostLookup.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

std::string Trim(const std::string &s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The four byte values of a dotted address, or false when it is not one.
bool ParseDotted(const std::string &sIP, std::array<int, 4> &bytes) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const auto dot = sIP.find('.', start);
    parts.push_back(sIP.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  if (parts.size() != 4) return false;
  for (std::size_t i = 0; i < 4; ++i) {
    const std::string p = Trim(parts[i]);
    std::size_t k = (!p.empty() && (p[0] == '+' || p[0] == '-')) ? 1 : 0;
    if (k == p.size() || p.size() - k > 6) return false;
    long v = 0;
    for (; k < p.size(); ++k) {
      if (p[k] < '0' || p[k] > '9') return false;
      v = v * 10 + (p[k] - '0');
    }
    if (p[0] == '-' && v != 0) return false;
    if (v > 255) return false;
    bytes[i] = static_cast<int>(v);
  }
  return true;
}

struct AddrInfoFree {
  void operator()(addrinfo *p) const { freeaddrinfo(p); }
};
using AddrList = std::unique_ptr<addrinfo, AddrInfoFree>;

AddrList Resolve(const std::string &sHost, int family) {
  addrinfo hints{};
  hints.ai_family = family;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo *res = nullptr;
  if (getaddrinfo(sHost.c_str(), nullptr, &hints, &res) != 0) return AddrList{};
  return AddrList{res};
}

} // namespace

std::string cDomainNameIP::LocalHostName() const {
  std::array<char, 256> buf{};
  if (gethostname(buf.data(), buf.size() - 1) != 0) return "<Error>";
  return Trim(std::string(buf.data()));
}

bool cDomainNameIP::IsValidIP(const std::string &strIP) {
  std::array<int, 4> bytes{};
  return ParseDotted(strIP, bytes);
}

bool cDomainNameIP::GetHostByIP(const std::string &strIP, std::string &strHost, std::string &strError) const {
  std::array<int, 4> b{};
  if (!ParseDotted(strIP, b)) {
    strError = "IP address is invalid: " + strIP;
    return false;
  }
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_addr.s_addr = htonl((static_cast<std::uint32_t>(b[0]) << 24) | (static_cast<std::uint32_t>(b[1]) << 16) |
                             (static_cast<std::uint32_t>(b[2]) << 8) | static_cast<std::uint32_t>(b[3]));
  std::array<char, NI_MAXHOST> host{};
  // NI_NAMEREQD: an address without a name is a failure, not its own text.
  if (getnameinfo(reinterpret_cast<const sockaddr *>(&sa), sizeof sa, host.data(), host.size(), nullptr, 0,
                  NI_NAMEREQD) != 0) {
    strError = "No host name was found for the IP address " + Trim(strIP) + ".";
    return false;
  }
  strHost = Trim(std::string(host.data()).substr(0, 255));
  return true;
}

bool cDomainNameIP::GetIPByHost(const std::string &strHost, std::string &strIP, std::string &strError) const {
  const std::string sHost = Trim(strHost);
  AddrList list = sHost.empty() ? AddrList{} : Resolve(sHost, AF_INET);
  if (list) {
    const auto *sa = reinterpret_cast<const sockaddr_in *>(list->ai_addr);
    const std::uint32_t a = ntohl(sa->sin_addr.s_addr);
    strIP = std::to_string((a >> 24) & 255) + "." + std::to_string((a >> 16) & 255) + "." +
            std::to_string((a >> 8) & 255) + "." + std::to_string(a & 255);
    return true;
  }
  list = sHost.empty() ? AddrList{} : Resolve(sHost, AF_INET6);
  if (list) {
    std::array<char, INET6_ADDRSTRLEN> text{};
    const auto *sa6 = reinterpret_cast<const sockaddr_in6 *>(list->ai_addr);
    if (inet_ntop(AF_INET6, &sa6->sin6_addr, text.data(), text.size())) {
      strIP = text.data();
      return true;
    }
  }
  strError = "Error Receiving IP Address...";
  return false;
}
