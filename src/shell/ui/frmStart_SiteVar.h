// The saturation, signal and site-variability commands of the main window
// (frmStart_SiteVar.cpp), hung on their menu items with frmStart::On.
#pragma once

class frmStart;

void ConnectSiteVarHandlers(frmStart &w);
