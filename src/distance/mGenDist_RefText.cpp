#include "distance/mGenDist_RefText.h"

#include "util/StrUtil.h"
#include "util/mORVAK.h"

namespace mGenDist {
namespace {

constexpr const char *kPara = "\r\n\r\n";
// F84 and TN93 take the base frequencies from each pair's own compared
// sites, not pooled over all sequences as some other programs do.
constexpr const char *kPairFreq = ", with base frequencies estimated from each pair of sequences";

struct Work {
  const char *cite;
  const char *entry;
};

const Work kJC69{"(Jukes and Cantor 1969)",
                 "Jukes, T. H. and C. R. Cantor. 1969. Evolution of protein molecules. Pp. 21-132 in H. N. Munro, "
                 "ed. Mammalian protein metabolism. Academic Press, New York."};
const Work kK80{"(Kimura 1980)",
                "Kimura, M. 1980. A simple method for estimating evolutionary rates of base substitutions through "
                "comparative studies of nucleotide sequences. J. Mol. Evol. 16:111-120."};
const Work kTN84{"(Tajima and Nei 1984)",
                 "Tajima, F. and M. Nei. 1984. Estimation of evolutionary distance between nucleotide sequences. "
                 "Mol. Biol. Evol. 1:269-285."};
const Work kFel04{"(Felsenstein 2004, pp. 200-204)",
                  "Felsenstein, J. 2004. Inferring phylogenies. Sinauer, Sunderland, Massachusetts."};
const Work kTN93{"(Tamura and Nei 1993)",
                 "Tamura, K. and M. Nei. 1993. Estimation of the number of nucleotide substitutions in the control "
                 "region of mitochondrial DNA in humans and chimpanzees. Mol. Biol. Evol. 10:512-526."};
const Work kTav84{"(Tavare 1984; Felsenstein 2004, pp. 204-210)",
                  "Tavare, S. 1984. Line-of-descent and genealogical processes, and their applications in "
                  "population genetics models. Theor. Popul. Biol. 26:119-164."};
const Work kLogDet{"(Lockhart et al. 1994)",
                   "Lockhart, P. J., M. A. Steel, M. D. Hendy, and D. Penny. 1994. Recovering evolutionary trees "
                   "under a more realistic model of sequence evolution. Mol. Biol. Evol. 11:605-612."};
const Work kLake94{"(Lake 1994)",
                   "Lake, J. A. 1994. Reconstructing evolutionary trees from DNA and protein sequences: "
                   "paralinear distances. Proc. Natl. Acad. Sci. USA 91:1455-1459."};
const Work kTamura04{"(Tamura et al. 2004)",
                     "Tamura, K., M. Nei, and S. Kumar. 2004. Prospects for inferring very large phylogenies by "
                     "using the neighbor-joining method. Proc. Natl. Acad. Sci. USA 101:11030-11035."};
const Work kTamura07{"(Tamura et al. 2007; Tamura et al. 2004)",
                     "Tamura, K., J. Dudley, M. Nei, and S. Kumar. 2007. MEGA4: Molecular Evolutionary Genetics "
                     "Analysis (MEGA) software version 4.0. Mol. Biol. Evol. 24:1596-1599."};
const Work kGrishin{"(Grishin 1995)",
                    "Grishin, N. V. 1995. Estimation of the number of amino acid substitutions per site when the "
                    "substitution rate varies among sites. J. Mol. Evol. 41:675-679."};
const Work kMiyata{"(Miyata et al. 1979)",
                   "Miyata, T., S. Miyazawa, and T. Yasunaga. 1979. Two types of amino acid substitutions in "
                   "protein evolution. J. Mol. Evol. 12:219-236."};
const Work kGrantham{"(Grantham 1974)",
                     "Grantham, R. 1974. Amino acid difference formula to help explain protein evolution. Science "
                     "185:862-864."};
const Work kLi93{"(Li 1993; Pamilo and Bianchi 1993)",
                 "Li, W.-H. 1993. Unbiased estimation of the rates of synonymous and nonsynonymous substitution. "
                 "J. Mol. Evol. 36:96-99."};
const char *kPamilo93 = "Pamilo, P. and N. O. Bianchi. 1993. Evolution of the Zfx and Zfy genes: rates and "
                        "interdependence between the genes. Mol. Biol. Evol. 10:271-281.";
const char *kTamura04Entry = kTamura04.entry;

std::string Entry(const char *s) { return std::string(s) + kPara; }

std::string GammaClause(double dAlpha) {
  return ", and the shape parameter alpha equal to " + StrUtil::FormatGeneral(dAlpha) + ".";
}

bool Nucleotide(std::uint8_t i, double dAlpha, std::string &s, std::string &r) {
  switch (i) {
  case 2: s = std::string(kJC69.cite) + "."; r = Entry(kJC69.entry); return true;
  case 3: s = std::string(kK80.cite) + "."; r = Entry(kK80.entry); return true;
  case 4: s = std::string(kTN84.cite) + "."; r = Entry(kTN84.entry); return true;
  case 5:
    s = std::string(kFel04.cite) + kPairFreq + (dAlpha > 0 ? GammaClause(dAlpha) : ".");
    r = Entry(kFel04.entry);
    return true;
  case 6:
    s = std::string(kTN93.cite) + kPairFreq + (dAlpha > 0 ? GammaClause(dAlpha) : ".");
    r = Entry(kTN93.entry);
    return true;
  case 7: s = std::string(kTav84.cite) + "."; r = Entry(kTav84.entry) + Entry(kFel04.entry); return true;
  case 8:
    s = std::string(kLogDet.cite) +
        ", with indel-containing sites included from computing nucleotide frequencies and substitution patterns.";
    r = Entry(kLogDet.entry);
    return true;
  case 9:
    s = std::string(kLake94.cite) +
        ", with indel-containing sites excluded from computing nucleotide frequencies and substitution patterns.";
    r = Entry(kLake94.entry);
    return true;
  case 10: case 12: case 13: case 14:
    s = std::string(kTamura04.cite) + ", with pair-wise deletion of indel-containing sites.";
    r = Entry(kTamura04Entry);
    return true;
  case 11: s = std::string(kTamura07.cite) + "."; r = Entry(kTamura07.entry) + Entry(kTamura04Entry); return true;
  default: return false;
  }
}

bool AminoAcid(std::uint8_t i, std::string &s, std::string &r) {
  switch (i) {
  case 2: s = std::string(kGrishin.cite) + "."; r = Entry(kGrishin.entry); return true;
  case 3:
    s = std::string(kLogDet.cite) + ", with indel-containing sites were included from computing amino acid "
                                    "frequencies and substitution patterns.";
    r = Entry(kLogDet.entry);
    return true;
  case 4:
    s = std::string(kLake94.cite) +
        ", with indel-containing sites excluded from computing amino acid frequencies and substitution patterns.";
    r = Entry(kLake94.entry);
    return true;
  case 5: s = std::string(kMiyata.cite) + "."; r = Entry(kMiyata.entry); return true;
  case 6: s = std::string(kGrantham.cite) + "."; r = Entry(kGrantham.entry); return true;
  default: return false;
  }
}

bool Codon(std::uint8_t i, double dWeight, bool bK80, std::string &s, std::string &r) {
  // The correction is not the user's choice: the all-pairs distances fit
  // F84 to all pairs jointly, the query distances K80 to each pair.
  const std::string hits = std::string(". Multiple hits were corrected with the ") + (bK80 ? "K80" : "F84") +
                           " model.";
  switch (i) {
  case 0: case 1: s = std::string(kLi93.cite) + hits; r = Entry(kLi93.entry) + Entry(kPamilo93); return true;
  case 2:
    s = std::string(kLi93.cite) + ", with Ks/Ka weight = " + StrUtil::FormatGeneral(dWeight) + hits;
    r = Entry(kLi93.entry) + Entry(kPamilo93);
    return true;
  // "Lake94", the one paralinear distance of codons (entry 3 of the codon
  // lists; 4 is where lists that also named it "LogDet" had it).
  case 3: case 4:
    s = std::string(kLake94.cite) +
        ", with indel-containing sites excluded from computing codon frequencies and substitution patterns.";
    r = Entry(kLake94.entry);
    return true;
  default: return false;
  }
}

} // namespace

void GetDistRefText(std::uint8_t iDistInd, std::int16_t Nuc0AA1Cod2, double dParam, std::string &sSentence,
                    std::string &sRef, bool bAddCitation, bool bK80) {
  std::string s, r;
  bool bRow = false;
  if (Nuc0AA1Cod2 == 0) bRow = Nucleotide(iDistInd, dParam, s, r);
  else if (Nuc0AA1Cod2 == 1) bRow = AminoAcid(iDistInd, s, r);
  else if (Nuc0AA1Cod2 == 2) bRow = Codon(iDistInd, dParam, bK80, s, r);
  if (bRow) {
    sSentence = s;
    sRef = r;
  }
  if (bAddCitation) sRef += mORVAK::sCitation + kPara;
}

std::string DistanceWithSentence(const std::string &sDistName, const std::string &sSentence) {
  // The distances without a citation (P, PoissonP, the property distances)
  // still close their sentence before the report goes on with the next.
  return sDistName + " distance" + (sSentence.empty() ? std::string(".") : " " + sSentence);
}

} // namespace mGenDist
