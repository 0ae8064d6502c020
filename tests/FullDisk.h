// A real full disk for tests of what a failed save leaves behind: fn runs
// in a child process that has a mount namespace of its own, in which a
// tmpfs of lBytes is mounted over sFolder, so that writes there fail with
// ENOSPC once it is full. The mount is gone when the child ends (nothing
// to clean up, nothing seen by other processes). Root mounts directly; any
// other user needs a user namespace of its own, which some systems refuse:
// then Run gives false and sWhyNot says why, and the test is skipped. A
// child that crashes gives the fact "exception".
//
// What fn saw comes back as named facts (the child's files and the
// messages it recorded are gone with it), so the test checks them after.
#pragma once

#include "util/ErrHandler.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <map>
#include <string>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace FullDisk {

using Facts = std::map<std::string, std::string>;

// A file's text for a fact: itself when short, else its size and start,
// so that a failure message stays readable.
inline std::string Brief(const std::string &sText) {
  if (sText.size() <= 80)
    return sText;
  return std::to_string(sText.size()) + " bytes: " + sText.substr(0, 40) + "...";
}

namespace detail {

inline void Put(std::string &s, const std::string &item) {
  s += std::to_string(item.size()) + ':' + item;
}

inline bool WriteProc(const char *sFile, const std::string &sText) {
  const int fd = ::open(sFile, O_WRONLY | O_CLOEXEC);
  if (fd < 0)
    return false;
  const bool ok = ::write(fd, sText.data(), sText.size()) == static_cast<ssize_t>(sText.size());
  ::close(fd);
  return ok;
}

// In the child: a private namespace with the tmpfs over sFolder; "" when
// it is there, else why not.
inline std::string Mount(const std::string &sFolder, std::size_t lBytes) {
  if (::unshare(CLONE_NEWNS) != 0) {
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
      return std::string("no mount namespace: ") + std::strerror(errno);
    WriteProc("/proc/self/setgroups", "deny");
    if (!WriteProc("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1\n") ||
        !WriteProc("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1\n"))
      return "no user namespace mapping";
  }
  // Mounts made here must not reach the parent's namespace.
  if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    return std::string("mounts cannot be made private: ") + std::strerror(errno);
  const std::string sOpt = "size=" + std::to_string(lBytes);
  if (::mount("tmpfs", sFolder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, sOpt.c_str()) != 0)
    return std::string("no tmpfs: ") + std::strerror(errno);
  return "";
}

} // namespace detail

inline bool Run(const std::string &sFolder, std::size_t lBytes, const std::function<Facts()> &fn, Facts &facts,
                std::string &sWhyNot) {
  facts.clear();
  int fds[2];
  if (::pipe(fds) != 0) {
    sWhyNot = "no pipe";
    return false;
  }
  const pid_t pid = ::fork();
  if (pid < 0) {
    sWhyNot = "no fork";
    return false;
  }
  if (pid == 0) {
    ::close(fds[0]);
    std::string sOut;
    const std::string sWhy = detail::Mount(sFolder, lBytes);
    if (!sWhy.empty()) {
      sOut = "S" + sWhy;
    } else {
      Facts got;
      try {
        got = fn();
      } catch (const OrvakError &e) {
        got["exception"] = "OrvakError " + std::to_string(e.Number) + " " + e.Description;
      } catch (const std::exception &e) {
        got["exception"] = e.what();
      }
      sOut = "R";
      for (const auto &[k, v] : got) {
        detail::Put(sOut, k);
        detail::Put(sOut, v);
      }
    }
    for (std::size_t done = 0; done < sOut.size();) {
      const ssize_t n = ::write(fds[1], sOut.data() + done, sOut.size() - done);
      if (n <= 0)
        break;
      done += static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string sIn;
  char buf[4096];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
    sIn.append(buf, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || sIn.empty()) {
    // A crash is the test's failure, not a reason to skip it.
    facts["exception"] = "the child process did not end normally";
    return true;
  }
  if (sIn[0] == 'S') {
    sWhyNot = "no small file system to fill (" + sIn.substr(1) + ")";
    return false;
  }
  std::size_t p = 1;
  auto take = [&](std::string &s) {
    const std::size_t colon = sIn.find(':', p);
    if (colon == std::string::npos)
      return false;
    const std::size_t n = std::stoul(sIn.substr(p, colon - p));
    s = sIn.substr(colon + 1, n);
    p = colon + 1 + n;
    return true;
  };
  std::string k, v;
  while (p < sIn.size() && take(k) && take(v))
    facts[k] = v;
  return true;
}

} // namespace FullDisk
