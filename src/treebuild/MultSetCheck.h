// Whether one data set of a multi-set record can be analysed at all: it
// holds its sequences, it has sites, and some site holds a residue of the
// sets' kind. The analyses over data sets (distance, parsimony and
// likelihood trees, the saturation test, the model choice, the outside
// programs) leave such a set out and name it with the reason, so that one
// set of gaps or of letters of another kind does not stop the others.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace MultSetCheck {

// The data kinds of the record (Nuc0AA1Cod2, and 3 for binary characters
// as the type question may answer).
inline constexpr std::int32_t kNuc = 0, kAA = 1, kCod = 2, kBinary = 3;

// Why the set seqs (lNumSeq sequences; lSeqLen sites, or 0 for unaligned
// sets, whose sequences keep their own lengths) cannot be analysed as data
// of kind Nuc0AA1Cod2 (codons as nucleotides), or "" when it can: it is
// incomplete, it has no sites, its characters cannot be of the kind the
// sets were read as (the kind is settled on one set of the file): binary
// characters 0 and 1 among nucleotides or amino acids, amino acids among
// nucleotides; or no sequence holds a residue of the kind. The reason is
// a sentence that follows "Data set 2: " ("No sequence of the data set
// holds a nucleotide (A, C, G, T or U); ...").
std::string SetProblem(const std::vector<std::string> &seqs, std::int32_t lNumSeq, std::int32_t lSeqLen,
                       std::int32_t Nuc0AA1Cod2);

// Why one sequence of the set has nothing to align: the first of the
// lNumSeq sequences without a residue of the kind, named by sSeqName ("" when
// every sequence holds one). An aligner given such a sequence stops.
std::string EmptySequenceProblem(const std::vector<std::string> &seqs, const std::vector<std::string> &sSeqName,
                                 std::int32_t lNumSeq, std::int32_t Nuc0AA1Cod2);

} // namespace MultSetCheck
