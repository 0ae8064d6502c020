#include "numeric/MathStat_Crit.h"

#include "numeric/KeInterpol.h"
#include "platform/Ui.h"
#include "util/ErrHandler.h"

namespace MathStat {

namespace detail {
bool &qNoticeShown() {
  static bool bShown = false;
  return bShown;
}
} // namespace detail

double TCritValue05(const int32_t &lDF) {
  if (lDF < 1)
    ErrHandler::Raise(ErrHandler::errSubscript, "TCritValue05");
  if (lDF <= 200)
    return CritTables::kTCrit975[lDF - 1];
  return 1.96 + 2.0 / lDF;
}

void GetqTable(std::vector<std::vector<double>> &qTable, std::vector<double> &Alphas, int32_t &nAlpha,
               std::vector<double> &Ks, int32_t &nK) {
  qTable.assign(8, std::vector<double>(35));
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 35; ++j)
      qTable[i][j] = CritTables::kq[i][j];
  Alphas.assign(std::begin(CritTables::kqAlpha), std::end(CritTables::kqAlpha));
  Ks.assign(std::begin(CritTables::kqK), std::end(CritTables::kqK));
  nAlpha = 8;
  nK = 35;
}

namespace {

// The interpolation wants ascending axes: the levels from 0.001 up to 0.5,
// with the table's rows taken in that same (reversed) order.
struct AscendingTable {
  std::vector<double> alphas;
  std::vector<double> ks;
  std::vector<std::vector<double>> q;
  AscendingTable() {
    for (int i = 7; i >= 0; --i) {
      alphas.push_back(CritTables::kqAlpha[i]);
      q.emplace_back(std::begin(CritTables::kq[i]), std::end(CritTables::kq[i]));
    }
    ks.assign(std::begin(CritTables::kqK), std::end(CritTables::kqK));
  }
};

double TableInterp(double dAlpha, int32_t k) {
  static const AscendingTable t;
  return KeInterpol::Interp2D(t.alphas, t.ks, t.q, 8, 35, dAlpha, static_cast<double>(k));
}

} // namespace

void GetqRow(int32_t k, std::vector<double> &Alphas, int32_t &n, std::vector<double> &qValues) {
  Alphas.assign(std::begin(CritTables::kqAlpha), std::end(CritTables::kqAlpha));
  n = 8;
  qValues.assign(8, 0.0);
  for (int j = 0; j < 35; ++j) {
    if (CritTables::kqK[j] == k) {
      for (int i = 0; i < 8; ++i)
        qValues[i] = CritTables::kq[i][j];
      return;
    }
  }
  for (int i = 0; i < 8; ++i)
    qValues[i] = TableInterp(CritTables::kqAlpha[i], k);
}

double GetqCV(int32_t k, double Alpha) {
  if (Alpha > 0.5) {
    ErrHandler::AddErrInfo("GetqCV", "Alpha > 0.5");
    return 0.899;
  }
  if (Alpha < 0.001) {
    ErrHandler::AddErrInfo("GetqCV", "Alpha < 0.001");
    return 8.999;
  }
  return TableInterp(Alpha, k);
}

double GetqProb(int32_t k, double q) {
  if (k < 2) {
    ErrHandler::AddErrInfo("GetqProb", "k<2!");
    return 9.0;
  }
  std::vector<double> alphas, qValues;
  int32_t n = 0;
  if (k <= 100) {
    GetqRow(k, alphas, n, qValues);
  } else {
    if (!detail::qNoticeShown()) {
      Ui::MsgBox("k > 100! Probability of q is computed by extrapolation. Not valid for k values larger than 900 "
                 "(k values are shown in the output).",
                 Ui::vbOKOnly + Ui::vbInformation);
      detail::qNoticeShown() = true;
    }
    n = 8;
    alphas.assign(8, 0.0);
    qValues.assign(8, 0.0);
    for (int i = 0; i < 8; ++i) {
      qValues[i] = GetqCV(k, CritTables::kqAlpha[i]);
      alphas[i] = CritTables::kqAlpha[i];
    }
  }
  if (q > qValues[n - 1])
    return 0.0;
  if (q < qValues[0])
    return 1.0;
  return KeInterpol::LagrangeInterp(qValues, alphas, n, q);
}

} // namespace MathStat
