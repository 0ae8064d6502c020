#include "formats/ReadNEXUS.h"

#include "formats/NexusWord.h"
#include "formats/ReadText.h"

#include <algorithm>

namespace ReadSeq {

using namespace ReadText;

namespace {
constexpr auto npos = std::string_view::npos;
const std::string kSrc = "ReadPAUPStr";

// The matrix text with every bracket comment blanked out (a comment may
// span lines; its line breaks stay so that line numbers keep). A quoted
// name at the start of a line is no comment, whatever brackets it holds.
std::string BlankComments(std::string_view m) {
  std::string out(m);
  bool bLineStart = true;
  for (std::size_t p = 0; p < out.size(); ++p) {
    const char c = out[p];
    if (c == '\n' || c == '\r') {
      bLineStart = true;
      continue;
    }
    if (c == '\'' && bLineStart) {
      const std::size_t eol = out.find_first_of("\r\n", p);
      const std::string_view line = std::string_view(out).substr(p, eol == npos ? npos : eol - p);
      if (const std::size_t e = NexusWord::QuotedEnd(line, 0); e != npos) {
        p += e - 1;
        bLineStart = false;
        continue;
      }
    }
    if (!IsBlankChar(c)) bLineStart = false;
    if (c != '[') continue;
    const std::size_t q = out.find(']', p + 1);
    if (q == std::string::npos) Fail(kSrc, "A comment in the matrix opens with '[' and is never closed.");
    for (std::size_t k = p; k <= q; ++k)
      if (out[k] != '\n' && out[k] != '\r') out[k] = ' ';
    p = q;
  }
  return out;
}

// The text before the matrix with its comments and quoted words blanked
// out: a name in a comment (as the writer lists the taxa) or in a title
// ("NTAX=5", "matrix") is no command and no count.
std::string BlankHeaderWords(std::string_view h) {
  std::string out(h);
  for (std::size_t p = 0; p < out.size(); ++p) {
    std::size_t e = npos;
    if (out[p] == '[') {
      const std::size_t q = out.find(']', p + 1);
      e = q == npos ? npos : q + 1;
    } else if (out[p] == '\'') {
      e = NexusWord::QuotedEnd(out, p);
    }
    if (e == npos) continue;
    for (std::size_t k = p; k < e; ++k) out[k] = ' ';
    p = e - 1;
  }
  return out;
}

// The value after the first '=' that follows the first occurrence of key.
std::int64_t HeaderValue(const std::string &header, std::string_view key) {
  const std::size_t k = header.find(key);
  if (k == std::string::npos) return -1;
  const std::size_t e = header.find('=', k + key.size());
  if (e == std::string::npos) return -1;
  return ValRound(std::string_view(header).substr(e + 1, 64));
}

// The name and the residues of a matrix line: a quoted name up to its
// closing quote, whatever it holds (blanks, brackets, doubled quotes), a
// bare name up to the first blank (NexusWord). With bNeedResidues a bare
// name must be followed by a blank; without, a line may hold a name alone
// (residues then empty).
void SplitNameLine(std::string_view line, std::string &name, std::string_view &residues,
                   bool bNeedResidues = true) {
  NexusWord::Word w;
  const NexusWord::Read r = NexusWord::ReadAt(line, 0, "", w);
  if (r == NexusWord::Read::kUnclosed)
    Fail(kSrc, "The quoted name on matrix line " + Quote(line) +
                   " is not closed: a name in quotes ends with a quote on its own line, and a quote inside it is "
                   "written twice ('O''Brien').");
  if (bNeedResidues && !w.bQuoted && w.end >= line.size())
    Fail(kSrc, "Matrix line " + Quote(line) + " has no blank between name and residues.");
  name = std::move(w.sName);
  residues = line.substr(std::min(w.end, line.size()));
}

// Where the name of a matrix line ends (the residues begin), as
// SplitNameLine reads it; a quote never closed takes the whole line.
std::size_t NameEnd(std::string_view line) {
  NexusWord::Word w;
  return NexusWord::ReadAt(line, 0, "", w) == NexusWord::Read::kUnclosed ? line.size() : w.end;
}

// The MATRIX command: the first word "matrix", in any case, outside
// bracket comments, with a blank, line break or ';' (or the text's edge) on
// both sides; npos when there is none. The scan stops there, so the matrix
// itself, nearly the whole file, is not read for it; and a residue run
// spelling MATRIX (a protein may) or a comment naming it is not taken for
// the command.
std::size_t FindMatrixCommand(std::string_view t) {
  auto Delim = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ';'; };
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c == '[') {
      const std::size_t q = t.find(']', i + 1);
      if (q == npos) return npos;
      i = q;
      continue;
    }
    if (c == '\'') {
      if (const std::size_t e = NexusWord::QuotedEnd(t, i); e != npos) {
        i = e - 1;
        continue;
      }
    }
    if ((c != 'm' && c != 'M') || (i > 0 && !Delim(t[i - 1])) || t.size() - i < 6) continue;
    if (Upper(t.substr(i, 6)) == "MATRIX" && (t.size() - i == 6 || Delim(t[i + 6]))) return i;
  }
  return npos;
}

// {AG} -> R, {CT} -> Y, any other set -> '?'.
void ReplaceSets(std::string &s) {
  if (s.find('{') == std::string::npos) return;
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] != '{') {
      out.push_back(s[i++]);
      continue;
    }
    const std::size_t q = s.find('}', i + 1);
    if (q == std::string::npos) Fail(kSrc, "An ambiguity set opens with '{' and is never closed.");
    const std::string set = s.substr(i + 1, q - i - 1);
    static const char *kR[] = {"AG", "GA", "ag", "ga"};
    static const char *kY[] = {"CT", "TC", "ct", "tc", "CU", "UC", "cu", "uc"};
    char c = '?';
    for (const char *r : kR)
      if (set == r) c = 'R';
    for (const char *y : kY)
      if (set == y) c = 'Y';
    out.push_back(c);
    i = q + 1;
  }
  s.swap(out);
}
// A line after the last taxon that closes the matrix: ';' (possibly
// followed by the next command) or a bare END.
bool EndsMatrix(std::string_view l) {
  if (l.empty() || l[0] == ';') return true;
  const std::string u = Upper(l);
  return u == "END;" || u == "ENDBLOCK;";
}

[[noreturn]] void TooManyTaxa(std::size_t ntax, std::size_t inMatrix) {
  Fail(kSrc, "NTAX is " + std::to_string(ntax) + " but the matrix holds " + std::to_string(inMatrix) +
                 " taxa: the DIMENSIONS command must give the number of taxa in the matrix.");
}

// The names of taxa first..last-1 of name, joined for a message ("b", "b
// and c", "b, c and d"; at most five named).
std::string NameList(const std::vector<std::string> &name, std::size_t first, std::size_t last) {
  std::string s;
  const std::size_t shown = std::min(last, first + 5);
  for (std::size_t k = first; k < shown; ++k) {
    if (k > first) s += k + 1 == last ? " and " : ", ";
    s += name[k];
  }
  if (shown < last) s += " and " + std::to_string(last - shown) + " more";
  return s;
}

// A later block of an interleaved matrix whose row at the place of taxon t
// names taxon tmpName: which row is missing, repeated or unknown.
[[noreturn]] void RowOutOfOrder(const std::vector<std::string> &name, std::size_t t, const std::string &tmpName,
                                std::size_t block, std::size_t line) {
  const auto it = std::find(name.begin(), name.end(), tmpName);
  const std::size_t u = static_cast<std::size_t>(it - name.begin());
  std::string what;
  if (it == name.end())
    what = "has a row named " + tmpName + ", which is no taxon of the first block, where the row of " + name[t] +
           " is expected.";
  else if (u > t)
    what = "has the row of " + tmpName + " where the row of " + name[t] + " is expected: " +
           (u - t == 1 ? "the row of " : "the rows of ") + NameList(name, t, u) + (u - t == 1 ? " is" : " are") +
           " missing from this block.";
  else
    what = "has the row of " + tmpName + " a second time, where the row of " + name[t] + " is expected.";
  Fail(kSrc, "Line " + std::to_string(line) + ": block " + std::to_string(block) + " of the interleaved matrix " +
                 what + " Every block must list the " + std::to_string(name.size()) +
                 " taxa in the order of the first block.");
}

// The number of symbols of a row's residue text: blanks left out, an
// ambiguity set {..} counted as one.
std::size_t SymbolCount(std::string_view s) {
  std::size_t k = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (IsBlankChar(s[i])) continue;
    ++k;
    if (s[i] == '{')
      if (const std::size_t q = s.find('}', i + 1); q != npos) i = q;
  }
  return k;
}

// The rows of an interleaved matrix's first block: its lines up to the one
// that names the first taxon again, or up to the closing ';'.
std::size_t CountInterleavedTaxa(std::string_view matrix) {
  LineCursor cur(matrix);
  std::string_view l;
  std::string first, tok;
  std::size_t k = 0;
  while (cur.Next(l) && l[0] != ';') {
    const bool bLast = l.back() == ';';
    std::string_view res;
    SplitNameLine(bLast ? Trim(l.substr(0, l.size() - 1)) : l, tok, res);
    if (k == 0) first = tok;
    else if (tok == first) break;
    ++k;
    if (bLast) break;
  }
  return k;
}

// The taxa of a sequential matrix that follow the current line cl (which
// begins one): each is a line with its name, then residue lines up to L
// characters, up to the closing ';'.
std::size_t CountSequentialTaxa(LineCursor &cur, std::string_view cl, std::size_t L) {
  std::size_t k = 0;
  bool bHave = true;
  while (bHave && !EndsMatrix(cl)) {
    ++k;
    std::string_view l = cl;
    bool bEnd = l.back() == ';';
    std::size_t got = 0;
    for (char c : l.substr(NameEnd(l))) got += !IsBlankChar(c) && c != ';';
    bHave = cur.Next(cl);
    while (got < L && !bEnd && bHave && !EndsMatrix(cl)) {
      bEnd = cl.back() == ';';
      for (char c : cl) got += !IsBlankChar(c) && c != ';';
      bHave = cur.Next(cl);
    }
    if (bEnd) break;
  }
  return k;
}
} // namespace

void ReadPAUPStr(std::string &sText, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                 std::int32_t &lNumSeq, std::int32_t &lSeqLen) {
  if (Upper(std::string_view(sText).substr(0, 6)) != "#NEXUS")
    Fail(kSrc, "The file is not a PAUP/NEXUS file because it does not begin with '#NEXUS'");
  std::size_t kw = FindMatrixCommand(sText);
  if (kw == npos) {
    // No free-standing command: the word glued to something else, as the
    // looser search has always accepted.
    kw = sText.find("MATRIX");
    if (kw == npos) kw = sText.find("Matrix");
    if (kw == npos) kw = sText.find("matrix");
  }
  if (kw == npos) Fail(kSrc, "The file has no MATRIX command.");

  // The header, upper-cased, on one line: a keyword and its value may
  // stand on different lines of the file.
  std::string header = Upper(BlankHeaderWords(std::string_view(sText).substr(0, kw)));
  // Tabs count as blanks: the header is read here with blanks alone in
  // mind, and the matrix scanning below treats tabs as blanks itself.
  std::replace(header.begin(), header.end(), '\t', ' ');
  std::replace(header.begin(), header.end(), '\r', ' ');
  std::replace(header.begin(), header.end(), '\n', ' ');
  const std::int64_t ntax = HeaderValue(header, "NTAX");
  const std::int64_t nchar = HeaderValue(header, "NCHAR");
  if (ntax < 1) Fail(kSrc, "DIMENSIONS gives no number of taxa (NTAX).");
  if (nchar < 1) Fail(kSrc, "DIMENSIONS gives no number of characters (NCHAR).");
  bool bInterleave = false;
  if (const std::size_t p = header.find("INTERLEAVE"); p != npos) {
    bInterleave = true;
    std::size_t e = p + 10;
    while (e < header.size() && header[e] == ' ') ++e;
    if (e < header.size() && header[e] == '=' && header.substr(e + 1, 6).find("NO") != npos) bInterleave = false;
  }

  const std::size_t lb = sText.find_first_of("\r\n", kw);
  // Only a matrix with comments is copied to blank them: the matrix is
  // nearly the whole file, and most matrices have none.
  const std::string_view rawMatrix = lb == npos ? std::string_view() : std::string_view(sText).substr(lb);
  std::string blanked;
  if (rawMatrix.find('[') != npos) blanked = BlankComments(rawMatrix);
  const std::string_view matrix = blanked.empty() ? rawMatrix : std::string_view(blanked);
  // The lines are taken one at a time as they are read; only the first
  // NTAX of them are counted beforehand, to refuse a matrix too short.
  {
    LineCursor count(matrix);
    std::string_view l;
    std::size_t k = 0;
    while (k < static_cast<std::size_t>(ntax) && count.Next(l)) ++k;
    if (k < static_cast<std::size_t>(ntax))
      Fail(kSrc, "NTAX is " + std::to_string(ntax) + " but the matrix has only " + std::to_string(k) + " lines.");
  }
  LineCursor cur(matrix);
  const std::size_t n = static_cast<std::size_t>(ntax);
  const std::size_t L = static_cast<std::size_t>(nchar);

  std::vector<std::string> seq(n), name(n);
  const std::size_t reserve = std::min(L, sText.size() / n + 1);
  for (auto &s : seq) s.reserve(reserve);

  // A line that ends with ';' closes the matrix after its symbols.
  auto Closing = [](std::string_view &l) {
    if (l.back() != ';') return false;
    l = Trim(l.substr(0, l.size() - 1));
    return true;
  };

  // Whether any ambiguity set "{...}" was met: looked for in the text just
  // appended, while it is still in the cache, instead of in every
  // sequence afterwards.
  // Until the first set, residues are upper-cased as they are copied; from
  // then on they are copied as written and upper-cased after the sets are
  // replaced (upper-casing text already upper-case changes nothing).
  bool bSets = false;
  auto AppendResidues = [&bSets](std::string &dst, std::string_view src) {
    if (!bSets && AppendNoBlanksUpper(dst, src)) return;
    bSets = true;
    AppendNoBlanks(dst, src);
  };

  // The line of the file a view into the matrix stands on, for messages.
  const std::size_t lMatrixLine = LineNumberAt(sText, lb == npos ? sText.size() : lb);
  auto LineOf = [&](std::string_view l) {
    return lMatrixLine - 1 + LineNumberAt(matrix, static_cast<std::size_t>(l.data() - matrix.data()));
  };
  // What a failed length check can say about an interleaved matrix: the
  // last block stopped short, or the first row of some block that holds
  // another number of symbols than the block's first row.
  std::string sWhyLength;

  std::string tmpName;
  if (bInterleave) {
    std::size_t t = 0, block = 1;
    std::size_t firstWidth = 0;  // symbols of the current block's first row
    std::string_view lastRow;    // the last row read
    bool bFirstPass = true, bEnded = false;
    std::string_view l;
    while (!bEnded && cur.Next(l)) {
      if (l[0] == ';') {
        bEnded = true;
        break;
      }
      bEnded = Closing(l);
      if (l.empty()) break;
      std::string_view residues;
      // Row t of every later block repeats taxon t's name: when the row
      // starts with that name and a blank, the name token is that name and
      // the residues follow the blank, which is what the full split would
      // find (for a name without blanks and quotes, which reads the same
      // bare).
      const std::string &known = name[t];
      if (!bFirstPass && !known.empty() && known.find_first_of("' \t") == std::string::npos &&
          l.size() > known.size() &&
          IsBlankChar(l[known.size()]) && l.compare(0, known.size(), known) == 0) {
        residues = l.substr(known.size() + 1);
      } else {
        SplitNameLine(l, tmpName, residues);
        if (bFirstPass) {
          name[t] = tmpName;
        } else if (tmpName != name[t]) {
          // A later block whose row names another taxon: either the first
          // block holds another number of taxa than NTAX declares, or this
          // block misses, repeats or swaps a row.
          const std::size_t inFirst = CountInterleavedTaxa(matrix);
          if (inFirst != n) TooManyTaxa(n, inFirst);
          RowOutOfOrder(name, t, tmpName, block, LineOf(l));
        }
      }
      const std::size_t before = seq[t].size();
      AppendResidues(seq[t], residues);
      const std::size_t width = bSets ? SymbolCount(residues) : seq[t].size() - before;
      if (t == 0) firstWidth = width;
      else if (width != firstWidth && sWhyLength.empty())
        sWhyLength = "Line " + std::to_string(LineOf(l)) + ": the row of " + name[t] + " in block " +
                     std::to_string(block) + " holds " + std::to_string(width) + " characters, the row of " + name[0] +
                     " " + std::to_string(firstWidth) + ".";
      lastRow = l;
      if (++t == n) {
        t = 0;
        ++block;
        bFirstPass = false;
      }
    }
    if (!bEnded) Fail(kSrc, "The matrix is not closed by ';': the file seems truncated.");
    if (bFirstPass) Fail(kSrc, "The matrix ends before all " + std::to_string(n) + " taxa are listed.");
    if (t != 0)
      sWhyLength = "The last block of the interleaved matrix ends after the row of " + name[t - 1] + " (line " +
                   std::to_string(LineOf(lastRow)) + "): " + (n - t == 1 ? "the row of " : "the rows of ") +
                   NameList(name, t, n) + (n - t == 1 ? " is" : " are") + " missing.";
  } else {
    std::string_view cl; // the line at hand; bHave false when none is left
    bool bHave = cur.Next(cl);
    bool bClosed = false; // the last residue line ended with ';'
    for (std::size_t j = 0; j < n; ++j) {
      if (!bHave || cl == ";")
        Fail(kSrc, "The matrix ends before all " + std::to_string(n) + " taxa are listed.");
      std::string_view l = cl;
      bool bEnd = Closing(l);
      // A line may hold the name alone, the residues on the lines below.
      std::string_view residues;
      SplitNameLine(l, name[j], residues, false);
      AppendResidues(seq[j], residues);
      bHave = cur.Next(cl);
      while (seq[j].size() < L && !bEnd) {
        if (!bHave || cl == ";")
          Fail(kSrc, "The matrix ends before taxon " + name[j] + " has its " + std::to_string(L) + " characters.");
        std::string_view c = cl;
        bHave = cur.Next(cl);
        bEnd = Closing(c);
        AppendResidues(seq[j], c);
      }
      if (bEnd && j + 1 < n) Fail(kSrc, "The matrix ends before all " + std::to_string(n) + " taxa are listed.");
      bClosed = bEnd;
    }
    // More rows before the closing ';': the matrix holds more taxa than
    // NTAX declares, and reading only NTAX of them would drop the others.
    if (!bClosed && bHave && !EndsMatrix(cl)) TooManyTaxa(n, n + CountSequentialTaxa(cur, cl, L));
  }

  if (bSets)
    for (std::size_t j = 0; j < n; ++j) {
      ReplaceSets(seq[j]);
      UpperInPlace(seq[j]);
    }
  for (std::size_t j = 0; j < n; ++j)
    if (seq[j].size() != L)
      Fail(kSrc, "Sequence length does not match the NCHAR value in DIMENSIONS: " + name[j] + " has " +
                     std::to_string(seq[j].size()) + " characters, NCHAR is " + std::to_string(L) + "." +
                     (sWhyLength.empty() ? "" : " " + sWhyLength));
  Records r;
  r.seq = std::move(seq);
  r.name = std::move(name);
  r.Commit(sSeq, sSeqName, lNumSeq, lSeqLen);
}

} // namespace ReadSeq
