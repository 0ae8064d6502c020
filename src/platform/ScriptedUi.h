// A Ui port that answers from queues and records everything it was asked.
// Tests install it with ScopedScriptedUi; flows with questions are then
// checked by the texts recorded here.
#pragma once

#include "platform/Ui.h"

#include <deque>
#include <string>
#include <vector>

namespace Ui {

class ScriptedUi : public Port {
public:
  struct Message {
    std::string sPrompt;
    int iFlags = 0;
    std::string sTitle;
    int iAnswer = 0;
    std::vector<std::string> buttons; // the captions of a Choose question
  };

  // Answers are taken in order; when a queue is empty the default is used:
  // the default button of a message box, cancel for every other dialog. A
  // Choose question takes its answer (a button index) from the queue of
  // message-box answers and is recorded among the messages.
  void QueueAnswer(int iAnswer) { answers_.push_back(iAnswer); }
  void QueueInput(std::optional<std::string> sText) { inputs_.push_back(std::move(sText)); }
  void QueueFile(FileDialogResult res) { files_.push_back(std::move(res)); }
  void QueueFile(const std::string &sPath);
  void QueueFolder(std::string sFolder) { folders_.push_back(std::move(sFolder)); }

  int MsgBox(const std::string &sPrompt, int iFlags, const std::string &sTitle) override;
  std::optional<std::string> InputBox(const std::string &sPrompt, const std::string &sTitle,
                                      const std::string &sDefault) override;
  FileDialogResult FileDialog(const FileDialogRequest &req) override;
  std::string BrowseForFolder(const std::string &sTitle, const std::string &sStartFolder) override;
  int Choose(const std::string &sPrompt, const std::string &sTitle, const std::vector<std::string> &buttons,
             int iDefault, int iCancel, int iIcon) override;

  std::vector<Message> messages;
  std::vector<std::string> inputPrompts;
  std::vector<FileDialogRequest> fileRequests;
  std::vector<std::string> folderTitles;

private:
  std::deque<int> answers_;
  std::deque<std::optional<std::string>> inputs_;
  std::deque<FileDialogResult> files_;
  std::deque<std::string> folders_;
};

// Installs a fresh ScriptedUi for the lifetime of the object and puts the
// previous port back afterwards.
class ScopedScriptedUi {
public:
  ScopedScriptedUi();
  ~ScopedScriptedUi();
  ScopedScriptedUi(const ScopedScriptedUi &) = delete;
  ScopedScriptedUi &operator=(const ScopedScriptedUi &) = delete;
  ScriptedUi *operator->() { return ui_; }
  ScriptedUi &operator*() { return *ui_; }

private:
  ScriptedUi *ui_;
  std::unique_ptr<Port> previous_;
};

} // namespace Ui
