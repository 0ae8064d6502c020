#include "likelihood/PamlFrontEnd.h"

#include "formats/SeqUtilDepend.h"
#include "formats/WriteSeq.h"
#include "formats/cSeqFmt.h"

#include "util/StrUtil.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <filesystem>

namespace PamlFrontEnd {

namespace {

std::string Trim(std::string_view s) {
  auto b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  auto e = s.find_last_not_of(" \t\r");
  return std::string(s.substr(b, e - b + 1));
}

std::string Line(const char *key, const std::string &value) { return fmt::format("{:>13} = {}\n", key, value); }

// The leading number of a text rounded to a 16-bit integer (halves to
// even); 0 when the text does not start with one.
int LeadingInt(const std::string &s) {
  std::size_t n = 0;
  double d = 0;
  try {
    d = std::stod(s, &n);
  } catch (...) {
    return 0;
  }
  d = std::nearbyint(d);
  if (!(d >= -32768 && d <= 32767)) return 0;
  return static_cast<int>(d);
}

bool Number(const std::string &s, double &d) { return StrUtil::ReadNumber(s, d); }

bool NcatG(const std::string &s, int &n) {
  double d = 0;
  if (!Number(s, d)) return false;
  d = std::nearbyint(d);
  if (d < -32768 || d > 32767) return false;
  n = std::min(static_cast<int>(d), 16);
  return true;
}

std::string Dashes() { return std::string(70, '-'); }

// The value of a parameter that is either fixed or estimated from a start
// value (kappa, omega, alpha); false with the box named in sError when the
// box in use holds no number.
bool FixedOrInitial(bool bFix, const std::string &sFixed, const std::string &sInitial, const char *sParam,
                    double &d, std::string &sError) {
  if (Number(bFix ? sFixed : sInitial, d)) return true;
  sError = std::string(bFix ? "txtFixed" : "txtInitial") + sParam;
  return false;
}

bool LoadFileKey(const std::string &k, const std::string &v, FileCaptions &files) {
  if (k == "seqfile") files.sSeqFile = v;
  else if (k == "outfile") files.sOutFile = v;
  else if (k == "treefile") files.sTreeFile = v;
  else return false;
  return true;
}

// The keys baseml's and codeml's control files read alike.
template <class Options>
bool LoadSharedKey(const std::string &k, const std::string &v, Options &o, FileCaptions &files) {
  if (LoadFileKey(k, v, files)) return true;
  if (k == "verbose") o.bDetailed = v == "1";
  else if (k == "fix_alpha") o.bFixAlpha = v == "1";
  else if (k == "alpha") (o.bFixAlpha ? o.sFixedAlpha : o.sInitialAlpha) = v;
  else if (k == "Malpha") o.bMAlpha = LeadingInt(v) != 0;
  else if (k == "getSE") o.bGetSE = LeadingInt(v) != 0;
  else if (k == "RateAncestor") o.bGetAnc = LeadingInt(v) != 0;
  else if (k == "ncatG") o.sNcatG = v;
  else if (k == "method") o.bOneByOne = v != "0";
  else return false;
  return true;
}

template <class Options> bool LoadKappaKey(const std::string &k, const std::string &v, Options &o) {
  if (k == "fix_kappa") o.bFixKappa = v == "1";
  else if (k == "kappa") (o.bFixKappa ? o.sFixedKappa : o.sInitialKappa) = v;
  else return false;
  return true;
}

} // namespace

std::vector<std::pair<std::string, std::string>> ParseCtlKeys(const std::string &sText) {
  std::vector<std::pair<std::string, std::string>> v;
  std::size_t start = 0;
  while (start <= sText.size()) {
    std::size_t e = sText.find_first_of("\r\n", start);
    std::string_view line(sText.data() + start, (e == std::string::npos ? sText.size() : e) - start);
    auto eq = line.find('=');
    if (eq != std::string_view::npos) {
      std::string key = Trim(line.substr(0, eq));
      std::string val = Trim(line.substr(eq + 1));
      auto blank = val.find_first_of(" \t");
      if (blank != std::string::npos) val.resize(blank);
      v.emplace_back(key, val);
    }
    if (e == std::string::npos) break;
    start = e + 1;
  }
  return v;
}

const std::vector<std::string> &BasemlModels() {
  static const std::vector<std::string> v = {"JC69", "K80", "F81", "F84", "HKY85", "TN93", "REV", "UNREST"};
  return v;
}

int BasemlModelCode(int iPos) {
  if (iPos < 0 || iPos > 7) return -1;
  return iPos <= 4 ? iPos : iPos + 1;
}

int BasemlModelPos(int iCode) {
  if (iCode >= 0 && iCode <= 4) return iCode;
  if (iCode >= 6 && iCode <= 8) return iCode - 1;
  return -1;
}

bool BasemlCtlText(const BasemlOptions &o, const std::string &sSeqFile, const std::string &sOutFile,
                   const std::string &sTreeFile, std::string &sText, std::string &sError) {
  double kappa = 0, alpha = 0;
  int ncat = 0;
  if (!FixedOrInitial(o.bFixKappa, o.sFixedKappa, o.sInitialKappa, "Kappa", kappa, sError) ||
      !FixedOrInitial(o.bFixAlpha, o.sFixedAlpha, o.sInitialAlpha, "Alpha", alpha, sError))
    return false;
  if (!NcatG(o.sNcatG, ncat)) {
    sError = "txtncatG";
    return false;
  }
  std::string s;
  s += Line("seqfile", sSeqFile);
  s += Line("outfile", sOutFile);
  s += Line("treefile", sTreeFile);
  s += Line("noisy", std::to_string(o.iNoisy));
  s += Line("verbose", o.bDetailed ? "1" : "0");
  s += Line("runmode", std::to_string(o.iRunmode));
  s += Line("model", std::to_string(BasemlModelCode(o.iModel)));
  s += Line("Mgene", std::to_string(o.iMgene));
  s += Line("fix_kappa", o.bFixKappa ? "1" : "0");
  s += Line("kappa", fmt::format("{}", kappa));
  s += Line("fix_alpha", o.bFixAlpha ? "1" : "0");
  s += Line("alpha", fmt::format("{}", alpha));
  s += Line("Malpha", o.bMAlpha ? "1" : "0");
  s += Line("ncatG", std::to_string(ncat));
  s += Line("clock", std::to_string(o.iClock));
  s += Line("nhomo", std::to_string(o.iNHomo));
  s += Line("getSE", o.bGetSE ? "1" : "0");
  s += Line("RateAncestor", o.bGetAnc ? "1" : "0");
  s += Line("method", o.bOneByOne ? "1" : "0");
  s += Line("cleandata", o.bCleanData ? "1" : "0");
  sText = std::move(s);
  return true;
}

void LoadBasemlCtl(const std::string &sText, BasemlOptions &o, FileCaptions &files) {
  for (const auto &[k, v] : ParseCtlKeys(sText)) {
    if (LoadSharedKey(k, v, o, files) || LoadKappaKey(k, v, o)) continue;
    if (k == "noisy") o.iNoisy = LeadingInt(v) == 9 ? 3 : LeadingInt(v);
    else if (k == "runmode") o.iRunmode = LeadingInt(v);
    else if (k == "model") o.iModel = BasemlModelPos(LeadingInt(v));
    else if (k == "Mgene") o.iMgene = LeadingInt(v);
    else if (k == "clock") o.iClock = LeadingInt(v);
    else if (k == "nhomo") o.iNHomo = LeadingInt(v);
  }
}

bool PampCtlText(const PampOptions &o, const std::string &sSeqFile, const std::string &sOutFile,
                 const std::string &sTreeFile, std::string &sText, std::string &sError) {
  int ncat = 0;
  if (!NcatG(o.sNcatG, ncat)) {
    sError = "txtncatG";
    return false;
  }
  sText = Line("seqfile", sSeqFile) + Line("outfile", sOutFile) + Line("treefile", sTreeFile) + "\n" +
          Line("seqtype", std::to_string(o.iSeqtype)) + Line("ncatG", std::to_string(ncat)) +
          Line("nhomo", std::to_string(o.iNHomo));
  return true;
}

void LoadPampCtl(const std::string &sText, PampOptions &o, FileCaptions &files) {
  for (const auto &[k, v] : ParseCtlKeys(sText)) {
    if (LoadFileKey(k, v, files)) continue;
    if (k == "seqtype") o.iSeqtype = LeadingInt(v);
    else if (k == "ncatG") o.sNcatG = v;
    else if (k == "nhomo") o.iNHomo = LeadingInt(v);
  }
}

const std::vector<std::string> &AARateFiles() {
  static const std::vector<std::string> v = {"dayhoff.dat", "jones.dat", "wag.dat", "mtmam.dat", "your own"};
  return v;
}

std::string FindAARateDir() {
  std::vector<std::string> cands;
  const std::string sExe = PamlRun::FindPamlProgram("codeml");
  if (!sExe.empty()) {
    const std::string bin = sExe.substr(0, sExe.rfind('/'));
    const std::string up = bin.substr(0, bin.rfind('/'));
    cands = {up + "/dat", up + "/data/dat"};
  }
  cands.push_back("/usr/lib/paml/data/dat");
  cands.push_back("/usr/share/paml/dat");
  for (const auto &c : cands)
    if (std::filesystem::is_regular_file(c + "/wag.dat")) return c;
  return {};
}

bool CodemlCtlText(const CodemlOptions &o, const std::string &sSeqFile, const std::string &sOutFile,
                   const std::string &sTreeFile, const std::string &sRateFileValue, std::string &sText,
                   std::string &sError) {
  double kappa = 0, omega = 0, alpha = 0;
  int ncat = 0;
  if (!o.bAA && (!FixedOrInitial(o.bFixKappa, o.sFixedKappa, o.sInitialKappa, "Kappa", kappa, sError) ||
                  !FixedOrInitial(o.bFixOmega, o.sFixedOmega, o.sInitialOmega, "Omega", omega, sError)))
    return false;
  if (!FixedOrInitial(o.bFixAlpha, o.sFixedAlpha, o.sInitialAlpha, "Alpha", alpha, sError)) return false;
  if (!NcatG(o.sNcatG, ncat)) {
    sError = "txtncatG";
    return false;
  }
  const std::string sRun = o.iRunmode == 5 ? "-2" : std::to_string(o.iRunmode);
  const std::string sDist = o.iAADist == 7 ? "+" : (o.iAADist == 8 ? "-" : std::to_string(o.iAADist));
  std::string s;
  s += "      seqfile = " + sSeqFile + "\n";
  s += "      outfile = " + sOutFile + "\n";
  s += "     treefile = " + sTreeFile + "\n";
  s += "        noisy = " + std::to_string(o.iNoisy) + "\n";
  s += "      verbose = " + std::string(o.bDetailed ? "1" : "0") + "\n";
  s += "      runmode = " + sRun + "\n";
  if (!o.bAA) {
    s += "      seqtype = 1\n";
    s += "    CodonFreq = " + std::to_string(o.iCodonFreq) + "\n";
    s += "      aaDist = " + sDist + "\n";
    s += "      aaRatefile = \n";
    s += "      model = " + std::to_string(o.iModel) + "\n";
    s += "      NSsites = " + std::to_string(o.iNSsites) + "\n";
    s += "      icode = " + std::to_string(o.iIcode) + "\n";
    s += "        Mgene = " + std::to_string(o.iMgene) + "\n";
    s += "    fix_kappa = " + std::string(o.bFixKappa ? "1" : "0") + "\n";
    s += "        kappa = " + fmt::format("{}", kappa) + "\n";
    s += "    fix_omega = " + std::string(o.bFixOmega ? "1" : "0") + "\n";
    s += "        omega = " + fmt::format("{}", omega) + "\n";
  } else {
    s += "      seqtype = 2\n";
    s += "      aaDist = " + sDist + "\n";
    s += "      aaRatefile = " + sRateFileValue + "\n";
    s += "      model = " + std::to_string(o.iModel) + "\n";
    s += "        Mgene = " + std::to_string(o.iMgene) + "\n";
  }
  s += "    fix_alpha = " + std::string(o.bFixAlpha ? "1" : "0") + "\n";
  s += "        alpha = " + fmt::format("{}", alpha) + "\n";
  s += "       Malpha = " + std::string(o.bMAlpha ? "1" : "0") + "\n";
  s += "        ncatG = " + std::to_string(ncat) + "\n";
  s += "        clock = " + std::to_string(o.iClock) + "\n";
  s += "        getSE = " + std::string(o.bGetSE ? "1" : "0") + "\n";
  s += " RateAncestor = " + std::string(o.bGetAnc ? "1" : "0") + "\n";
  s += "       method = " + std::string(o.bOneByOne ? "1" : "0") + "\n";
  sText = std::move(s);
  return true;
}

void LoadCodemlCtl(const std::string &sText, CodemlOptions &o, FileCaptions &files) {
  auto pos = [](const std::string &v, int iMax, int iOld) {
    const int n = LeadingInt(v);
    return n >= 0 && n <= iMax ? n : iOld; // a value naming no item leaves the choice
  };
  const int iLastModel = o.bAA ? 9 : 2;
  for (const auto &[k, v] : ParseCtlKeys(sText)) {
    if (LoadSharedKey(k, v, o, files)) continue;
    if (k == "noisy") o.iNoisy = LeadingInt(v) > 3 ? 3 : pos(v, 3, o.iNoisy);
    else if (k == "runmode") o.iRunmode = LeadingInt(v) == -2 ? 5 : pos(v, 5, o.iRunmode);
    else if (k == "aaDist") o.iAADist = v == "+" ? 7 : (v == "-" ? 8 : pos(v, 8, o.iAADist));
    else if (k == "model") o.iModel = pos(v, iLastModel, o.iModel);
    else if (k == "Mgene") o.iMgene = pos(v, o.bAA ? 1 : 4, o.iMgene);
    else if (k == "clock") o.iClock = pos(v, 3, o.iClock);
    else if (!o.bAA) {
      if (LoadKappaKey(k, v, o)) continue;
      if (k == "CodonFreq") o.iCodonFreq = pos(v, 3, o.iCodonFreq);
      else if (k == "NSsites") o.iNSsites = pos(v, 13, o.iNSsites);
      else if (k == "icode") o.iIcode = pos(v, 10, o.iIcode);
      else if (k == "fix_omega") o.bFixOmega = v == "1";
      else if (k == "omega") (o.bFixOmega ? o.sFixedOmega : o.sInitialOmega) = v;
    } else if (k == "aaRatefile") {
      std::string lower = v;
      for (char &c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      for (const auto &item : AARateFiles())
        if (item == lower) {
          o.sAARatefile = item;
          break;
        }
    }
  }
}

std::string SeqText(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
                    std::int32_t lNumSeq, std::int32_t lSeqLen, std::string *pNameNote) {
  const SeqUtilDepend::FileNames names = SeqUtilDepend::NamesForFormat(SeqFmt::outPAML, sSeqName, lNumSeq);
  if (pNameNote) *pNameNote = names.sNote;
  std::string s;
  ReadSeq::WritePAML(s, sSeq, names.sName, lNumSeq, lSeqLen, true);
  std::string r;
  r.reserve(s.size());
  for (char c : s)
    if (c != '\r') r += c;
  return r;
}

bool Run(const RunRequest &req, std::string &sReport) {
  PamlRun::Request r;
  r.sProgram = req.sProgram;
  // pamp reads only its default control file name, so every program gets
  // its own default name.
  const auto slash = req.sProgram.rfind('/');
  r.sControlName = (slash == std::string::npos ? req.sProgram : req.sProgram.substr(slash + 1)) + ".ctl";
  r.sControlText = req.sCtlText;
  r.inputs.push_back({kSeqName, req.sSeqText});
  if (!req.sTreeText.empty()) r.inputs.push_back({kTreeName, req.sTreeText});
  r.inputs.insert(r.inputs.end(), req.extra.begin(), req.extra.end());
  r.required = {kOutName};
  r.onOutput = req.onOutput;
  r.cancelRequested = req.cancelRequested;
  PamlRun::Result res = PamlRun::Run(r);
  if (res.bOk) {
    sReport = (res.sLetterNote.empty() ? std::string() : res.sLetterNote + "\n\n") + res.File(kOutName);
    return true;
  }
  const std::string sOut = res.HasFile(kOutName) ? res.File(kOutName) : std::string();
  sReport = "Running " + req.sTitle + " failed.\n" + res.sError + "\n" +
            "Attached please find the control file, the sequence file and probably wrong output:\n\n" +
            "Control file:\n" + Dashes() + "\n" + req.sCtlText + "\n" + Dashes() + "\n" + "Sequence file:\n" +
            Dashes() + "\n" + req.sSeqText + "\n" + Dashes() + "\n" + "Output:\n" + Dashes() + "\n" + sOut;
  return false;
}

} // namespace PamlFrontEnd
