// Names of features from their own qualifiers: the one the user chose, or
// the first found of /locus_tag, /gene (or /gene_synonym), /product, /note
// and /protein_id. Only the feature's own qualifier lines are read, and a
// qualifier is a line that opens with one outside any quoted value: text
// inside a value (a /note that mentions "/locus_tag=x") names nothing, nor
// does a later feature. A value is read up to its closing quote or the end
// of its line (at most 61 characters), cut before its first ";", and
// otherwise has its blanks made "_"; an empty value counts as none.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mGB {

// Qualifier codes of the extraction dialog.
enum LabelCode : std::uint8_t {
  kLabelGene = 0,
  kLabelProduct = 1,
  kLabelProteinID = 2,
  kLabelLocusTag = 3,
  kLabelGeneID = 4,
  kLabelNote = 5,
  kLabelAny = 6,
  kLabelNone = 7
};

// GetAnyLabel: the first-found qualifier of the feature whose qualifier
// lines begin at lOffset. sLabel is left unchanged when none is found.
void GetAnyLabel(const std::string &sText, std::int64_t lOffset, std::string &sLabel);

// GetLabel: the chosen qualifier (codes 0 to 5) of the feature; a feature
// without it is named as GetAnyLabel names it (sLabel is left unchanged
// when that finds none either).
void GetLabel(const std::string &sText, std::int64_t lOffset, std::uint8_t iCode, std::string &sLabel);

// The value of one qualifier (sQual with its slash and equals sign, such as
// "/locus_tag=") among the feature's own qualifier lines from lOffset, read
// as GetAnyLabel reads it; empty when the feature has none.
std::string OwnQualifier(const std::string &sText, std::int64_t lOffset, std::string_view sQual);

// Whether the feature's own qualifier lines from lOffset hold the
// qualifier sFlag (with its slash, such as "/trans_splicing"): bare, as
// qualifiers without a value are written, or with a value, empty as in
// /pseudo="" (the form Biopython writes such a flag in) or not.
bool HasOwnFlag(const std::string &sText, std::int64_t lOffset, std::string_view sFlag);

} // namespace mGB
