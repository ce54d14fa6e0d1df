#pragma once
// The plane's point and vector value.  Every operation returns a new value and
// leaves the receiver and its arguments as they were; Set is the only one that
// changes a point.
#include <cstdint>
#include <optional>
#include <string>

class BiBPoint;
class Bipoint;
class Circle;
class Graphics;
class nBpoint;
class Shape;
class XmlDocument;
class XmlElement;

class BasicPoint {
public:
    double x = 0;
    double y = 0;

    BasicPoint() = default;
    BasicPoint(double a, double b) : x(a), y(b) {}

    void Set(const BasicPoint& p);
    BasicPoint Duplicata() const { return *this; }

    BasicPoint operator+(const BasicPoint& p) const { return {x + p.x, y + p.y}; }
    BasicPoint operator-(const BasicPoint& p) const { return {x - p.x, y - p.y}; }
    BasicPoint operator*(double k) const { return {x * k, y * k}; }
    BasicPoint operator/(double k) const { return {x / k, y / k}; }
    // The dot product.
    double operator*(const BasicPoint& p) const { return x * p.x + y * p.y; }
    BasicPoint Mulp(double k) const { return *this * k; }
    double Mulp(const BasicPoint& p) const { return *this * p; }

    // The cross product, positive when p lies counter-clockwise from this.
    double Vect(const BasicPoint& p) const { return x * p.y - y * p.x; }
    double norme() const;
    // The unit vector; a vector of norm 0.01 or less comes back unchanged.
    BasicPoint normer() const;
    double Sqrdistance(const BasicPoint& p) const;
    double Distance(const BasicPoint& p) const;
    // Distance to the line through p and q; to p when p and q coincide.
    double Distance(const BasicPoint& p, const BasicPoint& q) const;
    double distance(const BiBPoint& seg) const;

    // The abscissa on the line from p (0) to q (1).
    double Location(const BasicPoint& p, const BasicPoint& q) const;
    double Location(const BiBPoint& seg) const;
    bool AuDela(const BasicPoint& p, const BasicPoint& q) const;
    bool Between(const BasicPoint& p, const BasicPoint& q) const;
    bool alignes(const BasicPoint& p, const BasicPoint& q) const;
    double Orientation(const BasicPoint& p, const BasicPoint& q) const;
    // The polar angle, in [0, 2pi).
    double Anglepolaire() const;
    // The unit normal, a quarter turn counter-clockwise.
    BasicPoint VecNorPerp() const;

    // The point at distance d from p on the half-line from p through this;
    // this point itself when it lies within 0.01 of p.
    BasicPoint projection(const BasicPoint& p, double d) const;
    // The foot of the perpendicular on the line pq; this point when p = q.
    BasicPoint Projection(const BasicPoint& p, const BasicPoint& q) const;
    BasicPoint projection(const BiBPoint& seg) const;
    // The image by the rotation of centre c and angle a.  Passing the point
    // itself as its centre gives the point back unchanged: that is decided by
    // address here, the one place a point asks whether c is its own object.
    BasicPoint Rotation(const BasicPoint& c, double a) const;

    // Right of the directed line of seg, or on it, within the tolerance.
    bool DemiPlanDroit(const BiBPoint& seg) const;
    bool ismidof(const BiBPoint& seg) const;
    // The winding number of the closed polygon of nb's points around this.
    std::int64_t indice(const nBpoint& nb) const;

    // --- Against shapes and the view.
    // The abscissa on the line of b's two points, 0 at the first.
    double location(const Bipoint& b) const;
    // The place on c as a fraction of a turn in the circle's sense, in [0, 1).
    double location(Circle& c) const;
    // The location parameter on side i of sh, by the class of sh; 0 for a
    // shape that has no such sides or an index that names no vertex.  On a
    // circle (any i) it is the place as a fraction of a turn in the
    // circle's sense, in [0, 1).
    double location(Shape& sh, std::int64_t i) const;
    // Where the parallel to seg through this point meets the line or circle
    // shape sh (the one nearer to ref on a circle); none when it does not;
    // ref for a shape that is neither.
    std::optional<BasicPoint> ProjectionAffine(const BiBPoint& seg, Shape& sh, std::int64_t i,
                                               const BasicPoint& ref) const;
    // Strictly inside the visible part of the global canvas; false without one.
    bool insidescreen() const;
    // A blue disc 4 pixels across at the point's place on the global canvas.
    void Paint(Graphics& g) const;

    std::string getString() const;
    XmlElement XMLPutInContainer(const XmlDocument& doc) const;
    // Reads "X" and "Y"; an absent attribute reads as 0.
    static BasicPoint oldConstruct(const XmlElement& el);

    bool operator==(const BasicPoint& p) const = default;
};

// The full turn.
inline constexpr double TwoPi = 6.283185307179586;
