// The io_lib adapter: round trips through the library's own writer, and
// files that must be refused before the library trusts their counts.
#include "outside/TraceLib.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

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
