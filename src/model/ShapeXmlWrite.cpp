// Writing a shape's full document element: its identity element with its
// figure, labels, points, constructed points, arc data, construction
// records, colours, thickness, marks and the transformations it supports;
// and the two list forms, identities only ("Forms") and full ("Objects").
#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/Globals.h"
#include "app/XmlNames.h"
#include "document/WindContent.h"
#include "model/Figure.h"
#include "model/LabList.h"
#include "model/ObjectsList.h"
#include "model/PlanIndex.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "model/TransfosList.h"
#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"
#include "render/Couleur.h"
#include "render/Etiq.h"
#include "shapes/Lacet.h"
#include "transform/Transformation.h"

namespace {

bool Recording() {
    const WindContent* doc = Globals::CurrentContent;
    return doc && doc->MacroCreation;
}

void Append(XmlElement& parent, const XmlElement& child) {
    if (!child.IsNull()) parent.AppendChild(child);
}

// A shape read from a hand-made element may have no colour: it is written
// black, which reads back as a usable colour.
Couleur Or(const std::optional<Couleur>& c) { return c.value_or(Couleur(0, 0, 0)); }

const planindex::Map* gPlans = nullptr;

}  // namespace

planindex::Scope::Scope(const Map& map) : outer_(gPlans) { gPlans = &map; }
planindex::Scope::~Scope() { gPlans = outer_; }

planindex::DocumentScope::DocumentScope() {
    const WindContent* d = Globals::CurrentContent;
    if (!d || gPlans) return;
    position_.reserve(d->plans.size());
    for (std::size_t i = 0; i < d->plans.size(); ++i) position_.emplace(d->plans[i], static_cast<std::int64_t>(i));
    scope_.emplace(position_);
}

std::optional<std::int64_t> planindex::Find(std::int64_t id) {
    if (!gPlans) return std::nullopt;
    const std::int64_t* at = gPlans->find(id);
    return at ? *at : -1;
}

XmlElement Shape::XMLColoritem(XmlDocument& doc, const std::string& name, const Couleur& c) {
    return Couleur(c).XMLPutInContainer(doc, name);
}

XmlElement Shape::XMLPutChildsInContainer(XmlDocument& doc) {
    XmlElement e = doc.CreateElement("Childs");
    // The reader takes the first npts elements for the vertices, in order.
    for (Point* p : Points)
        if (p) Append(e, p->XMLPutInContainer(doc));
    const std::size_t n = Points.size();
    if (Childs.size() >= n && std::equal(Points.begin(), Points.end(), Childs.begin())) {
        for (std::size_t i = n; i < Childs.size(); ++i)
            if (Point* p = Childs[i]) Append(e, p->XMLPutInContainer(doc));
        return e;
    }
    const std::unordered_set<const Point*> vertices(Points.begin(), Points.end());
    for (Point* p : Childs)
        if (p && !vertices.count(p)) Append(e, p->XMLPutInContainer(doc));
    return e;
}

std::span<Point* const> Shape::ReadPoints(std::vector<Point*>& spare) const {
    // A reading gives each point one place among the shape's points.
    if (Childs.size() >= Points.size() && std::equal(Points.begin(), Points.end(), Childs.begin()))
        return {Childs.data(), Childs.size()};
    spare = ElementPoints();
    return spare;
}

std::vector<Point*> Shape::ElementPoints() const {
    std::vector<Point*> out;
    out.reserve(Childs.size() + 1);
    std::unordered_set<const Point*> vertices;
    for (Point* p : Points) out.push_back(vertices.insert(p).second ? p : nullptr);
    for (Point* p : Childs)
        if (!vertices.count(p)) out.push_back(p);
    return out;
}

XmlElement Shape::XMLPutIdChildsInContainer(XmlDocument& doc) {
    XmlElement e = doc.CreateElement("Childs");
    for (Point* p : Childs)
        if (p) e.AppendChild(p->XMLPutIdINContainer(doc));
    return e;
}

XmlElement Shape::XMLPutPtsConstedInContainer(XmlDocument& doc) {
    XmlElement e = doc.CreateElement("PtsConsted");
    for (Shape* s : ConstructedShapes)
        if (s && s->centerordivpoint()) Append(e, s->XMLPutInContainer(doc));
    return e;
}

XmlElement Shape::XMLPutTsfInContainer(XmlDocument& doc) {
    if (!tsfi() || tsfi()->count() == 0) return XmlElement();
    XmlElement e = doc.CreateElement(XmlName("TransfosMenu"));
    for (std::int64_t i = 0; i < tsfi()->count(); ++i)
        if (Transformation* t = tsfi()->item(i)) Append(e, t->XMLPutInContainer(doc));
    return e;
}

XmlElement Shape::XMLPutInContainer(XmlDocument& doc) {
    XmlElement e = XMLPutIdINContainer(doc);
    if (Fig && !IsKindOf(ShapeKind::Repere)) e.SetAttribute("FigId", Fig->idfig);
    if (Labs())
        for (std::int64_t i = 0; i < Labs()->count(); ++i)
            if (Etiq* l = Labs()->item(i)) Append(e, l->ToXml(doc));
    e.AppendChild(XMLPutChildsInContainer(doc));
    if (NbPtsConsted() > 0) e.AppendChild(XMLPutPtsConstedInContainer(doc));
    if (Hybrid() && !IsKindOf(ShapeKind::Arc))
        if (auto* chain = dynamic_cast<Lacet*>(this)) Append(e, chain->XMLPutInfosArcs(doc));
    if (ConstructedBy) Append(e, XMLPutConstructionInfoInContainer(doc));
    if (MacConstructedby) Append(e, XMLPutMacConstructionInfoInContainer(doc));
    if (!Recording()) {
        if (IsKindOf(ShapeKind::Lacet)) {
            std::int64_t n = npts - 1;
            if (IsKindOf(ShapeKind::Cube))
                n = 8;
            else if (IsKindOf(ShapeKind::Secteur))
                // All three: side 2, a drawn half-line, is the last.
                n = 2;
            else if (IsKindOf(ShapeKind::Bande))
                n = 1;
            // A side without a colour of its own takes the border colour, so
            // that the count written is the one the reader expects.
            for (std::int64_t i = 0; i <= n; ++i) {
                const auto k = static_cast<std::size_t>(i);
                e.AppendChild(XMLColoritem(doc, XmlName("ToolsColorBorder"), k < colcotes.size() ? colcotes[k] : Or(Bordercolor)));
            }
        } else {
            e.AppendChild(XMLColoritem(doc, XmlName("ToolsColorBorder"), Or(Bordercolor)));
        }
        if (!IsKindOf(ShapeKind::Bipoint)) {
            XmlElement f = XMLColoritem(doc, XmlName("ToolsColorFill"), Or(Fillcolor));
            f.SetAttribute("Opacity", Fill);
            f.SetAttribute("OpacityBorder", Border);
            e.AppendChild(f);
        }
        XmlElement t = doc.CreateElement(XmlName("Thickness"));
        t.SetAttribute("Value", Borderwidth);
        e.AppendChild(t);
    }
    if (Hidden) e.AppendChild(doc.CreateElement(XmlName("Hidden")));
    if (Invalid) e.AppendChild(doc.CreateElement(XmlName("Invalid")));
    Append(e, XMLPutTsfInContainer(doc));
    return e;
}

// --- The two list forms

XmlElement ObjectsList::XMLPutIdInContainer(XmlDocument& doc) {
    if (count() <= 0) return XmlElement();
    XmlElement e = doc.CreateElement(XmlName("Forms"));
    for (std::int64_t i = 0; i < count(); ++i)
        if (Shape* s = item(i)) e.AppendChild(s->XMLPutIdINContainer(doc));
    return e;
}

XmlElement ObjectsList::XMLPutInContainer(XmlDocument& doc) {
    Optimize();
    // Each element's plane from one pass over the drawing order, rather
    // than a search of it per element.
    const planindex::DocumentScope planes;
    XmlElement e = doc.CreateElement(XmlName("Objects"));
    for (std::int64_t i = 0; i < count(); ++i)
        if (Shape* s = item(i)) Append(e, s->XMLPutInContainer(doc));
    return e;
}
