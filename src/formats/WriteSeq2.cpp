#include "formats/WriteSeq2.h"

#include "formats/NexusWord.h"
#include "seqdata/SeqUtil.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace ReadSeq {

namespace {
constexpr const char *kEol = "\n";

void CheckArgs(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName, std::int32_t n,
               std::int32_t L, const char *src) {
  if (n < 0 || L < 0 || static_cast<std::size_t>(n) > sSeq.size() || static_cast<std::size_t>(n) > sSeqName.size())
    ErrHandler::Raise(ErrHandler::errSubscript, src);
}

std::string CheckField(const std::string &s) { return StrUtil::FormatIntWidth(StrUtil::GetCRC16(s), 9); }

// Every sequence exactly L long, so that the interleaved rows line up: a
// shorter one is padded with '-', a longer one cut.
std::vector<std::string> Fitted(const std::vector<std::string> &sSeq, std::int32_t n, std::int32_t L) {
  std::vector<std::string> out(sSeq.begin(), sSeq.begin() + n);
  for (auto &s : out) s.resize(static_cast<std::size_t>(L), '-');
  return out;
}
// A name inside a bracket comment: a bracket would end or nest the comment.
std::string CommentName(std::string s) {
  for (char &c : s) {
    if (c == '[') c = '(';
    else if (c == ']') c = ')';
  }
  return s;
}
} // namespace

void WriteNEXUS(std::string &sPathOrText, const std::vector<std::string> &sSeq,
                const std::vector<std::string> &sSeqName, std::int32_t lNumSeq, std::int32_t lSeqLen,
                std::int16_t iMaxNameLen, bool bProtein, bool bReturnText, bool bRNA, bool bBinary) {
  CheckArgs(sSeq, sSeqName, lNumSeq, lSeqLen, "WriteNEXUS");
  bRNA = bRNA && !bProtein && !bBinary;
  const std::int32_t w = std::max<std::int32_t>(iMaxNameLen, 0) + 1;
  const std::string L = std::to_string(lSeqLen);
  std::string t;
  t.reserve(static_cast<std::size_t>(lNumSeq) * (static_cast<std::size_t>(lSeqLen) * 106 / 100 + w + 80) + 400);
  t += "#NEXUS";
  t += kEol;
  t += "[Sequences in ORVAK -- data title]";
  t += kEol;
  t += kEol;
  for (std::int32_t i = 0; i < lNumSeq; ++i)
    t += "[Name: " + StrUtil::PadStr(CommentName(sSeqName[i]), w, true) + "Len: " + L + "  Check:" +
         CheckField(sSeq[i]) + "]" + kEol;
  t += kEol;
  t += kEol;
  t += "begin data;";
  t += kEol;
  t += " dimensions ntax=" + std::to_string(lNumSeq) + " nchar=" + L + ";" + kEol;
  // '?' stands for missing data and '-' for gaps in our sequences; a '.'
  // left in aligned data stands for the first sequence's residue, which
  // NEXUS readers accept only as a declared match character.
  std::vector<std::string> rows = Fitted(sSeq, lNumSeq, lSeqLen);
  const bool bDots =
      std::any_of(rows.begin(), rows.end(), [](const std::string &r) { return r.find('.') != std::string::npos; });
  // Two-state characters are no residues: NEXUS readers take them as
  // standard (morphological) characters with their states declared.
  std::string sType = bProtein ? "Protein" : bRNA ? "RNA" : "DNA";
  if (bBinary) {
    std::string sStates;
    for (const std::string &r : rows)
      for (char c : r)
        if (c != '-' && c != '?' && c != '.' && sStates.find(c) == std::string::npos) sStates += c;
    std::sort(sStates.begin(), sStates.end());
    sType = "Standard symbols=\"" + sStates + "\"";
  }
  // Standard data go one row per taxon, without blanks: NEXUS readers of
  // standard characters (Biopython, ape) take neither interleaved blocks
  // nor blanks inside a row.
  t += " format datatype=" + sType + (bBinary ? "" : " interleave") + " missing=? gap=-" +
       (bDots ? " matchchar=." : "") + ";" + kEol;
  t += "  matrix";
  t += kEol;
  if (!bProtein && !bRNA && !bBinary)
    for (auto &s : rows)
      for (char &c : s)
        if (c == 'U') c = 'T';
  std::vector<std::string> words(sSeqName.begin(), sSeqName.begin() + lNumSeq);
  std::int32_t wMatrix = w;
  for (auto &nm : words) {
    nm = NexusWord::Quote(nm);
    wMatrix = std::max<std::int32_t>(wMatrix, static_cast<std::int32_t>(nm.size()) + 1);
  }
  if (bBinary) {
    for (std::int32_t i = 0; i < lNumSeq; ++i)
      t += StrUtil::PadStr(words[static_cast<std::size_t>(i)], wMatrix, false) + " " + rows[static_cast<std::size_t>(i)] +
           kEol;
  } else {
    t += StrUtil::UnifyToLF(SeqUtil::FormatInterleaved(rows, words, false, lSeqLen, lNumSeq, wMatrix, 20, 5));
    t += kEol;
  }
  t += ";";
  t += kEol;
  // "end;": NEXUS readers (PAUP, Biopython, EMBOSS) need the semicolon.
  t += "end;";
  t += kEol;
  if (bReturnText) sPathOrText = std::move(t);
  else FileUtil::WriteTextFile(sPathOrText, t);
}

std::string MSFText(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
                    std::int32_t lNumSeq, std::int32_t lSeqLen, const std::string &sSeqType,
                    std::int32_t lMaxNameLen, const std::string &sDate, const std::string &sTime) {
  CheckArgs(sSeq, sSeqName, lNumSeq, lSeqLen, "WriteMSF");
  // GCG readers (EMBOSS, Biopython) want a "PileUp" line before the
  // header and ".." closing the MSF line; the "//" line is followed by an
  // empty line as in GCG's own files.
  std::string t = "PileUp";
  t += kEol;
  t += kEol;
  t += "Sequences in ORVAK  MSF: " + std::to_string(lSeqLen) + "  Type: " + (sSeqType == "AA" ? "P" : "N") + " " +
       sDate + " " + sTime + "  Check:" + (lNumSeq > 0 ? CheckField(sSeq[0]) : CheckField("")) + " .." + kEol +
       kEol;
  // GCG names are one word: the readers end them at the first blank. A
  // Name line holds the whole name and a blank after it, as readers match
  // the names of the blocks to those of the Name lines.
  std::vector<std::string> names(sSeqName.begin(), sSeqName.begin() + lNumSeq);
  std::int32_t wName = 17;
  for (auto &nm : names) {
    std::replace(nm.begin(), nm.end(), ' ', '_');
    wName = std::max<std::int32_t>(wName, static_cast<std::int32_t>(nm.size()) + 1);
  }
  for (std::int32_t i = 0; i < lNumSeq; ++i)
    t += "Name: " + StrUtil::PadStr(names[i], wName, true) + "Len:  " + std::to_string(sSeq[i].size()) +
         "  Check:" + CheckField(sSeq[i]) + "  Weight:  1.00" + kEol;
  t += kEol;
  t += "//";
  t += kEol;
  t += kEol;
  t += StrUtil::UnifyToLF(SeqUtil::FormatInterleaved(Fitted(sSeq, lNumSeq, lSeqLen), names, false, lSeqLen, lNumSeq,
                                                     std::max<std::int32_t>(lMaxNameLen, 0), 10, 5));
  return t;
}

void WriteMSF(const std::string &sPath, const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
              std::int32_t lNumSeq, std::int32_t lSeqLen, const std::string &sSeqType, std::int32_t lMaxNameLen) {
  static const char *kMon[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  const std::string date = std::string(kMon[tm.tm_mon]) + " " + std::to_string(tm.tm_mday) + " " +
                           std::to_string(tm.tm_year + 1900);
  const std::string time = std::to_string(tm.tm_hour) + ":" + std::to_string(tm.tm_min);
  FileUtil::WriteTextFile(sPath, MSFText(sSeq, sSeqName, lNumSeq, lSeqLen, sSeqType, lMaxNameLen, date, time));
}

namespace {
// An entry name as EMBL and SwissProt ID lines allow it: one word, no ';'.
std::string EntryName(const std::string &s) {
  std::string r = s.empty() ? std::string("unnamed") : s;
  for (char &c : r)
    if (c == ' ' || c == '\t' || c == ';') c = '_';
  return r;
}

// Sequence lines of EMBL and SwissProt: 5 blanks and up to 6 blocks of 10
// sites; with bNumbered (EMBL) the position of the line's last site
// right-aligned to column 80.
std::string EntrySeqLines(const std::string &seq, bool bNumbered) {
  std::string out;
  for (std::size_t start = 0; start < seq.size(); start += 60) {
    std::string line = "    ";
    for (std::size_t b = start; b < std::min(seq.size(), start + 60); b += 10) line += " " + seq.substr(b, 10);
    if (bNumbered) {
      line.resize(70, ' ');
      line += StrUtil::FormatIntWidth(static_cast<std::int64_t>(std::min(seq.size(), start + 60)), 10);
    }
    out += line + kEol;
  }
  return out;
}

// Average mass of a protein in daltons, from the average residue masses of
// the 20 amino acids plus one water; other letters (gaps, X, stops) add
// nothing.
double ProteinMass(const std::string &seq) {
  static const std::pair<char, double> kMass[] = {
      {'A', 71.0788},  {'R', 156.1875}, {'N', 114.1038}, {'D', 115.0886}, {'C', 103.1388},
      {'E', 129.1155}, {'Q', 128.1307}, {'G', 57.0519},  {'H', 137.1411}, {'I', 113.1594},
      {'L', 113.1594}, {'K', 128.1741}, {'M', 131.1926}, {'F', 147.1766}, {'P', 97.1167},
      {'S', 87.0782},  {'T', 101.1051}, {'W', 186.2132}, {'Y', 163.1760}, {'V', 99.1326}};
  double m = seq.empty() ? 0 : 18.01524;
  for (char c : seq) {
    const char u = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    for (const auto &[aa, mass] : kMass)
      if (aa == u) m += mass;
  }
  return m;
}

// The CRC-64 of SwissProt's SQ line (ISO polynomial, bits reflected,
// initial value 0), 16 upper-case hexadecimal digits.
std::string SwissCRC64(const std::string &seq) {
  static const auto kTable = [] {
    std::array<std::uint64_t, 256> t{};
    for (std::uint64_t i = 0; i < 256; ++i) {
      std::uint64_t v = i;
      for (int k = 0; k < 8; ++k) v = (v & 1) ? (v >> 1) ^ 0xD800000000000000ULL : v >> 1;
      t[i] = v;
    }
    return t;
  }();
  std::uint64_t crc = 0;
  for (unsigned char c : seq) crc = kTable[(crc ^ c) & 0xFF] ^ (crc >> 8);
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llX", static_cast<unsigned long long>(crc));
  return buf;
}

std::string EMBLEntry(const std::string &seq, const std::string &sName) {
  const std::string id = EntryName(sName);
  const std::string L = std::to_string(seq.size());
  std::size_t a = 0, c = 0, g = 0, t = 0, u = 0;
  for (char ch : seq) {
    switch (ch) {
    case 'A': case 'a': ++a; break;
    case 'C': case 'c': ++c; break;
    case 'G': case 'g': ++g; break;
    case 'T': case 't': ++t; break;
    case 'U': case 'u': ++u; break;
    default: break;
    }
  }
  const bool bRNA = u > 0 && t == 0;
  std::string e =
      "ID   " + id + "; SV 1; linear; unassigned " + (bRNA ? "RNA" : "DNA") + "; STD; UNC; " + L + " BP." + kEol;
  e += std::string("XX") + kEol;
  e += "DE   " + sName + "  " + L + "  bases," + std::to_string(StrUtil::GetCRC16(seq)) + " checksum." + kEol;
  e += std::string("XX") + kEol;
  e += "SQ   Sequence " + L + " BP; " + std::to_string(a) + " A; " + std::to_string(c) + " C; " + std::to_string(g) +
       " G; " + std::to_string(t + u) + " T; " + std::to_string(seq.size() - a - c - g - t - u) + " other;" + kEol;
  e += EntrySeqLines(seq, true);
  e += std::string("//") + kEol;
  return e;
}

std::string SwissEntry(const std::string &seq, const std::string &sName) {
  const std::string id = EntryName(sName);
  const std::string L = std::to_string(seq.size());
  std::string e = "ID   " + id + std::string(id.size() < 23 ? 23 - id.size() : 0, ' ') + " Unreviewed; " +
                  StrUtil::FormatIntWidth(static_cast<std::int64_t>(seq.size()), 8) + " AA." + kEol;
  e += "AC   " + id + ";" + kEol;
  e += "DE   " + sName + "  " + L + "  AA," + std::to_string(StrUtil::GetCRC16(seq)) + " checksum." + kEol;
  e += "SQ   SEQUENCE " + StrUtil::FormatIntWidth(static_cast<std::int64_t>(seq.size()), 5) + " AA; " +
       StrUtil::FormatIntWidth(std::llround(ProteinMass(seq)), 6) + " MW;  " + SwissCRC64(seq) + " CRC64;" + kEol;
  e += EntrySeqLines(seq, false);
  e += std::string("//") + kEol;
  return e;
}
} // namespace

std::string EMBLText(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
                     std::int32_t lNumSeq, std::int32_t lSeqLen, bool bProtein) {
  CheckArgs(sSeq, sSeqName, lNumSeq, lSeqLen, "WriteEMBL");
  std::string t;
  for (std::int32_t i = 0; i < lNumSeq; ++i)
    t += bProtein ? SwissEntry(sSeq[i], sSeqName[i]) : EMBLEntry(sSeq[i], sSeqName[i]);
  return t;
}

void WriteEMBL(const std::string &sPath, const std::vector<std::string> &sSeq,
               const std::vector<std::string> &sSeqName, std::int32_t lNumSeq, std::int32_t lSeqLen, bool bProtein) {
  FileUtil::WriteTextFile(sPath, EMBLText(sSeq, sSeqName, lNumSeq, lSeqLen, bProtein));
}

} // namespace ReadSeq
