#include "sitevar/Compatibility.h"

#include "composition/mDinucSubst.h"
#include "numeric/PrintUtil.h"
#include "numeric/StatDistr.h"
#include "platform/Progress.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <array>

namespace Compatibility {

namespace {
const std::string CRLF = "\r\n";

// Cancel ends the test with nothing written: the pairs of sites grow with
// the square of the informative sites, so it is asked as they go.
void StopIfCancelled(Progress &progress, const char *sWhere) {
  if (progress.Cancelled()) ErrHandler::Raise(ErrHandler::errCancel, sWhere, "Cancelled by the user.");
}
} // namespace

CompatMatrix GetCompatMatrix(const std::vector<std::string> &sSeq, std::int32_t n, std::int32_t L, Progress &progress) {
  CompatMatrix m;
  const auto code = SeqUtilDepend::SeqToNucCodeMat(sSeq, n, L);
  progress.SetRange(0, L);
  for (std::int32_t s = 0; s < L; ++s) {
    std::array<std::int32_t, 5> c{};
    for (std::uint8_t x : code[static_cast<std::size_t>(s)]) ++c[x];
    int twice = 0;
    for (int b = 0; b < 4; ++b) twice += c[static_cast<std::size_t>(b)] >= 2;
    if (twice >= 2) m.Sites.push_back(s);
    progress.SetValue(s);
    StopIfCancelled(progress, "GetCompatMatrix");
  }
  const auto r = static_cast<std::int64_t>(m.Sites.size());
  m.Incompat.assign(static_cast<std::size_t>(r * (r - 1) / 2), false);
  for (std::int64_t a = 1; a < r; ++a) {
    const auto &late = code[static_cast<std::size_t>(m.Sites[static_cast<std::size_t>(a)])];
    for (std::int64_t b = 0; b < a; ++b) {
      const auto &early = code[static_cast<std::size_t>(m.Sites[static_cast<std::size_t>(b)])];
      std::array<std::array<bool, 5>, 5> t{};
      for (std::int32_t i = 0; i < n; ++i) t[early[static_cast<std::size_t>(i)]][late[static_cast<std::size_t>(i)]] = true;
      int left = 0;
      for (int col = 0; col < 4; ++col) {
        int rows = 0;
        for (int row = 0; row < 4; ++row) rows += t[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
        if (rows > 1) left += rows;
      }
      ++m.P;
      if (left > 3) {
        m.Incompat[static_cast<std::size_t>(a * (a - 1) / 2 + b)] = true;
        ++m.I;
      }
    }
    progress.SetValue(m.Sites[static_cast<std::size_t>(a)]);
    StopIfCancelled(progress, "GetCompatMatrix");
  }
  progress.SetValue(0);
  return m;
}

std::int32_t CriticalCount(double pHat, double alpha) {
  const double level = 1 - alpha;
  if (level >= StatDistr::BinomCDF(16, 8, pHat)) {
    for (std::int32_t k = 9; k <= 16; ++k)
      if (StatDistr::BinomCDF(16, k, pHat) > level) return k - 1;
  } else {
    for (std::int32_t k = 7; k >= 0; --k)
      if (StatDistr::BinomCDF(16, k, pHat) < level) return k;
  }
  return 0;
}

std::vector<IncompatBlock> FindBlocks(const CompatMatrix &m, double alpha, double dExtend, Progress &progress) {
  std::vector<IncompatBlock> blocks;
  const auto r = static_cast<std::int32_t>(m.Sites.size());
  const double pHat = static_cast<double>(m.I) / static_cast<double>(m.P);
  const std::int32_t c = CriticalCount(pHat, alpha);
  // The upper tail itself: 1 less the lower one is 0 below 1E-16.
  const auto upper = [&](std::int64_t trials, std::int64_t s) {
    return StatDistr::BinomUpper(static_cast<std::int32_t>(trials), static_cast<std::int32_t>(s), pHat);
  };
  progress.SetRange(0, r);
  std::int32_t R = 1, i = 0, k = 0;
  while (R <= r - 4) {
    for (std::int32_t l = 0; l <= R - 4; ++l) {
      if ((R < i && l < k) || !m.At(R, l)) continue;
      std::int64_t B = 0;
      for (std::int32_t a = R; a < R + 4; ++a)
        for (std::int32_t b = l; b < l + 4; ++b) B += m.At(a, b);
      i = R + 4;
      k = l + 4;
      if (B <= c) continue;
      while (i < r) {
        std::int64_t s = 0;
        for (std::int32_t b = l; b < k; ++b) s += m.At(i, b);
        if (!(upper(k - l, s) < dExtend)) break;
        B += s;
        ++i;
      }
      while (k < R) {
        std::int64_t s = 0;
        for (std::int32_t a = R; a < i; ++a) s += m.At(a, k);
        if (!(upper(i - R, s) < dExtend)) break;
        B += s;
        ++k;
      }
      IncompatBlock blk;
      blk.StartI = R;
      blk.StartJ = l;
      blk.Width = i - R;
      blk.Height = k - l;
      blk.N_incomp = B;
      blk.p = upper(static_cast<std::int64_t>(blk.Width) * blk.Height, B);
      blocks.push_back(blk);
    }
    progress.SetValue(R);
    StopIfCancelled(progress, "FindBlocks");
    R = i > R ? i : R + 1;
  }
  progress.SetValue(0);
  return blocks;
}

bool FindIncompatBlocks(const std::vector<std::string> &sSeq, std::int32_t n, std::int32_t L, std::string &sOut,
                        bool bSaveMatrix, Progress &progress, double alpha, double dExtend, std::string &sRTF) {
  const CompatMatrix m = GetCompatMatrix(sSeq, n, L, progress);
  if (m.P < 1) {
    sOut = "Fewer than two parsimony-informative sites: no pair of sites to test for compatibility." + CRLF;
    return false;
  }
  if (m.I == m.P) {
    sOut = "Every pair of informative sites is incompatible: no block can stand out." + CRLF;
    return false;
  }
  const std::vector<IncompatBlock> blocks = FindBlocks(m, alpha, dExtend, progress);
  const auto label = [&](std::int32_t pos) { return std::to_string(m.Sites[static_cast<std::size_t>(pos)] + 1); };
  sOut = std::string(57, '=') + CRLF + "Block  StartI  StartJ   Width  Height  N_incomp         p" + CRLF +
         std::string(57, '-') + CRLF;
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    const auto &x = blocks[b];
    sOut += StrUtil::PadStr(std::to_string(b + 1), 5, true) + StrUtil::PadStr(label(x.StartI), 8, false) +
            StrUtil::PadStr(label(x.StartJ), 8, false) + StrUtil::FormatIntWidth(x.Width, 8) +
            StrUtil::FormatIntWidth(x.Height, 8) + StrUtil::FormatIntWidth(x.N_incomp, 10) +
            PrintUtil::PCell(x.p, 10, 5) + CRLF;
  }
  sOut += std::string(57, '=') + CRLF;
  if (bSaveMatrix) {
    const auto r = static_cast<std::int64_t>(m.Sites.size());
    const std::size_t w = label(static_cast<std::int32_t>(r - 1)).size();
    sRTF = "{\\rtf1{\\fonttbl{\\f0\\fmodern Courier;}}{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;"
           "\\red0\\green0\\blue255;\\red0\\green255\\blue0;\\red255\\green0\\blue255;}\\deflang1033\\pard\\plain\\f0"
           "\\fs22 ";
    for (std::int64_t a = 0; a < r; ++a) {
      sRTF += StrUtil::PadStr(label(static_cast<std::int32_t>(a)), static_cast<int>(w + 1), true) + "\\cf0 ";
      for (std::int64_t b = 0; b < a; ++b) sRTF += m.At(a, b) ? "\\cf1 1" : "\\cf2 0";
      sRTF += "\\par ";
    }
    sRTF += "\\par }";
  }
  return true;
}

} // namespace Compatibility
