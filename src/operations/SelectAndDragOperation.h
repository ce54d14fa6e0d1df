#pragma once
// The base of every operation that moves shapes by dragging: the press
// takes the accepted candidate with its linked shapes and their figures (or
// the coordinate axes on an empty place), each drag step hands the mouse to
// CompleteOperation and shows the attraction, the release ends the
// operation.  A recorded drag replays in equal steps, and a slide that ends
// point on point snaps a side onto the attracting shape.
#include <cstdint>
#include <memory>
#include <optional>

#include "geometry/BasicPoint.h"
#include "geometry/Matrix.h"
#include "operations/SelectOperation.h"

class WindContent;

class SelectAndDragOperation : public SelectOperation {
public:
  SelectAndDragOperation();
  ~SelectAndDragOperation() override;

  BasicPoint StartPoint{0, 0};
  BasicPoint EndPoint{0, 0};
  std::optional<BasicPoint> MagneticD;
  double Angle = 0;
  // The ratio of the final snap when it scaled as well as turned; 1 for a
  // turn.  Replayed by ajuster with Angle.
  double AjustRatio = 1;
  std::int64_t fid = 0;
  Point* RotationPoint = nullptr;
  std::unique_ptr<ObjectsList> visi;
  bool drapUA = false;
  bool drapUL = false;

  void Constructor() override { SelectOperation::Constructor(); }
  void MouseDown(const BasicPoint& p) override;
  void MouseDrag(const BasicPoint& p) override;
  void MouseUp(const BasicPoint& p) override;
  void UndoOperation(const XmlElement& record) override;
  void DoOper(const BasicPoint& v) override { CompleteOperation(EndPoint + v); }
  using SelectOperation::DoOper;
  // n below 1 is taken as 1.
  std::optional<BasicPoint> VectInter(std::int64_t n) override;

  // --- Its own, in their order.
  virtual std::optional<Matrix> Ajustement();
  virtual void ajuster();
  virtual void ajustermagnetisme(Shape* s, Shape*& bestShape, Point* q, Point*& bestVertex,
                                 std::int64_t& bestScore, std::optional<BasicPoint>& bestPosition);
  virtual void CompleteOperation(const BasicPoint& p);
  virtual void Glissement(const BasicPoint& p);
  virtual void updateangles(double x);
  // Whether a press and release that did not move still writes a step: the
  // turn's does (its angle 0), the other drags' do not.
  virtual bool RecordsStillPress() const { return false; }

protected:
  // The figures a record's "MovedFigures" states after the work name take
  // them back, once the redo's replay has moved them: the replay works the
  // places out again, a last digit off.  A record without them keeps what
  // the replay made.
  void RedoneAsRecorded(const XmlElement& record);
  // The record a redo replays with the drag timer, for the timer's end.
  XmlElement replayed_;
  // The maps and the label offsets a record's "MovedFigures" lists, as
  // they were before the work (undo) or after it.
  static void ChangedAsRecorded(WindContent& doc, const XmlElement& moved, bool undo);
  // The label a record's element names ("Id" its shape, "Rank" its place
  // among the shape's labels) takes the offset before or after; false,
  // nothing changed, when the element names no label or its offset does
  // not read.
  static bool LabelAsRecorded(WindContent& doc, const XmlElement& label, bool undo);
  // The figure of doc that a saved state names, when the state fits it.
  static Figure* StateFigure(WindContent& doc, const XmlElement& state);
  // The final snap as a record writes it after the moved shapes: an element
  // "Rotation" naming its centre with its angle (and its ratio when it
  // scaled); nothing when the move did not snap.
  void AppendSnap(XmlDocument& doc, XmlElement& E) const;

private:
  void ClearVisi();
};
