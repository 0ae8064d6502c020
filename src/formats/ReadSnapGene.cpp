// SnapGene packet walker and the open command built on it.
#include "formats/ReadSnapGene.h"

#include "formats/TraceFiles.h"
#include "platform/Ui.h"
#include "seqdata/PostRead.h"
#include "seqdata/ShellPort.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/mORVAK.h"

#include <algorithm>
#include <cstdlib>

namespace mSnapGene {

namespace {

constexpr std::size_t kHeaderLen = 19;
const std::string CRLF = "\r\n";

void AppendUtf8(std::string &out, unsigned long cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool IsTrimmed(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

[[noreturn]] void Truncated(std::size_t pos, int type, std::uint64_t claimed, std::size_t left) {
  ErrHandler::Raise(ErrHandler::errInputPastEnd, "ReadSnapGene",
                    "The SnapGene file is damaged or cut short: the packet of type " + std::to_string(type) +
                        " at byte " + std::to_string(pos) + " claims " + std::to_string(claimed) +
                        " bytes, but only " + std::to_string(left) + " remain.");
}

} // namespace

std::int32_t GetBigEndianLong(const std::uint8_t b[4]) {
  if (b[0] >= 128) ErrHandler::Raise(ErrHandler::errOverflow, "GetBigEndianLong");
  return static_cast<std::int32_t>((std::uint32_t(b[0]) << 24) | (std::uint32_t(b[1]) << 16) |
                                   (std::uint32_t(b[2]) << 8) | std::uint32_t(b[3]));
}

std::string DecodeHTMLEntities(const std::string &sText) {
  std::string out;
  out.reserve(sText.size());
  for (std::size_t i = 0; i < sText.size();) {
    if (sText[i] == '&') {
      const std::size_t semi = sText.find(';', i + 1);
      if (semi != std::string::npos && semi - i <= 10) {
        const std::string ent = sText.substr(i + 1, semi - i - 1);
        std::string rep;
        bool bKnown = true;
        if (ent == "amp") rep = "&";
        else if (ent == "lt") rep = "<";
        else if (ent == "gt") rep = ">";
        else if (ent == "quot") rep = "\"";
        else if (ent == "apos") rep = "'";
        else if (ent == "nbsp") rep = " ";
        else if (ent.size() >= 2 && ent[0] == '#') {
          const bool bHex = ent[1] == 'x' || ent[1] == 'X';
          const std::string digits = ent.substr(bHex ? 2 : 1);
          char *end = nullptr;
          const unsigned long cp = digits.empty() ? 0 : std::strtoul(digits.c_str(), &end, bHex ? 16 : 10);
          if (digits.empty() || *end != '\0' || cp == 0 || cp > 0x10FFFF) bKnown = false;
          else AppendUtf8(rep, cp);
        } else {
          bKnown = false;
        }
        if (bKnown) {
          out += rep;
          i = semi + 1;
          continue;
        }
      }
    }
    out += sText[i++];
  }
  std::size_t a = 0, b = out.size();
  while (a < b && IsTrimmed(out[a])) ++a;
  while (b > a && IsTrimmed(out[b - 1])) --b;
  return out.substr(a, b - a);
}

void ReadSnapGeneBytes(const std::vector<std::uint8_t> &bytes, std::string &sInfo, std::string &sSeq,
                       std::int32_t &lLen, bool &bIsDNA) {
  const std::size_t size = bytes.size();
  if (size < kHeaderLen)
    ErrHandler::Raise(ErrHandler::errInputPastEnd, "ReadSnapGene",
                      "The file is too short to be a SnapGene file (" + std::to_string(size) + " bytes).");
  std::string info, seq;
  std::int32_t len = 0;
  const bool dna = bytes[14] == 1;
  std::size_t pos = kHeaderLen;
  while (pos < size) {
    if (size - pos < 5) Truncated(pos, bytes[pos], 5, size - pos);
    const int type = bytes[pos];
    const std::int32_t n = GetBigEndianLong(&bytes[pos + 1]);
    const std::size_t data = pos + 5;
    if (static_cast<std::uint64_t>(n) > size - data) Truncated(pos, type, static_cast<std::uint64_t>(n), size - data);
    if (type == 0) {
      seq = n > 1 ? std::string(reinterpret_cast<const char *>(&bytes[data + 1]), static_cast<std::size_t>(n - 1))
                  : std::string();
      len = static_cast<std::int32_t>(seq.size());
      info += "Sequence: " + CRLF + CRLF + seq + CRLF + CRLF;
    } else if (type != 2 && type != 3 && type != 13 && type != 16) {
      const std::string text(reinterpret_cast<const char *>(&bytes[data]), static_cast<std::size_t>(n));
      info += "Packet " + std::to_string(type) + CRLF + CRLF + DecodeHTMLEntities(text) + CRLF + CRLF;
    }
    pos = data + static_cast<std::size_t>(n);
    // A tail too short to hold a useful packet ends the walk.
    if (pos >= size || size - pos < 10) break;
  }
  sInfo += info;
  sSeq = std::move(seq);
  lLen = len;
  bIsDNA = dna;
}

void ReadSnapGene(const std::string &sPath, std::string &sInfo, std::string &sSeq, std::int32_t &lLen,
                  bool &bIsDNA) {
  std::vector<std::uint8_t> bytes = FileUtil::ReadFileBytes(sPath);
  // The reader's copy carries one closing 0 that is not part of the file.
  if (!bytes.empty()) bytes.pop_back();
  ReadSnapGeneBytes(bytes, sInfo, sSeq, lLen, bIsDNA);
}

std::string NotSnapGeneReason(const std::string &sPath, std::string &sInfo, std::string &sSeq, std::int32_t &lLen,
                              bool &bIsDNA) {
  try {
    std::vector<std::uint8_t> bytes = FileUtil::ReadFileBytes(sPath);
    if (!bytes.empty()) bytes.pop_back();
    // Every SnapGene file opens with its cookie packet: type 9, then the
    // word "SnapGene".
    static const std::string kCookie = "SnapGene";
    if (bytes.size() < kHeaderLen || bytes[0] != 9 ||
        !std::equal(kCookie.begin(), kCookie.end(), bytes.begin() + 5,
                    [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }))
      return "It does not begin with the SnapGene header (a packet of type 9 holding the word \"SnapGene\").";
    std::string info, seq;
    std::int32_t len = 0;
    bool dna = false;
    ReadSnapGeneBytes(bytes, info, seq, len, dna);
    if (seq.empty()) return "It holds no sequence.";
    sInfo += info;
    sSeq = std::move(seq);
    lLen = len;
    bIsDNA = dna;
    return "";
  } catch (const OrvakError &e) {
    return e.Description.empty() ? ErrHandler::ErrDescription(e.Number) : e.Description;
  }
}

bool OpenSnapGeneFile() {
  const std::string sPath =
      FileUtil::GetFileNameDlg("Open SnapGene .dna file", "dna", 1, mORVAK::objIni().GetDefaultOpenDir(), "");
  if (sPath.empty()) return false;

  std::string sInfo, sSeq;
  std::int32_t lLen = 0;
  bool bIsDNA = false;
  // A file that is no SnapGene file, or a damaged one, is refused with the
  // reason before the buffer, the current file or the panel change.
  const std::string sWhy = NotSnapGeneReason(sPath, sInfo, sSeq, lLen, bIsDNA);
  if (!sWhy.empty()) {
    Ui::MsgBox("The file " + sPath + " cannot be read as a SnapGene file:" + CRLF + CRLF + sWhy, Ui::vbExclamation,
               "SnapGene binary file");
    return false;
  }

  const TraceFiles::BufferSnapshot snap = TraceFiles::BufferSnapshot::Take();
  const std::string sShownBefore = Shell::Current().DisplayText();
  ErrHandler::Trap trap;
  bool bRegistered = false;
  trap.Run({
      [&] {
        mORVAK::sCurFile = sPath;
        for (char &c : sSeq) {
          if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
          if (c == 'T') c = 'U';
        }
        tSeq.sSeq.assign(1, sSeq);
        tSeq.sSeqName.assign(1, "WholeSeq");
        tSeq.lNumSeq = 1;
        tSeq.lSeqLen = lLen;
        PostRead::Flags f;
        f.bAskType = f.bClearSaved = f.bRecent = f.bDisplay = f.bStatus = f.bCancelEnds = true;
        const PostRead::Outcome got = PostRead::Register(tSeq, f, 0, sPath, "");
        bRegistered = got == PostRead::Outcome::kDone;
        // A closed type dialog undoes the reading without a word.
        if (got == PostRead::Outcome::kFailed) Ui::MsgBox("Failed to postprocess the sequences.", Ui::vbInformation);
      },
      [&] {
        if (!bRegistered) return;
        ShellPort &shell = Shell::Current();
        shell.SetDisplayText(shell.DisplayText() + CRLF + CRLF + sInfo);
      },
  });
  if (bRegistered) return true;
  snap.RestoreKeepingDisplay(sShownBefore);
  return false;
}

} // namespace mSnapGene
