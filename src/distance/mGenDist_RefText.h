// The method sentence and the literature references that close every
// distance report. The caller writes "We used the " and
// DistanceWithSentence(name, sentence); the reference list goes under its
// own heading.
#pragma once

#include <cstdint>
#include <string>

namespace mGenDist {

// iDistInd: index in the distance list of the data kind (Nuc0AA1Cod2: 0
// nucleotide 0..14, 1 amino acid 0..16, 2 codon 0..3; codon 4 stands for
// the paralinear distance as 3 does). dParam: the gamma shape (nucleotides;
// gamma when > 0) or the Ks/Ka weight w of Li93Weighted = w Ks + (1 - w)
// Ka. A choice without a sentence leaves sSentence and sRef as they came
// in. With
// bAddCitation the program's citation (mORVAK::sCitation) and CR LF twice
// are appended to sRef. The Li93 sentences name the model that corrected
// multiple hits: F84 (fitted to all pairs jointly, the all-pairs Li93
// distances), or K80 with bK80 (each pair on its own, the query Li93
// distances of the recombination scan).
void GetDistRefText(std::uint8_t iDistInd, std::int16_t Nuc0AA1Cod2, double dParam, std::string &sSentence,
                    std::string &sRef, bool bAddCitation, bool bK80 = false);

// "<name> distance" and the sentence after a blank, or a full stop when the
// distance has no sentence: the words the reports put after "We used the ".
std::string DistanceWithSentence(const std::string &sDistName, const std::string &sSentence);

} // namespace mGenDist
