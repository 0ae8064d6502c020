// The menu commands of Phylogenetics | Distance Methods that build trees
// from other data than aligned sites: "CV Tree for a set of .faa files"
// (proteome files chosen by the user) and "2ndary Structure->edit
// dist->tree" (the buffer's sequences folded). The distance-tree window
// comes in as a function, so the flows run headless in tests.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Progress;

namespace OtherTrees {

// frmDistOpt.RunDistMat: names, count, one packed triangle per data set.
using RunDistMatFn = std::function<bool(const std::vector<std::string> &sNames, std::int32_t n,
                                        const std::vector<std::vector<double>> &MatArray,
                                        std::int16_t &Done0Cancel1Error2, std::string &sOut, std::string &sError)>;
// frmDistOpt.RunDistStructure: sequences, names, count.
using RunDistStructureFn =
    std::function<bool(const std::vector<std::string> &sSeq, const std::vector<std::string> &sNames, std::int32_t n,
                       std::int16_t &Done0Cancel1Error2, std::string &sOut, std::string &sError)>;

// With amino-acid sequences in the buffer: redraws the buffer, says that
// the command is for nucleotide sequences and returns true.
bool RefuseAminoAcids();

// The multiple-choice open dialog from the default input folder; the
// chosen files as full paths. False when none is chosen.
bool ChooseFiles(const std::string &sExtList, std::vector<std::string> &sFiles);

// The introduction that asks whether the user has the proteome files.
std::string CVTreeIntro();

// The CV-tree command; the report goes to the display panel.
void PhylCVTreeCommand(const RunDistMatFn &runDistMat, Progress *pb);

// Copies of the sequences with every "-" and "?" removed.
std::vector<std::string> WithoutGaps(const std::vector<std::string> &sSeq, std::int32_t n);

// The structure-tree command on the sequence buffer. Gaps are removed from
// a copy handed to the structure distances; the buffer stays as it is.
void PhyPheneticsRNACommand(const RunDistStructureFn &runDistStructure);

// Installs the folding library's structure distances as the distance-tree
// window's structure service (trees and two-sequence distances).
void InstallStructureDistances();

} // namespace OtherTrees
