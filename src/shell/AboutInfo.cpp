#include "shell/AboutInfo.h"

#include "platform/Ui.h"

#include <algorithm>
#include <cmath>

namespace AboutInfo {

std::string VersionLine(int iMajor, int iMinor, int iRevision) {
  return "Version: " + std::to_string(iMajor) + "." + std::to_string(iMinor) + "." + std::to_string(iRevision);
}

std::string AboutText() {
  return "ORVAK is written and maintained by the ORVAK workshop at the Institute of Sequence Studies "
         "(orvak@example.org); the program is distributed from https://orvak.example.org/.\n"
         "\n"
         "The logo shows a rock spire on the northern coast, worn into shape by the same slow, steady "
         "changes that shape the sequences this program studies.";
}

bool LogoClick(bool bNetworkPresent, const std::function<void()> &openPage) {
  if (!bNetworkPresent && Ui::MsgBox(kNetworkQuestion, Ui::vbYesNo) != Ui::vbYes)
    return false;
  openPage();
  return true;
}

const std::vector<std::string> &AckLines() {
  static const std::vector<std::string> lines = {
    "Institute of Sequence Studies",
    "Northern Centre for Comparative Genomics",
    "-------",
    "Abernethy, Kira E.",
    "Adeyemi, Mara B.",
    "Albrecht, Carla D.",
    "Amundsen, Lars B.",
    "Arciniega, Rhea G.",
    "Bakshi, Bruno C.",
    "Balogun, Nils P.",
    "Beaulieu, Carla H.",
    "Bergstrom, Carla P.",
    "Bianchi, Bruno D.",
    "Blackwood, Hugo B.",
    "Borowski, Tamsin N.",
    "Brannigan, Bruno H.",
    "Castellanos, Bruno E.",
    "Chaudhry, Jonas P.",
    "Cho, Elena D.",
    "Dalgaard, Tamsin K.",
    "Delacroix, Soren F.",
    "Dimitrov, Dmitri G.",
    "Dufresne, Lars D.",
    "Eklund, Soren C.",
    "Esposito, Tamsin B.",
    "Farouk, Umar G.",
    "Fitzroy, Pavel P.",
    "Galloway, Kira R.",
    "Gunawardena, Tamsin R.",
    "Halvorsen, Lars K.",
    "Hartigan, Hugo F.",
    "Ibarra, Yara H.",
    "Iwasaki, Carla K.",
    "Jablonski, Rhea S.",
    "Jankowska, Kira R.",
    "Kaczmarek, Jonas C.",
    "Kallio, Dmitri T.",
    "Kowalczyk, Nils F.",
    "Kuznetsova, Kira E.",
    "Lachance, Pavel P.",
    "Lindqvist, Bruno C.",
    "Lombardi, Soren L.",
    "Madsen, Kira M.",
    "Mbeki, Umar S.",
    "Moreau, Tamsin R.",
    "Nakagawa, Carla C.",
    "Nieminen, Ines S.",
    "Novak, Yara C.",
    "Okafor, Bruno K.",
    "Ostrowski, Vera R.",
    "Pacheco, Jonas N.",
    "Pellegrini, Wim M.",
    "Quintero, Ada R.",
    "Rasmussen, Lars F.",
    "Reyes, Umar D.",
    "Rosenthal, Pavel B.",
    "Sandoval, Greta K.",
    "Schreiber, Elena H.",
    "Sorensen, Mara N.",
    "Szabo, Pavel C.",
    "Takahashi, Farid R.",
    "Thorvaldsen, Mara J.",
    "Trujillo, Elena P.",
    "Underhill, Soren J.",
    "Valente, Yara P.",
    "Vasquez, Lars N.",
    "Wainwright, Hugo E.",
    "Wexler, Carla F.",
    "Whitfield, Elena H.",
    "Xiong, Wim H.",
    "Yamamoto, Ada S.",
    "Yilmaz, Tamsin F.",
    "Zaleski, Ines K.",
    "Zamora, Ada E.",
    "Zhukova, Nils M.",
    "Ortega, Umar L.",
    "Lindgren, Elena T.",
    "Hollis, Umar B.",
    "Carrow, Olga N.",
    "-------",
    "Thank you all!!!",
  };
  return lines;
}

int IntervalFromSlider(int iValue) {
  const int v = std::max(iValue, 1);
  return static_cast<int>(std::nearbyint(200.0 / v));
}

void CreditScroll::Start(int iInnerWidth, int iInnerHeight, int iWidthOf21M, int iSurfaceWidth, int iSurfaceHeight,
                         int iNumLines) {
  lNumLines_ = iNumLines;
  x_ = static_cast<std::int32_t>(std::nearbyint((iInnerWidth - iWidthOf21M) / 2.0));
  y_ = iInnerHeight;
  w_ = iSurfaceWidth;
  h_ = iSurfaceHeight;
}

CreditScroll::Tick CreditScroll::OnTick() {
  Tick t;
  if (lNextLine_ < lNumLines_)
    t.iLine = lNextLine_++;
  t.x = x_;
  t.y = y_;
  y_ -= 5;
  t.bStop = y_ < -h_;
  return t;
}

} // namespace AboutInfo
