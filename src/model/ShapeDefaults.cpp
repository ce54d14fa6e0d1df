// The base answers of the operations whose behaviour belongs to the shape
// classes or to later parts of the program (figures, deformation, drawing,
// documents, macros): neutral answers here, replaced where they are built.
// The drawing and selection upkeep the object list relies on is built here.
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/Globals.h"
#include "model/LabList.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "model/TransfosList.h"
#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"
#include "render/Etiq.h"
#include "transform/Transformation.h"

// --- Deformation kind.  The base decides the rows that hold for every
// class: an image or a standard shape is 0, a parallel or perpendicular 6,
// anything else 4.  The shape classes put their own rows before the last.
void Shape::Autos() {
    // The first row that holds wins, so an image or standard shape for which isaparaperp() also
    // holds gets 0, not 6.
    if ((ConstructedBy && ConstructedBy->Oper == 6) || std)
        Auto = 0;
    else if (isaparaperp())
        Auto = 6;
    else
        Auto = 4;
}

// --- Selection, highlight, visibility, labels, painting

void Shape::doSelect() { selected = true; }

// doSelect() marks the shape alone, but unselecting also goes down to its points, so a point
// selected by itself is cleared along with a shape that lists it.
void Shape::doUnselect() {
    selected = false;
    for (Point* p : Childs)
        if (p) p->doUnselect();
}

void Shape::Show() { Hidden = false; }

void Shape::UnHighLight() {
    // Cleared first, so that a cycle of constructions ends here.
    Highlighted = false;
    // A point does not go down into its own Childs, so the descent through points is one level
    // deep; the walk goes on from there through ConstructedShapes.
    if (!IsKindOf(ShapeKind::Point)) {
        for (Point* p : Childs)
            if (p) p->UnHighLight();
    }
    // Only dependants still highlighted are followed, and this test is what stops a cycle. A
    // dependant that is not highlighted also ends its branch: with A and C lit but B dark in a
    // chain A, B, C, clearing A does not reach C by this path.
    for (Shape* s : ConstructedShapes)
        if (s && s->Highlighted) s->UnHighLight();
    // An IDGroupe of -1 means no group, and the index is checked against the list before use.
    // Members only lose their flag: UnHighLight() is not called on them, so their points and
    // dependants are not walked.
    if (IDGroupe != -1 && objects && IDGroupe >= 0 &&
        IDGroupe < static_cast<std::int64_t>(objects->Groupes.size())) {
        if (const auto& group = objects->Groupes[static_cast<std::size_t>(IDGroupe)])
            for (std::int64_t i = 0; i < group->count(); ++i)
                if (Shape* member = group->element(i)) member->Highlighted = false;
    }
    Highlighted = false;
}

// Prepares updatelabel(): it clears labupdated on whatever can be reached through Childs and
// ConstructedShapes, so that the next scaling is applied there.
void Shape::enabletoupdatelabel() {
    // The walk follows construction links, which a document may close into
    // a cycle: each shape is visited once per call from outside.
    static std::vector<const Shape*>* visiting = nullptr;
    std::vector<const Shape*> mine;
    // The outermost call lends its local list to the nested calls through the static pointer.
    // Since that pointer is shared state, only one such walk can run at a time.
    const bool outer = visiting == nullptr;
    if (outer) visiting = &mine;
    if (std::find(visiting->begin(), visiting->end(), this) == visiting->end()) {
        visiting->push_back(this);
        labupdated = false;
        for (Point* p : Childs)
            if (p) p->enabletoupdatelabel();
        for (Shape* s : ConstructedShapes)
            if (s) s->enabletoupdatelabel();
    }
    // The list dies with the outermost call, so the pointer must be cleared here; otherwise the
    // next walk would use a dangling list.
    if (outer) visiting = nullptr;
}

// Scales the labels by x, once per round. It does nothing unless labupdated was cleared before, so
// enabletoupdatelabel() has to run first.
void Shape::updatelabel(double x) {
    if (labupdated) return;
    if (Labs)
        for (std::int64_t i = 0; i < Labs->count(); ++i) {
            Etiq* e = Labs->item(i);
            if (!e) continue;
            // The size is rounded to a whole number while correction keeps its fraction. Scaling
            // there and back may not restore a size: 3 by 0.5 gives 1.5, rounded to 2, and 2 by 2
            // gives 4.
            e->SetSize(std::round(e->Size * x));
            e->SetPosition();
            e->correction = e->correction * x;
        }
    // Set before going deeper, so that a cycle ends and a shape reached by two paths is scaled
    // once: with x = 2 a size of 10 becomes 20, not 40.
    labupdated = true;
    // A point stops after its own labels; shapes built from it are scaled only if another path
    // leads to them.
    if (IsKindOf(ShapeKind::Point)) return;
    for (Point* p : Childs)
        if (p) p->updatelabel(x);
    for (Shape* s : ConstructedShapes)
        if (s) s->updatelabel(x);
}

// Reaches the shape's own labels and those of its direct points, not the shapes built from it. No
// flag guards it, so each call enlarges them again.
void Shape::AugmenteFont() {
    auto grow = [](Shape* s) {
        if (!s || !s->Labs) return;
        for (std::int64_t i = 0; i < s->Labs->count(); ++i)
            if (Etiq* e = s->Labs->item(i)) e->Augmentefont();
    };
    grow(this);
    for (Point* p : Childs) grow(p);
}

// Changes nothing on the shape itself; the request is only passed down to its points.
void Shape::enablemodify() {
    for (Point* p : Childs)
        if (p) p->enablemodify();
}

void Shape::PaintAll(Graphics& g) {
    if (!Invalid && !deleted && !Hidden) paint(g);
    auto paintTsf = [&g](Shape* s) {
        if (!s->tsfi) return;
        for (std::int64_t i = 0; i < s->tsfi->count(); ++i)
            if (Transformation* t = s->tsfi->item(i)) t->Paint(g);
    };
    // Transformations depend on Hidden alone, so those of an invalid shape are still painted.
    if (!Hidden) paintTsf(this);
    // The first npts entries of Childs are the vertices. With nonpointed set they are skipped: for
    // npts = 3 and five children, only entries 3 and 4 are painted. A negative npts counts as 0,
    // as the cast would turn it into a huge index.
    const std::size_t from = nonpointed ? static_cast<std::size_t>(std::max<std::int64_t>(npts, 0)) : 0;
    for (std::size_t i = from; i < Childs.size(); ++i) {
        Point* p = Childs[i];
        if (!p) continue;
        p->paint(g);
        paintTsf(p);
    }
}

// Points are tried before the shape that carries them, otherwise a hit on the shape would hide
// them. Among built shapes, only those answering centerordivpoint() are tried, and the first hit
// in list order wins.
Shape* Shape::SelectShape(const BasicPoint& p) {
    for (Point* c : Childs)
        if (c && !c->Hidden)
            if (Shape* s = c->SelectShape(p)) return s;
    for (Shape* s : ConstructedShapes)
        if (s && s->centerordivpoint())
            if (Shape* found = s->SelectShape(p)) return found;
    return pInShape(p) ? this : nullptr;
}

// --- Construction graph queries

bool Shape::duplicateorcut() { return ConstructedBy && (ConstructedBy->Oper == 3 || ConstructedBy->Oper == 5); }

// duplicateorcut() already requires ConstructedBy, so the dereference holds. A null result means
// there is no source to follow.
Shape* Shape::predecesseur() { return duplicateorcut() ? ConstructedBy->Shape : nullptr; }

// --- Neutral answers

std::optional<Matrix> Shape::AffiOrSimili() { return std::nullopt; }
std::optional<BasicPoint> Shape::ArcComputeFirstIntersect(Shape*) { return std::nullopt; }
void Shape::Canceltrace() {}
void Shape::childstoeps(TextOutputStream&) {}
void Shape::createskull() {}
void Shape::DiminueFont() {}
void Shape::EndMove() {}
// The six places keep the values the caller gave them.
void Shape::epnp(BasicPoint&, BasicPoint&, BasicPoint&, BasicPoint&, BasicPoint&, BasicPoint&) {}
void Shape::FixeCouleurtrait(std::int64_t, const Couleur&) {}
void Shape::Flecher() {}
std::optional<BasicPoint> Shape::GetOldBpt(Point*) { return std::nullopt; }
std::int64_t Shape::GridMagnetism(BasicPoint&, Point*&) { return 0; }
void Shape::Hide() {}
void Shape::HighLight() {}
// n is left untouched, so the returned pointer must be tested before n is read.
Point* Shape::inispeupdate1(std::int64_t&) { return nullptr; }
void Shape::Labelliser(const std::string&, bool, bool, const std::string&, double, std::int64_t,
                       const Couleur&) {}
Shape* Shape::LoadObject(std::int64_t, const XmlElement&) { return nullptr; }
std::int64_t Shape::Magnetism2(Shape*, BasicPoint&, Shape*&, Shape*&) { return 0; }
// The zero comes with the point and the three shape references unchanged.
std::int64_t Shape::Magnetisme(BasicPoint&, Shape*&, Shape*&, Shape*&) { return 0; }
std::string Shape::makedefeps() { return std::string(); }
// An empty optional means that there is no map, which differs from an identity matrix: callers
// must test it before applying it.
std::optional<Matrix> Shape::Modifier1(std::int64_t) { return std::nullopt; }
std::optional<Matrix> Shape::Modifier10(std::int64_t) { return std::nullopt; }
std::optional<Matrix> Shape::Modifier11(std::int64_t) { return std::nullopt; }
std::optional<Matrix> Shape::Modifier12(std::int64_t) { return std::nullopt; }
std::optional<Matrix> Shape::Modifier1fixe(Point*, Point*) { return std::nullopt; }
std::optional<Matrix> Shape::Modifier2(std::int64_t, std::int64_t) { return std::nullopt; }
std::optional<Matrix> Shape::Modifier2fixes(Point*) { return std::nullopt; }
std::optional<Matrix> Shape::Modifier2fixes(Point*, Point*) { return std::nullopt; }
std::optional<Matrix> Shape::Modifier3() { return std::nullopt; }
std::optional<Matrix> Shape::Modifier30() { return std::nullopt; }
std::optional<Matrix> Shape::Modifier31(std::int64_t) { return std::nullopt; }
std::optional<Matrix> Shape::Modifier32(std::int64_t, std::int64_t) { return std::nullopt; }
std::optional<Matrix> Shape::Modifier33() { return std::nullopt; }
std::optional<Matrix> Shape::Modify2(Point*, Point*) { return std::nullopt; }
void Shape::Move(const Matrix&) {}
void Shape::MoveToBack() {}
void Shape::MoveToFront() {}
void Shape::nskupdate() {}
// With this empty answer, PaintAll() still paints the transformations and the points.
void Shape::paint(Graphics&) {}
void Shape::PaintSegment(Graphics&, std::int64_t) {}
void Shape::Paintside(Graphics&, std::int64_t) {}
void Shape::PaintTip(const BasicPoint&, const BasicPoint&, const Couleur&, double, Graphics&) {}
void Shape::pastelabs(Shape*) {}
bool Shape::PossibleAttractionWith(Shape*) { return false; }
void Shape::rigidifier() {}
void Shape::rigidifier1() {}
void Shape::selectgroup() {}
void Shape::SelectNeighboor() {}
void Shape::Swap() {}
void Shape::ToEps(TextOutputStream&) {}
void Shape::Transform(const Matrix&) {}
void Shape::UnselectNeighBoor() {}
void Shape::updatelab() {}
void Shape::UpdateUserCoord(const Matrix&) {}
XmlElement Shape::XMLColoritem(XmlDocument&, const std::string&, const Couleur&) { return XmlElement(); }
XmlElement Shape::XMLPutChildsInContainer(XmlDocument&) { return XmlElement(); }
XmlElement Shape::XMLPutConstructionInfoInContainer(XmlDocument&) { return XmlElement(); }
XmlElement Shape::XMLPutIdChildsInContainer(XmlDocument&) { return XmlElement(); }
XmlElement Shape::XMLPutInContainer(XmlDocument&) { return XmlElement(); }
XmlElement Shape::XMLPutMacConstructionInfoInContainer(XmlDocument&) { return XmlElement(); }
XmlElement Shape::XMLPutPtsConstedInContainer(XmlDocument&) { return XmlElement(); }
XmlElement Shape::XMLPutTsfInContainer(XmlDocument&) { return XmlElement(); }
// On false, neither the colour nor the element passed by reference has been written.
bool Shape::XMLReadColoritem(const std::string&, const XmlElement&, Couleur&, XmlElement&) { return false; }
void Shape::XMLReadCondi(const XmlElement&) {}
void Shape::XMLReadConstructionInfo(const XmlElement&) {}
void Shape::XMLReadConstructionInfoCutPoints(const XmlElement&) {}
void Shape::XMLReadConstructionInfoDivPoint(const XmlElement&, Shape*) {}
void Shape::XMLReadConstructionInfoDuplicate(const XmlElement&) {}
void Shape::XMLReadConstructionInfoDuplPoint(const XmlElement&) {}
void Shape::XMLReadConstructionInfoImgPt(const XmlElement&) {}
void Shape::XMLReadConstructionInfoMerge(const XmlElement&) {}
void Shape::XMLReadConstructionInfoParaperp(const XmlElement&) {}
void Shape::XMLReadConstructionInfoProl(const XmlElement&) {}
void Shape::XMLReadConstructionInfoPtFix(const XmlElement&) {}
void Shape::XMLReadInfoArcs(const XmlElement&) {}
void Shape::XMLReadMacConstructionInfo(const XmlElement&) {}
Point* Shape::XMLReadPoint(const XmlElement&) { return nullptr; }
void Shape::XMLReadPoints(const XmlElement&) {}
void Shape::XMLReadPtsConsted(const XmlElement&) {}
void Shape::XMLReadPtsSur(const XmlElement&) {}
void Shape::XMLReadTsf(const XmlElement&) {}
