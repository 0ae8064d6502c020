#include "likelihood/ContmlRun.h"

#include "likelihood/CntML.h"
#include "likelihood/ContmlEngine.h"
#include "numeric/MathStat_Crit.h"
#include "platform/Random.h"
#include "treebuild/ConsensusCaption.h"
#include "treebuild/DistTreeServices.h"
#include "trees/Phylogeny.h"
#include "util/StrUtil.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace ContmlRun {

namespace {

std::string W(double x, int w, int d) { return StrUtil::FormatNumWidth(x, w, d); }

std::vector<std::string> UserTrees(const ContCharInput::ContCharData &d) {
  std::vector<std::string> v;
  std::string cur;
  for (std::uint8_t b : d.bytUserTree) {
    if (b == 0) break;
    if (b == 10) {
      if (!cur.empty()) v.push_back(cur);
      cur.clear();
    } else {
      cur += static_cast<char>(b);
    }
  }
  if (!cur.empty()) v.push_back(cur);
  return v;
}

struct OneSet {
  bool bOK = false;
  std::string sError;
  std::string sTree;
  std::vector<double> dData; // user trees: T x m per-character values
  std::int32_t lBestTree = 0;
};

// The data set to analyse: the coordinates, and for allele frequencies the
// locus of every coordinate (the per-locus values of user trees sum them).
struct DataSet {
  ContmlEngine::Matrix x;
  std::vector<int> iColLocus; // empty: one value per column
  std::int32_t lNumLoci = 0;
};

DataSet MakeDataSet(const ContmlEngine::Matrix &dFreq, bool bGeneFreq, const std::vector<std::int16_t> &iNumAllele) {
  DataSet s;
  if (bGeneFreq) {
    s.x = ContmlEngine::GeneFreqCoordinates(dFreq, iNumAllele, &s.iColLocus);
    s.lNumLoci = static_cast<std::int32_t>(iNumAllele.size());
  } else {
    s.x = dFreq;
    s.lNumLoci = s.x.empty() ? 0 : static_cast<std::int32_t>(s.x[0].size());
  }
  return s;
}

OneSet Analyse(const ContCharInput::ContCharData &d, const DataSet &ds, const Options &o) {
  OneSet r;
  const ContmlEngine::Matrix &x = ds.x;
  const std::int32_t n = static_cast<std::int32_t>(x.size());
  const std::int32_t m = x.empty() ? 0 : static_cast<std::int32_t>(x[0].size());
  if (n < 3 || m < 1) {
    r.sError = ds.iColLocus.empty() && d.iContChar == 1
                   ? "At least three species and one character are needed."
                   : "At least three species and one locus of two or more alleles are needed.";
    return r;
  }
  const int iRoot = std::clamp(o.lOutGroup - 1, 0, n - 1);
  if (o.bUserTree) {
    const auto trees = UserTrees(d);
    if (trees.empty()) {
      r.sError = "The input has no user trees.";
      return r;
    }
    double best = -std::numeric_limits<double>::infinity();
    for (std::size_t t = 0; t < trees.size(); ++t) {
      ContmlEngine::Tree tr;
      std::string err;
      if (!ContmlEngine::ParseTree(trees[t], d.sSpeciesName, tr, err)) {
        r.sError = fmt::format("User tree {}: {}", t + 1, err);
        return r;
      }
      // Without lengths of its own a tree is fitted whatever the choice.
      if (!o.bUseTreeLen || trees[t].find(':') == std::string::npos) ContmlEngine::FitLengthsBest(tr, x);
      std::vector<double> per;
      const double L = ContmlEngine::LogLik(tr, x, &per);
      if (!ds.iColLocus.empty()) { // the coordinates of a locus add up
        std::vector<double> loc(static_cast<std::size_t>(ds.lNumLoci), 0.0);
        for (std::size_t c = 0; c < per.size(); ++c) loc[static_cast<std::size_t>(ds.iColLocus[c])] += per[c];
        per = std::move(loc);
      }
      r.dData.insert(r.dData.end(), per.begin(), per.end());
      if (L > best) {
        best = L;
        r.lBestTree = static_cast<std::int32_t>(t);
        r.sTree = ContmlEngine::WriteTree(tr, d.sSpeciesName, iRoot);
      }
    }
    r.bOK = true;
    return r;
  }
  double best = -std::numeric_limits<double>::infinity();
  const int nJumble = o.bRandomize ? std::max(o.lJumble, 1) : 1;
  for (int j = 0; j < nJumble; ++j) {
    ContmlEngine::SearchOptions so;
    so.bGlobal = o.bGlobal;
    so.order.resize(static_cast<std::size_t>(n));
    std::iota(so.order.begin(), so.order.end(), 0);
    if (o.bRandomize)
      for (int i = n - 1; i > 0; --i)
        std::swap(so.order[i], so.order[std::min(static_cast<int>(Random::Rnd() * (i + 1)), i)]);
    ContmlEngine::Tree t;
    const double L = ContmlEngine::Search(x, so, t);
    if (L > best) {
      best = L;
      r.sTree = ContmlEngine::WriteTree(t, d.sSpeciesName, iRoot);
    }
  }
  r.bOK = true;
  return r;
}

} // namespace

std::string Header(const ContCharInput::ContCharData &d, const Options &o) {
  std::string s;
  if (d.iContChar == 1) {
    s += fmt::format("\n\nNumber of continuous characters: {}\n\n", d.lNumLoci);
  } else {
    s += fmt::format("\n\nNumber of Loci: {}\nDistribution of Alleles: ", d.lNumLoci);
    for (auto a : d.iNumAllele) s += fmt::format(" {}", a);
    s += "\n\nAlleles frequency data (all alleles) after square-root transformation:\n";
    for (const auto &row : d.dFreq) {
      for (double v : row) s += fmt::format("  {:.4f}", v);
      s += "\n";
    }
  }
  s += "\n\nPhylogenetic analysis using the maximum likelihood method\n";
  s += d.iContChar == 1 ? "    on continuous character data.\n" : "    on allele frequency data.\n";
  s += "Input order randomized: " +
       (o.bRandomize ? fmt::format("Yes. Randomized for {} times.", o.lJumble) : std::string("No.")) + "\n";
  const std::int32_t og = std::clamp(o.lOutGroup, 1, std::max<std::int32_t>(1, d.lNumSpecies));
  s += "Outgroup: " + (og - 1 < static_cast<std::int32_t>(d.sSpeciesName.size()) ? d.sSpeciesName[og - 1] : "") +
       "\n";
  s += std::string("Global optimization: ") + (o.bGlobal ? "Yes." : "No.") + "\n";
  return s;
}

std::string TabulateSiteLikelihoods(const std::vector<double> &dData, std::int32_t m, std::int32_t T, std::int32_t b,
                                    std::vector<double> &ML, std::vector<double> &SE, std::vector<double> &Diff) {
  ML.assign(static_cast<std::size_t>(T), 0.0);
  SE.assign(static_cast<std::size_t>(T), 0.0);
  Diff.assign(static_cast<std::size_t>(T), 0.0);
  auto val = [&](std::int32_t t, std::int32_t l) { return dData[static_cast<std::size_t>(t) * m + l]; };
  for (std::int32_t l = 0; l < m; ++l) ML[b] += val(b, l);
  for (std::int32_t j = 0; j < T; ++j) {
    if (j == b) continue;
    double S1 = 0;
    for (std::int32_t l = 0; l < m; ++l) {
      ML[j] += val(j, l);
      S1 += val(b, l) - val(j, l);
    }
    // The sum of squares about the mean difference, from the deviations.
    double S2 = 0;
    for (std::int32_t l = 0; l < m; ++l) {
      const double e = (val(b, l) - val(j, l)) - S1 / m;
      S2 += e * e;
    }
    // one character gives no variance of the difference: marked undefined
    SE[j] = m > 1 ? std::sqrt(m * S2 / (m - 1)) : std::nan("");
    Diff[j] = ML[j] - ML[b];
  }
  const std::string rule(static_cast<std::size_t>(12 * T + 12), '=');
  std::string s = "Likelihood values for each site pattern:\n" + rule + "\nLocus";
  for (std::int32_t j = 0; j < T; ++j) s += fmt::format("{:>12}", fmt::format("Tree {}", j + 1));
  s += "\n";
  for (std::int32_t l = 0; l < m; ++l) {
    s += W(l + 1, 5, 0);
    for (std::int32_t t = 0; t < T; ++t) s += W(val(t, l), 12, 4);
    s += "\n";
  }
  return s + rule + "\n";
}

std::string WriteSNKTest(const std::vector<double> &ML, const std::vector<double> &Diff, const std::vector<double> &SE,
                         std::int32_t T) {
  std::int32_t r = 0;
  for (std::int32_t i = 0; i < T; ++i)
    if (SE[i] == 0 && Diff[i] == 0) {
      r = i;
      break;
    }
  std::vector<std::int32_t> idx(static_cast<std::size_t>(T));
  std::iota(idx.begin(), idx.end(), 0);
  std::stable_sort(idx.begin(), idx.end(), [&](int a, int b) { return ML[a] < ML[b]; });
  std::vector<std::int32_t> k(static_cast<std::size_t>(T));
  for (std::int32_t p = 0; p < T; ++p) k[idx[p]] = T - p;
  std::string s = "\n\n" + std::string(64, '=') + "\n";
  s += "Performing Student-Newman-Keuls test for multiple comparisons,\nassuming large-sample variance.\n\n";
  s += "The conventional test, as often practiced in literature,\nignores k and declares significant at 0.05 level if "
       "q(i) > 1.96.\nSuch interpretation, however, is valid only when there are\nonly two topologies being "
       "compared.\n\n";
  s += "Prob(i)-the probability of tree i being as good as\n        the best tree, i.e., tree " +
       std::to_string(r + 1) + "\n";
  s += "k(i)   -the number of ML values falling within the range\n        between ML(i) and MaxML, including ML(i) "
       "and MaxML.\n";
  s += std::string(63, '=') + "\n";
  s += "Tree       ML(i)  ML(i)-MaxML  SE_Diff(i)     q(i)   k  Prob(i)\n";
  for (std::int32_t i = 0; i < T; ++i) {
    if (i == r) {
      s += W(i + 1, 4, 0) + W(ML[i], 12, 4) + "  <--Best.\n";
      continue;
    }
    s += W(i + 1, 4, 0) + W(ML[i], 12, 4) + W(Diff[i], 13, 4);
    // A difference without variance (equal per-character values, or a
    // single character) has no q: shown as undefined.
    if (!(SE[i] > 0)) {
      s += fmt::format("{:>12}{:>9}{}{:>9}\n", "-", "-", W(k[i], 4, 0), "-");
      continue;
    }
    const double q = -Diff[i] / SE[i];
    s += W(SE[i], 12, 4) + W(q, 9, 4) + W(k[i], 4, 0);
    // q is a difference over its own standard error (a t or normal value);
    // the range of k means is counted in standard errors of one mean, so
    // the range distribution is read at sqrt(2) q: for two trees q = 1.96
    // gives 0.05, as the note above the table says.
    const double P = k[i] >= 2 ? MathStat::GetqProb(k[i], std::sqrt(2.0) * q) : 1.0;
    if (P < 0.001) s += "  < 0.001";
    else if (P > 0.5) s += "    > 0.5";
    else s += W(P, 9, 4);
    s += "\n";
  }
  return s;
}

Result Run(const ContCharInput::ContCharData &d, const Options &o, Progress *progress) {
  Result res;
  const bool bGeneFreq = d.iContChar != 1;
  const ContmlEngine::Matrix &x = d.dFreq;
  const std::int32_t n = static_cast<std::int32_t>(x.size());
  const std::int32_t m = d.lNumLoci;
  std::string sReport = Header(d, o);
  std::vector<std::string> results;
  OneSet last;
  const std::int32_t N = o.bResample ? o.lNumDataSets : 0;
  if (N >= 1) {
    if (progress) progress->SetRange(0, N);
    const std::int32_t h = m / 2;
    for (std::int32_t i = 0; i < N; ++i) {
      DataSet ds;
      if (!bGeneFreq) {
        ds = MakeDataSet(o.bBootstrap ? CntML::BootstrapCharacters(n, m, x)
                                      : CntML::JackknifeCharacters(n, m, i % 2 == 0 ? h : m - h, x),
                         false, {});
      } else if (o.bBootstrap) {
        // whole loci with all their alleles
        std::int32_t lTotal = 0;
        std::vector<std::int16_t> iNew(static_cast<std::size_t>(m), 0);
        const auto xr = CntML::BootstrapByLocus(n, m, x, lTotal, d.iNumAllele, iNew);
        iNew.resize(static_cast<std::size_t>(m));
        ds = MakeDataSet(xr, true, iNew);
      } else {
        const std::int32_t k = i % 2 == 0 ? h : m - h;
        std::vector<std::int16_t> iNew(static_cast<std::size_t>(m), 0);
        const auto xr = CntML::JackknifeByLocus(n, m, k, x, d.iNumAllele, iNew);
        iNew.resize(static_cast<std::size_t>(k));
        ds = MakeDataSet(xr, true, iNew);
      }
      last = Analyse(d, ds, o);
      if (!last.bOK) {
        res.sError = "Continuous Maximum Likelihood Internal error: " + last.sError;
        return res;
      }
      results.push_back(last.sTree);
      if (progress) {
        progress->SetValue(i);
        if (progress->Cancelled()) {
          res.sError = "Cancelled.";
          return res;
        }
      }
    }
    if (progress) progress->SetValue(0);
  } else {
    last = Analyse(d, MakeDataSet(x, bGeneFreq, d.iNumAllele), o);
    if (!last.bOK) {
      res.sError = last.sError;
      return res;
    }
    results.push_back(last.sTree);
  }
  if (o.bUserTree) {
    const std::int32_t T = static_cast<std::int32_t>(UserTrees(d).size());
    // a jackknife data set has fewer characters: its own count is the
    // stride of its values
    const std::int32_t mm = static_cast<std::int32_t>(last.dData.size()) / std::max<std::int32_t>(T, 1);
    std::vector<double> ML, SE, Diff;
    sReport += TabulateSiteLikelihoods(last.dData, mm, T, last.lBestTree, ML, SE, Diff);
    sReport += WriteSNKTest(ML, Diff, SE, T);
  } else if (results.size() == 1) {
    res.sTree = results[0];
    sReport += "\n\nThe maximum likelihood tree is :\n" + results[0] + "\n";
  } else {
    sReport += std::string("Resampling method: ") + (o.bBootstrap ? "Bootstrap. " : "Jackknife. ") +
               std::to_string(N) + " sets of data generated.\n\n\nPlease be patient ......\n\n";
    if (!DistTree::ConsensusAvailable()) {
      res.sError = "The consensus of the resampled trees is not available.";
      return res;
    }
    std::string sTrees;
    for (const auto &t : results) sTrees += t + "\n";
    std::string sCon = DistTree::Consensus(sTrees, N, 1, d.sSpeciesName, n);
    Phylogeny::ConvertLenToSupport(sCon);
    res.sTree = sCon;
    res.iTreeType = 2;
    res.bNoBranch = true;
    std::string sHolds = StrUtil::WrapText(ConsensusCaption::Holds("trees of the data sets"), 80);
    sHolds.erase(std::remove(sHolds.begin(), sHolds.end(), '\r'), sHolds.end()); // this report's lines end in LF
    sReport += fmt::format("\n\nMajority-rule consensus tree from {} data sets. Branch lengths not evaluated.\n", N) +
               sHolds + "\n\n" + Phylogeny::SupportsAsNodeLabels(sCon) + "\n";
  }
  res.sReport = std::move(sReport);
  res.bOK = true;
  return res;
}

} // namespace ContmlRun
