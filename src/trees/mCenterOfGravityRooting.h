// Rooting a tree with branch lengths by the collection dates of its tips
// (root-to-tip distance growing most steadily with the date, Pearson or
// Spearman), with the evolutionary rate and the date of the common
// ancestor; or labelling its internal nodes by their centre-of-gravity
// value (dispersion of the node-to-tip distances). Both can instead label
// nodes with the mean and SD of the value over jackknife replicates of half
// of the tips.
//
// Dates are read from the last ten characters of every tip name as
// mm/dd/yyyy, mm-dd-yyyy, yyyy/mm/dd or yyyy-mm-dd (a mixture of "-" and
// "/" is accepted for every tip) and kept as day numbers (days since
// 30 December 1899). Dates in reports are written yyyy-mm-dd.
#pragma once

#include "trees/MyNode.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Progress;

namespace mCenterOfGravityRooting {

// The day number of the date at the end of a name, or none.
std::optional<double> TipDate(const std::string &sName);
// A day number as yyyy-mm-dd (with " hh:mm:ss" when bTime and the value
// has a fraction of a day, the seconds with nSecDec decimals; a time that
// rounds to the next midnight is that day's 00:00:00).
std::string DateText(double dDay, bool bTime, int nSecDec = 0);
// Day numbers as DateText writes them with the time, the seconds with the
// fewest decimals (up to 6) that tell apart those that differ (the ends of
// a narrow interval).
std::vector<std::string> DatesApart(const std::vector<double> &vDay);
// True when the last ten characters of sName are one of the four date
// forms as written (the rooting dialog's check for a complete date).
bool HasCompleteDate(const std::string &sName);

// What makes a tree unfit to root by its lengths, in words: a branch
// length that is not a number (a length such as "x" is not taken as 0),
// fewer than three tips, a tip name given twice (the tips could not be
// told apart), or every branch length 0 or none given (no distances to
// root by). "" when none of these holds.
std::string TreeProblem(const std::string &sTree);

// Tip-date rooting. Writes the labelled tree to sTreeOutfile and the report
// to the same path with "_TRAD.txt" for its extension, shows the tree and
// the distance-date graph. False with sOut holding the error text when the
// tree cannot be read or some tip has no usable date; false with sOut
// empty when a file could not be written and the user cancelled (the
// checked save, ErrHandler::SaveStep, has said why).
bool RootByTipDate(const std::string &sTree, bool bOmit0BL, bool bOmitNegativeR, bool bJackknife, bool bPearson,
                   std::string &sTreeOutfile, std::string &sOut, Progress *ProgressBar, std::int32_t NumJack);

// Centre-of-gravity labels (CV when bCV, else MAD/mean). Writes the tree to
// sTreeOutfile. False with sOut set when the tree cannot be read; false
// with sOut empty when the file could not be written and the user
// cancelled (the checked save has said why).
bool RootByCenterOfGravity(const std::string &sTree, bool bOmit0BL, bool bCV, bool bJackknife,
                           const std::string &sTreeOutfile, std::string &sOut, Progress *ProgressBar,
                           std::int32_t NumJack);

namespace detail {

// Pearson correlation of x and t over m values given the date sums.
double TipCorrelPearson(const std::vector<double> &x, const std::vector<double> &t, double sumT, double ssT);
// Ranks of m values sorted ascending; neighbours closer than tol tie.
void RankWithTies(std::vector<double> &v, double tol);
// The dispersion of x: CV or MAD/mean (both with m - 1).
double Dispersion(const std::vector<double> &x, bool bCV);

} // namespace detail

} // namespace mCenterOfGravityRooting
