// Reading a shape from its document element: the common reading every
// shape class runs first (identity, codes, marks, vertices, arc data,
// labels, colours, thickness, hidden and invalid marks), one point by its
// identifier, the vertices, and one colour element.
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/Globals.h"
#include "app/XmlNames.h"
#include "document/WindContent.h"
#include "model/LabList.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "model/TransfosList.h"
#include "platform/NumberText.h"
#include "platform/XmlElement.h"
#include "platform/XmlNodeList.h"
#include "render/Couleur.h"
#include "render/Etiq.h"
#include "render/Tip.h"
#include "model/DocumentRead.h"

namespace {



XmlElement FirstChild(const XmlNode& e, std::string_view name) { return e.FirstElement(name); }

// A vertex count read from a file is used as a loop bound: beyond this the
// file is not a figure.
constexpr std::int64_t kMaxVertices = 100000;

}  // namespace

void Shape::XMLRead(const XmlElement& element) {
    // A point has no vertices, whatever its element says: its element's
    // points would be read as its own, and a file nesting them deep would
    // nest the reading as deep.
    const bool point = IsKindOf(ShapeKind::Point);
    id = docread::IntOr0(element, "Id");
    npts = point ? 0 : docread::IntOr0(element, XmlName("Npts"));
    if (npts < 0 || npts > kMaxVertices) throw std::invalid_argument("a shape element gives an unusable vertex count");
    fam = docread::IntOr0(element, XmlName("NrFam"));
    forme = docread::IntOr0(element, XmlName("NrForm"));
    TracePt = Val(element.AttributeView("BlueTrace")) == 1;
    // Older files wrote the orientation under its literal name.
    const std::string& ori = XmlName("Ori");
    Ori = docread::IntOr0(element, ori == "Ori" || element.HasAttribute(ori) ? std::string_view(ori) : "Ori");
    ResetTsfi();
    plan = docread::IntOr0(element, "Plan");
    Autos();
    if (const std::int64_t a = docread::IntOr0(element, "Auto"); a != 0) Auto = a;
    if (Val(element.AttributeView("NonPointed")) == 1) nonpointed = true;
    if (Val(element.AttributeView("TiP")) == 1) Ti = std::make_shared<Tip>();
    if (IsKindOf(ShapeKind::Lacet)) initcolcotes();
    const XmlElement childs = point ? XmlElement() : FirstChild(element, "Childs");
    if (!childs.IsNull()) XMLReadPoints(childs);
    // A shape is written with its vertices: one whose element gives none
    // would be saved as a file that no open reads back.
    if (!point && !IsKindOf(ShapeKind::Repere) && (npts == 0 || childs.IsNull()))
        throw std::invalid_argument("a shape element lacks some of its vertices");
    if (!FirstChild(element, "InfosArcs").IsNull()) XMLReadInfoArcs(element);

    if (HasRare()) EditRare().Labs.reset();
    XmlNodeList labels = element.Xql("Label");
    for (std::int64_t i = 0; i < labels.Length(); ++i) {
        std::shared_ptr<Etiq> lab = Labs()->newlab(labels.Item(i).AsElement(), this);
        if (!lab) continue;
        EditRare().Labs.edit().AddObject(lab);
        if (WindContent* doc = Globals::CurrentContent) doc->TheLabs.AddObject(lab);
    }

    std::optional<Couleur> colour;
    XmlElement colourElement;
    XmlNodeList borders = element.Xql(XmlName("ToolsColorBorder"));
    const std::int64_t n = borders.Length();
    Couleur c;
    if (n == 1) {
        if (XMLReadColoritem("ToolsColorBorder", element, c, colourElement)) {
            colour = c;
            FixeCouleurtrait(c, Globals::Config ? Globals::Config->Border : 100);
        }
    } else if (IsKindOf(ShapeKind::Lacet) && n > 0) {
        const bool twoSided = (IsKindOf(ShapeKind::Bande) || IsKindOf(ShapeKind::Secteur)) && n == 2;
        if (n == npts || n == 9 || twoSided) {
            for (std::int64_t i = 0; i <= n - 1 && i < static_cast<std::int64_t>(colcotes.size()); ++i)
                colcotes[static_cast<std::size_t>(i)] = Couleur(borders.Item(i).AsElement());
            if (!colcotes.empty()) Bordercolor = colcotes[0];
        } else if (n == npts + 1) {
            Bordercolor = Couleur(borders.Item(0).AsElement());
            for (std::int64_t i = 1; i <= n - 1 && i - 1 < static_cast<std::int64_t>(colcotes.size()); ++i)
                colcotes[static_cast<std::size_t>(i - 1)] = Couleur(borders.Item(i).AsElement());
        }
    }
    if (XMLReadColoritem("ToolsColorFill", element, c, colourElement)) {
        colour = c;
        Fill = docread::IntOr0(colourElement, "Opacity");
        Border = docread::IntOr0(colourElement, "OpacityBorder");
    }
    if (colour)
        FixeCouleurFond(*colour, Fill);
    else
        Fillcolor.reset();

    const XmlElement t = FirstChild(element, XmlName("Thickness"));
    if (t.IsNull())
        Borderwidth = Globals::Config ? Globals::Config->Thickness : 1.5;
    else
        Borderwidth = docread::RealOr0(t, "Value");
    if (!FirstChild(element, XmlName("Hidden")).IsNull()) Hide();
    if (!FirstChild(element, XmlName("Invalid")).IsNull()) Invalid = true;
}

bool Shape::XMLReadColoritem(std::string_view key, const XmlElement& element, Couleur& c,
                             XmlElement& colourElement) {
    const XmlElement first = element.FirstElement(XmlName(key));
    if (first.IsNull()) return false;
    colourElement = first;
    c = Couleur(colourElement);
    return true;
}

Point* Shape::XMLReadPoint(const XmlElement& element) {
    const std::int64_t n = docread::IntOr0(element, "Id");
    WindContent* doc = Globals::CurrentContent;
    ObjectsList* where = doc ? &doc->TheObjects : objects;
    Shape* found = where ? where->GetShape(n) : nullptr;
    Point* p = nullptr;
    if (!found) {
        if (!objects) return nullptr;
        p = objects->makeFromElement<Point>(element);
        // The later passes of a reading find it by its identifier too: a
        // point lying on a shape is written only inside that shape, with
        // its group.
        if (where) {
            if (IdMap* index = where->LoadIndex()) index->emplace(p->id, p);
            where->XMLReadGroup(p, element);
        }
    } else {
        p = dynamic_cast<Point*>(found);
        // Another shape bears that identifier: no point.
        if (!p) return nullptr;
    }
    if (Val(element.AttributeView("Standard")) == 1) p->std = true;
    return p;
}

void Shape::XMLReadPoints(const XmlElement& element) {
    for (std::int64_t i = 0; i < npts; ++i) {
        if (i >= element.ChildCount()) throw std::invalid_argument("a shape element lacks some of its vertices");
        XmlNode c = element.Child(i);
        if (c.Type() != XmlNodeType::Element) throw std::invalid_argument("a vertex of a shape element is no element");
        Point* p = XMLReadPoint(c.AsElement());
        if (!p) throw std::invalid_argument("a vertex of a shape element names a shape that is no point");
        SetPoint(p);
        Points.push_back(p);
    }
    updatecoord();
}

void Shape::XMLReadPtsSur(const XmlElement& element) {
    const XmlElement childs = FirstChild(element, "Childs");
    if (childs.IsNull()) return;
    std::vector<Point*> listed;
    for (std::int64_t i = npts; i < childs.ChildCount(); ++i) {
        XmlNode c = childs.Child(i);
        if (c.Type() != XmlNodeType::Element) throw std::invalid_argument("a point of a shape element is no element");
        const XmlElement pe = c.AsElement();
        Point* p = XMLReadPoint(pe);
        if (!p) throw std::invalid_argument("a point on a shape names a shape that is no point");
        // A point that another shape's reading already placed stays there.
        if (!p->PointSur() || p->PointSur()->count() == 0) p->XMLReadCarac(pe);
        listed.push_back(p);
    }
    // A point that an earlier shape's reading put on this one (a crossing
    // with that shape) joined its points then: the points on the shape take
    // the order its element lists them in, which the readings by position
    // and the next writing follow.
    if (listed.size() < 2) return;
    const std::unordered_set<const Point*> vertices(Points.begin(), Points.end());
    std::unordered_set<const Point*> wanted;
    for (const Point* p : listed)
        if (!vertices.count(p)) wanted.insert(p);
    std::vector<std::size_t> at;
    std::unordered_set<const Point*> present;
    for (std::size_t k = 0; k < Childs.size(); ++k)
        if (wanted.count(Childs[k])) {
            at.push_back(k);
            present.insert(Childs[k]);
        }
    std::vector<Point*> order;
    std::unordered_set<const Point*> seen;
    for (Point* p : listed)
        if (present.count(p) && seen.insert(p).second) order.push_back(p);
    if (order.size() != at.size()) return;
    for (std::size_t k = 0; k < at.size(); ++k) Childs[at[k]] = order[k];
}

void Shape::XMLReadPtsConsted(const XmlElement& element) {
    const XmlElement consted = FirstChild(element, "PtsConsted");
    if (consted.IsNull()) return;
    for (std::int64_t i = 0; i < consted.ChildCount(); ++i) {
        XmlNode c = consted.Child(i);
        if (c.Type() != XmlNodeType::Element) continue;
        const XmlElement pe = c.AsElement();
        Point* p = XMLReadPoint(pe);
        if (!p) throw std::invalid_argument("a constructed point names a shape that is no point");
        p->XMLReadConstructionInfo(pe);
        if (objects) objects->addShape(p);
        p->Liberte = 0;
    }
}

