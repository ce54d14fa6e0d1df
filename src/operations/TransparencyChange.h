#pragma once
// The fill opacity of the chosen shapes set to one value (0 transparent to
// 100 opaque), a standard shape keeping its own for the value 50.
//
// Its record (named by "ToolsColorTransparent"): "NewFill", child 0 the
// chosen shapes ("Forms"), child 1 "OldFills" with "OldFill"i, the old
// opacity of shape i.
#include <cstdint>
#include <string>
#include <vector>

#include "operations/SelectOperation.h"

class TransparencyChange : public SelectOperation {
public:
  TransparencyChange() = default;

  std::int64_t f = 0;
  std::vector<std::int64_t> OldFill;

  virtual void Constructor(std::int64_t fill);
  void DoOperation() override;
  std::string GetName() override;
  // At once over the shapes chosen already; the argument is not used.
  virtual void ImmediateDoOperation(std::int64_t unused);
  // Picks the help line's own drawing beside the selection's.
  struct HelpLineOnly {};
  // The help line alone; gives the empty text.  The canvas draws this
  // operation through the selection's drawing, which has no help line.
  virtual std::string Paint(Graphics& g, HelpLineOnly);
  using SelectOperation::Paint;
  void RedoOperation(const XmlElement& entry) override;
  XmlElement ToXml(XmlDocument& doc) override;
  void UndoOperation(const XmlElement& entry) override;
  using SelectOperation::Constructor;
  using SelectOperation::ImmediateDoOperation;

private:
  // The value a shape takes: f, but for a standard shape and the value 50.
  std::int64_t FillFor(const Shape* s) const;
};
