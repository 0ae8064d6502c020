// Menu item "FileSimulate" ("Simulate sequence evolution", Sequences menu):
// sequences evolved along a tree by PAML's evolver. One data set replaces
// the buffer and is shown with the random seed below it; several go to the
// multi-set job chooser and are analysed set by set, the report headed by
// the seed. The dialog and the job chooser are handed in, so the command
// runs headless.
#pragma once

#include "shell/MultSetCommands.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ShellPort;

namespace SimulateCommand {

// frmEvolver.GetSimuSeq, with the seed of the run handed back.
using GetSimuSeqFn =
    std::function<bool(std::int32_t lKind, std::int32_t lNumSeq, std::int32_t lSeqLen, const std::vector<std::string> &sSeq,
                       const std::vector<std::string> &sName, std::int32_t &lNumSet, std::string &sOut,
                       std::uint32_t &uSeed)>;

// The introduction shown before the dialog.
std::string IntroText();

void FileSimulate(ShellPort &shell, const GetSimuSeqFn &getSimuSeq, const MultSetCommands::MultDoWhatFn &multDoWhat);

} // namespace SimulateCommand
