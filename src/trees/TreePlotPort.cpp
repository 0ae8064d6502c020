#include "trees/TreePlotPort.h"

#include "trees/NHTreeRead.h"

#include <utility>

namespace TreePlotPort {

namespace {
std::unique_ptr<Port> &Slot() {
  static std::unique_ptr<Port> port = std::make_unique<RecordingPort>();
  return port;
}
} // namespace

void RecordingPort::PlotTree(const PlotTreeRequest &req, std::unique_ptr<MyNode> * /*Root*/) {
  trees.push_back(req);
}

void RecordingPort::PlotTree2(const PlotTree2Request &req) {
  std::string topo;
  if (req.RootAsMyNode)
    NHTreeRead::WriteNHTopology(*req.RootAsMyNode, topo);
  topologies2.push_back(topo);
  trees2.push_back(req);
  trees2.back().RootAsMyNode = nullptr;
}

std::unique_ptr<Port> Install(std::unique_ptr<Port> port) {
  if (!port)
    port = std::make_unique<RecordingPort>();
  std::swap(Slot(), port);
  return port;
}

Port &Current() { return *Slot(); }

ScopedRecordingPort::ScopedRecordingPort() {
  auto rec = std::make_unique<RecordingPort>();
  port_ = rec.get();
  previous_ = Install(std::move(rec));
}

ScopedRecordingPort::~ScopedRecordingPort() { Install(std::move(previous_)); }

void PlotTree(std::uint8_t TreeTypeNH0Dated1MRC2, const std::string &sTree, bool bNoBranch, bool bFresh,
              bool bOutRootNode, std::unique_ptr<MyNode> *Root, bool bNoReRoot, bool bInNodeVisible) {
  PlotTreeRequest req;
  req.TreeTypeNH0Dated1MRC2 = TreeTypeNH0Dated1MRC2;
  req.sTree = sTree;
  req.bNoBranch = bNoBranch;
  req.bFresh = bFresh;
  req.bOutRootNode = bOutRootNode;
  req.bNoReRoot = bNoReRoot;
  req.bInNodeVisible = bInNodeVisible;
  Current().PlotTree(req, bOutRootNode ? Root : nullptr);
}

void PlotTree2(std::uint8_t TreeTypeNH0Dated1MRC2, const std::string &TreeStr, const MyNode *RootAsMyNode,
               std::int32_t lNumOTU, bool bRooted, bool bNoBranch, bool bInNodeVisible, bool bNoReRoot) {
  PlotTree2Request req;
  req.TreeTypeNH0Dated1MRC2 = TreeTypeNH0Dated1MRC2;
  req.TreeStr = TreeStr;
  req.RootAsMyNode = RootAsMyNode;
  req.lNumOTU = lNumOTU;
  req.bRooted = bRooted;
  req.bNoBranch = bNoBranch;
  req.bInNodeVisible = bInNodeVisible;
  req.bNoReRoot = bNoReRoot;
  Current().PlotTree2(req);
}

} // namespace TreePlotPort
