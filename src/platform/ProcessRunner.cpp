#include "platform/ProcessRunner.h"

#include <algorithm>
#include <cmath>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace ProcessRunner {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kChunk = 4096;

// What the child tells the parent through the start pipe when it could not
// get as far as exec: the stage that failed and its errno.
enum Stage : int { kStageChdir = 1, kStageExec = 2, kStageFork = 3 };
struct StartReport {
  int stage;
  int err;
};

class Fd {
public:
  Fd() = default;
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() { Close(); }
  Fd(const Fd &) = delete;
  Fd &operator=(const Fd &) = delete;
  int get() const { return fd_; }
  void reset(int fd) {
    Close();
    fd_ = fd;
  }
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

private:
  int fd_ = -1;
};

bool MakePipe(Fd &readEnd, Fd &writeEnd) {
  int p[2];
  if (::pipe2(p, O_CLOEXEC) != 0) return false;
  readEnd.reset(p[0]);
  writeEnd.reset(p[1]);
  return true;
}

bool IsExecutableFile(const std::string &sPath) {
  struct stat st;
  return ::stat(sPath.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(sPath.c_str(), X_OK) == 0;
}

// Argument vector for exec, built before fork (the child may not allocate).
struct Argv {
  explicit Argv(const std::vector<std::string> &args) {
    for (const auto &a : args) ptrs.push_back(const_cast<char *>(a.c_str()));
    ptrs.push_back(nullptr);
  }
  std::vector<char *> ptrs;
};

// --- child side: async-signal-safe calls only -------------------------------

[[noreturn]] void ReportAndExit(int fdReport, int stage, int err) {
  StartReport r{stage, err};
  ssize_t n = ::write(fdReport, &r, sizeof(r));
  (void)n;
  ::_exit(127);
}

void MoveTo(int fd, int target) {
  if (fd == target) {
    int flags = ::fcntl(fd, F_GETFD);
    if (flags >= 0) ::fcntl(fd, F_SETFD, flags & ~FD_CLOEXEC);
  } else {
    ::dup2(fd, target);
  }
}

void CloseOtherFds(int fdKeep, long lMaxFd) {
  // The start pipe is close-on-exec, so closing everything above it and
  // below it leaves exactly 0, 1, 2 and the pipe until exec.
  auto closeRange = [lMaxFd](unsigned lo, unsigned hi) {
    if (lo > hi) return;
#ifdef SYS_close_range
    if (::syscall(SYS_close_range, lo, hi, 0) == 0) return;
#endif
    long top = (hi > static_cast<unsigned>(lMaxFd)) ? lMaxFd : static_cast<long>(hi);
    for (long fd = lo; fd <= top; ++fd) ::close(static_cast<int>(fd));
  };
  closeRange(3, static_cast<unsigned>(fdKeep) - 1);
  closeRange(static_cast<unsigned>(fdKeep) + 1, ~0U);
}

[[noreturn]] void ExecChild(const std::string &sPath, char *const *argv, const char *pszWorkDir, int fdIn,
                            int fdOut, int fdStdout, int fdReport, long lMaxFd) {
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  ::signal(SIGPIPE, SIG_DFL);

  MoveTo(fdIn, 0);
  MoveTo(fdStdout >= 0 ? fdStdout : fdOut, 1);
  MoveTo(fdOut, 2);
  if (pszWorkDir != nullptr && ::chdir(pszWorkDir) != 0) ReportAndExit(fdReport, kStageChdir, errno);
  CloseOtherFds(fdReport, lMaxFd);
  ::execve(sPath.c_str(), argv, environ);
  ReportAndExit(fdReport, kStageExec, errno);
}

// --- parent side ------------------------------------------------------------

// Reads the start pipe until the child's exec closes it. True when the
// child got to exec; otherwise fills the result with the reason.
bool ReadStartReport(int fd, const std::string &sProgram, const std::string &sWorkDir, Result &res) {
  StartReport r{};
  std::size_t got = 0;
  while (got < sizeof(r)) {
    ssize_t n = ::read(fd, reinterpret_cast<char *>(&r) + got, sizeof(r) - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got < sizeof(r)) return true;
  if (r.stage == kStageChdir) {
    res.outcome = Outcome::StartFailed;
    res.sError = "cannot enter the folder " + sWorkDir + ": " + std::strerror(r.err);
  } else if (r.stage == kStageExec && r.err == ENOENT) {
    res.outcome = Outcome::NotFound;
    res.sError = "program not found: " + sProgram;
  } else {
    res.outcome = Outcome::StartFailed;
    res.sError = "cannot start " + sProgram + ": " + std::strerror(r.err);
  }
  return false;
}

void WaitReap(pid_t pid, int &status) {
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

// Keeps SIGPIPE away from the whole program while the runner writes to a
// child that may already have gone; a SIGPIPE raised meanwhile is taken
// back before the mask is restored.
class SigpipeGuard {
public:
  SigpipeGuard() {
    sigemptyset(&pipeSet_);
    sigaddset(&pipeSet_, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    wasPending_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipeSet_, &old_);
  }
  ~SigpipeGuard() {
    if (!wasPending_) {
      sigset_t pending;
      sigpending(&pending);
      if (sigismember(&pending, SIGPIPE) == 1) {
        timespec zero{0, 0};
        sigtimedwait(&pipeSet_, nullptr, &zero);
      }
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }

private:
  sigset_t pipeSet_{};
  sigset_t old_{};
  bool wasPending_ = false;
};

// Resolves the program for a request; fills the result when there is none.
bool Resolve(const std::vector<std::string> &args, std::string &sPath, Result &res) {
  if (args.empty() || args[0].empty()) {
    res.outcome = Outcome::NotFound;
    res.sError = "no program given";
    return false;
  }
  sPath = FindProgram(args[0]);
  if (!sPath.empty()) return true;
  if (args[0].find('/') != std::string::npos && ::access(args[0].c_str(), F_OK) == 0) {
    res.outcome = Outcome::StartFailed;
    res.sError = "cannot start " + args[0] + ": not an executable file";
  } else {
    res.outcome = Outcome::NotFound;
    res.sError = "program not found: " + args[0];
  }
  return false;
}

} // namespace

std::string FindProgram(const std::string &sProgram) {
  if (sProgram.empty()) return {};
  if (sProgram.find('/') != std::string::npos) return IsExecutableFile(sProgram) ? sProgram : std::string();
  const char *env = std::getenv("PATH");
  std::string sPathList = env != nullptr ? env : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  for (;;) {
    std::size_t end = sPathList.find(':', start);
    std::string sDir = sPathList.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (sDir.empty()) sDir = ".";
    std::string sCandidate = sDir + "/" + sProgram;
    if (IsExecutableFile(sCandidate)) return sCandidate;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return {};
}

std::string JoinForDisplay(const std::vector<std::string> &args) {
  std::string s;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i > 0) s += ' ';
    s += args[i];
  }
  return s;
}

Result Run(const Request &req) {
  Result res;
  std::string sPath;
  if (!Resolve(req.args, sPath, res)) return res;

  Fd outRead, outWrite, inRead, inWrite, repRead, repWrite;
  if (!MakePipe(outRead, outWrite) || !MakePipe(repRead, repWrite)) {
    res.sError = std::string("cannot create a pipe: ") + std::strerror(errno);
    return res;
  }
  if (req.sStdin) {
    if (!MakePipe(inRead, inWrite)) {
      res.sError = std::string("cannot create a pipe: ") + std::strerror(errno);
      return res;
    }
  } else {
    inRead.reset(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    if (inRead.get() < 0) {
      res.sError = std::string("cannot open /dev/null: ") + std::strerror(errno);
      return res;
    }
  }

  Fd stdoutFile;
  if (!req.sStdoutFile.empty()) {
    stdoutFile.reset(::open(req.sStdoutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (stdoutFile.get() < 0) {
      res.sError = "cannot create " + req.sStdoutFile + ": " + std::strerror(errno);
      return res;
    }
  }

  Argv argv(req.args);
  const char *pszWorkDir = req.sWorkDir.empty() ? nullptr : req.sWorkDir.c_str();
  long lMaxFd = ::sysconf(_SC_OPEN_MAX);
  if (lMaxFd <= 0 || lMaxFd > 65536) lMaxFd = 65536;

  pid_t pid = ::fork();
  if (pid < 0) {
    res.sError = std::string("cannot start a process: ") + std::strerror(errno);
    return res;
  }
  if (pid == 0) {
    ::setpgid(0, 0);
    ExecChild(sPath, argv.ptrs.data(), pszWorkDir, inRead.get(), outWrite.get(), stdoutFile.get(), repWrite.get(),
              lMaxFd);
  }
  // Set the group from this side too, so a kill right after the start
  // already reaches it.
  ::setpgid(pid, pid);
  outWrite.Close();
  stdoutFile.Close();
  inRead.Close();
  repWrite.Close();

  int status = 0;
  if (!ReadStartReport(repRead.get(), req.args[0], req.sWorkDir, res)) {
    WaitReap(pid, status);
    return res;
  }
  repRead.Close();

  ::fcntl(outRead.get(), F_SETFL, O_NONBLOCK);
  if (inWrite.get() >= 0) ::fcntl(inWrite.get(), F_SETFL, O_NONBLOCK);
  std::size_t inOffset = 0;
  if (req.sStdin && req.sStdin->empty()) inWrite.Close();

  SigpipeGuard sigpipeGuard;
  const auto deadline = Clock::now() + req.timeout;
  bool bOutEof = false, bExited = false;
  Outcome killedFor = Outcome::Exited;
  bool bKilled = false;
  char buf[kChunk];

  auto readOnce = [&]() -> bool { // false when nothing more can be read now
    ssize_t n = ::read(outRead.get(), buf, sizeof(buf));
    if (n > 0) {
      std::string_view chunk(buf, static_cast<std::size_t>(n));
      if (req.bCollect) res.sOutput.append(chunk);
      if (req.onOutput) req.onOutput(chunk);
      return true;
    }
    if (n == 0) {
      bOutEof = true;
      return false;
    }
    return errno == EINTR;
  };

  // A callback that throws must not leave the program running or unreaped.
  struct KillOnUnwind {
    pid_t pid;
    const bool &bExited;
    int &status;
    ~KillOnUnwind() {
      if (bExited || std::uncaught_exceptions() == 0) return;
      ::kill(-pid, SIGKILL);
      WaitReap(pid, status);
    }
  } killOnUnwind{pid, bExited, status};

  for (;;) {
    if (!bExited) {
      pid_t r = ::waitpid(pid, &status, WNOHANG);
      if (r == pid) bExited = true;
    }
    if (bExited) {
      // What the program wrote before it ended is still in the pipe; a
      // background grandchild may keep the pipe open, so don't wait for EOF.
      while (!bOutEof && readOnce()) {
      }
      break;
    }
    if (!bKilled) {
      if (req.timeout.count() > 0 && Clock::now() >= deadline) {
        bKilled = true;
        killedFor = Outcome::TimedOut;
      } else if (req.cancelRequested && req.cancelRequested()) {
        bKilled = true;
        killedFor = Outcome::Cancelled;
      }
      if (bKilled) {
        ::kill(-pid, SIGKILL);
        inWrite.Close();
      }
    }

    pollfd fds[2];
    nfds_t nfds = 0;
    int iOut = -1, iIn = -1;
    if (!bOutEof) {
      fds[nfds] = {outRead.get(), POLLIN, 0};
      iOut = static_cast<int>(nfds++);
    }
    if (inWrite.get() >= 0) {
      fds[nfds] = {inWrite.get(), POLLOUT, 0};
      iIn = static_cast<int>(nfds++);
    }
    int iWaitMs = bOutEof ? 5 : 100;
    if (!bKilled && req.timeout.count() > 0) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left < iWaitMs) iWaitMs = left < 0 ? 0 : static_cast<int>(left) + 1;
    }
    int pr = ::poll(fds, nfds, iWaitMs);
    if (pr <= 0) continue;

    if (iOut >= 0 && (fds[iOut].revents & (POLLIN | POLLHUP | POLLERR))) readOnce();
    if (iIn >= 0 && (fds[iIn].revents & (POLLOUT | POLLERR | POLLHUP))) {
      const std::string &sIn = *req.sStdin;
      ssize_t n = ::write(inWrite.get(), sIn.data() + inOffset, sIn.size() - inOffset);
      if (n > 0) inOffset += static_cast<std::size_t>(n);
      bool bFailed = n < 0 && errno != EAGAIN && errno != EINTR;
      if (bFailed || inOffset >= sIn.size()) inWrite.Close();
    }
  }

  if (bKilled) {
    res.outcome = killedFor;
  } else if (WIFEXITED(status)) {
    res.outcome = Outcome::Exited;
    res.iExitCode = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    res.outcome = Outcome::Crashed;
    res.iSignal = WTERMSIG(status);
  }
  return res;
}

Result StartDetached(const std::vector<std::string> &args, const std::string &sWorkDir) {
  Result res;
  std::string sPath;
  if (!Resolve(args, sPath, res)) return res;

  Fd repRead, repWrite, devNull;
  if (!MakePipe(repRead, repWrite)) {
    res.sError = std::string("cannot create a pipe: ") + std::strerror(errno);
    return res;
  }
  devNull.reset(::open("/dev/null", O_RDWR | O_CLOEXEC));
  if (devNull.get() < 0) {
    res.sError = std::string("cannot open /dev/null: ") + std::strerror(errno);
    return res;
  }
  Argv argv(args);
  const char *pszWorkDir = sWorkDir.empty() ? nullptr : sWorkDir.c_str();
  long lMaxFd = ::sysconf(_SC_OPEN_MAX);
  if (lMaxFd <= 0 || lMaxFd > 65536) lMaxFd = 65536;

  // Two forks: the middle process ends at once, so the program is adopted
  // by init and never waits as our zombie; setsid detaches it from our
  // terminal and process group.
  pid_t mid = ::fork();
  if (mid < 0) {
    res.sError = std::string("cannot start a process: ") + std::strerror(errno);
    return res;
  }
  if (mid == 0) {
    ::setsid();
    pid_t pid = ::fork();
    if (pid < 0) ReportAndExit(repWrite.get(), kStageFork, errno);
    if (pid > 0) ::_exit(0);
    ExecChild(sPath, argv.ptrs.data(), pszWorkDir, devNull.get(), devNull.get(), -1, repWrite.get(), lMaxFd);
  }
  repWrite.Close();
  devNull.Close();
  bool bStarted = ReadStartReport(repRead.get(), args[0], sWorkDir, res);
  int status = 0;
  WaitReap(mid, status);
  if (bStarted) {
    res.outcome = Outcome::Exited;
    res.iExitCode = 0;
  } else if (res.sError.empty()) {
    res.sError = "cannot start a process";
  }
  return res;
}

std::chrono::milliseconds LimitForWork(double dWorkMs) {
  constexpr double kBase = 10.0 * 60 * 1000, kDay = 24.0 * 60 * 60 * 1000;
  const double d = std::isfinite(dWorkMs) && dWorkMs > 0 ? std::min(kBase + dWorkMs, kDay) : kBase;
  return std::chrono::milliseconds(static_cast<long long>(d));
}

} // namespace ProcessRunner
