#pragma once
// The half disc: a disc sector whose arc always spans a half turn, its
// second point opposite the first across the centre when it is built.  Its
// orientation is frozen from the start; one read from a document keeps the
// orientation stored in it.
#include <optional>
#include <string>

#include "geometry/BasicPoint.h"
#include "shapes/DSect.h"

class ObjectsList;

class HalfDsk : public DSect {
public:
    // The start of an interactive construction at p: two given points,
    // kind 1, four degrees of freedom, Ori +1 frozen.
    HalfDsk(ObjectsList& list, const BasicPoint& p);
    // A copy of src moved by the vector v.
    HalfDsk(ObjectsList& list, HalfDsk* src, const BasicPoint& v);
    // A half disc about to read its element.
    HalfDsk(ObjectsList& list, FromElement tag);

    void Init() override;
    // The sector's reading; the second end is not given.
    void XMLRead(const XmlElement& element) override;
    bool IsKindOf(ShapeKind k) const override;

    // ArcAngle := pi, whatever the vertices.
    void computearcangle() override;
    void Fixecoord(const BasicPoint& p, std::int64_t n) override;
    // The half turn from vertex 1 in the orientation, its bounding line
    // included.
    bool Inside(const BasicPoint& p) override;
    // The centre vertex.
    std::optional<BasicPoint> GetGravityCenter() override;
    Shape* Paste(ObjectsList& list, const BasicPoint& v) override;
    using DSect::Paste;
    std::string GetType() override;

private:
    bool fromPosition_ = false;
    BasicPoint place_;
};
