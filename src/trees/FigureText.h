// Figures of the rooting, dating and clock reports that keep their value at
// any scale. A report column has its decimals (8 for distances and rates,
// 4 or 5 for statistics); a tree at 1e-7 substitutions per site per year
// holds distances of 1e-6 and rates of 1e-10 per day, which those decimals
// would show as 0.00000000 or with two digits. Such a figure is written in
// exponent form instead, and a figure wider than its column keeps a blank
// in front, so that neighbouring figures never run together.
#pragma once

#include <string>
#include <vector>

namespace FigureText {

// How many significant digits the fixed text of v with nDec decimals shows
// (0 when a non-zero v would show as 0).
int ShownDigits(double v, int nDec);

// v with nDec decimals (StrUtil::FormatDecimals); when those would show
// fewer than minSig significant digits of a non-zero v, the exponent form
// with six significant digits ("3.23848E-10"). NaN and infinities as
// FormatDecimals writes them.
std::string Fixed(double v, int nDec, int minSig);

// The figures of one column or one sentence in one form: every value with
// nDec decimals, or, when one of them would show fewer than minSig
// significant digits (Fixed), every value in the exponent form.
std::vector<std::string> Figures(const std::vector<double> &v, int nDec, int minSig);

// Figures, with more digits where those would give two values one text
// although their first 15 significant digits differ (the two ends of a
// narrow interval, 5.47570E-05 and 5.47570E-05): every value gets the
// fewest more decimals, or significant digits in the exponent form, that
// tell each apart from the others.
std::vector<std::string> FiguresApart(const std::vector<double> &v, int nDec, int minSig);

// v in exponent form with nSig significant digits ("-1.02010E+00").
std::string Exponent(double v, int nSig);

// sText right-aligned in iWidth characters; a longer text keeps one blank
// in front instead of being cut.
std::string Cell(const std::string &sText, int iWidth);

// Fixed(v, nDec, minSig) as a cell of iWidth characters.
std::string Column(double v, int iWidth, int nDec, int minSig);

// The decimals that show every non-zero value of v with at least minSig
// significant digits: nDec, or more for small values (at most 40).
int DecimalsFor(const std::vector<double> &v, int nDec, int minSig);

// The decimals of a whole set of figures at its scale: nDec, or, when
// those show the largest of v with fewer than nMin significant digits,
// the decimals that show it with nSig.
int ScaleDecimals(const std::vector<double> &v, int nDec, int nMin, int nSig);

// ---- Numbers in tree text (fixed notation, which every tree reader takes)

// The decimals of the shortest decimal text of v that reads back as v (a
// value as a person or a program wrote it: 0.25, 9.418803897e-07 -> 2,
// 16); -1 for a value that is not finite.
int WrittenDecimals(double v);

} // namespace FigureText
