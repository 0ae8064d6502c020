// The io_lib adapter: round trips through the library's own writer, and
// files that must be refused before the library trusts their counts.
#include "outside/TraceLib.h"

#include "TestSupport.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cctype>

namespace {

TraceLib::TraceData MakeRead(const std::string &bases) {
  TraceLib::TraceData r;
  r.sBases = bases;
  r.lNumBases = static_cast<std::int32_t>(bases.size());
  r.lNumPoints = r.lNumBases * 4;
  for (auto *t : {&r.traceA, &r.traceC, &r.traceG, &r.traceT}) t->assign(r.lNumPoints, 0);
  for (std::int32_t i = 0; i < r.lNumBases; ++i) {
    const std::int32_t p = i * 4 + 2;
    r.basePos.push_back(static_cast<std::uint16_t>(p));
    switch (bases[i]) {
    case 'A': r.traceA[p] = 900; break;
    case 'C': r.traceC[p] = 900; break;
    case 'G': r.traceG[p] = 900; break;
    default: r.traceT[p] = 900; break;
    }
  }
  return r;
}

TEST(TraceLibTest, RoundTripThroughTheLibraryWithoutLengthLimit) {
  TestSupport::ScratchDir dir;
  // Longer than any fixed buffer of the old interface.
  std::string bases;
  for (int i = 0; i < 3000; ++i) bases += "ACGT"[(i * 7 + i / 3) % 4];
  for (std::int32_t fmt : {TraceLib::kFmtSCF, TraceLib::kFmtZTR}) {
    const std::string p = dir / ("long." + TraceLib::FormatName(fmt));
    ASSERT_EQ(TraceLib::WriteTraceFile(MakeRead(bases), p, fmt), 0);
    TraceLib::TraceData back;
    std::string why;
    ASSERT_EQ(TraceLib::ReadAnyFormat(back, p, 0, why), 0) << why;
    EXPECT_EQ(back.sBases, bases);
    EXPECT_EQ(back.lNumBases, 3000);
    EXPECT_EQ(TraceLib::FormatName(back.iFormat), TraceLib::FormatName(fmt));
    EXPECT_EQ(back.lNumPoints, 12000);
    EXPECT_EQ(back.traceG[back.basePos[2]], 900); // third base is G
  }
}

TEST(TraceLibTest, BadFilesAreRefusedAndLeaveTheRecord) {
  TestSupport::ScratchDir dir;
  const std::string scf = dir / "ok.scf";
  ASSERT_EQ(TraceLib::WriteTraceFile(MakeRead("ACGTTGCA"), scf, TraceLib::kFmtSCF), 0);
  const std::string good = TestSupport::ReadAll(scf);
  std::string huge = good;
  huge[4] = char(0x7F); // 2 billion samples claimed
  std::string junk;
  for (int i = 0; i < 500; ++i) junk += char((i * 37 + 11) & 0xFF);
  const struct {
    const char *name;
    std::string bytes;
  } cases[] = {{"truncated SCF", good.substr(0, good.size() / 2)},
               {"huge SCF sample count", huge},
               {"binary junk", junk},
               {"empty", ""},
               {"bzip2 packed", "BZh91AY&SY" + std::string(40, 'x')}};
  for (const auto &c : cases) {
    const std::string p = dir.Write("bad.scf", c.bytes);
    TraceLib::TraceData rec;
    rec.sBases = "KEEP";
    std::string why;
    EXPECT_NE(TraceLib::ReadAnyFormat(rec, p, 0, why), 0) << c.name;
    EXPECT_EQ(rec.sBases, "KEEP") << c.name;
    EXPECT_FALSE(why.empty()) << c.name;
  }
  TraceLib::TraceData rec;
  std::string why;
  EXPECT_NE(TraceLib::ReadAnyFormat(rec, dir / "missing.scf", 0, why), 0);
  EXPECT_NE(TraceLib::ReadAnyFormat(rec, dir.str(), 0, why), 0); // a folder
}

// Every byte value in turn: the letters of the nucleotide code (IUPAC) in
// either case and '-' (uncalled) are base calls; anything else is named
// with its place, and a file whose base block holds one is refused.
TEST(TraceLibTest, BaseCallsAreNucleotideLettersOrUncalled) {
  const std::string kCodes = "ACGTURYKMSWBDHVN";
  for (int c = 0; c < 256; ++c) {
    const char ch = static_cast<char>(c);
    const bool bBase = ch == '-' || (c != 0 && kCodes.find(static_cast<char>(std::toupper(c))) != std::string::npos &&
                                     c < 128);
    const std::string why = TraceLib::BaseCallProblem(std::string("AC") + ch + "T");
    EXPECT_EQ(why.empty(), bBase) << c << ": " << why;
  }
  EXPECT_EQ(TraceLib::BaseCallProblem(std::string("AC\0T", 4)),
            "the called bases hold a character that is no base letter (byte 0x00 at base 3 of 4)");
  EXPECT_EQ(TraceLib::BaseCallProblem("acgt*"),
            "the called bases hold a character that is no base letter ('*' at base 5 of 5)");
  EXPECT_EQ(TraceLib::BaseCallProblem("NNN\xff"),
            "the called bases hold a character that is no base letter (byte 0xFF at base 4 of 4)");
  EXPECT_EQ(TraceLib::BaseCallProblem(""), "");

  TestSupport::ScratchDir dir;
  const std::string p = dir / "bin.scf";
  ASSERT_EQ(TraceLib::WriteTraceFile(MakeRead(std::string("ACG\x01T", 5)), p, TraceLib::kFmtSCF), 0);
  TraceLib::TraceData rec;
  rec.sBases = "KEEP";
  std::string why;
  EXPECT_NE(TraceLib::ReadAnyFormat(rec, p, 0, why), 0);
  EXPECT_EQ(why, "the called bases hold a character that is no base letter (byte 0x01 at base 4 of 5)");
  EXPECT_EQ(rec.sBases, "KEEP");
}

TEST(TraceLibTest, ReadsTheFixtures) {
  const std::string base = std::string(ORVAK_TEST_DATA) + "/formats/trace/";
  TraceLib::TraceData rec;
  std::string why;
  ASSERT_EQ(TraceLib::ReadAnyFormat(rec, base + "mini.scf", 0, why), 0) << why;
  EXPECT_EQ(rec.sBases, "ACGTACGGTCAT");
  // ABI files never reach the library (it leaks on damaged ones): the
  // formats' own ABI reader takes them.
  EXPECT_NE(TraceLib::ReadAnyFormat(rec, base + "mini.ab1", 0, why), 0);
  EXPECT_NE(why.find("ABI reader"), std::string::npos) << why;
}

} // namespace

namespace {

const std::string kReal = std::string(ORVAK_TEST_DATA) + "/formats/real/";

// ZTR files are decoded by our own reader: a ZTR file that io_lib's
// convert_trace packed (zlib, run lengths, successor table, 8-bit values,
// differences) gives what io_lib's own trace_dump gave for it (the digest
// in abiview.ztr.trace_dump.txt: base count and sum of the positions, then
// per trace its length and the sum of its values).
TEST(TraceLibZTR, RealFileDecodesAsTheLibraryDecodesIt) {
  TraceLib::TraceData rec;
  std::string why;
  ASSERT_EQ(TraceLib::ReadAnyFormat(rec, kReal + "abiview.ztr", 0, why), 0) << why;
  auto Sum = [](const std::vector<std::uint16_t> &v) {
    std::uint64_t s = 0;
    for (auto x : v) s += x;
    return s;
  };
  std::string digest = "bases " + std::to_string(rec.sBases.size()) + " " + std::to_string(Sum(rec.basePos)) + "\n";
  const char *names = "ACGT";
  const std::vector<std::uint16_t> *traces[] = {&rec.traceA, &rec.traceC, &rec.traceG, &rec.traceT};
  for (int c = 0; c < 4; ++c)
    digest += std::string(1, names[c]) + " " + std::to_string(traces[c]->size()) + " " +
              std::to_string(Sum(*traces[c])) + "\n";
  EXPECT_EQ(digest, TestSupport::ReadAll(kReal + "abiview.ztr.trace_dump.txt"));
  EXPECT_EQ(rec.lNumPoints, 9821);
  EXPECT_EQ(TraceLib::FormatName(rec.iFormat), "ZTR");
  EXPECT_NE(rec.sComment.find("NAME=290h11g6h5.q1da\n"), std::string::npos);
}

// Damaged files: every byte of a small ZTR file written by io_lib, and of
// the base chunk of the real one, changed in turn. Each read either fails
// with a reason and leaves the record, or gives a record whose counts agree
// with what it holds; none reads outside its buffers (the sanitizer build
// would stop).
TEST(TraceLibZTR, EveryChangedByteIsReadSafely) {
  TestSupport::ScratchDir dir;
  const std::string small = dir / "small.ztr";
  ASSERT_EQ(TraceLib::WriteTraceFile(MakeRead("ACGTTGCAAC"), small, TraceLib::kFmtZTR), 0);
  // The real file's chunks without its large trace chunk (SMP4, which
  // follows the 10-byte header): its zlib-packed bases, base positions
  // (zlib, 8-bit values, differences) and comments.
  const std::string real = TestSupport::ReadAll(kReal + "abiview.ztr");
  const std::size_t smp4End = 10 + 12 + 15896;
  ASSERT_EQ(real.substr(10, 4), "SMP4");
  ASSERT_EQ(real.substr(smp4End, 4), "BASE");
  const std::string lean = real.substr(0, 10) + real.substr(smp4End);
  const std::string targets[] = {TestSupport::ReadAll(small), lean};
  int nRead = 0, nRefused = 0;
  for (const std::string &t : targets)
    for (std::size_t i = 0; i < t.size(); ++i)
      for (const unsigned char x : {0x01, 0x80, 0xFF}) {
        std::vector<std::uint8_t> bytes(t.begin(), t.end());
        bytes[i] ^= x;
        TraceLib::TraceData rec;
        rec.sBases = "KEEP";
        std::string why;
        if (TraceLib::ReadZTR(bytes, rec, why) != 0) {
          ++nRefused;
          EXPECT_EQ(rec.sBases, "KEEP");
          EXPECT_FALSE(why.empty());
          continue;
        }
        ++nRead;
        EXPECT_EQ(rec.lNumBases, static_cast<std::int32_t>(rec.sBases.size()));
        EXPECT_TRUE(rec.basePos.empty() || rec.basePos.size() == rec.sBases.size());
        for (auto *tr : {&rec.traceA, &rec.traceC, &rec.traceG, &rec.traceT})
          EXPECT_EQ(tr->size(), static_cast<std::size_t>(rec.lNumPoints));
      }
  EXPECT_GT(nRefused, 0);
  EXPECT_GT(nRead, 0); // changes inside a value or a comment still read
  // Through the file door too.
  const std::string p = dir.Write("bad.ztr", lean.substr(0, lean.size() / 2));
  TraceLib::TraceData rec;
  std::string why;
  EXPECT_NE(TraceLib::ReadAnyFormat(rec, p, 0, why), 0);
  EXPECT_NE(why.find("ZTR chunk"), std::string::npos) << why;
}

// A packed ZTR block that claims far more data than its packing can hold
// (zlib packs at most 1032 bytes into one, a run-length triple gives at
// most 255) is refused by its claim, before room for the claim is taken:
// a file of 150 bytes claiming 200 MB a block took seconds to refuse.
TEST(TraceLibZTR, ClaimBeyondWhatThePackingCanHoldIsRefusedFirst) {
  for (const auto &[format, why] : {std::pair{std::uint8_t{2}, "a zlib block claims too much data"},
                                    std::pair{std::uint8_t{1}, "a run-length block claims too much data"}}) {
    const std::uint32_t claim = 200u * 1024 * 1024;
    std::vector<std::uint8_t> bytes = {0xae, 'Z', 'T', 'R', '\r', '\n', 0x1a, '\n', 1, 2, 'B', 'A', 'S', 'E', 0, 0, 0, 0,
                                       0, 0, 0, 16, format};
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(claim >> (8 * i)));
    for (int i = 0; i < 11; ++i) bytes.push_back(static_cast<std::uint8_t>(0x78 + i));
    TraceLib::TraceData rec;
    std::string sWhy;
    EXPECT_NE(TraceLib::ReadZTR(bytes, rec, sWhy), 0);
    EXPECT_EQ(sWhy, why);
  }
}

// SCF files go to io_lib after their header was checked against the
// file's size; every byte of a small one's header and of its end (where
// its comments lie) changed in turn must still be read safely, and the
// counts io_lib answers with are the header's.
TEST(TraceLibSCF, EveryChangedHeaderOrCommentByteIsReadSafely) {
  const std::string good = TestSupport::ReadAll(std::string(ORVAK_TEST_DATA) + "/formats/trace/mini.scf");
  TestSupport::ScratchDir dir;
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < good.size(); ++i)
    if (i < 128 || i + 160 >= good.size()) at.push_back(i);
  for (const std::size_t i : at)
    for (const unsigned char x : {0x01, 0xFF}) {
      std::string bytes = good;
      bytes[i] = static_cast<char>(static_cast<unsigned char>(bytes[i]) ^ x);
      const std::string p = dir.Write("bad.scf", bytes);
      TraceLib::TraceData rec;
      std::string why;
      if (TraceLib::ReadAnyFormat(rec, p, 0, why) == 0) {
        EXPECT_EQ(rec.lNumBases, static_cast<std::int32_t>(rec.sBases.size()));
        EXPECT_EQ(rec.traceA.size(), static_cast<std::size_t>(rec.lNumPoints));
      }
    }
}

} // namespace

namespace {

// bytes as one gzip member, as gzip writes it.
std::string Gzip(const std::string &bytes) {
  z_stream z{};
  EXPECT_EQ(deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
  std::string out(deflateBound(&z, bytes.size()) + 32, '\0');
  z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = reinterpret_cast<Bytef *>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

const std::string kMiniSCF = std::string(ORVAK_TEST_DATA) + "/formats/trace/mini.scf";

// The library unpacks gzip data by itself before it reads a file and, when
// the data is damaged, went on reading a stream of no data with a random
// length: this file (found by fuzzing) took the program down. Packed files
// are now unpacked and checked before the library sees them: a damaged,
// cut or oversized packing is refused with its reason, and the record is
// left as it was.
TEST(TraceLibPacked, DamagedOrOversizedPackingIsRefusedWithItsReason) {
  TestSupport::ScratchDir dir;
  const std::string scf = TestSupport::ReadAll(kMiniSCF);
  const std::string gz = Gzip(scf);
  std::string badCrc = gz;
  badCrc[badCrc.size() - 8] = static_cast<char>(badCrc[badCrc.size() - 8] ^ 0x01);
  // 65 members of 1 MB of zeros each: 65 MB unpacked from about 65 KB.
  const std::string mb = Gzip(std::string(1024 * 1024, '\0'));
  std::string bomb;
  for (int i = 0; i < 65; ++i) bomb += mb;
  std::string junk;
  for (int i = 0; i < 600; ++i) junk += char((i * 37 + 11) & 0xFF);
  const struct {
    const char *name;
    std::string bytes;
    const char *why;
  } cases[] = {
      {"the fuzzing find", TestSupport::ReadAll(std::string(ORVAK_TEST_DATA) + "/fuzz/trace_files/crash-cf35ccf430f9c8"),
       "the gzip-packed data is damaged"},
      {"cut short", gz.substr(0, gz.size() / 2), "the gzip-packed data is cut short"},
      {"wrong check sum", badCrc, "the gzip-packed data is damaged (incorrect data check)"},
      {"too large unpacked", bomb, "the gzip-packed data unpacks to more than 64 MB"},
      {"data after the end", gz + "trailing text", "other data follows the gzip-packed data at byte"},
      {"nothing inside", Gzip(""), "the gzip-packed file holds no data"},
      {"packed twice", Gzip("BZh91AY&SY" + std::string(40, 'x')), "packed again with bzip2"},
      {"no trace inside", Gzip(junk), "the gzip-packed file holds no trace file"},
      {"ABI inside", Gzip(TestSupport::ReadAll(std::string(ORVAK_TEST_DATA) + "/formats/trace/mini.ab1")),
       "holds an ABI file"},
      {"bzip2", "BZh91AY&SY" + std::string(40, 'x'), "the file is packed with bzip2"},
      {"bzip", "BZ0" + std::string(40, 'x'), "the file is packed with bzip;"},
      {"compress", "\x1f\x9d\x90" + std::string(40, 'x'), "the file is packed with compress"},
      {"szip", "SZ\n" + std::string(40, 'x'), "the file is packed with szip"},
      {"xz", std::string("\xfd" "7zXZ\0\0", 7) + std::string(40, 'x'), "the file is packed with xz"},
  };
  for (const auto &c : cases) {
    const std::string p = dir.Write("packed.scf", c.bytes);
    TraceLib::TraceData rec;
    rec.sBases = "KEEP";
    std::string why;
    EXPECT_NE(TraceLib::ReadAnyFormat(rec, p, 0, why), 0) << c.name;
    EXPECT_EQ(rec.sBases, "KEEP") << c.name;
    EXPECT_NE(why.find(c.why), std::string::npos) << c.name << ": " << why;
  }
}

// A sound gzip-packed trace file reads as the file it holds: one member or
// several, with zero padding after them as some tools leave it; a packed
// ZTR file goes to our own ZTR reader.
TEST(TraceLibPacked, SoundPackingReadsAsTheFileInside) {
  TestSupport::ScratchDir dir;
  const std::string scf = TestSupport::ReadAll(kMiniSCF);
  const std::string ztr = dir / "mini.ztr";
  ASSERT_EQ(TraceLib::WriteTraceFile(MakeRead("GATTACA"), ztr, TraceLib::kFmtZTR), 0);
  const struct {
    const char *name;
    std::string bytes;
    const char *bases;
    const char *format;
  } cases[] = {
      {"SCF", Gzip(scf), "ACGTACGGTCAT", "SCF"},
      {"SCF in two members", Gzip(scf.substr(0, 100)) + Gzip(scf.substr(100)), "ACGTACGGTCAT", "SCF"},
      {"SCF and zero padding", Gzip(scf) + std::string(512, '\0'), "ACGTACGGTCAT", "SCF"},
      {"ZTR", Gzip(TestSupport::ReadAll(ztr)), "GATTACA", "ZTR"},
  };
  for (const auto &c : cases) {
    const std::string p = dir.Write("packed.scf", c.bytes);
    TraceLib::TraceData rec;
    std::string why;
    ASSERT_EQ(TraceLib::ReadAnyFormat(rec, p, 0, why), 0) << c.name << ": " << why;
    EXPECT_EQ(rec.sBases, c.bases) << c.name;
    EXPECT_EQ(TraceLib::FormatName(rec.iFormat), c.format) << c.name;
  }
  // What the library writes afterwards is not packed by the last read's
  // packer.
  const std::string out = dir / "after.scf";
  ASSERT_EQ(TraceLib::WriteTraceFile(MakeRead("ACGT"), out, TraceLib::kFmtSCF), 0);
  EXPECT_EQ(TestSupport::ReadAll(out).substr(0, 4), ".scf");
}

// Experiment files are read by our own reader, for their sequence, as
// io_lib reads it (the expected sequences are what its mfread_reading gave
// with format EXP). The library would open the trace file an LN line names
// by that name (searching folders, trying packer extensions, fetching
// URLs); here the named file is never opened. Its reader wrote a byte past
// its buffer on a blank continuation line of 10 characters. A NUL byte in
// an experiment file is refused.
TEST(TraceLibText, ExperimentFileReadsWithoutOpeningItsTrace) {
  TestSupport::ScratchDir dir;
  const std::string exp = "ID   read1\nLN   " + kMiniSCF + "\nLT   SCF\nSQ\n     GATTACAGAT TACA\n//\n";
  // The library reads a sequence block in pieces of 127 characters, so
  // here its end mark is the start of the piece after a long line, and
  // the LN line below is an LN line to it, although a line-by-line look
  // sees it inside the sequence block.
  const std::string longSeq = std::string(127, 'A');
  const std::string hidden = "ID   read2\nSQ\n" + longSeq + "//\nLN   " + kMiniSCF + "\n//\n";
  const std::string blankTag = "ID   read3\nTG   COMM = 10..20\nTG       \nSQ\n  ac gt 12 n-*\n//\nSQ\nGG\n//\n";
  std::string why;
  for (const auto &[file, bases] : {std::pair{exp, std::string("GATTACAGATTACA")}, std::pair{hidden, longSeq},
                                    std::pair{blankTag, std::string("GG")}}) {
    TraceLib::TraceData rec;
    ASSERT_EQ(TraceLib::ReadAnyFormat(rec, dir.Write("read.exp", file), 0, why), 0) << why;
    EXPECT_EQ(rec.sBases, bases);
    EXPECT_EQ(TraceLib::FormatName(rec.iFormat), "EXP");
    EXPECT_EQ(rec.lNumPoints, 0); // mini.scf's traces were not loaded
  }

  TraceLib::TraceData kept;
  kept.sBases = "KEEP";
  std::string nul = exp;
  nul.insert(nul.find("LT"), std::string("\0CC   x\n", 8));
  EXPECT_NE(TraceLib::ReadAnyFormat(kept, dir.Write("nul.exp", nul), 0, why), 0);
  EXPECT_EQ(kept.sBases, "KEEP");
  EXPECT_NE(why.find("NUL byte (binary data) at byte " + std::to_string(nul.find('\0') + 1)), std::string::npos)
      << why;
}

} // namespace

namespace {

// Plain sequence files are read by our own reader, which reads them as
// io_lib's does (the expected values are what io_lib's mfread_reading
// gave with format PLN, for the first file with a line break added),
// where the library's reader ran past its buffer on a cut-off line
// without a line break at the end of the file, and leaked the name of a
// first line naming the trace the sequence came from.
TEST(TraceLibText, PlainFilesReadAsTheLibraryReadsThem) {
  TestSupport::ScratchDir dir;
  const std::string acgt = "ACGTACGTACGTACGTACGTACGTACGT";
  const struct {
    const char *name;
    std::string text;
    std::string bases;
    const char *format;
  } cases[] = {
      {"cut-off line without a line break at the end", acgt + "\n;<AAA", "AAA" + acgt, "PLN"},
      {"first line naming the source trace", ";     1     2     3SCF " + std::string(300, 'N') + "\nACGT\n", "ACGT",
       "SCF"},
      {"FASTA entries, cut-offs and N", ">t1 x\nACGNT\n;>TTT\n;<GG\nac gt\n>t2\nGGGG\n", "GGACG-TacgtTTT", "PLN"},
      {"shorter than a packer's signature (szip's \"SZ\\n\")", "S", "S", "PLN"},
  };
  for (const auto &c : cases) {
    TraceLib::TraceData rec;
    std::string why;
    ASSERT_EQ(TraceLib::ReadAnyFormat(rec, dir.Write("plain.txt", c.text), TraceLib::kFmtPLN, why), 0)
        << c.name << ": " << why;
    EXPECT_EQ(rec.sBases, c.bases) << c.name;
    EXPECT_EQ(rec.lNumBases, static_cast<std::int32_t>(c.bases.size())) << c.name;
    EXPECT_EQ(TraceLib::FormatName(rec.iFormat), c.format) << c.name;
  }
  // The first one is recognised as a plain file by its content too.
  TraceLib::TraceData rec;
  std::string why;
  ASSERT_EQ(TraceLib::ReadAnyFormat(rec, dir.Write("plain.txt", acgt + "\n;<AAA"), 0, why), 0) << why;
  EXPECT_EQ(rec.sBases, "AAA" + acgt);
}

// An ALF file whose index claims a trace block smaller than its header
// made the library size its traces by a count wrapped round to half a
// billion points; one whose index points past the end made it read bases
// from nowhere. Both are refused; a sound one reads as io_lib reads it
// (2 bases AC, 10 points).
TEST(TraceLibALF, IndexIsCheckedAgainstTheFile) {
  // Index entries at 522: "Sequ" (bases at 1200, 18 bytes), "Proc"
  // (traces at dataOff, dataSize bytes with a 396-byte header).
  auto Alf = [](std::uint32_t dataSize, std::uint32_t dataOff) {
    std::string b(2048, '\0');
    b.replace(0, 4, "ALF ");
    auto Put = [&b](std::size_t at, std::uint32_t v, int n) {
      for (int i = 0; i < n; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    b.replace(522, 4, "Sequ");
    Put(522 + 36, 18, 4);
    Put(522 + 44, 1200, 4);
    b.replace(650, 4, "Proc");
    Put(650 + 36, dataSize, 4);
    Put(650 + 44, dataOff, 4);
    b.replace(1200, 18, "A 1 10.0\nC 2 20.0\n");
    for (std::uint32_t i = 0; i < 10; ++i)
      for (std::uint32_t c = 0; c < 4; ++c) Put(1300 + 396 + 8 * i + 2 * c, i * (c + 1), 2);
    return b;
  };
  TestSupport::ScratchDir dir;
  TraceLib::TraceData rec;
  std::string why;
  ASSERT_EQ(TraceLib::ReadAnyFormat(rec, dir.Write("ok.alf", Alf(396 + 80, 1300)), 0, why), 0) << why;
  EXPECT_EQ(rec.sBases, "AC");
  EXPECT_EQ(rec.lNumPoints, 10);
  EXPECT_EQ(TraceLib::FormatName(rec.iFormat), "ALF");
  for (const auto &[bytes, reason] : {std::pair{Alf(100, 1300), "the ALF trace block is smaller than its own header"},
                                      std::pair{Alf(396 + 80, 1900), "the ALF index points past the end of the file"}}) {
    TraceLib::TraceData kept;
    kept.sBases = "KEEP";
    EXPECT_NE(TraceLib::ReadAnyFormat(kept, dir.Write("bad.alf", bytes), 0, why), 0);
    EXPECT_EQ(why, reason);
    EXPECT_EQ(kept.sBases, "KEEP");
  }
}

} // namespace
