// The ABI trace reader: a small builder makes ABIF files with just the
// entries a case needs, so each case shows the one layout it is about.
#include "formats/ReadABI.h"

#include "FmtTestDir.h"
#include "platform/Progress.h"
#include "platform/ScriptedUi.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Bytes = std::vector<std::uint8_t>;

void PutBE32(Bytes &b, std::size_t pos, std::uint32_t v) {
  b[pos] = std::uint8_t(v >> 24);
  b[pos + 1] = std::uint8_t(v >> 16);
  b[pos + 2] = std::uint8_t(v >> 8);
  b[pos + 3] = std::uint8_t(v);
}

std::string Shorts(const std::vector<std::uint16_t> &v) {
  std::string s;
  for (auto x : v) {
    s += char(x >> 8);
    s += char(x & 0xFF);
  }
  return s;
}

// An ABIF file: optional prefix, signature, the directory entry at byte 6,
// data blocks after the 128-byte header, the directory at the end.
struct AbiBuilder {
  struct Entry {
    std::string tag;
    std::int32_t count;
    std::string data;
  };
  std::vector<Entry> entries;
  std::string signature = "ABIF";
  std::size_t prefix = 0;

  void Add(const std::string &tag, const std::string &data, std::int32_t count = -1) {
    entries.push_back({tag, count < 0 ? std::int32_t(data.size()) : count, data});
  }
  // A full file: 12 DATA entries (9-12 the traces, in channel order), FWO_,
  // two PBAS and two PLOC entries.
  static AbiBuilder Full(const std::string &order, const std::vector<std::vector<std::uint16_t>> &channels,
                         const std::string &bases, const std::vector<std::uint16_t> &locs) {
    AbiBuilder a;
    for (int k = 0; k < 8; ++k) a.Add("DATA", Shorts({7, 7, 7}), 3);
    for (int k = 0; k < 4; ++k) a.Add("DATA", Shorts(channels[k]), std::int32_t(channels[k].size()));
    a.Add("FWO_", order);
    a.Add("PBAS", "xxxxxxxx");
    a.Add("PBAS", bases);
    a.Add("PLOC", Shorts({1}), 1);
    a.Add("PLOC", Shorts(locs), std::int32_t(locs.size()));
    return a;
  }
  std::string Build() const {
    const std::size_t header = 128;
    std::string data;
    Bytes dir;
    for (const Entry &e : entries) {
      Bytes ent(28, 0);
      std::memcpy(ent.data(), e.tag.data(), 4);
      PutBE32(ent, 12, std::uint32_t(e.count));
      PutBE32(ent, 16, std::uint32_t(e.data.size()));
      if (e.data.size() <= 4) {
        std::memcpy(&ent[20], e.data.data(), e.data.size());
      } else {
        PutBE32(ent, 20, std::uint32_t(header + data.size()));
        data += e.data;
      }
      dir.insert(dir.end(), ent.begin(), ent.end());
    }
    Bytes head(header, 0);
    std::memcpy(head.data(), signature.data(), 4);
    PutBE32(head, 18, std::uint32_t(entries.size()));
    PutBE32(head, 26, std::uint32_t(header + data.size()));
    std::string out(prefix, 'Z');
    out.append(head.begin(), head.end());
    out += data;
    out.append(dir.begin(), dir.end());
    return out;
  }
};

const std::vector<std::vector<std::uint16_t>> kChannels = {{1, 2, 3}, {10, 20, 30}, {100, 200, 40000}, {5, 6, 7}};

class ABITest : public ::testing::Test {
protected:
  FmtTest::ScratchDir dir;
  Ui::ScopedScriptedUi ui;
};

TEST_F(ABITest, FullReadTakesChannelsByFwoOrderAndSignedValues) {
  // GATC: channel 1 is G, 2 is A, 3 is T, 4 is C.
  const auto a = AbiBuilder::Full("GATC", kChannels, "ACGTN", {3, 9, 33000, 4, 5});
  const std::string p = dir.Write("full.ab1", a.Build());
  clsABI abi;
  std::string err;
  std::int16_t iMax = 50;
  NullProgress prog;
  ASSERT_TRUE(abi.ReadABI(p, err, &prog, true, iMax)) << err;
  EXPECT_EQ(abi.GetSeq(), "ACGTN");
  EXPECT_EQ(abi.GetNumBase(), 5);
  EXPECT_EQ(abi.GetNumPoint(), 3);
  EXPECT_EQ(abi.GetTrace('g'), (std::vector<std::int16_t>{1, 2, 3}));
  EXPECT_EQ(abi.GetTrace('A'), (std::vector<std::int16_t>{10, 20, 30}));
  EXPECT_EQ(abi.GetTrace('T'), (std::vector<std::int16_t>{100, 200, std::int16_t(40000 - 65536)}));
  EXPECT_EQ(abi.GetTrace('C'), (std::vector<std::int16_t>{5, 6, 7}));
  EXPECT_EQ(abi.GetBaseLoc()[2], std::int16_t(33000 - 65536));
  // The maximum only grows; negative (wrapped) values never raise it.
  EXPECT_EQ(iMax, 200);
  EXPECT_EQ(prog.lMax, 3);
  EXPECT_EQ(prog.lValue, 0);
  EXPECT_TRUE(ui->messages.empty());

  // An unknown letter is reported and gives trace A.
  EXPECT_EQ(abi.GetTrace('x'), abi.GetTrace('A'));
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt, "Unrecognized base character: x");
}

TEST_F(ABITest, SignatureVariants) {
  struct Case {
    std::string sig;
    std::size_t prefix;
    bool ok;
  } cases[] = {{"ABIF", 0, true}, {"ABIX", 0, true}, {"abif", 0, false}, {"ABIF", 128, true}, {"ABIF", 64, false}};
  for (const Case &c : cases) {
    AbiBuilder a = AbiBuilder::Full("ACGT", kChannels, "acgtn", {1, 2, 3, 4, 5});
    a.signature = c.sig;
    a.prefix = c.prefix;
    const std::string p = dir.Write("sig.ab1", a.Build());
    clsABI abi;
    std::string seq, err;
    EXPECT_EQ(abi.ReadABISeq(p, seq, err), c.ok) << c.sig << " " << c.prefix;
    if (c.ok) {
      EXPECT_EQ(seq, "acgtn");
      // The full read counts every offset from the same start.
      std::int16_t m = 0;
      EXPECT_TRUE(abi.ReadABI(p, err, nullptr, false, m)) << err;
      EXPECT_EQ(abi.GetTrace('A'), (std::vector<std::int16_t>{1, 2, 3}));
    } else {
      EXPECT_EQ(err, "Not an ABI file.");
    }
  }
}

TEST_F(ABITest, DamagedFilesAreRefusedNotHalfRead) {
  const std::string good = AbiBuilder::Full("ACGT", kChannels, "ACGTA", {1, 2, 3, 4, 5}).Build();
  AbiBuilder onePbas;
  onePbas.Add("PBAS", "ACGTACGT");
  std::string hugeCount = good;
  hugeCount[18] = char(0x7F);
  std::string farDir = good;
  farDir[26] = char(0x10);
  const struct {
    const char *name;
    std::string bytes;
  } cases[] = {{"truncated", good.substr(0, good.size() - 30)},
               {"one PBAS", onePbas.Build()},
               {"huge directory count", hugeCount},
               {"directory beyond the end", farDir},
               {"tiny", "ABI"},
               {"empty", ""}};
  for (const auto &c : cases) {
    const std::string p = dir.Write("bad.ab1", c.bytes);
    clsABI abi;
    std::string seq = "before", err;
    std::int16_t m = 0;
    EXPECT_FALSE(abi.ReadABISeq(p, seq, err)) << c.name;
    EXPECT_EQ(seq, "before") << c.name;
    EXPECT_FALSE(err.empty()) << c.name;
    EXPECT_FALSE(abi.ReadABI(p, err, nullptr, false, m)) << c.name;
    EXPECT_EQ(abi.GetNumBase(), 0) << c.name;
    EXPECT_TRUE(abi.GetSeq().empty()) << c.name;
  }
  clsABI abi;
  std::string seq, err;
  EXPECT_FALSE(abi.ReadABISeq(dir / "missing.ab1", seq, err));
}

TEST_F(ABITest, BadFwoCharacterIsReportedAndReadGoesOn) {
  const std::string p = dir.Write("fwo.ab1", AbiBuilder::Full("ACGN", kChannels, "ACGTA", {1, 2, 3, 4, 5}).Build());
  clsABI abi;
  std::string err;
  std::int16_t m = 0;
  ASSERT_TRUE(abi.ReadABI(p, err, nullptr, false, m));
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt, "mFWO held inappropriate characters, e.g., N");
  // No channel names T: its trace is all zero, of the right length.
  EXPECT_EQ(abi.GetTrace('T'), (std::vector<std::int16_t>{0, 0, 0}));
  ASSERT_TRUE(abi.ReadABI(p, err, nullptr, true, m));
  EXPECT_EQ(ui->messages.back().sPrompt, "mFWO held inappropriate characters");
}

TEST_F(ABITest, ReadABIFilesSkipsBadFilesAndKeepsPairs) {
  const std::string a = dir.Write("s1.ab1", AbiBuilder::Full("ACGT", kChannels, "acgtn", {1, 2, 3, 4, 5}).Build());
  std::filesystem::create_directory(dir / "sub");
  const std::string b = dir.Write("sub/s2.ABI", AbiBuilder::Full("ACGT", kChannels, "GGA", {1, 2, 3}).Build());
  const std::string x = dir.Write("x.ab1", "not a trace at all");
  const std::string c = dir.Write("a.b.ab1", AbiBuilder::Full("ACGT", kChannels, "TTTTTT", {1, 2, 3, 4, 5, 6}).Build());
  std::vector<std::string> seqs, names;
  std::int32_t n = -1, len = -1;
  ABI::ReadABIFiles({a, x, b, c}, seqs, names, n, len);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(names, (std::vector<std::string>{"s1", "s2", "a.b"}));
  EXPECT_EQ(seqs, (std::vector<std::string>{"ACGTN", "GGA", "TTTTTT"}));
  EXPECT_EQ(len, 5);
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt, x + "Not an ABI file.");

  ABI::ReadABIFiles({x}, seqs, names, n, len);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(len, 0);
  EXPECT_TRUE(seqs.empty() && names.empty());
}

TEST_F(ABITest, FixtureMadeByTheGenerator) {
  clsABI abi;
  std::string err;
  std::int16_t m = 0;
  ASSERT_TRUE(abi.ReadABI(std::string(ORVAK_TEST_DATA) + "/formats/trace/mini.ab1", err, nullptr, true, m)) << err;
  EXPECT_EQ(abi.GetSeq(), "ACGTACGGTCAT");
  EXPECT_EQ(abi.GetNumPoint(), 130);
  EXPECT_EQ(m, 1000);
  // Each base's peak stands at its base position in its own trace.
  const auto locs = abi.GetBaseLoc();
  const std::string seq = abi.GetSeq();
  for (std::size_t i = 0; i < seq.size(); ++i) EXPECT_EQ(abi.GetTrace(seq[i])[locs[i]], 1000) << i;
}

TEST(clsBinFileTest, EndiannessAndBounds) {
  const Bytes b = {0x80, 0x01, 0x02, 0x03, 0xFF};
  clsBinFile f;
  EXPECT_EQ(f.ReadInt16BE(b, 0), std::int16_t(0x8001 - 0x10000));
  EXPECT_EQ(f.ReadInt32BE(b, 1), 0x010203FF);
  EXPECT_EQ(f.ReadInt32LE(b, 0), 0x03020180);
  EXPECT_EQ(f.ReadByte(b, 4), 0xFF);
  EXPECT_EQ(TestSupport::ErrNum([&] { f.ReadInt32BE(b, 2); }), ErrHandler::errInputPastEnd);
  EXPECT_EQ(TestSupport::ErrNum([&] { f.ReadInt16BE(b, -1); }), ErrHandler::errInputPastEnd);
}

} // namespace
