// Codon substitution patterns: Seq. Analysis commands comparing codons of sequence pairs.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

using namespace frmStartCommon;

void frmStart::ConnectCodonSubstHandlers() {}
