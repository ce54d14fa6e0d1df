#pragma once
// The point shape: a shape without vertices whose geometry is one position in
// document coordinates.  It keeps the shapes that hold it (as a vertex or as
// a point lying on them) and the at most two shapes it lies on.
//
// Two kinds of point: a full point, built in an object list through
// list.make<Point>(position), which takes an identifier and is
// filed in the current document; and a light point (Point(BasicPoint)) that
// holds only a position, owned by its caller and never linked anywhere.
//
// Bpt is a value: a move replaces it (MoveTo).  Where the model asks whether
// a position is a given point's own position, it compares against the
// address of that point's Bpt (see Shape::GetIndexPoint(BasicPoint)).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "geometry/BasicPoint.h"
#include "model/FigsList.h"
#include "model/Shape.h"

class ObjectsList;
class OvalSkull;

class Point : public Shape {
public:
    BasicPoint Bpt;
    // The shapes whose condition point is this point.
    std::unique_ptr<ObjectsList> conditioned;
    Point* Guide = nullptr;
    // One entry per support, in PointSur order.
    std::vector<double> location;
    std::vector<std::int64_t> Numside;
    // Every shape that holds the point, in the order in which they took it.
    std::vector<Shape*> parents;
    // The shapes the point lies on: none, one or two.
    std::unique_ptr<ObjectsList> PointSur;
    std::shared_ptr<OvalSkull> rsk;
    bool Surseg = false;

    bool dejaexporte = false;
    bool drapmagn = false;
    bool first = false;
    bool notest = false;
    bool DrapUpdCutShape = false;
    std::vector<std::int64_t> OldNumside;
    std::vector<BasicPoint> Trace;

    // A light point at p.
    explicit Point(const BasicPoint& p);
    // A full point at p in list (the common constructor with no vertices).
    Point(ObjectsList& list, const BasicPoint& p);
    // A full point at (0, 0) in list.
    explicit Point(ObjectsList& list);
    // A full point at q's position in q's list, then given identifier n.
    Point(Point* q, std::int64_t n);
    ~Point() override;

    void Init() override;
    bool IsKindOf(ShapeKind k) const override;

    // --- Shape operations the point answers in its own way
    void doUnselect() override;
    void EndConstruction() override;
    void Fixecoord(const BasicPoint& p, std::int64_t n) override;
    double GetBoundingRadius() override;
    std::optional<BasicPoint> GetGravityCenter() override;
    std::int64_t GetIndexPoint(const BasicPoint& b) override;
    std::int64_t GetIndexPoint(Point* p) override;
    std::int64_t GetIndexPointOn(Point* p) override;
    std::string GetType() override;
    Shape* Paste(ObjectsList& list, const BasicPoint& v) override;
    Shape* Paste(ObjectsList& list, const BasicPoint& v, Shape* s) override;
    bool pInShape(const BasicPoint& p) override;
    std::int64_t PointOnSide(const BasicPoint& p) override;
    Shape* SelectShape(const BasicPoint& p) override;

    // --- The point's own operations
    virtual double DistanceTo(const BasicPoint& p);
    virtual double DistanceTo(Point* q);
    // The text of the first label; empty without one.
    virtual std::string GetLab();
    virtual bool isolated();
    // The position becomes p; none does nothing.
    virtual void MoveTo(const std::optional<BasicPoint>& p);
    virtual void RemoveParent(Shape* s);
    // Appends s unless a parent with s's identifier is already there.
    virtual void setParent(Shape* s);
    // The drag step's first move: the dragged point itself to np, marked
    // modified (the update propagation is a later subsystem's).
    virtual void updatefirstpoint(const BasicPoint& np);

    // --- Filing into figures and taking out of them
    // Gives a new point its figure; nothing for a point that has one.
    void AddToFigure() override;
    // The figures of the parents, then the construction source's for a
    // centre-like point, each once.
    virtual FigsList Listerfigsparents();
    // Re-file the point as a vertex, a point on its supports, or a point
    // constructed from k, joining the figures it now connects.
    virtual void placersommsurfigure();
    virtual void placerptsursurfigure();
    virtual void PlacerPtConstedsurfigure(Shape* k);
    // Take the point out of one role's lists.
    virtual void removesommfromfigure();
    virtual void removepointsurfromfigure(Shape* s);
    virtual void RemovePtConstedFromFigure(Shape* s);

private:
    bool full_ = false;
    std::int64_t pendingId_ = 0;
    bool hasPendingId_ = false;
};
