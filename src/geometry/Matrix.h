#pragma once
// The plane affine map P -> A.P + t, a value: columns v1, v2 of A and the
// translation v3.  The special maps (similarities, rotations, homotheties,
// translations, affinities, projections, the reflection) are Matrix values
// with a kind tag, made by the constructor functions below that carry the
// kinds' names.  RacN, Rapport and centre answer by kind.
//
// Three states to keep apart: a null map (Null() true: a constructor met
// degenerate data and set no vectors), no map at all (an empty
// std::optional<Matrix>, e.g. the inverse of a map of determinant 0), and the
// zero map (vectors present, all 0).  Measuring, applying or composing a null
// map is the caller's error and throws std::logic_error.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "geometry/BasicPoint.h"

class BiBPoint;
class Point;
class XmlElement;

// The kinds, by the class tree: Rotation is an Isometry, Isometry,
// Homothety and Translation are Similarities, Similarity and AffiProjection
// are Affinities, OrthoProjection is an AffiProjection.
enum class MatrixKind {
    Plain,
    Affinity,
    Similarity,
    Isometry,
    Rotation,
    Homothety,
    Translation,
    AffiProjection,
    OrthoProjection,
    Symmetry,
};

class Matrix {
public:
    BasicPoint v1;
    BasicPoint v2;
    BasicPoint v3;

    // A null map of the given kind.
    explicit Matrix(MatrixKind kind = MatrixKind::Plain) : kind_(kind) {}
    Matrix(const BasicPoint& a, const BasicPoint& b, const BasicPoint& c,
           MatrixKind kind = MatrixKind::Plain)
        : v1(a), v2(b), v3(c), kind_(kind), null_(false) {}
    // k times the identity, no translation.
    explicit Matrix(double k);
    // Reads "Data00" .. "Data21"; an absent attribute reads as 0, so an
    // element without them gives the zero map, not a null map.
    explicit Matrix(const XmlElement& el);

    bool Null() const { return null_; }
    MatrixKind Kind() const { return kind_; }
    // Class membership, subclasses included (Rotation is a Similarity).
    bool IsKindOf(MatrixKind k) const;

    double det() const;
    double Trace() const;
    // Exact comparison of the six numbers; the kind is not compared.
    bool Equal(const Matrix& n) const;

    // Inline: every drag step carries thousands of points.
    BasicPoint operator*(const BasicPoint& p) const {
        if (null_) [[unlikely]]
            Need();
        return {v1.x * p.x + v2.x * p.y + v3.x, v1.y * p.x + v2.y * p.y + v3.y};
    }
    // This map after n: n is applied first.
    Matrix operator*(const Matrix& n) const;
    // Every vector scaled, the translation too.
    Matrix operator*(double k) const;
    Matrix operator+(const Matrix& n) const;
    Matrix operator-(const Matrix& n) const;

    // None when det is exactly 0 (or not a number).
    std::optional<Matrix> inv() const;
    // n . this . n^-1; none when n's det is exactly 0.
    std::optional<Matrix> Conjugate(const Matrix& n) const;
    // None when A - identity has determinant exactly 0.
    std::optional<BasicPoint> FixPt() const;
    // This map carried over by the translation of vector p.
    Matrix Translater(const BasicPoint& p) const;
    // The linear part alone.
    Matrix TranslaterOrigine() const;

    // The n-th root: none for the kinds that are not similarities and for
    // n < 1.  For a similarity: the similarity about its centre of ratio
    // Rapport^(1/n) and angle angle/n; a map without a single fixed point
    // (ratio 1, angle 0) gets the translation by v3/n, and a homothety of
    // negative ratio k the similarity of ratio |k|^(1/n) and angle pi/n.
    std::optional<Matrix> RacN(std::int64_t n) const;
    // 0 for the kinds that are not similarities; sqrt(det) for a similarity;
    // sqrt(det) times the sign of Trace for a homothety.
    double Rapport() const;
    // The polar angle of v1, in (-pi, pi].
    double angle() const;
    // The fixed point of a similarity.  None for other kinds, for a
    // similarity without a single fixed point (ratio 1, angle 0) and for a
    // homothety of ratio exactly 1.
    std::optional<BasicPoint> centre() const;

    // "v1 (x,y)\nv2 (x,y)\nv3 (x,y)\n".
    std::string getString() const;
    void XMLPutAttribute(XmlElement& el) const;


private:
    void Need() const;

    MatrixKind kind_ = MatrixKind::Plain;
    bool null_ = true;
};

// --- Constructors of the special maps.  Each gives a map of its kind, or a
// null map of that kind when its data is degenerate.

// The affine map sending p1, p2, p3 to q1, q2, q3; the identity when either
// triple is aligned (BasicPoint::alignes).
Matrix AffinityMatrix(const BasicPoint& p1, const BasicPoint& p2, const BasicPoint& p3,
                      const BasicPoint& q1, const BasicPoint& q2, const BasicPoint& q3);
// The same map wherever p1, p2, p3 make a triangle at all: a nearly flat
// source or a flat target still gets its map; the identity only for a
// source flat to rounding.
Matrix ExactAffinityMatrix(const BasicPoint& p1, const BasicPoint& p2, const BasicPoint& p3,
                           const BasicPoint& q1, const BasicPoint& q2, const BasicPoint& q3);
// Where a side carried by the map being built meets the support of the other
// bound vertex; none when they do not meet.  The maps from sides take it from
// the other vertex's side, the maps from points from its support shape.
using BoundCrossing = std::function<std::optional<BasicPoint>(BiBPoint& carried)>;

// The affinity onto bound points, from the data of the two bound vertices:
// their positions and the sides of their supports they lie on (type 1 a
// circle, else a straight figure of kind nextre); sameSupport when both lie
// on one shape.  It sends a to c and b to d and keeps both vertices on their
// supports, or is null when no such map is found.
Matrix AffinityMatrix(const BasicPoint& pos1, const BiBPoint& B1, const BasicPoint& pos2,
                      const BiBPoint& B2, bool sameSupport, const BasicPoint& a,
                      const BasicPoint& b, const BasicPoint& c, const BasicPoint& d);
// The same with the new place of the first vertex given by cross: the point
// where the second vertex's side B2, carried, meets the first one's support.
Matrix AffinityMatrix(const BasicPoint& pos1, const BasicPoint& pos2, const BiBPoint& B2,
                      bool sameSupport, const BasicPoint& a, const BasicPoint& b,
                      const BasicPoint& c, const BasicPoint& d, const BoundCrossing& cross);
// The same from the two bound vertices themselves: P1 is the point searched
// on its support, where P2's side carried meets it (the first intersection
// with P1's support under P1), P2 the point whose carried support meets
// P1's.  Null when a point is missing, when P2 does not lie on exactly one
// shape or when P1 lies on none.
Matrix AffinityMatrix(const Point* P1, const Point* P2, const BasicPoint& a, const BasicPoint& b,
                      const BasicPoint& c, const BasicPoint& d);
// The projection onto the line L along the direction of D; null when the
// direction is within a sine of 0.01 of the line or a pair is degenerate.
Matrix AffiProjectionMatrix(const BiBPoint& D, const BiBPoint& L);
// The orthogonal projection onto the line pq; null when p = q.
Matrix OrthoProjectionMatrix(const BasicPoint& p, const BasicPoint& q);
// The reflection in the line pq; null when p = q.
Matrix SymmetryMatrix(const BasicPoint& p, const BasicPoint& q);

// The direct similarity taking p1 to q1 and p2 to q2; null when a pair is
// shorter than 0.01.
Matrix SimilarityMatrix(const BasicPoint& p1, const BasicPoint& p2, const BasicPoint& q1,
                        const BasicPoint& q2);
// The similarity of centre c, ratio k and angle theta.
Matrix SimilarityMatrix(const BasicPoint& c, double k, double theta);
// The similarity onto bound points, from the data of the two bound vertices:
// their positions c1, c2 and the sides B1, B2 of their supports they lie on
// (type 1 a circle, else a line, half-line or segment by nextre).  It takes
// b1 to b2, c2 onto B2 and c1 onto B1, or is null when there is none.
Matrix SimilarityMatrix(const BasicPoint& c1, const BiBPoint& B1, const BasicPoint& c2,
                        const BiBPoint& B2, const BasicPoint& b1, const BasicPoint& b2);
// The same with the new place of the second vertex given by cross: the point
// where the image of the first vertex's side B1 meets the second one's
// support.
Matrix SimilarityMatrix(const BasicPoint& c1, const BiBPoint& B1, const BasicPoint& c2,
                        const BasicPoint& b1, const BasicPoint& b2, const BoundCrossing& cross);
// That point when the image of B1 is straight, bounded by kind: on B2 bounded
// by its own kind, or on B2's circle when B2 is one (type 1).
std::optional<BasicPoint> StraightImageOnSide(BiBPoint& image, std::int64_t kind,
                                              const BiBPoint& B2, const BasicPoint& c2);
// The similarity about the fixed vertex c that follows the move b1 -> b2
// while the vertex at x stays on its support (type 1 a circle, else the whole
// line of the pair; none for a free vertex).
Matrix SimilarityMatrix(const BasicPoint& b1, const BasicPoint& b2, const BasicPoint& c,
                        const BasicPoint& x, const std::optional<BiBPoint>& support);
// The same two from the bound vertices themselves.  Null when a point is
// missing, and for the first when P1 does not lie on exactly one shape, or
// when P1's side is straight and P2 does not either.  When P1's side is a
// circle, the crossing is the first intersection of its image with P2's
// support under P2.
Matrix SimilarityMatrix(const Point* P1, const Point* P2, const BasicPoint& b1,
                        const BasicPoint& b2);
Matrix SimilarityMatrix(const BasicPoint& b1, const BasicPoint& b2, const Point* q1,
                        const Point* q2);
// The direct isometry taking p1 to q1 and the direction p1->p2 onto q1->q2.
Matrix IsometryMatrix(const BasicPoint& p1, const BasicPoint& p2, const BasicPoint& q1,
                      const BasicPoint& q2);
// The rotation about c by theta (counter-clockwise for theta > 0).
Matrix RotationMatrix(const BasicPoint& c, double theta);
// The homothety of two pairs.  When p1 and q1 are one object (the caller
// says so with oneCentre; q1 is then not read), the homothety of centre p1
// sending p2 to the foot of q2 on the line p1p2, null when p2 is at p1;
// otherwise the similarity of the two pairs, in a map of kind Homothety.
// This flag is where the identity of the two position objects is decided.
Matrix HomothetyMatrix(const BasicPoint& p1, const BasicPoint& p2, const BasicPoint& q1,
                       const BasicPoint& q2, bool oneCentre);
Matrix HomothetyMatrix(const BasicPoint& p1, const BasicPoint& p2, const BasicPoint& q1,
                       const BasicPoint& q2);
// The homothety of centre c and signed ratio k.
Matrix HomothetyMatrix(const BasicPoint& c, double k);
// The translation by v.
Matrix Translationmatrix(const BasicPoint& v);
