#include "simulation/mEvolverSimu.h"

#include "likelihood/PamlRun.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <string_view>

namespace mEvolverSimu {

namespace {

constexpr const char *kRateFile = "aa.dat";

// PAML's base order T C A G as indices into A C G U.
constexpr int kTCAG[4] = {3, 1, 0, 2};

std::string G(double d) { return StrUtil::FormatGeneral(d); }

std::string SizeLine(const SimRequest &r, std::int32_t lSites) {
  return std::to_string(r.lNumSeq) + " " + std::to_string(lSites) + " " + std::to_string(r.lNumSet) + "\n";
}

// Time allowed for a run: evolver's work grows with sites x sequences.
std::chrono::milliseconds Limit(const SimRequest &r) {
  const double cells = static_cast<double>(r.lNumSet) * r.lNumSeq * std::max(r.lSeqLen, 1);
  return ProcessRunner::LimitForWork(cells * 0.01);
}

bool RunEvolver(const char *sOption, const SimRequest &r, std::string sCtl, std::vector<PamlRun::InputFile> inputs,
                std::int32_t lSites, bool bNuc, std::string &sResult, std::string &sErr, const RunnerFn &runner) {
  PamlRun::Request req;
  req.sProgram = kEvolverPath;
  req.leadingArgs = {sOption};
  // evolver's own control file names: option 7 reads MCaa.dat whatever it
  // is given, so every kind uses its default name.
  req.sControlName = sOption[0] == '5' ? "MCbase.dat" : sOption[0] == '6' ? "MCcodon.dat" : "MCaa.dat";
  req.sControlText = std::move(sCtl);
  req.inputs = std::move(inputs);
  req.required = {"mc.paml"};
  req.timeout = Limit(r);
  req.runner = runner;
  const PamlRun::Result res = PamlRun::Run(req);
  if (!res.bOk) {
    sErr = res.sError;
    return false;
  }
  return ReadMcPaml(res.File("mc.paml"), r.lNumSet, r.lNumSeq, lSites, bNuc, sResult, sErr);
}

} // namespace

std::string GammaSiteLimitProblem(const SimRequest &r, bool bGammaKind) {
  if (!bGammaKind || !(r.dAlpha > 0) || r.lNumCat < 2 || r.lSeqLen <= kMaxDiscreteGammaSites) return {};
  const std::string sMax = std::to_string(kMaxDiscreteGammaSites);
  return "PAML's evolver simulates at most " + sMax +
         " sites per data set with gamma rates in 2 or more categories, and the sequence length is " +
         std::to_string(r.lSeqLen) + ". Please type in a sequence length of at most " + sMax +
         ", or set N. Category to 0 or 1 (rates from the continuous gamma) or alpha to 0 (one rate for all "
         "sites).";
}

std::uint32_t OddSeed(std::uint32_t uSeed) { return (uSeed % 1000000000u) | 1u; }

std::string MakeBaseCtlText(const SimRequest &r) {
  // evolver numbers TN93 6 and REV 7, one above the models here.
  const int iModel = r.iNucModel >= 5 ? r.iNucModel + 1 : r.iNucModel;
  const bool bNoKappa = r.iNucModel == 0 || r.iNucModel == 2;
  const bool bEqualFreq = r.iNucModel == 0 || r.iNucModel == 1;
  std::string sKappa;
  if (r.iNucModel == 5)
    sKappa = G(r.dKappa) + " " + G(r.dKappa);
  else if (r.iNucModel == 6) // REV rates TC TA TG CA CG, AG = 1
    sKappa = "1 " + G(1 / r.dKappa) + " " + G(1 / r.dKappa) + " " + G(1 / r.dKappa) + " " + G(1 / r.dKappa);
  else
    sKappa = bNoKappa ? "1" : G(r.dKappa);
  std::string sFreq;
  for (int k = 0; k < 4; ++k)
    sFreq += (k ? " " : "") + StrUtil::FormatDecimals(bEqualFreq ? 0.25 : r.dNucFreq[kTCAG[k]], 5);
  std::string s = "0\n" + std::to_string(OddSeed(r.uSeed)) + "\n" + SizeLine(r, r.lSeqLen);
  s += G(r.dTreeLen) + "\n" + r.sTree + "\n" + std::to_string(iModel) + "\n" + sKappa + "\n";
  s += G(r.dAlpha) + " " + std::to_string(r.lNumCat) + "\n" + sFreq + "\n T    C    A    G\n";
  return s;
}

int EvolverGeneticCode(std::int32_t lNCBITable) {
  switch (lNCBITable) {
  case 1:
  case 11: // the bacterial code differs from the standard one in its starts only
    return 0;
  case 2: return 1;
  case 3: return 2;
  case 4: return 3;
  case 5: return 4;
  case 6: return 5;
  case 9: return 6;
  case 10: return 7;
  case 12: return 8;
  case 13: return 9;
  case 15: return 10;
  default: return -1;
  }
}

std::array<double, 64> SenseCodonFreq(const std::array<double, 64> &dFreq, const std::string &sCodonAA) {
  std::array<double, 64> out{};
  double sum = 0;
  for (std::size_t i = 0; i < 64; ++i)
    if (i < sCodonAA.size() && sCodonAA[i] != '*' && dFreq[i] > 0) sum += dFreq[i];
  if (sum <= 0) return out;
  for (std::size_t i = 0; i < 64; ++i)
    if (i < sCodonAA.size() && sCodonAA[i] != '*' && dFreq[i] > 0) out[i] = dFreq[i] / sum;
  return out;
}

std::string MakeCodonCtlText(const SimRequest &r, std::string &sErr) {
  const int iCode = EvolverGeneticCode(r.lNCBITable);
  if (iCode < 0) {
    sErr = "The simulator has no codon table for the genetic code of NCBI table " + std::to_string(r.lNCBITable) +
           ". Codon sequences can be simulated under NCBI tables 1-6, 9-13 and 15.";
    return {};
  }
  const std::array<double, 64> f = SenseCodonFreq(r.dCodFreq, r.sCodonAA);
  std::string s = "0\n" + std::to_string(OddSeed(r.uSeed)) + "\n" + SizeLine(r, r.lSeqLen / 3) + "\n";
  s += G(r.dTreeLen) + "\n" + r.sTree + "\n\n" + G(r.dOmega) + "\n" + G(r.dKappa) + "\n";
  for (int k = 0; k < 64; ++k) {
    const int idx = 16 * kTCAG[k / 16] + 4 * kTCAG[(k / 4) % 4] + kTCAG[k % 4];
    s += StrUtil::FormatNumWidth(f[static_cast<std::size_t>(idx)], 11, 8);
    if (k % 4 == 3) s += "\n";
  }
  s += "\n" + std::to_string(iCode) + "\n";
  return s;
}

std::string MakeAACtlText(const SimRequest &r, const std::string &sRateFileName) {
  std::string sTree = r.sTree;
  const auto semi = sTree.rfind(';');
  if (semi != std::string::npos) sTree.resize(semi + 1);
  std::string s = "0\n" + std::to_string(OddSeed(r.uSeed)) + "\n" + SizeLine(r, r.lSeqLen) + "\n";
  s += G(r.dTreeLen) + "\n" + sTree + "\n\n";
  s += StrUtil::FormatNumWidth(r.dAlpha, 4, 2) + " " + std::to_string(r.lNumCat) + "\n";
  s += std::to_string(r.iAAModel) + (r.iAAModel >= 2 ? " " + sRateFileName : std::string()) + "\n\n";
  for (int k = 0; k < 20; ++k) {
    s += StrUtil::FormatNumWidth(r.dAAFreq[static_cast<std::size_t>(k)], 7, 4);
    if (k == 9 || k == 19) s += "\n";
  }
  s += " A R N D C Q E G H I\n L K M F P S T W Y V";
  return s;
}

std::string AARateFileName(std::uint8_t iMatrix) {
  switch (iMatrix) {
  case 0: return "dayhoff.dat";
  case 1: return "wag.dat";
  case 2: return "jones.dat";
  default: return "mtmam.dat";
  }
}

std::string GetAARateText(std::uint8_t iMatrix, std::string &sErr) {
  const std::string sPath = std::string(kPamlDatDir) + "/" + AARateFileName(iMatrix);
  std::optional<OrvakError> err;
  std::string s = FileUtil::GetFileText(sPath, &err);
  if (err || s.empty()) {
    sErr = "The amino-acid rate file " + sPath + " could not be read. Install the Debian package paml.";
    return {};
  }
  return StrUtil::UnifyToLF(s);
}

bool ReadMcPaml(const std::string &sText, std::int32_t lNumSet, std::int32_t lNumSeq, std::int32_t lLen, bool bNuc,
                std::string &sOut, std::string &sErr) {
  sOut.clear();
  const std::size_t nSeq = static_cast<std::size_t>(std::max(lNumSeq, 0));
  const std::size_t nLen = static_cast<std::size_t>(std::max(lLen, 0));
  sOut.reserve(static_cast<std::size_t>(std::max(lNumSet, 0)) * nSeq * (nLen + 1));
  std::vector<std::string> set(nSeq);
  std::int32_t lSets = 0;
  std::size_t nFilled = 0;
  auto flush = [&]() -> bool {
    for (std::size_t k = 0; k < nSeq; ++k) {
      if (set[k].size() != nLen) {
        sErr = "The simulator's output holds a sequence of " + std::to_string(set[k].size()) + " sites in set " +
               std::to_string(lSets + 1) + " where " + std::to_string(nLen) + " were asked for.";
        return false;
      }
      sOut += set[k];
      sOut += '\n';
      set[k].clear();
    }
    ++lSets;
    nFilled = 0;
    return true;
  };
  std::size_t pos = 0;
  while (pos < sText.size()) {
    std::size_t end = sText.find('\n', pos);
    if (end == std::string::npos) end = sText.size();
    std::string_view line(sText.data() + pos, end - pos);
    pos = end + 1;
    if (line.size() < 2 || line[0] != 'S') continue;
    std::size_t p = 1;
    std::size_t k = 0;
    while (p < line.size() && line[p] >= '0' && line[p] <= '9') k = k * 10 + static_cast<std::size_t>(line[p++] - '0');
    if (p == 1 || p >= line.size() || (line[p] != ' ' && line[p] != '\t')) continue;
    if (k < 1 || k > nSeq) {
      sErr = "The simulator's output names a sequence S" + std::to_string(k) + " outside 1 .. " +
             std::to_string(nSeq) + ".";
      return false;
    }
    if (nFilled == nSeq && !flush()) return false;
    std::string &s = set[k - 1];
    s.reserve(nLen);
    // Blocks of sites between blanks, appended whole.
    const std::size_t from = s.size();
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (p < line.size()) {
      while (p < line.size() && blank(line[p])) ++p;
      std::size_t e = p;
      while (e < line.size() && !blank(line[e])) ++e;
      s.append(line.data() + p, e - p);
      p = e;
    }
    if (bNuc) std::replace(s.begin() + static_cast<std::ptrdiff_t>(from), s.end(), 'T', 'U');
    ++nFilled;
  }
  if (nFilled == nSeq && nSeq > 0 && !flush()) return false;
  if (lSets != lNumSet) {
    sErr = "The simulator's output holds " + std::to_string(lSets) + " data sets where " +
           std::to_string(lNumSet) + " were asked for.";
    return false;
  }
  return true;
}

bool SimulateBaseSets(const SimRequest &r, std::string &sResult, std::string &sErr, const RunnerFn &runner) {
  if (sErr = GammaSiteLimitProblem(r, true); !sErr.empty()) return false;
  return RunEvolver("5", r, MakeBaseCtlText(r), {}, r.lSeqLen, true, sResult, sErr, runner);
}

bool SimulateCodonSets(const SimRequest &r, std::string &sResult, std::string &sErr, const RunnerFn &runner) {
  std::string sCtl = MakeCodonCtlText(r, sErr);
  if (sCtl.empty()) return false;
  return RunEvolver("6", r, std::move(sCtl), {}, (r.lSeqLen / 3) * 3, true, sResult, sErr, runner);
}

bool SimulateAASets(const SimRequest &r, std::string &sResult, std::string &sErr, const RunnerFn &runner) {
  if (sErr = GammaSiteLimitProblem(r, true); !sErr.empty()) return false;
  // Poisson and Proportional need no matrix; the empirical model reads PAML's.
  std::vector<PamlRun::InputFile> inputs;
  if (r.iAAModel >= 2) {
    std::string sRate = GetAARateText(r.iMatrix, sErr);
    if (sRate.empty()) return false;
    inputs.push_back({kRateFile, std::move(sRate)});
  }
  return RunEvolver("7", r, MakeAACtlText(r, kRateFile), std::move(inputs), r.lSeqLen, false, sResult, sErr, runner);
}

} // namespace mEvolverSimu
