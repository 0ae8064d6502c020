// The character-evolution commands of the main window
// (frmStart_Comparative.cpp), hung on their menu items with frmStart::On.
#pragma once

class frmStart;

void ConnectComparativeHandlers(frmStart &w);
