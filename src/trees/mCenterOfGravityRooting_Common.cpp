// What the two rootings share: dates, correlations and dispersions, the
// tree prepared with its root-to-tip distances and tip sets, the walk over
// internal nodes with shifted distances, jackknife summaries.
#include "trees/mCenterOfGravityRooting_Internal.h"

#include "numeric/DataTool.h"
#include "numeric/StatDescriptive.h"
#include "platform/Progress.h"
#include "trees/NHTreeRead.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace mCenterOfGravityRooting {

namespace {

// Days from 1970-01-01 of a civil date (proleptic Gregorian).
long DaysFromCivil(long y, unsigned m, unsigned d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long>(doe) - 719468;
}

void CivilFromDays(long z, long &y, unsigned &m, unsigned &d) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y += m <= 2;
}

// Day 0 is 30 December 1899.
constexpr long kEpoch = -25569;

bool Matches(const std::string &s, const char *form) {
  for (std::size_t i = 0; i < 10; ++i) {
    if (form[i] == '#') {
      if (s[i] < '0' || s[i] > '9')
        return false;
    } else if (s[i] != form[i]) {
      return false;
    }
  }
  return true;
}

int Num(const std::string &s, std::size_t a, std::size_t n) { return std::stoi(s.substr(a, n)); }

} // namespace

bool HasCompleteDate(const std::string &sName) {
  if (sName.size() < 10)
    return false;
  const std::string s = sName.substr(sName.size() - 10);
  return Matches(s, "##/##/####") || Matches(s, "####/##/##") || Matches(s, "##-##-####") ||
         Matches(s, "####-##-##");
}

std::optional<double> TipDate(const std::string &sName) {
  if (sName.size() < 10)
    return std::nullopt;
  std::string s = sName.substr(sName.size() - 10);
  std::replace(s.begin(), s.end(), '-', '/');
  int y, m, d;
  if (Matches(s, "##/##/####")) {
    m = Num(s, 0, 2), d = Num(s, 3, 2), y = Num(s, 6, 4);
  } else if (Matches(s, "####/##/##")) {
    y = Num(s, 0, 4), m = Num(s, 5, 2), d = Num(s, 8, 2);
  } else {
    return std::nullopt;
  }
  if (m < 1 || m > 12 || d < 1)
    return std::nullopt;
  long yy;
  unsigned mm, dd;
  const long z = DaysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d));
  CivilFromDays(z, yy, mm, dd);
  if (yy != y || mm != static_cast<unsigned>(m) || dd != static_cast<unsigned>(d))
    return std::nullopt; // 31 April and the like
  return static_cast<double>(z - kEpoch);
}

std::string DateText(double dDay, bool bTime, int nSecDec) {
  const double whole = std::floor(dDay);
  long day = static_cast<long>(whole);
  std::string time;
  if (bTime && dDay - whole > 0) {
    // Rounded as a whole, so that 23:59:59.7 becomes the next day's
    // 00:00:00 rather than 24:00:00.
    const long long scale = static_cast<long long>(std::llround(std::pow(10.0, nSecDec)));
    long long units = std::llround((dDay - whole) * 86400.0 * static_cast<double>(scale));
    if (units >= 86400LL * scale) {
      units -= 86400LL * scale;
      ++day;
    }
    const long long sec = units / scale;
    char buf[64];
    std::snprintf(buf, sizeof buf, " %02lld:%02lld:%02lld", sec / 3600, (sec / 60) % 60, sec % 60);
    time = buf;
    if (nSecDec > 0) {
      std::snprintf(buf, sizeof buf, ".%0*lld", nSecDec, units % scale);
      time += buf;
    }
  }
  long y;
  unsigned m, d;
  CivilFromDays(day + kEpoch, y, m, d);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04ld-%02u-%02u", y, m, d);
  return buf + time;
}

std::vector<std::string> DatesApart(const std::vector<double> &vDay) {
  std::vector<std::string> out;
  for (int nDec = 0; nDec <= 6; ++nDec) {
    out.clear();
    // One form for all: a whole day gets its 00:00:00 beside days with a
    // time, and when every time is midnight none is written (the day of an
    // exact clock, a hair below midnight or on it, prints alike).
    const std::string midnight = " 00:00:00" + (nDec > 0 ? "." + std::string(static_cast<std::size_t>(nDec), '0') : "");
    bool bAllMidnight = true;
    for (double d : vDay) {
      std::string t = DateText(d, true, nDec);
      if (t.size() == 10)
        t += midnight;
      bAllMidnight = bAllMidnight && t.compare(10, std::string::npos, midnight) == 0;
      out.push_back(t);
    }
    if (bAllMidnight)
      for (std::string &t : out)
        t.resize(10);
    // Days that differ beyond the rounding of their sums (dates near
    // 40,000 keep a fraction of a millisecond).
    bool apart = true;
    for (std::size_t i = 0; i < vDay.size(); ++i)
      for (std::size_t j = i + 1; j < vDay.size(); ++j)
        apart = apart && !(out[i] == out[j] && std::fabs(vDay[i] - vDay[j]) >
                                                   1e-13 * std::max({1.0, std::fabs(vDay[i]), std::fabs(vDay[j])}));
    if (apart)
      break;
  }
  return out;
}

namespace detail {

double TipCorrelPearson(const std::vector<double> &x, const std::vector<double> &t, double sumT, double ssT) {
  const double m = static_cast<double>(x.size());
  // From the deviations: dates share most of their digits, which sums of
  // raw squares and products would lose.
  const StatDescriptive::Centre c = StatDescriptive::CentreOf(x, static_cast<std::int32_t>(x.size()));
  const double mt = sumT / m;
  double sp = 0, sD2 = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double d = c.Dev(x[i]);
    sp += d * (t[i] - mt);
    sD2 += d * d;
  }
  if (sp == 0)
    return 0;
  return sp / std::sqrt(sD2 * ssT);
}

void RankWithTies(std::vector<double> &v, double tol) {
  const std::size_t m = v.size();
  std::vector<double> r(m);
  std::size_t a = 0;
  for (std::size_t i = 1; i <= m; ++i) {
    if (i == m || v[i] - v[i - 1] >= tol) {
      // positions a+1 .. i (1-based) form one group
      const double rank = (static_cast<double>(a + 1) + static_cast<double>(i)) / 2.0;
      for (std::size_t k = a; k < i; ++k)
        r[k] = rank;
      a = i;
    }
  }
  v = r;
}

double Dispersion(const std::vector<double> &x, bool bCV) {
  const double m = static_cast<double>(x.size());
  double mean = 0;
  for (double v : x)
    mean += v;
  mean /= m;
  double s = 0;
  for (double v : x)
    s += bCV ? (v - mean) * (v - mean) : std::fabs(v - mean);
  return bCV ? std::sqrt(s / (m - 1)) / mean : (s / (m - 1)) / mean;
}

} // namespace detail

std::string TreeProblem(const std::string &sTree) {
  std::string sWhy;
  if (!NHTreeRead::CheckBranchLengths(sTree, sWhy))
    return sWhy;
  std::string sErr;
  const std::unique_ptr<MyNode> root = NHTreeRead::ParseNHTree(sTree, sErr);
  if (!root)
    return ""; // the reader's refusal is told where the tree is read
  std::vector<std::string> tips;
  bool bAnyLength = false;
  TreeWalk::Preorder(*root, [&](MyNode &x) {
    if (x.Children.empty())
      tips.push_back(x.Caption);
    if (&x != root.get() && x.BranchLen != 0)
      bAnyLength = true;
  });
  if (tips.size() < 3)
    return "It has " + std::to_string(tips.size()) + (tips.size() == 1 ? " tip" : " tips") +
           ": a tree to root needs at least three.";
  std::sort(tips.begin(), tips.end());
  if (const auto d = std::adjacent_find(tips.begin(), tips.end()); d != tips.end())
    return "The tip name " + *d + " occurs more than once: each tip needs a name of its own, or the distances "
           "and dates of the tips cannot be told apart.";
  // Both rootings weigh distances from nodes to tips: the correlation of
  // root-to-tip distances with the dates (a regression on them) and their
  // dispersion, neither of which has a value when every distance is 0.
  // A tree written without lengths reads with lengths of its own making.
  if (!bAnyLength || sTree.find(':') == std::string::npos)
    return "Every branch length in it is 0 (or it has none): a tree without lengths has no root-to-tip distances "
           "to compare with the collection dates or with each other, so it cannot be rooted by them.";
  return "";
}

bool Prepare(const std::string &sTree, Prepared &p, std::string &sOut) {
  bool bRooted = false;
  if (!NHTreeRead::GetTreeInfo(sTree, p.lNumNode, p.n, bRooted)) {
    sOut = "Its left and right parentheses do not match.";
    return false;
  }
  if (sOut = TreeProblem(sTree); !sOut.empty())
    return false;
  std::string sErr;
  if (!NHTreeRead::ReadNHTree(sTree, p.root, false, sErr)) {
    sOut = sErr.substr(0, sErr.find("\r\n")); // the reason, without the tree text
    return false;
  }
  p.tips.assign(static_cast<std::size_t>(p.n), nullptr);
  p.D.assign(static_cast<std::size_t>(p.n), 0.0);
  bool ok = true;
  p.root->Dist2Tip = 0;
  TreeWalk::Preorder(*p.root, [&](MyNode &x) {
    if (&x != p.root.get())
      x.Dist2Tip = x.BranchLen + (x.Parent == p.root.get() ? 0 : x.Parent->Dist2Tip);
    if (x.Children.empty()) {
      if (x.Index < 0 || x.Index >= p.n || p.tips[static_cast<std::size_t>(x.Index)]) {
        ok = false;
        return;
      }
      p.tips[static_cast<std::size_t>(x.Index)] = &x;
      p.D[static_cast<std::size_t>(x.Index)] = x.Dist2Tip;
    }
  });
  if (!ok || std::find(p.tips.begin(), p.tips.end(), nullptr) != p.tips.end()) {
    sOut = "Its tips could not be numbered.";
    return false;
  }
  TreeWalk::Postorder(*p.root, [](MyNode &x) {
    x.T.clear();
    if (x.Children.empty())
      return;
    for (auto &c : x.Children) {
      if (c->Children.empty())
        x.T.push_back(c->Index);
      else
        x.T.insert(x.T.end(), c->T.begin(), c->T.end());
    }
  });
  for (MyNode *t : p.tips)
    t->T.clear();
  return true;
}

double LengthScale(const Prepared &p) {
  double deepest = 0;
  for (double d : p.D)
    deepest = std::max(deepest, std::fabs(d));
  return deepest > 0 ? std::min(1.0, deepest) : 1.0;
}

void ForEachShifted(MyNode &Root, const std::vector<double> &D,
                    const std::function<void(MyNode &, const std::vector<double> &)> &fn) {
  using Ptr = std::shared_ptr<const std::vector<double>>;
  auto base = std::make_shared<const std::vector<double>>(D);
  std::vector<std::pair<MyNode *, Ptr>> stack;
  for (auto it = Root.Children.rbegin(); it != Root.Children.rend(); ++it)
    if (!(*it)->Children.empty())
      stack.emplace_back(it->get(), base);
  while (!stack.empty()) {
    auto [x, parentDx] = std::move(stack.back());
    stack.pop_back();
    auto dx = std::make_shared<std::vector<double>>(*parentDx);
    for (double &v : *dx)
      v += x->BranchLen;
    for (double j : x->T)
      (*dx)[static_cast<std::size_t>(j)] -= 2 * x->BranchLen;
    fn(*x, *dx);
    Ptr mine = dx;
    for (auto it = x->Children.rbegin(); it != x->Children.rend(); ++it)
      if (!(*it)->Children.empty())
        stack.emplace_back(it->get(), mine);
  }
}

std::vector<char> JackChoice(std::int32_t n, std::int32_t k) {
  std::vector<char> chosen(static_cast<std::size_t>(n), 0);
  const std::vector<std::int32_t> perm = DataTool::RandomPerm(n - 1);
  for (std::int32_t i = 0; i < k; ++i)
    chosen[static_cast<std::size_t>(perm[static_cast<std::size_t>(i)])] = 1;
  return chosen;
}

std::vector<double> Picked(const std::vector<double> &v, const std::vector<char> &chosen) {
  std::vector<double> out;
  for (std::size_t i = 0; i < v.size(); ++i)
    if (chosen[i])
      out.push_back(v[i]);
  return out;
}

void RunJackknife(MyNode &Root, const std::vector<double> &D, std::int32_t n, std::int32_t NumJack,
                  Progress *ProgressBar,
                  const std::function<double(const std::vector<double> &, const std::vector<char> &)> &stat) {
  const std::int32_t k = n / 2 + n % 2;
  std::map<MyNode *, std::vector<double>> table;
  if (ProgressBar)
    ProgressBar->SetRange(0, NumJack);
  for (std::int32_t j = 0; j < NumJack; ++j) {
    const auto chosen = JackChoice(n, k);
    table[&Root].push_back(stat(Picked(D, chosen), chosen));
    ForEachShifted(Root, D, [&](MyNode &x, const std::vector<double> &Dx) {
      table[&x].push_back(stat(Picked(Dx, chosen), chosen));
    });
    if (ProgressBar)
      ProgressBar->SetValue(j);
  }
  if (ProgressBar)
    ProgressBar->SetValue(0);
  for (auto &[node, row] : table) {
    double mean, sd;
    MeanSD(row, mean, sd);
    node->L = {mean, sd};
  }
}

void MeanSD(const std::vector<double> &row, double &mean, double &sd) {
  const double J = static_cast<double>(row.size());
  const StatDescriptive::Centre c = StatDescriptive::CentreOf(row, static_cast<std::int32_t>(row.size()));
  double q = 0;
  for (double x : row)
    q += c.Dev(x) * c.Dev(x);
  mean = row.empty() ? std::nan("") : c.Mean();
  sd = J > 1 ? std::sqrt(q / (J - 1)) : 0;
}

std::string Dec(double v, int n) {
  std::string s = StrUtil::FormatDecimals(v, n);
  std::replace(s.begin(), s.end(), ',', '.');
  return s;
}

std::string ToLF(const std::string &s) { return StrUtil::RemoveSubstr(s, "\r"); }

} // namespace mCenterOfGravityRooting
