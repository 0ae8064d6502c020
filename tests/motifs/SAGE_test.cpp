// SAGE tag matches against a plain-Python count (sage_python.txt), and the
// report's parts.
#include "motifs/SAGE.h"

#include "formats/ReadSeq.h"
#include "util/FileUtil.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace {

const std::string kData = std::string(ORVAK_TEST_DATA) + "/motifs/";

std::map<std::string, std::vector<std::string>> Expected() {
  std::map<std::string, std::vector<std::string>> m;
  std::ifstream f(kData + "sage_python.txt");
  std::string line;
  while (std::getline(f, line)) {
    std::istringstream is(line);
    std::string key, v;
    is >> key;
    while (is >> v)
      m[key].push_back(v);
  }
  return m;
}

struct Genes {
  std::vector<std::string> seq, name;
};

Genes ReadGenes() {
  Genes g;
  std::string text = FileUtil::GetFileText(kData + "sage_genes.fas");
  std::int32_t n = 0, len = 0;
  ReadSeq::ReadFASTAStr(text, g.seq, g.name, n, len, true, true);
  return g;
}

TEST(SAGE, CountsMatchPython) {
  SAGE::TagFile t;
  ASSERT_TRUE(SAGE::ParseTagText(FileUtil::GetFileText(kData + "sage_tags.txt"), t));
  EXPECT_EQ(t.w, 10);
  ASSERT_EQ(t.sTag.size(), 7u); // the empty line skipped
  const Genes g = ReadGenes();
  const SAGE::Result r = SAGE::Analyse(t, "CAUG", g.seq, nullptr);
  auto ex = Expected();
  auto ints = [](const std::vector<std::int32_t> &v) {
    std::vector<std::string> s;
    for (auto x : v)
      s.push_back(std::to_string(x));
    return s;
  };
  EXPECT_EQ(ints(r.perGene), ex["perGene"]);
  EXPECT_EQ(ints(r.perTag), ex["perTag"]);
  std::vector<std::string> ssg;
  for (auto i : r.ssg)
    ssg.push_back(g.name[i]);
  EXPECT_EQ(ssg, ex["ssg"]);
  std::vector<std::string> expr;
  for (std::size_t i = 0; i < g.seq.size(); ++i)
    if (!r.geneTags[i].empty()) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "%s=%.6f", g.name[i].c_str(), r.dExpression[i]);
      expr.push_back(buf);
    }
  EXPECT_EQ(expr, ex["expr"]);
}

TEST(SAGE, ReportPartsAndSSGFile) {
  SAGE::TagFile t;
  ASSERT_TRUE(SAGE::ParseTagText(FileUtil::GetFileText(kData + "sage_tags.txt"), t));
  const Genes g = ReadGenes();
  const SAGE::Result r = SAGE::Analyse(t, "CAUG", g.seq, nullptr);
  const std::string rep = SAGE::Report(t, g.name, r, true, "15/12/2026 09:00:00");
  EXPECT_EQ(rep.rfind("Advanced analysis of SAGE data. Output on 15/12/2026 09:00:00\r\n\r\n", 0), 0u);
  EXPECT_NE(rep.find("0              1\r\n1              2\r\n2              3\r\n"), std::string::npos);
  EXPECT_NE(rep.find("Part III: Expression of SSGs.\r\ng6                  CCCGGGAAAU     20.00\r\n"), std::string::npos);
  EXPECT_NE(rep.find("Part IV: Expression of all genes with NumMatch>0.\r\ng1                       6.500   2\r\n"),
            std::string::npos);
  EXPECT_EQ(SAGE::SSGFasta(t, g.name, g.seq, r), ">g6_CCCGGGAAAU_20\r\nCAUGCCCGGGAAAUU\r\n");
  // Without the site the tags are searched as read; no SSG, no Part III.
  const SAGE::Result none = SAGE::Analyse(t, "", {"GGGG"}, nullptr);
  EXPECT_TRUE(none.ssg.empty());
  EXPECT_EQ(SAGE::Report(t, {"x"}, none, false, "d").find("Part III"), std::string::npos);
  SAGE::TagFile bad;
  EXPECT_FALSE(SAGE::ParseTagText("NOBLANK\n", bad));
}

} // namespace
