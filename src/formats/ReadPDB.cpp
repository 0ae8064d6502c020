// PDB secondary-structure counts. Record columns are those of the PDB
// format (counted from 1): SEQRES chain 12 and residues 20-70; HELIX chain
// 20, first 22-25, last 34-37; SHEET chain 22, first 23-26, last 34-37;
// TURN chain 20, first 21-25, last 32-36.
#include "formats/ReadPDB.h"

#include "platform/Progress.h"
#include "platform/Ui.h"
#include "seqdata/ShellPort.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"
#include "util/mORVAK.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace mPDB {

namespace {

const std::array<const char *, kNumAA> kResidues = {"ALA", "ARG", "ASN", "ASP", "CYS", "GLN", "GLU",
                                                    "GLY", "HIS", "ILE", "LEU", "LYS", "MET", "PHE",
                                                    "PRO", "SER", "THR", "TRP", "TYR", "VAL"};
const std::array<const char *, kNumAA> kReportNames = {"Ala", "Arg", "Asn", "Asp", "Cys", "Gln", "Glu",
                                                       "Gly", "His", "Ile", "Leu", "Lys", "Met", "Phe",
                                                       "Pro", "Ser", "Thr", "Trp", "Tyr", "Val"};

struct SSRecord {
  std::int32_t first = 0, last = 0; // residue positions within the chain, from 0
  char chain = ' ';
};

struct RecordLayout {
  const char *name;
  std::size_t firstCol, firstLen, lastCol, lastLen, chainCol; // 1-based columns
};
const RecordLayout kLayouts[3] = {{"HELIX", 22, 4, 34, 4, 20}, {"SHEET", 23, 4, 34, 4, 22}, {"TURN", 21, 5, 32, 5, 20}};

// The lines of the block that runs from the first record named sName at or
// after lFrom (a record starts a line) to the end of the last such record
// in the text; lEnd is where that last line ends. Only lines of that
// record are kept.
std::vector<std::string> RecordBlock(const std::string &sText, const std::string &B, const std::string &sName,
                                     std::size_t lFrom, std::size_t *lEnd) {
  std::vector<std::string> lines;
  const std::string key = B + sName;
  const std::size_t first = sText.find(key, lFrom);
  if (first == std::string::npos) {
    if (lEnd) *lEnd = 0;
    return lines;
  }
  const std::size_t last = sText.rfind(key);
  std::size_t end = sText.find(B, last + key.size());
  if (end == std::string::npos) end = sText.size();
  if (lEnd) *lEnd = end;
  std::size_t pos = first + B.size();
  while (pos < end) {
    std::size_t brk = sText.find(B, pos);
    if (brk == std::string::npos || brk > end) brk = end;
    std::string line = sText.substr(pos, brk - pos);
    if (line.compare(0, sName.size(), sName) == 0) lines.push_back(std::move(line));
    pos = brk + B.size();
  }
  return lines;
}

std::string Columns(const std::string &line, std::size_t col, std::size_t len) {
  return col - 1 < line.size() ? line.substr(col - 1, len) : std::string();
}

char ColumnChar(const std::string &line, std::size_t col) { return col - 1 < line.size() ? line[col - 1] : ' '; }

// The number at the start of the text after blanks; it ends at the first
// character that cannot continue it (an insertion code is left out).
std::int64_t LeadingNumber(const std::string &s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool neg = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) neg = s[i++] == '-';
  std::int64_t v = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9' && v < 1000000000; ++i) v = v * 10 + (s[i] - '0');
  return neg ? -v : v;
}

struct SeqRes {
  std::vector<std::uint8_t> residues;
  std::vector<char> chainIds;           // identifier of each chain, in SEQRES order
  std::vector<std::int32_t> chainStart; // position of each chain's first residue
  bool bMultiChain = false;
  std::size_t lEnd = 0;
};

SeqRes ReadSEQRES(const std::string &sText, const std::string &B) {
  SeqRes r;
  const std::vector<std::string> lines = RecordBlock(sText, B, "SEQRES", 0, &r.lEnd);
  if (lines.empty()) return r;
  for (const std::string &line : lines)
    if (ColumnChar(line, 12) != ColumnChar(lines[0], 12)) r.bMultiChain = true;
  for (const std::string &line : lines) {
    const char id = ColumnChar(line, 12);
    if (r.chainIds.empty() || id != r.chainIds.back()) {
      r.chainIds.push_back(id);
      r.chainStart.push_back(static_cast<std::int32_t>(r.residues.size()));
    }
    std::int32_t n = 0;
    std::vector<std::string> names;
    const std::string cols = Columns(line, 20, 51);
    if (cols.find_first_not_of(' ') == std::string::npos) continue;
    StrUtil::SplitOnChar(cols, n, names, " ");
    for (std::int32_t k = 0; k < n; ++k) r.residues.push_back(static_cast<std::uint8_t>(ResidueCode(names[k])));
  }
  return r;
}

// The records of one kind after lFrom; false when a range is not a proper
// one (first <= 0, last <= 0 or first >= last).
bool ReadSSRecords(const std::string &sText, const std::string &B, std::size_t lFrom, const RecordLayout &lay,
                   std::vector<SSRecord> &recs) {
  for (const std::string &line : RecordBlock(sText, B, lay.name, lFrom, nullptr)) {
    const std::int64_t first = LeadingNumber(Columns(line, lay.firstCol, lay.firstLen));
    const std::int64_t last = LeadingNumber(Columns(line, lay.lastCol, lay.lastLen));
    if (first <= 0 || last <= 0 || first >= last) return false;
    recs.push_back({static_cast<std::int32_t>(first - 1), static_cast<std::int32_t>(last - 1), ColumnChar(line, lay.chainCol)});
  }
  return true;
}

} // namespace

int ResidueCode(const std::string &sName) {
  const auto it = std::lower_bound(kResidues.begin(), kResidues.end(), sName,
                                   [](const char *a, const std::string &b) { return a < b; });
  return it != kResidues.end() && sName == *it ? static_cast<int>(it - kResidues.begin()) : kOtherResidue;
}

bool CountAAInPDBText(std::string sText, AASSFreq &lAASSFreq, AAFreq &lAAFreq) {
  std::string B = StrUtil::GetLineBreak(sText);
  if (B.empty()) B = "\n";
  const SeqRes sr = ReadSEQRES(sText, B);
  if (sr.residues.empty() && sr.chainIds.empty()) return false;
  for (std::uint8_t code : sr.residues) ++lAAFreq[code];

  std::vector<SSRecord> recs[3];
  for (int kind = 0; kind < 3; ++kind)
    if (!ReadSSRecords(sText, B, sr.lEnd, kLayouts[kind], recs[kind])) return false;

  const std::int32_t nRes = static_cast<std::int32_t>(sr.residues.size());
  for (int kind = 0; kind < 3; ++kind) {
    for (const SSRecord &rec : recs[kind]) {
      std::int32_t lo = 0, hi = nRes; // the chain's residues: [lo, hi)
      if (sr.bMultiChain) {
        const auto it = std::find(sr.chainIds.begin(), sr.chainIds.end(), rec.chain);
        // A record of a chain that has no SEQRES residues is not counted.
        if (it == sr.chainIds.end()) continue;
        const std::size_t idx = static_cast<std::size_t>(it - sr.chainIds.begin());
        lo = sr.chainStart[idx];
        hi = idx + 1 < sr.chainStart.size() ? sr.chainStart[idx + 1] : nRes;
      }
      if (lo + rec.last >= hi) return false;
      for (std::int32_t p = lo + rec.first; p <= lo + rec.last; ++p) ++lAASSFreq[sr.residues[p]][kind];
    }
  }
  return true;
}

bool CountAAInPDBFiles(const std::vector<std::string> &sFiles, AAFreq &lAAFreq, AASSFreq &lAASSFreq,
                       std::string &sReport, Progress &progress) {
  const std::string CRLF = "\r\n";
  progress.SetMin(0);
  progress.SetMax(sFiles.empty() ? 0 : static_cast<std::int64_t>(sFiles.size()) - 1);
  std::string sBad;
  for (std::size_t i = 0; i < sFiles.size(); ++i) {
    if (sFiles[i].empty()) continue;
    std::string sText = FileUtil::GetFileText(sFiles[i]);
    if (sText.substr(0, 200).find("NUCLEIC ACID") != std::string::npos) {
      progress.SetValue(static_cast<std::int64_t>(i));
      continue;
    }
    AAFreq aa{};
    AASSFreq ss{};
    if (CountAAInPDBText(std::move(sText), ss, aa)) {
      for (int c = 0; c < kNumAA; ++c) {
        lAAFreq[c] += aa[c];
        for (int k = 0; k < 3; ++k) lAASSFreq[c][k] += ss[c][k];
      }
    } else {
      sBad += sFiles[i] + CRLF;
    }
    progress.SetValue(static_cast<std::int64_t>(i));
  }
  std::string r = " AA    Freq   Helix   Sheet    Turn" + CRLF;
  for (int c = 0; c < kNumAA; ++c) {
    r += kReportNames[c];
    r += StrUtil::FormatNumWidth(lAAFreq[c], 8, 0);
    for (int k = 0; k < 3; ++k) r += StrUtil::FormatNumWidth(lAASSFreq[c][k], 8, 0);
    r += CRLF;
  }
  r += "Files that do not conform to the PDB format:" + CRLF + sBad;
  sReport = std::move(r);
  progress.SetValue(0);
  return true;
}

bool ProteinPDB() {
  std::vector<std::string> sNames;
  std::string sFolder, sReport;
  bool bChosen = false, bDone = false;
  AAFreq aa{};
  AASSFreq ss{};
  ErrHandler::Trap trap;
  trap.Run({
      [&] {
        bChosen = FileUtil::GetFileNamesDlg("Open multiple files", "ent", mORVAK::objIni().GetDefaultOpenDir(), sNames,
                                            sFolder);
      },
      [&] {
        if (!bChosen) return;
        if (sNames.empty()) {
          Ui::MsgBox("File operation cancelled.", Ui::vbInformation);
          bChosen = false;
          return;
        }
        if (!sFolder.empty()) std::filesystem::current_path(sFolder);
      },
      [&] {
        if (!bChosen) return;
        bDone = CountAAInPDBFiles(sNames, aa, ss, sReport, Shell::Current().ProgressBar());
      },
      [&] {
        if (bDone) Shell::Current().SetDisplayText(sReport);
      },
  });
  return bDone;
}

} // namespace mPDB
