// In-silico two-dimensional gel of the proteins of protein-coding
// sequences (menu item "In silico 2D-SDS-PAGE"): each protein is a dot
// placed by its isoelectric point (pI) across and by the distance it
// migrates (from its molecular mass) down, sized by an index of gene
// expression from codon usage bias. The gel window (frm2DGel) shows it;
// the table of the values follows in the display panel.
//
// The gel layout (order, offsets, dot sizes, labels, pixel places and the
// dots under a click) is computed here, so the window only draws.
#pragma once

#include "seqdata/SeqData.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Progress;
class ShellPort;

namespace AASeqUtil {

// The 27 pH values 0.5, 1.0 ... 13.5.
std::vector<double> PHGrid();
// Table (group by pH) of the protonated fraction 10^-pH / (10^-pH + 10^-pK).
void GetProtonatedFraction(const std::vector<double> &dPH, std::int32_t lNumPH, std::int32_t lNumGroup,
                           const std::array<double, 9> &pK, std::vector<std::vector<double>> &dFrac);
// pI of each protein by quadratic interpolation of its net charge on the pH
// grid at charge 0.
std::vector<double> GetProteinPI(const std::vector<std::string> &vSeq, std::int32_t lNumSeq, Progress &objProgress);

} // namespace AASeqUtil

namespace TwoDGel {

// Term (c1 - c2)^2 / (c1 + c2) added to dSum and c1 + c2 to dSumCount; 0
// and nothing added when c1 + c2 is 0.
void AddChiTerm(double c1, double c2, double &dTerm, double &dSum, double &dSumCount);

// The (c1, c2) terms of the synonymous codon families of the current code
// for a table of 64 codon counts.
std::vector<std::array<double, 2>> FamilyTerms(const std::array<double, 64> &count);

// The expression index of each coding sequence: 0 when every family term
// is balanced, 1 when one count of every term is 0; 0 for a sequence
// without any codon in a family of two or more.
std::vector<double> GetExpressionIndex(const std::vector<std::string> &vSeq, std::int32_t lNumSeq,
                                       Progress &objProgress);

// Distance migrated by a protein of M kilodaltons.
double MigrationDistance(double dKDa);

// The prepared gel: proteins sorted by pI (offsets from the smallest pI
// and D), dot image numbers 1..10 and label texts.
struct GelData {
  std::int32_t N = 0;
  std::vector<double> pI, D, Weight, MolMass; // pI and D as offsets
  std::vector<std::string> Name, Label;
  std::vector<int> Image;
  double minPI = 0, minD = 0, rangePI = 0, rangeD = 0;
};
GelData PrepareGel(const std::vector<double> &X, const std::vector<double> &Y, const std::vector<double> &Weight,
                   const std::vector<std::string> &sName, const std::vector<double> &MolMass, std::int32_t N);

// Pixel places of the dots in a picture of the given inner size, leaving
// room of one label at the right and bottom edges. A range of 0 (one
// protein, or all of one pI or one distance) puts the dots in the middle
// of that direction.
void PlaceDots(const GelData &gel, int iWidth, int iHeight, int iLabelW, int iLabelH, std::vector<int> &x,
               std::vector<int> &y);

// The dots whose labels a click at (X, Y) toggles: those up to 15 pixels
// left of and less than 15 pixels above the click.
std::vector<std::int32_t> DotsUnderClick(const std::vector<int> &x, const std::vector<int> &y, int X, int Y);

// The table that follows the gel.
std::string WriteGelTable(const std::vector<std::string> &sName, const std::vector<double> &pI,
                          const std::vector<double> &M, const std::vector<double> &D, const std::vector<double> &E);

using Plot2DGelFn = std::function<void(const std::vector<double> &X, const std::vector<double> &Y,
                                       const std::vector<double> &Weight, const std::vector<std::string> &sName,
                                       const std::vector<double> &MolMass, std::int32_t N)>;

// The menu command; the gel window is handed in. The minimum length is held
// against the bases of each sequence, the gaps of aligned rows left out.
void Graph2DGel(const SeqData &tSeq, ShellPort &shell, const Plot2DGelFn &plot);

} // namespace TwoDGel
