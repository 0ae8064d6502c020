#include "platform/Ui.h"

#include <cstdio>

namespace Ui {

namespace {

// Used until the GUI or a test installs a port: never blocks, never asks.
class HeadlessPort : public Port {
public:
  int MsgBox(const std::string &sPrompt, int iFlags, const std::string &sTitle) override {
    std::fprintf(stderr, "[%s] %s\n", sTitle.c_str(), sPrompt.c_str());
    return DefaultAnswer(iFlags);
  }
  std::optional<std::string> InputBox(const std::string &, const std::string &,
                                      const std::string &) override {
    return std::nullopt;
  }
  FileDialogResult FileDialog(const FileDialogRequest &) override { return {}; }
  std::string BrowseForFolder(const std::string &, const std::string &) override { return {}; }
};

std::unique_ptr<Port> &Slot() {
  static std::unique_ptr<Port> port = std::make_unique<HeadlessPort>();
  return port;
}

} // namespace

int DefaultAnswer(int iFlags) {
  static const int kButtons[6][3] = {
      {vbOK, vbOK, vbOK},          {vbOK, vbCancel, vbCancel}, {vbAbort, vbRetry, vbIgnore},
      {vbYes, vbNo, vbCancel},     {vbYes, vbNo, vbNo},        {vbRetry, vbCancel, vbCancel}};
  int set = ButtonSet(iFlags);
  if (set > 5) set = 0;
  int which = (iFlags & vbDefaultButton3) ? 2 : (iFlags & vbDefaultButton2) ? 1 : 0;
  return kButtons[set][which];
}

std::unique_ptr<Port> Install(std::unique_ptr<Port> port) {
  if (!port) port = std::make_unique<HeadlessPort>();
  std::swap(Slot(), port);
  return port;
}

Port &Current() { return *Slot(); }

int MsgBox(const std::string &sPrompt, int iFlags, const std::string &sTitle) {
  return Current().MsgBox(sPrompt, iFlags, sTitle);
}

std::optional<std::string> InputBox(const std::string &sPrompt, const std::string &sTitle,
                                    const std::string &sDefault) {
  return Current().InputBox(sPrompt, sTitle, sDefault);
}

FileDialogResult FileDialog(const FileDialogRequest &req) { return Current().FileDialog(req); }

int Choose(const std::string &sPrompt, const std::string &sTitle, const std::vector<std::string> &buttons, int iDefault,
           int iCancel, int iIcon) {
  return Current().Choose(sPrompt, sTitle, buttons, iDefault, iCancel, iIcon);
}

std::string BrowseForFolder(const std::string &sTitle, const std::string &sStartFolder) {
  return Current().BrowseForFolder(sTitle, sStartFolder);
}

} // namespace Ui
