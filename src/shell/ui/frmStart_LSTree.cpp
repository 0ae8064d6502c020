// Least-squares and minimum-evolution trees need no handler of their own:
// distance matrices reach the distance-tree window from File | Open other
// molecular data file, and the window picks the matrix, user-tree and
// consensus runs.
#include "shell/ui/frmStart.h"

void frmStart::ConnectLSTreeHandlers() {}
