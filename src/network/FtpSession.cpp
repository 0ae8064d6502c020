#include "network/FtpSession.h"

#include <cctype>
#include <sstream>

namespace Ftp {

namespace {

std::string Upper(std::string s) {
  for (char &c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The text after the n-th run of blanks (n fields skipped).
bool AfterFields(const std::string &line, int n, std::string &rest) {
  std::size_t p = 0;
  for (int i = 0; i < n; ++i) {
    p = line.find_first_not_of(' ', p);
    if (p == std::string::npos) return false;
    p = line.find(' ', p);
    if (p == std::string::npos) return false;
  }
  p = line.find_first_not_of(' ', p);
  if (p == std::string::npos) return false;
  rest = line.substr(p);
  return true;
}

} // namespace

std::vector<Entry> ParseListing(const std::string &sReply) {
  std::vector<Entry> out;
  std::stringstream ss(sReply);
  std::string line;
  while (std::getline(ss, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    Entry e;
    const char c0 = line[0];
    if ((c0 == 'd' || c0 == '-' || c0 == 'l') && line.size() > 10 && AfterFields(line, 8, e.sName)) {
      e.bFolder = c0 == 'd';
      if (c0 == 'l') {
        const auto arrow = e.sName.find(" -> ");
        if (arrow != std::string::npos) e.sName.resize(arrow);
      }
    } else if (std::isdigit(static_cast<unsigned char>(c0))) {
      std::string rest;
      if (!AfterFields(line, 2, rest)) continue;
      if (rest.rfind("<DIR>", 0) == 0) {
        e.bFolder = true;
        if (!AfterFields(line, 3, e.sName)) continue;
      } else if (!AfterFields(line, 3, e.sName)) {
        continue;
      }
    } else {
      continue;
    }
    if (e.sName.empty() || e.sName == "." || e.sName == "..") continue;
    out.push_back(e);
  }
  return out;
}

std::string ExtKey(const std::string &sPattern) {
  std::string s;
  for (std::size_t i = 0; i < sPattern.size(); ++i) {
    if (sPattern.compare(i, 2, "*.") == 0) {
      ++i;
      continue;
    }
    s += sPattern[i];
  }
  std::string out;
  for (char c : s)
    if (c != ';') out += c;
  return out;
}

std::vector<std::string> FilterListing(const std::vector<Entry> &entries, const std::string &sKey, bool bOpenMode) {
  std::vector<std::string> out = {"./", "../"};
  for (const Entry &e : entries) {
    if (e.bFolder) {
      out.push_back(e.Shown());
      continue;
    }
    const auto dot = e.sName.rfind('.');
    if (dot == std::string::npos || dot + 1 == e.sName.size()) continue;
    const std::string ext = Upper(e.sName.substr(dot + 1));
    const bool bFits = sKey == "*" || (bOpenMode ? Upper(sKey) : sKey).find(ext) != std::string::npos;
    if (bFits) out.push_back(e.sName);
  }
  return out;
}

Session::Session(std::string sServer, std::string sUser, std::string sPassword, Net::Options opt)
    : sServer_(std::move(sServer)), opt_(std::move(opt)) {
  opt_.sUser = std::move(sUser);
  opt_.sPassword = std::move(sPassword);
}

std::string Session::Url(const std::string &sName) const {
  std::string u = "ftp://" + sServer_ + "/";
  for (const std::string &f : path_) u += Net::PercentEncode(f) + "/";
  return u + Net::PercentEncode(sName);
}

std::string Session::RemoteDir() const {
  std::string s = "~/";
  for (const std::string &f : path_) s += f + "/";
  return s;
}

Net::Reply Session::ListAt(const std::vector<std::string> &path) {
  std::string u = "ftp://" + sServer_ + "/";
  for (const std::string &f : path) u += Net::PercentEncode(f) + "/";
  Net::Options o = opt_;
  o.lMaxBytes = std::int64_t{16} << 20;
  Net::Reply r = Net::Get(u, o);
  if (r.ok()) {
    entries_ = ParseListing(r.sBody);
    path_ = path;
    bTls_ = r.bTls;
  }
  return r;
}

Net::Reply Session::List() { return ListAt(path_); }

Net::Reply Session::Enter(const std::string &sFolder) {
  std::vector<std::string> p = path_;
  p.push_back(sFolder);
  return ListAt(p);
}

Net::Reply Session::Up() {
  std::vector<std::string> p = path_;
  if (!p.empty()) p.pop_back();
  return ListAt(p);
}

Net::Reply Session::Get(const std::string &sName, const std::string &sLocalPath) {
  return Net::GetToFile(Url(sName), sLocalPath, opt_);
}

Net::Reply Session::Put(const std::string &sLocalPath, const std::string &sName) {
  return Net::PutFile(Url(sName), sLocalPath, opt_);
}

std::string Rejected(const std::string &sServer, const Net::Reply &r) {
  return "The host " + sServer + " rejected this operation. Make sure that you have permission for this operation." +
         (r.ok() ? std::string() : " (" + Net::Describe(r) + ")");
}

std::string Failure(const std::string &sServer, const Net::Reply &r) {
  switch (r.outcome) {
  case Net::Outcome::HostNotFound:
    return Net::Describe(r);
  case Net::Outcome::TimedOut:
    return "The host " + sServer + " did not answer. " + Net::Describe(r);
  default:
    return Rejected(sServer, r);
  }
}

} // namespace Ftp
