#include "util/FileUtil.h"
#include "platform/SysInfo.h"

#include "platform/TempDir.h"
#include "platform/Ui.h"
#include "util/StrUtil.h"
#include "util/WinAPI.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileUtil {

namespace {

// The classic error number for a failed file call.
long FileErrorNumber(int err) {
  switch (err) {
  case ENOENT: return ErrHandler::errFileNotFound;
  case ENOTDIR: return ErrHandler::errPathNotFound;
  case EACCES:
  case EPERM:
  case EROFS: return ErrHandler::errPermissionDenied;
  case ENAMETOOLONG: return ErrHandler::errBadFileName;
  case EEXIST: return 58;
  case ENOSPC:
  case EDQUOT: return 61;
  case EMFILE:
  case ENFILE: return 67;
  case EIO: return 57;
  default: return ErrHandler::errPathFileAccess;
  }
}

[[noreturn]] void RaiseFileError(int err, const std::string &sSource, const std::string &sPath) {
  if (err == EFBIG)
    ErrHandler::Raise(61, sSource, "The file would be larger than this system allows (a file-size limit): " + sPath);
  // A folder where a file is read or written: said so, not as a bare
  // access error.
  if (err == EISDIR) ErrHandler::Raise(ErrHandler::errPathFileAccess, sSource, "A folder has that name: " + sPath);
  long n = FileErrorNumber(err);
  ErrHandler::Raise(n, sSource, ErrHandler::ErrDescription(n) + ": " + sPath);
}

class FdCloser {
public:
  explicit FdCloser(int fd) : fd_(fd) {}
  ~FdCloser() {
    if (fd_ >= 0) ::close(fd_);
  }
  FdCloser(const FdCloser &) = delete;
  FdCloser &operator=(const FdCloser &) = delete;
  int get() const { return fd_; }
  // Closes now so that a failing close (a full disk over NFS) is seen.
  int Release() {
    int r = ::close(fd_);
    fd_ = -1;
    return r;
  }

private:
  int fd_;
};

int OpenForReading(const std::string &sPath, const std::string &sSource) {
  int fd = ::open(sPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) RaiseFileError(errno, sSource, sPath);
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    RaiseFileError(EISDIR, sSource, sPath);
  }
  return fd;
}

// Reads up to lLen bytes from byte offset lOffset (0-based); stops early at
// the end of the file.
std::string ReadAt(int fd, std::int64_t lOffset, std::int64_t lLen, const std::string &sSource,
                   const std::string &sPath) {
  std::string s;
  s.resize(static_cast<std::size_t>(lLen));
  std::size_t got = 0;
  while (got < s.size()) {
    ssize_t n = ::pread(fd, s.data() + got, s.size() - got, static_cast<off_t>(lOffset + got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) RaiseFileError(errno, sSource, sPath);
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  s.resize(got);
  return s;
}

// The whole file, read to its end (the size is only a hint: files under
// /proc report 0, growing logs report less). bLargePages: see
// SysInfo::AdviseLargePages.
std::string ReadWhole(const std::string &sPath, const std::string &sSource, bool bLargePages = false) {
  FdCloser fd(OpenForReading(sPath, sSource));
  struct stat st;
  std::string s;
  if (::fstat(fd.get(), &st) == 0 && st.st_size > 0) {
    s.reserve(static_cast<std::size_t>(st.st_size));
    if (bLargePages) SysInfo::AdviseLargePages(s.data(), s.capacity());
  }
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd.get(), buf, sizeof(buf));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) RaiseFileError(errno, sSource, sPath);
    if (n == 0) break;
    s.append(buf, static_cast<std::size_t>(n));
  }
  return s;
}

bool IsOrdinaryFile(const std::string &sPath) {
  struct stat st;
  return ::stat(sPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool HasWildcard(const std::string &s) { return s.find_first_of("*?") != std::string::npos; }

// The ordinary, not hidden files of a folder whose names match a listing
// pattern (ignoring case), sorted by name. A folder that does not exist
// lists nothing; other failures raise.
std::vector<std::string> ListMatching(const std::string &sFolder, const std::string &sPattern,
                                      const std::string &sSource) {
  std::vector<std::string> names;
  const std::string sDir = sFolder.empty() ? std::string("./") : AddBackslash(sFolder);
  DIR *dir = ::opendir(sDir.c_str());
  if (dir == nullptr) {
    if (errno == ENOENT || errno == ENOTDIR) return names;
    RaiseFileError(errno, sSource, sDir);
  }
  while (dirent *e = ::readdir(dir)) {
    const char *name = e->d_name;
    if (name[0] == '.') continue;
    if (::fnmatch(sPattern.c_str(), name, FNM_CASEFOLD | FNM_PERIOD) != 0) continue;
    if (!IsOrdinaryFile(sDir + name)) continue;
    names.emplace_back(name);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

std::string EnvOr(const char *name, const std::string &sDefault = "") {
  const char *v = std::getenv(name);
  return (v != nullptr && *v != '\0') ? std::string(v) : sDefault;
}

} // namespace

std::string BareName(const std::string &sPath) {
  std::size_t p = sPath.rfind('/');
  return p == std::string::npos ? sPath : sPath.substr(p + 1);
}

// ---- Reading ---------------------------------------------------------------

std::string GetFileText(const std::string &sPath, std::optional<OrvakError> *vErr) {
  try {
    return ReadWhole(sPath, "GetFileText", true);
  } catch (...) {
    OrvakError err = ErrHandler::ToOrvakError(std::current_exception());
    {
      ErrHandler::Handling handling(err);
      const std::string sMessage = err.Description;
      ErrHandler::AddErrInfo("Error in function GetFileText", sMessage);
    }
    if (vErr != nullptr) *vErr = err;
    return {};
  }
}

std::string ReadFilePart(const std::string &sPath, std::int64_t lStart, std::int64_t lLen,
                         std::optional<OrvakError> *vErr) {
  try {
    if (lStart < 1) ErrHandler::Raise(63, "ReadFilePart", "Bad record number: " + std::to_string(lStart));
    if (lLen < 0) ErrHandler::Raise(ErrHandler::errInvalidArgument, "ReadFilePart",
                                    "Invalid length: " + std::to_string(lLen));
    FdCloser fd(OpenForReading(sPath, "ReadFilePart"));
    struct stat st;
    // Don't make a buffer far larger than what the file can give.
    if (::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode))
      lLen = std::min<std::int64_t>(lLen, std::max<std::int64_t>(0, st.st_size - (lStart - 1)));
    return ReadAt(fd.get(), lStart - 1, lLen, "ReadFilePart", sPath);
  } catch (...) {
    if (vErr != nullptr) *vErr = ErrHandler::ToOrvakError(std::current_exception());
    return {};
  }
}

bool LooksBinary(std::string_view sHead) {
  std::size_t control = 0;
  for (const char ch : sHead) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == 0) return true;
    if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v') || c == 0x7F) ++control;
  }
  return control * 100 > sHead.size();
}

std::vector<std::uint8_t> ReadFileBytes(const std::string &sPath) {
  std::string s = ReadWhole(sPath, "ReadFileBytes");
  std::vector<std::uint8_t> bytes(s.size() + 1, 0);
  std::copy(s.begin(), s.end(), bytes.begin());
  return bytes;
}

std::vector<std::uint8_t> ReadBytesAt(std::istream &file, std::int64_t lPos, std::int64_t lLast) {
  if (lPos < 1) ErrHandler::Raise(63, "ReadBytesAt", "Bad record number: " + std::to_string(lPos));
  if (lLast < 0) return {};
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(lLast) + 1, 0);
  file.clear();
  file.seekg(static_cast<std::streamoff>(lPos - 1));
  file.read(reinterpret_cast<char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (static_cast<std::size_t>(file.gcount()) != bytes.size()) {
    file.clear();
    ErrHandler::Raise(ErrHandler::errInputPastEnd, "ReadBytesAt",
                      "Input past end of file: " + std::to_string(bytes.size()) + " bytes from position " +
                          std::to_string(lPos));
  }
  return bytes;
}

// ---- Writing ---------------------------------------------------------------

std::string WriteTarget(const std::string &sPath) {
  struct stat st{};
  if (::lstat(sPath.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (char *real = ::realpath(sPath.c_str(), nullptr)) {
      std::string s(real);
      std::free(real);
      return s;
    }
  }
  return sPath;
}

namespace {

void WriteAll(int fd, const char *p, std::size_t n, const std::string &sPath) {
  std::size_t done = 0;
  while (done < n) {
    ssize_t k = ::write(fd, p + done, n - done);
    if (k < 0 && errno == EINTR) continue;
    if (k < 0) RaiseFileError(errno, "WriteTextFile", sPath);
    done += static_cast<std::size_t>(k);
  }
}

} // namespace

SaveStream::SaveStream(const std::string &sPath, unsigned uNewMode) : sPath_(sPath), sTarget_(WriteTarget(sPath)) {
  // The text goes to a new file beside the target, reaches the disk, and
  // only then takes the target's name in one rename: a full disk, a crash
  // or a killed process mid-save leaves the old file whole.
  sFolder_ = sTarget_.find('/') == std::string::npos ? std::string("./") : GetFolderPart(sTarget_);
  sTemp_ = sFolder_ + ".orvak-save-XXXXXX";
  fd_ = ::mkostemp(sTemp_.data(), O_CLOEXEC);
  // A missing name here can only be the folder's.
  if (fd_ < 0) RaiseFileError(errno == ENOENT ? ENOTDIR : errno, "WriteTextFile", sPath_);
  // A replaced file keeps its permissions; a new one gets the usual ones.
  struct stat old{};
  mode_t mode = 0;
  if (::stat(sTarget_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    mode = old.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = static_cast<mode_t>(uNewMode) & ~mask;
  }
  if (::fchmod(fd_, mode) != 0) {
    const int err = errno;
    ::close(fd_);
    ::unlink(sTemp_.c_str());
    RaiseFileError(err, "WriteTextFile", sPath_);
  }
}

SaveStream::~SaveStream() {
  if (fd_ >= 0) ::close(fd_);
  if (!bDone_) ::unlink(sTemp_.c_str());
}

void SaveStream::Write(std::string_view s) {
  constexpr std::size_t kBuffer = 1 << 20;
  if (buf_.size() + s.size() > kBuffer) {
    Flush();
    if (s.size() >= kBuffer) {
      WriteAll(fd_, s.data(), s.size(), sPath_);
      return;
    }
  }
  buf_.append(s);
}

void SaveStream::Flush() {
  WriteAll(fd_, buf_.data(), buf_.size(), sPath_);
  buf_.clear();
}

void SaveStream::Commit() {
  Flush();
  if (::fsync(fd_) != 0) RaiseFileError(errno, "WriteTextFile", sPath_);
  const int r = ::close(fd_);
  fd_ = -1;
  if (r != 0) RaiseFileError(errno, "WriteTextFile", sPath_);
  if (::rename(sTemp_.c_str(), sTarget_.c_str()) != 0) RaiseFileError(errno, "WriteTextFile", sPath_);
  bDone_ = true;
  // The rename itself reaches the disk with the folder.
  FdCloser dir(::open(sFolder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}

void WriteTextFile(const std::string &sPath, const std::string &sText, unsigned uNewMode) {
  SaveStream out(sPath, uNewMode);
  out.Write(sText);
  out.Commit();
}

void CopyFile(const std::string &sSource, const std::string &sTarget) {
  FdCloser in(OpenForReading(sSource, "CopyFile"));
  struct stat st{};
  const unsigned uMode = ::fstat(in.get(), &st) == 0 ? (st.st_mode & 07777) : 0666;
  SaveStream out(sTarget, uMode);
  std::string buf(1 << 20, '\0');
  for (;;) {
    ssize_t n = ::read(in.get(), buf.data(), buf.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) RaiseFileError(errno, "CopyFile", sSource);
    if (n == 0) break;
    out.Write(std::string_view(buf.data(), static_cast<std::size_t>(n)));
  }
  out.Commit();
}

bool WriteTextFileWithBackup(const std::string &sPath, const std::string &sText, std::string &sBackup) {
  if (!IsOrdinaryFile(sPath)) {
    WriteTextFile(sPath, sText);
    return false;
  }
  // The old file first gets a second name of its own; it becomes the
  // backup, replacing an older one, only once the new text is in place, so
  // a failure on the way leaves the file, its older backup and the folder
  // as they were.
  const std::string sKeep = sPath + ".tmp", sLink = sKeep + ".new";
  ::unlink(sLink.c_str());
  if (::link(sPath.c_str(), sLink.c_str()) != 0) {
    // A file system without hard links gets a copy; a copy that fails is
    // the failure of the user's file.
    const std::string sOld = ReadWhole(sPath, "WriteTextFile", true);
    try {
      WriteTextFile(sLink, sOld);
    } catch (const OrvakError &e) {
      std::string sWhy = e.Description;
      if (sWhy.size() > sLink.size() && sWhy.compare(sWhy.size() - sLink.size(), sLink.size(), sLink) == 0)
        sWhy.replace(sWhy.size() - sLink.size(), sLink.size(), sPath);
      ErrHandler::Raise(e.Number, "WriteTextFile", sWhy);
    }
  }
  try {
    WriteTextFile(sPath, sText);
  } catch (...) {
    ::unlink(sLink.c_str());
    throw;
  }
  if (::rename(sLink.c_str(), sKeep.c_str()) != 0) {
    ::unlink(sLink.c_str());
    return false;
  }
  sBackup = sKeep;
  return true;
}

bool SafeWriteText(std::string &sPath, const std::string &vText, bool &bMoved, std::string &sBackup) {
  // Any ordinary file counts, hidden ones too: they deserve a backup as
  // much as any other.
  const bool bExisted = IsOrdinaryFile(sPath);
  std::optional<OrvakError> firstErr;
  try {
    if (bExisted) {
      bMoved = true;
      sBackup = sPath + ".tmp";
      // The backup is a second name for the old file (replacing an older
      // backup of this same file in one step), so the file itself stays
      // in place until the new text has fully reached the disk.
      const std::string sLink = sBackup + ".new";
      ::unlink(sLink.c_str());
      if (::link(sPath.c_str(), sLink.c_str()) != 0 || ::rename(sLink.c_str(), sBackup.c_str()) != 0) {
        ::unlink(sLink.c_str());
        // A file system without hard links gets a copy.
        WriteTextFile(sBackup, GetFileText(sPath));
      }
    }
    WriteTextFile(sPath, vText);
    return true;
  } catch (const OrvakError &e) {
    if (!bExisted) return false;
    firstErr = e;
  }
  // The text must not be lost: put it beside the file the user chose.
  std::string sFolder = sPath.find('/') == std::string::npos ? std::string("./") : GetFolderPart(sPath);
  std::string sPrefix;
  std::string sTemp = WinAPI::MakeTempFileName(sFolder, sPrefix);
  try {
    WriteTextFile(sTemp, vText);
  } catch (const OrvakError &) {
    // Nothing of the text could be saved (a full disk takes both): the
    // empty file made for it goes, and the user hears about the file they
    // chose, which is still the old one.
    ::unlink(sTemp.c_str());
    ErrHandler::Raise(firstErr->Number, "SafeWriteText",
                      firstErr->Description + ". The file keeps its old content; the new text could not be saved "
                                              "beside it either.");
  }
  Ui::MsgBox("File I/O error: Cannot access " + sPath + ". Saved to " + sTemp + " instead.", Ui::vbOKOnly);
  sPath = sTemp;
  return false;
}

// ---- Paths -----------------------------------------------------------------

std::string StripFileExt(const std::string &sPath, bool bKeepFolder) {
  const std::size_t n = sPath.size();
  std::size_t nameStart = 0;
  std::size_t nameEnd = n; // position of the last dot, when one belongs to the name
  // Scan back to the first character of the name; a dot there (a hidden
  // file's name) does not start an extension.
  for (std::size_t i = n; i-- > 0;) {
    if (sPath[i] == '/') {
      nameStart = i + 1;
      break;
    }
    if (sPath[i] == '.' && i > 0 && sPath[i - 1] != '/') {
      if (bKeepFolder) return sPath.substr(0, i);
      if (nameEnd == n) nameEnd = i;
    }
  }
  if (bKeepFolder) return sPath;
  return sPath.substr(nameStart, nameEnd - nameStart);
}

std::string GetFolderPart(const std::string &sPath) {
  std::string sAfter = StrUtil::GetTextAfterLast(sPath, "/");
  return sPath.substr(0, sPath.size() - sAfter.size());
}

std::string AddBackslash(const std::string &sFolder) {
  if (!sFolder.empty() && sFolder.back() == '/') return sFolder;
  return sFolder + "/";
}

bool FileExists(const std::string &sPath) {
  if (sPath.find_first_not_of(' ') == std::string::npos) return false;
  const std::string sName = BareName(sPath);
  if (sName.empty()) return false;
  if (HasWildcard(sName)) {
    std::string sFolder = GetFolderPart(sPath);
    if (sFolder == sPath) sFolder.clear();
    return !ListMatching(sFolder, sName, "FileExists").empty();
  }
  return sName[0] != '.' && IsOrdinaryFile(sPath);
}

bool IsDirectory(const std::string &sPath) {
  if (sPath.empty()) return false;
  struct stat st;
  return ::stat(sPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void ListFilesByExt(const std::string &sFolder, const std::string &sExtList, std::vector<std::string> &sNames,
                    std::int32_t &lCount) {
  const std::string sDir = AddBackslash(sFolder);
  lCount = 0;
  if (sExtList.find(',') == std::string::npos) {
    std::vector<std::string> found = ListMatching(sDir, "*." + sExtList, "ListFilesByExt");
    if (found.empty()) return;
    sNames = std::move(found);
    lCount = static_cast<std::int32_t>(sNames.size());
    return;
  }
  std::string sList;
  for (char c : sExtList)
    if (c != ' ') sList += c;
  std::vector<std::string> all;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = sList.find(',', start);
    std::string sExt = sList.substr(start, end == std::string::npos ? std::string::npos : end - start);
    for (auto &name : ListMatching(sDir, "*." + sExt, "ListFilesByExt")) all.push_back(std::move(name));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  sNames = std::move(all);
  lCount = static_cast<std::int32_t>(sNames.size());
}

std::string GetEnvFolder(short iCode) {
  switch (iCode) {
  case 0: return AddBackslash(EnvOr("HOME"));
  case 1: return "/";
  case 2: return AddBackslash(TempDir::SystemTempDir());
  case 3: {
    std::string sDocs = EnvOr("XDG_DOCUMENTS_DIR");
    if (sDocs.empty()) sDocs = AddBackslash(EnvOr("HOME")) + "Documents";
    return AddBackslash(sDocs);
  }
  case 4: return AddBackslash(EnvOr("SHELL"));
  case 5: return "Linux/";
  case 6: return AddBackslash(EnvOr("PATH"));
  case 7: return "/";
  default: return {};
  }
}

} // namespace FileUtil
