#pragma once
// A polygon of fixed shape from the standard-shape families: its sides as
// lengths (file units, times stdsize in document units) and turning angles
// (radians, applied in the sense Ori gives), rebuilt from vertex 0 and the
// direction of side 0 (angles[0]).  Families 10 to 13 are the current
// standard-shape file's; 14 and above mark pieces made by merging or
// cutting, whose lists come from their own vertices.
// Constructors, as ObjectsList::make<...> arguments after the list:
//   ()                          empty, for operations that build the vertices
//   (f, m, p)                   form m of family f; family 14 and above start
//                               an assembled polygon at p
//   (StandardPolygon* S, v)     a copy of S moved by v
//   (FromElement)               read from a document
#include <cstdint>
#include <string>
#include <vector>

#include "shapes/Polygon.h"

class StandardPolygon : public Polygon {
public:
    std::vector<double> angles;
    std::vector<double> distances;
    std::string file;
    double stdsize = 0;

    explicit StandardPolygon(ObjectsList& list);
    StandardPolygon(ObjectsList& list, std::int64_t f, std::int64_t m, const BasicPoint& p);
    StandardPolygon(ObjectsList& list, StandardPolygon* source, const BasicPoint& v);
    StandardPolygon(ObjectsList& list, FromElement tag);

    void Init() override;
    void XMLRead(const XmlElement& element) override;
    bool IsKindOf(ShapeKind k) const override;
    std::vector<double>* StdAngles() override;

    // Every vertex but vertex 0 from the lists.
    void ConstructShape() override;
    std::string GetType() override;
    // The copy, added to list.
    Shape* Paste(ObjectsList& list, const BasicPoint& v) override;
    using Polygon::Paste;
    XmlElement XMLPutInContainer(XmlDocument& doc) override;
    double getStdsize() const;
    // Reverses the vertex order after vertex 0 and the turning sense.
    void InverserOri();
    // angles[0] := the direction of side 0 as the vertices stand.
    void updateangle();

    // The first shared side of this polygon and other, this polygon's sides
    // outermost, the same way tried before the reverse: i this polygon's
    // side, j other's, dir 1 or -1.  i, j, dir unchanged when none.
    bool PossibleFusionWith(Shape* other, std::int64_t& i, std::int64_t& j, std::int64_t& dir);
    // A standard polygon of family 14 around both (see Polygon::Fusionner);
    // with another dir, this polygon's vertices but the start of side a.
    Polygon* Fusionner(Shape* other, std::int64_t a, std::int64_t b, std::int64_t dir) override;

protected:
    // For a cube: the polygon's start of n vertices at p, nothing more.
    struct Started {};
    StandardPolygon(ObjectsList& list, std::int64_t n, const BasicPoint& p, Started);

public:
    // The lists from the vertices as they stand: angles in radians with
    // angles[0] the direction of side 0, lengths in file units.
    void ListsFromVertices();

private:
    // The family form of f and m in the configuration's table; none when the
    // table has no such entry.
    static const StdPolygonSpecifications* FamilySpec(std::int64_t f, std::int64_t m);

    enum class Pending { None, Empty, Family, PasteCopy };
    Pending pending_ = Pending::None;
    std::int64_t family_ = 0;
    std::int64_t form_ = 0;
    BasicPoint at_;
    StandardPolygon* source_ = nullptr;
};
