// Phylogenetic information from resampled distances.
#include "sitevar/PhyloInfo.h"

#include "distance/MatDisLi.h"
#include "distance/mGenDist.h"
#include "distance/mGenDist_AA.h"
#include "numeric/MultiVar.h"
#include "platform/Progress.h"
#include "platform/Random.h"
#include "platform/Ui.h"
#include "seqdata/ShellPort.h"
#include "seqdata/mAACod.h"
#include "treebuild/Resample.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <memory>

namespace PhyloInfo {

namespace {

const std::string CRLF = "\r\n";

// The Li93 tables of the current genetic code, built once per run.
struct CodonTables {
  MatDisLi::FoldClassT fold{};
  MatDisLi::PairTsTvT tstv{};
};

std::unique_ptr<CodonTables> MakeCodonTables() {
  auto t = std::make_unique<CodonTables>();
  MatDisLi::CodonDegeneracyTable(tGenCode.lNCBITable > 0 ? tGenCode.lNCBITable : 1, t->fold, t->tstv);
  return t;
}

bool Distances(std::int16_t kind, const std::vector<std::string> &s, std::int32_t n, std::int32_t L,
               const PhyloDistChoice &d, const CodonTables *cod, std::vector<double> &out, std::string &sErr,
               Progress *pb2) {
  std::int32_t lMissing = 0;
  if (kind == 1) return mGenDist::GetAADistByIndex(s, n, L, out, d.ListIndex, true, lMissing);
  if (kind == 2) {
    if (d.ListIndex <= 2) {
      std::unique_ptr<CodonTables> own;
      if (!cod) cod = (own = MakeCodonTables()).get();
      return MatDisLi::GetLi93Dist(s, n, L, cod->fold, cod->tstv, out, static_cast<std::uint8_t>(d.ListIndex), true,
                                   nullptr, d.KsKaWeight);
    }
    return mGenDist::GetCodLake94Dist(s, n, L, out, true);
  }
  std::string sNote;
  const bool ok = mGenDist::GetNucDistByIndex(s, n, L, out, d.ListIndex, d.Alpha, true, lMissing, true, sNote, pb2);
  if (!ok) sErr = sNote;
  return ok;
}

bool CheckChoice(std::int16_t kind, const PhyloDistChoice &d, std::string &sErr) {
  const auto &list = DistanceList(kind);
  if (d.ListIndex < 0 || d.ListIndex >= static_cast<std::int32_t>(list.size())) {
    sErr = "No distance of this number in the list.";
    return false;
  }
  return true;
}

} // namespace

const std::vector<std::string> &DistanceList(std::int16_t Nuc0AA1Cod2) {
  static const std::vector<std::string> aa(mGenDist::AADistNames().begin(), mGenDist::AADistNames().begin() + 5);
  if (Nuc0AA1Cod2 == 1) return aa;
  if (Nuc0AA1Cod2 == 2) return mGenDist::CodDistNames();
  return mGenDist::NucDistNames();
}

std::int32_t DefaultDistance(std::int16_t Nuc0AA1Cod2) {
  return Nuc0AA1Cod2 == 1 ? 2 : Nuc0AA1Cod2 == 2 ? 0 : mGenDist::kNucDistDefault;
}

bool DistVector(std::int16_t Nuc0AA1Cod2, const std::vector<std::string> &seqs, std::int32_t n, std::int32_t L,
                const PhyloDistChoice &dist, std::vector<double> &out, std::string &sErr, Progress *pb2) {
  sErr.clear();
  if (!CheckChoice(Nuc0AA1Cod2, dist, sErr)) return false;
  return Distances(Nuc0AA1Cod2, seqs, n, L, dist, nullptr, out, sErr, pb2);
}

double InformationFromColumns(std::vector<std::vector<double>> &Data, std::int32_t lNumRow, std::int32_t lNumCol,
                              std::string &sDetails, Progress *pb, std::vector<double> *pEigen) {
  std::vector<std::string> names;
  for (std::int32_t c = 1; c <= lNumCol; ++c) names.push_back(std::to_string(c));
  MultiVar::Matrix score, vec;
  std::vector<double> val;
  MultiVar::DoPCA(Data, lNumRow, lNumCol, names, true, score, 3, val, vec, pb, false, true, false, 0, sDetails, 1e-5);
  if (pEigen) *pEigen = val;
  return 100.0 * val.at(0) / lNumCol;
}

bool RunPhyloInfo(std::int16_t Nuc0AA1Cod2, const std::vector<std::string> &sSeq, std::int32_t n, std::int32_t L,
                  const ResampleChoice &res, const PhyloDistChoice &dist, std::mt19937_64 &rng, std::string &sReport,
                  std::string &sErr, Progress *pb, Progress *pb2) {
  sErr.clear();
  if (!CheckChoice(Nuc0AA1Cod2, dist, sErr)) return false;
  if (n < 3) {
    sErr = kMsgTooFew;
    return false;
  }
  if (res.lNumSet < 2) {
    sErr = "At least two data sets are needed.";
    return false;
  }
  const std::int32_t m = res.lNumSet;
  const auto l = static_cast<std::int32_t>(static_cast<std::int64_t>(n) * (n - 1) / 2);
  std::vector<std::vector<double>> Data(static_cast<std::size_t>(l), std::vector<double>(static_cast<std::size_t>(m)));
  std::unique_ptr<CodonTables> cod;
  if (Nuc0AA1Cod2 == 2 && dist.ListIndex <= 2) cod = MakeCodonTables();
  const bool bCodon = Nuc0AA1Cod2 == 2;
  const std::vector<std::string> seqs(sSeq.begin(), sSeq.begin() + n);
  if (pb) {
    pb->SetMin(0);
    pb->SetMax(m);
  }
  std::vector<std::string> one;
  std::vector<double> d;
  for (std::int32_t i = 0; i < m; ++i) {
    // A cancelled run ends here, before anything of it is shown.
    if (pb && pb->Cancelled()) ErrHandler::Raise(ErrHandler::errCancel, "RunPhyloInfo", "Cancelled by the user.");
    std::int32_t len = L;
    if (res.bBootstrap)
      Resample::BootstrapSites(seqs, n, L, one, bCodon, &rng);
    else
      Resample::JackknifeSites(seqs, n, len, one, bCodon, &rng);
    std::string sWhy;
    if (!Distances(Nuc0AA1Cod2, one, n, len, dist, cod.get(), d, sWhy, pb2) ||
        d.size() < static_cast<std::size_t>(l)) {
      // A data set without distances would enter the analysis as a column
      // of zeros and distort every correlation: the run stops instead.
      sErr = "The " + dist.DistName + " distances of resampled data set " + std::to_string(i + 1) + " of " +
             std::to_string(m) + " could not be computed, so the analysis stopped." + (sWhy.empty() ? "" : CRLF + sWhy);
      if (pb) pb->SetValue(0);
      return false;
    }
    // The information is read from the correlations between data sets over
    // the pairs; a data set that puts every pair at one distance (short or
    // nearly identical sequences, and with few sequences by the luck of the
    // draw) has no correlation with any other, so the run stops there and
    // says so.
    if (std::all_of(d.begin(), d.begin() + l, [&](double x) { return x == d[0]; })) {
      sErr = "Resampled data set " + std::to_string(i + 1) + " of " + std::to_string(m) + " puts every pair of the " +
             std::to_string(n) + " sequences at the same " + dist.DistName + " distance (" +
             StrUtil::FormatDecimals(d[0], 5) + "), so it has no correlation with the other data sets and the "
             "information cannot be measured. Sequences with more sites or more differences between them are needed.";
      if (pb) pb->SetValue(0);
      return false;
    }
    for (std::int32_t p = 0; p < l; ++p)
      Data[static_cast<std::size_t>(p)][static_cast<std::size_t>(i)] = d[static_cast<std::size_t>(p)];
    if (pb) pb->SetValue(i);
  }
  if (pb) pb->SetValue(0);
  std::string sDetails;
  const double dInfo = InformationFromColumns(Data, l, m, sDetails, pb);
  sReport = "Measure phylogenetic information of " + std::to_string(n) + " aligned sequences of " + std::to_string(L) +
            " sites, based on the " + dist.DistName + " distance." + CRLF + CRLF + "The sequences are " +
            (res.bBootstrap ? "bootstrapped " : "jackknifed ") + std::to_string(m) + " times. " + CRLF + CRLF +
            "Phylogenetic information: " + StrUtil::FormatDecimals(dInfo, 5) + CRLF + CRLF +
            "Details of analysis (that you could ignore): " + CRLF + sDetails;
  return true;
}

void PhyloInfoCommand(const SeqData &seq, ShellPort &shell, const GetOptionsFn &getOptions) {
  const std::int16_t kind = seq.sSeqType == "AA" ? 1 : 0;
  if (!seq.bAligned) {
    Ui::MsgBox("Sequences are not aligned. Please align sequences first.", Ui::vbInformation);
    return;
  }
  if (seq.lNumSeq < 3) {
    Ui::MsgBox(kMsgTooFew, Ui::vbInformation);
    return;
  }
  ResampleChoice res;
  PhyloDistChoice dist;
  // Cancel or the close box runs nothing: the report stays on show.
  if (!getOptions(kind, res, dist)) return;
  // One generator per run, seeded once from the process-wide one.
  std::mt19937_64 rng(Random::Generator()());
  std::string sReport, sErr;
  if (!RunPhyloInfo(kind, seq.sSeq, seq.lNumSeq, seq.lSeqLen, res, dist, rng, sReport, sErr, &shell.ProgressBar())) {
    Ui::MsgBox(sErr, Ui::vbInformation);
    return;
  }
  shell.SetDisplayText(sReport);
}

} // namespace PhyloInfo
