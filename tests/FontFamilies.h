// The font families a Debian machine may draw the program's texts in: the
// metric twins of Times New Roman and Arial (Liberation) and the fonts
// every desktop has (DejaVu), whose widths differ by a tenth and more. A
// picture test runs its checks once with each pair installed, so that a
// picture that holds together in one but not in the other fails on every
// machine, not only on the one that happens to resolve to it.
#pragma once

#include <QFontDatabase>
#include <QString>
#include <QStringList>

#include <vector>

namespace FontFamilies {

struct Pair {
  QString serif, sans;
};

// The pairs installed here, DejaVu first; none installed: one pair of
// empty names (whatever the machine resolves).
inline std::vector<Pair> Installed() {
  const QStringList have = QFontDatabase::families();
  std::vector<Pair> out;
  for (const Pair &p : {Pair{"DejaVu Serif", "DejaVu Sans"}, Pair{"Liberation Serif", "Liberation Sans"}})
    if (have.contains(p.serif) && have.contains(p.sans))
      out.push_back(p);
  if (out.empty())
    out.push_back({});
  return out;
}

} // namespace FontFamilies
