#include "shell/DOSOutput.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

// Runs a /bin/sh script and records every event.
struct ShRun {
  DOSOutput dos;
  std::vector<std::string> pieces;
  std::string sErr = "untouched";
  std::string sOut;
  bool ok = false;

  explicit ShRun(const std::string &script, bool bGetOutput = true, std::string sOutBefore = "",
               const DOSOutput::RunOptions &opt = DOSOutput::RunOptions()) {
    sOut = std::move(sOutBefore);
    dos.ReceiveOutputs = [this](const std::string &p) { pieces.push_back(p); };
    ok = dos.ExecuteCommand({"/bin/sh", "-c", script}, sErr, bGetOutput, sOut, opt);
  }
  std::string Joined() const {
    std::string s;
    for (const auto &p : pieces)
      s += p;
    return s;
  }
};

} // namespace

TEST(DOSOutputTest, OutputPiecesAndTheClosingEmptyPiece) {
  {
    ShRun r("exit 0", true, "old");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.pieces, std::vector<std::string>{""});
    EXPECT_EQ(r.sOut, "old");
    EXPECT_EQ(r.sErr, "untouched");
  }
  {
    std::string s256(256, 'a');
    ShRun r("printf '%s' " + s256);
    EXPECT_EQ(r.pieces, (std::vector<std::string>{s256, ""}));
  }
  {
    ShRun r("i=0; while [ $i -lt 100 ]; do printf 'line %03d\\n' $i; i=$((i+1)); done");
    EXPECT_EQ(r.Joined().size(), 900u);
    EXPECT_EQ(r.sOut, r.Joined());
    EXPECT_TRUE(r.pieces.back().empty());
    for (const auto &p : r.pieces)
      EXPECT_LE(p.size(), DOSOutput::kPieceLen);
  }
}

TEST(DOSOutputTest, StdoutAndStderrMergedInOrder) {
  ShRun r("printf out; printf err >&2; printf more", true, "before:");
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.Joined(), "outerrmore");
  EXPECT_EQ(r.sOut, "before:outerrmore");
}

TEST(DOSOutputTest, WithoutGetOutputEventsStillComeAndOutputStays) {
  ShRun r("printf hello", false, "kept");
  EXPECT_EQ(r.Joined(), "hello");
  EXPECT_EQ(r.sOut, "kept");
}

TEST(DOSOutputTest, ExitCodesAndNoStandardInput) {
  struct Case {
    const char *script;
    int code;
    const char *out;
  } cases[] = {
      {"exit 3", 3, ""},
      {"cat; echo done", 0, "done\n"}, // stdin is empty: cat ends at once
      {"read x || echo eof", 0, "eof\n"},
  };
  for (const auto &c : cases) {
    ShRun r(c.script);
    EXPECT_TRUE(r.ok) << c.script;
    EXPECT_EQ(r.dos.LastExitCode(), c.code) << c.script;
    EXPECT_EQ(r.Joined(), c.out) << c.script;
  }
  DOSOutput::RunOptions opt;
  opt.sStdin = "given\n";
  ShRun fed("cat", true, "", opt);
  EXPECT_EQ(fed.sOut, "given\n");
}

TEST(DOSOutputTest, ArgumentsAreNeverShellText) {
  DOSOutput dos;
  std::string sErr, sOut;
  ASSERT_TRUE(dos.ExecuteCommand({"/bin/echo", "a  b; rm -rf x", "$HOME", "`id`"}, sErr, true, sOut));
  EXPECT_EQ(sOut, "a  b; rm -rf x $HOME `id`\n");
}

TEST(DOSOutputTest, StartFailures) {
  struct Case {
    std::vector<std::string> cmd;
    const char *err;
  } cases[] = {
      {{}, "Command Line empty"},
      {{""}, "Command Line empty"},
      {{"/nonexistent/program", "x"}, "File or command not found"},
      {{"no-such-program-orvak-test"}, "File or command not found"},
  };
  for (const auto &c : cases) {
    DOSOutput dos;
    int events = 0;
    dos.ReceiveOutputs = [&](const std::string &) { ++events; };
    std::string sErr, sOut = "x";
    EXPECT_FALSE(dos.ExecuteCommand(c.cmd, sErr, true, sOut));
    EXPECT_EQ(sErr, c.err);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(sOut, "x");
  }
}

TEST(DOSOutputTest, TimeLimitCancelAndCrash) {
  {
    // The output before the limit is kept. A loaded machine may not start
    // the shell before a short limit is up: the limit then grows until the
    // shell has had the time to print (a limit in the message rounded up
    // to whole seconds).
    const struct {
      int ms;
      const char *err;
    } limits[] = {{300, "The program did not finish within 1 seconds and was stopped."},
                  {2500, "The program did not finish within 3 seconds and was stopped."},
                  {20000, "The program did not finish within 20 seconds and was stopped."}};
    for (const auto &limit : limits) {
      DOSOutput::RunOptions opt;
      opt.timeout = std::chrono::milliseconds(limit.ms);
      ShRun r("printf started; sleep 60", true, "", opt);
      EXPECT_FALSE(r.ok);
      EXPECT_EQ(r.sErr, limit.err);
      EXPECT_EQ(r.dos.LastOutcome(), ProcessRunner::Outcome::TimedOut);
      if (r.sOut.empty() && limit.ms < 20000)
        continue;
      EXPECT_EQ(r.sOut, "started");
      break;
    }
  }
  {
    // Cancel as soon as the first output has been seen.
    DOSOutput dos;
    bool seen = false;
    dos.ReceiveOutputs = [&](const std::string &p) { seen = seen || !p.empty(); };
    DOSOutput::RunOptions opt;
    opt.cancelRequested = [&] { return seen; };
    std::string sErr, sOut;
    EXPECT_FALSE(dos.ExecuteCommand({"/bin/sh", "-c", "echo go; sleep 30"}, sErr, true, sOut, opt));
    EXPECT_EQ(sErr, "The program was cancelled.");
  }
  {
    ShRun r("kill -9 $$");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.sErr, "The program ended abnormally (signal 9).");
  }
}

TEST(DOSOutputTest, PiecesNeverSplitAUtf8Character) {
  // 255 bytes of "a", then e-acute (2 bytes): the cut at 256 would fall
  // inside the character.
  std::string s255(255, 'a');
  ShRun r("printf '%s\\303\\251tail' " + s255);
  ASSERT_GE(r.pieces.size(), 3u);
  EXPECT_EQ(r.pieces[0], s255);
  EXPECT_EQ(r.Joined(), s255 + "\xC3\xA9tail");
  for (const auto &p : r.pieces)
    if (!p.empty())
      EXPECT_NE(static_cast<unsigned char>(p.back()), 0xC3u);
}
