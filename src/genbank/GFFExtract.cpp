#include "genbank/GFFExtract.h"

#include "formats/ReadSeq.h"
#include "genbank/GBRecord.h"
#include "genbank/GBExtract.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <set>
#include <string_view>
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

// Field 2, the type, of a feature line (empty when the line has fewer
// than three tabs). Types are compared whole: "ARS" is not
// "ARS_consensus_sequence".
std::string_view TypeOf(const std::string &line) {
  const std::size_t a = line.find('\t');
  const std::size_t b = a == std::string::npos ? a : line.find('\t', a + 1);
  const std::size_t c = b == std::string::npos ? b : line.find('\t', b + 1);
  if (c == std::string::npos) return {};
  return std::string_view(line).substr(b + 1, c - b - 1);
}

bool IsIntronType(std::string_view t) { return t.size() >= 6 && t.substr(t.size() - 6) == "intron"; }

// The value of one attribute (tag=value;...), empty when absent.
std::string Attribute(const std::string &attrs, const std::string &tag) {
  for (std::size_t p = 0; p <= attrs.size();) {
    const std::size_t e = std::min(attrs.find(';', p), attrs.size());
    std::size_t a = attrs.find_first_not_of(' ', p);
    if (a < e && attrs.compare(a, tag.size() + 1, tag + "=") == 0) return attrs.substr(a + tag.size() + 1, e - a - tag.size() - 1);
    p = e + 1;
  }
  return {};
}

// The coding sequences: CDS lines joined into one per transcript, as
// gffread joins them. A line goes to each of its parents (Parent=, values
// split at ","); a line without a parent is a CDS of its own ID; a line
// with neither stands alone. Groups are kept in the order of their first
// line.
struct CDSGroup {
  std::string key;          // the parent (or ID) that ties the lines
  std::vector<Feature> seg; // in file order
};

std::vector<CDSGroup> GroupCDS(const std::vector<std::string> &lines, const std::string &sType) {
  std::vector<CDSGroup> groups;
  std::unordered_map<std::string, std::size_t> at;
  for (const std::string &line : lines) {
    if (line.empty() || line[0] == '#' || TypeOf(line) != sType) continue;
    Feature f = Parse(line);
    std::vector<std::string> keys;
    const std::string parent = Attribute(f.attrs, "Parent");
    if (!parent.empty()) {
      keys = SplitText(parent, ",");
    } else {
      const std::string id = Attribute(f.attrs, "ID");
      keys.push_back(id);
    }
    for (const std::string &k : keys) {
      if (k.empty()) {
        groups.push_back({"", {f}});
        continue;
      }
      const auto [it, bNew] = at.emplace(k, groups.size());
      if (bNew) groups.push_back({k, {}});
      groups[it->second].seg.push_back(f);
    }
  }
  return groups;
}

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

std::string Strand(const std::string &s, bool bMinus) { return bMinus ? mGB::RevComp(s) : s; }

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
  // The sequences are read as File | Open reads FASTA: a damaged part (a
  // NUL byte) is refused with its reason, in File | Open's words.
  if (const std::string why = ReadSeq::ReadFASTAText(genomeText, gSeq, gName, nG, lenG); !why.empty()) {
    sOut = ReadSeq::FASTARefusal(sGFFFile, "In its ##FASTA part: " + why);
    return;
  }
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
  const int w = c.iWhatIndex;
  std::int64_t lUnverified = 0; // left out by "Verified only"
  for (std::size_t i = 0; i < n;) {
    if (Skip(i)) {
      ++i;
      continue;
    }
    const std::string &line = lines[i];
    if (w == 0) {
      // Coding sequences are grouped over the whole file (below).
      break;
    } else if (w >= 4 && w <= 8) {
      if (TypeOf(line) != c.sExtractWhat) { ++i; continue; }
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
            // Joined in order along the strand and turned as a whole for
            // the minus strand, with the flanks beyond the lowest and the
            // highest exon, whatever order the file lists them in.
            std::vector<Feature> seg = exons;
            std::stable_sort(seg.begin(), seg.end(), [](const Feature &a, const Feature &b) { return a.start < b.start; });
            std::string joined;
            for (std::size_t k = 0; k < seg.size(); ++k)
              joined += Cutter::Cut(*g, seg[k].start - (k == 0 ? N : 0), seg[k].end + (k + 1 == seg.size() ? N : 0));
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
      if (IsIntronType(TypeOf(line))) {
        const Feature f = Parse(line);
        if (c.bVerifiedOnly && f.attrs.find("=Verified") == std::string::npos) ++lUnverified;
        else if (const std::string *g = cut.Genome(f))
            Add(Strand(Cutter::Cut(*g, f.start - N, f.end + N), f.bMinus),
                FirstValue(f) + (f.type == "intron" ? "" : f.type));
      }
      ++i;
    } else if (w == 3 || w == 39) {
      if (TypeOf(line) != c.sIntronFrom) { ++i; continue; }
      const std::size_t e = ChildEnd(i);
      std::string base;
      std::unordered_map<std::string, std::pair<std::size_t, int>> byType; // first index, count
      for (std::size_t j = i + 1; j < e; ++j) {
        if (!IsIntronType(TypeOf(lines[j]))) continue;
        if (c.bVerifiedOnly && lines[j].find("=Verified") == std::string::npos) {
          ++lUnverified;
          continue;
        }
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
      if (TypeOf(line) == c.sExtractWhat) {
        if (c.bVerifiedOnly && line.find("=Verified") == std::string::npos) {
          ++lUnverified;
        } else {
          const Feature f = Parse(line);
          if (const std::string *g = cut.Genome(f))
            Add(Strand(Cutter::Cut(*g, f.start - N, f.end + N), f.bMinus), BaseName(f));
        }
      }
      ++i;
    }
  }
  if (w == 0) {
    for (CDSGroup &grp : GroupCDS(lines, c.sExtractWhat)) {
      const Feature &s = grp.seg.front();
      if (c.bVerifiedOnly && s.attrs.find("=Verified") == std::string::npos) {
        ++lUnverified;
        continue;
      }
      const std::string *g = cut.Genome(s);
      if (!g) continue;
      // Named after the first attribute where the lines begin with their
      // Parent (as SGD writes them: Parent=YAL030W_mRNA gives YAL030W),
      // otherwise after the transcript (or CDS) that ties them, as gffread
      // names them.
      const bool bParentFirst = s.attrs.compare(0, 7, "Parent=") == 0 && FirstValue(s).find(',') == std::string::npos;
      const std::string base = bParentFirst || grp.key.empty() ? BaseName(s) : grp.key;
      if (c.AsIs0Concatenate1Individual2 == 1) {
        // The segments in order along the strand: ascending, joined, then
        // turned as a whole for the minus strand, whatever order the file
        // lists them in.
        std::vector<Feature> seg = grp.seg;
        std::stable_sort(seg.begin(), seg.end(), [](const Feature &a, const Feature &b) { return a.start < b.start; });
        std::string joined;
        for (std::size_t k = 0; k < seg.size(); ++k)
          joined += Cutter::Cut(*g, seg[k].start - (k == 0 ? N : 0), seg[k].end + (k + 1 == seg.size() ? N : 0));
        Add(Strand(joined, s.bMinus), base);
      } else {
        Numbering num{sName, sName.size()};
        for (const Feature &f : grp.seg) Add(Strand(Cutter::Cut(*g, f.start - N, f.end + N), s.bMinus), num.Next(base));
      }
    }
  }
  for (std::string &s : sSeq) std::replace(s.begin(), s.end(), 'T', 'U');
  lNumSeq = static_cast<std::int32_t>(sSeq.size());
  if (lNumSeq == 0) {
    sOut = sReport + "There is no " + c.sExtractWhat + " in " + sGFFFile;
    if (lUnverified > 0)
      sOut += " marked \"=Verified\": \"Verified only\" left out " + std::to_string(lUnverified) + " " +
              c.sExtractWhat + (w == 0 ? "" : lUnverified == 1 ? " line" : " lines") +
              " without it. Untick \"Verified only\" to take them.";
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
