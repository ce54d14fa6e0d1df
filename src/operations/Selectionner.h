#pragma once
// The operation that changes the document's selection by itself: select
// all, or toggle the selection of the highlighted candidate at each press.
#include <string>

#include "operations/Operation.h"

class Selectionner : public Operation {
public:
  Selectionner() = default;
  // The form: true selects everything.  The selection is left alone.
  explicit Selectionner(bool b) : all(b), keepSelection_(true) {}

  bool all = false;

  void Constructor() override;
  void DoOperation() override;
  void EndOperation() override;
  std::string GetName() override;
  void MouseDown(const BasicPoint& p) override;
  void MouseWheel() override;
  void Paint(Graphics& g) override;
  void RedoOperation(const XmlElement& record) override { UndoOperation(record); }
  XmlElement ToXml(XmlDocument& doc) override { return toXML(doc); }
  void UndoOperation(const XmlElement& record) override;

  virtual XmlElement toXML(XmlDocument& doc);

private:
  bool keepSelection_ = false;
};
