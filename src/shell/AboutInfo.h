// The texts and the behaviour behind the Help menu's two small windows:
// the about window (title, version line, about text, the logo link to the
// home page) and the acknowledgement window, whose lines of thanks climb
// through a panel like closing credits. The windows are in
// shell/ui/frmAbout.h and shell/ui/frmAck.h.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace AboutInfo {

inline constexpr const char *kHomePage = "https://orvak.example.org/";
inline constexpr const char *kTitleLine = "ORVAK: sequence analysis for everyday research.";
inline constexpr const char *kCreditLine = "Made at the ORVAK workshop";
inline constexpr const char *kNetworkQuestion = "Are you sure that your computer is networked?";

// "Version: 7.3.12".
std::string VersionLine(int iMajor, int iMinor, int iRevision);
// Two paragraphs: who writes the program and where it comes from, then the
// logo.
std::string AboutText();

// A click on the logo: with a network the page opens at once; without one
// the user is asked first, and Yes opens it anyway. Returns whether
// openPage was called.
bool LogoClick(bool bNetworkPresent, const std::function<void()> &openPage);

// The 81 lines of thanks: two institutions, "-------", 76 persons (surname,
// comma, given names), "-------", "Thank you all!!!".
const std::vector<std::string> &AckLines();

// Timer interval in milliseconds for a slider value (1..200): 200 / value,
// rounded half to even (200 -> 1, 80 -> 2, 10 -> 20, 1 -> 200). A value
// below 1 is taken as 1.
int IntervalFromSlider(int iValue);

// The climbing credits, in pixels. Start places the surface's top-left
// corner below the window (x centres a 21-letter line); each tick draws the
// next line, moves the surface 5 pixels up and stops once it has passed
// wholly above the panel.
class CreditScroll {
public:
  void Start(int iInnerWidth, int iInnerHeight, int iWidthOf21M, int iSurfaceWidth, int iSurfaceHeight,
             int iNumLines);

  struct Tick {
    int iLine = -1;      // the line to draw on this tick; -1 when all are drawn
    int x = 0, y = 0;    // where the surface is copied onto the panel
    bool bStop = false;  // the timer stops after this tick
  };
  Tick OnTick();

  // Closing the window: the next opening starts at the first line.
  void ResetLine() { lNextLine_ = 0; }

  std::int32_t NextLine() const { return lNextLine_; }
  std::int32_t X() const { return x_; }
  std::int32_t Y() const { return y_; }
  std::int32_t SurfaceHeight() const { return h_; }

private:
  std::int32_t lNumLines_ = 0;
  std::int32_t lNextLine_ = 0;
  std::int32_t x_ = 0, y_ = 0;
  std::int32_t w_ = 0, h_ = 0;
};

} // namespace AboutInfo
