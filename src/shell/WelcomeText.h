// The welcome text of the main window: a small rich-text document whose
// blue runs (colour 3) are the clickable sample files and web addresses.
#pragma once

#include <string>
#include <vector>

namespace WelcomeText {

// The welcome document, every piece followed by CR LF. bFeatureList adds
// the list of features (only for screens taller than 768 pixels).
std::string BuildWelcomeRtf(bool bFeatureList, const std::string &sLabManualPage,
                            const std::string &sDownloadPage);

// True when a screen of this height (pixels) gets the feature list and the
// taller window.
bool WantFeatureList(int iScreenHeightPx);

// The sample files named in the text, in order; they live in
// ProgramFolder() + "/examples".
const std::vector<std::string> &SampleFiles();

// What a click on a blue run does.
enum class LinkKind { None, WebAddress, SampleFile };
// A run whose first four characters, upper-cased, are "HTTP" is a web
// address; one of SampleFiles() is a sample; anything else is ignored (the
// run is only ever text the program wrote, but no other name is opened).
LinkKind ClassifyLink(const std::string &sRun);
// The full path of a sample file for a run classified as SampleFile.
std::string SamplePath(const std::string &sProgramFolder, const std::string &sRun);

} // namespace WelcomeText
