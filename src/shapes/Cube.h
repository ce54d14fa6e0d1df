#pragma once
// A standard shape drawn as a solid: a cube of edge one size unit, or a rod
// one unit high and deep and forme + 1 units long.  Its vertices follow a
// fixed model: 0 to 5 the outline, 6 the inner visible corner, 7 the hidden
// corner of the see-through view.  Twelve edges: 0 to 5 the outline, 6 to 8
// the inner edges to vertex 6, 9 to 11 the hidden edges to vertex 7.
// Constructors, as ObjectsList::make<...> arguments after the list:
//   (p, v)              interactive cube of mode v, or rod of form v
//   (Cube* S, v)        a copy of S moved by v
//   (FromElement)       read from a document
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shapes/StandardPolygon.h"

class CubeSkull;

class Cube : public StandardPolygon {
public:
    // 0 oblique view, 1 isometric, 2 oblique see-through with hidden edges.
    std::int64_t mode = 0;
    bool rod = false;
    // The kind of the edge GetSide last gave: 0 outline, 1 inner, 2 hidden.
    std::int64_t tr = 0;

    Cube(ObjectsList& list, const BasicPoint& p, std::int64_t v);
    Cube(ObjectsList& list, Cube* source, const BasicPoint& v);
    Cube(ObjectsList& list, FromElement tag);
    ~Cube() override;

    // The cube's own drawing; the polygon drawing it inherits is never
    // painted.
    std::unique_ptr<CubeSkull> csk;

    void Init() override;
    void XMLRead(const XmlElement& element) override;
    bool IsKindOf(ShapeKind k) const override;
    // EPS: outline and inner edges, self-contained.
    void ToEps(TextOutputStream& out) override;

    // The model's vertices in model units, x to the right and y down the
    // screen, for a mode and a length.
    static std::vector<BasicPoint> Model(std::int64_t mode, double length);
    // The model's length: forme + 1 for a rod, 1 for a cube.
    double Length() const;

    // Vertices 1 to npts - 1 from the model, scaled by stdsize and turned by
    // angles[0] on screen, about vertex 0.
    void ConstructShape() override;
    // Only vertex 0 is given.
    void Fixecoord(const BasicPoint& p, std::int64_t n) override;
    // The border colour, then the twelve default edge colours.
    void FixeCouleurtrait(const Couleur& c, std::int64_t o) override;
    using StandardPolygon::FixeCouleurtrait;
    // Edges 0 to 8 the configuration's border colour, 9 to 11 cyan.
    void initcolcotes() override;
    std::unique_ptr<Shape> GetSide(std::int64_t k) override;
    void GetiBipjBip(std::int64_t k, std::int64_t& i, std::int64_t& j);
    std::string GetType() override;
    Shape* Paste(ObjectsList& list, const BasicPoint& v) override;
    using StandardPolygon::Paste;
    // Inside the outline of vertices 0 to 5.
    bool pInShape(const BasicPoint& p) override;
    // The edge under p, or -1.
    std::int64_t PointOnSide(const BasicPoint& p) override;
    // Only cubes attract cubes: when some vertex of each is within the
    // magnetic distance of the other's.
    bool PossibleAttractionWith(Shape* other) override;
    std::int64_t getSize() const;

    // A new drawing of view m and length L at the canvas image of p, owned
    // by owner, sized canvas scaling times stdsize.
    void createskull(const BasicPoint& p, std::int64_t m, std::int64_t L, Shape* owner);
    using StandardPolygon::createskull;
    // The drawing placed at vertex 0 and turned by the angle, in the colours
    // of the cube's state, then drawn.
    void paint(Graphics& g) override;
    // Edge k alone, w times Borderwidth wide, in colour c.
    void Paintside(Graphics& g, std::int64_t k, double w, const Couleur& c) override;
    // The drawing re-fitted to the view: its size and its place.
    void Updateskull();
    // The view changed the drawing as a whole (kind 0: resized by x).
    void UpdateCube(std::int64_t kind, double x) override;

private:
    // The line width in model units: the reciprocal of the drawing's scale.
    void FitBorderwidth();
    // The drawing's length in edges: forme + 1 for a rod.
    std::int64_t SkullLength() const;

    enum class Pending { None, Interactive, PasteCopy };
    Pending pending_ = Pending::None;
    std::int64_t form_ = 0;
    Cube* source_ = nullptr;
};
