/*
 * Carries out the algebra of plane affine maps: composition, inverse, fixed points, roots and
 * storage as XML attributes. Conjugate and FixPt rest on inv, while RacN combines Rapport, angle
 * and centre. Sums, products, inverses and conjugates come out with the kind Plain whatever their
 * operands were, so Rapport, centre and RacN, which go by the kind, no longer treat such a result
 * as a similarity.
 */
#include "geometry/Matrix.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "platform/NumberText.h"
#include "platform/XmlElement.h"

namespace {

// One step up the class tree. Affinity and Symmetry fall to the default, so each chain ends at
// Plain, which is what stops the loop in IsKindOf.
MatrixKind parentKind(MatrixKind k) {
    switch (k) {
        case MatrixKind::Rotation: return MatrixKind::Isometry;
        case MatrixKind::Isometry:
        case MatrixKind::Homothety:
        case MatrixKind::Translation: return MatrixKind::Similarity;
        case MatrixKind::Similarity:
        case MatrixKind::AffiProjection: return MatrixKind::Affinity;
        case MatrixKind::OrthoProjection: return MatrixKind::AffiProjection;
        default: return MatrixKind::Plain;
    }
}

}  // namespace

Matrix::Matrix(double k) : v1(k, 0), v2(0, k), v3(0, 0), null_(false) {}

Matrix::Matrix(const XmlElement& el)
    : v1(Val(el.GetAttribute("Data00")), Val(el.GetAttribute("Data01"))),
      v2(Val(el.GetAttribute("Data10")), Val(el.GetAttribute("Data11"))),
      v3(Val(el.GetAttribute("Data20")), Val(el.GetAttribute("Data21"))),
      null_(false) {}

void Matrix::Need() const {
    if (null_) throw std::logic_error("missing map: a null map was used");
}

// Equality is tested before the stop at Plain, so asking for Plain is true of any kind. The
// vectors are not read, so a null map answers too.
bool Matrix::IsKindOf(MatrixKind k) const {
    MatrixKind c = kind_;
    while (true) {
        if (c == k) return true;
        if (c == MatrixKind::Plain) return false;
        c = parentKind(c);
    }
}

double Matrix::det() const {
    Need();
    return v1.x * v2.y - v2.x * v1.y;
}

double Matrix::Trace() const {
    Need();
    return v1.x + v2.y;
}

bool Matrix::Equal(const Matrix& n) const {
    Need();
    n.Need();
    return v1.x == n.v1.x && v1.y == n.v1.y && v2.x == n.v2.x && v2.y == n.v2.y &&
           v3.x == n.v3.x && v3.y == n.v3.y;
}

// The columns of the product are this linear part applied to n's columns; n's translation goes
// through the whole map, which adds v3 as well.
Matrix Matrix::operator*(const Matrix& n) const {
    Need();
    n.Need();
    const BasicPoint a(v1.x * n.v1.x + v2.x * n.v1.y, v1.y * n.v1.x + v2.y * n.v1.y);
    const BasicPoint b(v1.x * n.v2.x + v2.x * n.v2.y, v1.y * n.v2.x + v2.y * n.v2.y);
    return Matrix(a, b, *this * n.v3);
}

Matrix Matrix::operator*(double k) const {
    Need();
    return Matrix(v1 * k, v2 * k, v3 * k);
}

Matrix Matrix::operator+(const Matrix& n) const {
    Need();
    n.Need();
    return Matrix(v1 + n.v1, v2 + n.v2, v3 + n.v3);
}

Matrix Matrix::operator-(const Matrix& n) const {
    Need();
    n.Need();
    return Matrix(v1 - n.v1, v2 - n.v2, v3 - n.v3);
}

// The third vector is the inverse linear part applied to -v3, so that the result undoes the
// translation too.
std::optional<Matrix> Matrix::inv() const {
    const double d = det();
    if (d == 0 || std::isnan(d)) return std::nullopt;
    const double k = 1 / d;
    return Matrix(BasicPoint(v2.y, -v1.y) * k, BasicPoint(-v2.x, v1.x) * k,
                  BasicPoint(v3.y * v2.x - v3.x * v2.y, v3.x * v1.y - v3.y * v1.x) * k);
}

std::optional<Matrix> Matrix::Conjugate(const Matrix& n) const {
    Need();
    const std::optional<Matrix> ninv = n.inv();
    if (!ninv) return std::nullopt;
    const Matrix k = *this * *ninv;
    return n * k;
}

// A fixed point satisfies (A - I)P + t = 0, so the inverse of this map less the identity takes the
// origin to it. For P -> 2P + (3,0) the difference is P + (3,0), and the answer is (-3,0).
std::optional<BasicPoint> Matrix::FixPt() const {
    const Matrix d = *this - Matrix(1.0);
    const std::optional<Matrix> e = d.inv();
    if (!e) return std::nullopt;
    return *e * BasicPoint(0, 0);
}

Matrix Matrix::Translater(const BasicPoint& p) const {
    const Matrix t(BasicPoint(1, 0), BasicPoint(0, 1), p);
    return *Conjugate(t);  // a translation always has an inverse
}

Matrix Matrix::TranslaterOrigine() const {
    Need();
    return Matrix(v1, v2, BasicPoint(0, 0));
}

// The determinant of a similarity is its ratio squared, which loses the sign. A homothety of ratio
// -2 has determinant 4 and trace -4, and gets -2 back from the trace.
double Matrix::Rapport() const {
    if (!IsKindOf(MatrixKind::Similarity)) return 0;
    const double r = std::sqrt(det());
    if (kind_ != MatrixKind::Homothety) return r;
    const double t = Trace();
    return r * (t > 0 ? 1 : (t < 0 ? -1 : 0));
}

double Matrix::angle() const {
    Need();
    const double t = std::atan2(v1.y, v1.x);
    // atan2 gives -pi for a negative zero ordinate; the range is (-pi, pi].
    return t == -std::numbers::pi ? std::numbers::pi : t;
}

std::optional<BasicPoint> Matrix::centre() const {
    if (!IsKindOf(MatrixKind::Similarity)) return std::nullopt;
    if (kind_ == MatrixKind::Homothety) {
        const double k = Rapport();
        if (k == 1) return std::nullopt;
        return v3 / (1 - k);
    }
    // Solves (I - A)c = t for A a turn by th scaled by k; d is the determinant of I - A. A quarter
    // turn with t = (2,0) has d = 2 and centre (1,1).
    const double th = angle();
    const double k = Rapport();
    const double delta = det();
    const BasicPoint& t = v3;
    const double d = delta - 2 * k * std::cos(th) + 1;
    // Ratio 1 and angle 0: no single fixed point (translations among others).
    if (d == 0) return std::nullopt;
    const BasicPoint c((t.x * (1 - k * std::cos(th)) - t.y * k * std::sin(th)) / d,
                       (t.x * k * std::sin(th) + t.y * (1 - k * std::cos(th))) / d);
    // A d that is tiny but not 0 can overflow the division; that counts as no centre.
    if (!std::isfinite(c.x) || !std::isfinite(c.y)) return std::nullopt;
    return c;
}

std::optional<Matrix> Matrix::RacN(std::int64_t n) const {
    if (n < 1 || !IsKindOf(MatrixKind::Similarity)) return std::nullopt;
    // IsKindOf lets a null similarity through, so it has to be stopped here.
    Need();
    const double nd = static_cast<double>(n);
    if (kind_ == MatrixKind::Translation) return Translationmatrix(v3 / nd);
    const double k = Rapport();
    const double a = angle();
    const std::optional<BasicPoint> c = centre();
    if (!c) {
        // Without a single fixed point a map of ratio 1 and angle 0 is a
        // translation, also when rounding leaves its angle a hair off 0; a
        // homothety-kind map that turns has no root here.
        if (kind_ != MatrixKind::Homothety || (k == 1 && a == 0))
            return Translationmatrix(v3 / nd);
        // The optional holds a null map here, so a caller has to test Null() as well as the
        // optional.
        return Matrix(MatrixKind::Similarity);
    }
    // A negative ratio (a homothety that turns a figure over its centre) is
    // a half turn: its root turns by pi/n with the root of |k|.
    const double r = std::pow(std::abs(k), 1 / nd);
    // The cube root of a homothety of ratio -8 has ratio 2 and angle pi/3: three times over, that
    // gives 8 and a half turn.
    return SimilarityMatrix(*c, r, a / nd);
}

std::string Matrix::getString() const {
    Need();
    return "v1 " + v1.getString() + "\n" + "v2 " + v2.getString() + "\n" + "v3 " +
           v3.getString() + "\n";
}

// The kind is not written, so a map read back from these attributes is Plain.
void Matrix::XMLPutAttribute(XmlElement& el) const {
    Need();
    el.SetAttribute("Data00", v1.x);
    el.SetAttribute("Data01", v1.y);
    el.SetAttribute("Data10", v2.x);
    el.SetAttribute("Data11", v2.y);
    el.SetAttribute("Data20", v3.x);
    el.SetAttribute("Data21", v3.y);
}
