// The false-discovery-rate report of a family of tests: the tests sorted
// by P, the Benjamini-Hochberg and Benjamini-Yekutieli critical values of
// each rank, and marks for the tests each procedure declares significant.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mFDR {

// sTestID[0..n-1] and dP[0..n-1] (n >= 1) are sorted ascending by P in
// place, each identifier kept beside its P value (equal P values keep their
// order). For rank j (1 for the smallest P): pBH(j) = q j / n and pBY(j) =
// pBH(j) / (1 + 1/2 + ... + 1/n). Both procedures are step-up: with k the
// largest rank whose P lies strictly below its critical value, ranks 1 to k
// are significant, so a test is marked exactly when its adjusted P value
// (R's p.adjust "BH" or "BY") is below q. "*" marks the BH tests, "+" the
// BY tests. sOut is replaced by the report (CR LF lines, 53-column table):
// the identifier cut to 13 characters, a blank, the "*" column (15), a
// blank, P (columns 17-28), a blank, the "+" column (30), pBH (31-41) and
// pBY (42-53), the figures ending under their names in the heading.
// Arrays shorter than n raise error 9.
void DoFDR(std::vector<std::string> &sTestID, std::vector<double> &dP, std::int32_t n, std::string &sOut, double q);

} // namespace mFDR
