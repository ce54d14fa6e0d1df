#pragma once
// The point drag: the pupil takes one point of a figure and drags it, and
// every figure built on the point deforms with it at each step.  A point is
// offered under the mouse only when its figures accept a small trial move;
// a step that one figure cannot follow leaves all of them as they were.
// In animation mode (the window's Animer) a press on a point lying on one
// shape starts its run along that shape instead.  On the pages of activity
// 9 a drag moves the composition circuit of the graph figure.
//
// A finished drag gives the history its record (ToXml) and is redone from
// it, detaching and attaching the point as the record's states say.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "geometry/Boxed.h"
#include "geometry/MatrixnD.h"
#include "operations/OperationCodes.h"
#include "operations/SelectAndDragOperation.h"
#include "platform/XmlElement.h"

class Figure;
class Point;

class Modifier : public SelectAndDragOperation {
public:
  Modifier() { OpId = OperationCode::Modifier; }

  bool animation = false;
  // The held point's figures could not be put in an order of update: drag
  // steps and the release are ignored until the next gathering.
  bool cancel = false;
  // The last look for a candidate: true when nothing is offered there or
  // when the first candidate passed its trial move.  Painting reads it.
  bool drapchoix = false;
  // The last drag step was put back: its figures refused it, or the guide
  // had no place.  False when the mouse step ran no update.
  bool stepRefused = false;
  // Declared by the operation; nothing uses them.
  std::optional<BasicPoint> ep;
  std::int64_t m = 0;
  std::int64_t n = 0;
  Point* Sp = nullptr;
  Point* pointmobile = nullptr;
  // The replacement point of a recorded detach or re-attach.
  Point* remplini = nullptr;
  // The history entry under replay.
  XmlElement Temp;
  // The last trial move of a candidate ran to its end.
  bool testfinished = false;

  Point* MovingPoint() const override { return pointmobile; }

  // --- Operation's virtual operations it replaces.
  void Constructor() override;
  void EndOperation() override;
  std::string GetName() override;
  Shape* GetShape(const BasicPoint& p) override;
  void MouseDown(const BasicPoint& p) override;
  void MouseDrag(const BasicPoint& p) override;
  void MouseUp(const BasicPoint& p) override;
  void MouseWheel() override;
  void Paint(Graphics& g) override;
  void RedoOperation(const XmlElement& entry) override;
  XmlElement ToXml(XmlDocument& doc) override;
  void CompleteOperation(const BasicPoint& p) override;
  void EndReplay() override;

  // --- Its own, in their order.
  virtual void AccrocherInitial(Point* point, const XmlElement& entry);
  // Starts the run of the point along the shape it lies on.
  virtual void Animer(Point* point);
  virtual bool choixvalid(Shape* s);
  // Where the moving point (the guide) must go for q to land on p; none
  // when the map from q to its guide has no inverse.
  virtual std::optional<BasicPoint> decal(Point* q, const BasicPoint& p);
  virtual void DecrocherInitial(Point* point, const XmlElement& entry);
  virtual void InitFigs();
  // The point that moves when q is dragged: its guide, or q itself.
  virtual Point* ptguide(Point* q);
  // The trial move of a candidate: true when its figures accept a small
  // random move; every position is put back.
  virtual bool test(Point* q);
  virtual bool testfinal(const BasicPoint& p);
  virtual std::int64_t testmagnetisme(std::optional<BasicPoint>& np);
  virtual void UpdateFigs(const BasicPoint& p);

private:
  // The figures the last gathering put in their order of update, for its
  // point, and the readings' generation it left: while nothing has changed
  // the figures since, the next gathering for that point (the next trial
  // over it, the press) takes them as they are instead of ordering them
  // again.  A gathering that merged no figures depends on the point only
  // through its figure and the figure the order puts first, so it serves
  // another point of the same two as well.
  struct Gathered {
    Point* point = nullptr;
    Figure* figure = nullptr;
    Figure* first = nullptr;
    bool merged = false;
    std::uint64_t generation = 0;
    bool cancel = false;
    // Watched, not held: a figure dropped since is no longer there.
    std::vector<std::weak_ptr<Figure>> figures;
    std::vector<const Figure*> listed;
    std::vector<std::int64_t> index;
    Boxed<MatrixnD> mat, m1;
  };
  std::optional<Gathered> gathered_;
  bool GatherAsBefore(Figure* first);
  void KeepGathering(Figure* first, bool merged);
  // The supports ("PtSur") and parents lists of the two states of the
  // "ModifiedFigures" element of entry, each null when its state lacks it.
  struct Links {
    XmlElement surBefore, surAfter, parBefore, parAfter;
  };
  // False when the element has fewer than two states or a state before
  // whose supports list is empty.
  bool ModifiedLinks(const XmlElement& entry, Links& links) const;
  // What a detach or re-attach step of point reads from entry: the links,
  // the replacement point of the operation element (loaded from its
  // element when load is set and the document lacks it) and the shapes of
  // the state before that the state after lacks.
  struct LinkStep {
    Links links;
    Point* replacement = nullptr;
    std::vector<Shape*> left;
  };
  // False when the step does nothing: no point, no usable states, or a
  // replacement element that names a shape that is no point or cannot be
  // loaded.
  bool ReadLinkStep(Point* point, const XmlElement& entry, bool load, LinkStep& step);
  // The replacement point named by the operation element of entry; none.
  XmlElement ReplacementElement(const XmlElement& entry) const;
};
