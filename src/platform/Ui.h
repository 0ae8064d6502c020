// The user-interface port: the few questions and choices the engine needs
// from a person (message boxes, one-line input, file and folder choosers).
//
// Engine code calls the free functions below; the GUI installs a Qt
// implementation at start-up and tests install ScriptedUi, so every message
// text and every question flow can be checked without a window.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ui {

// Button sets, icons and default-button flags of a message box, combined by
// adding them, and the answers a message box returns. The values are the
// classic ones that callers and stored flows rely on.
inline constexpr int vbOKOnly = 0;
inline constexpr int vbOKCancel = 1;
inline constexpr int vbAbortRetryIgnore = 2;
inline constexpr int vbYesNoCancel = 3;
inline constexpr int vbYesNo = 4;
inline constexpr int vbRetryCancel = 5;
inline constexpr int vbCritical = 16;
inline constexpr int vbQuestion = 32;
inline constexpr int vbExclamation = 48;
inline constexpr int vbInformation = 64;
inline constexpr int vbDefaultButton1 = 0;
inline constexpr int vbDefaultButton2 = 256;
inline constexpr int vbDefaultButton3 = 512;

inline constexpr int vbOK = 1;
inline constexpr int vbCancel = 2;
inline constexpr int vbAbort = 3;
inline constexpr int vbRetry = 4;
inline constexpr int vbIgnore = 5;
inline constexpr int vbYes = 6;
inline constexpr int vbNo = 7;

// The button set part (0..5) of a flags value.
inline int ButtonSet(int iFlags) { return iFlags & 7; }
// The answer of the default button of a flags value.
int DefaultAnswer(int iFlags);

// One open or save dialog. The filter is the system's own text: pairs of
// description and pattern, each followed by "|" ("TXT Files (*.txt)|*.txt|").
struct FileDialogRequest {
  bool bOpen = true;   // open dialog; false: save dialog
  bool bMulti = false; // several files may be chosen (open only)
  std::string sTitle;
  std::string sFilter;
  int iFilterIndex = 1; // 1-based
  std::string sInitDir;
  std::string sFileName; // name shown at the start
};

// The chosen name: one full path, or with several files the folder followed
// by the bare names, all separated by NUL characters.
struct FileDialogResult {
  bool bCancelled = true;
  std::string sFileName;
  int iFilterIndex = 1;
};

class Port {
public:
  virtual ~Port() = default;
  // Shows a modal message box; returns one of vbOK ... vbNo.
  virtual int MsgBox(const std::string &sPrompt, int iFlags, const std::string &sTitle) = 0;
  // One line of text; no value when cancelled.
  virtual std::optional<std::string> InputBox(const std::string &sPrompt, const std::string &sTitle,
                                              const std::string &sDefault) = 0;
  virtual FileDialogResult FileDialog(const FileDialogRequest &req) = 0;
  // The chosen folder, or an empty text when cancelled.
  virtual std::string BrowseForFolder(const std::string &sTitle, const std::string &sStartFolder) = 0;
  // A question whose answers are buttons with the given captions, in that
  // order; returns the index of the button chosen, iDefault for the
  // default one (Enter), iCancel when the box is closed (Escape, close
  // box). iIcon is vbQuestion, vbExclamation, vbInformation or vbCritical.
  // A port that shows no window answers iDefault.
  virtual int Choose(const std::string &sPrompt, const std::string &sTitle, const std::vector<std::string> &buttons,
                     int iDefault, int iCancel, int iIcon) {
    return iDefault;
  }
};

// Installs a port and returns the one it replaces. Without an installed port
// a headless one answers every message with its default button, cancels
// every dialog and echoes messages to standard error.
std::unique_ptr<Port> Install(std::unique_ptr<Port> port);
Port &Current();

int MsgBox(const std::string &sPrompt, int iFlags = vbOKOnly, const std::string &sTitle = "ORVAK");
std::optional<std::string> InputBox(const std::string &sPrompt, const std::string &sTitle = "ORVAK",
                                    const std::string &sDefault = "");
FileDialogResult FileDialog(const FileDialogRequest &req);
std::string BrowseForFolder(const std::string &sTitle, const std::string &sStartFolder);
int Choose(const std::string &sPrompt, const std::string &sTitle, const std::vector<std::string> &buttons, int iDefault,
           int iCancel, int iIcon = vbQuestion);

} // namespace Ui
