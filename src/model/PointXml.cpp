// The point's XML forms: its document element with its supports, its
// construction record, its identity in macro records and its undo state;
// reading a point from its element and its supports.
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/XmlNames.h"
#include "document/WindContent.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/Figure.h"
#include "model/LabList.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/TransfosList.h"
#include "platform/NumberText.h"
#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"
#include "platform/XmlNodeList.h"
#include "render/CustomCanvas1.h"
#include "render/Etiq.h"
#include "render/OvalSkull.h"
#include "render/Tip.h"
#include "transform/Transformation.h"
#include "model/DocumentRead.h"

namespace {

// With no current document this answers false, so a point is then written in its full form.
bool Recording() {
    const WindContent* doc = Globals::CurrentContent;
    return doc && doc->MacroCreation;
}



XmlElement FirstChild(const XmlNode& e, const std::string& name) { return e.FirstElement(name); }

// Takes a null element as nothing to add, so the writers below can pass on the result of a call
// that may have produced none without testing it.
void Append(XmlElement& parent, const XmlElement& child) {
    if (!child.IsNull()) parent.AppendChild(child);
}

// An item holding anything but an integer or a real throws, so a record with a shape where a count
// belongs stops the writing instead of yielding an empty attribute.
std::string DatumText(const ConstructionInfo::Datum& d) {
    if (const auto* n = std::get_if<std::int64_t>(&d)) return Str(*n);
    if (const auto* x = std::get_if<double>(&d)) return Str(*x);
    throw std::invalid_argument("a construction record holds no number where one is needed");
}

const ConstructionInfo::Datum& DatumAt(const ConstructionInfo& c, std::size_t i) {
    if (i >= c.Data.size()) throw std::out_of_range("a construction record lacks an item");
    return c.Data[i];
}

// The index goes to ShapeAt as it is; a null result becomes an exception here, because the callers
// read the id straight from the pointer.
Shape* ShapeDatum(const ConstructionInfo& c, std::size_t i) {
    Shape* s = c.ShapeAt(static_cast<std::int64_t>(i));
    if (!s) throw std::invalid_argument("a construction record holds no shape where one is needed");
    return s;
}

const Matrix& MatrixDatum(const ConstructionInfo& c, std::size_t i) {
    const auto* m = std::get_if<Matrix>(&DatumAt(c, i));
    if (!m) throw std::invalid_argument("a construction record holds no map where one is needed");
    return *m;
}

// Refuses both an item of another kind and a null transformation, so the caller may dereference
// the result. Its support may still be null and is tested apart.
Transformation* TsfDatum(const ConstructionInfo& c, std::size_t i) {
    const auto* t = std::get_if<Transformation*>(&DatumAt(c, i));
    if (!t || !*t) throw std::invalid_argument("a construction record holds no transformation");
    return *t;
}

}  // namespace

// --- The point element

XmlElement Point::XMLPutInContainer(XmlDocument& doc) {
    XmlElement e = Shape::XMLPutIdINContainer(doc);
    // While a macro is being recorded the element leaves out the figure, trace, coordinates, look
    // and state flags. Identity, label, supports and construction are written in both cases.
    if (!Recording()) {
        if (Fig) e.SetAttribute("FigId", Fig->idfig);
        if (TracePt) e.SetAttribute("BlueTrace", "1");
        e.AppendChild(Bpt.XMLPutInContainer(doc));
        // A point with no border colour of its own is written with black, so the colour element is
        // present in every full form.
        e.AppendChild(Bordercolor.value_or(Couleur(0, 0, 0)).XMLPutInContainer(doc, XmlName("ToolsColorBorder")));
        XmlElement t = doc.CreateElement(XmlName("Thickness"));
        t.SetAttribute("Value", Borderwidth);
        e.AppendChild(t);
        if (Hidden) e.AppendChild(doc.CreateElement(XmlName("Hidden")));
        if (Invalid) e.AppendChild(doc.CreateElement(XmlName("Invalid")));
    }
    // A label is written when it is the sole one: with none, or with two or more, the element
    // holds no label.
    if (Labs() && Labs()->count() == 1)
        if (Etiq* l = Labs()->item(0)) Append(e, l->ToXml(doc));
    if (PointSur() && PointSur()->count() > 0) e.AppendChild(XMLPutPointSur(doc));
    // A Cut record is passed over here, although the function called has a case for it; that case
    // serves direct calls.
    if (ConstructedBy && ConstructedBy->Oper != ConstructionCode::Cut)
        e.AppendChild(XMLPutConstructionInfoInContainer(doc));
    if (MacConstructedby) Append(e, XMLPutMacConstructionInfoInContainer(doc));
    Append(e, XMLPutTsfInContainer(doc));
    return e;
}

XmlElement Point::XMLPutPointSur(XmlDocument& doc) {
    XmlElement e = doc.CreateElement("PointSur");
    for (std::int64_t i = 0; PointSur() && i < PointSur()->count(); ++i) {
        Shape* s = PointSur()->item(i);
        XmlElement c = doc.CreateElement(XmlName("Form"));
        // Supports, sides and locations are parallel lists read by the same index. Where the side
        // or location list is shorter the value written is 0: with two supports and one side, the
        // second Form gets NrCote 0.
        const auto k = static_cast<std::size_t>(i);
        // A null support still gets its Form, with Id 0, so the later ones keep their positions.
        c.SetAttribute("Id", s ? s->id : 0);
        c.SetAttribute("NrCote", k < Numside().size() ? Numside()[k] : std::int64_t{0});
        c.SetAttribute("Location", k < location().size() ? location()[k] : 0.0);
        e.AppendChild(c);
    }
    if (Surseg) e.SetAttribute("Surseg", "1");
    return e;
}

XmlElement Point::XMLPutCoordinContainer(XmlDocument& doc) { return Bpt.XMLPutInContainer(doc); }

// --- The construction record

XmlElement Point::XMLPutConstructionInfoInContainer(XmlDocument& doc) {
    if (!ConstructedBy) throw std::logic_error("the point has no construction record");
    const ConstructionInfo& c = *ConstructedBy;
    XmlElement e = doc.CreateElement("ConstructedBy");
    if (c.Shape) e.SetAttribute("Id", c.Shape->id);
    e.SetAttribute("Oper", c.Oper);
    // The operation decides what each item of Data means, so a case and the code that fills the
    // record must agree on the order. An item missing or of the wrong kind throws, and the element
    // begun is lost.
    switch (c.Oper) {
    case ConstructionCode::Duplicate:
    case ConstructionCode::Cut:
        MatrixDatum(c, 0).XMLPutAttribute(e);
        break;
    case ConstructionCode::DivisionPoint:
        e.SetAttribute("Id0", ShapeDatum(c, 0)->id);
        e.SetAttribute("Id1", ShapeDatum(c, 1)->id);
        e.SetAttribute("NDivP", DatumText(DatumAt(c, 2)));
        e.SetAttribute("DivP", DatumText(DatumAt(c, 3)));
        // The fifth item is optional: a record of four items is written without Side, where a
        // missing third or fourth item throws.
        if (c.Data.size() > 4) e.SetAttribute("Side", DatumText(c.Data[4]));
        break;
    case ConstructionCode::Image:
    case ConstructionCode::FixedPoint: {
        Transformation* t = TsfDatum(c, 0);
        if (!t->supp) throw std::invalid_argument("a transformation without support");
        // The transformation is named by its support's id and its index within that support, hence
        // the refusal of one without support just above.
        e.SetAttribute("SuppTsf", t->supp->id);
        e.SetAttribute("Nr", t->supp->GetIndexTsf(t));
        e.SetAttribute("NumSide", t->index);
        break;
    }
    case ConstructionCode::Merge:
        if (parents.empty() || !parents[0]) throw std::invalid_argument("a merged point without parent");
        e.SetAttribute("IdParent", parents[0]->id);
        // A merged point has two layouts. With a shape in the record, item 0 is a matrix; without
        // one, items 0 and 2 are the two shapes, and item 1 is not written.
        if (c.Shape) {
            e.SetAttribute("Constructedby", c.Shape->id);
            MatrixDatum(c, 0).XMLPutAttribute(e);
        } else {
            e.SetAttribute("ConstructedbyId1", ShapeDatum(c, 0)->id);
            e.SetAttribute("ConstructedbyId2", ShapeDatum(c, 2)->id);
        }
        break;
    case ConstructionCode::DuplicatedPoint:
        e.SetAttribute(XmlName("Data0"), DatumText(DatumAt(c, 0)));
        break;
    // Other operations are fully told by Oper and, when there is a shape, its Id.
    default:
        break;
    }
    return e;
}

// --- Macro identity and undo state

XmlElement Point::XMLPutIdINContainer(XmlDocument& doc, XmlElement& container) {
    // Outside recording the container is left untouched and a null element comes back; otherwise
    // the result is the container itself, now filled.
    if (!Recording()) return XmlElement();
    container.AppendChild(Shape::XMLPutIdINContainer(doc));
    const std::int64_t n = PointSur() ? PointSur()->count() : 0;
    if (n > 0) {
        XmlElement forms = doc.CreateElement(XmlName("Forms"));
        for (std::int64_t i = 0; i < n; ++i)
            if (Shape* s = PointSur()->item(i)) forms.AppendChild(s->XMLPutIdINContainer(doc));
        auto side = [this](std::size_t k) { return k < Numside().size() ? Numside()[k] : std::int64_t{0}; };
        // One support gives its side and location, two give both sides and no location, and three
        // or more give just the identities. The count includes null supports, though those add no
        // child above.
        if (n == 1) {
            forms.SetAttribute("NumSide0", side(0));
            forms.SetAttribute("Location", location().empty() ? 0.0 : location()[0]);
            if (Surseg) forms.SetAttribute("Surseg", "1");
        } else if (n == 2) {
            forms.SetAttribute("NumSide0", side(0));
            forms.SetAttribute("NumSide1", side(1));
        }
        container.AppendChild(forms);
    }
    return container;
}

XmlElement Point::PutInState(XmlDocument& doc) {
    XmlElement e = doc.CreateElement("Coord");
    e.SetAttribute("X", Bpt.x);
    e.SetAttribute("Y", Bpt.y);
    if (Invalid) e.SetAttribute("Invalid", "1");
    // Both sides are written for a point on two shapes, 0 standing for one not listed; a point on
    // a single shape gets its side in the loop below.
    if (PointSur() && PointSur()->count() == 2) {
        e.SetAttribute("Side0", Numside().size() > 0 ? Numside()[0] : std::int64_t{0});
        e.SetAttribute("Side1", Numside().size() > 1 ? Numside()[1] : std::int64_t{0});
    }
    // Its places on its shapes, as they stand: a restore that works them
    // out again from the coordinates is a last digit off.
    const std::int64_t on = PointSur() ? PointSur()->count() : 0;
    // At most two places are kept. On one shape this yields Loc0 and Side0; on two, Loc0 and Loc1
    // beside the sides above; on three, Loc0 and Loc1 without sides.
    for (std::int64_t k = 0; k < on && k < 2; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (i < location().size()) e.SetAttribute(k == 0 ? "Loc0" : "Loc1", location()[i]);
        if (on == 1 && i < Numside().size()) e.SetAttribute("Side0", Numside()[i]);
    }
    return e;
}

// --- Reading

Point::Point(ObjectsList& list, FromElement tag) : Shape(list, tag) { asPoint_ = this; }

void Point::XMLRead(const XmlElement& element) {
    Shape::XMLRead(element);
    const XmlElement c = FirstChild(element, "Coord");
    // An element without Coord puts the point at the origin.
    SetBpt(c.IsNull() ? BasicPoint(0, 0) : BasicPoint(docread::Place(c, "X"), docread::Place(c, "Y")));
    // The labels were read and placed before the coordinates.
    if (Labs())
        for (std::int64_t i = 0; i < Labs()->count(); ++i)
            if (Etiq* e = Labs()->item(i)) e->SetPosition();
    // The point starts as one without supports; XMLReadCarac adds them afterwards and then calls
    // Mobility().
    Liberte = 2;
    if (HasRare()) EditRare().PointSur.reset();
    // The list of shapes the point conditions is made by the reader of the
    // first such shape, and the marker by the first painting: a large
    // document is read without either for every point that needs none.
    if (HasRare()) EditRare().conditioned.reset();
}

// Second step of reading, to be run after XMLRead, which clears the supports and sets the
// coordinates used here, and once the shapes named are in the document's list.
void Point::XMLReadCarac(const XmlElement& element) {
    const XmlElement sur = FirstChild(element, "PointSur");
    if (!sur.IsNull()) {
        if (Val(sur.GetAttribute("Surseg")) == 1) Surseg = true;
        WindContent* doc = Globals::CurrentContent;
        // Every support must exist before any is taken: a file naming no
        // shape is refused whole and the point stays as it was.
        std::vector<std::pair<Shape*, XmlNode>> supports;
        for (std::int64_t i = 0; i < sur.ChildCount(); ++i) {
            XmlNode c = sur.Child(i);
            if (c.Type() != XmlNodeType::Element) continue;
            // Without a current document no shape can be found, so any support named is refused.
            Shape* s = doc ? doc->TheObjects.GetShape(docread::IntOr0(c, "Id")) : nullptr;
            if (!s || s == this) throw DocumentReadError("a point lies on a shape the document does not hold");
            supports.emplace_back(s, c);
        }
        for (auto& [s, c] : supports) {
            // The skip comes before all three additions, which keeps supports, locations and sides
            // the same length: ids 5, 5, 7 give two entries in each.
            if (PointSur()->GetPosition(s) != -1) continue;  // named twice: once is enough
            EditRare().PointSur.edit().addShape(s);
            EditRare().location.push_back(docread::RealOr0(c, "Location"));
            const std::int64_t side = docread::IntOr0(c, "NrCote");
            // A stored side of -1 means it is to be worked out from the point's coordinates, so
            // Bpt must already be set.
            EditRare().Numside.push_back(side == -1 ? s->PointOnSide(Bpt) : side);
            s->SetPoint(this);
        }
        Mobility();
    }
    // Taken from the list and not from the element's children, so a support named twice counts
    // once; a point without a PointSur element gets 0.
    forme = PointSur()->count();
    if (forme == 2) FileOnPair(PointSur()->item(0), PointSur()->item(1), true);
}
