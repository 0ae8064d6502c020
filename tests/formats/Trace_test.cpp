// One trace file through the outside reader, and the flow that loads a set
// of ABI files into the buffer.
#include "formats/TraceFiles.h"

#include "formats/OpenSeq.h"
#include "formats/ReadABI.h"
#include "formats/cSeqFmt.h"
#include "formats/mMain.h"

#include "FmtTestDir.h"
#include "outside/TraceLib.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "util/mORVAK.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
const std::string kTraceDir = std::string(ORVAK_TEST_DATA) + "/formats/trace/";

TEST(TraceReadTest, OneTraceFileGivesSequenceNameAndSummary) {
  FmtTest::ScratchDir dir;
  const std::string path = dir / "run1.scf";
  fs::copy_file(kTraceDir + "mini.scf", path);
  std::string summary, seq, name, why;
  std::int32_t len = -1;
  ASSERT_TRUE(TraceLib::ReadOneTraceFile(path, summary, seq, name, len, why)) << why;
  EXPECT_EQ(seq, "ACGTACGGTCAT");
  EXPECT_EQ(len, 12);
  EXPECT_EQ(name, "run1");
  const std::string D(48, '-');
  EXPECT_EQ(summary.substr(0, summary.find("\r\n")), path);
  const std::string head = path + "\r\n" + D + "\r\nSCF trace file\r\nFormat: 1\r\n" + D + "\r\n";
  EXPECT_EQ(summary.substr(0, head.size()), head);
  EXPECT_EQ(summary.substr(summary.size() - 50), D + "\r\n");
}

TEST(TraceReadTest, AbiFileThroughTheOutsideReader) {
  std::string summary, seq, name, why;
  std::int32_t len = 0;
  ASSERT_TRUE(TraceLib::ReadOneTraceFile(kTraceDir + "mini.ab1", summary, seq, name, len, why)) << why;
  EXPECT_EQ(seq, "ACGTACGGTCAT");
  EXPECT_EQ(name, "mini");
  EXPECT_NE(summary.find("\r\nFormat: 2\r\n"), std::string::npos);
}

// One ABI file, two roads (a trace file of any format, a set of ABI
// files): one answer, uncalled bases as N on both. The SCF and ZTR files
// io_lib made from it give that answer too.
TEST(TraceReadTest, AbiFileGivesOneAnswerOnBothRoads) {
  const std::string real = std::string(ORVAK_TEST_DATA) + "/formats/real/";
  std::vector<std::string> seqs, names;
  std::int32_t n = 0, len = 0;
  ABI::ReadABIFiles({real + "abiview.ab1"}, seqs, names, n, len);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(std::count(seqs[0].begin(), seqs[0].end(), 'N'), 31);
  for (const char *file : {"abiview.ab1", "abiview.scf", "abiview.ztr"}) {
    std::string summary, seq, name, why;
    std::int32_t l = 0;
    ASSERT_TRUE(TraceLib::ReadOneTraceFile(real + file, summary, seq, name, l, why)) << file << ": " << why;
    EXPECT_EQ(seq, seqs[0]) << file;
    EXPECT_EQ(name, "abiview") << file;
  }
}

// ---- The set of ABI files -------------------------------------------------------

SeqData OldSet() {
  SeqData d;
  d.sSeq = {"ACGU", "ACGA"};
  d.sSeqName = {"old1", "old2"};
  d.lNumSeq = 2;
  d.lSeqLen = 4;
  d.bAligned = true;
  d.bIsDNA = true;
  d.sSeqType = "NonProtein";
  return d;
}

class OpenABIFilesTest : public ::testing::Test {
protected:
  void SetUp() override {
    cwd_ = fs::current_path();
    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    iNumSaved = 0;
    mORVAK::sCurFile = "/before.fas";
    abi_ = FmtTest::ReadAll(kTraceDir + "mini.ab1");
  }
  void TearDown() override {
    fs::current_path(cwd_);
    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    iNumSaved = 0;
  }
  // The multi-select dialog's answer: one full path, or folder + names.
  void Choose(const std::vector<std::string> &names) {
    Ui::FileDialogResult r;
    r.bCancelled = false;
    if (names.size() == 1) {
      r.sFileName = dir / names[0];
    } else {
      r.sFileName = dir.str();
      for (const auto &n : names) r.sFileName += std::string(1, '\0') + n;
    }
    ui->QueueFile(r);
  }

  FmtTest::ScopedSettings settings;
  FmtTest::ScratchDir dir;
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  fs::path cwd_;
  std::string abi_;
};

TEST_F(OpenABIFilesTest, OneFileNamesTheCurrentFileAndRegistersWithoutDisplay) {
  dir.Write("one.ab1", abi_);
  Choose({"one.ab1"});
  TraceFiles::OpenABIFiles();
  ASSERT_EQ(tSeq.lNumSeq, 1);
  EXPECT_EQ(tSeq.sSeqName[0], "one");
  EXPECT_EQ(tSeq.sSeq[0], "ACGUACGGUCAU");
  EXPECT_EQ(mORVAK::sCurFile, dir / "one.ab1");
  ASSERT_EQ(ui->fileRequests.size(), 1u);
  EXPECT_EQ(ui->fileRequests[0].sTitle, "Open ABI files");
  EXPECT_TRUE(ui->fileRequests[0].bMulti);
  EXPECT_TRUE(shell->sDisplay.empty()); // registered, not shown
  EXPECT_TRUE(shell->bDataMenus);
}

TEST_F(OpenABIFilesTest, SeveralFilesJoinTheKeptBufferAndSkipABadOne) {
  dir.Write("a.ab1", abi_);
  std::string other = abi_;
  for (std::size_t at; (at = other.find("ACGTACGGTCAT")) != std::string::npos;) other.replace(at, 4, "TTTT");
  dir.Write("b.ab1", other);
  dir.Write("bad.ab1", "garbage");
  tSeq = OldSet();
  ui->QueueAnswer(Ui::vbNo); // keep the buffer: the new sequences join it
  Choose({"a.ab1", "bad.ab1", "b.ab1"});
  TraceFiles::OpenABIFiles();
  EXPECT_EQ(ui->messages[0].sTitle, "Warning");
  EXPECT_EQ(mORVAK::sCurFile, "MultiFiles");
  EXPECT_EQ(fs::current_path(), fs::path(dir.str()));
  bool bBadShown = false;
  for (const auto &m : ui->messages) bBadShown |= m.sPrompt == "bad.ab1Not an ABI file.";
  EXPECT_TRUE(bBadShown);
  ASSERT_EQ(tSeq.lNumSeq, 4);
  EXPECT_EQ(tSeq.sSeqName[0], "a");
  EXPECT_EQ(tSeq.sSeqName[2], "old1");
}

// Cancel in the file dialog voids the answer to the replace question:
// buffer, saved copies, panel and menus stay as they were.
TEST_F(OpenABIFilesTest, CancelledFileChoiceKeepsTheBufferWhateverTheAnswer) {
  for (int answer : {Ui::vbYes, Ui::vbNo}) {
    SCOPED_TRACE(answer);
    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    SeqData older = OldSet();
    older.sSeqName = {"older1", "older2"};
    SeqUtilDepend::PushSeqBuffer(older, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    tSeq = OldSet();
    Ui::ScopedScriptedUi local;
    ScopedRecordingShell localShell;
    localShell->sDisplay = "the buffer on show";
    localShell->bDataMenus = true;
    local->QueueAnswer(answer);
    TraceFiles::OpenABIFiles(); // the dialog is cancelled
    ASSERT_EQ(local->fileRequests.size(), 1u);
    EXPECT_EQ(tSeq.sSeqName, (std::vector<std::string>{"old1", "old2"}));
    EXPECT_EQ(tSeq.lNumSeq, 2);
    ASSERT_EQ(iNumSaved, 1);
    EXPECT_EQ(tSeqSaved1.sSeqName, (std::vector<std::string>{"older1", "older2"}));
    EXPECT_EQ(mORVAK::sCurFile, "/before.fas");
    EXPECT_EQ(localShell->sDisplay, "the buffer on show");
    EXPECT_TRUE(localShell->bDataMenus);
    EXPECT_EQ(fs::current_path(), cwd_);
  }
}

// The type dialog closed after reading: the buffer, its saved copies, the
// current file and the panel stay as they were, and nothing is said.
TEST_F(OpenABIFilesTest, ClosedTypeDialogUndoesTheReading) {
  dir.Write("one.ab1", abi_);
  SeqData older = OldSet();
  older.sSeqName = {"older1", "older2"};
  SeqUtilDepend::PushSeqBuffer(older, tSeqSaved1, tSeqSaved2, tSeqSaved3);
  tSeq = OldSet();
  shell->sDisplay = "a report";
  ui->QueueAnswer(Ui::vbYes);
  Choose({"one.ab1"});
  shell->QueueSeqTypeCancel();
  TraceFiles::OpenABIFiles();
  EXPECT_EQ(shell->iSeqTypeAsked, 1);
  EXPECT_EQ(tSeq.sSeqName, (std::vector<std::string>{"old1", "old2"}));
  ASSERT_EQ(iNumSaved, 1);
  EXPECT_EQ(tSeqSaved1.sSeqName, (std::vector<std::string>{"older1", "older2"}));
  EXPECT_EQ(mORVAK::sCurFile, "/before.fas");
  EXPECT_EQ(shell->sDisplay, "a report");
  EXPECT_EQ(ui->messages.size(), 1u); // the replace question alone
}

TEST_F(OpenABIFilesTest, NothingReadableKeepsTheBuffer) {
  dir.Write("x.ab1", "not an abi file");
  tSeq = OldSet();
  ui->QueueAnswer(Ui::vbYes); // replace ... but nothing can be read
  Choose({"x.ab1"});
  TraceFiles::OpenABIFiles();
  EXPECT_EQ(tSeq.sSeqName, (std::vector<std::string>{"old1", "old2"}));
  EXPECT_EQ(mORVAK::sCurFile, "/before.fas");
  EXPECT_EQ(ui->messages.back().sPrompt, dir / "x.ab1" + "Not an ABI file.");
}

// ---- Damaged trace files ---------------------------------------------------------

std::string SetBE32(std::string b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (24 - 8 * i));
  return b;
}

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

// A ZTR file of one base chunk packed by zlib that claims 200 MB from 11
// bytes.
std::string ZtrZlibClaim() {
  std::string b("\xaeZTR\r\n\x1a\n\x01\x02" "BASE\0\0\0\0\0\0\0\x10\x02", 23);
  for (int i = 0; i < 4; ++i) b += static_cast<char>((200u * 1024 * 1024) >> (8 * i));
  for (int i = 0; i < 11; ++i) b += static_cast<char>(0x78 + i);
  return b;
}

struct DamagedTrace {
  const char *what;
  std::string file;   // its name: the extension a user would see
  std::string bytes;
  std::string reason; // the reason the message gives
  // Its content names it a trace: it starts with a trace signature, or it
  // is packed with gzip and its start unpacks to one or does not unpack.
  bool bSigned;
};

// Damaged trace files made from small sound ones: cut short, with header
// counts larger than the file, lying chunk lengths, damaged or oversized
// gzip packing, an ABI directory pointing outside the file, and base
// blocks of binary bytes.
std::vector<DamagedTrace> DamagedTraceFiles() {
  const std::string scf = FmtTest::ReadAll(kTraceDir + "mini.scf");
  const std::string abi = FmtTest::ReadAll(kTraceDir + "mini.ab1");
  const std::string ztr = FmtTest::ReadAll(std::string(ORVAK_TEST_DATA) + "/formats/real/abiview.ztr");
  // mini.scf: 12 bases, their letters at byte 1264 (after 4-byte peak
  // indexes and four probabilities per base); mini.ab1: the called bases
  // read are the second PBAS block, the last of its two copies.
  const std::size_t scfBases = 0x490 + 8 * 12;
  const std::size_t abiBases = abi.rfind("ACGTACGGTCAT");
  const std::string gz = Gzip(scf);
  std::string gzBad = gz;
  for (std::size_t i = 20; i < 40; ++i) gzBad[i] = static_cast<char>(gzBad[i] ^ 0x5A);
  // 65 members of 1 MB of zeros each: 65 MB unpacked from about 65 KB.
  const std::string mb = Gzip(std::string(1024 * 1024, '\0'));
  std::string bomb;
  for (int i = 0; i < 65; ++i) bomb += mb;
  // The first ZTR chunk's data length (behind the 10-byte file header, the
  // chunk type, its metadata length and metadata) claims 2 GB.
  const std::size_t ztrLen = 10 + 4 + 4 + (std::uint8_t(ztr[14]) << 24 | std::uint8_t(ztr[15]) << 16 |
                                           std::uint8_t(ztr[16]) << 8 | std::uint8_t(ztr[17]));
  std::string junk;
  for (int i = 0; i < 500; ++i) junk += static_cast<char>((i * 37 + 11) & 0xFF);
  const std::string kPast = "The SCF header claims more data than the file holds.";
  return {
      {"SCF cut in its header", "cut.scf", scf.substr(0, 60), "The SCF header is incomplete.", true},
      {"SCF cut after its header", "cut.scf", scf.substr(0, 129), kPast, true},
      {"SCF cut in its traces", "cut.scf", scf.substr(0, 300), kPast, true},
      {"SCF cut in its bases", "cut.scf", scf.substr(0, scfBases + 6), kPast, true},
      {"SCF cut by one byte", "cut.scf", scf.substr(0, scf.size() - 1), kPast, true},
      {"SCF claiming more samples", "big.scf", SetBE32(scf, 4, 100000), kPast, true},
      {"SCF claiming more bases", "big.scf", SetBE32(scf, 12, 5000), kPast, true},
      {"SCF claiming a longer comment", "big.scf", SetBE32(scf, 28, 99999), kPast, true},
      {"SCF with binary bases", "bin.scf", scf.substr(0, scfBases + 4) + std::string("\0\xff\x07\x80", 4) +
                                               scf.substr(scfBases + 8),
       "The called bases hold a character that is no base letter (byte 0x00 at base 5 of 12).", true},
      {"ZTR chunk with a lying length", "lie.ztr", SetBE32(ztr, ztrLen, 0x7FFFFF00),
       "A ZTR chunk runs past the end of the file.", true},
      {"ZTR cut short", "cut.ztr", ztr.substr(0, ztr.size() / 2), "A ZTR chunk runs past the end of the file.", true},
      {"gzip with a damaged body", "bad.scf.gz", gzBad, "The gzip-packed data is damaged (invalid distance code).", true},
      {"gzip cut short", "cut.scf.gz", gz.substr(0, gz.size() / 2), "The gzip-packed data is cut short.", true},
      {"gzip cut in its header", "cut.scf.gz", gz.substr(0, 6), "The gzip-packed data is cut short.", true},
      {"gzip-packed ABI", "mini.ab1.gz", Gzip(abi),
       "The gzip-packed file holds an ABI file; ABI files are read unpacked only, unpack it first.", true},
      {"gzip unpacking past the limit", "bomb.scf.gz", bomb,
       "The gzip-packed data unpacks to more than 64 MB, too large for a trace file.", false},
      {"ABI directory past the end", "dir.ab1", SetBE32(abi, 26, 0x7FFF0000),
       "Not a readable ABI file: the directory lies beyond the end of the file.", true},
      {"ABI cut in its directory", "cut.ab1", abi.substr(0, 0x518 + 10),
       "Not a readable ABI file: the directory lies beyond the end of the file.", true},
      {"ABI with binary bases", "bin.ab1",
       abi.substr(0, abiBases) + std::string("\0\xff\x01\x02", 4) + abi.substr(abiBases + 4),
       "Not a readable ABI file: the called bases hold a character that is no base letter (byte 0x00 at base 1 of "
       "12).",
       true},
      {"plain sequence text with a letter that is no base", "note.pln", "ACGTXACGT\n",
       "The called bases hold a character that is no base letter ('X' at base 5 of 9).", false},
      {"ZTR chunk whose packed data lie", "zlib.ztr", ZtrZlibClaim(), "The ZTR file is damaged: a zlib block claims too much data.", true},
      {"ALF without its index", "junk.alf", "ALF " + junk,
       "The file is not a readable ALF trace file (damaged or truncated).", false},
      {"binary junk", "junk.scf", junk, "The format is not one of the trace formats.", false},
  };
}

// Every damaged file is refused with its reason, and the outputs stay as
// they were.
TEST(TraceReadTest, DamagedFileIsRefusedWithItsReasonAndLeavesOutputs) {
  FmtTest::ScratchDir dir;
  for (const DamagedTrace &c : DamagedTraceFiles()) {
    const std::string p = dir.Write(c.file, c.bytes);
    std::string summary = "s", seq = "q", name = "n", why;
    std::int32_t len = 7;
    EXPECT_FALSE(TraceLib::ReadOneTraceFile(p, summary, seq, name, len, why)) << c.what;
    EXPECT_EQ(why, c.reason) << c.what;
    EXPECT_EQ(summary + seq + name, "sqn") << c.what;
    EXPECT_EQ(len, 7) << c.what;
  }
}

// File | Open with the type "Trace files", and, for a file whose content
// names it a trace, File | Open with the default type or "Unknown" and the
// file's path (command line, welcome text): a damaged trace file is told in
// a plain message (OK only) naming the file and why, never in the error
// dialog, and the buffer, its saved copies, the current file and the
// panel's report stay as they were.
TEST(TraceOpenTest, DamagedFileIsToldPlainlyAndChangesNothing) {
  FmtTest::ScopedSettings settings;
  FmtTest::ScratchDir dir;
  // The type chosen in the open dialog; -1: opened by its path.
  const std::int16_t kByPath = -1;
  for (const DamagedTrace &c : DamagedTraceFiles()) {
    const std::string p = dir.Write(c.file, c.bytes);
    for (const std::int16_t type : {SeqFmt::inTrace, SeqFmt::inFASTA, SeqFmt::inUnknown, kByPath}) {
      if (type != SeqFmt::inTrace && !c.bSigned) continue;
      const bool bMenu = type != kByPath;
      SCOPED_TRACE(std::string(c.what) + (bMenu ? ", File | Open with type " + std::to_string(type) : ", by its path"));
      SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
      iNumSaved = 0;
      SeqData older = OldSet();
      older.sSeqName = {"older1", "older2"};
      SeqUtilDepend::PushSeqBuffer(older, tSeqSaved1, tSeqSaved2, tSeqSaved3);
      tSeq = OldSet();
      mORVAK::sCurFile = "/before.fas";
      Ui::ScopedScriptedUi ui;
      ScopedRecordingShell shell;
      shell->sDisplay = "a report";
      if (bMenu) {
        Ui::FileDialogResult r;
        r.bCancelled = false;
        r.sFileName = p;
        r.iFilterIndex = type + 1;
        ui->QueueFile(r);
        ui->QueueAnswer(Ui::vbYes); // replace the buffer
      }
      EXPECT_FALSE(bMenu ? OpenSeq::FileOpen() : OpenSeq::ReadSeqFromPath(p));
      ASSERT_FALSE(ui->messages.empty());
      EXPECT_EQ(ui->messages.back().sPrompt, TraceLib::ReadFailedMessage(p, c.reason));
      EXPECT_EQ(ui->messages.back().iFlags, Ui::vbInformation);
      for (const auto &m : ui->messages) EXPECT_NE(m.iFlags & 7, Ui::vbAbortRetryIgnore) << m.sPrompt;
      EXPECT_EQ(tSeq.sSeqName, (std::vector<std::string>{"old1", "old2"}));
      EXPECT_EQ(tSeq.sSeq, (std::vector<std::string>{"ACGU", "ACGA"}));
      ASSERT_EQ(iNumSaved, 1);
      EXPECT_EQ(tSeqSaved1.sSeqName, (std::vector<std::string>{"older1", "older2"}));
      EXPECT_EQ(mORVAK::sCurFile, "/before.fas");
      EXPECT_EQ(shell->sDisplay, "a report");
    }
  }
}

// A sequence file opened with the type "Trace files" is named with its
// format and the file type to choose, as the other types name it: a
// GenBank file before any question, a file the trace reader does not take
// (a FASTA file) once it was tried, on every road that reads a trace.
TEST(TraceOpenTest, SequenceFileWithTheTraceTypeIsNamedWithItsType) {
  FmtTest::ScopedSettings settings;
  FmtTest::ScratchDir dir;
  const cSeqFmt &fmt = mMain::objSeqFmt();
  const struct {
    const char *name, *text;
    std::int16_t format;
    bool bAskedFirst; // the replace question comes before the refusal
  } cases[] = {
      {"seq.gb", "LOCUS       AB1   8 bp    DNA\nORIGIN\n        1 acgtacgt\n//\n", SeqFmt::inGenBank, false},
      {"seqs.fas", ">s1\nACGTACGT\n>s2\nACGTACGA\n", SeqFmt::inFASTA, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const std::string p = dir.Write(c.name, c.text);
    const std::string said = OpenSeq::ReadFailedText(p) + "\r\n\r\n" + fmt.OtherFormatText(c.format);
    ASSERT_NE(fmt.OtherFormatText(c.format), "");
    std::string summary, seq, name, why;
    std::int32_t len = 0;
    EXPECT_FALSE(TraceLib::ReadOneTraceFile(p, summary, seq, name, len, why));
    EXPECT_EQ(TraceLib::ReadFailedMessage(p, why), said);

    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    iNumSaved = 0;
    tSeq = OldSet();
    mORVAK::sCurFile = "/before.fas";
    Ui::ScopedScriptedUi ui;
    ScopedRecordingShell shell;
    Ui::FileDialogResult r;
    r.bCancelled = false;
    r.sFileName = p;
    r.iFilterIndex = SeqFmt::inTrace + 1;
    ui->QueueFile(r);
    ui->QueueAnswer(Ui::vbYes); // replace the buffer, when asked
    EXPECT_FALSE(OpenSeq::FileOpen());
    ASSERT_EQ(ui->messages.size(), c.bAskedFirst ? 2u : 1u);
    EXPECT_EQ(ui->messages.back().sPrompt, said);
    EXPECT_EQ(tSeq.sSeqName, (std::vector<std::string>{"old1", "old2"}));
    EXPECT_EQ(iNumSaved, 0);
    EXPECT_EQ(mORVAK::sCurFile, "/before.fas");
  }
}

// Base calls are letters of the nucleotide code in either case, and '-'
// for a base left uncalled: such a trace reads as its bases, upper-cased,
// with '-' as N, whatever its format.
TEST(TraceReadTest, IupacLowerCaseAndUncalledBasesAreRead) {
  FmtTest::ScratchDir dir;
  TraceLib::TraceData rec;
  rec.sBases = "acgtuRYKMSWBDHVn-";
  rec.lNumBases = static_cast<std::int32_t>(rec.sBases.size());
  rec.basePos.assign(rec.sBases.size(), 1);
  rec.lNumPoints = 4;
  for (auto *t : {&rec.traceA, &rec.traceC, &rec.traceG, &rec.traceT}) t->assign(4, 10);
  for (const std::int32_t fmt : {TraceLib::kFmtSCF, TraceLib::kFmtZTR}) {
    const std::string p = dir / ("iupac." + TraceLib::FormatName(fmt));
    ASSERT_EQ(TraceLib::WriteTraceFile(rec, p, fmt), 0);
    std::string summary, seq, name, why;
    std::int32_t len = 0;
    ASSERT_TRUE(TraceLib::ReadOneTraceFile(p, summary, seq, name, len, why)) << why;
    EXPECT_EQ(seq, "ACGTURYKMSWBDHVNN");
  }
  // An ABI file, read by our own ABI reader: as one trace file and as one
  // of a set of ABI files.
  std::string abi = FmtTest::ReadAll(kTraceDir + "mini.ab1");
  abi.replace(abi.rfind("ACGTACGGTCAT"), 12, "a-gtuRYKMS-n");
  const std::string p = dir.Write("uncalled.ab1", abi);
  std::string summary, seq, name, why;
  std::int32_t len = 0;
  ASSERT_TRUE(TraceLib::ReadOneTraceFile(p, summary, seq, name, len, why)) << why;
  EXPECT_EQ(seq, "ANGTURYKMSNN");
  std::vector<std::string> seqs, names;
  std::int32_t n = 0;
  ABI::ReadABIFiles({p}, seqs, names, n, len);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(seqs[0], "ANGTURYKMSNN");
}

} // namespace
