#include "platform/GraphPort.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace GraphPort {

namespace {
std::unique_ptr<Port> &Slot() {
  static std::unique_ptr<Port> port = std::make_unique<RecordingPort>();
  return port;
}
} // namespace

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

void Graph2To3(const std::vector<double> &XArray, const std::vector<double> &ZArray, int32_t XCount,
               const std::string &XName, const std::string &ZName, int GraphType, bool XAllowNeg,
               bool ZAllowNeg, const std::vector<std::string> &DataLabel, int iOption1, int iOption2) {
  // The platform layer sits below the error module, so the subscript fault
  // travels as the standard library's range error, which the error trap
  // turns into error 9.
  if (XCount < 0 || static_cast<size_t>(XCount) > XArray.size() ||
      static_cast<size_t>(XCount) > ZArray.size())
    throw std::out_of_range("Graph2To3: XCount beyond the point arrays");
  Graph2To3Request req;
  req.XArray.assign(XArray.begin(), XArray.begin() + XCount);
  req.ZArray.assign(ZArray.begin(), ZArray.begin() + XCount);
  req.XCount = XCount;
  req.XName = XName;
  req.ZName = ZName;
  req.GraphType = GraphType;
  req.XAllowNeg = XAllowNeg;
  req.ZAllowNeg = ZAllowNeg;
  req.DataLabel.assign(DataLabel.begin(),
                       DataLabel.begin() + std::min<size_t>(DataLabel.size(), static_cast<size_t>(XCount)));
  req.iOption1 = iOption1;
  req.iOption2 = iOption2;
  Current().Graph2To3(req);
}

} // namespace GraphPort
