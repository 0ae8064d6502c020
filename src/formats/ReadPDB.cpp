// PDB secondary-structure counts. Record columns are those of the PDB
// format (counted from 1): SEQRES chain 12 and residues 20-70; HELIX chain
// 20, first 22-25, last 34-37; SHEET chain 22, first 23-26, last 34-37;
// TURN chain 20, first 21-24, last 32-35; each number is followed by its
// insertion code. ATOM and HETATM: residue name 18-20, chain 22, number
// 23-26, insertion code 27; TER: chain 22; DBREF: chain 13, first residue
// 15-18 and its insertion code 19.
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
#include <string_view>

namespace mPDB {

namespace {

const std::array<const char *, kNumAA> kResidues = {"ALA", "ARG", "ASN", "ASP", "CYS", "GLN", "GLU",
                                                    "GLY", "HIS", "ILE", "LEU", "LYS", "MET", "PHE",
                                                    "PRO", "SER", "THR", "TRP", "TYR", "VAL"};
const std::array<const char *, kNumAA> kReportNames = {"Ala", "Arg", "Asn", "Asp", "Cys", "Gln", "Glu",
                                                       "Gly", "His", "Ile", "Leu", "Lys", "Met", "Phe",
                                                       "Pro", "Ser", "Thr", "Trp", "Tyr", "Val"};

// A residue as the chain's own numbering names it.
struct ResidueId {
  std::int64_t num = 0;
  char icode = ' ';
  bool operator==(const ResidueId &o) const { return num == o.num && icode == o.icode; }
};

struct SSRecord {
  ResidueId first, last;
  char chain = ' ';
};

struct RecordLayout {
  const char *name;
  std::size_t firstCol, lastCol, chainCol; // 1-based columns; a number takes 4, its insertion code the next
};
const RecordLayout kLayouts[3] = {{"HELIX", 22, 34, 20}, {"SHEET", 23, 34, 22}, {"TURN", 21, 32, 20}};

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
  std::vector<std::string> names;       // the residue names, as written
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
    for (std::int32_t k = 0; k < n; ++k) {
      r.residues.push_back(static_cast<std::uint8_t>(ResidueCode(names[k])));
      r.names.push_back(std::move(names[k]));
    }
  }
  return r;
}

// The records of one kind after lFrom, as residue numbers of their chain.
void ReadSSRecords(const std::string &sText, const std::string &B, std::size_t lFrom, const RecordLayout &lay,
                   std::vector<SSRecord> &recs) {
  for (const std::string &line : RecordBlock(sText, B, lay.name, lFrom, nullptr)) {
    SSRecord rec;
    rec.first = {LeadingNumber(Columns(line, lay.firstCol, 4)), ColumnChar(line, lay.firstCol + 4)};
    rec.last = {LeadingNumber(Columns(line, lay.lastCol, 4)), ColumnChar(line, lay.lastCol + 4)};
    rec.chain = ColumnChar(line, lay.chainCol);
    recs.push_back(rec);
  }
}

// ---- From a chain's numbering to its SEQRES positions ----

std::string Trimmed(const std::string &s) {
  const std::size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

struct Observed {
  ResidueId id;
  std::string name;
};

// The residues that have coordinates, chain by chain in the order of the
// records: ATOM records, and HETATM records of residues that the chain's
// SEQRES names (a modified residue such as MSE) until the chain's TER
// record (after it come ligands and water). Only the first model counts;
// the atoms of one residue (and its alternative places) make one residue.
std::map<char, std::vector<Observed>> ReadObserved(const std::string &sText, const std::string &B, const SeqRes &sr) {
  std::map<char, std::vector<std::string>> seqresNames;
  for (std::size_t c = 0; c < sr.chainIds.size(); ++c) {
    const std::size_t lo = static_cast<std::size_t>(sr.chainStart[c]);
    const std::size_t hi = c + 1 < sr.chainStart.size() ? static_cast<std::size_t>(sr.chainStart[c + 1]) : sr.names.size();
    auto &v = seqresNames[sr.chainIds[c]];
    v.insert(v.end(), sr.names.begin() + static_cast<std::ptrdiff_t>(lo), sr.names.begin() + static_cast<std::ptrdiff_t>(hi));
    std::sort(v.begin(), v.end());
  }
  std::map<char, std::vector<Observed>> out;
  std::map<char, bool> ended;
  std::size_t pos = 0;
  while (pos < sText.size()) {
    std::size_t brk = sText.find(B, pos);
    if (brk == std::string::npos) brk = sText.size();
    const std::string_view line(sText.data() + pos, brk - pos);
    pos = brk + B.size();
    if (line.substr(0, 6) == "ENDMDL") break;
    const bool bAtom = line.substr(0, 6) == "ATOM  ";
    const bool bHet = line.substr(0, 6) == "HETATM";
    if (line.substr(0, 3) == "TER") {
      ended[line.size() >= 22 ? line[21] : ' '] = true;
      continue;
    }
    if ((!bAtom && !bHet) || line.size() < 26) continue;
    const std::string l(line);
    const char chain = l[21];
    Observed o{{LeadingNumber(Columns(l, 23, 4)), ColumnChar(l, 27)}, Trimmed(Columns(l, 18, 3))};
    if (bHet) {
      const auto it = seqresNames.find(chain);
      if (ended[chain] || it == seqresNames.end() || !std::binary_search(it->second.begin(), it->second.end(), o.name))
        continue;
    }
    std::vector<Observed> &v = out[chain];
    if (!v.empty() && v.back().id == o.id) continue;
    v.push_back(std::move(o));
  }
  return out;
}

// The residue number of the first residue of each chain's DBREF record.
std::map<char, std::int64_t> ReadDBREFStarts(const std::string &sText, const std::string &B) {
  std::map<char, std::int64_t> starts;
  for (const std::string &line : RecordBlock(sText, B, "DBREF ", 0, nullptr))
    starts.emplace(ColumnChar(line, 13), LeadingNumber(Columns(line, 15, 4)));
  return starts;
}

// The chain's residue numbers and their positions in its SEQRES residues.
struct ChainMap {
  std::vector<ResidueId> ids; // observed residues, in chain order
  std::vector<std::int32_t> pos;
  std::int64_t firstNum = 1;  // without observed residues: the number of position 0

  // The position of a residue number: the observed residue itself, or the
  // nearest observed one (by number) and the difference of the numbers.
  std::int64_t Position(const ResidueId &r) const {
    if (ids.empty()) return r.num - firstNum;
    std::size_t best = 0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
      if (ids[i] == r) return pos[i];
      const std::int64_t d = ids[i].num > r.num ? ids[i].num - r.num : r.num - ids[i].num;
      const std::int64_t db = ids[best].num > r.num ? ids[best].num - r.num : r.num - ids[best].num;
      if (d < db) best = i;
    }
    return pos[best] + (r.num - ids[best].num);
  }
};

// Lines the observed residues up with the SEQRES residues: each observed
// residue takes a SEQRES position after the one before it; names that
// agree score, and so does a step between two positions that equals the
// step of their numbers (a gap in the numbering is a run of residues
// without coordinates; an insertion code is one residue more). The best
// line-up is found by dynamic programming over the band of positions each
// residue can take. False when the residues cannot be lined up (more than
// the SEQRES holds, or a band too large to hold in memory).
bool LineUp(const std::vector<Observed> &obs, const std::vector<std::string> &seqres, std::vector<std::int32_t> &pos) {
  const std::size_t k = obs.size(), n = seqres.size();
  if (k == 0 || k > n) return false;
  const std::size_t w = n - k + 1; // residue i stands at position i + d, d < w
  if (k > (std::size_t{1} << 25) / w) return false;
  constexpr int kMatch = 2, kMismatch = -2, kStep = 1;
  constexpr std::uint8_t kFromStep = 1, kPrefixHere = 2;
  std::vector<std::uint8_t> flag(k * w, 0);
  std::vector<std::int64_t> prevH(w), prevP(w), H(w), P(w);
  auto Score = [&](std::size_t i, std::size_t j) { return obs[i].name == seqres[j] ? kMatch : kMismatch; };
  for (std::size_t i = 0; i < k; ++i) {
    // The step of the numbers from the residue before: 0 when it says
    // nothing (the first residue, numbers going down).
    std::int64_t step = 0;
    if (i > 0) {
      const ResidueId &a = obs[i - 1].id, &b = obs[i].id;
      step = b.num > a.num ? b.num - a.num : (b.num == a.num ? 1 : 0);
    }
    for (std::size_t d = 0; d < w; ++d) {
      std::int64_t best = Score(i, i + d);
      if (i > 0) {
        std::int64_t from = prevP[d];
        if (step >= 1 && static_cast<std::int64_t>(d) + 1 - step >= 0) {
          const std::int64_t viaStep = prevH[static_cast<std::size_t>(static_cast<std::int64_t>(d) + 1 - step)] + kStep;
          if (viaStep >= from) {
            from = viaStep;
            flag[i * w + d] |= kFromStep;
          }
        }
        best += from;
      }
      H[d] = best;
      if (d == 0 || best > P[d - 1]) {
        P[d] = best;
        flag[i * w + d] |= kPrefixHere;
      } else {
        P[d] = P[d - 1];
      }
    }
    std::swap(H, prevH);
    std::swap(P, prevP);
  }
  // Back from the best place of the last residue.
  pos.assign(k, 0);
  std::size_t d = w - 1;
  while (!(flag[(k - 1) * w + d] & kPrefixHere)) --d;
  for (std::size_t i = k; i-- > 0;) {
    pos[i] = static_cast<std::int32_t>(i + d);
    if (i == 0) break;
    const ResidueId &a = obs[i - 1].id, &b = obs[i].id;
    const std::int64_t step = b.num > a.num ? b.num - a.num : (b.num == a.num ? 1 : 0);
    if (flag[i * w + d] & kFromStep) {
      d = static_cast<std::size_t>(static_cast<std::int64_t>(d) + 1 - step);
    } else {
      while (!(flag[(i - 1) * w + d] & kPrefixHere)) --d;
    }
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
  for (int kind = 0; kind < 3; ++kind) ReadSSRecords(sText, B, sr.lEnd, kLayouts[kind], recs[kind]);

  // Each chain's numbering, made when a record first needs it.
  const std::int32_t nRes = static_cast<std::int32_t>(sr.residues.size());
  std::map<char, std::vector<Observed>> observed;
  std::map<char, std::int64_t> dbrefStart;
  bool bRead = false;
  std::map<std::size_t, ChainMap> maps;
  auto MapOf = [&](std::size_t idx) -> const ChainMap & {
    const auto found = maps.find(idx);
    if (found != maps.end()) return found->second;
    if (!bRead) {
      observed = ReadObserved(sText, B, sr);
      dbrefStart = ReadDBREFStarts(sText, B);
      bRead = true;
    }
    ChainMap m;
    const char id = sr.chainIds[idx];
    const std::size_t lo = static_cast<std::size_t>(sr.chainStart[idx]);
    const std::size_t hi = idx + 1 < sr.chainStart.size() ? static_cast<std::size_t>(sr.chainStart[idx + 1]) : sr.names.size();
    const std::vector<std::string> chainNames(sr.names.begin() + static_cast<std::ptrdiff_t>(lo),
                                              sr.names.begin() + static_cast<std::ptrdiff_t>(hi));
    const auto obs = observed.find(id);
    if (obs != observed.end() && LineUp(obs->second, chainNames, m.pos)) {
      for (const Observed &o : obs->second) m.ids.push_back(o.id);
    } else {
      m.pos.clear();
      const auto db = dbrefStart.find(id);
      m.firstNum = db != dbrefStart.end() ? db->second : 1;
    }
    return maps.emplace(idx, std::move(m)).first->second;
  };

  for (int kind = 0; kind < 3; ++kind) {
    for (const SSRecord &rec : recs[kind]) {
      std::size_t idx = 0; // the record's chain
      if (sr.bMultiChain) {
        const auto it = std::find(sr.chainIds.begin(), sr.chainIds.end(), rec.chain);
        // A record of a chain that has no SEQRES residues is not counted.
        if (it == sr.chainIds.end()) continue;
        idx = static_cast<std::size_t>(it - sr.chainIds.begin());
      }
      const std::int64_t lo = sr.chainStart[idx];
      const std::int64_t hi = idx + 1 < sr.chainStart.size() ? sr.chainStart[idx + 1] : nRes; // [lo, hi)
      const ChainMap &m = MapOf(idx);
      const std::int64_t first = lo + m.Position(rec.first), last = lo + m.Position(rec.last);
      if (first < lo || last >= hi || first >= last) return false;
      for (std::int64_t p = first; p <= last; ++p) ++lAASSFreq[sr.residues[static_cast<std::size_t>(p)]][kind];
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
