#include "shell/WelcomeText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char *const kShort =
    R"({\rtf1\ansi\ansicpg1252\deff0\deflang1033\deflangfe1033{\fonttbl{\f0\froman\fprq2\fcharset0 Times New Roman;}{\f1\froman\fprq2\fcharset2 Symbol;}})" "\r\n"
    R"({\colortbl ;\red255\green51\blue0;\red255\green0\blue0;\red0\green0\blue255;})" "\r\n"
    R"(\viewkind4\uc1\pard\cf1\f0\fs28 ORVAK\cf0  is a versatile workbench for sequence analysis, phylogenetics and genomics.)" "\r\n"
    R"(\par \pard\fi-357\li357\tx357\f1\fs24\'de\tab\cf2\f0 New Citation: )" "\r\n"
    R"(\par \pard\fi-357\li714\tx714\f1\'a8\tab\cf0\f0 ORVAK Project. 2025. ORVAK 1: a workbench for sequence analysis, phylogenetics and )" "\r\n"
    R"(\par       genomics. \b\i ORVAK Technical Notes\b0\i0  2: 1-24.)" "\r\n"
    R"(\par \f1\'a8\tab\f0 ORVAK Project. 2024. ORVAK: an integrated software workbench for molecular biology and )" "\r\n"
    R"(\par       evolution.\cf2  \cf0\b\i ORVAK Technical Notes\b0\i0  1: 1-16.)" "\r\n"
    R"(\par \pard\tx357\f1\'de\tab\f0 Lab tutorials for teaching at: \cf3\b https://lab.test/manual.pdf\cf0\b0 )" "\r\n"
    R"(\par \f1\'de\tab\f0 Here are some clickable sample files included for practice:\b )" "\r\n"
    R"(\par \pard\fi-357\li714\f1\'a8\tab\cf3\f0 SampleMtPrimates.fas\cf0 : Aligned mitochondrial DNA (888 sites) from nine primate species, for practising molecular)" "\r\n"
    R"(\par       phylogenetic analysis)" "\r\n"
    R"(\par \f1\'a8\tab\cf3\f0 SampleGlobin.fas\cf0 : Aligned alpha- and beta-globin coding sequences from five mammals, for practising codon )" "\r\n"
    R"(\par       usage and codon substitution analyses. )" "\r\n"
    R"(\par \f1\'a8\tab\cf3\f0 SampleLysozyme.fas\cf0 : Aligned lysozyme c coding sequences from seven primates, for practising )" "\r\n"
    R"(\par       translation and tests of synonymous and nonsynonymous substitution.)" "\r\n"
    R"(\par \f1\'a8\tab\cf3\f0 SampleLysozymeAA.fas\cf0 : Aligned lysozyme c protein sequences from six mammals, for practising amino acid analyses.)" "\r\n"
    R"(\par \pard\tx357\f1\'de\tab\f0 ORVAK is freely available at: \cf3 https://dl.test/\cf0\b0 )" "\r\n"
    R"(\par })" "\r\n";

std::size_t CountLines(const std::string &s) {
  std::size_t n = 0;
  for (std::size_t p = s.find("\r\n"); p != std::string::npos; p = s.find("\r\n", p + 2)) ++n;
  return n;
}

} // namespace

TEST(WelcomeTextTest, ShortTextIsExactlyTheDocument) {
  EXPECT_EQ(WelcomeText::BuildWelcomeRtf(false, "https://lab.test/manual.pdf", "https://dl.test/"), kShort);
}

TEST(WelcomeTextTest, FeatureListGoesBetweenTutorialLineAndSamples) {
  const std::string shortText = WelcomeText::BuildWelcomeRtf(false, "L", "D");
  const std::string tall = WelcomeText::BuildWelcomeRtf(true, "L", "D");
  EXPECT_EQ(CountLines(shortText), 19u);
  EXPECT_EQ(CountLines(tall), 19u + 28u);
  const std::string first = R"(\par \f1\'de\tab\f0 Sequence alignment)" "\r\n";
  const std::string last = R"(\par \pard\fi-357\li357\tx357\f1\'de\tab\f0 Extensive implementation of a variety of sequence formats. )" "\r\n";
  const auto pFirst = tall.find(first), pLast = tall.find(last);
  ASSERT_NE(pFirst, std::string::npos);
  ASSERT_NE(pLast, std::string::npos);
  // Removing the feature list gives the short text back.
  std::string cut = tall;
  cut.erase(pFirst, pLast + last.size() - pFirst);
  EXPECT_EQ(cut, shortText);
  EXPECT_EQ(tall.find(first, 0), shortText.find(R"(\par \f1\'de\tab\f0 Here)"));
}

TEST(WelcomeTextTest, TallScreenThresholdIs768Pixels) {
  EXPECT_FALSE(WelcomeText::WantFeatureList(768));
  EXPECT_TRUE(WelcomeText::WantFeatureList(769));
  EXPECT_FALSE(WelcomeText::WantFeatureList(0));
}

TEST(WelcomeTextTest, EveryBlueRunIsASampleOrAnAddress) {
  const std::string s = WelcomeText::BuildWelcomeRtf(true, "https://lab.test/m.pdf", "HTTPS://dl.test/");
  int nSamples = 0, nWeb = 0;
  for (std::size_t p = s.find("\\cf3"); p != std::string::npos; p = s.find("\\cf3", p + 1)) {
    std::size_t start = p + 4;
    // Skip the switches that follow the colour up to the text.
    while (s[start] == '\\') start = s.find_first_of(" ", start) + 1;
    if (s[start] == ' ') ++start;
    const std::string run = s.substr(start, s.find("\\cf0", start) - start);
    switch (WelcomeText::ClassifyLink(run)) {
    case WelcomeText::LinkKind::SampleFile: ++nSamples; break;
    case WelcomeText::LinkKind::WebAddress: ++nWeb; break;
    case WelcomeText::LinkKind::None: ADD_FAILURE() << "not a link: " << run; break;
    }
  }
  EXPECT_EQ(nSamples, 4);
  EXPECT_EQ(nWeb, 2);
}

TEST(WelcomeTextTest, OnlyKnownSampleNamesOpen) {
  using WelcomeText::LinkKind;
  EXPECT_EQ(WelcomeText::ClassifyLink("http://x"), LinkKind::WebAddress);
  EXPECT_EQ(WelcomeText::ClassifyLink("hTtPs://x"), LinkKind::WebAddress);
  EXPECT_EQ(WelcomeText::ClassifyLink("SampleGlobin.fas"), LinkKind::SampleFile);
  EXPECT_EQ(WelcomeText::ClassifyLink("../../etc/passwd"), LinkKind::None);
  EXPECT_EQ(WelcomeText::ClassifyLink(""), LinkKind::None);
  EXPECT_EQ(WelcomeText::SamplePath("/opt/orvak", "SampleGlobin.fas"), "/opt/orvak/examples/SampleGlobin.fas");
}
