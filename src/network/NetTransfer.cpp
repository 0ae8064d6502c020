#include "network/NetTransfer.h"

#include "platform/Progress.h"

#include <curl/curl.h>

#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>

namespace Net {

namespace {

using Clock = std::chrono::steady_clock;

// How long a wait for the network lasts before Cancel and the silence
// limit are looked at again, and how often the progress window is told.
constexpr long kPollMs = 100;
constexpr auto kUiEvery = std::chrono::milliseconds(50);
// libcurl counts a protocol's own handshake (an FTP server's greeting and
// the login) as part of connecting. Once the connection stands, its limit
// is lifted to this and the silence limit governs the rest, as it does for
// a web server that keeps quiet after the request.
constexpr long kAfterConnectMs = 24L * 3600L * 1000L;

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Sink {
  std::string *body = nullptr; // in memory
  std::FILE *file = nullptr;   // or to a file
  std::int64_t lBytes = 0;     // written to body or file
  std::int64_t lMax = 0;       // 0: no limit
  bool bTooLarge = false;
  int iWriteErrno = 0;         // the file could not take the bytes
  bool bCancelled = false;
  // What libcurl reports, read by the waiting loop.
  curl_off_t dlTotal = 0, dlNow = 0, ulTotal = 0, ulNow = 0;
  // Every byte either way on the connections: headers, an FTP server's
  // replies and the commands sent to it, data.
  std::int64_t lTraffic = 0;
};

std::size_t OnData(char *p, std::size_t size, std::size_t n, void *user) {
  auto *s = static_cast<Sink *>(user);
  const std::size_t len = size * n;
  if (s->lMax > 0 && s->lBytes + static_cast<std::int64_t>(len) > s->lMax) {
    s->bTooLarge = true;
    return 0; // stops the transfer
  }
  if (s->body) {
    s->body->append(p, len);
  } else if (s->file && std::fwrite(p, 1, len, s->file) != len) {
    s->iWriteErrno = errno ? errno : EIO;
    return 0;
  }
  s->lBytes += static_cast<std::int64_t>(len);
  return len;
}

int OnProgress(void *user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow) {
  auto *s = static_cast<Sink *>(user);
  s->dlTotal = dlTotal;
  s->dlNow = dlNow;
  s->ulTotal = ulTotal;
  s->ulNow = ulNow;
  return s->bCancelled ? 1 : 0;
}

int OnTraffic(CURL *, curl_infotype type, char *, std::size_t size, void *user) {
  if (type != CURLINFO_TEXT) static_cast<Sink *>(user)->lTraffic += static_cast<std::int64_t>(size);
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
  // No limit on the whole transfer: the waiting loop ends a silent one.
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, 0L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, opt.lConnectTimeoutMs);
  curl_easy_setopt(c, CURLOPT_BUFFERSIZE, 256L * 1024L);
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
  if (!opt.sPostFields.empty()) {
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(opt.sPostFields.size()));
    curl_easy_setopt(c, CURLOPT_COPYPOSTFIELDS, opt.sPostFields.c_str());
  }
  curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(opt.bTryTls ? CURLUSESSL_TRY : CURLUSESSL_NONE));
  sink.lMax = opt.lMaxBytes;
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &OnData);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &OnProgress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &sink);
  // The traffic counter of the silence limit (libcurl reports it through
  // its debug hook, which replaces its own printing).
  curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, &OnTraffic);
  curl_easy_setopt(c, CURLOPT_DEBUGDATA, &sink);
  curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
  // An FTP reply that never comes is the silence limit's to end; libcurl's
  // own wait (whole seconds) only stands behind it.
  if (opt.lSilenceMs > 0) curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, opt.lSilenceMs / 1000 + 2);
  return h;
}

// Whether the connection (for FTP the control connection, which carries
// the login) is encrypted; asked while the connection is still held.
bool IsTls(CURL *c) {
  const curl_tlssessioninfo *tls = nullptr;
  return curl_easy_getinfo(c, CURLINFO_TLS_SSL_PTR, &tls) == CURLE_OK && tls &&
         tls->backend != CURLSSLBACKEND_NONE && tls->internals;
}

struct Waited {
  CURLcode rc = CURLE_OK;
  bool bSilent = false;
  bool bTls = false;
};

// Whether the connection to the server (or the proxy) is made.
bool Connected(CURL *c) {
  curl_off_t us = 0;
  return curl_easy_getinfo(c, CURLINFO_CONNECT_TIME_T, &us) == CURLE_OK && us > 0;
}

// Runs the transfer, waiting at most a tenth of a second at a time: in
// between, the progress sink is told how far it got and asked whether the
// user cancelled, and the silence limit is checked. The connect limit
// covers reaching the server; from the moment the connection stands, the
// silence limit alone decides, the server's greeting and login included.
Waited Perform(CURL *c, Sink &sink, const Options &opt) {
  Waited w;
  CURLM *m = curl_multi_init();
  if (!m) {
    w.rc = CURLE_OUT_OF_MEMORY;
    return w;
  }
  curl_multi_add_handle(m, c);
  Progress *progress = opt.progress;
  const auto silence = std::chrono::milliseconds(opt.lSilenceMs);
  auto lastMove = Clock::now();
  auto lastUi = Clock::time_point{};
  std::int64_t moved = 0;
  bool bConnected = false;
  bool bDone = false;
  while (!bDone) {
    int running = 0;
    const CURLMcode mc = curl_multi_perform(m, &running);
    if (!w.bTls) w.bTls = IsTls(c);
    // Bytes on the wire mean a connection too (a request is sent only on one).
    if (!bConnected && (Connected(c) || sink.lTraffic > 0)) {
      bConnected = true;
      lastMove = Clock::now();
      curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, kAfterConnectMs);
    }
    if (mc != CURLM_OK) {
      w.rc = CURLE_FAILED_INIT;
      break;
    }
    if (running == 0) {
      int left = 0;
      while (CURLMsg *msg = curl_multi_info_read(m, &left))
        if (msg->msg == CURLMSG_DONE) w.rc = msg->data.result;
      break;
    }
    const auto now = Clock::now();
    const std::int64_t nowMoved =
        sink.lBytes + static_cast<std::int64_t>(sink.dlNow + sink.ulNow) + sink.lTraffic;
    if (nowMoved != moved) {
      moved = nowMoved;
      lastMove = now;
    } else if (bConnected && opt.lSilenceMs > 0 && now - lastMove >= silence) {
      w.bSilent = true;
      w.rc = CURLE_OPERATION_TIMEDOUT;
      break;
    }
    if (progress && now - lastUi >= kUiEvery) {
      lastUi = now;
      const bool bUp = sink.ulTotal > 0;
      const curl_off_t total = bUp ? sink.ulTotal : sink.dlTotal;
      const curl_off_t done = bUp ? sink.ulNow : sink.dlNow;
      if (total > 0) progress->SetMax(total);
      if (done > 0) progress->SetValue(done); // also when no size was announced
      if (progress->Cancelled()) {
        sink.bCancelled = true;
        w.rc = CURLE_ABORTED_BY_CALLBACK;
        break;
      }
    }
    curl_multi_poll(m, nullptr, 0, kPollMs, nullptr);
  }
  // The last count, so that a window shows what came in the end.
  if (progress && w.rc == CURLE_OK) {
    const bool bUp = sink.ulTotal > 0;
    const curl_off_t done = bUp ? sink.ulNow : sink.dlNow;
    if (done > 0) progress->SetValue(done);
  }
  curl_multi_remove_handle(m, c);
  curl_multi_cleanup(m);
  return w;
}

std::string HostOf(const std::string &sUrl) {
  std::string host;
  CURLU *u = curl_url();
  if (!u) return host;
  char *h = nullptr;
  if (curl_url_set(u, CURLUPART_URL, sUrl.c_str(), 0) == CURLUE_OK &&
      curl_url_get(u, CURLUPART_HOST, &h, 0) == CURLUE_OK && h) {
    host = h;
    curl_free(h);
  }
  curl_url_cleanup(u);
  return host;
}

Reply Finish(CURL *c, const Waited &w, const Sink &sink, const char *errBuf, const Options &opt) {
  Reply r;
  r.lBytes = sink.lBytes;
  r.bTls = w.bTls;
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  r.lStatus = status;
  char *ct = nullptr;
  if (curl_easy_getinfo(c, CURLINFO_CONTENT_TYPE, &ct) == CURLE_OK && ct) r.sContentType = ct;
  const CURLcode rc = w.rc;
  if (sink.bCancelled || rc == CURLE_ABORTED_BY_CALLBACK) {
    r.outcome = Outcome::Cancelled;
  } else if (sink.bTooLarge) {
    r.outcome = Outcome::TooLarge;
  } else if (w.bSilent) {
    r.outcome = Outcome::TimedOut;
    r.lSilenceMs = opt.lSilenceMs;
  } else if (rc == CURLE_OPERATION_TIMEDOUT) {
    r.outcome = Outcome::TimedOut;
  } else if (rc == CURLE_COULDNT_RESOLVE_HOST) {
    r.outcome = Outcome::HostNotFound;
  } else if (rc != CURLE_OK) {
    r.outcome = Outcome::Failed;
  } else {
    char *url = nullptr;
    curl_easy_getinfo(c, CURLINFO_EFFECTIVE_URL, &url);
    const bool bHttp = url && (std::string(url).rfind("http", 0) == 0);
    r.outcome = (bHttp && status >= 400) ? Outcome::HttpError : Outcome::Ok;
  }
  if (sink.iWriteErrno != 0)
    r.sError = std::string("the file could not be written (") + std::strerror(sink.iWriteErrno) + ")";
  else if (rc != CURLE_OK && !w.bSilent)
    r.sError = errBuf[0] ? errBuf : curl_easy_strerror(rc);
  return r;
}

Reply NoHandle() {
  Reply r;
  r.sError = "the transfer library could not start";
  return r;
}

Reply Transfer(const std::string &sUrl, const Options &opt, Sink &sink) {
  char err[CURL_ERROR_SIZE] = {0};
  Easy h = Prepare(sUrl, opt, sink, err);
  Reply r;
  if (!h) {
    r = NoHandle();
  } else {
    const Waited w = Perform(h.get(), sink, opt);
    r = Finish(h.get(), w, sink, err, opt);
  }
  r.sHost = HostOf(sUrl);
  return r;
}

std::string Seconds(long ms) {
  std::string s = std::to_string(ms / 1000);
  if (ms % 1000 != 0) s += "." + std::to_string((ms % 1000) / 100);
  return s;
}

} // namespace

Reply Get(const std::string &sUrl, const Options &opt) {
  std::string body;
  Sink sink;
  sink.body = &body;
  Options o = opt;
  if (o.lMaxBytes <= 0) o.lMaxBytes = kMaxInMemory;
  Reply r = Transfer(sUrl, o, sink);
  r.sBody = std::move(body);
  return r;
}

Reply GetToStream(const std::string &sUrl, std::FILE *out, const Options &opt) {
  Sink sink;
  sink.file = out;
  Options o = opt;
  o.lMaxBytes = 0; // files are limited by the disk only
  Reply r = Transfer(sUrl, o, sink);
  if (r.ok() && std::fflush(out) != 0) {
    r.outcome = Outcome::Failed;
    r.sError = std::string("the file could not be written (") + std::strerror(errno) + ")";
  }
  return r;
}

Reply GetToFile(const std::string &sUrl, const std::string &sPath, const Options &opt) {
  // The reply is written beside the target under a hidden name of its own
  // and takes the target's name only when it is whole: a transfer that
  // fails or is cancelled leaves no part of it, and a file of that name
  // stays as it was.
  static std::atomic<unsigned> nPart{0};
  const std::filesystem::path target(sPath);
  const std::string sPart =
      (target.parent_path() / ("." + target.filename().string() + ".part" + std::to_string(::getpid()) + "-" +
                               std::to_string(nPart.fetch_add(1))))
          .string();
  std::FILE *f = std::fopen(sPart.c_str(), "wb");
  if (!f) {
    Reply r;
    r.sError = "can't write " + sPath;
    return r;
  }
  Reply r = GetToStream(sUrl, f, opt);
  const bool bClosed = std::fclose(f) == 0;
  if (r.ok() && !bClosed) {
    r.outcome = Outcome::Failed;
    r.sError = "can't write " + sPath;
  }
  std::error_code ec;
  if (r.ok()) {
    std::filesystem::rename(sPart, sPath, ec);
    if (ec) {
      r.outcome = Outcome::Failed;
      r.sError = "can't write " + sPath;
    }
  }
  if (!r.ok()) std::filesystem::remove(sPart, ec);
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
  Options o = opt;
  o.lMaxBytes = kMaxInMemory; // what the server says back
  Easy h = Prepare(sUrl, o, sink, err);
  Reply r;
  if (!h) {
    r = NoHandle();
  } else {
    curl_easy_setopt(h.get(), CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h.get(), CURLOPT_READDATA, f);
    if (!ec) curl_easy_setopt(h.get(), CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
    const Waited w = Perform(h.get(), sink, o);
    r = Finish(h.get(), w, sink, err, o);
    if (!ec) r.lBytes = static_cast<std::int64_t>(size);
  }
  r.sHost = HostOf(sUrl);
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
    if (r.lSilenceMs > 0)
      return "The server sent nothing for " + Seconds(r.lSilenceMs) + (r.lSilenceMs == 1000 ? " second" : " seconds") +
             "; the transfer was stopped.";
    return "The server could not be reached in time.";
  case Outcome::TooLarge:
    return "The reply is larger than expected; the transfer was stopped.";
  case Outcome::HttpError:
    return "The server refused the request (status " + std::to_string(r.lStatus) + ").";
  case Outcome::HostNotFound:
    return "The host name " + r.sHost +
           " could not be resolved: check the name and that the computer is connected to the network.";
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
