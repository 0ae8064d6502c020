// The 27 genetic codes the system knows, from the NCBI translation tables.
// Row k of kGenCodes is GenCodID k + 1. Letters are in the U, C, A, G codon
// order of the NCBI tables; mAACod::SetGeneticCode turns them into the
// codon-index order of GenCodeData. The letters of every code with a
// Biopython table are checked by tests/seqdata/GenCode_test.cpp against
// tests/data/genetic_codes.txt.
#include "seqdata/mAACod.h"

#include "util/ErrHandler.h"

namespace mAACod {
namespace {

// Codes 21 and 22 (NCBI 27 and 28) share their letters: their UAA, UAG and
// UGA are read as sense codons (and as stops only at the end of a gene,
// which a per-codon table cannot express).
constexpr GenCodeDef kGenCodes[kNumGenCodes] = {
    {"Standard", 1, "Standard",
     "FFLLSSSSYY**CC*WLLLLPPPPHHQQRRRRIIIMTTTTNNKKSSRRVVVVAAAADDEEGGGG", "UUG,CUG,AUG"},
    {"VertMtDNA", 2, "Vertebrate Mitochondrial",
     "FFLLSSSSYY**CCWWLLLLPPPPHHQQRRRRIIMMTTTTNNKKSS**VVVVAAAADDEEGGGG", "AUU,AUC,AUA,AUG,GUG"},
    {"YeastMtDNA", 3, "Yeast Mitochondrial",
     "FFLLSSSSYY**CCWWTTTTPPPPHHQQRRRRIIMMTTTTNNKKSSRRVVVVAAAADDEEGGGG", "AUG"},
    {"MoldMtDNA", 4, "Mold, Protozoan, and Coelenterate Mitochondrial Code and the Mycoplasma/Spiroplasma Code",
     "FFLLSSSSYY**CCWWLLLLPPPPHHQQRRRRIIIMTTTTNNKKSSRRVVVVAAAADDEEGGGG", "UUA,UUG,CUG,AUU,AUC,AUA,AUG,GUG"},
    {"InvMtDNA", 5, "Invertebrate Mitochondrial",
     "FFLLSSSSYY**CCWWLLLLPPPPHHQQRRRRIIMMTTTTNNKKSSSSVVVVAAAADDEEGGGG", "UUG,AUU,AUC,AUA,AUG,GUG"},
    {"CiliateNuc", 6, "Ciliate, Dasycladacean and Hexamita Nuclear",
     "FFLLSSSSYYQQCC*WLLLLPPPPHHQQRRRRIIIMTTTTNNKKSSRRVVVVAAAADDEEGGGG", "AUG"},
    {"EchMtDNA", 9, "Echinoderm Mitochondrial",
     "FFLLSSSSYY**CCWWLLLLPPPPHHQQRRRRIIIMTTTTNNNKSSSSVVVVAAAADDEEGGGG", "AUG"},
    {"EupotidNuc", 10, "Euplotid Nuclear",
     "FFLLSSSSYY**CCCWLLLLPPPPHHQQRRRRIIIMTTTTNNKKSSRRVVVVAAAADDEEGGGG", "AUG"},
    {"BacterialNuc", 11, "Bacterial and Plant Plastid",
     "FFLLSSSSYY**CC*WLLLLPPPPHHQQRRRRIIIMTTTTNNKKSSRRVVVVAAAADDEEGGGG", "UUG,CUG,AUU,AUC,AUA,AUG,GUG"},
    {"AltYeastNuc", 12, "Alternative Yeast Nuclear",
     "FFLLSSSSYY**CC*WLLLSPPPPHHQQRRRRIIIMTTTTNNKKSSRRVVVVAAAADDEEGGGG", "CUG,AUG"},
    {"AscMtDNA", 13, "Ascidian Mitochondrial",
     "FFLLSSSSYY**CCWWLLLLPPPPHHQQRRRRIIMMTTTTNNKKSSGGVVVVAAAADDEEGGGG", "AUG"},
    {"FlatWormMtDNA", 14, "Flatworm Mitochondrial",
     "FFLLSSSSYYY*CCWWLLLLPPPPHHQQRRRRIIIMTTTTNNNKSSSSVVVVAAAADDEEGGGG", "AUG"},
    {"BleNuc", 15, "Blepharisma Nuclear",
     "FFLLSSSSYY*QCC*WLLLLPPPPHHQQRRRRIIIMTTTTNNKKSSRRVVVVAAAADDEEGGGG", "AUG"},
    {"ChlorophMT", 16, "Chlorophycean Mitochondrial",
     "FFLLSSSSYY*LCC*WLLLLPPPPHHQQRRRRIIIMTTTTNNKKSSRRVVVVAAAADDEEGGGG", "AUG"},
    {"TrematodeMT", 21, "Trematode Mitochondrial",
     "FFLLSSSSYY**CCWWLLLLPPPPHHQQRRRRIIMMTTTTNNNKSSSSVVVVAAAADDEEGGGG", "AUG,GUG"},
    {"ScenedesmusMT", 22, "Scenedesmus obliquus mitochondrial",
     "FFLLSS*SYY*LCC*WLLLLPPPPHHQQRRRRIIIMTTTTNNKKSSRRVVVVAAAADDEEGGGG", "AUG"},
    {"ThraustochytriumMT", 23, "Thraustochytrium Mitochondrial",
     "FF*LSSSSYY**CC*WLLLLPPPPHHQQRRRRIIIMTTTTNNKKSSRRVVVVAAAADDEEGGGG", "AUU,AUG,GUG"},
    {"RhabdopleuridaeMT", 24, "Rhabdopleuridae Mitochondrial",
     "FFLLSSSSYY**CCWWLLLLPPPPHHQQRRRRIIIMTTTTNNKKSSSKVVVVAAAADDEEGGGG", "UUG,CUG,AUG,GUG"},
    {"CandidateDivSR1_Gracilibacteria", 25, "Candidate Division SR1 & Gracilibacteria",
     "FFLLSSSSYY**CCGWLLLLPPPPHHQQRRRRIIIMTTTTNNKKSSRRVVVVAAAADDEEGGGG", "UUG,AUG,GUG"},
    {"Pachysolen_tannophilus_Nuc", 26, "Pachysolen tannophilus Nuclear",
     "FFLLSSSSYY**CC*WLLLAPPPPHHQQRRRRIIIMTTTTNNKKSSRRVVVVAAAADDEEGGGG", "CUG,AUG"},
    {"KaryorelictNuc", 27, "Karyorelict Nuclear",
     "FFLLSSSSYYQQCCWWLLLLPPPPHHQQRRRRIIIMTTTTNNKKSSRRVVVVAAAADDEEGGGG", "AUG"},
    {"CondylostomaNuc", 28, "Condylostoma Nuclear",
     "FFLLSSSSYYQQCCWWLLLLPPPPHHQQRRRRIIIMTTTTNNKKSSRRVVVVAAAADDEEGGGG", "AUG"},
    {"MesodiniumNuc", 29, "Mesodinium Nuclear",
     "FFLLSSSSYYYYCC*WLLLLPPPPHHQQRRRRIIIMTTTTNNKKSSRRVVVVAAAADDEEGGGG", "AUG"},
    {"PeritrichNuc", 30, "Peritrich Nuclear",
     "FFLLSSSSYYEECC*WLLLLPPPPHHQQRRRRIIIMTTTTNNKKSSRRVVVVAAAADDEEGGGG", "AUG"},
    {"BlastocrithidiaNuc", 31, "Blastocrithidia Nuclear",
     "FFLLSSSSYYEECCWWLLLLPPPPHHQQRRRRIIIMTTTTNNKKSSRRVVVVAAAADDEEGGGG", "AUG"},
    {"CephalodiscidaeMT", 33, "Cephalodiscidae Mitochondrial UAA-Tyr Code",
     "FFLLSSSSYYY*CCWWLLLLPPPPHHQQRRRRIIIMTTTTNNKKSSSKVVVVAAAADDEEGGGG", "UUG,CUG,AUG,GUG"},
    {"PycnococcusProvasoliiMT", 34, "Pycnococcus provasolii Mitochondrial",
     "FF**SSSSYY**CCWWLLLLPPPPHHQQRRRRIIIMTTTTNNKKSSRRVVVVAAAADDEEGGGG", "AUG"},
};

} // namespace

const GenCodeDef &GetGenCodeDef(std::int16_t GenCodID) {
  if (GenCodID < 1 || GenCodID > kNumGenCodes)
    ErrHandler::Raise(ErrHandler::errSubscript, "GetGenCodeDef");
  return kGenCodes[GenCodID - 1];
}

} // namespace mAACod
