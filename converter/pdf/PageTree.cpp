#include "converter/pdf/PageTree.h"

#include <set>

namespace {

// A node of the tree, as the library tells nodes from pages: it has kids.
bool IsNode(QPDFObjectHandle object) { return object.isDictionary() && object.hasKey("/Kids"); }

// The pages below the node; drops repeated nodes on the way (post-order, so the counts of the
// nodes above a change are set after it).
long long Walk(QPDFObjectHandle node, std::set<QPDFObjGen>& visited, bool& changed) {
  if (node.isIndirect()) visited.insert(node.getObjGen());
  QPDFObjectHandle kids = node.getKey("/Kids");
  long long count = 0;
  for (int i = 0; kids.isArray() && i < kids.getArrayNItems();) {
    QPDFObjectHandle kid = kids.getArrayItem(i);
    if (IsNode(kid) && kid.isIndirect() && visited.count(kid.getObjGen())) {
      kids.eraseItem(i);
      changed = true;
      continue;
    }
    count += IsNode(kid) ? Walk(kid, visited, changed) : 1;
    ++i;
  }
  QPDFObjectHandle stated = node.getKey("/Count");
  if (changed && !(stated.isInteger() && stated.getIntValue() == count))
    node.replaceKey("/Count", QPDFObjectHandle::newInteger(count));
  return count;
}

}  // namespace

bool RepairPageTree(QPDF& pdf) {
  QPDFObjectHandle root = pdf.getRoot().getKey("/Pages");
  if (!IsNode(root)) return false;
  std::set<QPDFObjGen> visited;
  bool changed = false;
  Walk(root, visited, changed);
  return changed;
}
