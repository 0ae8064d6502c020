#include "shell/WelcomeText.h"

#include "shell/mStartup.h"

#include <algorithm>
#include <cctype>

namespace WelcomeText {

namespace {

// Pieces of the document, each written followed by CR LF. Fonts: 0 Times
// New Roman, 1 Symbol (bullets \'de double arrow, \'a8 diamond, \'e0
// lozenge). Colours: 1 orange-red, 2 red, 3 blue (links).
const char *const kHead[] = {
    R"({\rtf1\ansi\ansicpg1252\deff0\deflang1033\deflangfe1033{\fonttbl{\f0\froman\fprq2\fcharset0 Times New Roman;}{\f1\froman\fprq2\fcharset2 Symbol;}})",
    R"({\colortbl ;\red255\green51\blue0;\red255\green0\blue0;\red0\green0\blue255;})",
    R"(\viewkind4\uc1\pard\cf1\f0\fs28 ORVAK\cf0  is a versatile workbench for sequence analysis, phylogenetics and genomics.)",
    R"(\par \pard\fi-357\li357\tx357\f1\fs24\'de\tab\cf2\f0 New Citation: )",
};

const char *const kFeatures[] = {
    R"(\par \f1\'de\tab\f0 Sequence alignment)",
    R"(\par \pard\fi-357\li714\f1\'a8\tab\f0 General sequence alignment with nucleotide and amino acid sequences)",
    R"(\par \f1\'a8\tab\f0 Aligning protein-coding nucleotide sequences against aligned amino acid sequences)",
    R"(\par \pard\fi-357\li357\tx357\f1\'de\tab\f0 Molecular phylogenetics)",
    R"(\par \pard\fi-357\li714\tx714\f1\'a8\tab\f0 Tree construction methods:)",
    R"(\par \pard\fi-358\li1072\tx1072\f1\'e0\tab\f0 Distance-based methods with simultaneously estimated distances that make use of information from all )",
    R"(\par       sequence pairs; \cf2 Phylogenetics with only pairwise alignment for highly diverged sequences.\cf0 )",
    R"(\par \f1\'e0\tab\f0 Maximum parsimony methods )",
    R"(\par \f1\'e0\tab\f0 Maximum likelihood methods )",
    R"(\par \pard\fi-357\li714\tx714\f1\'a8\tab\f0 Clock and dating)",
    R"(\par \pard\fi-358\li1072\tx1072\f1\'e0\tab\f0 Tree-based test and relative-rate test with nucleotide-based and codon-based models)",
    R"(\par \f1\'e0\tab\f0 Dating speciation events (tip-dating and conventional dating with internal node calibration))",
    R"(\par \pard\fi-357\li714\tx714\f1\'a8\tab\f0 Phylogenetic utilities:)",
    R"(\par \pard\fi-358\li1072\tx1072\f1\'e0\tab\f0 A versatile tree-displaying panel for exporting high-quality trees for publication )",
    R"(\par \f1\'e0\tab\f0 Estimation of the shape parameter of gamma distribution and proportion of invariant sites)",
    R"(\par \f1\'e0\tab\f0 Test substitution saturation)",
    R"(\par \f1\'e0\tab\f0 Find best-fitting substitution models)",
    R"(\par \pard\fi-357\li357\tx357\f1\'de\tab\f0 Genomics/Bioinformatics tools)",
    R"(\par \pard\fi-357\li714\tx714\f1\'a8\tab\f0 Position weight matrix for characterizing and predicting sequence motifs)",
    R"(\par \pard\fi-357\li714\f1\'a8\tab\f0 Perceptron for two-group classification of sequence motifs)",
    R"(\par \f1\'a8\tab\f0 Gibbs sampler for characterizing and predicting novel/hidden sequence motifs)",
    R"(\par \f1\'a8\tab\f0 Hidden Markov models for modelling protein secondary structure.)",
    R"(\par \f1\'a8\tab\f0 Secondary structure prediction)",
    R"(\par \f1\'a8\tab\f0 tRNA anticodon identification)",
    R"(\par \f1\'a8\tab\f0 Genome-wide characterization of translation initiation, elongation and termination efficiencies )",
    R"(\par \f1\'a8\tab\f0 Computing protein isoelectric point)",
    R"(\par \f1\'a8\tab\f0 Peptide mass fingerprinting )",
    R"(\par \pard\fi-357\li357\tx357\f1\'de\tab\f0 Extensive implementation of a variety of sequence formats. )",
};

// The samples are real data sets from the PAML distribution (see
// examples/README.md), so their lines say what they really hold.
const char *const kSamples[] = {
    R"(\par \f1\'de\tab\f0 Here are some clickable sample files included for practice:\b )",
    R"(\par \pard\fi-357\li714\f1\'a8\tab\cf3\f0 SampleMtPrimates.fas\cf0 : Aligned mitochondrial DNA (888 sites) from nine primate species, for practising molecular)",
    R"(\par       phylogenetic analysis)",
    R"(\par \f1\'a8\tab\cf3\f0 SampleGlobin.fas\cf0 : Aligned alpha- and beta-globin coding sequences from five mammals, for practising codon )",
    R"(\par       usage and codon substitution analyses. )",
    R"(\par \f1\'a8\tab\cf3\f0 SampleLysozyme.fas\cf0 : Aligned lysozyme c coding sequences from seven primates, for practising )",
    R"(\par       translation and tests of synonymous and nonsynonymous substitution.)",
    R"(\par \f1\'a8\tab\cf3\f0 SampleLysozymeAA.fas\cf0 : Aligned lysozyme c protein sequences from six mammals, for practising amino acid analyses.)",
};

void Add(std::string &s, const std::string &piece) {
  s += piece;
  s += "\r\n";
}

} // namespace

std::string BuildWelcomeRtf(bool bFeatureList, const std::string &sLabManualPage,
                            const std::string &sDownloadPage) {
  std::string s;
  s.reserve(8192);
  for (const char *p : kHead) Add(s, p);
  // The two references, the newer first, each over two paragraphs with the
  // journal in bold italic.
  Add(s, R"(\par \pard\fi-357\li714\tx714\f1\'a8\tab\cf0\f0 ORVAK Project. 2025. ORVAK 1: a workbench for sequence analysis, phylogenetics and )");
  Add(s, R"(\par       genomics. \b\i ORVAK Technical Notes\b0\i0  2: 1-24.)");
  Add(s, R"(\par \f1\'a8\tab\f0 ORVAK Project. 2024. ORVAK: an integrated software workbench for molecular biology and )");
  Add(s, R"(\par       evolution.\cf2  \cf0\b\i ORVAK Technical Notes\b0\i0  1: 1-16.)");
  Add(s, std::string(R"(\par \pard\tx357\f1\'de\tab\f0 Lab tutorials for teaching at: \cf3\b )") + sLabManualPage +
             R"(\cf0\b0 )");
  if (bFeatureList)
    for (const char *p : kFeatures) Add(s, p);
  for (const char *p : kSamples) Add(s, p);
  Add(s, std::string(R"(\par \pard\tx357\f1\'de\tab\f0 ORVAK is freely available at: \cf3 )") + sDownloadPage +
             R"(\cf0\b0 )");
  Add(s, R"(\par })");
  return s;
}

bool WantFeatureList(int iScreenHeightPx) { return iScreenHeightPx > 768; }

const std::vector<std::string> &SampleFiles() {
  static const std::vector<std::string> files = {"SampleMtPrimates.fas", "SampleGlobin.fas", "SampleLysozyme.fas",
                                                 "SampleLysozymeAA.fas"};
  return files;
}

LinkKind ClassifyLink(const std::string &sRun) {
  std::string head = sRun.substr(0, 4);
  std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::toupper(c); });
  if (head == "HTTP") return LinkKind::WebAddress;
  const auto &files = SampleFiles();
  if (std::find(files.begin(), files.end(), sRun) != files.end()) return LinkKind::SampleFile;
  return LinkKind::None;
}

std::string SamplePath(const std::string &sProgramFolder, const std::string &sRun) {
  return sProgramFolder + "/examples/" + sRun;
}

} // namespace WelcomeText
