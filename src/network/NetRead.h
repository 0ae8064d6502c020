// The steps that every command reading sequences from the network shares:
// the network check, the replace-or-add question asked before anything is
// fetched, and the change of the buffer made only once new data are there.
#pragma once

#include <functional>

namespace NetRead {

// Checks that a network is there (the default test is
// WinAPI::IsNetworkPresent); false after the message. The display panel is
// left as it is: its report stays until new sequences are registered.
bool StartWithNetwork(const std::function<bool()> &networkPresent);

// When the buffer holds sequences, asks whether to replace them; true when
// the user chose to add the new ones. Nothing is changed yet.
bool AskAdd();

// Makes room for new sequences: the buffer goes to saved copy 1 (add) or
// is cleared with its saved copies (replace), and is left empty so that the
// readers ask nothing more about it.
void MakeRoom(bool bAdd);

} // namespace NetRead
