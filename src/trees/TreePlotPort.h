// The engine's side of the tree window. Commands hand it a tree (as Newick
// text, or as a MyNode tree with its text) to show; the tree window
// installs a port that draws it, while tests and headless runs keep the
// default port, which records each request and shows nothing.
#pragma once

#include "trees/MyNode.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace TreePlotPort {

// Tree kinds: 0 ordinary Newick, 1 dated ():[label]length), 2 consensus
// ():[support]length).
inline constexpr std::uint8_t kNH = 0;
inline constexpr std::uint8_t kDated = 1;
inline constexpr std::uint8_t kConsensus = 2;

// One PlotTree call: a tree given as text.
struct PlotTreeRequest {
  std::uint8_t TreeTypeNH0Dated1MRC2 = kNH;
  std::string sTree;
  bool bNoBranch = false;     // draw without branch lengths
  bool bFresh = true;         // modal: the call returns when the window closes
  bool bOutRootNode = false;  // hand the root node back
  bool bNoReRoot = false;     // re-rooting disabled
  bool bInNodeVisible = false; // internal node numbers (or labels) shown
};

// One PlotTree2 call: a tree given by its root, with its text.
struct PlotTree2Request {
  std::uint8_t TreeTypeNH0Dated1MRC2 = kNH;
  std::string TreeStr;
  const MyNode *RootAsMyNode = nullptr; // valid during the call only
  std::int32_t lNumOTU = 0;
  bool bRooted = false;
  bool bNoBranch = false;
  bool bInNodeVisible = false;
  bool bNoReRoot = false;
};

class Port {
public:
  virtual ~Port() = default;
  // Shows the tree; with bOutRootNode the port may hand back the root of
  // the tree it drew in Root.
  virtual void PlotTree(const PlotTreeRequest &req, std::unique_ptr<MyNode> *Root) = 0;
  virtual void PlotTree2(const PlotTree2Request &req) = 0;
};

// The default port: keeps every request (the node tree of a PlotTree2 call
// as its Newick topology), shows nothing.
class RecordingPort : public Port {
public:
  void PlotTree(const PlotTreeRequest &req, std::unique_ptr<MyNode> *Root) override;
  void PlotTree2(const PlotTree2Request &req) override;
  std::vector<PlotTreeRequest> trees;
  std::vector<PlotTree2Request> trees2; // RootAsMyNode cleared
  std::vector<std::string> topologies2;  // of each PlotTree2 root
};

// Installs a port and returns the one it replaces (nullptr puts a fresh
// recording port in place).
std::unique_ptr<Port> Install(std::unique_ptr<Port> port);
Port &Current();

// Installs a fresh recording port for the lifetime of the object.
class ScopedRecordingPort {
public:
  ScopedRecordingPort();
  ~ScopedRecordingPort();
  ScopedRecordingPort(const ScopedRecordingPort &) = delete;
  ScopedRecordingPort &operator=(const ScopedRecordingPort &) = delete;
  RecordingPort *operator->() { return port_; }

private:
  RecordingPort *port_;
  std::unique_ptr<Port> previous_;
};

// Naryform.PlotTree and Naryform.PlotTree2 as the commands call them.
void PlotTree(std::uint8_t TreeTypeNH0Dated1MRC2, const std::string &sTree, bool bNoBranch, bool bFresh,
              bool bOutRootNode, std::unique_ptr<MyNode> *Root, bool bNoReRoot, bool bInNodeVisible = false);
void PlotTree2(std::uint8_t TreeTypeNH0Dated1MRC2, const std::string &TreeStr, const MyNode *RootAsMyNode,
               std::int32_t lNumOTU, bool bRooted, bool bNoBranch, bool bInNodeVisible, bool bNoReRoot);

} // namespace TreePlotPort
