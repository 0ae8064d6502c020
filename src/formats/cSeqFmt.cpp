#include "formats/cSeqFmt.h"

#include "formats/ReadText.h"
#include "outside/TraceLib.h"

#include "platform/Ui.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <cctype>
#include <cmath>
#include <iterator>

namespace {

// Both lists in code order; the constructor splits them at the commas.
constexpr const char *kInNames =
    "Pearson/FASTA,GenBank,UniGene,EMBL/SwissProt,Clustal,MEGA files,PHYLIP,PAUP/NEXUS,NEXML,PAML,"
    "IntelliGenetics,RST,GCG single sequence format,GCG multiple sequence format,DNA Strider,Fitch,Zuker,"
    "Olsen,PIR/CODATA,NBRF,rRNA from the rRNA WWW server,Trace files,Unknown";
constexpr const char *kInExts =
    "*.FAS;*.FASTA;*.FST;*.FFN;*.ffa;*.fsa;*.faa;*.frn;*.fa;*.fasP,*.GB;*.gbk;*.gp;*.gbff,*.uniq;*.all,"
    "*.EMB;*.EMBL;*.dat;*.SwProt,*.ALN;*.CLU,*.MEG;*.MEGA,*.PHY;*.PHYLIP,*.NEX;*.PAUP;*.NEXUS;*.NX;*.NEX,"
    "*.XML,*.PML;*.Nuc;*.PAML,*.IG,*.RST;*.MP,*.GCG,*.MSF,*.Str;*.Strider,*.Fit;*.Fitch,*.Zuk;*.Zuker,"
    "*.Ols;*.Olsen,*.PIR,*.NBR;*.NBRF,*.*,*.UNK;*.SCF;*.ABI;*.AB1;*.ALF;*.PLN;*.EXP;*.CTF;*.ZTR,*";
constexpr const char *kOutNames = "Pearson/FASTA,MEGA files,PHYLIP,PAUP/NEXUS,NEXML,PAML,"
                                  "GCG multiple sequence format,EMBL/SwissProt,Jorvath's PHYLTEST";
constexpr const char *kOutExts = "*.FAS,*.MEG,*.PHY,*.NEX,*.XML,*.PML,*.MSF,*.EMB,*.QJ";

// The guess looks no further than this into the text.
constexpr std::size_t kSniffLen = 400;

std::vector<std::string> SplitList(const char *sList) {
  std::vector<std::string> items;
  std::int32_t n = 0;
  StrUtil::SplitOnChar(sList, n, items, ",");
  return items;
}

std::string BuildFilter(const std::vector<std::string> &names, const std::vector<std::string> &exts) {
  std::string s;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) s += '|';
    s += names[i] + " (" + exts[i] + ")|" + exts[i];
  }
  return s;
}

const std::string &At(const std::vector<std::string> &v, std::int32_t i, const char *sSource) {
  if (i < 0 || static_cast<std::size_t>(i) >= v.size()) ErrHandler::Raise(ErrHandler::errSubscript, sSource);
  return v[static_cast<std::size_t>(i)];
}

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
bool Contains(std::string_view s, std::string_view p) { return s.find(p) != std::string_view::npos; }

std::string Upper(std::string_view s) {
  std::string r(s);
  for (char &c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

std::string_view TrimBlanks(std::string_view s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The number a line begins with, reading as the classic Val does: blanks,
// tabs and line feeds are skipped wherever they stand, then an optional
// sign, digits with an optional point and an optional exponent; 0 when the
// line does not begin with a number.
double LeadingNumber(std::string_view s) {
  std::string t;
  for (char c : s) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
    t += c;
  }
  std::size_t i = 0;
  double sign = 1;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) sign = t[i++] == '-' ? -1 : 1;
  double v = 0;
  bool any = false;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
    v = v * 10 + (t[i++] - '0');
    any = true;
  }
  if (i < t.size() && t[i] == '.') {
    double scale = 0.1;
    for (++i; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i, scale /= 10) {
      v += (t[i] - '0') * scale;
      any = true;
    }
  }
  if (!any) return 0;
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
    std::size_t j = i + 1;
    int esign = 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) esign = t[j++] == '-' ? -1 : 1;
    int e = 0;
    bool eany = false;
    while (j < t.size() && t[j] >= '0' && t[j] <= '9' && e < 10000) {
      e = e * 10 + (t[j++] - '0');
      eany = true;
    }
    if (eany) v *= std::pow(10.0, esign * e);
  }
  return sign * v;
}

// The lines of the examined text with the non-blank ones moved to the
// front in their order; the positions behind them keep what the split put
// there. Positions the text does not have read as empty lines, so that a
// short file ends in "Unknown" rather than in an error.
class SniffLines {
public:
  explicit SniffLines(std::string sText) {
    const std::string sBreak = StrUtil::GetLineBreak(sText);
    if (sText.empty()) return;
    if (sBreak.empty()) {
      lines_.push_back(sText);
    } else {
      std::size_t start = 0;
      for (;;) {
        const std::size_t p = sText.find(sBreak[0], start);
        if (p == std::string::npos) {
          lines_.push_back(sText.substr(start));
          break;
        }
        lines_.push_back(sText.substr(start, p - start));
        start = p + 1;
      }
    }
    std::size_t k = 0;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      if (TrimBlanks(lines_[i]).empty()) {
        if (k == 1 && i > 0 && !TrimBlanks(lines_[i - 1]).empty()) bBlankAfterFirst_ = true;
        continue;
      }
      lines_[k++] = lines_[i];
    }
  }
  const std::string &operator[](std::size_t i) const { return i < lines_.size() ? lines_[i] : empty_; }
  // Whether an empty line follows the first non-blank line directly.
  bool BlankAfterFirst() const { return bBlankAfterFirst_; }

private:
  std::vector<std::string> lines_;
  std::string empty_;
  bool bBlankAfterFirst_ = false;
};

// Sequencer trace files are binary and carry a signature at a fixed
// place: ABI "ABIF" (at byte 0, or at byte 128 behind a MacBinary
// prefix), SCF ".scf", ZTR its 8-byte magic. Their bytes may hold any
// text further on ("<?xml" in the run settings of a 3730 file), so they
// are recognised before any text rule.
bool HasTraceSignature(std::string_view s) {
  auto At = [&](std::size_t pos, std::string_view sig) {
    return s.size() >= pos + sig.size() && s.substr(pos, sig.size()) == sig;
  };
  return At(0, "ABIF") || At(128, "ABIF") || At(0, ".scf") || At(0, std::string_view("\xaeZTR\r\n\x1a\n", 8));
}

// The trace reader unpacks a gzip-packed trace file, so such a file is a
// trace file too: packed data whose start unpacks to a trace signature, or
// whose start does not unpack at all (damaged, cut short), which the trace
// reader refuses with what is wrong with the packing. Packed data that
// unpacks to anything else (a packed text) is no trace file.
bool IsTraceFile(std::string_view s) {
  if (HasTraceSignature(s)) return true;
  if (TraceLib::PackerName(s) != "gzip") return false;
  std::string plain;
  // The last signature ends at byte 132 ("ABIF" behind a 128-byte prefix).
  return !TraceLib::GunzipStart(s, 132, plain) || HasTraceSignature(plain);
}

std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> words;
  std::size_t p = 0;
  while (p < s.size()) {
    while (p < s.size() && (s[p] == ' ' || s[p] == '\t')) ++p;
    const std::size_t q = p;
    while (p < s.size() && s[p] != ' ' && s[p] != '\t') ++p;
    if (p > q) words.push_back(s.substr(q, p - q));
  }
  return words;
}

bool HasDigit(std::string_view s) {
  for (char c : s)
    if (c >= '0' && c <= '9') return true;
  return false;
}

// A whole number of at most 9 digits (a count or a length of a header);
// -1 for anything else, so that a long run of digits never overflows.
std::int64_t SmallCount(std::string_view w) {
  if (w.empty() || w.size() > 9) return -1;
  std::int64_t v = 0;
  for (char c : w) {
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');
  }
  return v;
}

// The residues of a "name residues" line: its text after the name and the
// blanks that follow it.
std::string_view ResiduesOf(std::string_view line) {
  std::size_t p = line.find(' ');
  if (p == std::string_view::npos) return {};
  while (p < line.size() && (line[p] == ' ' || line[p] == '\t')) ++p;
  return line.substr(p);
}

// After a count line: PHYLIP or PAML. L1 and L2 are the next two
// non-blank lines, untrimmed; bBlankAfterCount tells whether an empty line
// follows the count line.
std::int16_t GuessCountedLayout(const std::vector<std::string_view> &head, std::string_view L1raw,
                                std::string_view L2raw, bool bBlankAfterCount) {
  using namespace SeqFmt;
  // A layout letter after the two numbers (S, I, G) is PAML's alone.
  if (head.size() >= 3 && head[2].size() == 1 && std::isalpha(static_cast<unsigned char>(head[2][0]))) return inPAML;
  const std::string_view L1 = TrimBlanks(L1raw), L2 = TrimBlanks(L2raw);
  // A name on a line of its own. PAML's name-line layout sets the names
  // apart by empty lines (as PAML's own examples and our writer do) and may
  // number its residue lines at their ends ("...CATTACTATT      60");
  // PHYLIP never has numbers among its residues.
  if (!Contains(L1, " ")) {
    const std::vector<std::string_view> w2 = Words(L2);
    const bool bNumbered = w2.size() >= 2 && w2.back().find_first_not_of("0123456789") == std::string_view::npos;
    return (bNumbered || (bBlankAfterCount && !L1.empty())) ? inPAML : inPHYLIP;
  }
  // Interleaved PHYLIP (this program's own output among it) also has a
  // name and residues on line 2, but in named lines of equal length that
  // hold fewer residues than the count line declares, or, in a file of one
  // block, all of them without a blank behind a name field of at least 10
  // characters (PAML sets a name off by two blanks only).
  const std::int64_t declared = head.size() >= 2 ? SmallCount(head[1]) : -1;
  if (declared > 0 && (L2.empty() || (L2.size() == L1.size() && Contains(L2, " ")))) {
    const std::string_view res1 = ResiduesOf(L1);
    std::int64_t residues = 0;
    for (char c : res1)
      if (c != ' ' && c != '\t') ++residues;
    if (residues < declared) return inPHYLIP;
    // The residues behind a name field of 10 characters (a strict name
    // may hold blanks), or behind a name and the blanks after it.
    const std::string_view strict = L1.size() > 10 ? TrimBlanks(L1.substr(10)) : std::string_view();
    for (const std::string_view res : {strict, res1})
      if (!res.empty() && res.data() - L1.data() >= 10 && static_cast<std::int64_t>(res.size()) == declared &&
          !Contains(res, " "))
        return inPHYLIP;
  }
  // Strict PHYLIP glues a 10-character name to the residues, which may be
  // grouped by single blanks ("human_mitoAAGCTTCACC GGCGCAGTCA"); PAML
  // separates a name from its residues by at least two blanks.
  const std::size_t b = L1.find(' ');
  if (b > 10 && b + 1 < L1.size() && L1[b + 1] != ' ' && !HasDigit(L1.substr(10, b - 10))) return inPHYLIP;
  // PAML without a layout letter is otherwise sequential: a file that
  // cannot be read as PAML is PHYLIP.
  return inPAML;
}

// A GCG header line: the name, "Length:", "Check:" and the two dots that
// end it.
bool IsGCGHeaderLine(std::string_view l) {
  const std::string_view t = TrimBlanks(l);
  return t.size() >= 2 && t.substr(t.size() - 2) == ".." && Contains(t, "Check:");
}

std::int16_t Guess(const std::string &sFile) {
  using namespace SeqFmt;
  if (IsTraceFile(sFile)) return inTrace;
  // A text saved with a byte-order mark is guessed from what follows it.
  const std::string_view FileStr = ReadText::SkipUtf8Bom(sFile);
  if (StartsWith(FileStr, ">gnl|UG")) return inUniGene;
  const std::string head5 = Upper(FileStr.substr(0, 5));
  if (head5 == "#MEGA") return inMEGA;
  if (head5 == "#NEXU") return inNEXUS;

  const std::string T(FileStr.substr(0, kSniffLen));
  if (Contains(T, "<?xml")) return inNeXML;
  std::string lower = T;
  for (char &c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (Contains(lower, "pileup")) return inMSF;
  if (Contains(T, "acc:") && Contains(T, "src:")) return inRRNA;

  const SniffLines L(T);
  const std::string &L0 = L[0];
  // GCG 9 files begin with a line naming their kind.
  if (StartsWith(L0, "!!NA_MULTIPLE_ALIGNMENT") || StartsWith(L0, "!!AA_MULTIPLE_ALIGNMENT")) return inMSF;
  if (StartsWith(L0, "!!NA_SEQUENCE") || StartsWith(L0, "!!AA_SEQUENCE")) return inGCG;
  // PIR in its NBRF transfer form begins with "\\\", CODATA with ENTRY.
  if (StartsWith(L0, "\\\\\\") || StartsWith(L0, "ENTRY ")) return inPIR;
  if (StartsWith(L0, ";")) return Contains(L0, "Strider") ? inStrider : inIG;
  if (StartsWith(L0, ">")) return (L0.size() >= 4 && L0[3] == ';') ? inNBRF : inFASTA;
  if (StartsWith(L0, "LOCUS")) return inGenBank;
  if (StartsWith(L0, "ID")) return inEMBL;
  if (StartsWith(L0, "Recon") || StartsWith(L0, "Ances") || StartsWith(L0, "PAMP ")) return inRST;
  // PAML's baseml and codeml write their reconstruction report (the file
  // rst) under a line "Supplemental results for BASEML" or "... CODEML",
  // with "Ancestral reconstruction by ..." a few lines further on.
  if (StartsWith(L0, "Supplemental results for")) return inRST;
  for (std::size_t i = 1; i < 6; ++i)
    if (StartsWith(L[i], "Ancestral reconstruction by")) return inRST;
  if (Upper(std::string_view(L0).substr(0, 7)) == "CLUSTAL") return inClustal;
  // MUSCLE's Clustal output (-clw) names MUSCLE in its header.
  if (StartsWith(L0, "MUSCLE (") && Contains(L0, "multiple sequence alignment")) return inClustal;
  if (Contains(L0, "MSF")) return inMSF;
  if (LeadingNumber(L0) > 0) return GuessCountedLayout(Words(L0), L[1], L[2], L.BlankAfterFirst());
  if (LeadingNumber(L[2]) > 0 && LeadingNumber(L[3]) > 0) return inGCG;
  for (std::size_t i = 0; i < 4; ++i)
    if (IsGCGHeaderLine(L[i])) return inGCG;

  const std::string_view L1 = TrimBlanks(L[1]);
  for (std::size_t pos = 4; pos <= 40; pos += 4)
    if (pos > L1.size() || L1[pos - 1] != ' ') return inUnknown;
  return inFitch;
}

// Whether a line of the text (the first behind a byte-order mark
// included) begins with ">": the only place a FASTA record can begin.
bool HasRecordStart(std::string_view s) {
  s = ReadText::SkipUtf8Bom(s);
  return (!s.empty() && s[0] == '>') || Contains(s, "\n>") || Contains(s, "\r>");
}

bool HasGCGHeaderLine(std::string_view s) {
  for (const std::string_view line : ReadText::SplitLines(s))
    if (IsGCGHeaderLine(line)) return true;
  return false;
}

// A file of each format, and what gives it away, for the message that
// names a file's format; in input-format code order up to rRNA (Fitch,
// Zuker and Olsen are never named: the guess is never sure of them).
struct FormatWords {
  const char *noun, *why;
};
constexpr FormatWords kFormatWords[] = {
    {"a FASTA file", "its records begin with \">\""},
    {"a GenBank file", "it begins with LOCUS"},
    {"a UniGene file", "it begins with >gnl|UG"},
    {"an EMBL/SwissProt file", "it begins with ID"},
    {"a Clustal file", "it begins with CLUSTAL"},
    {"a MEGA file", "it begins with #MEGA"},
    {"a PHYLIP file", "it begins with the numbers of sequences and sites"},
    {"a PAUP/NEXUS file", "it begins with #NEXUS"},
    {"a NeXML file", "it holds <?xml"},
    {"a PAML file", "it begins with the numbers of sequences and sites"},
    {"an IntelliGenetics file", "it begins with \";\""},
    {"a PAML reconstruction (rst) file", "its first lines show it"},
    {"a GCG file", "its header line shows it"},
    {"a GCG multiple sequence (MSF) file", "its header shows it"},
    {"a DNA Strider file", "it begins with a \"; DNA Strider\" line"},
    {nullptr, nullptr},
    {nullptr, nullptr},
    {nullptr, nullptr},
    {"a PIR/CODATA file", "it begins with \"\\\\\\\" or ENTRY"},
    {"an NBRF file", "its records begin with \">P1;\" and the like"},
    {"an rRNA file of the rRNA server", "it holds \"acc:\" and \"src:\""},
};

} // namespace

cSeqFmt::cSeqFmt()
    : inName_(SplitList(kInNames)), inExt_(SplitList(kInExts)), outName_(SplitList(kOutNames)),
      outExt_(SplitList(kOutExts)) {
  inFilter_ = BuildFilter(inName_, inExt_);
  outFilter_ = BuildFilter(outName_, outExt_);
}

std::string cSeqFmt::InSeqFmt(std::int32_t index) const { return At(inName_, index, "cSeqFmt.InSeqFmt"); }
std::string cSeqFmt::InFileExt(std::int32_t index) const { return At(inExt_, index, "cSeqFmt.InFileExt"); }
std::string cSeqFmt::OutSeqFmt(std::int32_t index) const { return At(outName_, index, "cSeqFmt.OutSeqFmt"); }
std::string cSeqFmt::OutFileExt(std::int32_t index) const { return At(outExt_, index, "cSeqFmt.OutFileExt"); }

void cSeqFmt::GetFileTypeStr(const std::string &FileStr, std::int16_t &InFileType) const {
  InFileType = Guess(FileStr);
}

void cSeqFmt::ValidateSeqFmtStr(const std::string &FileStr, std::int16_t &InSeqFormat) const {
  std::int16_t guess = 0;
  GetFileTypeStr(FileStr, guess);
  if (InSeqFormat == SeqFmt::inUnknown) {
    InSeqFormat = guess;
    return;
  }
  if (guess == InSeqFormat || guess == SeqFmt::inGenBank) return;
  const std::string sPrompt = "You have asked to read in the following format:\r\n\r\n" + InSeqFmt(InSeqFormat) +
                              "\r\n\r\nThe file might be in a different format:\r\n\r\n" + InSeqFmt(guess) +
                              "\r\n\r\nAre you sure you are right about the file format?";
  if (Ui::MsgBox(sPrompt, Ui::vbYesNo + Ui::vbInformation, "ORVAK") == Ui::vbNo) InSeqFormat = guess;
}

bool cSeqFmt::IsPlainlyOtherFormat(const std::string &FileStr, std::int16_t InSeqFormat,
                                   std::int16_t &InFileType) const {
  using namespace SeqFmt;
  InFileType = Guess(FileStr);
  const std::int16_t guess = InFileType;
  if (InSeqFormat == inUnknown || guess == InSeqFormat) return false;
  if (guess == inFitch || guess == inUnknown || guess == inTrace) return false;
  if (guess == inGenBank) return !(InSeqFormat == inGCG && HasGCGHeaderLine(FileStr));
  // The FASTA reader finds nothing in a text without a record start; one
  // with a record start is asked about (ValidateSeqFmtStr).
  return InSeqFormat == inFASTA && !HasRecordStart(FileStr);
}

std::string cSeqFmt::OtherFormatText(std::int16_t InFileType) const {
  if (InFileType < 0 || static_cast<std::size_t>(InFileType) >= std::size(kFormatWords) ||
      !kFormatWords[InFileType].noun)
    return {};
  const FormatWords &w = kFormatWords[InFileType];
  return std::string("The file is ") + w.noun + " (" + w.why + "): open it with the file type \"" +
         InSeqFmt(InFileType) + "\".";
}
