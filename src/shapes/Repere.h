#pragma once
// A document's coordinate axes, held as a shape without vertices: the canvas
// pixel position of the document origin and the pixel vectors of one unit
// along each axis.  The canvas's view map is built from them (document point
// (x, y) to pixel origine + x Idx + y Idy), so every change of the axes
// installs them again on the canvas.  The axes are the first object of their
// document's object list, carry the family code -1 whichever way they are
// made, and draw nothing but their labels.
#include <cstdint>
#include <optional>
#include <string>

#include "geometry/BasicPoint.h"
#include "geometry/BiBPoint.h"
#include "model/Shape.h"

class Etiq;
class Graphics;
class Matrix;
class ObjectsList;
class TriBPoint;
class XmlDocument;
class XmlElement;

class Repere : public Shape {
public:
    BasicPoint origine;
    BasicPoint Idx;
    BasicPoint Idy;
    // The factor the vectors were scaled by when the axes were read from a
    // document; 0 for axes made otherwise.
    double echelle = 0;

    // Default axes of list: origin at the canvas centre, 25 pixels a unit,
    // y up; neither installed nor added to the list.
    explicit Repere(ObjectsList& list);
    // Axes from three pixel points T0 (origin), T1 and T2 (the unit points):
    // installed on the canvas and added to the current document.
    Repere(ObjectsList& list, const TriBPoint& T);
    // Axes about to read their element (ObjectsList::makeFromElement).
    Repere(ObjectsList& list, FromElement tag);
    // The canvas lets go of axes that are dropped with their document.
    ~Repere() override;

    void Init() override;
    // The common reading (identity, labels), then the axes' own part:
    // installed, hidden.  An element without its canvas size (a width or
    // height of 0), origin or unit vectors is refused before anything is
    // read: std::invalid_argument.
    void XMLRead(const XmlElement& element) override;
    bool IsKindOf(ShapeKind k) const override;

    // Adds the axes to the current document, nothing else.
    void EndConstruction() override;
    // Always the document origin.
    std::optional<BasicPoint> GetGravityCenter() override;
    std::string GetType() override;
    // Hidden, 50 pixels a unit, origin at the canvas centre, installed.
    void InitConstruction() override;
    void Move(const Matrix& M) override;
    // Draws the labels.
    void PaintAll(Graphics& g) override;
    // A translation moves the origin; any other map turns the two vectors
    // (as points).  Then the axes are installed again.
    void Transform(const Matrix& M) override;
    // The axes element: identity, canvas size, origin, unit vectors, hidden
    // mark, labels.
    XmlElement XMLPutInContainer(XmlDocument& doc) override;

    // The box of the labels, in whole numbers; the inverted box from
    // (10000, 10000) to (-10000, -10000) without labels.
    virtual BiBPoint ComputeBoundingBox();
    // The first label whose place lies strictly within the magnetic
    // distance of p; none otherwise.
    virtual Etiq* FindEtiq(const BasicPoint& p);
    // Reads the axes' own part of their element (canvas size, origin,
    // vectors), scales the vectors to the canvas, installs and hides the
    // axes.  Refuses, with std::invalid_argument and the axes as they were,
    // an element that lacks one of its parts, whose stored size is no
    // canvas's (no width or height, or more than 100,000 pixels) or whose
    // view, scaled, is no usable one (UsableView).
    virtual void XMLReadAxes(const XmlElement& element);
    // Installs the axes as the canvas's view.
    void Install();
    // Whether an origin and two unit vectors (pixels) give a view a figure
    // can be shown, read and written in: each unit some pixels long (from
    // a thousandth to a hundred thousand), the two not along one line, the
    // origin within a hundred million pixels.  Outside that, positions are
    // no longer told apart on the screen or in the file.
    static bool UsableView(const BasicPoint& origin, const BasicPoint& x, const BasicPoint& y);
    // Whether these axes resized by k about the pixel c keep a usable view.
    bool UsableZoom(const BasicPoint& c, double k) const;

private:
    bool fromPoints_ = false;
};
