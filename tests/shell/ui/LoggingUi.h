// A scripted Ui port that logs, in order, everything a command put before
// the user: its messages, questions and file or folder choosers. The
// sweeps over the menus read the log to tell a refusal in words from a
// question, a dialog or the error box.
#pragma once

#include "platform/ScriptedUi.h"

#include <optional>
#include <string>
#include <vector>

namespace ShellTest {

// One thing shown: 's' a message with only an OK button, 'e' the error box
// (Abort, Retry, Ignore), 'q' a question (other buttons, a choice, a line to
// type), 'f' a file or folder chooser. The sweeps add their own kinds ('d'
// a dialog, 'w' a window left open).
struct Event {
  char kind;
  std::string sText;
};

// Logs into the vector it is given and answers as the scripted port does
// (queued answers first, then the defaults); a sweep that answers its own
// way overrides the Answer... functions.
class LoggingUi : public Ui::ScriptedUi {
public:
  explicit LoggingUi(std::vector<Event> &log) : log_(log) {}

  int MsgBox(const std::string &sPrompt, int iFlags, const std::string &sTitle) override {
    const int buttons = Ui::ButtonSet(iFlags);
    log_.push_back({buttons == Ui::vbOKOnly ? 's' : buttons == Ui::vbAbortRetryIgnore ? 'e' : 'q', sPrompt});
    return AnswerMsgBox(sPrompt, iFlags, sTitle);
  }
  int Choose(const std::string &sPrompt, const std::string &sTitle, const std::vector<std::string> &buttons,
             int iDefault, int iCancel, int iIcon) override {
    log_.push_back({'q', sPrompt});
    return AnswerChoose(sPrompt, sTitle, buttons, iDefault, iCancel, iIcon);
  }
  std::optional<std::string> InputBox(const std::string &sPrompt, const std::string &sTitle,
                                      const std::string &sDefault) override {
    log_.push_back({'q', sPrompt});
    return AnswerInput(sPrompt, sTitle, sDefault);
  }
  Ui::FileDialogResult FileDialog(const Ui::FileDialogRequest &req) override {
    log_.push_back({'f', req.sTitle});
    return AnswerFile(req);
  }
  std::string BrowseForFolder(const std::string &sTitle, const std::string &sStartFolder) override {
    log_.push_back({'f', sTitle});
    return AnswerFolder(sTitle, sStartFolder);
  }

protected:
  virtual int AnswerMsgBox(const std::string &sPrompt, int iFlags, const std::string &sTitle) {
    return Ui::ScriptedUi::MsgBox(sPrompt, iFlags, sTitle);
  }
  virtual int AnswerChoose(const std::string &sPrompt, const std::string &sTitle,
                           const std::vector<std::string> &buttons, int iDefault, int iCancel, int iIcon) {
    return Ui::ScriptedUi::Choose(sPrompt, sTitle, buttons, iDefault, iCancel, iIcon);
  }
  virtual std::string AnswerFolder(const std::string &sTitle, const std::string &sStartFolder) {
    return Ui::ScriptedUi::BrowseForFolder(sTitle, sStartFolder);
  }
  virtual std::optional<std::string> AnswerInput(const std::string &sPrompt, const std::string &sTitle,
                                                 const std::string &sDefault) {
    return Ui::ScriptedUi::InputBox(sPrompt, sTitle, sDefault);
  }
  virtual Ui::FileDialogResult AnswerFile(const Ui::FileDialogRequest &req) { return Ui::ScriptedUi::FileDialog(req); }

private:
  std::vector<Event> &log_;
};

// The log one event a line ("\n  kind: text", each text cut to nCut
// characters), or "(nothing)".
inline std::string Describe(const std::vector<Event> &events, std::size_t nCut) {
  std::string s;
  for (const Event &e : events) s += std::string("\n  ") + e.kind + ": " + e.sText.substr(0, nCut);
  return s.empty() ? "\n  (nothing)" : s;
}

} // namespace ShellTest
