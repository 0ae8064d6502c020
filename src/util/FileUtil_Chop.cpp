// FileUtil::ChopTextFile: cutting a text file too large to load into pieces
// that each end just before a record start.
#include "util/FileUtil.h"

#include "platform/Ui.h"
#include "util/StrUtil.h"
#include "util/WinAPI.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace FileUtil {

namespace {

// Reads a file a number of bytes at a time and can tell, without a failed
// read, whether anything is left.
class ChunkReader {
public:
  explicit ChunkReader(const std::string &sPath) : sPath_(sPath) {
    fd_ = ::open(sPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) Fail(errno);
  }
  ~ChunkReader() {
    if (fd_ >= 0) ::close(fd_);
  }
  ChunkReader(const ChunkReader &) = delete;
  ChunkReader &operator=(const ChunkReader &) = delete;

  // Appends up to lLen bytes to sBuffer; the buffer grows only by what the
  // file really holds, whatever lLen is.
  void ReadInto(std::string &sBuffer, std::int64_t lLen) {
    if (bHavePeek_ && lLen > 0) {
      sBuffer += cPeek_;
      bHavePeek_ = false;
      --lLen;
    }
    char buf[65536];
    while (lLen > 0) {
      std::size_t want = lLen < static_cast<std::int64_t>(sizeof(buf)) ? static_cast<std::size_t>(lLen) : sizeof(buf);
      ssize_t n = ::read(fd_, buf, want);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) Fail(errno);
      if (n == 0) break;
      sBuffer.append(buf, static_cast<std::size_t>(n));
      lLen -= n;
    }
  }

  bool AtEnd() {
    if (bHavePeek_) return false;
    for (;;) {
      ssize_t n = ::read(fd_, &cPeek_, 1);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) Fail(errno);
      bHavePeek_ = n == 1;
      return !bHavePeek_;
    }
  }

private:
  [[noreturn]] void Fail(int err) {
    long n = err == ENOENT ? ErrHandler::errFileNotFound
             : (err == EACCES || err == EPERM) ? ErrHandler::errPermissionDenied
                                               : ErrHandler::errPathFileAccess;
    ErrHandler::Raise(n, "ChopTextFile", ErrHandler::ErrDescription(n) + ": " + sPath_);
  }

  std::string sPath_;
  int fd_ = -1;
  char cPeek_ = 0;
  bool bHavePeek_ = false;
};

// Finds the last occurrence of a split text in a buffer that only grows at
// its end, looking at each byte once, however often the buffer is carried
// into the next pass.
class LastFinder {
public:
  explicit LastFinder(const std::string &sSplit) : sSplit_(sSplit) {}

  std::size_t Find(const std::string &sBuffer) {
    if (sSplit_.empty()) return sBuffer.size();
    const std::size_t m = sSplit_.size();
    std::size_t from = scanned_ >= m ? scanned_ - m + 1 : 0;
    for (std::size_t p = sBuffer.find(sSplit_, from); p != std::string::npos; p = sBuffer.find(sSplit_, p + 1))
      last_ = p;
    scanned_ = sBuffer.size();
    return last_;
  }
  // The buffer lost its first n bytes.
  void Dropped(std::size_t n) {
    scanned_ -= n;
    last_ = (last_ != std::string::npos && last_ >= n) ? last_ - n : std::string::npos;
  }

private:
  std::string sSplit_;
  std::size_t scanned_ = 0;
  std::size_t last_ = std::string::npos;
};

} // namespace

void ChopTextFile(const std::string &sFile, std::int64_t lChunkLen, const std::string &sOutDir,
                  const std::string &sSplitStr, const std::function<void(int)> &onCount) {
  if (lChunkLen < 1)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "ChopTextFile",
                      "The piece size must be at least 1, not " + std::to_string(lChunkLen));

  const std::int64_t lFree = WinAPI::GetFreeMemEX();
  if (lFree == 0) {
    if (Ui::MsgBox("The free memory of this computer could not be found out, so it is not known whether pieces of "
                   "this size fit. Do you wish to continue?",
                   Ui::vbYesNo + Ui::vbQuestion) != Ui::vbYes)
      return;
  } else if (lFree < lChunkLen) {
    if (Ui::MsgBox("Chunk length = " + std::to_string(lChunkLen) +
                       ", which is greater than the free memory available. Do you wish to continue?",
                   Ui::vbYesNo + Ui::vbQuestion) != Ui::vbYes)
      return;
  }

  ChunkReader reader(sFile);
  const std::string sBare = StripFileExt(sFile, false);
  // The extension of the file's own name: a dot in a folder name is no
  // extension. Without one the pieces get none either.
  const std::string sName = sFile.substr(GetFolderPart(sFile).size());
  const std::string sExt = StrUtil::GetTextAfterLast(sName, ".");
  const std::string sDotExt = sExt.empty() ? std::string() : "." + sExt;
  const std::string sDir = AddBackslash(sOutDir);
  auto piecePath = [&](int k) { return sDir + sBare + std::to_string(k) + sDotExt; };

  std::string sBuffer;
  reader.ReadInto(sBuffer, lChunkLen);
  int k = 0;
  LastFinder finder(sSplitStr);
  // A file of at most one read never enters the loop: it is piece 1 as it
  // stands. A buffer without a place to cut is carried whole into the next
  // pass, so nothing is lost or written twice.
  while (!reader.AtEnd()) {
    // An occurrence at the very start (the one the last cut left there)
    // offers no cut: cutting there would only write an empty piece for
    // every read that a long record spans.
    std::size_t pos = finder.Find(sBuffer);
    if (pos != std::string::npos && pos > 0) {
      ++k;
      WriteTextFile(piecePath(k), sBuffer.substr(0, pos));
      if (onCount) onCount(k);
      sBuffer.erase(0, pos);
      finder.Dropped(pos);
    }
    reader.ReadInto(sBuffer, lChunkLen);
  }
  WriteTextFile(piecePath(k + 1), sBuffer);

  Ui::MsgBox("File: " + sFile + " has been chopped and saved into " + std::to_string(k + 1) + " files named " +
                 sBare + "1" + sDotExt + " to " + sBare + std::to_string(k + 1) + sDotExt +
                 ", and saved in directory " + sDir,
             Ui::vbOKOnly + Ui::vbInformation);
}

} // namespace FileUtil
