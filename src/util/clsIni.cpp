#include "util/clsIni.h"

#include "platform/Random.h"
#include "platform/SecretStore.h"
#include "platform/Ui.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/WinAPI.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::int32_t kDefaultMaxNumRecent = 4;
constexpr std::int32_t kDefaultMaxNumSeqToDisplay = 500;
constexpr std::int32_t kDefaultMaxSeqLenToDisplay = 3000;
constexpr std::size_t kMaxTextLen = 0xFFFF;

// Smallest element of the recent list in the file: two empty texts and the
// format byte.
constexpr std::size_t kMinElementBytes = 2 + 1 + 2;


// Splits "server|user|password" into its three parts; missing parts are
// empty. The password is everything after the second "|".
struct LoginParts {
  std::string sServer, sUser, sPassword;
};

LoginParts SplitLogin(const std::string &sLogin) {
  LoginParts parts;
  auto p1 = sLogin.find('|');
  parts.sServer = sLogin.substr(0, p1);
  if (p1 == std::string::npos) return parts;
  auto p2 = sLogin.find('|', p1 + 1);
  parts.sUser = sLogin.substr(p1 + 1, p2 == std::string::npos ? std::string::npos : p2 - p1 - 1);
  if (p2 != std::string::npos) parts.sPassword = sLogin.substr(p2 + 1);
  return parts;
}

std::string KeyringKey(const std::string &sServer, const std::string &sUser) {
  return "ftp:" + sServer + "|" + sUser;
}

// --- byte form -------------------------------------------------------------

void PutU8(std::string &out, std::uint8_t v) { out.push_back(static_cast<char>(v)); }

void PutU16(std::string &out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

void PutU32(std::string &out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void PutI32(std::string &out, std::int32_t v) { PutU32(out, static_cast<std::uint32_t>(v)); }

void PutText(std::string &out, const std::string &s, const char *sField) {
  // A longer text would not survive the 16-bit length; cutting it would
  // silently store a different path.
  if (s.size() > kMaxTextLen)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "WriteIni",
                      std::string("Text too long for the settings file (") + sField + ", " +
                          std::to_string(s.size()) + " bytes; at most 65535)");
  PutU16(out, static_cast<std::uint16_t>(s.size()));
  out += s;
}

// Reads the record's fields in order; every read checks the bytes left.
class Reader {
public:
  explicit Reader(const std::string &s) : s_(s) {}
  std::size_t Left() const { return s_.size() - pos_; }
  bool U8(std::uint8_t &v) {
    if (Left() < 1) return false;
    v = Byte(pos_++);
    return true;
  }
  bool U16(std::uint16_t &v) {
    if (Left() < 2) return false;
    v = static_cast<std::uint16_t>(Byte(pos_) | (Byte(pos_ + 1) << 8));
    pos_ += 2;
    return true;
  }
  bool U32(std::uint32_t &v) {
    if (Left() < 4) return false;
    v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | Byte(pos_ + static_cast<std::size_t>(i));
    pos_ += 4;
    return true;
  }
  bool I32(std::int32_t &v) {
    std::uint32_t u = 0;
    if (!U32(u)) return false;
    v = static_cast<std::int32_t>(u);
    return true;
  }
  bool Text(std::string &out) {
    std::uint16_t n = 0;
    if (!U16(n) || Left() < n) return false;
    out.assign(s_, pos_, n);
    pos_ += n;
    return true;
  }

private:
  std::uint32_t Byte(std::size_t i) const { return static_cast<unsigned char>(s_[i]); }
  const std::string &s_;
  std::size_t pos_ = 0;
};

} // namespace

RecentFileMenu::~RecentFileMenu() = default;

namespace clsIniDetail {

std::string SerializeIni(const IniData &d) {
  std::string out;
  PutText(out, d.sDefaultSaveDir, "sDefaultSaveDir");
  PutText(out, d.sDefaultOpenDir, "sDefaultOpenDir");
  PutI32(out, d.MaxNumRecent);
  PutI32(out, d.lNumRecent);
  PutI32(out, d.lMaxNumSeqToDisplay);
  PutI32(out, d.lMaxSeqLenToDisplay);
  PutU8(out, d.DefaultInSeqFmt);
  PutU8(out, d.DefaultOutSeqFmt);
  PutText(out, d.sFTPLogin, "sFTPLogin");
  PutText(out, d.sFTPLoginPlain, "sFTPLoginPlain");
  if (d.RecentFile.empty()) {
    PutU16(out, 0);
  } else {
    PutU16(out, 1);
    PutU32(out, static_cast<std::uint32_t>(d.RecentFile.size()));
    PutI32(out, 0);
    for (const auto &e : d.RecentFile) {
      PutText(out, e.sPath, "RecentFile.sPath");
      PutU8(out, e.InFmtCode);
      PutText(out, e.sSeqType, "RecentFile.sSeqType");
    }
  }
  return out;
}

bool ParseIni(const std::string &sBytes, IniData &data) {
  Reader r(sBytes);
  IniData d;
  if (!r.Text(d.sDefaultSaveDir) || !r.Text(d.sDefaultOpenDir) || !r.I32(d.MaxNumRecent) ||
      !r.I32(d.lNumRecent) || !r.I32(d.lMaxNumSeqToDisplay) || !r.I32(d.lMaxSeqLenToDisplay) ||
      !r.U8(d.DefaultInSeqFmt) || !r.U8(d.DefaultOutSeqFmt) || !r.Text(d.sFTPLogin) ||
      !r.Text(d.sFTPLoginPlain))
    return false;
  std::uint16_t nDims = 0;
  if (!r.U16(nDims)) return false;
  std::uint32_t nCount = 0;
  if (nDims == 1) {
    std::int32_t lLower = 0;
    if (!r.U32(nCount) || !r.I32(lLower) || lLower != 0) return false;
    // Checked before anything is allocated: a corrupt count can't ask for
    // more elements than the bytes left could hold.
    if (nCount > r.Left() / kMinElementBytes) return false;
    d.RecentFile.resize(nCount);
    for (auto &e : d.RecentFile)
      if (!r.Text(e.sPath) || !r.U8(e.InFmtCode) || !r.Text(e.sSeqType)) return false;
  } else if (nDims != 0) {
    return false;
  }
  // Everything after this walks the first lNumRecent elements.
  if (d.lNumRecent < 0 || static_cast<std::uint32_t>(d.lNumRecent) > nCount) return false;
  data = std::move(d);
  return true;
}

std::string ScrambleLogin(const std::string &sLogin) {
  auto bar = sLogin.find('|');
  if (bar == std::string::npos) return sLogin;
  std::string out = sLogin.substr(0, bar + 1);
  out.reserve(bar + 1 + 2 * (sLogin.size() - bar - 1));
  auto &gen = Random::Generator();
  // Base 0 and r drawn only from values that keep c - r >= 0: one draw per
  // byte, whatever the byte (blanks and control bytes included).
  for (std::size_t i = bar + 1; i < sLogin.size(); ++i) {
    unsigned c = static_cast<unsigned char>(sLogin[i]);
    std::uniform_int_distribution<unsigned> dist(0, std::min(c, 15u));
    unsigned r = dist(gen);
    out.push_back(static_cast<char>(r));
    out.push_back(static_cast<char>(c - r));
  }
  return out;
}

std::string UnscrambleLogin(const std::string &sStored) {
  auto bar = sStored.find('|');
  if (bar == std::string::npos) return sStored;
  std::string out = sStored.substr(0, bar + 1);
  for (std::size_t i = bar + 1; i + 1 < sStored.size(); i += 2) {
    unsigned x = static_cast<unsigned char>(sStored[i]);
    unsigned y = static_cast<unsigned char>(sStored[i + 1]);
    out.push_back(static_cast<char>((x + y) & 0xFF));
  }
  return out;
}

} // namespace clsIniDetail

// --- creation and destruction ----------------------------------------------

clsIni::clsIni(std::string sSettingsDir, std::string sDefaultDir, std::string sFileName)
    : sDefaultDir_(std::move(sDefaultDir)) {
  if (!sSettingsDir.empty() && sSettingsDir.back() != '/') sSettingsDir += '/';
  sIniPath_ = sSettingsDir + sFileName;

  bool bExists = false;
  try {
    bExists = FileUtil::FileExists(sIniPath_);
  } catch (...) {
    bExists = false;
  }
  if (!bExists) {
    SetDefaults();
    try {
      WriteIni();
    } catch (...) {
      // A settings folder we can't write to only means nothing is kept.
    }
    return;
  }

  if (!ReadIni()) {
    SetDefaults();
    Ui::MsgBox("The settings file " + sIniPath_ +
                   " could not be read: it is damaged or was not written by this program. The default settings are "
                   "used instead.",
               Ui::vbInformation + Ui::vbOKOnly);
    return;
  }

  // Each repair is on its own: one that fails must not stop the others.
  try {
    RepairRecentList();
  } catch (...) {
  }
  try {
    RepairFolders();
  } catch (...) {
  }
  try {
    MoveOldPasswordToKeyring();
  } catch (...) {
  }
  try {
    WriteIniIfChanged();
  } catch (...) {
  }
}

clsIni::~clsIni() {
  try {
    WriteIniIfChanged();
  } catch (...) {
    // The end of the run has nobody left to tell.
  }
}

void clsIni::SetDefaults() {
  data_ = IniData{};
  data_.sDefaultSaveDir = sDefaultDir_;
  data_.sDefaultOpenDir = sDefaultDir_;
  data_.MaxNumRecent = kDefaultMaxNumRecent;
  data_.lNumRecent = 0;
  data_.lMaxNumSeqToDisplay = kDefaultMaxNumSeqToDisplay;
  data_.lMaxSeqLenToDisplay = kDefaultMaxSeqLenToDisplay;
}

bool clsIni::ReadIni() {
  std::ifstream in(sIniPath_, std::ios::binary);
  if (!in) return false;
  std::string sBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  if (!clsIniDetail::ParseIni(sBytes, data_)) return false;
  sOnDisk_ = std::move(sBytes);
  return true;
}

void clsIni::RepairRecentList() {
  auto &list = data_.RecentFile;
  const std::int32_t n = data_.lNumRecent;
  // Later duplicates go; the first occurrence is the most recent.
  for (std::int32_t i = 1; i < n; ++i)
    for (std::int32_t j = 0; j < i; ++j)
      if (list[j].sPath == list[i].sPath) {
        list[i].sPath.clear();
        break;
      }

  std::int32_t k = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    const std::string &sPath = list[i].sPath;
    if (sPath.empty() || sPath.front() != '/') continue;
    bool bKeep = true;
    try {
      bKeep = FileUtil::FileExists(sPath);
    } catch (...) {
      // A file we can't check now (an unmounted share) may come back.
      bKeep = true;
    }
    if (!bKeep) continue;
    if (k != i) list[k] = list[i];
    ++k;
  }
  data_.lNumRecent = k;
}

void clsIni::RepairFolders() {
  if (!FileUtil::IsDirectory(data_.sDefaultSaveDir))
    data_.sDefaultSaveDir = sDefaultDir_;
  else if (!FileUtil::IsDirectory(data_.sDefaultOpenDir))
    data_.sDefaultOpenDir = sDefaultDir_;
}

// Files from older versions carried the password, scrambled, in the login
// field. It moves to the keyring (or is dropped when there is none) so that
// the next write leaves no password on disk.
void clsIni::MoveOldPasswordToKeyring() {
  std::string sPlain = clsIniDetail::UnscrambleLogin(data_.sFTPLogin);
  auto p1 = sPlain.find('|');
  if (p1 == std::string::npos || sPlain.find('|', p1 + 1) == std::string::npos) return;
  SetFTPLogin(sPlain);
}

// --- accessors ---------------------------------------------------------------

std::uint8_t clsIni::GetMaxNumRecent() const {
  if (data_.MaxNumRecent < 0 || data_.MaxNumRecent > 255)
    ErrHandler::Raise(ErrHandler::errOverflow, "GetMaxNumRecent");
  return static_cast<std::uint8_t>(data_.MaxNumRecent);
}

void clsIni::SetMaxNumRecent(std::uint8_t n) { data_.MaxNumRecent = n; }

std::string clsIni::GetFTPLogin() const {
  std::string sPlain = clsIniDetail::UnscrambleLogin(data_.sFTPLogin);
  if (sPlain.empty()) return "";
  LoginParts parts = SplitLogin(sPlain);
  auto sPassword = SecretStore::Current().Load(KeyringKey(parts.sServer, parts.sUser));
  return parts.sServer + "|" + parts.sUser + "|" + sPassword.value_or("");
}

void clsIni::SetFTPLogin(const std::string &sLogin) {
  LoginParts old = SplitLogin(clsIniDetail::UnscrambleLogin(data_.sFTPLogin));
  bool bHadLogin = !data_.sFTPLogin.empty();
  if (sLogin.empty()) {
    data_.sFTPLogin.clear();
    if (bHadLogin) SecretStore::Current().Remove(KeyringKey(old.sServer, old.sUser));
    return;
  }
  LoginParts parts = SplitLogin(sLogin);
  data_.sFTPLogin = clsIniDetail::ScrambleLogin(parts.sServer + "|" + parts.sUser);
  // Only one login is remembered: a secret of a replaced login would
  // otherwise linger in the keyring.
  if (bHadLogin && (old.sServer != parts.sServer || old.sUser != parts.sUser))
    SecretStore::Current().Remove(KeyringKey(old.sServer, old.sUser));
  std::string sKey = KeyringKey(parts.sServer, parts.sUser);
  if (parts.sPassword.empty())
    SecretStore::Current().Remove(sKey);
  else
    SecretStore::Current().Store(sKey, parts.sPassword);
}

// --- recent files -------------------------------------------------------------

std::string clsIni::GetRecentFilePath(std::uint8_t iIndex) const {
  if (iIndex >= data_.RecentFile.size()) ErrHandler::Raise(ErrHandler::errSubscript, "GetRecentFilePath");
  return data_.RecentFile[iIndex].sPath;
}

void clsIni::GetRecentFileFmt(std::uint8_t iIndex, std::uint8_t &iFmt) const {
  if (iIndex >= data_.RecentFile.size()) ErrHandler::Raise(ErrHandler::errSubscript, "GetRecentFileFmt");
  iFmt = data_.RecentFile[iIndex].InFmtCode;
}

std::string clsIni::GetRecentFileSeqType(std::uint8_t iIndex) const {
  if (iIndex >= data_.RecentFile.size())
    ErrHandler::Raise(ErrHandler::errSubscript, "GetRecentFileSeqType");
  return data_.RecentFile[iIndex].sSeqType;
}

void clsIni::AddRecentFile(RecentFileMenu &menu, const std::string &sPath, std::uint8_t iFmt,
                           const std::string &sSeqType) {
  // A temporary file made directly in the program's own temporary folder
  // (a copy fetched from a server) is gone once the program ends: it is
  // never offered again. Work folders below it are left alone.
  const std::string sTemp = WinAPI::GetTempFolder();
  if (sPath.rfind(sTemp, 0) == 0 && sPath.find('/', sTemp.size()) == std::string::npos) return;
  auto &list = data_.RecentFile;
  auto first = list.begin();
  auto last = first + data_.lNumRecent;
  auto found = std::find_if(first, last, [&](const RecentFileData &e) { return e.sPath == sPath; });
  if (found != last) {
    found->sSeqType = sSeqType;
    if (found == first) return;
    // The entry goes to the top; the ones above it move one place down.
    std::rotate(first, found, found + 1);
  } else {
    InsertRecentAtTop(RecentFileData{sPath, iFmt, sSeqType});
  }
  ShowRecentFiles(menu);
}

void clsIni::InsertRecentAtTop(const RecentFileData &entry) {
  auto &list = data_.RecentFile;
  if (data_.lNumRecent <= 0) {
    list.assign(1, RecentFileData{});
    data_.lNumRecent = 1;
  } else {
    if (data_.lNumRecent < data_.MaxNumRecent) {
      list.resize(static_cast<std::size_t>(data_.lNumRecent) + 1);
      ++data_.lNumRecent;
    }
    // A full list drops its last entry here.
    for (std::int32_t i = data_.lNumRecent - 2; i >= 0; --i) list[i + 1] = list[i];
  }
  list[0] = entry;
}

void clsIni::SetRecentFileSeqType(const std::string &sPath, const std::string &sSeqType, bool &bFound) {
  bFound = false;
  for (std::int32_t i = 0; i < data_.lNumRecent; ++i)
    if (data_.RecentFile[i].sPath == sPath) {
      data_.RecentFile[i].sSeqType = sSeqType;
      bFound = true;
    }
}

void clsIni::ShowRecentFiles(RecentFileMenu &menu) const {
  if (data_.lNumRecent <= 0) {
    menu.HideItem(0);
    return;
  }
  while (menu.ItemCount() < data_.lNumRecent) menu.AddItem();
  for (std::int32_t i = 0; i < data_.lNumRecent; ++i)
    menu.SetItem(i, std::to_string(i + 1) + ". " + data_.RecentFile[i].sPath, true, true);
}

// --- writing -------------------------------------------------------------------

// The record as the file is to hold it. A clear-text login from an old
// file is not carried forward. Built whole first, so a text that can't be
// stored leaves the file as it was.
std::string clsIni::RecordBytes() const {
  IniData rec = data_;
  rec.sFTPLoginPlain.clear();
  return clsIniDetail::SerializeIni(rec);
}

void clsIni::WriteIni() {
  const std::string sBytes = RecordBytes();
  // Replaced in one step, so a crash mid-save never leaves half a record;
  // a new file is readable by its owner only.
  FileUtil::WriteTextFile(sIniPath_, sBytes, 0600);
  sOnDisk_ = sBytes;
}

void clsIni::WriteIniIfChanged() {
  if (!sOnDisk_.empty() && RecordBytes() == sOnDisk_) return;
  WriteIni();
}
