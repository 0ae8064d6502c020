// The bridge to outside consensus, RELL and BASEML code.
//
// Consensus trees come from PHYLIP consense (outside/Consense.h), run in a
// private folder of its own. Callers hand the trees in as text instead of
// writing a file "infile" into the current folder, and nothing named
// "infile", "treefile" or "outfile" is read, written or deleted in the
// user's folders: a consensus run that fails raises an error and leaves
// every file as it was.
//
// The RELL user-tree test is our own (likelihood/RellTest.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ORVAKDLL {

// The 1-based position, among the tips of the first tree in sTree (the
// text up to its first ";") counted from left to right, of the tip named
// sNames[lOTU]. Names are the tip labels exactly as they stand in the tree
// (blanks in the tree are ignored). A name that is part of another name
// (xzxz1 and xzxz12) is told apart. lOTU outside 0..n-1, or a name that is
// not a tip of the first tree, raises error 5.
int32_t GetOTUOrderInTree(int32_t lOTU, const std::string &sTree, const std::vector<std::string> &sNames,
                          int32_t n);

// The consensus (extended majority rule) of the lNumTree trees in
// sInTrees, rooted on the tip at lRootPos (from GetOTUOrderInTree), as one
// line of Newick text whose branch lengths are the percentages of the input
// trees that hold each group (CountsToPercent). With bDecode the tip names
// "S" + k (k from 0) become sNames[k] for k < n.
// Errors: those of Consense::Run (53 program missing, 5 bad arguments,
// 1 failed run with its console output), 5 when lNumTree < 1.
std::string RunConsense(const std::string &sInTrees, int32_t lRootPos, bool bDecode, int32_t lNumTree,
                        const std::vector<std::string> &sNames, int32_t n);

// Steps 4 and 5 of a consensus run on the raw tree text: every CR LF pair
// is removed, and each count after a ":" that is followed later by "," or
// ")" is rewritten in place as the percentage c / (lNumTree / 100.00001),
// cut (not rounded) to the width of the count text ("150.0" of 200 trees
// -> "75.00"). A value whose whole-number part is wider than the count
// text keeps its whole-number part (1 of 1 -> "100"), so no count ever
// turns into a smaller number; a value shorter than the count text is
// written whole, with none of the old digits left behind it. A length
// before the closing ";" with no "," or ")" after it stays.
std::string CountsToPercent(const std::string &sTree, int32_t lNumTree);

// The values of the BASEML control file.
struct BASEMLCtl {
  std::string seqfile, outfile, treefile;
  int32_t runmode = 0, model = 0, Mgene = 0, clock = 0, fix_kappa = 0;
  double kappa = 0;
  int32_t fix_alpha = 0;
  double alpha = 0;
  int32_t Malpha = 0, getSE = 0, RateAncestor = 0, method = 0, noisy = 0, verbose = 0, ncatG = 0, nparK = 0,
          nhomo = 0, cleandata = 0, fix_blength = 0;
};

// The control text: one "key = value" line each (key right-aligned in 13
// characters), CR LF after every line; the treefile line only when runmode
// is 0.
std::string BASEMLCtlText(const BASEMLCtl &ctl);

// Writes BASEMLCtlText to sPath (created or replaced). File errors pass to
// the caller.
void WriteBASEMLCtl(const std::string &sPath, const BASEMLCtl &ctl);
// The same with the values in the order of the classic interface.
void WriteBASEMLCtl(const std::string &sPath, const std::string &seqfile, const std::string &outfile,
                    const std::string &treefile, int32_t runmode, int32_t model, int32_t Mgene, int32_t clock,
                    int32_t fix_kappa, double kappa, int32_t fix_alpha, double alpha, int32_t Malpha, int32_t getSE,
                    int32_t RateAncestor, int32_t method, int32_t noisy, int32_t verbose, int32_t ncatG,
                    int32_t nparK, int32_t nhomo, int32_t cleandata, int32_t fix_blength);

// The RELL test of user trees (10000 resamplings from the process-wide
// generator): RELL bootstrap proportions with the Kishino-Hasegawa and
// Shimodaira-Hasegawa tests, as report text. Input the test cannot use
// (fewer than two trees, arrays too short, counts that do not add up to
// lNumSite, values that are not finite) gives as report the sentence that
// says what is wrong.
void RunRELL(const std::vector<double> &dSiteLnL, const std::vector<int32_t> &lWeight, int32_t lNumPattern,
             int32_t lNumSite, int32_t lNumTree, std::string &sReport);

} // namespace ORVAKDLL
