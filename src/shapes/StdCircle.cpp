/*
 * Builds a circle whose radius is a stored value, looked up in the configuration's standard
 * families, copied from another such circle or read from an element. The constructors record which
 * of the three ways applies, and Init finishes the first two by it, while XMLRead completes the
 * third. From then on Radius is the reference: ConstructShape places the second point from it, and
 * never the reverse. The drawing is rebuilt through createskull on each of these paths.
 */
#include "shapes/StdCircle.h"

#include <cmath>
#include <stdexcept>

#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "app/XmlNames.h"
#include "geometry/Matrix.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "platform/NumberText.h"
#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"
#include "render/NSkull.h"

namespace {

// A value that is infinite or not a number becomes 0, so neither can enter the radius or the
// angle.
double ReadNumber(const XmlElement& e, const char* name) {
    const double v = Val(e.GetAttribute(name));
    return std::isfinite(v) ? v : 0;
}

// Family code f selects slot f - 10, so f = 12 reads StdFamilies[2]. The range tests come before
// the casts because a negative code would turn into a huge unsigned index. Distances is never
// empty in the result, which refers into the configuration and must not outlive it.
const StdPolygonSpecifications& FormOf(std::int64_t f, std::int64_t m) {
    const Configuration* config = Globals::Config.get();
    const std::int64_t i = f - 10;
    if (!config || i < 0 || i >= Configuration::FamilySlots || m < 0 || m >= Configuration::FormSlots)
        throw std::invalid_argument("no standard form of these family and form codes");
    const auto& spec = config->StdFamilies[static_cast<std::size_t>(i)][static_cast<std::size_t>(m)];
    if (!spec || spec->Distances.empty())
        throw std::invalid_argument("the standard-shape file holds no such form");
    return *spec;
}

}  // namespace

StdCircle::StdCircle(ObjectsList& list, std::int64_t f, std::int64_t m, const BasicPoint& p) {
    // Looked up first, so that unknown codes throw before CircleConstructor is given the list.
    const StdPolygonSpecifications& spec = FormOf(f, m);
    std = true;
    CircleConstructor(list, 1, p);
    npts = 2;
    fam = f;
    forme = m;
    // Needs no null test: FormOf has already thrown when there is no configuration.
    const Configuration& config = *Globals::Config;
    // The form gives a relative length: a distance of 1.5 with a StdSize of 40 makes a radius of
    // 60.
    Radius = spec.Distances[0] * static_cast<double>(config.StdSize);
    if (!spec.Angles.empty()) angles.push_back(spec.Angles[0]);
    file = config.stdfile;
    Ori = 1;
}

// Only notes the source and the centre; Init does the copying, so source must still exist then.
StdCircle::StdCircle(ObjectsList& list, const BasicPoint& c, StdCircle* source)
    : Circle(list, source), made_(Made::Copy), source_(source), at_(c) {}

StdCircle::StdCircle(ObjectsList& list, FromElement tag) : Circle(list, tag), made_(Made::Read) {}

void StdCircle::Init() {
    Circle::Init();
    const Configuration* config = Globals::Config.get();
    if (made_ == Made::Form) {
        if (config) {
            FixeCouleurtrait(config->Bordercolor, 100);
            // The family's colour, not the form's.
            const std::size_t i = static_cast<std::size_t>(fam - 10);
            if (const auto& c = config->Stdcolor[i]) FixeCouleurFond(*c, 100);
        }
        Ori = 1;
    } else if (made_ == Made::Copy && source_) {
        StdCircle* source = source_;
        // Cleared before the copying, so a second Init cannot add the angle again or follow an old
        // pointer.
        source_ = nullptr;
        Radius = source->Radius;
        if (!source->angles.empty()) angles.push_back(source->angles[0]);
        file = source->file;
        createskull(at_);
        // The copy stands where its drawing is: at the new centre.
        if (const std::optional<BasicPoint> c = source->GetGravityCenter()) Move(Translationmatrix(at_ - *c));
    }
}

void StdCircle::XMLRead(const XmlElement& element) {
    Circle::XMLRead(element);
    if (Points.empty() || !Points[0]) throw std::invalid_argument("a standard circle element gives no centre");
    // Kept in a flag because npts becomes 2 below, while the last steps still depend on what the
    // element gave.
    const bool onePoint = npts == 1;
    if (onePoint) {
        npts = 2;
        if (!objects) throw std::invalid_argument("a standard circle is read into no list");
        // The new point starts on the centre; ConstructShape moves it out once Radius has been
        // read.
        Point* r = objects->make<Point>(Points[0]->Bpt);
        Points.push_back(r);
        SetPoint(r);
        createcoord();
    }
    Radius = ReadNumber(element, "Rayon");
    angles.push_back(ReadNumber(element, "Angle"));
    createskull(Points[0]->Bpt);
    std = true;
    Autos();
    if (Globals::Config) file = Globals::Config->stdfile;
    // Rebuilt by its construction, so that the radius measured between the
    // points (as painting does) is the stored one.
    if (onePoint) ConstructShape();
    EndConstruction();
}

bool StdCircle::IsKindOf(ShapeKind k) const { return k == ShapeKind::StdCircle || Circle::IsKindOf(k); }

std::vector<double>* StdCircle::StdAngles() { return &angles; }

// With the centre at (3, 4) and a Radius of 5, the second point goes to (8, 4). A drawing is made
// only if there is none yet.
void StdCircle::ConstructShape() {
    if (Points.size() < 2 || !Points[0] || !Points[1]) return;
    Points[1]->MoveTo(Points[0]->Bpt + BasicPoint(Radius, 0));
    updatecoord();
    if (!nsk && coord && !coord->Tab.empty()) createskull(coord->Tab[0]);
}

void StdCircle::createskull(const BasicPoint& p) {
    // Recomputed only when the arrays already hold two points, two extremes and six control
    // points; the drawing is made either way.
    if (coord && coord->Tab.size() >= 2 && coord->extre.size() >= 2 && coord->ctrl.size() >= 6)
        coord->CreateExtreAndCtrlPoints(1);
    nsk = NewCircleSkull(p, this);
    nsk->Scale(1);
}

void StdCircle::EndConstruction() {
    for (std::size_t i = 0; i < 2 && i < Points.size(); ++i)
        if (Points[i]) Points[i]->Hide();
    Circle::EndConstruction();
}

// Moving the centre alone leaves GetRadius unchanged, since it does not measure the points.
void StdCircle::Fixecoord(const BasicPoint& p, std::int64_t) {
    if (Points.empty() || !Points[0]) return;
    Points[0]->MoveTo(p);
    updatecoord();
}

double StdCircle::GetRadius() { return Radius; }

std::string StdCircle::GetType() { return XmlName("CercleStd"); }

// v is a displacement, not a destination: a centre at (10, 20) pasted with v = (5, 0) gives (15,
// 20). Without a centre nothing is pasted and the result is null.
Shape* StdCircle::Paste(ObjectsList& list, const BasicPoint& v) {
    if (Points.empty() || !Points[0]) return nullptr;
    StdCircle* copy = list.make<StdCircle>(v + Points[0]->Bpt, this);
    copy->Radius = Radius;
    copy->Hidden = false;
    if (Fillcolor) copy->FixeCouleurFond(*Fillcolor, 100);
    if (!copy->Points.empty() && copy->Points[0]) copy->Points[0]->Hide();
    return copy;
}

XmlElement StdCircle::XMLPutInContainer(XmlDocument& doc) {
    XmlElement e = Circle::XMLPutInContainer(doc);
    if (!e.IsNull()) {
        e.SetAttribute("StdFile", file);
        e.SetAttribute("Rayon", Radius);
    }
    return e;
}
