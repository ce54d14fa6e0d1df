// The similarities that keep bound vertices on their supports.
#include <cmath>

#include "geometry/BiBPoint.h"
#include "geometry/Matrix.h"

namespace {

using Crossings = BiBPoint::Crossings;

// Where the image circle meets the bound point's side: of two crossings the
// first, unless the second is nearer to p by more than 0.01; a circle side
// that the image misses answers p itself.
std::optional<BasicPoint> circleOnSide(const BiBPoint& circle, const BiBPoint& side,
                                       const BasicPoint& p) {
    Crossings pts;
    BasicPoint h;
    BasicPoint v;
    if (side.type == 1) {
        if (circle.BibInterCercles(side, pts, h, v) == 0) pts.push_back(p);
    } else if (side.nextre == 0) {
        side.BibDroiteInterCercle(circle, pts, h, v);
    } else if (side.nextre == 1) {
        side.BibDemiDroiteInterCercle(circle, pts, h, v);
    } else if (side.nextre == 2) {
        side.BibSegmentInterCercle(circle, pts, h, v);
    }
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
    std::optional<BasicPoint> best;
    for (const auto& q : pts)
        if (q && (!best || q->Distance(p) < best->Distance(p))) best = q;
    return best;
}

}  // namespace

Matrix SimilarityMatrix(const BasicPoint& c1, const BiBPoint& B1, const BasicPoint& c2,
                        const BiBPoint& B2, const BasicPoint& b1, const BasicPoint& b2) {
    const Matrix none(MatrixKind::Similarity);
    const Matrix m1 = SimilarityMatrix(c1, b1, c1, b2);
    if (m1.Null()) return none;
    const BasicPoint g = m1 * c2;
    const Matrix m2 = SimilarityMatrix(b2, c1, b2, g);
    if (m2.Null()) return none;
    BiBPoint image(m2 * B1.First(), m2 * B1.Second());
    std::optional<BasicPoint> x;
    if (B1.type == 1) {
        x = circleOnSide(image, B2, c2);
    } else if (B2.type == 1) {
        // A second vertex on a circle is met on the circle itself, not on the
        // line through its centre and its point.
        x = lineOnCircle(image, B1.nextre, B2, c2);
    } else {
        double t1 = 0;
        double t2 = 0;
        x = image.BibInterdroites(B2, B1.nextre, B2.nextre, t1, t2);
    }
    if (!x) return none;
    return SimilarityMatrix(b1, c2, b2, *x);
}

Matrix SimilarityMatrix(const BasicPoint& b1, const BasicPoint& b2, const BasicPoint& c,
                        const BasicPoint& x, const std::optional<BiBPoint>& support) {
    const Matrix m1 = SimilarityMatrix(c, b1, c, b2);
    if (m1.Null()) return Matrix(MatrixKind::Similarity);
    BasicPoint y = m1 * x;
    if (support) {
        const BasicPoint& f = support->First();
        const BasicPoint& s = support->Second();
        if (support->type == 1)
            y = y.projection(f, f.Distance(s));
        else
            y = y.Projection(f, s);
    }
    return SimilarityMatrix(c, x, c, y);
}

Matrix AffinityMatrix(const BasicPoint& pos1, const BiBPoint& B1, const BasicPoint& pos2,
                      const BiBPoint& B2, bool sameSupport, const BasicPoint& a,
                      const BasicPoint& b, const BasicPoint& c, const BasicPoint& d) {
    const Matrix none(MatrixKind::Affinity);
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
    if (sameSupport && h.Kind() == MatrixKind::Translation) {
        x = h * pos1;
    } else {
        BiBPoint carried(h * B2.First(), h * B2.Second());
        if (B2.type == 1)
            x = circleOnSide(carried, B1, pos1);
        else
            x = carried.ComputeDroiteFirstIntersect(B1, pos1);
    }
    if (!x) return none;
    const Matrix fix = AffinityMatrix(c, d, m1, c, d, *x);
    const Matrix f = fix * s;
    return Matrix(f.v1, f.v2, f.v3, MatrixKind::Affinity);
}
