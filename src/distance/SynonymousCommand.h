// The main window's "Improved LPB93 method" command: Ks and Ka of chosen
// pairs of the buffer's aligned protein-coding sequences, for the whole
// genes or along sliding windows, with the report on the display panel and
// the offered plots. Its questions go through the Ui port.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SeqData;
class ShellPort;

namespace SynonymousCommand {

// Reads a list of pairs: "ALL" (any case) for every pair (1,2), (1,3) ...
// (2,3) ..., or labels "i..j" of 1-based sequence numbers separated by
// commas, semicolons or blanks (the number before the first "." and the one
// after the last "."). False, with the reason in sErr, for a label that is
// not two numbers of 1..n, a pair of one sequence with itself, or no pair.
bool ParsePairs(const std::string &sText, int32_t n, std::vector<int32_t> &lFirst, std::vector<int32_t> &lSecond,
                std::string &sErr);

// The command on the buffer: checks the data, asks for the pairs and
// whether to use windows (with their width and step), shows the report and
// offers the plot.
void LPB93Command(const SeqData &seq, ShellPort &shell);

} // namespace SynonymousCommand
