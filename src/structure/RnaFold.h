// Minimum-free-energy folding of one RNA (Zuker's dynamic programming over
// the nearest-neighbour loop energies of RnaEnergy) and the suboptimal
// structures within an energy range (Wuchty's method, taken best first).
//
// The recursions are unambiguous: every secondary structure is reached by
// exactly one decomposition, so the suboptimal list holds each structure
// once. Energies are integers in 10 cal/mol.
#pragma once

#include "structure/RnaParams.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace RnaFold {

struct Flags {
  bool bNoGU = false;        // no G-U pairs at all
  bool bNoGUClosing = false; // G-U pairs only inside helices, never closing a loop
  bool bNoLP = false;        // no lonely pairs: every pair stacks on another
  bool operator==(const Flags &) const = default;
};

// The flags of the suboptimal listing the library offers (rnafold::getSubOpt),
// which takes none of the folding options: every pair allowed.
inline constexpr Flags kSuboptFlags{};

// The longest sequence folded; longer ones are refused (the tables grow with
// the square of the length).
inline constexpr int32_t kMaxLength = 5000;

struct SubOpt {
  int32_t lEnergy = 0;
  std::string sStruct;
};

class Folder {
public:
  // Fills the tables; the sequence must not be longer than kMaxLength.
  Folder(std::string_view sSeq, const RnaParams::EnergySet &P, Flags f);
  int32_t Mfe() const { return n_ == 0 ? 0 : F5_[static_cast<size_t>(n_)]; }
  std::string MfeStructure() const;
  // Every structure with an energy at most Mfe() + lDelta, lowest first
  // (equal energies in the order of their dot-bracket texts), at most
  // lMaxCount of them.
  std::vector<SubOpt> Subopt(int32_t lDelta, int32_t lMaxCount) const;
  // The minimum free energy and structure of bases a..b (0-based, inclusive)
  // folded on their own, exactly as a Folder of that piece would give them,
  // from these tables. False when the structure found closes a hairpin at
  // the piece's start that would see bases before it (a G-U closure after
  // two Gs), or that term is a penalty: fold the piece itself then.
  bool FoldPiece(int32_t a, int32_t b, int32_t &lEnergy, std::string &sStruct) const;

  // Segments: kNS a pair closing a hairpin, interior or multibranch loop
  // (no stack on its inner neighbour); kStNS a pair stacked on one of kNS;
  // kGG1 and kGG2 the inner pairs of the 5'GGUC3'/3'CUGG5' motif.
  enum Kind : uint8_t { kNone, kF5, kCM, kCS, kFM, kFM1, kNS, kStNS, kGG1, kGG2 };
  struct Seg {
    Kind kind = kNone;
    int32_t i = 0, j = 0;
  };

private:
  template <class F> void Decompose(const Seg &s, F &&fn) const;
  template <class F> void StackOptions(int32_t i, int32_t j, F &&fn) const;
  template <class F> void LoopOptions(int32_t i, int32_t j, F &&fn) const;
  template <class F> void ExteriorOptions(int32_t a, int32_t b, int32_t j, const int32_t *F5, F &&fn) const;
  int32_t Value(const Seg &s) const;
  void Fill();
  int32_t InteriorMin(int32_t i, int32_t j, int t, const int32_t *CB) const;
  void FillExterior(int32_t a, int32_t b, std::vector<int32_t> &F5) const;
  void Trace(std::vector<Seg> todo, std::vector<std::pair<int32_t, int32_t>> &pairs, int32_t a, int32_t b,
             const int32_t *F5) const;
  size_t Idx(int32_t i, int32_t j) const { return off_[static_cast<size_t>(j)] + static_cast<size_t>(i); }
  size_t IdxR(int32_t i, int32_t j) const { return offR_[static_cast<size_t>(i)] + static_cast<size_t>(j - i); }
  bool CanPair(int32_t i, int32_t j) const { return j - i - 1 >= 3 && ptype_[Idx(i, j)] != 0; }
  bool EndAllowed(int32_t i, int32_t j) const; // may close a loop or end a helix
  bool Motif(int32_t i, int32_t j) const;      // the GGUC context can form at (i, j)
  int32_t Stack(int32_t i, int32_t j) const;   // stack of (i, j) on (i + 1, j - 1)
  int32_t NS(int32_t i, int32_t j) const;
  Kind Cb() const { return flags_.bNoLP ? kCS : kCM; }
  std::string Dots(const std::vector<std::pair<int32_t, int32_t>> &pairs, int32_t a, int32_t b) const;

  const RnaParams::EnergySet &P_;
  Flags flags_;
  std::vector<uint8_t> S_;
  int32_t n_ = 0;
  std::vector<size_t> off_, offR_;
  std::vector<int32_t> CM_, CS_, FM1_, FMr_; // FMr_ is FM stored by rows
  std::vector<int32_t> F5_;                   // F5_[j + 1]: best of bases 0 .. j
  std::vector<uint8_t> ptype_;                // pair type where folding may pair i and j, else 0
  std::vector<int32_t> Bm_;                   // a branch (k, l) in a multiloop: Cb + its terms
  std::vector<int32_t> CI_, CI1n_;            // (k, l) inside a loop: Cb + its mismatch (generic, 1xn)
  std::array<std::array<int32_t, RnaParams::kMaxLoop + 1>, RnaParams::kMaxLoop + 1> W_{}; // [u2][u1]: initiation + asymmetry
  std::unordered_map<size_t, int32_t> ns_;    // the loop-closing energy of the pairs inside GGUC motifs
};

} // namespace RnaFold
