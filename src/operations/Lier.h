#pragma once
// The link of shapes into one group, click by click: the first shape
// linked fixes the target group (its own, or a new one), every later click
// adds the clicked shape to it or merges the clicked shape's group with it,
// the group of the smaller number surviving.  A point clicked stands for
// the shapes it belongs to; images by a transformation are never linked.
// The operation ends itself once every shape but the axes shares one group
// number.
//
// Its record of a step is a "Group" element per change the step made, the
// first one holding the later ones after its shape list: "IdGroupe" (the
// target after the change), "Fusion" (the number the merged group had, -1
// for shapes added), "Prem" = "1" on the first record of the operation,
// and the shapes the change moved ("Forms").  The undo takes the changes
// back from the last.
#include <cstdint>
#include <string>
#include <vector>

#include "operations/SelectOperation.h"

class Lier : public SelectOperation {
public:
  Lier() = default;

  std::int64_t NumList = 0;
  std::int64_t Fusion = -1;
  std::vector<std::int64_t> listids;
  bool prem = true;
  bool prembis = true;

  void Constructor() override;
  // Rebuilt from a history entry: the first change's target, merged group
  // and shapes, selected.
  virtual void Constructor(const XmlElement& entry);
  void DoOperation() override;
  void EndOperation() override;
  std::string GetName() override;
  // The shapes under p but images by a transformation.
  Shape* GetShape(const BasicPoint& p) override;
  // Links the selection, when it spans at most two groups; otherwise says
  // "Max2Groups" and changes nothing.
  void ImmediateDoOperation() override;
  // A press that changes no group makes no record.
  void MouseDown(const BasicPoint& p) override;
  void Paint(Graphics& g) override;
  void RedoOperation(const XmlElement& entry) override;
  XmlElement ToXML(XmlDocument& doc) override;
  void UndoOperation(const XmlElement& entry) override;

  virtual void adjoindre(Shape* s, std::int64_t a);
  virtual void fusionner(std::int64_t a, std::int64_t b);

private:
  // One change of a step: the target after it, the merged group's former
  // number (-1 for shapes added), the shapes it moved.
  struct Change {
    std::int64_t numlist = 0;
    std::int64_t fusion = -1;
    std::vector<Shape*> shapes;
  };
  std::vector<Change> changes_;
  // The step's run, recorded when it changed some group.
  void RunStep();
  // The changes of the step a history entry records, each with its
  // "Prem" mark, and all the shapes they name; false when the entry holds
  // none, or (the message shown) names a shape the document lacks.
  bool ReadChanges(const XmlElement& entry, std::vector<Change>& changes, std::vector<bool>& firsts,
                   std::vector<Shape*>& all);
};
