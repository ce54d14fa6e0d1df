#pragma once
// The definition of a transformation of one of the kinds 1 to 11 on a
// support picked in one, two or four items: a segment or a straight side,
// an arc or an arc side, a point, a line or a side, a quadrilateral, or
// single points from which the support is built (a segment, a homothety
// support on three points, a triangle, a quadrilateral, a trapezoid).
// Homotheties and similarities built from points take the sub-kinds 71,
// 72, 81 and 82 for the time of the definition.
//
// Its record, "Transformation": the support's identity, "TsfType", "Ori",
// "Index" on a chain of sides, "NumTSF" (the transformation's place in the
// support's tsfi), "NewSupp" when the support was built from points, and
// "Moved", "FromX", "FromY", "ToX", "ToY" for a fourth point moved onto
// its line.  A support built from points is listed in the figure it makes
// as created, the figures of the picked points as they stood before as
// deleted: undo and redo trade the one for the other.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "operations/MultipleSelectOperation.h"
#include "operations/OperationCodes.h"

class Point;
class Transformation;

class TransfoConstruction : public MultipleSelectOperation {
public:
  TransfoConstruction() { OpId = OperationCode::TransfoConstruction; }

  Point* fp = nullptr;
  std::int64_t ori = 0;
  Point* qp = nullptr;
  Point* sp = nullptr;
  Point* tp = nullptr;
  // The transformation made last, or the one a record names.
  std::shared_ptr<Transformation> tsf;
  std::int64_t type = 0;

  // Without a kind, for the replay of a record; shows polygon vertices.
  void Constructor() override;
  // For the kind t: the number of items to pick.
  virtual void Constructor(std::int64_t t);
  // From a record: its kind, orientation, side, support and transformation.
  // A record whose support is missing throws.
  virtual void Constructor(const XmlElement& record);

  void DoOperation() override;
  void EndOperation() override;
  std::string GetName() override;
  Shape* GetShape(const BasicPoint& p) override;
  void Paint(Graphics& g) override;
  void RedoOperation(const XmlElement& record) override;
  // The item picked: the first and the second by setfirst and setsecond,
  // the third and the fourth here.
  bool SetItem(Shape* s) override;
  XmlElement ToMac(XmlDocument& doc, XmlElement& step) override;
  XmlElement ToXML(XmlDocument& doc) override;
  void UndoOperation(const XmlElement& record) override;
  // The kinds below the homothety are defined on one side of a shape.
  bool PicksTransformSide() const override { return type < 7; }

  // --- Its own, in their order.
  virtual Shape* choix1(const BasicPoint& p);
  virtual Shape* choix2(const BasicPoint& p);
  // Drops J from the candidates when it carries a transformation of this
  // kind on the side under p.
  virtual void ExclureDoublons(Shape* J, const BasicPoint& p);
  virtual std::string GetType(std::int64_t code);
  virtual bool setfirst(Shape* s);
  virtual bool setsecond(Shape* s);
  // A trapezoid of the first point's whose vertices are the first, second,
  // fourth and third picks, in that order; s is the last trapezoid looked
  // at.
  virtual bool trap(Shape*& s);

private:
  // The rule of the kind for candidate J at item 1, p under the mouse:
  // false refuses it, true accepts it with the side given.
  bool Accepts(Shape* J, const BasicPoint& p, std::int64_t& sideOut);
  // Names the figures of the picked points to the history as they stand
  // before a support is built on them (and before the fourth point moves):
  // its undo reads them back as they were.
  void Joining();
  // A support built from picked points: side 0, filed with the figures of
  // its points into one figure, which the history names as created.
  void Built(Shape* s);
  // The fourth point moved onto the line its kind asks, as the record
  // keeps it for the undo and the redo.
  void MoveFourth(const BasicPoint& to);
  // The record checked against the document: for an undo, its support and
  // the place of its transformation; for a redo, what it will read.
  struct Read;
  bool ReadRecord(const XmlElement& h, bool undo, Read& out);
  // Whether the support was built from points (the record's "NewSupp").
  bool built_ = false;
  // The thickness of a point support before the definition marked it, which
  // the undo gives back.
  std::optional<double> oldWidth_;
  // The fourth point the definition moved, from where to where.
  Point* moved_ = nullptr;
  BasicPoint from_{0, 0};
  BasicPoint to_{0, 0};
};
