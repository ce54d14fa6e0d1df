#pragma once
// The copy into the application's clipboard (App::Tampon): the shape chosen
// under the mouse with the members of its group, or, for a point, of the
// groups of the shapes it belongs to.  A copy whose chosen shape is not
// selected yet replaces what the clipboard held; one whose shape is
// selected appends the whole selection to it.  The chosen shape is brought
// in front of the others.
//
// Its record is the selection's identity list, with "Front", the chosen
// shape, and "OldPlan", its place in the drawing order before the copy,
// so that the undo gives the order back as it empties the clipboard.
#include <cstdint>
#include <string>

#include "operations/SelectOperation.h"

class Copier : public SelectOperation {
public:
  Copier() = default;

  void Constructor() override;
  void DoOperation() override;
  std::string GetName() override;
  void MouseDown(const BasicPoint& p) override;
  void RedoOperation(const XmlElement& record) override;
  XmlElement ToXML(XmlDocument& doc) override;
  void UndoOperation(const XmlElement& record) override;

private:
  // The shape brought in front by the click, and its place before.
  std::int64_t front_ = -1;
  std::int64_t oldPlan_ = -1;
};
