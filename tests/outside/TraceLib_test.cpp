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
  for (const char *name : {"mini.scf", "mini.ab1"}) {
    TraceLib::TraceData rec;
    std::string why;
    ASSERT_EQ(TraceLib::ReadAnyFormat(rec, base + name, 0, why), 0) << name << ": " << why;
    EXPECT_EQ(rec.sBases, "ACGTACGGTCAT") << name;
  }
}

} // namespace
