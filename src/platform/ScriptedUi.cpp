#include "platform/ScriptedUi.h"

namespace Ui {

void ScriptedUi::QueueFile(const std::string &sPath) {
  FileDialogResult res;
  res.bCancelled = false;
  res.sFileName = sPath;
  files_.push_back(res);
}

int ScriptedUi::MsgBox(const std::string &sPrompt, int iFlags, const std::string &sTitle) {
  int answer = DefaultAnswer(iFlags);
  if (!answers_.empty()) {
    answer = answers_.front();
    answers_.pop_front();
  }
  messages.push_back({sPrompt, iFlags, sTitle, answer, {}});
  return answer;
}

int ScriptedUi::Choose(const std::string &sPrompt, const std::string &sTitle, const std::vector<std::string> &buttons,
                       int iDefault, int, int iIcon) {
  int answer = iDefault;
  if (!answers_.empty()) {
    answer = answers_.front();
    answers_.pop_front();
  }
  messages.push_back({sPrompt, iIcon, sTitle, answer, buttons});
  return answer;
}

std::optional<std::string> ScriptedUi::InputBox(const std::string &sPrompt, const std::string &,
                                                const std::string &) {
  inputPrompts.push_back(sPrompt);
  if (inputs_.empty()) return std::nullopt;
  auto v = inputs_.front();
  inputs_.pop_front();
  return v;
}

FileDialogResult ScriptedUi::FileDialog(const FileDialogRequest &req) {
  fileRequests.push_back(req);
  if (files_.empty()) return {};
  auto v = files_.front();
  files_.pop_front();
  return v;
}

std::string ScriptedUi::BrowseForFolder(const std::string &sTitle, const std::string &) {
  folderTitles.push_back(sTitle);
  if (folders_.empty()) return {};
  auto v = folders_.front();
  folders_.pop_front();
  return v;
}

ScopedScriptedUi::ScopedScriptedUi() {
  auto ui = std::make_unique<ScriptedUi>();
  ui_ = ui.get();
  previous_ = Install(std::move(ui));
}

ScopedScriptedUi::~ScopedScriptedUi() { Install(std::move(previous_)); }

} // namespace Ui
