// The constructors of the special maps, and the similarities and
// affinities that keep bound vertices on their supports.
#include <cmath>

#include "geometry/BiBPoint.h"
#include "geometry/Matrix.h"

namespace {

// The direct similarity taking p1 to q1 and p2 to q2, as the complex
// quotient of the two pair vectors.
Matrix similarityOf(MatrixKind kind, const BasicPoint& p1, const BasicPoint& p2,
                    const BasicPoint& q1, const BasicPoint& q2) {
    // Dividing w by u as complex numbers gives c + is, the ratio times the turn. With u = (1, 0)
    // and w = (0, 2), d = 1, c = 0 and s = 2: a quarter turn that doubles lengths.
    const BasicPoint u = p2 - p1;
    const BasicPoint w = q2 - q1;
    // A pair closer than 0.01 has no usable direction, and d would be zero or tiny. Callers get
    // the null map and must test Null() before composing with it.
    if (u.norme() < 0.01) return Matrix(kind);
    if (w.norme() < 0.01) return Matrix(kind);
    const double d = u.x * u.x + u.y * u.y;
    const double c = (u.x * w.x + u.y * w.y) / d;
    const double s = (u.x * w.y - u.y * w.x) / d;
    // The third column is q1 minus the linear image of p1, which is what makes p1 land on q1.
    return Matrix(BasicPoint(c, s), BasicPoint(-s, c),
                  BasicPoint(q1.x - (c * p1.x - s * p1.y), q1.y - (s * p1.x + c * p1.y)), kind);
}

// The turn-and-scale about c whose columns are a and b.
Matrix aboutCentre(MatrixKind kind, const BasicPoint& c, const BasicPoint& a,
                   const BasicPoint& b) {
    // The last column is c minus its own linear image, so c stays fixed. For c = (2, 0), a = (0,
    // 1), b = (-1, 0) it is (2, -2), and c goes to (0, 2) + (2, -2) = (2, 0).
    return Matrix(a, b, (a * (-c.x) + b * (-c.y)) + c, kind);
}

// The projection onto the line through la and lb along the direction da->db.
Matrix projectionAlong(MatrixKind kind, const BasicPoint& da, const BasicPoint& db,
                       const BasicPoint& la, const BasicPoint& lb) {
    const BasicPoint d2 = lb - la;
    const BasicPoint n(d2.y, -d2.x);
    const BasicPoint d1 = db - da;
    const BasicPoint& a = la;
    const double nd = n * d1;
    // Refuses a direction whose sine with the line is 0.01 or less. The comparison is negated so
    // that a zero-length line or direction, or a NaN, also ends in the null map instead of a
    // division by nd.
    if (!(std::abs(nd) > 0.01 * n.norme() * d1.norme())) return Matrix(kind);
    // Linear part only: e slides along d1 until it is perpendicular to n, that is, parallel to the
    // line. For the x axis projected along (0, 1), nd = -1; e = (0, 1) has lambda = -1 and becomes
    // (0, 0), while (1, 0) has lambda = 0 and stays.
    auto image = [&](const BasicPoint& e) {
        const double lambda = -(n * e) / nd;
        return e * (1 - lambda) + (e + d1) * lambda;
    };
    const BasicPoint c1 = image(BasicPoint(1, 0));
    const BasicPoint c2 = image(BasicPoint(0, 1));
    return Matrix(c1, c2, a - c1 * a.x - c2 * a.y, kind);
}

}  // namespace

Matrix AffinityMatrix(const BasicPoint& p1, const BasicPoint& p2, const BasicPoint& p3,
                      const BasicPoint& q1, const BasicPoint& q2, const BasicPoint& q3) {
    // Three aligned points on either side give the identity, not the null map the similarities
    // return, so a caller testing Null() does not see this case.
    if (p1.alignes(p2, p3) || q1.alignes(q2, q3))
        return Matrix(BasicPoint(1, 0), BasicPoint(0, 1), BasicPoint(0, 0), MatrixKind::Affinity);
    return ExactAffinityMatrix(p1, p2, p3, q1, q2, q3);
}

// Only the source triple has to be independent. Aligned images are accepted here and give a map
// that flattens the plane, which AffinityMatrix refuses beforehand.
Matrix ExactAffinityMatrix(const BasicPoint& p1, const BasicPoint& p2, const BasicPoint& p3,
                           const BasicPoint& q1, const BasicPoint& q2, const BasicPoint& q3) {
    const BasicPoint u1 = p2 - p1;
    const BasicPoint u2 = p3 - p1;
    const BasicPoint w1 = q2 - q1;
    const BasicPoint w2 = q3 - q1;
    const Matrix identity(BasicPoint(1, 0), BasicPoint(0, 1), BasicPoint(0, 0),
                          MatrixKind::Affinity);
    // The bound is relative to both lengths, so a small but well-shaped triangle passes; only a
    // sine of 1e-12 or less, or a repeated source point, gives the identity.
    if (!(std::abs(u1.Vect(u2)) > 1e-12 * u1.norme() * u2.norme())) return identity;
    // Matrix takes columns, so this layout puts u1 and u2 in the rows. Its inverse then solves r .
    // u1 = w1 and r . u2 = w2, one coordinate at a time.
    const Matrix rows(BasicPoint(u1.x, u2.x), BasicPoint(u1.y, u2.y), BasicPoint(0, 0));
    const std::optional<Matrix> k = rows.inv();
    if (!k) return identity;
    // r1 and r2 are the rows of the linear part. With u1 = (2, 0), u2 = (0, 1), w1 = (4, 0), w2 =
    // (0, 3) they come out as (2, 0) and (0, 3).
    const BasicPoint r1 = *k * BasicPoint(w1.x, w2.x);
    const BasicPoint r2 = *k * BasicPoint(w1.y, w2.y);
    // The rows are turned back into columns, and r1 * p1 is a dot product; the last column sends
    // p1 to q1.
    return Matrix(BasicPoint(r1.x, r2.x), BasicPoint(r1.y, r2.y),
                  BasicPoint(q1.x - r1 * p1, q1.y - r2 * p1), MatrixKind::Affinity);
}

Matrix AffiProjectionMatrix(const BiBPoint& D, const BiBPoint& L) {
    // D supplies only a direction, so its place in the plane does not matter; L is the line
    // projected onto.
    return projectionAlong(MatrixKind::AffiProjection, D.First(), D.Second(), L.First(),
                           L.Second());
}

Matrix OrthoProjectionMatrix(const BasicPoint& p, const BasicPoint& q) {
    const BasicPoint n = (q - p).VecNorPerp();
    return projectionAlong(MatrixKind::OrthoProjection, p, p + n, p, q);
}

Matrix SymmetryMatrix(const BasicPoint& p, const BasicPoint& q) {
    const double s = q.Sqrdistance(p);
    // One point gives no line to reflect in.
    if (s == 0) return Matrix(MatrixKind::Symmetry);
    const double dx = q.x - p.x;
    const double dy = q.y - p.y;
    // a and b are the columns of the projection onto the line's direction, and t completes it; the
    // reflection is twice that projection minus the identity. For p = (0, 1), q = (1, 1): a = (1,
    // 0), b = (0, 0), t = (0, 1), so (x, y) goes to (x, 2 - y).
    const BasicPoint a = BasicPoint(dx * dx, dy * dx) / s;
    const BasicPoint b = BasicPoint(dx * dy, dy * dy) / s;
    const BasicPoint t = p - a * p.x - b * p.y;
    return Matrix(a * 2 - BasicPoint(1, 0), b * 2 - BasicPoint(0, 1), t * 2,
                  MatrixKind::Symmetry);
}

Matrix SimilarityMatrix(const BasicPoint& p1, const BasicPoint& p2, const BasicPoint& q1,
                        const BasicPoint& q2) {
    return similarityOf(MatrixKind::Similarity, p1, p2, q1, q2);
}

Matrix SimilarityMatrix(const BasicPoint& c, double k, double theta) {
    return aboutCentre(MatrixKind::Similarity, c,
                       BasicPoint(k * std::cos(theta), k * std::sin(theta)),
                       BasicPoint(-k * std::sin(theta), k * std::cos(theta)));
}

Matrix IsometryMatrix(const BasicPoint& p1, const BasicPoint& p2, const BasicPoint& q1,
                      const BasicPoint& q2) {
    const double l = (p2 - p1).norme();
    const BasicPoint w = q2 - q1;
    const double f = w.norme();
    // Tested before the division by f. A source pair that is too short is caught later, in
    // similarityOf.
    if (f < 0.01) return Matrix(MatrixKind::Isometry);
    // q2 gives only a direction: the second image is put at the source length from q1. A source
    // length of 5 with q1 = (0, 0), q2 = (10, 0) aims at (5, 0).
    return similarityOf(MatrixKind::Isometry, p1, p2, q1, q1 + w * (l / f));
}

Matrix RotationMatrix(const BasicPoint& c, double theta) {
    return aboutCentre(MatrixKind::Rotation, c, BasicPoint(std::cos(theta), std::sin(theta)),
                       BasicPoint(-std::sin(theta), std::cos(theta)));
}

Matrix HomothetyMatrix(const BasicPoint& p1, const BasicPoint& p2, const BasicPoint& q1,
                       const BasicPoint& q2, bool oneCentre) {
    if (oneCentre) {
        // The ratio is an abscissa on p1p2, which needs two distinct points.
        if (p2.Sqrdistance(p1) == 0) return Matrix(MatrixKind::Homothety);
        // Here p1 is the centre and q1 is not read. With p1 = (0, 0), p2 = (2, 0), q2 = (6, 0) the
        // ratio is 3.
        return HomothetyMatrix(p1, q2.Location(p1, p2));
    }
    return similarityOf(MatrixKind::Homothety, p1, p2, q1, q2);
}

Matrix HomothetyMatrix(const BasicPoint& p1, const BasicPoint& p2, const BasicPoint& q1,
                       const BasicPoint& q2) {
    return HomothetyMatrix(p1, p2, q1, q2, false);
}

Matrix HomothetyMatrix(const BasicPoint& c, double k) {
    // The term c * (1 - k) keeps c in place: for c = (4, 0) and k = 3 it is (-8, 0), and 12 - 8 =
    // 4.
    return Matrix(BasicPoint(k, 0), BasicPoint(0, k), c * (1 - k), MatrixKind::Homothety);
}

Matrix Translationmatrix(const BasicPoint& v) {
    return Matrix(BasicPoint(1, 0), BasicPoint(0, 1), v, MatrixKind::Translation);
}

// The similarities that keep bound vertices on their supports.

namespace {

using Crossings = BiBPoint::Crossings;

// Where the image circle meets the bound point's side: of two crossings the
// first, unless the second is nearer to p by more than 0.01.  A circle side
// that the image misses gives none: no point of both is to be had.
std::optional<BasicPoint> circleOnSide(const BiBPoint& circle, const BiBPoint& side,
                                       const BasicPoint& p) {
    Crossings pts;
    BasicPoint h;
    BasicPoint v;
    if (side.type == 1) {
        if (circle.BibInterCercles(side, pts, h, v) == 0) return std::nullopt;
    } else if (side.nextre == 0) {
        side.BibDroiteInterCercle(circle, pts, h, v);
    } else if (side.nextre == 1) {
        side.BibDemiDroiteInterCercle(circle, pts, h, v);
    } else if (side.nextre == 2) {
        side.BibSegmentInterCercle(circle, pts, h, v);
    }
    // Empty slots are dropped first, so "first" below means the first crossing that exists,
    // whatever its slot.
    std::vector<BasicPoint> found;
    for (const auto& q : pts)
        if (q) found.push_back(*q);
    if (found.empty()) return std::nullopt;
    if (found.size() >= 2 && found[0].Distance(p) - found[1].Distance(p) > 0.01)
        return found[1];
    return found[0];
}

// Where the image line, bounded by its kind, meets a circle: the crossing
// nearer to p, the first on a tie.
std::optional<BasicPoint> lineOnCircle(const BiBPoint& line, std::int64_t kind,
                                       const BiBPoint& circle, const BasicPoint& p) {
    Crossings pts;
    BasicPoint h;
    BasicPoint v;
    if (kind == 1)
        line.BibDemiDroiteInterCercle(circle, pts, h, v);
    else if (kind == 2)
        line.BibSegmentInterCercle(circle, pts, h, v);
    else
        line.BibDroiteInterCercle(circle, pts, h, v);
    // Unlike circleOnSide there is no 0.01 preference for the first crossing: any strictly nearer
    // one wins.
    std::optional<BasicPoint> best;
    for (const auto& q : pts)
        if (q && (!best || q->Distance(p) < best->Distance(p))) best = q;
    return best;
}

}  // namespace

std::optional<BasicPoint> StraightImageOnSide(BiBPoint& image, std::int64_t kind,
                                              const BiBPoint& B2, const BasicPoint& c2) {
    // A second vertex on a circle is met on the circle itself, not on the
    // line through its centre and its point.
    if (B2.type == 1) return lineOnCircle(image, kind, B2, c2);
    double t1 = 0;
    double t2 = 0;
    // Each line keeps its own bounds, kind for the image and nextre for B2; c2 plays no part in
    // the straight case.
    return image.BibInterdroites(BiBPoint(B2), kind, B2.nextre, t1, t2);
}

Matrix SimilarityMatrix(const BasicPoint& c1, const BiBPoint& B1, const BasicPoint& c2,
                        const BasicPoint& b1, const BasicPoint& b2, const BoundCrossing& cross) {
    const Matrix none(MatrixKind::Similarity);
    // The map sought takes b1 to b2 with both vertices on their supports. m1 keeps c1 fixed, so
    // c1, b2, g has the shape of c1, b1, c2.
    const Matrix m1 = SimilarityMatrix(c1, b1, c1, b2);
    if (m1.Null()) return none;
    const BasicPoint g = m1 * c2;
    // m2 turns any position of the first vertex into the matching second vertex, b2 being fixed.
    // The image of B1 is thus the locus of the second vertex, and its crossing with B2 satisfies
    // both supports.
    const Matrix m2 = SimilarityMatrix(b2, c1, b2, g);
    if (m2.Null()) return none;
    BiBPoint image(m2 * B1.First(), m2 * B1.Second());
    const std::optional<BasicPoint> x = cross(image);
    if (!x) return none;
    // For c1 = (0, 0), c2 = (1, 0), b1 = (0, 1), b2 = (0, 2) and both supports the x axis, g = (2,
    // 0), the image line is y = x - 2 and x = (2, 0): the result doubles lengths about the origin.
    return SimilarityMatrix(b1, c2, b2, *x);
}

Matrix SimilarityMatrix(const BasicPoint& c1, const BiBPoint& B1, const BasicPoint& c2,
                        const BiBPoint& B2, const BasicPoint& b1, const BasicPoint& b2) {
    return SimilarityMatrix(c1, B1, c2, b1, b2, [&](BiBPoint& image) {
        // The image is rebuilt from two bare points, so whether it is a circle, and how it is
        // bounded, is read from B1.
        if (B1.type == 1) return circleOnSide(image, B2, c2);
        return StraightImageOnSide(image, B1.nextre, B2, c2);
    });
}

Matrix SimilarityMatrix(const BasicPoint& b1, const BasicPoint& b2, const BasicPoint& c,
                        const BasicPoint& x, const std::optional<BiBPoint>& support) {
    const Matrix m1 = SimilarityMatrix(c, b1, c, b2);
    if (m1.Null()) return Matrix(MatrixKind::Similarity);
    BasicPoint y = m1 * x;
    if (support) {
        const BasicPoint& f = support->First();
        const BasicPoint& s = support->Second();
        // The two calls differ only in the case of one letter: projection takes a centre and a
        // radius, Projection two points of a line.
        if (support->type == 1)
            y = y.projection(f, f.Distance(s));
        else
            y = y.Projection(f, s);
    }
    // Once y has been moved onto the support, b1 no longer lands exactly on b2; c stays fixed and
    // x stays on its support.
    return SimilarityMatrix(c, x, c, y);
}

Matrix AffinityMatrix(const BasicPoint& pos1, const BasicPoint& pos2, const BiBPoint& B2,
                      bool sameSupport, const BasicPoint& a, const BasicPoint& b,
                      const BasicPoint& c, const BasicPoint& d, const BoundCrossing& cross) {
    const Matrix none(MatrixKind::Affinity);
    // s settles a to c and b to d. What remains is an affinity that fixes the line cd and brings
    // both vertices onto their supports.
    const Matrix s = SimilarityMatrix(a, b, c, d);
    if (s.Null()) return none;
    const BasicPoint m1 = s * pos1;
    const BasicPoint m2 = s * pos2;
    BiBPoint through(m1, m2);
    double t1 = 0;
    double t2 = 0;
    const std::optional<BasicPoint> i = through.BibInterdroites(BiBPoint(c, d), 0, 0, t1, t2);
    // m2 at the crossing gives the homothety no ratio: no map then.
    const Matrix h = i ? HomothetyMatrix(*i, m2, *i, m1, true) : Translationmatrix(m1 - m2);
    if (h.Null()) return none;
    std::optional<BasicPoint> x;
    // A translation takes a straight support to a parallel or coincident line, which offers no
    // single crossing with the support itself, so x is computed directly.
    if (sameSupport && h.Kind() == MatrixKind::Translation) {
        x = h * pos1;
    } else {
        BiBPoint carried(h * B2.First(), h * B2.Second());
        x = cross(carried);
    }
    if (!x) return none;
    // c and d are sent to themselves, so composing after s leaves their images untouched while m1
    // moves to x.
    const Matrix fix = AffinityMatrix(c, d, m1, c, d, *x);
    const Matrix f = fix * s;
    // Rebuilt from its columns so that the result carries the Affinity kind whatever kind the
    // product has.
    return Matrix(f.v1, f.v2, f.v3, MatrixKind::Affinity);
}

Matrix AffinityMatrix(const BasicPoint& pos1, const BiBPoint& B1, const BasicPoint& pos2,
                      const BiBPoint& B2, bool sameSupport, const BasicPoint& a,
                      const BasicPoint& b, const BasicPoint& c, const BasicPoint& d) {
    return AffinityMatrix(pos1, pos2, B2, sameSupport, a, b, c, d, [&](BiBPoint& carried) {
        // The roles are the reverse of the similarity's: B2 is carried and B1 is crossed, so B2
        // tells whether the carried side is a circle and pos1 guides the choice of crossing.
        if (B2.type == 1) return circleOnSide(carried, B1, pos1);
        return carried.ComputeDroiteFirstIntersect(B1, pos1);
    });
}
