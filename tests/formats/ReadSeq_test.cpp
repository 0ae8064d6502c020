#include "RecordingProgress.h"
#include "formats/ReadSeq.h"

#include "formats/SeqUtilDepend.h"
#include "formats/cSeqFmt.h"

#include "FmtTestDir.h"
#include "TestSupport.h"
#include "platform/Progress.h"
#include "platform/ScriptedUi.h"
#include "util/CancelProgress.h"
#include "util/ErrHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

using Records = std::vector<std::pair<std::string, std::string>>; // name, sequence

struct ParseResult {
  Records recs;
  std::int32_t lSeqLen = 0;
};

ParseResult ParseStr(std::string text, bool bRemoveSpace = true, bool bT2U = false) {
  std::vector<std::string> seqs{"old"}, names{"old"};
  std::int32_t n = -1, len = -1;
  ReadSeq::ReadFASTAStr(text, seqs, names, n, len, bRemoveSpace, bT2U);
  EXPECT_EQ(seqs.size(), static_cast<std::size_t>(n));
  EXPECT_EQ(names.size(), static_cast<std::size_t>(n));
  ParseResult r;
  r.lSeqLen = len;
  for (std::int32_t i = 0; i < n; ++i) r.recs.emplace_back(names[i], seqs[i]);
  return r;
}

struct FastaCase {
  const char *what;
  std::string text;
  Records expected;
  std::int32_t lSeqLen;
};

const FastaCase kFasta[] = {
    {"header description dropped, lines joined", ">a desc text\nacgt\ngg", {{"a", "ACGTGG"}}, 6},
    {"CR LF", ">a desc text\r\nacgt\r\ngg\r\n", {{"a", "ACGTGG"}}, 6},
    {"CR alone", ">a desc text\racgt\rgg\r", {{"a", "ACGTGG"}}, 6},
    {"text before the first > ignored", "My title\n\n>a\nAC\n>b\nGGG\n", {{"a", "AC"}, {"b", "GGG"}}, 2},
    {"blank lines inside and between records", ">a\n\nAC\n  \nGT\n\n>b\nC\n", {{"a", "ACGT"}, {"b", "C"}}, 4},
    {"blank header line: a record without a name, its sequence kept",
     ">  \nACGT\n>b\nCC\n",
     {{"", "ACGT"}, {"b", "CC"}},
     4},
    {"header beginning with a blank gives empty name", "> x y\nAC\n", {{"", "AC"}}, 2},
    {"tab stays in the name", ">a\tb c\nAC\n", {{"a\tb", "AC"}}, 2},
    {"> inside a sequence line is text, not a record", ">x\nAC>GT\nAA\n", {{"x", "AC>GTAA"}}, 7},
    {"> after blanks at a line's start is text too", ">x\nAC\n  >y\nGT\n", {{"x", "AC>YGT"}}, 6},
    {"> of partial locations in annotation text before any record",
     "FEATURES\n     CDS    1246..>4358\n     gene   1423..>1500\n",
     {},
     0},
    {"> inside a header does not", ">x>y\nAC\n", {{"x>y", "AC"}}, 2},
    {"record without sequence", ">a\n>b\nAC\n", {{"a", ""}, {"b", "AC"}}, 0},
    {"header at the very end without a break", ">a\nAC\n>b", {{"a", "AC"}, {"b", ""}}, 2},
    {"no line break at all", ">abc def", {{"abc", ""}}, 0},
    {"lone > at the end makes no record", ">a\nAC\n>", {{"a", "AC"}}, 2},
    {"gaps, digits and stars stay", ">a\nA-C*1?\n", {{"a", "A-C*1?"}}, 6},
    {"no >", "ACGT\nACGT\n", {}, 0},
    {"empty text", "", {}, 0},
    {"binary bytes", std::string("\0\x01\xff\x7f\n\r", 6), {}, 0},
};

TEST(ReadFASTAStr, Table) {
  for (const FastaCase &c : kFasta) {
    const ParseResult r = ParseStr(c.text);
    EXPECT_EQ(r.recs, c.expected) << c.what;
    EXPECT_EQ(r.lSeqLen, c.lSeqLen) << c.what;
  }
}

TEST(ReadFASTAStr, Flags) {
  EXPECT_EQ(ParseStr(">a\na c g t\n", false).recs, (Records{{"a", "A C G T"}}));
  EXPECT_EQ(ParseStr(">a\na c g t\n", true).recs, (Records{{"a", "ACGT"}}));
  EXPECT_EQ(ParseStr(">a\nacgtT\n", true, true).recs, (Records{{"a", "ACGUU"}}));
}

TEST(ReadFASTAStr, LengthIsTheFirstSequencesAndManyRecordsAreKept) {
  std::string text;
  for (int i = 0; i < 250; ++i) text += ">s" + std::to_string(i) + "\n" + std::string(i % 7 + 1, 'A') + "\n";
  const ParseResult r = ParseStr(text);
  ASSERT_EQ(r.recs.size(), 250u);
  EXPECT_EQ(r.recs[249], (std::pair<std::string, std::string>{"s249", std::string(249 % 7 + 1, 'A')}));
  EXPECT_EQ(r.lSeqLen, 1);
}

TEST(SplitFASTAStr, CutsAtEveryGreaterThan) {
  auto split = [](std::string text, bool bT2U = false) {
    std::vector<std::string> seqs, names;
    std::int32_t n = -1;
    ReadSeq::SplitFASTAStr(text, seqs, names, n, bT2U);
    Records r;
    for (std::int32_t i = 0; i < n; ++i) r.emplace_back(names[i], seqs[i]);
    return r;
  };
  EXPECT_EQ(split(">s1 desc\nacgt"), (Records{{"s1", "ACGT"}}));
  EXPECT_EQ(split("  first line here\nac gt\nTT"), (Records{{"first", "ACGTTT"}}));
  EXPECT_EQ(split(">a\r\nac\r\n>b\r\ntt\r\n", true), (Records{{"a", "AC"}, {"b", "UU"}}));
  // Only a ">" that begins a line cuts.
  EXPECT_EQ(split(">a\nAC>>b"), (Records{{"a", "AC>>B"}}));
  EXPECT_EQ(split(">a\nAC\n>>b\nGG\n>\n>c"), (Records{{"a", "AC"}, {">b", "GG"}, {"", ""}, {"c", ""}}));
  EXPECT_EQ(split("((..>>..))\n>a\nGG\n((..))"), (Records{{"a", "GG((..))"}}));
  EXPECT_EQ(split(""), Records{});
  std::string text = "title\n>a\nAC";
  std::vector<std::string> seqs, names;
  std::int32_t n = 0;
  ReadSeq::SplitFASTAStr(text, seqs, names, n, false);
  EXPECT_EQ(text, "a\nAC"); // the caller's text is cut down
}

// The one checked reading that File | Open and the commands reading FASTA
// files of their own share: the same inputs taken, cleaned or refused in
// the same words, from a text and from a file (also through the general
// reader of File | Open, SeqUtilDepend::ReadSeqFile).
struct CheckedCase {
  const char *what;
  std::string text;
  ReadSeq::FASTAOptions opt;
  Records expected;
  std::string reason; // the refusal's reason; "" when read
};

const std::string kNulInSeq = "Line 4 holds a NUL byte (character code 0) in the sequence of the record \"b\". No "
                              "sequence holds such a byte: the file seems damaged.";

const CheckedCase kChecked[] = {
    {"NUL byte in a sequence", std::string(">a\nACGT\n>b\nAC\0GT\n", 17), {}, {}, kNulInSeq},
    {"NUL byte in a header", std::string(">a\nACGT\n>b\0x\nAC\n", 16), {}, {},
     "Line 3 holds a NUL byte (character code 0) in the header of the record \"b?x\". No sequence holds such a "
     "byte: the file seems damaged."},
    {"NUL byte where '>' in a line would have begun a record",
     std::string(">a\nAC>b\nG\0T\n", 12), {}, {},
     "Line 3 holds a NUL byte (character code 0) in the sequence of the record \"a\". No sequence holds such a "
     "byte: the file seems damaged."},
    {"not text at all", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), {}, {}, ReadSeq::kNotText},
    {"byte-order mark passed over", "\xEF\xBB\xBF>a x\nACGT\n>b\nGG\n", {}, {{"a", "ACGT"}, {"b", "GG"}}, ""},
    {"trailing stop of a protein dropped", ">p\nMKV*\n>q\nMK*L*\r\n>r\n*\n", {false, true},
     {{"p", "MKV"}, {"q", "MK*L"}, {"r", ""}}, ""},
    {"stop kept when the file is not read as protein", ">p\nMKV*\n", {}, {{"p", "MKV*"}}, ""},
    {"'>' inside a line is no record", ">x\nAC>GT\nAA\n", {}, {{"x", "AC>GTAA"}}, ""},
    {"GenBank text: '>' of partial locations makes no record",
     "LOCUS       ECOLAC  7477 bp\nFEATURES\n     CDS             1246..>4358\n"
     "                     /gene=\"lacZ\"\nORIGIN\n        1 gacaccatcg\n//\n",
     {}, {}, ""},
    {"CR LF", ">a one\r\nacgt\r\nAC\r\n>b\r\nGG\r\n", {}, {{"a", "ACGTAC"}, {"b", "GG"}}, ""},
    {"CR alone", ">a one\racgt\rAC\r>b\rGG\r", {}, {{"a", "ACGTAC"}, {"b", "GG"}}, ""},
    {"LF and CR LF mixed", ">a\r\nAC\nGT\r\n>b\nGG\n", {}, {{"a", "ACGT"}, {"b", "GG"}}, ""},
    {"T to U", ">a\nacgtT\n", {true, false}, {{"a", "ACGUU"}}, ""},
    {"case kept", ">a\nCChhu\r\nEe t\n", {false, false, true}, {{"a", "CChhuEet"}}, ""},
};

TEST(CheckedFASTA, TableOnTextOnFileAndThroughTheGeneralReader) {
  FmtTest::ScratchDir dir;
  int k = 0;
  for (const CheckedCase &c : kChecked) {
    SCOPED_TRACE(c.what);
    // The text.
    std::string text = c.text;
    std::vector<std::string> seqs{"old"}, names{"old"};
    std::int32_t n = -1, len = -1;
    EXPECT_EQ(ReadSeq::ReadFASTAText(text, seqs, names, n, len, c.opt), c.reason);
    Records got;
    for (std::int32_t i = 0; i < n; ++i) got.emplace_back(names[i], seqs[i]);
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(len, c.expected.empty() ? 0 : static_cast<std::int32_t>(c.expected[0].second.size()));
    // The file, as the commands read it: a refusal in File | Open's words.
    const std::string path = dir.Write("c" + std::to_string(k++) + ".fas", c.text);
    EXPECT_EQ(ReadSeq::ReadFASTAFile(path, seqs, names, n, len, c.opt),
              c.reason.empty() ? std::string() : ReadSeq::FASTARefusal(path, c.reason));
    got.clear();
    for (std::int32_t i = 0; i < n; ++i) got.emplace_back(names[i], seqs[i]);
    EXPECT_EQ(got, c.expected);
    std::string fileText;
    EXPECT_EQ(ReadSeq::ReadFASTAFileText(path, fileText),
              c.reason.empty() ? std::string() : ReadSeq::FASTARefusal(path, c.reason));
    // File | Open's reader gives the same records and the same reason.
    if (c.opt.bT2U || c.opt.bDropStop || c.opt.bKeepCase) continue;
    NullProgress p;
    seqs.clear();
    names.clear();
    n = len = 0;
    const bool bRead = SeqUtilDepend::ReadSeqFile(path, SeqFmt::inFASTA, seqs, names, n, len, p);
    EXPECT_EQ(bRead, !c.expected.empty());
    EXPECT_EQ(SeqUtilDepend::LastReadFailure(), c.reason);
    got.clear();
    for (std::int32_t i = 0; i < n; ++i) got.emplace_back(names[i], seqs[i]);
    EXPECT_EQ(got, c.expected);
  }
}

TEST(CheckedFASTA, FilesThatCannotBeReadAreRefusedWithTheReason) {
  FmtTest::ScratchDir dir;
  std::vector<std::string> seqs, names;
  std::int32_t n = 0, len = 0;
  const std::string missing = dir / "missing.fas";
  EXPECT_EQ(ReadSeq::ReadFASTAFile(missing, seqs, names, n, len),
            ReadSeq::FASTARefusal(missing, "The file does not exist."));
  EXPECT_EQ(ReadSeq::ReadFASTAFile(dir.str(), seqs, names, n, len),
            ReadSeq::FASTARefusal(dir.str(), "It is a folder, not a file."));
  std::string text = "kept";
  EXPECT_EQ(ReadSeq::ReadFASTAFileText(missing, text), ReadSeq::FASTARefusal(missing, "The file does not exist."));
  EXPECT_TRUE(text.empty());
  // An empty file and one without records are read: no record, no refusal.
  EXPECT_EQ(ReadSeq::ReadFASTAFile(dir.Write("empty.fas", ""), seqs, names, n, len), "");
  EXPECT_EQ(n, 0);
  EXPECT_EQ(ReadSeq::ReadFASTAFile(dir.Write("prose.fas", "Dear colleague\n"), seqs, names, n, len), "");
  EXPECT_EQ(n, 0);
}

// The chunked reader against every chunk size: wherever the boundaries
// fall (inside a header, a sequence line, a CR LF pair, between a line
// break and ">"), the records are the same.
struct ChunkCase {
  const char *what;
  std::string text;
  Records expected;
  std::int32_t lMaxLen;
};

const ChunkCase kChunk[] = {
    {"LF", ">a one\nacgt\nAC\n>bb\nGG\n>c\nT\n", {{"a", "ACGTAC"}, {"bb", "GG"}, {"c", "T"}}, 6},
    {"CR LF", ">a one\r\nacgt\r\nAC\r\n>bb\r\nGG\r\n>c\r\nT\r\n", {{"a", "ACGTAC"}, {"bb", "GG"}, {"c", "T"}}, 6},
    {"CR", ">a one\racgt\rAC\r>bb\rGG\r>c\rT\r", {{"a", "ACGTAC"}, {"bb", "GG"}, {"c", "T"}}, 6},
    {"byte-order mark before the first record", "\xEF\xBB\xBF>a one\r\nacgt\r\n>bb\r\nGG\r\n",
     {{"a", "ACGT"}, {"bb", "GG"}}, 4},
    {"no final line break", ">a\nAC\n>b\nGGG", {{"a", "AC"}, {"b", "GGG"}}, 3},
    {"title and leading line break skipped", "\nMy file\n>a\nA C\n", {{"a", "AC"}}, 2},
    {"> inside a line does not split", ">a\nAC>GT\n", {{"a", "AC>GT"}}, 5},
    {"header at the end without break", ">a\nAC\n>last one", {{"a", "AC"}, {"last", ""}}, 2},
    {"names keep what stands before the first blank", ">\tx y\nA\n", {{"\tx", "A"}}, 1},
    {"no record", "just text\n", {}, 0},
};

struct ChunkResult {
  Records recs;
  std::int32_t lSeqLen = 0;
  NullProgress progress;
};

ChunkResult ReadChunked(const std::string &path, std::int64_t lChunk) {
  ChunkResult r;
  std::vector<std::string> seqs, names;
  std::int32_t n = -1;
  ReadSeq::ReadFASTAFileChunked(path, seqs, names, n, r.lSeqLen, r.progress, lChunk);
  EXPECT_EQ(seqs.size(), static_cast<std::size_t>(n));
  EXPECT_EQ(names.size(), static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) r.recs.emplace_back(names[i], seqs[i]);
  return r;
}

TEST(ReadFASTAFileChunked, SameRecordsForEveryChunkSize) {
  FmtTest::ScratchDir dir;
  for (const ChunkCase &c : kChunk) {
    const std::string path = dir.Write("c.fas", c.text);
    for (std::int64_t chunk = 2; chunk <= static_cast<std::int64_t>(c.text.size()) + 1; ++chunk) {
      const ChunkResult r = ReadChunked(path, chunk);
      ASSERT_EQ(r.recs, c.expected) << c.what << ", chunk " << chunk;
      EXPECT_EQ(r.lSeqLen, c.lMaxLen) << c.what;
    }
  }
}

// Letters kept as the file has them, whatever the chunk size.
TEST(ReadFASTAFileChunked, CaseKeptWhenAskedFor) {
  FmtTest::ScratchDir dir;
  const std::string text = ">a x\nCChhu\r\nEe t\n>b\n" + std::string(70, 'h') + "U\n";
  const std::string path = dir.Write("k.fas", text);
  for (std::int64_t chunk = 2; chunk <= static_cast<std::int64_t>(text.size()) + 1; ++chunk) {
    std::vector<std::string> seqs, names;
    std::int32_t n = 0, len = 0;
    NullProgress p;
    ReadSeq::ReadFASTAFileChunked(path, seqs, names, n, len, p, chunk, true);
    ASSERT_EQ(n, 2) << chunk;
    EXPECT_EQ(seqs[0], "CChhuEet") << chunk;
    EXPECT_EQ(seqs[1], std::string(70, 'h') + "U") << chunk;
  }
}

TEST(ReadFASTAFileChunked, ProgressCountsWholeChunksAndEndsAtZero) {
  FmtTest::ScratchDir dir;
  const std::string path = dir.Write("p.fas", ">a\nACGT\n>b\nACG\n"); // 15 bytes
  const ChunkResult r = ReadChunked(path, 5);
  EXPECT_EQ(r.progress.lMin, 0);
  EXPECT_EQ(r.progress.lMax, 3);
  EXPECT_EQ(r.progress.lValue, 0);
  EXPECT_EQ(r.recs.size(), 2u);
}

TEST(ReadFASTAFileChunked, ManyRecordsExactMultipleAndLongestLength) {
  FmtTest::ScratchDir dir;
  std::string text;
  Records expected;
  for (int i = 0; i < 30000; ++i) {
    std::string seq(static_cast<std::size_t>(i % 13 + 1), "ACGT"[i % 4]);
    if (i == 17777) seq = std::string(40, 'G');
    text += ">r" + std::to_string(i) + "\n" + seq + "\n";
    expected.emplace_back("r" + std::to_string(i), seq);
  }
  // The last sequence is lengthened until the file is a whole number of
  // chunks: the last record must not be lost with the last chunk.
  const std::int64_t chunk = 4096;
  const std::size_t pad = (chunk - text.size() % chunk) % chunk;
  text.insert(text.size() - 1, std::string(pad, 'A'));
  expected.back().second += std::string(pad, 'A');
  ASSERT_EQ(text.size() % chunk, 0u);
  const std::string path = dir.Write("many.fas", text);
  const ChunkResult r = ReadChunked(path, chunk);
  ASSERT_EQ(r.recs.size(), 30000u);
  EXPECT_EQ(r.recs, expected);
  std::size_t longest = 0;
  for (const auto &rec : expected) longest = std::max(longest, rec.second.size());
  EXPECT_EQ(r.lSeqLen, static_cast<std::int32_t>(longest)); // not the first record's 1
}

TEST(ReadFASTAFileChunked, MissingFileAndBadChunkSize) {
  FmtTest::ScratchDir dir;
  std::vector<std::string> seqs, names;
  std::int32_t n = 0, len = 0;
  NullProgress p;
  EXPECT_EQ(TestSupport::ErrNum([&] { ReadSeq::ReadFASTAFileChunked(dir / "none.fas", seqs, names, n, len, p); }),
            53);
  const std::string path = dir.Write("x.fas", ">a\nA\n");
  EXPECT_EQ(TestSupport::ErrNum([&] { ReadSeq::ReadFASTAFileChunked(path, seqs, names, n, len, p, 1); }), 5);
}

// A line-by-line model of the chunked reader's rules, written for clarity
// rather than speed: every CR and every LF ends a line; a line beginning
// with ">" starts a record whose name is the rest up to the first blank;
// other lines of a record add their bytes without blanks, a..z upper-cased.
ChunkResult ModelRead(const std::string &text) {
  ChunkResult r;
  bool inRecord = false;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t e = text.find_first_of("\r\n", pos);
    if (e == std::string::npos) e = text.size();
    const std::string line = text.substr(pos, e - pos);
    if (!line.empty() && line[0] == '>') {
      r.recs.emplace_back(line.substr(1, line.find(' ') == std::string::npos ? std::string::npos
                                                                             : line.find(' ') - 1),
                          "");
      inRecord = true;
    } else if (inRecord) {
      for (char c : line)
        if (c != ' ') r.recs.back().second += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    }
    pos = e + 1;
  }
  for (const auto &rec : r.recs) r.lSeqLen = std::max(r.lSeqLen, static_cast<std::int32_t>(rec.second.size()));
  return r;
}

// The refusal of a file holding a NUL byte, by the line model: the line of
// the first NUL (every CR, LF and CR LF ends one) and what it stands in.
std::string ModelNulRefusal(const std::string &text) {
  const std::size_t nul = text.find('\0');
  std::size_t line = 1, lineStart = 0;
  for (std::size_t i = 0; i < nul; ++i)
    if (text[i] == '\n' || (text[i] == '\r' && text[i + 1] != '\n')) {
      ++line;
      lineStart = i + 1;
    }
  // Names are quoted as messages quote text: control bytes as "?", cut
  // after 40 characters.
  auto Quoted = [](const std::string &name) {
    std::string q;
    for (char c : name.substr(0, 40)) q += static_cast<unsigned char>(c) < 32 ? '?' : c;
    return "\"" + q + (name.size() > 40 ? "...\"" : "\"");
  };
  std::string where = "before the first record";
  if (text[lineStart] == '>') {
    const std::string header = text.substr(lineStart + 1, nul - lineStart - 1);
    where = "in the header of the record " + Quoted(header.substr(0, header.find(' ')));
  } else {
    const ChunkResult before = ModelRead(text.substr(0, lineStart));
    if (!before.recs.empty()) where = "in the sequence of the record " + Quoted(before.recs.back().first);
  }
  return "Line " + std::to_string(line) + " holds a NUL byte (character code 0) " + where +
         ". No sequence holds such a byte: the file seems damaged.";
}

// Random files with long and short lines, all three kinds of line break,
// blanks, ">" inside lines and bytes on both sides of a..z (including
// bytes above 127), read with chunk sizes around the reader's block widths.
// A file that holds a NUL byte is refused, wherever the chunks end.
TEST(ReadFASTAFileChunked, MatchesLineModelOnRandomFiles) {
  FmtTest::ScratchDir dir;
  std::mt19937 rng(12345);
  const std::string common = "acgtACGTacgtnN-";
  const std::string odd = std::string(" >\t`{@[zaZA*\x01", 14) + std::string("\x80\xe1\xfa\xff\0", 5);
  const char *const breaks[] = {"\n", "\r\n", "\r"};
  for (int file = 0; file < 40; ++file) {
    std::string text = file % 3 == 0 ? "a title line\n" : "";
    const int oddRate = file % 4 == 0 ? 0 : 1 + file % 5; // some files have clean long lines only
    const char *br = breaks[file % 3];
    const int records = 1 + static_cast<int>(rng() % 8);
    for (int rec = 0; rec < records; ++rec) {
      text += ">n" + std::to_string(rec) + (rng() % 2 ? " some description" : "") + br;
      const int lines = static_cast<int>(rng() % 12);
      for (int l = 0; l < lines; ++l) {
        const std::size_t len = rng() % 4 == 0 ? rng() % 8 : 40 + rng() % 160;
        for (std::size_t i = 0; i < len; ++i)
          text += (oddRate && rng() % 40 < static_cast<unsigned>(oddRate)) ? odd[rng() % odd.size()]
                                                                           : common[rng() % common.size()];
        text += file % 5 == 4 ? breaks[rng() % 3] : br;
      }
    }
    if (rng() % 2) text.pop_back(); // sometimes no final line break
    const ChunkResult want = ModelRead(text);
    const std::string path = dir.Write("r.fas", text);
    for (std::int64_t chunk : {2, 3, 7, 16, 31, 32, 33, 64, 65, 97, 1000, 1 << 20}) {
      if (text.find('\0') != std::string::npos) {
        std::vector<std::string> seqs, names;
        std::int32_t n = 0, len = 0;
        NullProgress p;
        try {
          ReadSeq::ReadFASTAFileChunked(path, seqs, names, n, len, p, chunk);
          ADD_FAILURE() << "file " << file << ", chunk " << chunk << ": a NUL byte was read";
        } catch (const OrvakError &e) {
          EXPECT_EQ(e.Number, 1);
          EXPECT_EQ(e.Description, ModelNulRefusal(text)) << "file " << file << ", chunk " << chunk;
        }
        continue;
      }
      const ChunkResult got = ReadChunked(path, chunk);
      ASSERT_EQ(got.recs, want.recs) << "file " << file << ", chunk " << chunk;
      EXPECT_EQ(got.lSeqLen, want.lSeqLen) << "file " << file << ", chunk " << chunk;
    }
  }
}

// The whole-text road of the checked reading (files under the chunk
// size) against the same line model on the same kind of random files: the
// same records, or the same refusal of a NUL byte (a file that does not
// begin as FASTA does, or looks binary, is no text).
TEST(CheckedFASTA, WholeTextReadingMatchesTheLineModelOnRandomFiles) {
  FmtTest::ScratchDir dir;
  std::mt19937 rng(2024);
  const std::string common = "acgtACGTacgtnN-*";
  const std::string odd = std::string(" >>\t`{@[zaZA*", 13) + std::string("\x80\xe1\xfa\xff\0", 5);
  const char *const breaks[] = {"\n", "\r\n", "\r"};
  for (int file = 0; file < 60; ++file) {
    std::string text = file % 3 == 0 ? "a title line\n" : (file % 7 == 1 ? "\xEF\xBB\xBF" : "");
    const int oddRate = file % 4 == 0 ? 0 : 1 + file % 5;
    const char *br = breaks[file % 3];
    const int records = 1 + static_cast<int>(rng() % 8);
    for (int rec = 0; rec < records; ++rec) {
      text += ">n" + std::to_string(rec) + (rng() % 2 ? " some > description" : "") + br;
      const int lines = static_cast<int>(rng() % 12);
      for (int l = 0; l < lines; ++l) {
        const std::size_t len = rng() % 4 == 0 ? rng() % 8 : 40 + rng() % 160;
        for (std::size_t i = 0; i < len; ++i)
          text += (oddRate && rng() % 40 < static_cast<unsigned>(oddRate)) ? odd[rng() % odd.size()]
                                                                           : common[rng() % common.size()];
        text += file % 5 == 4 ? breaks[rng() % 3] : br;
      }
    }
    if (rng() % 2) text.pop_back();
    const std::string body = text.rfind("\xEF\xBB\xBF", 0) == 0 ? text.substr(3) : text;
    const std::string path = dir.Write("w.fas", text);
    std::vector<std::string> seqs, names;
    std::int32_t n = 0, len = 0;
    const std::string got = ReadSeq::ReadFASTAFile(path, seqs, names, n, len);
    if (body.find('\0') != std::string::npos) {
      EXPECT_EQ(got, ReadSeq::FASTARefusal(path, body[0] == '>' ? ModelNulRefusal(body) : ReadSeq::kNotText))
          << "file " << file;
      continue;
    }
    ASSERT_EQ(got, "") << "file " << file;
    const ChunkResult want = ModelRead(body);
    Records recs;
    for (std::int32_t i = 0; i < n; ++i) recs.emplace_back(names[i], seqs[i]);
    ASSERT_EQ(recs, want.recs) << "file " << file;
    EXPECT_EQ(len, want.recs.empty() ? 0 : static_cast<std::int32_t>(want.recs[0].second.size())) << "file " << file;
  }
}

// Sequences far longer than one read of the file: the record buffer has
// to grow across many reads, and a file that is one sequence must come
// back whole.
TEST(ReadFASTAFileChunked, VeryLongSequences) {
  FmtTest::ScratchDir dir;
  std::string line(70, 'a');
  std::string big;
  for (int i = 0; big.size() < 3'000'000; ++i) big += line + (i % 1000 == 999 ? " \n" : "\n");
  std::string want;
  for (char c : big)
    if (c == 'a') want += 'A';
  const std::string one = dir.Write("one.fas", ">chr1 whole\n" + big);
  ChunkResult r = ReadChunked(one, ReadSeq::kFASTAChunkLen);
  ASSERT_EQ(r.recs.size(), 1u);
  EXPECT_EQ(r.recs[0].first, "chr1");
  EXPECT_TRUE(r.recs[0].second == want);
  EXPECT_EQ(r.lSeqLen, static_cast<std::int32_t>(want.size()));

  const std::string two = dir.Write("two.fas", ">x\nac\n>chr1\n" + big + ">y\r\ngg\r\n");
  r = ReadChunked(two, 1'000'000);
  ASSERT_EQ(r.recs.size(), 3u);
  EXPECT_EQ(r.recs[0], (std::pair<std::string, std::string>{"x", "AC"}));
  EXPECT_TRUE(r.recs[1].second == want);
  EXPECT_EQ(r.recs[2], (std::pair<std::string, std::string>{"y", "GG"}));
  EXPECT_EQ(r.progress.lMax, 3);
}

// Records longer than the reader's reused buffer (a few megabytes) are
// built in strings of their own: among short records, at the start and at
// the end of the file, with and without a final line break, they must come
// back whole and the short ones around them untouched.
TEST(ReadFASTAFileChunked, BigRecordsAmongShortOnes) {
  FmtTest::ScratchDir dir;
  auto Lines = [](std::size_t len, char base) {
    std::string body, seq;
    for (std::size_t i = 0; i < len; ++i) {
      const char c = "ACGT"[(i * 7 + static_cast<std::size_t>(base)) % 4];
      seq += c;
      body += static_cast<char>(c + 32);
      if (i % 61 == 60) body += '\n';
    }
    return std::make_pair(body + "\n", seq);
  };
  const auto big1 = Lines(9'500'000, 'a'), big2 = Lines(5'000'001, 'b'), big3 = Lines(12'000'000, 'c');
  std::string text = ">first\n" + big1.first + ">s1\nac\n>s2 two\ngg\n>mid\n" + big2.first + ">s3\nt\n>last\n" +
                     big3.first;
  text.pop_back(); // no final line break
  const Records want{{"first", big1.second}, {"s1", "AC"}, {"s2", "GG"}, {"mid", big2.second},
                     {"s3", "T"},            {"last", big3.second}};
  const std::string path = dir.Write("big.fas", text);
  for (std::int64_t chunk : {std::int64_t{65536}, std::int64_t{1'000'003}, ReadSeq::kFASTAChunkLen}) {
    const ChunkResult r = ReadChunked(path, chunk);
    ASSERT_EQ(r.recs.size(), want.size()) << chunk;
    for (std::size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(r.recs[i].first, want[i].first) << chunk;
      EXPECT_TRUE(r.recs[i].second == want[i].second) << "record " << i << ", chunk " << chunk;
    }
    EXPECT_EQ(r.lSeqLen, 12'000'000) << chunk;
  }
}

TEST(ReadSeqMisc, ClearMultSetKeepsThePath) {
  SeqMultData m;
  m.sFile = "/x/y.fas";
  m.vSeqSet = {{"AC"}};
  m.sSeqName = {"a"};
  m.lNumSeq = 1;
  m.lSeqLen = {2};
  m.NumSet = 1;
  ReadSeq::ClearMultSet(m);
  EXPECT_EQ(m.sFile, "/x/y.fas");
  EXPECT_TRUE(m.vSeqSet.empty() && m.sSeqName.empty() && m.lSeqLen.empty());
  EXPECT_EQ(m.lNumSeq, 0);
  EXPECT_EQ(m.NumSet, 0);
}

} // namespace

// A file read in chunks hears Cancel at the next chunk on every road that
// reads it: the read ends by the cancel (its caller then puts back what it
// had), which is no fault of the file and is never told as one.
TEST(ReadFASTAFileChunked, CancelEndsTheReadAndLeavesTheSequences) {
  FmtTest::ScratchDir dir;
  const std::string rec = ">s\n" + std::string(999, 'A') + "\n";
  std::string text;
  while (static_cast<std::int64_t>(text.size()) < ReadSeq::kFASTAChunkLen + 2000) text += rec;
  const std::string path = dir.Write("big.fas", text);
  for (int road = 0; road < 3; ++road) {
    SCOPED_TRACE(road);
    TestSupport::StoppedProgress stopped;
    CancelOnValue progress(stopped);
    std::vector<std::string> seqs, names;
    std::int32_t n = 0, len = 0;
    try {
      if (road == 0) (void)ReadSeq::CheckedFASTAFile(path, seqs, names, n, len, {}, progress);
      if (road == 1) (void)ReadSeq::ReadFASTAFile(path, seqs, names, n, len, {}, &progress);
      if (road == 2) SeqUtilDepend::ReadSeqFile(path, SeqFmt::inFASTA, seqs, names, n, len, progress);
      ADD_FAILURE() << "the read went on after Cancel";
    } catch (const OrvakError &e) {
      EXPECT_EQ(e.Number, ErrHandler::errCancel);
    }
  }
}
