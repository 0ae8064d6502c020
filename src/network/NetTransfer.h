// The small transfer layer every network command goes through: one request
// at a time over libcurl, a limit on silence (no byte either way for so
// long ends the transfer) instead of one on the whole transfer, a size
// limit for replies kept in memory only, a Cancel that the progress sink
// reports and that is looked at every tenth of a second while waiting, and
// the proxy either named by the user or taken from the environment
// (http_proxy, https_proxy, no_proxy, as libcurl reads them).
//
// A request never throws for a transfer fault: the reply says what went
// wrong, so that callers can leave their data as it was and tell the user
// why.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

class Progress;

namespace Net {

enum class Outcome {
  Ok,           // a complete reply with a success status
  Cancelled,    // the user pressed Cancel
  TimedOut,     // the server could not be reached in time, or went silent
  TooLarge,     // a reply kept in memory passed its size limit
  HttpError,    // the server answered with an error status (4xx, 5xx)
  HostNotFound, // the server's name could not be resolved (no network, typing error)
  Failed,       // no connection, reply cut short, login refused, file not written...
};

// Replies kept in memory stop here unless the caller names a limit.
inline constexpr std::int64_t kMaxInMemory = std::int64_t{64} << 20;

struct Options {
  // The transfer ends when no byte has come or gone for this long, once
  // the connection is made: a server that says nothing (an FTP server
  // without a greeting, or silent during the login) is waited for as long
  // as one that keeps quiet after a request. A slow transfer that keeps
  // moving is never cut, whatever its length.
  long lSilenceMs = 120000;
  // Reaching the server: its name looked up and the connection made.
  long lConnectTimeoutMs = 20000;
  // A proxy named by the user ("host:port"); empty: the environment's, if any.
  std::string sProxy;
  // Replies kept in memory (Get) stop here; 0 means kMaxInMemory. Files
  // (GetToFile) have no limit but the disk.
  std::int64_t lMaxBytes = 0;
  // Told the bytes received; its Cancelled() stops the transfer.
  Progress *progress = nullptr;
  // FTP login; sent only over the connection libcurl makes for the URL.
  std::string sUser, sPassword;
  // FTP: use TLS when the server offers it (explicit FTPS), else plain.
  bool bTryTls = true;
  // HTTP: sent as a form (POST) to the URL instead of a plain GET, for
  // requests too long for an address.
  std::string sPostFields;
};

struct Reply {
  Outcome outcome = Outcome::Failed;
  long lStatus = 0;         // HTTP status or FTP reply code
  std::string sBody;        // the reply (Get only)
  std::string sContentType; // as the server named it
  std::string sError;       // libcurl's text for a failure
  std::string sHost;        // the host of the address asked
  long lSilenceMs = 0;      // the silence limit, when it was silence that ended the transfer
  std::int64_t lBytes = 0;  // bytes received or sent
  bool bTls = false;        // the connection was encrypted
  bool ok() const { return outcome == Outcome::Ok; }
};

// Fetches sUrl into memory.
Reply Get(const std::string &sUrl, const Options &opt);
// Fetches sUrl into the file sPath, written as it arrives; a failed
// transfer removes the part already written.
Reply GetToFile(const std::string &sUrl, const std::string &sPath, const Options &opt);
// Fetches sUrl to the end of an open file; a failed transfer leaves what
// was written (the caller decides).
Reply GetToStream(const std::string &sUrl, std::FILE *out, const Options &opt);
// Sends the file sPath to sUrl (FTP upload).
Reply PutFile(const std::string &sUrl, const std::string &sPath, const Options &opt);

// One sentence for the user saying why a request failed ("" when it did not).
std::string Describe(const Reply &r);

// Every byte outside the unreserved set A-Z a-z 0-9 - . _ ~ as %XX, so that
// text typed by the user or sent by a server can't add parameters or path
// steps to an address.
std::string PercentEncode(const std::string &s);

// The proxy text of the access settings: "HTTP=host:port" (any case, blanks
// ignored) or "host:port" gives "host:port"; "HTTP=" alone gives "".
std::string ProxyFromSetting(const std::string &sSetting);

} // namespace Net
