#pragma once
// An action of the user on the document.  Operation holds what every
// operation shares (the candidates under the mouse, the attraction of a
// dragged point or figure, the help line) and the whole interface through
// which the canvas, the window and the history talk to an operation.
//
// Two-step construction: the C++ constructor only sets fields to their
// start values; Constructor() ties the operation to the current document
// (its object list) and is what subclasses extend.  Make<T>(...) does both.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "document/HistoryEntry.h"
#include "geometry/BasicPoint.h"
#include "model/TransfosList.h"
#include "operations/OperationCodes.h"
#include "platform/XmlElement.h"

class Figure;
class Graphics;
class ObjectsList;
class Point;
class Shape;
class Transformation;
class XmlDocument;

class Operation {
public:
  Operation();
  Operation(const Operation&) = delete;
  Operation& operator=(const Operation&) = delete;
  virtual ~Operation();

  template <class T, class... A>
  static std::unique_ptr<T> Make(A&&... args) {
    auto op = std::make_unique<T>(std::forward<A>(args)...);
    op->Constructor();
    return op;
  }


  // --- Fields, all references owned by the document.
  bool canceling = false;
  bool colsep = false;
  Shape* CurrentAttractedShape = nullptr;
  Shape* CurrentAttractingShape = nullptr;
  Shape* CurrentHighlightedShape = nullptr;
  Transformation* CurrentHighlightedTsf = nullptr;
  Shape* CurrentShape = nullptr;
  // Shared with the lists that hold it: an undo may take it out of them.
  std::shared_ptr<Transformation> CurrentTsf;
  std::string display;
  // No action of the operation is under way (true once built and after its
  // end; false while its work runs), so the tools may start another one.
  bool Finished = true;
  std::int64_t HistId = 0;
  std::vector<std::int64_t> index;
  std::string info;
  std::int64_t iobj = 0;
  std::int64_t itsf = 0;
  TransfosList ListTsf;
  Shape* NextCurrentAttractingShape = nullptr;
  std::int64_t nobj = 0;
  std::int64_t ntsf = 0;
  ObjectsList* Objects = nullptr;
  std::optional<BasicPoint> oldp;
  std::unique_ptr<ObjectsList> Oldvisible;
  // The operation's code in the history.
  std::int64_t OpId = 0;
  Shape* selshape = nullptr;
  std::int64_t side = 0;
  std::unique_ptr<ObjectsList> Visible;

  // What the work created, deleted, moved or modified, for the lists of
  // the operation's history record (see document/HistoryEntry.h).
  HistoryEntry Entry;
  // Records the operation into the current document's history: its ToXml
  // element and the lists Entry names.  Run after the work and before
  // EndOperation, which clears what the record reads; an operation whose
  // work goes on in an animation runs it when the animation ends.  Nothing
  // is recorded during an undo or a redo.
  void AddToHistory();

  // The pointer in document coordinates, as the canvas notes it before
  // handing on each event.
  static inline BasicPoint MouseUser{0, 0};

  // --- Virtual operations, in their order.
  virtual void AddOperationToMac(XmlDocument& doc, XmlElement& container);
  virtual void Constructor();
  virtual void DoOperation() {}
  virtual void EndOperation();
  virtual void endselect();
  virtual Shape* GetBiPoint(const BasicPoint& p);
  virtual std::string GetName() { return "Operation"; }
  virtual Shape* GetShape(const BasicPoint& p);
  virtual void Help(Graphics& g, const std::string& s);
  virtual std::int64_t Magnetisme(std::optional<BasicPoint>& np, Figure* ff);
  virtual std::int64_t Magnetisme(Shape* s, std::optional<BasicPoint>& np);
  virtual std::int64_t Mcanx();
  virtual std::int64_t Mcany();
  virtual void MouseDown(const BasicPoint& p);
  virtual void MouseDrag(const BasicPoint&) {}
  virtual void MouseMove(const BasicPoint& p);
  // What a mouse move does once the mouse has gone far enough: the shapes
  // lose their highlight and the candidate under p takes it.  A drag's
  // press runs it where no search found a candidate.
  void Search(const BasicPoint& p);
  // The next move searches wherever the pointer is, also within the
  // magnetic distance of the last search: the pointer came back onto the
  // canvas, or the operation was just made current under it.
  void SearchAnew() { searchAnew_ = true; }
  // The pointer left the canvas: nothing is under it, no shape keeps the
  // highlight of a candidate, and the next move searches anew.
  virtual void MouseExit();
  virtual void MouseUp(const BasicPoint& p);
  virtual void MouseWheel() {}
  virtual BasicPoint Muser();
  virtual double Muserx();
  virtual double Musery();
  virtual bool OperationFinished() { return Finished; }
  virtual void Paint(Graphics& g);
  virtual void ReCreateCreatedFigures(ObjectsList& list, const XmlElement& record);
  virtual void ReCreateCreatedFigures(const XmlElement& record);
  virtual void ReCreateDeletedFigures(const XmlElement& record);
  virtual void RecreateFigures(std::int64_t n, ObjectsList& list, const XmlElement& record);
  virtual void RecreateFigures(std::int64_t n, const XmlElement& record);
  virtual void ReDeleteCreatedFigures(const XmlElement& record);
  virtual void ReDeleteDeletedFigures(const XmlElement& record);
  virtual void RedeleteFigures(std::int64_t n, const XmlElement& record);
  virtual void RedoOperation(const XmlElement&) {}
  virtual void ReinitAttraction();
  virtual void ResetVisible();
  virtual Shape* ReverseGetShape(const BasicPoint& p);
  virtual Shape* SelectForm(const XmlElement& e);
  virtual Transformation* SelectTsf(const XmlElement& e);
  virtual void ShowAttraction();
  // A null element stands for none.
  virtual XmlElement ToMac(XmlDocument& doc, XmlElement& step);
  virtual XmlElement ToXml(XmlDocument& doc);
  virtual void UndoOperation(const XmlElement&) {}

  // --- What the figure code asks of the running operation.  The base
  // answers as an operation that neither drags a point nor moves figures.
  // The motions that move whole figures, as MotionKind answers them.
  enum Motion : int { NoMotion = 0, Slide = 1, Turn = 2, Resize = 3 };
  // The point the point drag drags; none for any other operation.
  virtual Point* MovingPoint() const { return nullptr; }
  // Slide, Turn or Resize for those operations and the classes derived from
  // them; NoMotion for any other.
  virtual int MotionKind() const { return NoMotion; }
  // The point whose own position is the centre a turn rotates about; none
  // when the centre is a mere position, and for any other operation.
  virtual const Point* TurnCentre() const { return nullptr; }
  // The serial of the reflection of figures the operation is making now (a
  // flip), the same for every move of one reflection and never given to
  // another; 0 while it makes none, and for any other operation.
  virtual std::uint64_t Reflection() const { return 0; }
  // Whether a transformation construction picks a side of its candidate,
  // the entry of index for it; no other operation does.
  virtual bool PicksTransformSide() const { return false; }
  // Whether the shape pressed on stays chosen while the mouse moves and
  // the wheel turns; only the cut keeps it.
  virtual bool KeepsCurrentShape() const { return false; }

protected:
  // The canvas and window services the operations use; each does nothing
  // where there is no canvas or no window.
  static void SetWaitCursor();
  static void SetArrowCursor();
  static void RefreshTitle();
  // Repaints the document and the operation's marks into the canvas picture.
  static void RepaintCanvas();

private:
  bool searchAnew_ = false;
};
