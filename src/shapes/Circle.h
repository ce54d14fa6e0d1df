#pragma once
// The circle given by its centre (vertex 0) and a point of it (vertex 1),
// base of arcs, free circles and standard circles.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "geometry/BasicPoint.h"
#include "model/Shape.h"

class Couleur;
class Graphics;
class Matrix;
class NSkull;
class ObjectsList;
class Point;

class Circle : public Shape {
public:
    double angle = 0;
    // The radius as last computed.
    double Radius = 0;

    // n given points and vertices; the centre, a new point of list at p, is
    // vertex 0.  The subclass or the construction adds the other vertices.
    Circle(ObjectsList& list, std::int64_t n, const BasicPoint& p);
    // A working circle on two points that hold only a position, owned by the
    // circle; it is given a skeleton so that its centre and radius answer.
    Circle(const BasicPoint& c, const BasicPoint& p);
    // A circle of list on existing points, the centre first; Init()
    // attaches them and builds the skeleton.
    Circle(ObjectsList& list, std::vector<Point*> vertices);
    // The light image of source by m (see Shape); angle, ArcAngle and
    // Radius stay 0.
    Circle(const Circle& source, const Matrix& m);
    // A copy of model in list, made by Init() (see Shape).
    Circle(ObjectsList& list, Shape* model);
    Circle(ObjectsList& list, FromElement tag);
    ~Circle() override;

    bool IsKindOf(ShapeKind k) const override;
    // EPS: [centre, radius] and the circle or disc line.
    std::string makedefeps() override;
    void ToEps(TextOutputStream& out) override;
    // pi r^2 Ori; the image by a transformation takes the map's determinant
    // times its source's area.  -10000 (no area) when the radius reads -1.
    double aire() override;
    double GetBoundingRadius() override;
    // The skeleton's first position; none without a skeleton.
    std::optional<BasicPoint> GetGravityCenter() override;
    double GetRadius() override;
    // p as far from the centre as the radius point.
    bool OnOutline(const BasicPoint& p, bool crossing) override;
    // A circle of any kind on the same centre point with exactly the same
    // stored radius.
    bool IsSame(Shape* s) override;
    // No vertex lies between two points of a circle: q.
    Point* NextBorderPoint(Point* p, Point* q) override;
    // The closed disc.
    bool pInShape(const BasicPoint& p) override;
    // 0 when p lies on the circle: within 0.01 outside it, within the
    // canvas's magnetic distance inside; -1 otherwise, and without a canvas.
    std::int64_t PointOnSide(const BasicPoint& p) override;
    // The points follow M; the radius is scaled by M's ratio (the x
    // component of its first column).
    void UpdateUserCoord(const Matrix& M) override;
    void Init() override;
    // A point on the circle goes to the circle along its radius
    // (PutOnCircle).  Arcs have their own.
    void Positionner(Point* p) override;
    // The point at the fraction r of a turn from the radius point, in the
    // circle's orientation; none when the orientation is neither +1 nor -1.
    // Arcs have their own.
    std::optional<BasicPoint> PositionAtLocation(std::int64_t k, double r) override;
    // The division points built on the shape go back to their share of the
    // arc between their two ends, about the current centre.
    void UpdatePtsConsted() override;
    // The outline; a free or standard circle is one closed, filled figure.
    void paint(Graphics& g) override;

    // Radius := the distance between the skeleton's first two positions,
    // when the circle has two vertices; left as it was otherwise.
    virtual void computeradius();
    // The positions of the centre and of the radius point.
    virtual const BasicPoint& fp() const;
    virtual const BasicPoint& StartP() const;
    // The drawing takes the shape's border width.
    virtual void fixeepaisseurs();
    // The crossings of the two circles into pts: 3 for the same circle and
    // 0 for concentric ones (pts empty); 1 for a tangent (the point twice);
    // 2 for two crossings, left then right of the line from this centre to
    // the other's; 0 with two empty entries when they do not meet.
    virtual std::int64_t Inter(Circle* other, std::vector<std::optional<BasicPoint>>& pts);
    // The outline alone in colour c, whatever the circle's state.
    virtual void paint(Graphics& g, const Couleur& c);
    // The radius point goes to x from the centre along its present
    // direction; nothing else moves.
    virtual void SetRadius(double x);
    virtual void Untitled();
    // The drawing, placed at the canvas image of p; none for a plain
    // circle.
    virtual void createskull(const BasicPoint& p);
    using Shape::createskull;

protected:
    // For a subclass that sets fields (id, std) before the circle's steps
    // run: build through this and call CircleConstructor, or Shape's
    // CommonConstructor with given_ filled, first thing.
    Circle();
    // The steps of Circle(list, n, p).
    void CircleConstructor(ObjectsList& list, std::int64_t n, const BasicPoint& p);
    // Existing points that Init() attaches as the vertices, in order.
    std::vector<Point*> given_;

    // The drawing of a circle or an arc: three cubic curves placed at the
    // canvas image of p, owned by owner.
    static std::shared_ptr<NSkull> NewCircleSkull(const BasicPoint& p, Shape* owner);
    // Whether a running animation moves this circle's curves itself.
    bool Animated() const;
    // True when the drawing's first curve starts off its reference point.
    bool SkullPlaced() const;
    // Draws the tip of the orientation arrow at the point x of the outline
    // of centre c, in colour k.
    void PaintOrientationTip(Graphics& g, const BasicPoint& x, const BasicPoint& c, const Couleur& k);

private:
    std::vector<std::unique_ptr<Point>> lightPoints_;
};
