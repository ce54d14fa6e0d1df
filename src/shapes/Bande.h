#pragma once
// The strip between two parallel lines, given by three points: P0 and P1 on
// the first line, P2 on the second.  The fourth corner Point3 = P2 + P1 - P0
// is never stored.  Side 0 is the first line (P0 towards P1), side 2 the
// second (P2 towards Point3); sides 1 and 3 close the drawn outline outside
// the visible frame.
// Constructors, as ObjectsList::make<...> arguments after the list:
//   ()                  the factory's bare band: no counts, vertex 0 at the
//                       origin
//   (q)                 interactive start, vertex 0 at q
//   (Bande* S, v)       a copy of S moved by v, with its points on lines
//   (FromElement)       read from a document
// and Bande(S, M), the light image of S by M.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "geometry/nBpoint.h"
#include "shapes/Polygon.h"

class Bande : public Polygon {
public:
    // The four corners of the drawn outline; none until computeextre.
    std::unique_ptr<nBpoint> skullcoord;

    explicit Bande(ObjectsList& list);
    Bande(ObjectsList& list, const BasicPoint& q);
    Bande(ObjectsList& list, Bande* source, const BasicPoint& v);
    Bande(ObjectsList& list, FromElement tag);
    Bande(const Bande& source, const Matrix& m);
    ~Bande() override;

    void Init() override;
    void XMLRead(const XmlElement& element) override;
    bool IsKindOf(ShapeKind k) const override;
    // EPS: its three points and its two lines, or the filled strip.
    std::string makedefeps() override;
    void ToEps(TextOutputStream& out) override;

    BasicPoint Point3() const;
    // The outline of the strip clipped to the visible frame, with margins;
    // the plain parallelogram of the points when P0 and P1 coincide.
    void computeextre();

    void Fixecoord(const BasicPoint& q, std::int64_t n) override;
    void FixeCouleurtrait(const Couleur& c, std::int64_t o) override;
    // Side n's colour only for the two lines; the border colour always.
    void FixeCouleurtrait(std::int64_t n, const Couleur& c) override;
    std::optional<BiBPoint> GetBibSide(std::int64_t n) override;
    std::unique_ptr<Shape> GetSide(std::int64_t n) override;
    std::optional<BasicPoint> GetGravityCenter() override;
    std::string GetType() override;
    void initcolcotes() override;
    // A four-sided polygon drawing: sides 0 and 2 on the lines, 1 and 3
    // closing the outline outside the view.
    void createskull(const BasicPoint& p) override;
    using Polygon::createskull;
    // The outline computed when the band has none yet.
    nBpoint* ClippedOutline() override;
    void paint(Graphics& g) override;
    // The earlier drawing, which nothing calls: as paint unless highlighted;
    // highlighted, only the two lines, the highlighted one (side, or the
    // side a transformation construction points at on this band; both for
    // -1) twice as wide in the highlight colour, the other as it is.
    virtual void oldPaint(Graphics& g);
    void UpdateUserCoord(const Matrix& M) override;
    Shape* Paste(ObjectsList& list, const BasicPoint& v) override;
    using Polygon::Paste;
    // Between the lines, to within 0.01 on the sum of the distances.
    bool pInShape(const BasicPoint& p) override;
    // 0 or 2, the nearer line within the magnetic distance (the first on a
    // tie), kept in side; -1 when neither.
    std::int64_t PointOnSide(const BasicPoint& p) override;
    // A point on the band goes onto its line (PutOnBande).
    void Positionner(Point* p) override;

private:
    // Distances from p to the first and the second line.
    void LineDistances(const BasicPoint& p, double& d1, double& d2) const;
    BasicPoint P(std::size_t i) const;

    enum class Pending { None, AtPosition, PasteCopy };
    Pending pending_ = Pending::None;
    BasicPoint at_;
    Bande* source_ = nullptr;
};
