// The Bioinfo menu's motif commands: weight matrices of the buffer, of a
// table file and of two groups; motif PCA and correspondence analysis;
// training and applying a hidden Markov model. Each checks what it needs,
// hands the buffer or a file to its window (handed in) and puts the report
// into the display panel. A window closed without a result changes
// nothing and says nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/SysInfo.h"

class Progress;
class ShellPort;
struct SeqData;

namespace MotifCommands {

// frmPWM.DoPWM and DoPWM_Table.
using DoPWMFn = std::function<bool(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                                   std::int32_t lNumSeq, std::int32_t lSeqLen, bool bIsAA, std::string &sOut)>;
using DoPWMTableFn = std::function<bool(const std::string &sFileName, std::string &sOut)>;

void AnaPWMORVAK(const SeqData &tSeq, ShellPort &shell, const DoPWMFn &doPWM);
void AnaPWMTable(ShellPort &shell, const DoPWMTableFn &doPWMTable);
// The buffer is the positive group; a FASTA file the negative group.
void AnaPWM2(const SeqData &tSeq, ShellPort &shell);

// Sequences coded as 0/1 columns per state of every variable site, then
// principal components (with the scores plotted) or correspondence axes.
// Cancel (or Escape) on the question of how many components or axes ends
// the command with the report as it was. The long steps (the correlation
// or cross-product matrices, their eigen decompositions, the scores, the
// report's correlation matrix)
// report to a sink that makeProgress makes when they start and that is
// gone before any graph is drawn (the GUI's small window with Cancel);
// without one, to the shell's progress bar. Cancel of that sink ends the
// command with the report as it was and nothing drawn.
// Before anything is coded, the memory the coding, the analysis and its
// report need is weighed against lFree, the bytes free (0: not known):
// more is refused in words that give both sizes (MotifMemoryProblem),
// with nothing changed. A table of more sequences than columns and more
// than 1,000 columns is analysed through the sequences' cross products
// (MultiVar::PCARoad); the correlation matrix of more than 2,000 columns
// is left out of the report (a line says so).
using ProgressFactory = std::function<std::unique_ptr<Progress>()>;
void MotifPCA(const SeqData &tSeq, ShellPort &shell, const ProgressFactory &makeProgress = {},
              std::int64_t lFree = SysInfo::FreePhysicalMemory());
void MotifMCA(const SeqData &tSeq, ShellPort &shell, const ProgressFactory &makeProgress = {},
              std::int64_t lFree = SysInfo::FreePhysicalMemory());
// The refusal of a motif PCA (bPCA) or MCA of lNumSeq sequences coded in
// lNumCol columns with nAxis components or axes when it needs more than
// lFree bytes; "" when it fits or lFree is 0.
std::string MotifMemoryProblem(bool bPCA, std::int64_t lNumSeq, std::int64_t lNumCol, std::int32_t nAxis,
                               std::int64_t lFree);

// frmTrainHMM.Train and frmHMM.RunHMM.
using TrainFn = std::function<bool(std::string &sOut)>;
using RunHMMFn = std::function<bool(std::string &sOut)>;
void BioinfoHMMTrain(ShellPort &shell, const TrainFn &train);
void BioinfoHMMApply(ShellPort &shell, const RunHMMFn &run);

} // namespace MotifCommands
