#include "distance/AlleleFreq.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>

#include "distance/mGenDist_MatRead.h"
#include "numeric/MathOnly.h"
#include "platform/Random.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

namespace AlleleFreq {
namespace {

constexpr const char *kRead = "ReadAlleleFreq";

double Number(const std::string &s, const char *sSource) {
  if (!mGenDist::IsNumberToken(s))
    ErrHandler::Raise(ErrHandler::errTypeMismatch, sSource, "'" + s + "' is not a number.");
  std::istringstream in(s);
  in.imbue(std::locale::classic());
  double d = 0.0;
  in >> d;
  return d;
}

std::vector<std::string> Items(const std::string &s) {
  std::vector<std::string> v;
  std::int32_t n = 0;
  StrUtil::SplitOnChar(s, n, v, " ");
  if (n == 0) v.clear();
  return v;
}

std::vector<std::size_t> LocusStarts(const std::vector<std::int16_t> &NumAllele) {
  std::vector<std::size_t> start(NumAllele.size() + 1, 0);
  for (std::size_t k = 0; k < NumAllele.size(); ++k) start[k + 1] = start[k] + static_cast<std::size_t>(NumAllele[k]);
  return start;
}

double Divide(double num, double den) {
  if (den == 0.0)
    ErrHandler::Raise(ErrHandler::errDivisionByZero, "GetAlleleFreqDist",
                      "The distance is not defined for these data (zero denominator).");
  return num / den;
}

// Copies the chosen loci (in the order given) into a new matrix.
std::vector<std::vector<double>> TakeLoci(std::int32_t NumOTU, const std::vector<std::vector<double>> &Freq,
                                          const std::vector<std::int16_t> &NumAllele,
                                          const std::vector<std::int32_t> &loci, std::vector<std::int16_t> &NewNumAllele,
                                          std::vector<std::int32_t> *RepeatNum) {
  const auto start = LocusStarts(NumAllele);
  std::vector<std::vector<double>> out(static_cast<std::size_t>(NumOTU));
  NewNumAllele.clear();
  std::vector<std::int32_t> rep;
  for (std::int32_t l : loci) {
    const auto k = static_cast<std::size_t>(l);
    NewNumAllele.push_back(NumAllele[k]);
    for (std::size_t c = start[k]; c < start[k + 1]; ++c) {
      for (std::int32_t i = 0; i < NumOTU; ++i) out[static_cast<std::size_t>(i)].push_back(Freq[static_cast<std::size_t>(i)][c]);
      if (RepeatNum) rep.push_back(c < RepeatNum->size() ? (*RepeatNum)[c] : 0);
    }
  }
  if (RepeatNum) *RepeatNum = std::move(rep);
  return out;
}

std::int32_t Draw(std::int32_t m) {
  const auto k = static_cast<std::int32_t>(Random::Rnd() * m);
  return std::min(k, m - 1);
}

} // namespace

bool ReadAlleleFreq(std::string &sFileStr, AlleleFreqData &Data) {
  std::replace(sFileStr.begin(), sFileStr.end(), '\t', ' ');
  const std::string br = StrUtil::GetLineBreak(sFileStr);
  std::vector<std::string> lines;
  std::size_t p = 0;
  while (p <= sFileStr.size()) {
    const std::size_t q = br.empty() ? std::string::npos : sFileStr.find(br, p);
    std::string line = sFileStr.substr(p, q == std::string::npos ? std::string::npos : q - p);
    const auto b = line.find_first_not_of(' ');
    if (b != std::string::npos) lines.push_back(line.substr(b, line.find_last_not_of(' ') - b + 1));
    if (q == std::string::npos) break;
    p = q + br.size();
  }
  if (lines.size() < 2)
    ErrHandler::Raise(ErrHandler::errSubscript, kRead,
                      "An allele frequency file starts with a line of the numbers of OTUs and loci and a line of "
                      "the numbers of alleles.");
  AlleleFreqData d;
  const auto head = Items(lines[0]);
  if (head.size() < 2)
    ErrHandler::Raise(ErrHandler::errSubscript, kRead, "The first line must give the numbers of OTUs and loci.");
  const std::int64_t lOTU = MathOnly::RoundSaturated(Number(head[0], kRead));
  const std::int64_t lLoci = MathOnly::RoundSaturated(Number(head[1], kRead));
  if (lOTU < 2 || lLoci < 1)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, kRead, "At least two OTUs and one locus are needed.");
  // Counts beyond what the file can hold are refused before anything is
  // allocated for them.
  if (lOTU > static_cast<std::int64_t>(lines.size()) || lLoci > static_cast<std::int64_t>(sFileStr.size()))
    ErrHandler::Raise(ErrHandler::errSubscript, kRead,
                      "The numbers of OTUs and loci in the first line are larger than the file can hold.");
  d.NumOTU = static_cast<std::int32_t>(lOTU);
  d.NumLoci = static_cast<std::int32_t>(lLoci);
  const auto counts = Items(lines[1]);
  if (static_cast<std::int32_t>(counts.size()) < d.NumLoci)
    ErrHandler::Raise(ErrHandler::errSubscript, kRead, "The second line must give the number of alleles of every locus.");
  std::int64_t lTotal = 0;
  for (std::int32_t k = 0; k < d.NumLoci; ++k) {
    const std::int64_t a = MathOnly::RoundSaturated(Number(counts[static_cast<std::size_t>(k)], kRead));
    if (a < 1 || a > 32767) ErrHandler::Raise(ErrHandler::errInvalidArgument, kRead, "A locus needs at least one allele.");
    d.NumAllele.push_back(static_cast<std::int16_t>(a));
    lTotal += a;
  }
  // Every OTU line lists (nearly) every allele's frequency, so more alleles
  // than the file has characters cannot be right.
  if (lTotal > static_cast<std::int64_t>(sFileStr.size()))
    ErrHandler::Raise(ErrHandler::errSubscript, kRead,
                      "The numbers of alleles in the second line add up to more than the file can hold.");
  d.NumAlleleTotal = static_cast<std::int32_t>(lTotal);
  if (static_cast<std::int32_t>(lines.size()) < 2 + d.NumOTU)
    ErrHandler::Raise(ErrHandler::errSubscript, kRead,
                      "The file holds fewer OTU lines than its first line announces.");
  const std::int32_t T = d.NumAlleleTotal;
  d.Freq.assign(static_cast<std::size_t>(d.NumOTU), std::vector<double>(static_cast<std::size_t>(T), 0.0));
  d.sOTUName.assign(static_cast<std::size_t>(d.NumOTU), std::string());
  for (std::int32_t o = 0; o < d.NumOTU; ++o) {
    std::string line = lines[static_cast<std::size_t>(2 + o)];
    std::int32_t n = 0;
    std::vector<std::string> it;
    StrUtil::SqueezeAndSplit(line, " ", n, it);
    if (o == 0) d.bAllAlleles = n == T + 1;
    const std::int32_t need = d.bAllAlleles ? T : T - d.NumLoci;
    if (n < need + 1)
      ErrHandler::Raise(ErrHandler::errSubscript, kRead,
                        "Not enough allele frequencies for OTU " + std::to_string(o + 1) + ".");
    d.sOTUName[static_cast<std::size_t>(o)] = it[0];
    auto &row = d.Freq[static_cast<std::size_t>(o)];
    if (d.bAllAlleles) {
      for (std::int32_t k = 0; k < T; ++k) row[static_cast<std::size_t>(k)] = Number(it[static_cast<std::size_t>(k) + 1], kRead);
      continue;
    }
    std::size_t c = 0, v = 1;
    for (std::int32_t l = 0; l < d.NumLoci; ++l) {
      const std::int32_t a = d.NumAllele[static_cast<std::size_t>(l)];
      double sum = 0.0;
      for (std::int32_t r = 0; r < a - 1; ++r) {
        row[c] = Number(it[v++], kRead);
        sum += row[c++];
      }
      row[c++] = 1.0 - sum;
    }
  }
  Data = std::move(d);
  return true;
}

bool ExtractRepeatNumbers(std::string &sFileStr, std::vector<std::int32_t> &RepeatNum) {
  const auto kw = sFileStr.find("NumRepeat");
  if (kw == std::string::npos) return false;
  const auto after = kw + 10; // keyword and one separator
  const auto zero = sFileStr.find("0.", after);
  if (zero == std::string::npos || zero < 3) return false;
  const auto lim = zero - 3;
  auto brk = std::string::npos;
  for (auto i = std::min(lim, sFileStr.size() - 1) + 1; i-- > after;) {
    if (sFileStr[i] == '\n' || sFileStr[i] == '\r') {
      brk = i;
      break;
    }
  }
  if (brk == std::string::npos) return false;
  std::size_t end = brk + 1;
  if (sFileStr[brk] == '\r' && end < sFileStr.size() && sFileStr[end] == '\n') ++end;
  std::string sec = sFileStr.substr(after, brk - after);
  for (char &ch : sec)
    if (ch == '\r' || ch == '\n' || ch == '\t') ch = ' ';
  std::vector<std::int32_t> rep;
  for (const auto &s : Items(sec)) {
    const std::int64_t r = MathOnly::RoundSaturated(Number(s, "NumRepeat"));
    if (r < INT32_MIN || r > INT32_MAX)
      ErrHandler::Raise(ErrHandler::errOverflow, "NumRepeat", "The repeat number " + s + " is out of range.");
    rep.push_back(static_cast<std::int32_t>(r));
  }
  sFileStr.erase(kw, end - kw);
  RepeatNum = std::move(rep);
  return true;
}

void GetAlleleFreqDist(std::int16_t Method, const AlleleFreqData &Data, std::vector<std::vector<double>> &D,
                       const std::vector<std::int32_t> *RepeatNum, PairList *pUnshared) {
  const std::int32_t n = Data.NumOTU, T = Data.NumAlleleTotal;
  const double L = Data.NumLoci;
  D.assign(static_cast<std::size_t>(n), std::vector<double>(static_cast<std::size_t>(n), 0.0));
  if (Method == 3 && (!RepeatNum || static_cast<std::int32_t>(RepeatNum->size()) < T))
    ErrHandler::Raise(ErrHandler::errSubscript, "GetAlleleFreqDist",
                      "Dsmm needs one repeat number per allele (a microsatellite allele frequency file).");
  const auto start = LocusStarts(Data.NumAllele);
  PairList unshared;
  double neiMax = 0.0;
  for (std::int32_t i = 1; i < n; ++i) {
    const auto &x = Data.Freq[static_cast<std::size_t>(i)];
    for (std::int32_t j = 0; j < i; ++j) {
      const auto &y = Data.Freq[static_cast<std::size_t>(j)];
      double d = 0.0;
      switch (Method) {
      case 0: {
        double s = 0.0;
        for (std::int32_t k = 0; k < T; ++k) {
          const double xy = x[static_cast<std::size_t>(k)] * y[static_cast<std::size_t>(k)];
          if (xy > 0) s += std::sqrt(xy);
        }
        d = Divide(4.0 * (L - s), T - L);
        break;
      }
      case 1: {
        double jxy = 0.0, jx = 0.0, jy = 0.0;
        for (std::int32_t k = 0; k < T; ++k) {
          const double a = x[static_cast<std::size_t>(k)], b = y[static_cast<std::size_t>(k)];
          jxy += a * b;
          jx += a * a;
          jy += b * b;
        }
        if (jxy > 1e-20) {
          d = -std::log(jxy / std::sqrt(jx * jy));
          neiMax = std::max(neiMax, d);
        } else {
          unshared.emplace_back(i, j);
        }
        break;
      }
      case 2: {
        double s2 = 0.0, sxy = 0.0;
        for (std::int32_t k = 0; k < T; ++k) {
          const double a = x[static_cast<std::size_t>(k)], b = y[static_cast<std::size_t>(k)];
          s2 += (a - b) * (a - b);
          sxy += a * b;
        }
        d = Divide(s2, 2.0 * L - 2.0 * sxy);
        break;
      }
      case 3: {
        const auto &R = *RepeatNum;
        double s = 0.0;
        for (std::size_t k = 0; k + 1 < start.size(); ++k)
          for (std::size_t l = start[k]; l < start[k + 1]; ++l)
            for (std::size_t m = start[k]; m < start[k + 1]; ++m) {
              const double dr = static_cast<double>(R[m]) - static_cast<double>(R[l]);
              s += dr * dr * x[l] * y[m];
            }
        d = s / L;
        break;
      }
      default:
        ErrHandler::Raise(ErrHandler::errInvalidArgument, "GetAlleleFreqDist", "Unknown allele-frequency distance.");
      }
      D[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = d;
    }
  }
  for (auto [i, j] : unshared) D[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = 2.0 * neiMax;
  if (pUnshared) *pUnshared = std::move(unshared);
}

std::vector<std::vector<double>> BootstrapByLocus(std::int32_t NumOTU, std::int32_t NumLoci,
                                                  const std::vector<std::vector<double>> &Freq,
                                                  std::int32_t &lNumCol, const std::vector<std::int16_t> &NumAllele,
                                                  std::vector<std::int16_t> &NewNumAllele,
                                                  std::vector<std::int32_t> *RepeatNum) {
  std::vector<std::int32_t> loci(static_cast<std::size_t>(NumLoci));
  for (auto &l : loci) l = Draw(NumLoci);
  auto out = TakeLoci(NumOTU, Freq, NumAllele, loci, NewNumAllele, RepeatNum);
  lNumCol = 0;
  for (auto a : NewNumAllele) lNumCol += a;
  return out;
}

std::vector<std::vector<double>> JackknifeByLocus(std::int32_t NumOTU, std::int32_t NumLoci, std::int32_t K,
                                                  const std::vector<std::vector<double>> &Freq,
                                                  const std::vector<std::int16_t> &NumAllele,
                                                  std::vector<std::int16_t> &NewNumAllele,
                                                  std::vector<std::int32_t> *RepeatNum) {
  std::vector<std::int32_t> loci(static_cast<std::size_t>(NumLoci));
  for (std::int32_t i = 0; i < NumLoci; ++i) loci[static_cast<std::size_t>(i)] = i;
  for (std::int32_t i = 0; i < NumLoci; ++i) std::swap(loci[static_cast<std::size_t>(i)], loci[static_cast<std::size_t>(Draw(NumLoci))]);
  loci.resize(static_cast<std::size_t>(std::clamp(K, 0, NumLoci)));
  return TakeLoci(NumOTU, Freq, NumAllele, loci, NewNumAllele, RepeatNum);
}

void GetAlleleFreqDistSets(std::string &sFileStr, std::int16_t Method, std::int32_t lNumResample,
                           std::int16_t Boot1Jack2, std::vector<std::vector<double>> &MatArray,
                           std::int32_t &lNumOTU, std::vector<std::string> &sOTUName,
                           const std::vector<std::int32_t> *RepeatNum, PairList *pUnsharedAsRead) {
  AlleleFreqData data;
  ReadAlleleFreq(sFileStr, data);
  const std::int32_t n = data.NumOTU;
  lNumOTU = n;
  const std::size_t P = static_cast<std::size_t>(n) * static_cast<std::size_t>(n - 1) / 2;
  const std::int32_t S = std::max<std::int32_t>(lNumResample, 1);
  MatArray.assign(P, std::vector<double>(static_cast<std::size_t>(S), 0.0));
  auto pack = [&](const std::vector<std::vector<double>> &D, std::size_t s) {
    std::size_t k = 0;
    for (std::int32_t i = 1; i < n; ++i)
      for (std::int32_t j = 0; j < i; ++j) MatArray[k++][s] = D[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
  };
  std::vector<std::vector<double>> D;
  GetAlleleFreqDist(Method, data, D, RepeatNum, pUnsharedAsRead);
  pack(D, 0);
  for (std::int32_t s = 1; s < S; ++s) {
    AlleleFreqData copy = data;
    std::vector<std::int32_t> rep;
    if (RepeatNum) rep = *RepeatNum;
    std::vector<std::int32_t> *pRep = RepeatNum ? &rep : nullptr;
    if (Boot1Jack2 == 1) {
      copy.Freq = BootstrapByLocus(n, data.NumLoci, data.Freq, copy.NumAlleleTotal, data.NumAllele, copy.NumAllele, pRep);
    } else {
      copy.Freq = JackknifeByLocus(n, data.NumLoci, JackknifeKeep(data.NumLoci), data.Freq, data.NumAllele,
                                   copy.NumAllele, pRep);
      copy.NumLoci = static_cast<std::int32_t>(copy.NumAllele.size());
      copy.NumAlleleTotal = 0;
      for (auto a : copy.NumAllele) copy.NumAlleleTotal += a;
    }
    GetAlleleFreqDist(Method, copy, D, pRep);
    pack(D, static_cast<std::size_t>(s));
  }
  sOTUName = data.sOTUName;
}

} // namespace AlleleFreq
