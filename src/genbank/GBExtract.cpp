#include "genbank/GBExtract.h"

#include "seqdata/SeqUtil.h"

#include <algorithm>
#include <cctype>

namespace mGB {

namespace {

std::int64_t Len(const CutContext &c) { return static_cast<std::int64_t>(c.sSeq.size()); }

bool Fits(const CutContext &c, std::int64_t a, std::int64_t b) { return a >= 1 && b >= a && b <= Len(c); }

std::string Piece(const CutContext &c, std::int64_t a, std::int64_t b) {
  return c.sSeq.substr(static_cast<std::size_t>(a - 1), static_cast<std::size_t>(b - a + 1));
}

// A feature reaching past the sequence (or with a range written backwards)
// is reported once and gives nothing.
bool CheckParts(const FeatureLoc &f, const CutContext &c) {
  for (int i = 0; i < f.iNumPart; ++i) {
    const auto a = f.lFrom[static_cast<std::size_t>(i)], b = f.lTo[static_cast<std::size_t>(i)];
    if (!Fits(c, a, b)) {
      if (c.report)
        c.report->Add("LOCUS " + c.sLocus + ": feature " + f.sLabel + " (" + std::to_string(a) + ".." +
                      std::to_string(b) + ") lies outside the sequence of " + std::to_string(Len(c)) +
                      " bases; skipped.");
      return false;
    }
  }
  return f.iNumPart > 0;
}


std::string Strand(std::string s, bool bMinus) {
  if (bMinus) RevCompInPlace(s);
  return s;
}

std::string Id(bool bOn, bool bMinus, std::int64_t a) {
  return bOn ? "|" + std::string(bMinus ? "C" : "") + std::to_string(a) : "";
}

std::string UpperU(std::string s) {
  for (char &ch : s) {
    ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (ch == 'T') ch = 'U';
  }
  return s;
}

std::int64_t From(const FeatureLoc &f, int i) { return f.lFrom[static_cast<std::size_t>(i)]; }
std::int64_t To(const FeatureLoc &f, int i) { return f.lTo[static_cast<std::size_t>(i)]; }

// The strand of part i.
bool Minus(const FeatureLoc &f, int i) {
  return f.bMixedStrand ? static_cast<bool>(f.bPartMinus[static_cast<std::size_t>(i)]) : f.bComplement;
}

// Parts i - 1 and i meet at the origin of a circular record: the first
// ends at the last base and the next begins at the first (in transcript
// order, on the minus strand of a feature of both strands, the other way
// round). Such a pair is one range across the origin.
bool MeetAtOrigin(const FeatureLoc &f, const CutContext &c, int i) {
  if (!c.bCircular) return false;
  if (f.bMixedStrand && Minus(f, i))
    return From(f, i - 1) == 1 && To(f, i) == Len(c);
  return To(f, i - 1) == Len(c) && From(f, i) == 1;
}

const char *const kOverlapNote =
    ": X1..X2,X3..X4 with X3 < X2 (could occur with a circular genome or with a -1 frameshift)";

// The runs of consecutive parts on one strand of a feature that joins
// both strands, each as a feature of its own in location order: introns
// and junctions lie within a run, never between the strands.
std::vector<FeatureLoc> StrandRuns(const FeatureLoc &f) {
  std::vector<FeatureLoc> runs;
  for (int i = 0; i < f.iNumPart; ++i) {
    if (i == 0 || Minus(f, i) != Minus(f, i - 1)) {
      runs.emplace_back();
      runs.back().sLabel = f.sLabel;
      runs.back().bComplement = Minus(f, i);
    }
    FeatureLoc &r = runs.back();
    r.lFrom.push_back(From(f, i));
    r.lTo.push_back(To(f, i));
    r.bPartMinus.push_back(Minus(f, i));
    r.bPartMark.push_back(f.bPartMark.empty() ? false : static_cast<bool>(f.bPartMark[static_cast<std::size_t>(i)]));
    ++r.iNumPart;
  }
  for (FeatureLoc &r : runs)
    if (r.bComplement) {
      std::reverse(r.lFrom.begin(), r.lFrom.end());
      std::reverse(r.lTo.begin(), r.lTo.end());
      std::reverse(r.bPartMark.begin(), r.bPartMark.end());
    }
  return runs;
}

// A feature of both strands, cut the way its transcript reads: each part on
// its own strand, in transcript order, NumNuc bases added ahead of the
// first part and after the last in their own directions. Empty when the
// flanks do not fit.
std::string MixedFeatureSeq(const FeatureLoc &f, const CutContext &c, std::int64_t NumNuc) {
  const int n = f.iNumPart;
  std::string s;
  for (int i = 0; i < n; ++i) {
    std::int64_t a = From(f, i), b = To(f, i);
    const bool bMinus = Minus(f, i);
    if (i == 0) (bMinus ? b : a) += bMinus ? NumNuc : -NumNuc;
    if (i == n - 1) (bMinus ? a : b) += bMinus ? -NumNuc : NumNuc;
    if (!Fits(c, a, b)) return "";
    s += Strand(Piece(c, a, b), bMinus);
  }
  return s;
}

} // namespace

void RevCompInPlace(std::string &s) {
  // Upper case first: the buffer's reverse complement reads one case only.
  for (char &c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  SeqUtil::RevCompInPlace(s);
}

std::string RevComp(std::string s) {
  RevCompInPlace(s);
  return s;
}

void AppendSeq(SeqData &out, std::string sSeq, std::string sName) {
  out.sSeq.push_back(std::move(sSeq));
  out.sSeqName.push_back(std::move(sName));
  ++out.lNumSeq;
}

std::string FlankProblem(const FeatureLoc &f, const CutContext &c, std::int64_t NumNuc) {
  if (NumNuc <= 0 || f.iNumPart < 1) return "";
  const int n = f.iNumPart;
  // Parts off the sequence are a fault of their own (CheckParts).
  for (int i = 0; i < n; ++i)
    if (!Fits(c, From(f, i), To(f, i))) return "";
  const std::string sPast = "its " + std::to_string(NumNuc) + " flanking bases run past the ";
  const std::string sSeqOf = " of the sequence of " + std::to_string(Len(c)) + " bases";
  // A flank longer than the sequence runs past both ends (and would
  // overflow the sums below).
  if (NumNuc >= Len(c)) return sPast + "start" + sSeqOf;
  // The outer ends of the 5' and the 3' flank, each on its own part's
  // strand (a feature of both strands in transcript order).
  std::int64_t lo = 0, hi = 0;
  if (f.bMixedStrand) {
    lo = Minus(f, 0) ? To(f, 0) + NumNuc : From(f, 0) - NumNuc;
    hi = Minus(f, n - 1) ? From(f, n - 1) - NumNuc : To(f, n - 1) + NumNuc;
  } else {
    lo = From(f, 0) - NumNuc;
    hi = To(f, n - 1) + NumNuc;
  }
  const bool bBefore = lo < 1 || hi < 1, bAfter = lo > Len(c) || hi > Len(c);
  if (!bBefore && !bAfter) return "";
  return sPast + (bBefore ? "start" : "end") + sSeqOf;
}

void GetFeatureSeq(const FeatureLoc &f, const CutContext &c, SeqData &out, bool bIncludeLocationID,
                   std::string &sWarning, std::int64_t NumNuc) {
  if (f.iNumPart < 1) return;
  const int n = f.iNumPart;
  if (f.bMixedStrand) {
    if (!CheckParts(f, c) || !FlankProblem(f, c, NumNuc).empty()) return;
    std::string s = MixedFeatureSeq(f, c, NumNuc);
    if (s.empty()) return;
    for (int i = 1; i < n; ++i)
      if (Minus(f, i) == Minus(f, i - 1) &&
          (Minus(f, i) ? To(f, i) >= From(f, i - 1) : From(f, i) <= To(f, i - 1)) && !MeetAtOrigin(f, c, i))
        sWarning = "Gene " + f.sLabel + kOverlapNote;
    std::string name = f.sLabel;
    if (bIncludeLocationID) name += "|" + std::to_string(From(f, 0)) + "_" + std::to_string(To(f, n - 1));
    AppendSeq(out, std::move(s), std::move(name));
    return;
  }
  if (!FlankProblem(f, c, NumNuc).empty()) return;
  if (!CheckParts(f, c)) return;
  for (int i = 1; i < n; ++i)
    if (From(f, i) - To(f, i - 1) <= 0 && !MeetAtOrigin(f, c, i)) sWarning = "Gene " + f.sLabel + kOverlapNote;
  // One string of the final size, filled part by part straight from the
  // record and turned in place: a whole genome's CDS are cut with one
  // allocation each.
  std::int64_t lTotal = 2 * NumNuc;
  for (int i = 0; i < n; ++i) lTotal += To(f, i) - From(f, i) + 1;
  std::string s;
  s.reserve(static_cast<std::size_t>(lTotal));
  for (int i = 0; i < n; ++i) {
    const std::int64_t a = i == 0 ? From(f, i) - NumNuc : From(f, i);
    const std::int64_t b = i == n - 1 ? To(f, i) + NumNuc : To(f, i);
    s.append(c.sSeq, static_cast<std::size_t>(a - 1), static_cast<std::size_t>(b - a + 1));
  }
  if (f.bComplement) RevCompInPlace(s);
  std::string name = f.sLabel;
  if (bIncludeLocationID) {
    const std::int64_t a = n == 1 ? From(f, 0) - NumNuc : From(f, 0);
    const std::int64_t b = n == 1 ? To(f, 0) + NumNuc : To(f, n - 1);
    name += Id(true, f.bComplement, a) + "_" + std::to_string(b);
  }
  AppendSeq(out, std::move(s), std::move(name));
}

void GetExonSeqs(const FeatureLoc &f, const CutContext &c, SeqData &out, bool bCompleteOnly, bool bIncludeLocationID) {
  if (!CheckParts(f, c)) return;
  const int n = f.iNumPart;
  if (n == 1) {
    if (bCompleteOnly && f.bPartial) return;
    AppendSeq(out, Strand(Piece(c, From(f, 0), To(f, 0)), f.bComplement),
              f.sLabel + Id(bIncludeLocationID, f.bComplement, From(f, 0)));
    return;
  }
  int lo = 0, hi = n - 1;
  if (bCompleteOnly) {
    if (f.bPartial) lo = 1;
    if (f.bPartialEnd) hi = n - 2;
  }
  for (int i = lo; i <= hi; ++i)
    AppendSeq(out, Strand(Piece(c, From(f, i), To(f, i)), Minus(f, i)),
              f.sLabel + Id(bIncludeLocationID, Minus(f, i), From(f, i)));
}

void GetMiddleExonSeqs(const FeatureLoc &f, const CutContext &c, SeqData &out, bool bIncludeLocationID) {
  if (f.iNumPart < 3 || !CheckParts(f, c)) return;
  for (int i = 1; i <= f.iNumPart - 2; ++i)
    AppendSeq(out, Strand(Piece(c, From(f, i), To(f, i)), Minus(f, i)),
              f.sLabel + Id(bIncludeLocationID, Minus(f, i), From(f, i)));
}

void GetExonClassSeqs(const FeatureLoc &f, const CutContext &c, SeqData &first, SeqData &middle, SeqData &last,
                      SeqData &single, bool bIncludeLocationID) {
  if (!CheckParts(f, c)) return;
  const int n = f.iNumPart;
  auto Cut = [&](int i) {
    const std::string p = Piece(c, From(f, i), To(f, i));
    return Minus(f, i) ? RevComp(p) : UpperU(p);
  };
  auto Name = [&](int i) { return f.sLabel + Id(bIncludeLocationID, Minus(f, i), From(f, i)); };
  if (n == 1) {
    AppendSeq(single, Cut(0), Name(0));
    return;
  }
  AppendSeq(f.bComplement ? last : first, Cut(0), Name(0));
  AppendSeq(f.bComplement ? first : last, Cut(n - 1), Name(n - 1));
  for (int i = 1; i <= n - 2; ++i) AppendSeq(middle, Cut(i), Name(i));
}

void GetSpanSeq(const FeatureSpan &s, const CutContext &c, SeqData &out, bool bIncludeLocationID) {
  if (!Fits(c, s.lFrom, s.lTo)) {
    if (c.report)
      c.report->Add("LOCUS " + c.sLocus + ": feature " + s.sLabel + " (" + std::to_string(s.lFrom) + ".." +
                    std::to_string(s.lTo) + ") lies outside the sequence of " + std::to_string(Len(c)) +
                    " bases; skipped.");
    return;
  }
  AppendSeq(out, Strand(Piece(c, s.lFrom, s.lTo), s.bComplement),
            s.sLabel + Id(bIncludeLocationID, s.bComplement, s.lFrom));
}

void GetIntronSeqs(const FeatureLoc &f, const CutContext &c, SeqData &out, bool bIncludeLocationID) {
  if (f.iNumPart < 2 || !CheckParts(f, c)) return;
  if (f.bMixedStrand) {
    for (const FeatureLoc &r : StrandRuns(f)) GetIntronSeqs(r, c, out, bIncludeLocationID);
    return;
  }
  for (int i = 0; i + 1 < f.iNumPart; ++i) {
    const std::int64_t a = To(f, i) + 1, b = From(f, i + 1) - 1;
    if (b - a <= 0) continue;
    AppendSeq(out, Strand(Piece(c, a, b), f.bComplement), f.sLabel + Id(bIncludeLocationID, f.bComplement, a));
  }
}

namespace {

// The line of a flank that does not fit: the feature's name (its own
// report name where the list gave one) and where its end lies.
void NoRoom(const FeatureEnd &e, const CutContext &c, const std::string &sWhat) {
  if (!c.report) return;
  const std::string sName = e.sInReport.empty() ? "feature " + e.sLabel : e.sInReport;
  c.report->Add("LOCUS " + c.sLocus + ": " + sName + ": " + sWhat + "; left out.");
}

} // namespace

namespace {

// The flank of NumNuc bases beyond position p, upstream (b5) or
// downstream, on the feature's strand: a piece when it lies whole on the
// sequence, otherwise none and a report line that names the feature and
// says which end of the sequence the flank would run past. Upstream and
// downstream treat a flank alike: one that does not fit is never cut
// short.
void FlankSeq(const FeatureEnd &e, const CutContext &c, SeqData &out, std::int64_t NumNuc, bool bIncludeLocationID,
              bool b5) {
  const std::int64_t p = e.lPos, n = NumNuc, L = Len(c);
  if (n <= 0 || p < 1 || p > L) return;
  // Towards the start of the sequence: upstream on the plus strand,
  // downstream on the minus strand.
  const bool bTowardsStart = b5 != e.bComplement;
  // Compared so that no length, however large, overflows.
  const bool bFits = bTowardsStart ? n <= p - 1 : n <= L - p;
  if (!bFits) {
    NoRoom(e, c,
           "the " + std::to_string(n) + " bases " + (b5 ? "upstream of its 5'" : "downstream of its 3'") +
               " end at " + std::to_string(p) + " run past the " + (bTowardsStart ? "start" : "end") +
               " of the sequence of " + std::to_string(L) + " bases");
    return;
  }
  const std::int64_t a = bTowardsStart ? p - n : p + 1, b = bTowardsStart ? p - 1 : p + n;
  AppendSeq(out, Strand(Piece(c, a, b), e.bComplement), e.sLabel + Id(bIncludeLocationID, e.bComplement, p));
}

} // namespace

void GetUpstreamSeq(const FeatureEnd &e, const CutContext &c, SeqData &out, std::int64_t NumNuc,
                    bool bIncludeLocationID) {
  FlankSeq(e, c, out, NumNuc, bIncludeLocationID, true);
}

void GetDownstreamSeq(const FeatureEnd &e, const CutContext &c, SeqData &out, std::int64_t NumNuc,
                      bool bIncludeLocationID) {
  FlankSeq(e, c, out, NumNuc, bIncludeLocationID, false);
}

void GetExonIntronJunctions(const FeatureLoc &f, const CutContext &c, SeqData &donor, SeqData &acceptor,
                            std::int64_t NumNuc, std::int64_t NumNuc2, bool bIncludeLocationID) {
  const std::int64_t e = NumNuc, g = NumNuc2;
  // Windows longer than the sequence fit nowhere (and would overflow the
  // sums below).
  if (f.iNumPart < 2 || e < 0 || g < 0 || e > Len(c) || g > Len(c) || e + g < 1 || !CheckParts(f, c)) return;
  if (f.bMixedStrand) {
    for (const FeatureLoc &r : StrandRuns(f))
      GetExonIntronJunctions(r, c, donor, acceptor, NumNuc, NumNuc2, bIncludeLocationID);
    return;
  }
  for (int i = 0; i + 1 < f.iNumPart; ++i) {
    if (From(f, i + 1) - To(f, i) <= e) continue;
    // The window at the start of the next part, then the one at the end of
    // this part; windows reaching past the record are left out.
    const std::int64_t a1 = From(f, i + 1) - g, b1 = From(f, i + 1) + e - 1;
    if (Fits(c, a1, b1))
      AppendSeq(f.bComplement ? donor : acceptor, Strand(Piece(c, a1, b1), f.bComplement),
                f.sLabel + Id(bIncludeLocationID, f.bComplement, a1 - 1));
    const std::int64_t a2 = To(f, i) - e + 1, b2 = To(f, i) + g;
    if (Fits(c, a2, b2))
      AppendSeq(f.bComplement ? acceptor : donor, Strand(Piece(c, a2, b2), f.bComplement),
                f.sLabel + Id(bIncludeLocationID, f.bComplement, a2 - 1));
  }
}

void GetExonExonJunctions(const FeatureLoc &f, const CutContext &c, SeqData &out, std::int64_t NumNuc,
                          std::int64_t NumNuc2, bool bIncludeLocationID, bool bExtendShortExon) {
  const std::int64_t u = NumNuc, w = NumNuc2;
  if (f.iNumPart < 2 || u < 0 || w < 0 || u > Len(c) || w > Len(c) || u + w < 1 || !CheckParts(f, c)) return;
  if (f.bMixedStrand) {
    for (const FeatureLoc &r : StrandRuns(f))
      GetExonExonJunctions(r, c, out, NumNuc, NumNuc2, bIncludeLocationID, bExtendShortExon);
    return;
  }
  for (int i = 0; i + 1 < f.iNumPart; ++i) {
    if (From(f, i + 1) - To(f, i) <= 30) continue;
    const std::int64_t lenI = To(f, i) - From(f, i) + 1, lenJ = To(f, i + 1) - From(f, i + 1) + 1;
    // Upstream exon in transcript direction: part i (plus) or i + 1 (minus).
    const std::int64_t up = f.bComplement ? lenJ : lenI, down = f.bComplement ? lenI : lenJ;
    if (!bExtendShortExon && (up < u || down < w)) continue;
    const std::int64_t left = f.bComplement ? w : u, right = f.bComplement ? u : w;
    const std::int64_t a1 = To(f, i) - left + 1, b1 = To(f, i);
    const std::int64_t a2 = From(f, i + 1), b2 = From(f, i + 1) + right - 1;
    if ((left > 0 && !Fits(c, a1, b1)) || (right > 0 && !Fits(c, a2, b2))) continue;
    std::string s = (left > 0 ? Piece(c, a1, b1) : "") + (right > 0 ? Piece(c, a2, b2) : "");
    AppendSeq(out, Strand(s, f.bComplement), f.sLabel + Id(bIncludeLocationID, f.bComplement, To(f, i) - left));
  }
}

} // namespace mGB
