// The letters the outside likelihood programs take, and what is done with
// those they cannot take as they are. Every road that hands sequences to
// the PHYLIP programs (dnaml, dnamlk, proml), PhyML or PAML (baseml, codeml,
// pamp) passes its rows through Prepare before anything runs, so that the
// program reads exactly what the data say or nothing runs.
//
// What the programs do with each letter was tried on the programs this
// system runs:
// - dnaml, dnamlk: A C G T U, the IUPAC codes, N X ? O - (unknown); "*" and
//   other letters stop them ("bad base").
// - proml: the twenty amino acids, B Z, X * ? - (unknown); J, O and U stop it.
// - PhyML, nucleotides: as dnaml, "*" unknown; other letters stop it.
// - PhyML, amino acids: reads U as T and Z as Q (another residue, without a
//   word), and stops at J and O.
// - baseml (and codeml's codons): A C G T U, the IUPAC codes, N ? -; it stops
//   at X and O ("Error in sequence data file").
// - codeml, amino acids: the twenty, X * ? -; it stops at B, Z, J, U and O.
// - All of them upper-case letters, and read "." as the letter of the first
//   sequence at that site (and refuse it in the first).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ProgramLetters {

enum class Target {
  PhylipNuc,  // dnaml, dnamlk
  PhylipProt, // proml
  PhymlNuc,
  PhymlAA,
  PamlNuc,   // baseml, pamp on nucleotides, codeml on codons
  PamlAA,    // codeml, pamp on amino acids
};

// What follows a refusal of the whole run.
extern const char *const kNothingRun;

// The program's name for the words: "dnaml/dnamlk", "ProML", "PhyML",
// "PAML".
std::string ProgramWord(Target t);

struct Outcome {
  // Why nothing can run ("" when the rows can go): the letters the program
  // cannot take, each with the sequences that hold it, in words.
  std::string sRefusal;
  // The letters coded for the run and what they became ("" when none was):
  // said in the report.
  std::string sNote;
};

// The first lNumSeq rows (lSeqLen sites each where lSeqLen > 0; the whole
// row otherwise) as the program is to read them: lower case made upper
// case; letters the program would read as other residues, or refuses, but
// that stand for an unknown or a rare residue, coded as the program's
// unknown (X for amino acids, N for bases where the program has no X), said
// in sNote; any other letter refused, with "." (the first sequence's
// letter to these programs), "*" in nucleotides, digits and letters of
// neither kind, named with up to three sequences each (sName), in
// sRefusal. With a refusal the rows are left as they were.
Outcome Prepare(Target t, std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                std::int32_t lNumSeq, std::int32_t lSeqLen = 0);

} // namespace ProgramLetters
