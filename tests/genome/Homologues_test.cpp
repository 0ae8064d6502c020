// Homologue groups: the grouping rule on given links, and a BLAST+ run on a
// small set of known families (skipped when BLAST+ is not installed).
#include "genome/Homologues.h"

#include "platform/ScriptedUi.h"
#include "search/BlastRun.h"

#include "util/PendingFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>

namespace {

std::string RandomNuc(std::mt19937 &g, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "ACGT"[g() % 4];
  return s;
}

std::string Mutate(std::mt19937 &g, std::string s, int every) {
  for (std::size_t i = 0; i < s.size(); i += static_cast<std::size_t>(every)) s[i] = "ACGT"[g() % 4];
  return s;
}

// The records of a FASTA file, name to sequence.
std::map<std::string, std::string> Records(const std::string &sPath) {
  std::ifstream f(sPath);
  std::map<std::string, std::string> m;
  std::string line, name;
  while (std::getline(f, line))
    if (!line.empty() && line[0] == '>') name = line.substr(1);
    else m[name] += line;
  return m;
}

std::set<std::string> Names(const std::string &sPath) {
  std::ifstream f(sPath);
  std::set<std::string> s;
  std::string line;
  while (std::getline(f, line))
    if (!line.empty() && line[0] == '>') s.insert(line.substr(1));
  return s;
}

} // namespace

TEST(HomologueGrouping, JoinsEveryChainOfLinks) {
  using mBlastAnchoredPairwiseAlign::GroupLinks;
  using Links = std::vector<std::pair<std::int32_t, std::int32_t>>;
  struct Case {
    std::int32_t n;
    Links links;
    std::vector<std::int32_t> label;
  };
  const std::vector<Case> cases{
      // A..F = 0..5: A-B, B-C, D-E; F alone.
      {6, {{0, 1}, {1, 0}, {1, 2}, {2, 1}, {3, 4}, {4, 3}}, {0, 0, 0, 3, 3, 5}},
      // A-C, B-D, then C-D joins the two groups into one of four.
      {4, {{0, 2}, {1, 3}, {2, 3}}, {0, 0, 0, 0}},
      // A new query A hits B, then C (already grouped with D): one group.
      {4, {{2, 3}, {0, 1}, {0, 2}}, {0, 0, 0, 0}},
      // The same query's later hits join groups as well.
      {5, {{3, 4}, {1, 2}, {0, 2}, {0, 4}}, {0, 0, 0, 0, 0}},
      // A group is labelled by its earliest member whoever founded it.
      {5, {{4, 3}, {3, 1}}, {0, 1, 2, 1, 1}},
      // Self hits link nothing.
      {2, {{0, 0}, {1, 1}}, {0, 1}},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(GroupLinks(c.n, c.links), c.label);
    Links rev(c.links.rbegin(), c.links.rend()); // the order of the links does not matter
    EXPECT_EQ(GroupLinks(c.n, rev), c.label);
  }
}

// Random links among 300 positions against the connected components that
// scipy finds (tests/data/genome/make_homologue_fixture.py).
TEST(HomologueGrouping, GroupsAreTheConnectedComponentsScipyFinds) {
  std::ifstream f(std::string(ORVAK_TEST_DATA) + "/genome/homologue_links.tsv");
  ASSERT_TRUE(f) << "fixture missing";
  std::string line;
  while (f.peek() == '#') std::getline(f, line);
  std::int32_t n = 0, m = 0;
  f >> n >> m;
  std::vector<std::pair<std::int32_t, std::int32_t>> links(static_cast<std::size_t>(m));
  for (auto &[q, s] : links) f >> q >> s;
  std::vector<std::int32_t> want(static_cast<std::size_t>(n));
  for (auto &v : want) f >> v;
  ASSERT_TRUE(f);
  EXPECT_EQ(mBlastAnchoredPairwiseAlign::GroupLinks(n, links), want);
}

TEST(HomologueGroups, KnownFamiliesWithLongNamesComeBackAsFiles) {
  if (BlastRun::ProgramPath("makeblastdb").empty() || BlastRun::ProgramPath("blastn").empty())
    GTEST_SKIP() << "BLAST+ is not installed";
  std::mt19937 g(5);
  const std::string famA = RandomNuc(g, 400), famB = RandomNuc(g, 300);
  std::vector<std::string> seq, name;
  // Names longer than BLAST's 50 characters, with "|" as location IDs have.
  const std::string longPart = "_Escherichia_coli_str_K-12_substr_MG1655_hypothetical_protein";
  for (int i = 0; i < 4; ++i) {
    seq.push_back(Mutate(g, famA, 9 + i));
    name.push_back("A" + std::to_string(i) + longPart + "|C" + std::to_string(1000 * i) + "_" + std::to_string(1000 * i + 399));
  }
  for (int i = 0; i < 3; ++i) {
    seq.push_back(Mutate(g, famB, 10 + i));
    name.push_back("B" + std::to_string(i) + longPart + "|" + std::to_string(500 * i));
  }
  for (int i = 0; i < 3; ++i) {
    seq.push_back(RandomNuc(g, 200 + 10 * i));
    name.push_back("O" + std::to_string(i));
  }
  const std::string folder = std::filesystem::temp_directory_path() / ("orvak_homo_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::string out;
  bool bNone = false;
  // The buffer holds nucleotides with U; the files carry T, as every
  // sequence file is written.
  std::vector<std::string> held = seq;
  for (auto &q : held) std::replace(q.begin(), q.end(), 'T', 'U');
  ASSERT_TRUE(mBlastAnchoredPairwiseAlign::ExtractHomologues(0, held, name, 10, out, 1e-10, folder, bNone)) << out;
  std::vector<std::string> files;
  for (const auto &e : std::filesystem::directory_iterator(folder)) files.push_back(e.path().string());
  std::sort(files.begin(), files.end());
  ASSERT_EQ(files.size(), 3u) << out;
  // Groups in the order of their longest member: family A (400) first.
  const auto g1 = Names(files[0]), g2 = Names(files[1]), orphan = Names(files[2]);
  EXPECT_NE(files[0].find("_1.fas"), std::string::npos);
  EXPECT_NE(files[2].find("_orphan.fas"), std::string::npos);
  EXPECT_EQ(g1, (std::set<std::string>{name[0], name[1], name[2], name[3]}));
  EXPECT_EQ(g2, (std::set<std::string>{name[4], name[5], name[6]}));
  EXPECT_EQ(orphan, (std::set<std::string>{"O0", "O1", "O2"}));
  for (const auto &f : files)
    for (const auto &[n, q] : Records(f))
      EXPECT_EQ(q, seq[static_cast<std::size_t>(std::find(name.begin(), name.end(), n) - name.begin())]) << n;
  EXPECT_NE(out.find("The rest of sequences have been saved to file " + files[2]), std::string::npos);
  // Again into the same folder, under other names, where the second
  // group's file cannot be replaced (as root every file can: a stand-in
  // check says so): after Cancel every file holds what the first run
  // wrote, the first group's too, and nothing else is left in the folder.
  {
    const auto text = [](const std::string &f) {
      std::ifstream in(f, std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), {});
    };
    std::vector<std::string> before;
    for (const auto &f : files) before.push_back(text(f));
    std::vector<std::string> renamed = name;
    for (auto &n : renamed) n = "X" + n;
    PendingFiles::SetCheckForTests([](const std::string &t) {
      return t.size() > 6 && t.compare(t.size() - 6, 6, "_2.fas") == 0 ? std::string("the file is marked immutable")
                                                                         : std::string();
    });
    Ui::ScopedScriptedUi ui;
    ui->QueueAnswer(Ui::vbCancel);
    out = "before";
    const bool bMade = mBlastAnchoredPairwiseAlign::ExtractHomologues(0, held, renamed, 10, out, 1e-10, folder, bNone);
    PendingFiles::SetCheckForTests(nullptr);
    EXPECT_FALSE(bMade);
    EXPECT_EQ(out, "");
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_NE(ui->messages[0].sPrompt.find("_2.fas could not be saved: the file is marked immutable"),
              std::string::npos)
        << ui->messages[0].sPrompt;
    std::vector<std::string> after;
    for (const auto &e : std::filesystem::directory_iterator(folder)) after.push_back(e.path().string());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, files);
    for (std::size_t k = 0; k < files.size(); ++k) EXPECT_EQ(text(files[k]), before[k]) << files[k];
  }
  // A folder that cannot take the files: the first file is named with why;
  // Cancel ends the command with no report and nothing written.
  Ui::ScopedScriptedUi ui;
  out = "before";
  EXPECT_FALSE(mBlastAnchoredPairwiseAlign::ExtractHomologues(0, seq, name, 10, out, 1e-10, folder + "/missing", bNone));
  EXPECT_FALSE(bNone);
  EXPECT_EQ(out, "");
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt.rfind("The file " + folder + "/missing/Homologue", 0), 0u) << ui->messages[0].sPrompt;
  EXPECT_NE(ui->messages[0].sPrompt.find("_1.fas could not be saved: "), std::string::npos) << ui->messages[0].sPrompt;
  EXPECT_FALSE(std::filesystem::exists(folder + "/missing"));
  std::filesystem::remove_all(folder);
}

TEST(HomologueGroups, AMissingBlastIsNamed) {
  BlastRun::SetProgramFolder("/nonexistent-folder");
  std::string out;
  bool bNone = false;
  EXPECT_FALSE(mBlastAnchoredPairwiseAlign::ExtractHomologues(0, {"ACGT", "ACGT"}, {"a", "b"}, 2, out, 1, "/tmp", bNone));
  BlastRun::SetProgramFolder("");
  EXPECT_NE(out.find("The BLAST+ program makeblastdb was not found"), std::string::npos) << out;
}
