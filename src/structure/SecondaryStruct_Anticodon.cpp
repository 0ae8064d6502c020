// The tRNA anticodon stem-loop scan: the minimum-free-energy structure
// first, then sequence scans, refolds of trimmed pieces, a relaxed test,
// suboptimal structures and a pyrimidine-pair scan.
#include "structure/SecondaryStruct.h"

#include "platform/TaskPool.h"
#include "seqdata/CodSeqUtil.h"
#include "seqdata/SeqUtil.h"
#include "seqdata/mAACod.h"
#include "structure/RnaFold.h"
#include "structure/rnafold.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <memory>

namespace SecondaryStruct {

namespace {

constexpr const char *kCrLf = "\r\n";

struct Hit {
  bool bFound = false;
  std::string sStruct, sAnticodon, sWCCodon, sAA, sStemLoop;
  int32_t lStemLen = 0, lScore = 0;
};

char At(const std::string &s, int32_t i) {
  return i >= 0 && i < static_cast<int32_t>(s.size()) ? s[static_cast<size_t>(i)] : '\0';
}

int32_t StemScore(char a, char b) {
  if ((a == 'G' && b == 'C') || (a == 'C' && b == 'G'))
    return 3;
  if ((a == 'A' && b == 'U') || (a == 'U' && b == 'A'))
    return 2;
  if ((a == 'G' && b == 'U') || (a == 'U' && b == 'G'))
    return 1;
  return 0;
}

char WCComplement(char c) {
  switch (c) {
  case 'A': return 'U';
  case 'C': return 'G';
  case 'G': return 'C';
  case 'U': return 'A';
  default: return ' ';
  }
}

bool IsPair(const std::string &st, int32_t i, int32_t j) { return At(st, i) == '(' && At(st, j) == ')'; }

int32_t LoopSignature(const std::string &s) {
  const int32_t m = (static_cast<int32_t>(s.size()) + 1) / 2; // 1-based middle
  auto c = [&](int32_t pos1) { return At(s, pos1 - 1); };
  int32_t v = 0;
  if (c(m - 3) == 'C' || c(m - 3) == 'U')
    v += 2;
  v += c(m - 2) == 'U' ? 3 : c(m - 2) == 'C' ? 1 : 0;
  v += c(m + 2) == 'A' ? 2 : c(m + 2) == 'G' ? 1 : 0;
  v += c(m + 3) == 'A' ? 2 : c(m + 3) == 'U' ? 1 : 0;
  return v;
}

bool Test(const std::string &st, const std::string &seq, Hit &h, bool bLoop9) {
  return GetAnticodonStemLoop(st, seq, static_cast<int32_t>(seq.size()), h.sAnticodon, h.sWCCodon, h.sAA,
                              h.sStemLoop, h.lStemLen, h.lScore, bLoop9);
}

// A sequence's fold with the command's flags: its minimum-free-energy
// structure, and the pieces that stage C refolds, read from the same tables
// (exactly the fold of each piece alone). Stage E lists suboptimal
// structures of the fold without flags: the same tables when the command
// sets no flag, else a second fold. A long sequence's second fold is made
// beside the first on another core when there is one: it costs a core for
// the time of the first fold, while the genes that reach stage E (those
// with long introns) wait for it only once.
struct WholeFold {
  std::shared_ptr<RnaFold::Folder> folder, plain;
  std::shared_ptr<const RnaParams::EnergySet> P;
  bool bOK = false;
  std::string sStruct;
};

constexpr size_t kFoldBesideFrom = 1000; // shorter folds take a fraction of a second

std::shared_ptr<RnaFold::Folder> FoldPlain(const std::string &seq, const RnaParams::EnergySet &P) {
  return std::make_shared<RnaFold::Folder>(seq, P, RnaFold::kSuboptFlags);
}

WholeFold FoldWhole(int32_t fa, int32_t fb, int32_t fc, const std::string &seq, double FoldT) {
  WholeFold w;
  if (seq.size() > static_cast<size_t>(RnaFold::kMaxLength))
    return w; // as rnafold::fold1: too long to fold
  RnaFold::Flags f;
  f.bNoGU = fa != 0;
  f.bNoGUClosing = fb != 0;
  f.bNoLP = fc != 0;
  w.P = RnaParams::EnergiesAt(FoldT);
  const bool sameFlags = f == RnaFold::kSuboptFlags;
  if (!sameFlags && seq.size() >= kFoldBesideFrom && TaskPool::NumThreads() >= 2) {
    TaskPool::ParallelFor(2, [&](int64_t k) {
      if (k == 0)
        w.folder = std::make_shared<RnaFold::Folder>(seq, *w.P, f);
      else
        w.plain = FoldPlain(seq, *w.P);
    });
  } else {
    w.folder = std::make_shared<RnaFold::Folder>(seq, *w.P, f);
    if (sameFlags)
      w.plain = w.folder;
  }
  w.sStruct = w.folder->MfeStructure();
  w.bOK = true;
  return w;
}

bool FoldPiece(const WholeFold &w, int32_t fa, int32_t fb, int32_t fc, const std::string &seq, int32_t trim,
               int32_t pieceLen, double FoldT, std::string &ps, double &e) {
  int32_t ie = 0;
  if (w.folder && w.folder->FoldPiece(trim, trim + pieceLen - 1, ie, ps)) {
    e = ie / 100.0;
    return true;
  }
  const std::string piece = seq.substr(static_cast<size_t>(trim), static_cast<size_t>(pieceLen));
  return rnafold::fold1(fa, fb, fc, piece, pieceLen, FoldT, ps, e) == 1;
}

void Scan(const std::string &seq, double FoldT, int32_t fa, int32_t fb, int32_t fc, WholeFold &whole, Hit &h) {
  const std::string &sMfe = whole.sStruct;
  const int32_t len = static_cast<int32_t>(seq.size());
  // A: the minimum-free-energy structure.
  h.bFound = Test(h.sStruct, seq, h, false);
  // B: stems around a 7-base loop read from the sequence.
  for (int32_t off = 26; off <= 42 && off + 4 < len; ++off) {
    const char c0 = At(seq, off), c4 = At(seq, off + 4);
    if (!((c0 == 'U' || c0 == 'C') && (c4 == 'G' || c4 == 'A')))
      continue;
    int32_t J = 0, q = 6;
    for (int32_t k = 2; k <= 7; ++k) {
      const char five = At(seq, off - k), three = At(seq, off + 4 + k);
      const bool known = five == 'A' || five == 'C' || five == 'G' || five == 'U';
      if (known && StemScore(five, three) == 0) {
        q = k - 2;
        break;
      }
      if (known)
        J += StemScore(five, three);
    }
    if (!(J > h.lScore && J > 6) || off - q - 1 < 0 || off + 6 + q > len)
      continue;
    std::string st(static_cast<size_t>(off - q - 1), ' ');
    st += std::string(static_cast<size_t>(q), '(') + "......." + std::string(static_cast<size_t>(q), ')');
    st.resize(static_cast<size_t>(len), ' ');
    Hit t;
    if (!Test(st, seq, t, false))
      continue;
    t.sStruct = st;
    if (h.bFound) {
      if (LoopSignature(t.sStemLoop) > LoopSignature(h.sStemLoop)) {
        t.bFound = true;
        h = t;
        break;
      }
    } else {
      h = t;
      if (t.lScore > 8)
        break;
    }
  }
  if (h.bFound)
    return;
  // C: refolds of the middle of the sequence.
  const int32_t t0 = len < 70 ? 12 : 16;
  for (int32_t trim = t0 + 14; trim >= t0;) {
    const int32_t pieceLen = len - 2 * trim;
    if (pieceLen < 1) {
      --trim;
      continue;
    }
    std::string ps;
    double e = 0;
    if (!FoldPiece(whole, fa, fb, fc, seq, trim, pieceLen, FoldT, ps, e)) {
      --trim;
      continue;
    }
    int32_t next = trim - 1;
    std::string padded;
    const size_t p2 = ps.find("(.");
    const size_t p = p2 == std::string::npos ? std::string::npos : ps.find("." + std::string(p2 + 1, ')'));
    if (!ps.empty() && ps[0] == '(' && p != std::string::npos) {
      const int32_t runEnd = trim + static_cast<int32_t>(p + p2 + 1); // last ')' of the run, in the sequence
      int32_t x = 1;
      for (; x <= 3; ++x) {
        const char before = At(seq, trim - x), after = At(seq, runEnd + x);
        if (before == '\0' || after == '\0' || WCComplement(before) != after)
          break;
      }
      if (x > 1) {
        std::string body = ps;
        for (int32_t k = 0; k < x - 1; ++k) {
          const size_t at = p + p2 + 2 + static_cast<size_t>(k);
          if (at < body.size())
            body[at] = ')';
          else
            body += ')';
        }
        padded = std::string(static_cast<size_t>(trim - x + 1), ' ') + std::string(static_cast<size_t>(x - 1), '(') +
                 body + std::string(static_cast<size_t>(trim), ' ');
        padded.resize(static_cast<size_t>(len), ' ');
        next = trim - x;
      }
    }
    if (padded.empty())
      padded = std::string(static_cast<size_t>(trim), ' ') + ps + std::string(static_cast<size_t>(trim), ' ');
    Hit t;
    if (Test(padded, seq, t, false) && t.lScore > h.lScore) {
      t.sStruct = padded;
      h = t;
      break;
    }
    trim = next;
  }
  h.bFound = h.lScore > 5;
  whole.folder.reset(); // the tables are not needed past stage C (stage E keeps its own)
  if (h.bFound)
    return;
  // D: the minimum-free-energy structure again, 9-base loops allowed.
  h.bFound = Test(sMfe, seq, h, true);
  if (h.bFound)
    return;
  // E: suboptimal structures within 0.5 kcal/mol, as rnafold::getSubOpt
  // lists them (its flags, kSuboptFlags).
  if (!whole.plain)
    whole.plain = FoldPlain(seq, *whole.P);
  const std::vector<RnaFold::SubOpt> subopt = whole.plain->Subopt(50, 128);
  whole.plain.reset();
  for (const RnaFold::SubOpt &so : subopt) {
    if (Test(so.sStruct, seq, h, false)) {
      h.bFound = true;
      h.sStruct = so.sStruct;
      return;
    }
  }
  // F: two pyrimidines before the anticodon and a stem of five around them.
  for (int32_t j = 20; j <= 39 && j + 11 < len; ++j) {
    const char a = At(seq, j), b = At(seq, j + 1);
    if (!((a == 'C' || a == 'U') && (b == 'C' || b == 'U')))
      continue;
    h.lStemLen = 0;
    h.lScore = 0;
    for (int32_t x = 1; x <= 5; ++x) {
      const int32_t s = StemScore(At(seq, j - x), At(seq, j + 6 + x));
      h.lScore += s;
      if (s > 0)
        ++h.lStemLen;
    }
    if (h.lScore > 5) {
      h.bFound = true;
      h.sAnticodon = seq.substr(static_cast<size_t>(j + 2), 3);
      h.sWCCodon = SeqUtil::GetRevComp(h.sAnticodon);
      h.sAA = std::string(1, CodSeqUtil::CodonToAA(h.sWCCodon));
      h.sStemLoop = std::to_string(j - 4) + seq.substr(static_cast<size_t>(j - 5), 17) + std::to_string(j + 12);
      return;
    }
  }
}

} // namespace

bool GetAnticodonStemLoop(const std::string &st, const std::string &seq, int32_t len, std::string &sAnticodon,
                          std::string &sWCCodon, std::string &sAA, std::string &sStemLoop, int32_t &lStemLen,
                          int32_t &lScore, bool bAllowLoop9) {
  lStemLen = 0;
  lScore = 0;
  for (size_t from = 0;; ++from) {
    const size_t found = st.find("(...", from);
    if (found == std::string::npos)
      return false;
    from = found;
    const int32_t P = static_cast<int32_t>(found);
    if (P < 21 || P > 38 || P >= len - 20)
      continue;
    int32_t L = 0;
    for (int32_t cand : {3, 5, 7, 9}) {
      if (cand == 9 && !bAllowLoop9)
        break;
      if (At(st, P + cand) != ')' && At(st, P + cand + 1) == ')') {
        L = cand;
        break;
      }
    }
    if (L == 0)
      continue;
    const int32_t a = P + (L - 1) / 2;
    const char before = At(seq, a - 1), after = At(seq, a + 3);
    if (!((before == 'C' || before == 'U') && (after == 'A' || after == 'G')))
      continue;
    // The candidate: its stem decides, later occurrences are not tried.
    for (int32_t e = 1; e <= 6; ++e) {
      const int32_t i5 = P + 1 - e, i3 = P + L + e;
      if (IsPair(st, i5, i3)) {
        ++lStemLen;
        const char b5 = At(seq, i5), b3 = At(seq, i3);
        lScore += b5 == 'A' ? 2 : b5 == 'C' ? 3 : b5 == 'G' ? (b3 == 'C' ? 3 : 1) : b5 == 'U' ? (b3 == 'G' ? 1 : 2) : 0;
        continue;
      }
      if (lStemLen < 3) {
        if (IsPair(st, P - e, P + L + 1 + e))
          ++lStemLen;
        if (IsPair(st, P - 1 - e, P + L + 2 + e))
          ++lStemLen;
        if (lStemLen < 3) {
          lStemLen = 0;
          lScore = 0;
          return false;
        }
      }
      break;
    }
    if ((lStemLen == 3 && L == 5) || (lStemLen == 4 && L == 3) || P + 1 - lStemLen < 16) {
      lStemLen = 0;
      lScore = 0;
      return false;
    }
    const int32_t s0 = P + 1 - lStemLen, s1 = P + L + lStemLen;
    sStemLoop = std::to_string(P + 2 - lStemLen) + seq.substr(static_cast<size_t>(s0), static_cast<size_t>(s1 - s0 + 1)) +
                std::to_string(P + L + 1 + lStemLen);
    sAnticodon = seq.substr(static_cast<size_t>(a), 3);
    sWCCodon.clear();
    for (int32_t k = 2; k >= 0; --k)
      sWCCodon += WCComplement(sAnticodon[static_cast<size_t>(k)]);
    sAA = std::string(1, CodSeqUtil::CodonToAA(sWCCodon));
    return true;
  }
}

bool FindAnticodon(int32_t fa, int32_t fb, int32_t fc, const std::vector<std::string> &sName,
                   const std::vector<std::string> &sSeq, int32_t n, std::string &sOut, Progress *pb, double FoldT) {
  if (!RnaParams::TempInRange(FoldT)) {
    sOut = "No tRNA was folded: " + RnaParams::TempOutOfRange(FoldT) + "." + kCrLf;
    return false;
  }
  const size_t w = 169;
  sOut = "Identify tRNA anticodon with the sAC loop." + std::string(kCrLf) + kCrLf;
  sOut += std::string(w, '=') + kCrLf;
  sOut += "tRNA           Anticodon   WC_Cod AA StemL     Anticodon_Stem-Loop  Secondary_Structure";
  sOut += kCrLf + std::string(w, '-') + kCrLf;
  // Each sequence is folded just before its scan, so that the refolds of
  // stage C come from the tables of its fold.
  if (pb)
    pb->SetRange(0, n);
  for (int32_t i = 0; i < n; ++i) {
    const size_t k = static_cast<size_t>(i);
    Hit h;
    WholeFold whole = FoldWhole(fa, fb, fc, sSeq[k], FoldT);
    if (whole.bOK) {
      h.sStruct = whole.sStruct;
      Scan(sSeq[k], FoldT, fa, fb, fc, whole, h);
    }
    if (pb)
      pb->SetValue(i);
    std::string line = StrUtil::PadStr(sName[k], 15, true);
    if (h.bFound)
      line += StrUtil::PadStr(h.sAnticodon, 9, false) + StrUtil::PadStr(h.sWCCodon, 9, false) +
              StrUtil::PadStr(h.sAA, 3, false) + StrUtil::FormatNumWidth(h.lStemLen, 6, 0) +
              StrUtil::PadStr(h.sStemLoop, 25, false) + " ";
    else
      line += std::string(53, ' ');
    sOut += line + h.sStruct + kCrLf;
  }
  if (pb)
    pb->SetValue(0);
  sOut += std::string(w, '=') + kCrLf;
  sOut += std::string("1. WC codon: codon forming Watson-Crick pairing with the anticodon") + kCrLf;
  sOut += "2. The information on amino acids is based on translation table " + std::to_string(tGenCode.lNCBITable) +
          ": " + tGenCode.sLongName + kCrLf + kCrLf;
  return true;
}

} // namespace SecondaryStruct
