#include "seqdata/RecordingShell.h"

void RecordingRecentMenu::SetItem(int i, const std::string &sCaption, bool bVisible, bool bEnabled) {
  if (i >= static_cast<int>(items.size())) items.resize(static_cast<std::size_t>(i) + 1);
  items[static_cast<std::size_t>(i)] = {sCaption, bVisible, bEnabled};
}

void RecordingRecentMenu::HideItem(int i) {
  if (i < static_cast<int>(items.size())) items[static_cast<std::size_t>(i)].bVisible = false;
}

void RecordingShell::SetDisplayText(const std::string &sText, double dSize) {
  sDisplay = sText;
  bDisplayIsRtf = false;
  dFontSize = dSize;
}

void RecordingShell::SetDisplayRtf(const std::string &sRtf) {
  sDisplay = sRtf;
  bDisplayIsRtf = true;
}

std::string RecordingShell::StatusPanel(int iPanel) {
  auto it = panels.find(iPanel);
  return it == panels.end() ? std::string() : it->second;
}

bool RecordingShell::MenuEnabled(const std::string &sName) {
  auto it = menuEnabled.find(sName);
  return it == menuEnabled.end() ? true : it->second;
}

std::string RecordingShell::MenuCaption(const std::string &sName) {
  auto it = menuCaption.find(sName);
  return it == menuCaption.end() ? std::string() : it->second;
}

bool RecordingShell::GetSeqTypeParam(bool, std::int16_t &SeqtypeID, std::int16_t &GenCodID,
                                     std::int16_t iProposedType) {
  ++iSeqTypeAsked;
  iLastProposedType = iProposedType;
  bool bConfirmed = true;
  if (!seqTypeAnswers.empty()) {
    const SeqTypeAnswer a = seqTypeAnswers.front();
    seqTypeAnswers.pop_front();
    bConfirmed = a.bConfirmed;
    // A closed dialog stores nothing.
    if (bConfirmed) {
      iLastSeqType = a.iType;
      iLastGenCode = a.iCode;
    }
  }
  SeqtypeID = iLastSeqType;
  GenCodID = iLastGenCode;
  return bConfirmed;
}
