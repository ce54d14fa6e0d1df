#include "platform/XmlNodeData.h"

#include <memory>
#include <utility>
#include <vector>

XmlNodeData::~XmlNodeData() {
  std::vector<std::shared_ptr<XmlNodeData>> pending = std::move(children);
  while (!pending.empty()) {
    std::shared_ptr<XmlNodeData> node = std::move(pending.back());
    pending.pop_back();
    // Only a subtree nobody else holds is torn down here; a node still held
    // by a handle lives on, detached.
    if (node.use_count() == 1) {
      for (auto& c : node->children) pending.push_back(std::move(c));
      node->children.clear();
    }
  }
}
