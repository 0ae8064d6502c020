#include "formats/ReadPHYLIP.h"

#include "util/NumberField.h"
#include "formats/ReadText.h"
#include "platform/Ui.h"

#include <algorithm>

namespace ReadSeq {

using namespace ReadText;

namespace {
constexpr auto npos = std::string_view::npos;
const std::string kSrc = "ReadPHYLIPStr";

std::string BlanksToUnderscore(std::string_view s) {
  std::string r(s);
  for (char &c : r)
    if (c == ' ' || c == '\t') c = '_';
  return r;
}

// Appends residues; with bUpper set they are upper-cased on the way,
// which saves a later pass over every sequence. A '{' (no PHYLIP residue,
// but kept as it is) clears bUpper: the caller then upper-cases afterwards.
inline void AppendRes(std::string &dst, std::string_view src, bool *bUpper) {
  if (bUpper != nullptr && *bUpper && AppendNoBlanksUpper(dst, src)) return;
  if (bUpper != nullptr) *bUpper = false;
  AppendNoBlanks(dst, src);
}

// Shared body of the two one-line-per-sequence readings. iWidth 0 means
// names end at the first blank.
bool ReadOneLine(const Lines &lines, std::size_t n, std::size_t L, std::size_t iWidth,
                 std::vector<std::string> &names, std::vector<std::string> &seqs, bool *bUpper = nullptr) {
  if (lines.size() < n + 1) Fail(kSrc, "The file ends before all sequences are listed.");
  names.assign(n, {});
  seqs.assign(n, {});
  const std::size_t reserve = std::min<std::size_t>(L + 16, (lines.size() / n + 1) * 128);
  auto Split = [&](std::string_view l, std::string_view &nm, std::string_view &res) {
    if (iWidth > 0) {
      nm = l.substr(0, std::min(iWidth, l.size()));
      res = l.size() > iWidth ? l.substr(iWidth) : std::string_view();
    } else {
      const std::size_t b = FindBlank(l);
      if (b == npos) Fail(kSrc, "Line " + Quote(l) + " has no blank between the name and the residues.");
      nm = l.substr(0, b);
      res = l.substr(b + 1);
    }
  };
  for (std::size_t i = 0; i < n; ++i) {
    std::string_view nm, res;
    Split(lines[i + 1], nm, res);
    names[i] = std::string(Trim(nm));
    seqs[i].reserve(reserve);
    AppendRes(seqs[i], res, bUpper);
  }
  if (lines.size() > n + 1) {
    // Later blocks repeat the names when the first of them starts with the
    // first name in its name field.
    std::string_view nm, res;
    bool bRepeat = false;
    const std::string_view l = lines[n + 1];
    if (iWidth > 0) bRepeat = Trim(l.substr(0, std::min(iWidth, l.size()))) == names[0];
    else bRepeat = FindBlank(l) != npos && l.substr(0, FindBlank(l)) == names[0];
    std::size_t k = 0;
    for (std::size_t i = n + 1; i < lines.size(); ++i, ++k) {
      if (k == n) k = 0;
      if (bRepeat) {
        Split(lines[i], nm, res);
        AppendRes(seqs[k], res, bUpper);
      } else {
        AppendRes(seqs[k], lines[i], bUpper);
      }
    }
  }
  if (seqs[0].size() != L) return false;
  for (auto &s : names) s = BlanksToUnderscore(s);
  return true;
}

std::string SitesText(std::size_t k) { return std::to_string(k) + (k == 1 ? " site" : " sites"); }

// A name, then residue lines until L is reached. With iWidth 0 the name
// is the line's text before its first blank, or the whole line; otherwise
// its first iWidth characters (strict PHYLIP, where a 10-character name
// may be glued to the residues). False with the reason when the file ends
// first. No more room is reserved than the text holds, whatever L claims.
bool ReadSequential(const Lines &lines, std::size_t n, std::size_t L, std::vector<std::string> &names,
                    std::vector<std::string> &seqs, std::string &why, bool *bUpper = nullptr,
                    std::size_t iWidth = 0) {
  names.assign(n, {});
  seqs.assign(n, {});
  std::size_t textLen = 0;
  if (!lines.empty())
    textLen = static_cast<std::size_t>(lines.back().data() + lines.back().size() - lines.front().data());
  const std::size_t reserve = std::min(L, textLen / n + 1);
  std::size_t i = 1;
  for (std::size_t j = 0; j < n; ++j) {
    if (i >= lines.size()) {
      why = "The file ends after " + std::to_string(j) + " of " + std::to_string(n) + " sequences.";
      return false;
    }
    const std::string_view l = lines[i++];
    const std::size_t b = iWidth > 0 ? (l.size() > iWidth ? iWidth : npos) : FindBlank(l);
    seqs[j].reserve(reserve);
    if (b == npos) {
      names[j] = std::string(iWidth > 0 ? Trim(l) : l);
    } else {
      names[j] = iWidth > 0 ? BlanksToUnderscore(Trim(l.substr(0, b))) : std::string(l.substr(0, b));
      AppendRes(seqs[j], l.substr(iWidth > 0 ? b : b + 1), bUpper);
    }
    while (seqs[j].size() < L) {
      if (i >= lines.size()) {
        why = "The file ends before sequence " + names[j] + " reaches its " + SitesText(L) + ".";
        return false;
      }
      AppendRes(seqs[j], lines[i++], bUpper);
    }
  }
  return true;
}
} // namespace

bool ReadPHYLIPFixedNames(const std::vector<std::string_view> &sLines, std::int32_t lNumSeq, std::int32_t lSeqLen,
                          std::int16_t iWidth, std::vector<std::string> &sSeqName, std::vector<std::string> &sSeq) {
  if (lNumSeq < 1 || lSeqLen < 0 || iWidth < 1) Fail(kSrc, "Bad count, length or name width.");
  return ReadOneLine(sLines, static_cast<std::size_t>(lNumSeq), static_cast<std::size_t>(lSeqLen),
                     static_cast<std::size_t>(iWidth), sSeqName, sSeq);
}

bool ReadPHYLIPBlankNames(const std::vector<std::string_view> &sLines, std::int32_t lNumSeq, std::int32_t lSeqLen,
                          std::vector<std::string> &sSeqName, std::vector<std::string> &sSeq) {
  if (lNumSeq < 1 || lSeqLen < 0) Fail(kSrc, "Bad count or length.");
  return ReadOneLine(sLines, static_cast<std::size_t>(lNumSeq), static_cast<std::size_t>(lSeqLen), 0, sSeqName,
                     sSeq);
}

void ReadPHYLIPStr(std::string &sText, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                   std::int32_t &lNumSeq, std::int32_t &lSeqLen, bool /*bUnused*/) {
  const Lines lines = SplitTrimmedNonEmpty(sText);
  if (lines.empty()) Fail(kSrc, "The file is empty.");
  const std::string_view head = lines[0];
  const std::size_t hb = FindBlank(head);
  const std::int64_t nDecl = hb == npos ? 0 : ValRound(head.substr(0, hb));
  const std::int64_t lDecl = hb == npos ? 0 : ValRound(head.substr(hb + 1));
  if (nDecl < 1 || lDecl < 1)
    Fail(kSrc, "The first line " + Quote(head) + " does not give the number of sequences and their length.");
  if (static_cast<std::size_t>(nDecl) > lines.size() - 1)
    Fail(kSrc, "The first line declares " + std::to_string(nDecl) + " sequences but the file has only " +
                   std::to_string(lines.size() - 1) + " more lines.");
  const std::size_t n = static_cast<std::size_t>(nDecl), L = static_cast<std::size_t>(lDecl);
  const std::int32_t n32 = static_cast<std::int32_t>(nDecl), L32 = static_cast<std::int32_t>(lDecl);

  std::vector<std::string> names, seqs;
  bool bUpper = true; // whether the residues were upper-cased as they were read
  if (lines.size() > 2 && lines[2].size() == lines[1].size()) {
    // One line per sequence in every block.
    std::size_t width = 10;
    // Only the lines of the first block name their sequences: the lines of
    // later blocks are residues alone and say nothing of the name width.
    bool bStrict = false;
    for (std::size_t i = 2; i < lines.size() && i <= n && !bStrict; ++i)
      if (FindBlank(lines[i].substr(0, 40)) == npos) bStrict = true;
    if (!bStrict) {
      const std::string_view l3 = lines[std::min<std::size_t>(3, lines.size() - 1)];
      std::size_t p = l3.size();
      while (p > 0 && !IsBlankChar(l3[p - 1])) --p;
      width = p; // 1-based position of the last blank
    }
    std::string why;
    std::vector<std::string> sn, ss;
    bool bUpperSeq = true;
    const auto AllOfLength = [L](const std::vector<std::string> &v) {
      return std::all_of(v.begin(), v.end(), [L](const std::string &q) { return q.size() == L; });
    };
    // Strict PHYLIP first (a name field of 10 characters, residues in
    // groups with blanks between them, as PHYLIP's own programs write it):
    // taken when every sequence then has the declared length.
    bool bUpperStrict = true;
    if (width != 10 && ReadOneLine(lines, n, L, 10, sn, ss, &bUpperStrict) && AllOfLength(ss)) {
      width = 10;
    }
    // A sequential file whose lines happen to be of equal length looks
    // like this layout; it is taken as sequential when that reads cleanly.
    if (!ReadOneLine(lines, n, L, width, names, seqs, &bUpper) &&
        ReadSequential(lines, n, L, sn, ss, why, &bUpperSeq) &&
        std::all_of(ss.begin(), ss.end(), [&](const std::string &q) { return q.size() == L; })) {
      names.swap(sn);
      seqs.swap(ss);
      bUpper = bUpperSeq;
    } else if (seqs[0].size() != L) {
      bUpper = false;
      const auto ans = Ui::InputBox(
          "The file is not strictly PHYLIP (which reserves the first 10 characters for sequence names). Please "
          "input 1 if the sequence names are all separated from the sequences by at least one space or the number "
          "of spaces occupied by the sequence name.",
          "Info request for PHYLIP format", "1");
      // The width exactly as typed: 3.5 is no 4, "abc" no width at all.
      if (!ans || ans->find_first_not_of(" \t") == std::string::npos)
        Fail(kSrc, "No name width was given; the sequences do not have the declared length.");
      std::int32_t w = 0;
      if (const std::string sWhy = NumberField::ReadWhole(*ans, "The name width", 1, 32767, w); !sWhy.empty())
        Fail(kSrc, sWhy);
      const bool bOk = w == 1 ? ReadPHYLIPBlankNames(lines, n32, L32, names, seqs)
                              : ReadPHYLIPFixedNames(lines, n32, L32, static_cast<std::int16_t>(w), names, seqs);
      if (!bOk) Fail(kSrc, "Actual sequence lengths do not match the length given in the first line.");
    }
  } else {
    // Sequential: a name, then residue lines until the declared length.
    // Names end at the first blank; when that does not give every sequence
    // its declared length, strict PHYLIP's name field of 10 characters
    // (glued to the residues) is tried.
    std::string why, why10;
    std::vector<std::string> sn, ss;
    bool bUpper10 = true;
    const auto AllOfLength = [L](const std::vector<std::string> &v) {
      return std::all_of(v.begin(), v.end(), [L](const std::string &q) { return q.size() == L; });
    };
    const bool bOk = ReadSequential(lines, n, L, names, seqs, why, &bUpper);
    if ((!bOk || !AllOfLength(seqs)) && ReadSequential(lines, n, L, sn, ss, why10, &bUpper10, 10) && AllOfLength(ss)) {
      names.swap(sn);
      seqs.swap(ss);
      bUpper = bUpper10;
    } else if (!bOk) {
      Fail(kSrc, why);
    }
  }

  if (!bUpper)
    for (auto &s : seqs) UpperInPlace(s);
  if (seqs[0].size() > L) {
    for (auto &s : seqs)
      if (s.size() > L) s.resize(L);
    Ui::MsgBox("Error in reading sequence: sequence lengths do not match! Trailing characters trimmed.",
               Ui::vbOKOnly, "Error!");
  }
  for (std::size_t j = 0; j < n; ++j)
    if (seqs[j].size() != L)
      Fail(kSrc, "Error in reading sequence: sequence lengths do not match! Sequence " + names[j] + " has " +
                     SitesText(seqs[j].size()) + ", the first line declares " + SitesText(L) + ".");
  Records r;
  r.seq = std::move(seqs);
  r.name = std::move(names);
  r.Commit(sSeq, sSeqName, lNumSeq, lSeqLen);
  lSeqLen = L32;
}

} // namespace ReadSeq
