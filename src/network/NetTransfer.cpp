#include "network/NetTransfer.h"

#include "platform/Progress.h"

#include <curl/curl.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>

namespace Net {

namespace {

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Sink {
  std::string *body = nullptr; // in memory
  std::FILE *file = nullptr;   // or to a file
  std::int64_t lBytes = 0;
  std::int64_t lMax = 0;
  bool bTooLarge = false;
  Progress *progress = nullptr;
  bool bCancelled = false;
};

std::size_t OnData(char *p, std::size_t size, std::size_t n, void *user) {
  auto *s = static_cast<Sink *>(user);
  const std::size_t len = size * n;
  if (s->lMax > 0 && s->lBytes + static_cast<std::int64_t>(len) > s->lMax) {
    s->bTooLarge = true;
    return 0; // stops the transfer
  }
  if (s->body)
    s->body->append(p, len);
  else if (s->file && std::fwrite(p, 1, len, s->file) != len)
    return 0;
  s->lBytes += static_cast<std::int64_t>(len);
  return len;
}

int OnProgress(void *user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow) {
  auto *s = static_cast<Sink *>(user);
  if (!s->progress) return 0;
  const bool bUp = ulTotal > 0;
  const curl_off_t total = bUp ? ulTotal : dlTotal;
  const curl_off_t now = bUp ? ulNow : dlNow;
  if (total > 0) {
    s->progress->SetMax(total);
    s->progress->SetValue(now);
  }
  if (s->progress->Cancelled()) {
    s->bCancelled = true;
    return 1;
  }
  return 0;
}

using Easy = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

Easy Prepare(const std::string &sUrl, const Options &opt, Sink &sink, char *errBuf) {
  GlobalInit();
  Easy h(curl_easy_init(), &curl_easy_cleanup);
  if (!h) return h;
  CURL *c = h.get();
  curl_easy_setopt(c, CURLOPT_URL, sUrl.c_str());
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errBuf);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, opt.lTimeoutMs);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, opt.lConnectTimeoutMs);
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  // Only web and file-transfer addresses are followed, never file:// or others.
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https,ftp,ftps");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_USERAGENT, "ORVAK");
  curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
  if (!opt.sProxy.empty()) {
    curl_easy_setopt(c, CURLOPT_PROXY, opt.sProxy.c_str());
    curl_easy_setopt(c, CURLOPT_PROXYTYPE, static_cast<long>(CURLPROXY_HTTP));
  }
  if (!opt.sUser.empty()) {
    curl_easy_setopt(c, CURLOPT_USERNAME, opt.sUser.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, opt.sPassword.c_str());
  }
  curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(opt.bTryTls ? CURLUSESSL_TRY : CURLUSESSL_NONE));
  sink.lMax = opt.lMaxBytes;
  sink.progress = opt.progress;
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &OnData);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &OnProgress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &sink);
  return h;
}

Reply Finish(CURL *c, CURLcode rc, const Sink &sink, const char *errBuf) {
  Reply r;
  r.lBytes = sink.lBytes;
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  r.lStatus = status;
  char *ct = nullptr;
  if (curl_easy_getinfo(c, CURLINFO_CONTENT_TYPE, &ct) == CURLE_OK && ct) r.sContentType = ct;
  if (sink.bCancelled || rc == CURLE_ABORTED_BY_CALLBACK) {
    r.outcome = Outcome::Cancelled;
  } else if (sink.bTooLarge) {
    r.outcome = Outcome::TooLarge;
  } else if (rc == CURLE_OPERATION_TIMEDOUT) {
    r.outcome = Outcome::TimedOut;
  } else if (rc != CURLE_OK) {
    r.outcome = Outcome::Failed;
  } else {
    char *url = nullptr;
    curl_easy_getinfo(c, CURLINFO_EFFECTIVE_URL, &url);
    const bool bHttp = url && (std::string(url).rfind("http", 0) == 0);
    r.outcome = (bHttp && status >= 400) ? Outcome::HttpError : Outcome::Ok;
  }
  if (rc != CURLE_OK) r.sError = errBuf[0] ? errBuf : curl_easy_strerror(rc);
  // The connection is still held by the handle: its TLS session tells
  // whether the transfer (and an FTP login) went encrypted.
  const curl_tlssessioninfo *tls = nullptr;
  if (curl_easy_getinfo(c, CURLINFO_TLS_SSL_PTR, &tls) == CURLE_OK && tls && tls->backend != CURLSSLBACKEND_NONE &&
      tls->internals)
    r.bTls = true;
  return r;
}

Reply NoHandle() {
  Reply r;
  r.sError = "the transfer library could not start";
  return r;
}

} // namespace

Reply Get(const std::string &sUrl, const Options &opt) {
  std::string body;
  Sink sink;
  sink.body = &body;
  char err[CURL_ERROR_SIZE] = {0};
  Easy h = Prepare(sUrl, opt, sink, err);
  if (!h) return NoHandle();
  const CURLcode rc = curl_easy_perform(h.get());
  Reply r = Finish(h.get(), rc, sink, err);
  r.sBody = std::move(body);
  return r;
}

Reply GetToFile(const std::string &sUrl, const std::string &sPath, const Options &opt) {
  std::FILE *f = std::fopen(sPath.c_str(), "wb");
  if (!f) {
    Reply r;
    r.sError = "can't write " + sPath;
    return r;
  }
  Sink sink;
  sink.file = f;
  char err[CURL_ERROR_SIZE] = {0};
  Easy h = Prepare(sUrl, opt, sink, err);
  Reply r;
  if (!h) {
    r = NoHandle();
  } else {
    const CURLcode rc = curl_easy_perform(h.get());
    r = Finish(h.get(), rc, sink, err);
  }
  const bool bClosed = std::fclose(f) == 0;
  if (r.ok() && !bClosed) {
    r.outcome = Outcome::Failed;
    r.sError = "can't write " + sPath;
  }
  if (!r.ok()) {
    std::error_code ec;
    std::filesystem::remove(sPath, ec);
  }
  return r;
}

Reply PutFile(const std::string &sUrl, const std::string &sPath, const Options &opt) {
  std::FILE *f = std::fopen(sPath.c_str(), "rb");
  if (!f) {
    Reply r;
    r.sError = "can't read " + sPath;
    return r;
  }
  std::error_code ec;
  const auto size = std::filesystem::file_size(sPath, ec);
  std::string ignored;
  Sink sink;
  sink.body = &ignored;
  char err[CURL_ERROR_SIZE] = {0};
  Easy h = Prepare(sUrl, opt, sink, err);
  Reply r;
  if (!h) {
    r = NoHandle();
  } else {
    curl_easy_setopt(h.get(), CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h.get(), CURLOPT_READDATA, f);
    if (!ec) curl_easy_setopt(h.get(), CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
    const CURLcode rc = curl_easy_perform(h.get());
    r = Finish(h.get(), rc, sink, err);
    if (!ec) r.lBytes = static_cast<std::int64_t>(size);
  }
  std::fclose(f);
  return r;
}

std::string Describe(const Reply &r) {
  switch (r.outcome) {
  case Outcome::Ok:
    return "";
  case Outcome::Cancelled:
    return "The transfer was cancelled.";
  case Outcome::TimedOut:
    return "The server did not answer in time.";
  case Outcome::TooLarge:
    return "The reply is larger than expected; the transfer was stopped.";
  case Outcome::HttpError:
    return "The server refused the request (status " + std::to_string(r.lStatus) + ").";
  case Outcome::Failed:
    break;
  }
  return "The transfer failed: " + (r.sError.empty() ? std::string("unknown reason") : r.sError) + ".";
}

std::string PercentEncode(const std::string &s) {
  static const char *hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(s.size() * 3);
  for (unsigned char c : s) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string ProxyFromSetting(const std::string &sSetting) {
  std::string s;
  for (char c : sSetting)
    if (c != ' ' && c != '\t') s += c;
  if (s.size() >= 5) {
    std::string head = s.substr(0, 5);
    for (char &c : head) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (head == "HTTP=") s.erase(0, 5);
  }
  return s;
}

} // namespace Net
