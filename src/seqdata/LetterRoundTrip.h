// The letters that sequences take to an outside program and back.
//
// Outside programs read only their own alphabets and treat other letters
// each in its own way: MUSCLE and ClustalW drop '?' and '*' (every letter
// after a dropped one moves up a column), MUSCLE turns U, O and J into X,
// BLAST+ drops '?' and '.'. So every road that hands sequences to such a
// program goes through here, in three steps:
//
// - Coding: every letter goes as one letter the program takes and keeps:
//   lower case as its upper case, U as T in nucleotides, any letter
//   outside the program's alphabet as the unknown residue (N for
//   nucleotides, X for amino acids), which the program aligns in its own
//   column. The gap '-' goes as it is.
// - Check: the rows the program gives back, gaps ('-') left out, must hold
//   exactly the letters that were sent, in their order and case. A row
//   that does not is refused in words naming the sequence, the place and
//   the letters, and the caller changes nothing.
// - Lay-back: every letter of a checked row is replaced by the caller's
//   own letter at that place (the n-th letter of the row by the n-th letter
//   of the sequence, gaps left out), so the rows hold exactly what the
//   caller had, also where the sequence itself holds the unknown residue.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace LetterRoundTrip {

inline constexpr char kGap = '-';

// A one-to-one coding of the letters of a row.
class Coding {
public:
  // sKeep: the upper-case letters that go as they are (their lower case
  // goes as them too); cUnknown: what every other byte goes as. The gap
  // always goes as it is.
  Coding(std::string_view sKeep, char cUnknown);
  // from (and its lower case) goes as to.
  Coding &Map(char from, char to);

  char Code(char c) const { return to_[static_cast<unsigned char>(c)]; }
  std::string Code(std::string_view row) const;
  std::vector<std::string> Code(const std::vector<std::string> &rows, std::int32_t n) const;
  char Unknown() const { return cUnknown_; }
  // The distinct bytes of the first n rows that go as the unknown residue
  // although they are not it, in the order first met, appended to sSeen
  // when not in it already.
  void AddUnknowns(const std::vector<std::string> &rows, std::int32_t n, std::string &sSeen) const;

private:
  std::array<char, 256> to_{};
  char cUnknown_;
};

// The codings of the aligners (MAFFT, MUSCLE, ClustalW): nucleotides keep
// A, C, G, T and the IUPAC codes R Y K M S W B D H V N, with U as T;
// amino acids keep the twenty and B, Z, X; binary characters go as A (0)
// and C (1), so that the two states align as two bases.
Coding NucleotideCoding();
Coding AminoCoding();
Coding BinaryCoding();
// BLAST+ keeps U, O, J and '*' in proteins as well, one letter for one.
Coding BlastAminoCoding();

// Rows that hold nothing but 0, 1, '?' and gaps (and at least one 0 or 1).
bool LooksBinary(const std::vector<std::string> &rows, std::int32_t n);
// The aligners' coding of a kind of data: 1 amino acids (also translations
// of coding data), 3 binary characters, any other nucleotides, which are
// taken as binary characters when they look so.
Coding AlignerCoding(std::int32_t iKind, const std::vector<std::string> &rows, std::int32_t n);

// The check. sent and back: the first n rows as they went and as they came
// back, matched by index; sProgram names the program. names (the caller's
// names of the sequences) and original (the rows before coding) make the
// refusal speak of the sequence as the user knows it. "" when every row
// holds its letters; otherwise the refusal, which says that nothing was
// changed.
std::string CheckReturned(const std::vector<std::string> &sent, const std::vector<std::string> &back, std::int32_t n,
                          const std::string &sProgram, const std::vector<std::string> *names = nullptr,
                          const std::vector<std::string> *original = nullptr);

// The lay-back of one checked row: aligned with each letter replaced by
// the next letter of original, gaps of either left out of the count.
// Letters of aligned beyond those of original stay as they are.
std::string LayBack(std::string_view original, std::string_view aligned);
// The same for the first n rows, in place.
void LayBack(const std::vector<std::string> &original, std::vector<std::string> &aligned, std::int32_t n);

// A byte as a message names it: 'c' for a printable character, else its
// character code.
std::string Shown(char c);

} // namespace LetterRoundTrip
