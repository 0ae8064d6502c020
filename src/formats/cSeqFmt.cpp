#include "formats/cSeqFmt.h"

#include "platform/Ui.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <cctype>
#include <cmath>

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
    "*.Ols;*.Olsen,*.PIR,*.NBR;*.NBRF,*.*,*.UNK;*.SCF;*.ABI;*.ALF;*.PLN;*.EXP;*.CTF;*.ZTR,*";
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
    for (std::size_t i = 0; i < lines_.size(); ++i)
      if (!TrimBlanks(lines_[i]).empty()) lines_[k++] = lines_[i];
  }
  const std::string &operator[](std::size_t i) const { return i < lines_.size() ? lines_[i] : empty_; }

private:
  std::vector<std::string> lines_;
  std::string empty_;
};

std::int16_t Guess(const std::string &FileStr) {
  using namespace SeqFmt;
  if (StartsWith(FileStr, ">gnl|UG")) return inUniGene;
  const std::string head5 = Upper(std::string_view(FileStr).substr(0, 5));
  if (head5 == "#MEGA") return inMEGA;
  if (head5 == "#NEXU") return inNEXUS;

  const std::string T = FileStr.substr(0, kSniffLen);
  if (Contains(T, "<?xml")) return inNeXML;
  std::string lower = T;
  for (char &c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (Contains(lower, "pileup")) return inMSF;
  if (Contains(T, "acc:") && Contains(T, "src:")) return inRRNA;

  const SniffLines L(T);
  const std::string &L0 = L[0];
  if (StartsWith(L0, "\\\\\\")) return inPIR;
  if (StartsWith(L0, ";")) return Contains(L0, "Strider") ? inStrider : inIG;
  if (StartsWith(L0, ">")) return (L0.size() >= 4 && L0[3] == ';') ? inNBRF : inFASTA;
  if (StartsWith(L0, "LOCUS")) return inGenBank;
  if (StartsWith(L0, "ID")) return inEMBL;
  if (StartsWith(L0, "Recon") || StartsWith(L0, "Ances") || StartsWith(L0, "PAMP ")) return inRST;
  if (Upper(std::string_view(L0).substr(0, 7)) == "CLUSTAL") return inClustal;
  if (Contains(L0, "MSF")) return inMSF;
  if (LeadingNumber(L0) > 0) {
    // A layout letter after the two numbers (S, I, G) is PAML's alone.
    std::vector<std::string> words;
    std::string w;
    for (char c : L0 + " ") {
      if (c == ' ' || c == '\t') {
        if (!w.empty()) words.push_back(w);
        w.clear();
      } else {
        w.push_back(c);
      }
    }
    if (words.size() >= 3 && words[2].size() == 1 && std::isalpha(static_cast<unsigned char>(words[2][0])))
      return inPAML;
    const std::string_view L1 = TrimBlanks(L[1]);
    if (!Contains(L1, " ")) return inPHYLIP;
    // Interleaved PHYLIP (this program's own output among it) also has a
    // name and residues on line 2, but its first block holds fewer residues
    // than the count line declares, in named lines of equal length. PAML
    // without a layout letter is sequential: such a file cannot be read as
    // PAML, so it is PHYLIP.
    const std::string_view L2 = TrimBlanks(L[2]);
    if (words.size() >= 2 && L2.size() == L1.size() && Contains(L2, " ")) {
      std::int64_t declared = 0;
      bool digits = !words[1].empty() && words[1].size() < 10;
      for (char c : words[1]) {
        if (c < '0' || c > '9') digits = false;
        else declared = declared * 10 + (c - '0');
      }
      std::int64_t residues = 0;
      for (char c : L1.substr(L1.find(' ')))
        if (c != ' ' && c != '\t') ++residues;
      if (digits && residues < declared) return inPHYLIP;
    }
    return inPAML;
  }
  if (LeadingNumber(L[2]) > 0 && LeadingNumber(L[3]) > 0) return inGCG;

  const std::string_view L1 = TrimBlanks(L[1]);
  for (std::size_t pos = 4; pos <= 40; pos += 4)
    if (pos > L1.size() || L1[pos - 1] != ' ') return inUnknown;
  return inFitch;
}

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
                              "\r\n\r\nAre you sure your are right about the file format?";
  if (Ui::MsgBox(sPrompt, Ui::vbYesNo + Ui::vbInformation, "ORVAK") == Ui::vbNo) InSeqFormat = guess;
}
