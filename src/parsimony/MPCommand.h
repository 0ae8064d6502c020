// Phylogenetics | Maximum Parsimony | DNAMP and Phylogenetics | WinClade:
// the checks of the buffer before the parsimony dialog opens, and what the
// display panel gets afterwards. Both work on copies: the buffer keeps its
// sequences, names, order and length whatever happens in the dialog.
#pragma once

#include "seqdata/SeqData.h"

#include <functional>
#include <optional>
#include <string>

namespace MPCommand {

// frmMPOpt.DoMPTree as the commands call it.
using DoMPTreeFn = std::function<bool(const SeqData &data, std::string &sOut, bool &bHasMultTree, bool bTreeOnly,
                                      std::string &sTree)>;
// The tree editor in WinClade mode on a tree.
using DrawUserTreeFn = std::function<void(std::string &sTree)>;

// A copy of the data cut to the sites at which every sequence has A, C, G
// or U, with the sequences whose names contain "_" moved last.
SeqData ResolvedSitesCopy(const SeqData &seq);

// DNAMP on the buffer: the report for the display panel, or nothing when a
// check refused the buffer (the message said why) or the dialog was closed
// without a run, so that the panel keeps the report it shows.
std::optional<std::string> PhylMPNucCommand(const SeqData &buf, const DoMPTreeFn &doMPTree);

// WinClade: the first most parsimonious tree of the buffer in the editor;
// a search that gives no tree opens nothing and says nothing.
void PhylWinCladeCommand(const SeqData &buf, const DoMPTreeFn &doMPTree, const DrawUserTreeFn &drawUserTree);

// The two-group dialog on the sequences of the buffer.
using DoTwoGroupFn = std::function<bool(const SeqData &data, std::string &sOut)>;

// Phylogenetics | Maximum Parsimony | Two-group MP analysis: the report of
// the sites that support the chosen splits, or nothing when a check refused
// the buffer or the dialog was closed without a run.
std::optional<std::string> PhylMPTwoGroupCommand(const SeqData &buf, const DoTwoGroupFn &doTwoGroup);

} // namespace MPCommand
