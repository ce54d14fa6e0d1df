#pragma once
// The regular polygon: n vertices, each following the one before by a turn
// of 2 pi / n about their centre.  Vertices 0 and 1, two consecutive
// corners, are its given points; the skeleton places the others.
// Constructors, as ObjectsList::make<...> arguments after the list:
//   (n)                 n vertices, none made yet
//   (n, p)              interactive start, vertex 0 at p
//   (Polreg* S, v)      a copy of S moved by v
//   (FromElement)       read from a document
#include <cstdint>
#include <string>

#include "shapes/Polygon.h"

class Polreg : public Polygon {
public:
    Polreg(ObjectsList& list, std::int64_t n);
    Polreg(ObjectsList& list, std::int64_t n, const BasicPoint& p);
    Polreg(ObjectsList& list, Polreg* source, const BasicPoint& v);
    Polreg(ObjectsList& list, FromElement tag);

    void Init() override;
    void XMLRead(const XmlElement& element) override;
    bool IsKindOf(ShapeKind k) const override;
    // EPS: centre, first vertex and vertex count.
    std::string makedefeps() override;
    // "TriangEqui" to "DodecaReg" through the dictionary; empty for any
    // other vertex count.
    std::string GetType() override;
    // From vertex 0 to the centre of gravity: the circumscribed radius.
    double GetBoundingRadius() override;
    // Vertex i is vertex 0 turned i times by +2 pi / n about the centre of
    // gravity, to within 0.01.
    bool check() override;
    // Each side is the one before turned by an n-th of a turn.
    bool PromiseKept() override;
    Shape* Paste(ObjectsList& list, const BasicPoint& v) override;
    using Polygon::Paste;

private:
    enum class Pending { None, Count, CountAtPosition };
    Pending pending_ = Pending::None;
    BasicPoint at_;
};
