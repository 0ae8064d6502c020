// Least-squares trees of distances at any scale. The Fitch-Margoliash and
// Kitsch fits write their lengths with 8 decimals and take distances below
// 1e-7 as 1e-7, as PHYLIP does: distances of a slow clock would come back
// as lengths of one or two digits, and the weight of a zero distance (of
// identical sequences) against the others would depend on the unit. So
// distances whose largest is below 0.1 are fitted times the power of ten
// that brings the largest to [0.1, 1), and the fit is brought back to
// their units; larger distances are fitted as PHYLIP fits them.
#pragma once

#include <string>
#include <vector>

namespace LSQScale {

// That power of ten, 10^k, as k: 0 for distances whose largest magnitude
// is 0.1 or more (or 0). Entries that are no finite number are passed
// over.
int Exponent(const std::vector<double> &D);

// D times 10^k.
std::vector<double> Times(const std::vector<double> &D, int k);

// A length or tree length of the fit times 10^k, in the units of the
// distances.
double Length(double v, int k);
// A sum of squares weighted by 1/d^P of the fit times 10^k, in the units
// of the distances.
double SumSq(double v, int k, double dPower);

// A Newick tree of the fit times 10^k in the units of the distances:
// every length divided by 10^k and written with k more decimals than it
// had, so that all its digits stay. Text that is no tree comes back as it
// was.
std::string Tree(const std::string &sTree, int k);

} // namespace LSQScale
