#include "genbank/GFFExtract.h"

#include "formats/ReadSeq.h"
#include "genbank/GBRecord.h"
#include "seqdata/SeqUtil.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <set>
#include <unordered_map>

namespace mGFF {

namespace {

using mGB::SplitText;

struct Feature {
  std::string seqid, type, attrs, line;
  std::int64_t start = 0, end = 0;
  bool bMinus = false;
};

Feature Parse(const std::string &line) {
  const auto f = SplitText(line, "\t");
  if (f.size() < 9) ErrHandler::Raise(ErrHandler::errTypeMismatch, "ParseGFF", "A feature line has fewer than nine fields: " + line);
  Feature r;
  r.seqid = f[0];
  r.type = f[2];
  auto Num = [&](const std::string &s) {
    std::int64_t v = 0;
    if (s.empty()) ErrHandler::Raise(ErrHandler::errTypeMismatch, "ParseGFF", "Not a position: " + line);
    for (char c : s) {
      if (c < '0' || c > '9') ErrHandler::Raise(ErrHandler::errTypeMismatch, "ParseGFF", "Not a position: " + line);
      // No genome reaches 10^15 bases: a longer number is damage, not a position.
      if (v > 100000000000000) ErrHandler::Raise(ErrHandler::errTypeMismatch, "ParseGFF", "Not a position: " + line);
      v = v * 10 + (c - '0');
    }
    return v;
  };
  r.start = Num(f[3]);
  r.end = Num(f[4]);
  r.bMinus = f[6] == "-";
  r.attrs = f[8];
  r.line = line;
  return r;
}

std::string FirstValue(const Feature &f) {
  const std::string first = f.attrs.substr(0, f.attrs.find(';'));
  const std::size_t eq = first.find('=');
  return eq == std::string::npos ? first : first.substr(eq + 1);
}

std::string BaseName(const Feature &f) {
  const std::string v = FirstValue(f);
  return v.substr(0, v.find('_'));
}

bool IsChild(const std::string &line) { return line.find("\tParent") != std::string::npos; }

class Cutter {
public:
  Cutter(const std::vector<std::string> &seq, const std::vector<std::string> &names, std::string &sOut)
      : seq_(seq), sOut_(sOut) {
    for (std::size_t k = 0; k < names.size(); ++k)
      if (!pos_.emplace(names[k], k).second)
        ErrHandler::Raise(ErrHandler::errInvalidArgument, "ParseGFF", "Two genome sequences are named " + names[k]);
  }
  // The genome sequence of a feature, or null (with a report line).
  const std::string *Genome(const Feature &f) {
    const auto it = pos_.find(f.seqid);
    if (it == pos_.end()) {
      if (missing_.insert(f.seqid).second)
        sOut_ += "The sequence region " + f.seqid + " is not in the genome part; its features are left out.\r\n";
      return nullptr;
    }
    return &seq_[it->second];
  }
  // Positions a..b of a genome sequence, cut at its ends.
  static std::string Cut(const std::string &g, std::int64_t a, std::int64_t b) {
    a = std::max<std::int64_t>(1, a);
    b = std::min<std::int64_t>(static_cast<std::int64_t>(g.size()), b);
    if (b < a) return "";
    return g.substr(static_cast<std::size_t>(a - 1), static_cast<std::size_t>(b - a + 1));
  }

private:
  const std::vector<std::string> &seq_;
  std::unordered_map<std::string, std::size_t> pos_;
  std::string &sOut_;
  std::set<std::string> missing_;
};

std::string Strand(const std::string &s, bool bMinus) { return bMinus ? SeqUtil::GetRevComp(s) : s; }

// Names base, base_2, base_3 ... with "_1" added to the first once a second
// piece comes.
struct Numbering {
  std::vector<std::string> &names;
  std::size_t first = 0;
  int j = 0;
  std::string Next(const std::string &base) {
    ++j;
    if (j == 2) names[first] += "_1";
    return j == 1 ? base : base + "_" + std::to_string(j);
  }
};

std::string IntronSuffix(const std::string &type) {
  if (type == "intron") return "";
  if (type == "five_prime_UTR_intron") return "_5UTR";
  if (type == "three_prime_UTR_intron") return "_3UTR";
  return "_" + type;
}

} // namespace

const std::vector<std::string> &ExtractWhatItems() {
  static const std::vector<std::string> v = {
      "CDS", "mRNA", "gene", "intron", "tRNA_gene", "rRNA_gene", "ncRNA_gene", "snoRNA_gene", "snRNA_gene",
      "pseudogene", "origin_of_replication", "plus_1_translational_frameshift", "transposable_element_gene", "ARS",
      "ARS_consensus_sequence", "blocked_reading_frame", "five_prime_UTR_intron", "centromere_DNA_Element_I",
      "centromere_DNA_Element_II", "centromere_DNA_Element_III", "external_transcribed_spacer_region",
      "internal_transcribed_spacer_region", "long_terminal_repeat", "LTR_retrotransposon", "mating_type_region",
      "matrix_attachment_site", "non_transcribed_region", "silent_mating_type_cassette_array",
      "telomerase_RNA_gene", "telomere", "telomeric_repeat", "W_region", "X_region", "Y_region", "Z1_region",
      "Z2_region", "X_element", "X_element_combinatorial_repeat", "Y_prime_element",
      "Exon-Exon junction from protein-coding gene"};
  return v;
}

const std::vector<std::string> &IntronFromItems() {
  static const std::vector<std::string> v = {"gene", "tRNA_gene", "rRNA_gene", "ncRNA_gene", "snoRNA_gene",
                                             "snRNA_gene", "All"};
  return v;
}

void ParseGFFText(std::string sText, const std::string &sGFFFile, const GFFChoice &c, std::vector<std::string> &sSeq,
                  std::vector<std::string> &sName, std::int32_t &lNumSeq, std::string &sOut) {
  sSeq.clear();
  sName.clear();
  lNumSeq = 0;
  sOut.clear();
  std::string lb = StrUtil::GetLineBreak(sText);
  if (lb.empty()) lb = "\n";
  if (c.sExtractWhat == "tRNA_gene") {
    for (const char *esc : {"%28", "%29"})
      for (std::size_t p = sText.find(esc); p != std::string::npos; p = sText.find(esc, p + 1)) sText.replace(p, 3, "|");
  }
  const std::size_t fasta = sText.find("##FASTA");
  const std::size_t gt = fasta == std::string::npos ? std::string::npos : sText.find(lb + ">", fasta);
  if (fasta == std::string::npos || gt == std::string::npos) {
    sOut = "The .gff file " + sGFFFile + " does not have sequences in FASTA format appended at the end";
    return;
  }
  std::string genomeText = sText.substr(gt + lb.size());
  std::vector<std::string> gSeq, gName;
  std::int32_t nG = 0, lenG = 0;
  ReadSeq::ReadFASTAStr(genomeText, gSeq, gName, nG, lenG, true, false);
  gSeq.resize(static_cast<std::size_t>(std::max(0, nG)));
  gName.resize(gSeq.size());
  std::string sReport;
  Cutter cut(gSeq, gName, sReport);
  const std::vector<std::string> lines = SplitText(sText.substr(0, gt), lb);
  const std::size_t n = lines.size();
  const std::int64_t N = std::max(0, c.iFlank);
  auto Add = [&](std::string s, std::string name) {
    sSeq.push_back(std::move(s));
    sName.push_back(std::move(name));
  };
  auto Skip = [&](std::size_t i) { return lines[i].empty() || lines[i][0] == '#'; };
  // Child lines of line i: [i + 1, end). Scanning goes on at end, which is
  // examined in its turn.
  auto ChildEnd = [&](std::size_t i) {
    std::size_t j = i + 1;
    while (j < n && IsChild(lines[j])) ++j;
    return j;
  };
  const std::string tabWhat = "\t" + c.sExtractWhat;
  const int w = c.iWhatIndex;
  for (std::size_t i = 0; i < n;) {
    if (Skip(i)) {
      ++i;
      continue;
    }
    const std::string &line = lines[i];
    if (w == 0) {
      if (line.find(tabWhat) == std::string::npos) { ++i; continue; }
      const Feature s = Parse(line);
      if (c.bVerifiedOnly && s.attrs.find("=Verified") == std::string::npos) { ++i; continue; }
      const std::size_t e = ChildEnd(i);
      std::vector<Feature> group{s};
      for (std::size_t j = i + 1; j < e; ++j) {
        Feature f = Parse(lines[j]);
        if (f.type == c.sExtractWhat) group.push_back(std::move(f));
      }
      const std::string *g = cut.Genome(s);
      if (g) {
        const std::string base = BaseName(s);
        if (c.AsIs0Concatenate1Individual2 == 1) {
          std::string joined;
          for (std::size_t k = 0; k < group.size(); ++k)
            joined += Cutter::Cut(*g, group[k].start - (k == 0 ? N : 0), group[k].end + (k + 1 == group.size() ? N : 0));
          Add(Strand(joined, s.bMinus), base);
        } else {
          Numbering num{sName, sName.size()};
          for (const Feature &f : group) Add(Strand(Cutter::Cut(*g, f.start - N, f.end + N), s.bMinus), num.Next(base));
        }
      }
      i = e;
    } else if (w >= 4 && w <= 8) {
      if (line.find(tabWhat) == std::string::npos) { ++i; continue; }
      const Feature s = Parse(line);
      if (c.AsIs0Concatenate1Individual2 == 0) {
        if (const std::string *g = cut.Genome(s)) Add(Strand(Cutter::Cut(*g, s.start - N, s.end + N), s.bMinus), BaseName(s));
        ++i;
        continue;
      }
      const std::size_t e = ChildEnd(i);
      std::vector<Feature> exons;
      for (std::size_t j = i + 1; j < e; ++j) {
        Feature f = Parse(lines[j]);
        if (f.type == "noncoding_exon") exons.push_back(std::move(f));
      }
      if (!exons.empty()) {
        if (const std::string *g = cut.Genome(exons[0])) {
          const bool bMinus = exons[0].bMinus;
          if (c.AsIs0Concatenate1Individual2 == 1) {
            std::string joined;
            for (std::size_t k = 0; k < exons.size(); ++k)
              joined += Cutter::Cut(*g, exons[k].start - (k == 0 ? N : 0), exons[k].end);
            if (N > 0) joined += Cutter::Cut(*g, exons.back().end + 1, exons.back().end + N);
            Add(Strand(joined, bMinus), BaseName(exons[0]) + "_" + exons[0].seqid);
          } else {
            Numbering num{sName, sName.size()};
            for (const Feature &f : exons)
              Add(Strand(Cutter::Cut(*g, f.start - N, f.end + N), bMinus), num.Next(BaseName(exons[0])));
          }
        }
      }
      i = e;
    } else if (w == 3 && c.sIntronFrom == "All") {
      if (line.find("intron\t") != std::string::npos) {
        const Feature f = Parse(line);
        if (!c.bVerifiedOnly || f.attrs.find("=Verified") != std::string::npos)
          if (const std::string *g = cut.Genome(f))
            Add(Strand(Cutter::Cut(*g, f.start - N, f.end + N), f.bMinus),
                FirstValue(f) + (f.type == "intron" ? "" : f.type));
      }
      ++i;
    } else if (w == 3 || w == 39) {
      if (line.find("\t" + c.sIntronFrom + "\t") == std::string::npos) { ++i; continue; }
      const std::size_t e = ChildEnd(i);
      std::string base;
      std::unordered_map<std::string, std::pair<std::size_t, int>> byType; // first index, count
      for (std::size_t j = i + 1; j < e; ++j) {
        if (lines[j].find("intron\t") == std::string::npos) continue;
        if (c.bVerifiedOnly && lines[j].find("=Verified") == std::string::npos) continue;
        const Feature f = Parse(lines[j]);
        if (base.empty()) base = BaseName(f);
        const std::string *g = cut.Genome(f);
        if (!g) continue;
        std::string piece = w == 39 ? Cutter::Cut(*g, f.start - N, f.start - 1) + Cutter::Cut(*g, f.end + 1, f.end + N)
                                    : Cutter::Cut(*g, f.start - N, f.end + N);
        auto &slot = byType[f.type];
        const int j1 = ++slot.second;
        const std::string stem = base + IntronSuffix(f.type);
        if (j1 == 1) slot.first = sName.size();
        if (j1 == 2) sName[slot.first] += "_1";
        Add(Strand(piece, f.bMinus), j1 == 1 ? stem : stem + "_" + std::to_string(j1));
      }
      i = e;
    } else {
      if (line.find(tabWhat) != std::string::npos &&
          (!c.bVerifiedOnly || line.find("=Verified") != std::string::npos)) {
        const Feature f = Parse(line);
        if (const std::string *g = cut.Genome(f)) Add(Strand(Cutter::Cut(*g, f.start - N, f.end + N), f.bMinus), BaseName(f));
      }
      ++i;
    }
  }
  for (std::string &s : sSeq) std::replace(s.begin(), s.end(), 'T', 'U');
  lNumSeq = static_cast<std::int32_t>(sSeq.size());
  if (lNumSeq == 0) {
    sOut = sReport + "There is no " + c.sExtractWhat + " in " + sGFFFile;
  } else {
    sOut = sReport + std::to_string(lNumSeq) + " " + c.sExtractWhat + " sequences have been extracted, with " +
           (N == 0 ? std::string(" no flanking sequences.") : std::to_string(N) + " flanking nucleotides.");
  }
}

void ParseGFF(const std::string &sGFFFile, const GFFChoice &c, std::vector<std::string> &sSeq,
              std::vector<std::string> &sName, std::int32_t &lNumSeq, std::string &sOut) {
  ParseGFFText(FileUtil::GetFileText(sGFFFile), sGFFFile, c, sSeq, sName, lNumSeq, sOut);
}

} // namespace mGFF
