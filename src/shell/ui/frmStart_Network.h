// The network commands of the main window (frmStart_Network.cpp), hung on
// their menu items with frmStart::On.
#pragma once

class frmStart;

void ConnectNetworkHandlers(frmStart &w);
