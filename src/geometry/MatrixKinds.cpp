// The constructors of the special maps.
#include <cmath>

#include "geometry/BiBPoint.h"
#include "geometry/Matrix.h"

namespace {

// The direct similarity taking p1 to q1 and p2 to q2, as the complex
// quotient of the two pair vectors.
Matrix similarityOf(MatrixKind kind, const BasicPoint& p1, const BasicPoint& p2,
                    const BasicPoint& q1, const BasicPoint& q2) {
    const BasicPoint u = p2 - p1;
    const BasicPoint w = q2 - q1;
    // A pair shorter than 0.01 gives no usable direction, and d below would be near 0 as a
    // divisor, so the caller gets the bare Matrix(kind).
    if (u.norme() < 0.01) return Matrix(kind);
    if (w.norme() < 0.01) return Matrix(kind);
    const double d = u.x * u.x + u.y * u.y;
    // c and s are the real and imaginary parts of w / u. With u = (1, 0) and w = (0, 2), d is 1, c
    // is 0 and s is 2: a quarter turn that doubles lengths.
    const double c = (u.x * w.x + u.y * w.y) / d;
    const double s = (u.x * w.y - u.y * w.x) / d;
    return Matrix(BasicPoint(c, s), BasicPoint(-s, c),
                  BasicPoint(q1.x - (c * p1.x - s * p1.y), q1.y - (s * p1.x + c * p1.y)), kind);
}

// The turn-and-scale about c whose columns are a and b.
Matrix aboutCentre(MatrixKind kind, const BasicPoint& c, const BasicPoint& a,
                   const BasicPoint& b) {
    // The last column is c minus the linear image of c, which keeps c fixed whatever a and b are.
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
    // nd is the product of both lengths and the sine of the angle between direction and line, so
    // that sine must exceed 0.01 in size. The negated form also turns away NaN, and two equal
    // points in either pair, as 0 > 0 is false.
    if (!(std::abs(nd) > 0.01 * n.norme() * d1.norme())) return Matrix(kind);
    // Slides e along d1 until its product with n is 0. For d2 = (1, 0) and d1 = (0, 1), n is (0,
    // -1) and nd is -1; e = (0, 1) gets lambda -1 and lands on (0, 0).
    auto image = [&](const BasicPoint& e) {
        const double lambda = -(n * e) / nd;
        return e * (1 - lambda) + (e + d1) * lambda;
    };
    const BasicPoint c1 = image(BasicPoint(1, 0));
    const BasicPoint c2 = image(BasicPoint(0, 1));
    return Matrix(c1, c2, a - c1 * a.x - c2 * a.y, kind);
}

}  // namespace

// Solves for the linear part from the edge vectors leaving p1 and q1, then picks the translation
// that sends p1 to q1. An aligned triple on either side gives the identity, not a bare kind.
Matrix AffinityMatrix(const BasicPoint& p1, const BasicPoint& p2, const BasicPoint& p3,
                      const BasicPoint& q1, const BasicPoint& q2, const BasicPoint& q3) {
    const BasicPoint u1 = p2 - p1;
    const BasicPoint u2 = p3 - p1;
    const BasicPoint w1 = q2 - q1;
    const BasicPoint w2 = q3 - q1;
    const Matrix identity(BasicPoint(1, 0), BasicPoint(0, 1), BasicPoint(0, 0),
                          MatrixKind::Affinity);
    if (p1.alignes(p2, p3) || q1.alignes(q2, q3)) return identity;
    // The columns are laid out so that u1 and u2 are the rows: applied to a vector r, the matrix
    // gives (u1 * r, u2 * r). Its inverse therefore finds r from those two products.
    const Matrix rows(BasicPoint(u1.x, u2.x), BasicPoint(u1.y, u2.y), BasicPoint(0, 0));
    const std::optional<Matrix> k = rows.inv();
    if (!k) return identity;  // not reached: the triple is not aligned
    const BasicPoint r1 = *k * BasicPoint(w1.x, w2.x);
    const BasicPoint r2 = *k * BasicPoint(w1.y, w2.y);
    return Matrix(BasicPoint(r1.x, r2.x), BasicPoint(r1.y, r2.y),
                  BasicPoint(q1.x - r1 * p1, q1.y - r2 * p1), MatrixKind::Affinity);
}

Matrix AffiProjectionMatrix(const BiBPoint& D, const BiBPoint& L) {
    return projectionAlong(MatrixKind::AffiProjection, D.First(), D.Second(), L.First(),
                           L.Second());
}

Matrix OrthoProjectionMatrix(const BasicPoint& p, const BasicPoint& q) {
    const BasicPoint n = (q - p).VecNorPerp();
    return projectionAlong(MatrixKind::OrthoProjection, p, p + n, p, q);
}

// Reflects a point as twice its orthogonal projection minus itself; a, b and t are the projection.
// For p = (0, 1) and q = (1, 1), a is (1, 0), b is (0, 0) and t is (0, 1), so (3, 0) goes to (3,
// 2).
Matrix SymmetryMatrix(const BasicPoint& p, const BasicPoint& q) {
    const double s = q.Sqrdistance(p);
    // One point gives no line to reflect in.
    if (s == 0) return Matrix(MatrixKind::Symmetry);
    const double dx = q.x - p.x;
    const double dy = q.y - p.y;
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

// Keeps lengths by moving q2 along its ray from q1 to the distance of p1 from p2. So q1 is met
// exactly, while q2 gives the direction alone.
Matrix IsometryMatrix(const BasicPoint& p1, const BasicPoint& p2, const BasicPoint& q1,
                      const BasicPoint& q2) {
    const double l = (p2 - p1).norme();
    const BasicPoint w = q2 - q1;
    const double f = w.norme();
    if (f < 0.01) return Matrix(MatrixKind::Isometry);
    return similarityOf(MatrixKind::Isometry, p1, p2, q1, q1 + w * (l / f));
}

Matrix RotationMatrix(const BasicPoint& c, double theta) {
    return aboutCentre(MatrixKind::Rotation, c, BasicPoint(std::cos(theta), std::sin(theta)),
                       BasicPoint(-std::sin(theta), std::cos(theta)));
}

Matrix HomothetyMatrix(const BasicPoint& p1, const BasicPoint& p2, const BasicPoint& q1,
                       const BasicPoint& q2, bool oneCentre) {
    // With one centre, p1 stays fixed and q1 is not read; the ratio comes from where q2 lies on
    // p1p2.
    if (oneCentre) {
        // The ratio is an abscissa on p1p2, which needs two distinct points.
        if (p2.Sqrdistance(p1) == 0) return Matrix(MatrixKind::Homothety);
        return HomothetyMatrix(p1, q2.Location(p1, p2));
    }
    return similarityOf(MatrixKind::Homothety, p1, p2, q1, q2);
}

Matrix HomothetyMatrix(const BasicPoint& p1, const BasicPoint& p2, const BasicPoint& q1,
                       const BasicPoint& q2) {
    return HomothetyMatrix(p1, p2, q1, q2, false);
}

Matrix HomothetyMatrix(const BasicPoint& c, double k) {
    // c * (1 - k) holds c in place: for c = (2, 0) and k = 3 it is (-4, 0), and (3, 0) goes to (5,
    // 0).
    return Matrix(BasicPoint(k, 0), BasicPoint(0, k), c * (1 - k), MatrixKind::Homothety);
}

Matrix Translationmatrix(const BasicPoint& v) {
    return Matrix(BasicPoint(1, 0), BasicPoint(0, 1), v, MatrixKind::Translation);
}
