// Centre-of-gravity labels: the dispersion of the node-to-tip distances of
// every internal node.
#include "trees/mCenterOfGravityRooting_Internal.h"

#include "platform/Progress.h"
#include "trees/NHTreeRead.h"
#include "trees/NewickLabel.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"


namespace mCenterOfGravityRooting {

namespace {

std::string JackLabel(const MyNode &x) { return Dec(x.L[0], 5) + "|" + Dec(x.L[1], 5); }

std::string WriteDispersionTree(const MyNode &root, bool bOmit0BL, bool bJack, double dScale) {
  std::string s;
  const NHTreeRead::NumberStyle style = NHTreeRead::NumberStyleOf(root, 8);
  NHTreeRead::WriteLayout(
      root, s,
      [&](const MyNode &c, std::string &t) { t += NewickLabel::Quote(c.Caption) + ":" + NHTreeRead::LengthText(c, style); },
      [&](const MyNode &c, std::string &t) {
        if (!(bOmit0BL && c.BranchLen <= 1.0001e-7 * dScale))
          t += bJack ? JackLabel(c) : Dec(c.BootstrapVal, 5);
        t += ":" + NHTreeRead::LengthText(c, style);
      });
  return s;
}

} // namespace

bool RootByCenterOfGravity(const std::string &sTree, bool bOmit0BL, bool bCV, bool bJackknife,
                           const std::string &sTreeOutfile, std::string &sOut, Progress *ProgressBar,
                           std::int32_t NumJack) {
  Prepared p;
  if (!Prepare(sTree, p, sOut))
    return false;
  const std::int32_t n = p.n;
  MyNode &root = *p.root;
  std::string text;
  if (!bJackknife) {
    root.BootstrapVal = detail::Dispersion(p.D, bCV);
    ForEachShifted(root, p.D, [&](MyNode &x, const std::vector<double> &Dx) { x.BootstrapVal = detail::Dispersion(Dx, bCV); });
    text = WriteDispersionTree(root, bOmit0BL, false, LengthScale(p));
    std::string g = StrUtil::FormatGeneral(root.BootstrapVal);
    for (char &c : g)
      if (c == ',')
        c = '.';
    text += g + ";";
  } else {
    RunJackknife(root, p.D, n, NumJack, ProgressBar,
                 [&](const std::vector<double> &x, const std::vector<char> &) { return detail::Dispersion(x, bCV); });
    text = WriteDispersionTree(root, bOmit0BL, true, LengthScale(p)) + JackLabel(root) + ";";
  }
  // A write that fails names the file, says why and keeps the old one;
  // Cancel ends the command without a report.
  if (!ErrHandler::SaveStep(sTreeOutfile, [&] { FileUtil::WriteTextFile(sTreeOutfile, text + "\n"); })) {
    sOut.clear();
    return false;
  }
  const std::string S = bCV ? "Coefficient of variation" : "MAD/mean";
  sOut = StrUtil::WrapText("Identification of the 'center of gravity' of a phylogenetic tree. The function first "
                           "computes the distance (D) of an internal node to each of the " +
                               std::to_string(n) + " OTUs (node-to-tip distance, NTD), and then calculates " + S +
                               " of NTD. An internal node with the smallest " + S +
                               " is the closest to the root of the tree.",
                           80);
  sOut += "\r\n\r\n" + StrUtil::WrapText(S + " for each internal node was written as node labels in the output tree "
                                             "below. The tree is also saved to file: " +
                                             sTreeOutfile,
                                         80);
  sOut += "\r\n\r\n" + StrUtil::WrapText("The output tree is best displayed as a radial tree in FigTree, with 'Node "
                                         "labels' checked and 'Display' set to 'label'",
                                         80);
  sOut += "\r\n\r\n" + text;
  return true;
}

} // namespace mCenterOfGravityRooting
