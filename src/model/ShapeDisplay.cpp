// A shape's highlight and selection with what goes with it, its visibility
// with that of its points, its place in the drawing order, and what it does
// with its labels as a whole.
#include <string>
#include <utility>
#include <vector>

#include "app/Debug.h"
#include "app/Globals.h"
#include "app/TracedException.h"
#include "document/WindContent.h"
#include "model/Figure.h"
#include "model/LabList.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "model/WalkGuard.h"
#include "operations/AppliquerTsf.h"
#include "operations/Copier.h"
#include "operations/Delete.h"
#include "operations/Duplicate.h"
#include "operations/Modifier.h"
#include "operations/Retourner.h"
#include "operations/SelectAndDragOperation.h"
#include "render/Etiq.h"

namespace {

Operation* Current() {
    const WindContent* doc = Globals::CurrentContent;
    return doc ? doc->CurrentOperation : nullptr;
}

template <class T>
bool CurrentIs() {
    return dynamic_cast<const T*>(Current()) != nullptr;
}

// The members of s's group; none when it has no group or the list has no
// such entry.
ObjectsList* Group(const Shape& s) {
    if (s.IDGroupe < 0 || !s.objects || s.IDGroupe >= static_cast<std::int64_t>(s.objects->Groupes().size()))
        return nullptr;
    return s.objects->Groupes()[static_cast<std::size_t>(s.IDGroupe)].get();
}

std::int64_t LastIndex(std::size_t n) { return static_cast<std::int64_t>(n) - 1; }

}  // namespace

// --- Highlight

void Shape::HighLight() {
    Highlighted = true;
    if (!IsKindOf(ShapeKind::Point) && !CurrentIs<::Delete>())
        for (Point* p : Childs)
            if (p) p->HighLight();
    if (IDGroupe == -1) return;
    const bool moves = (CurrentIs<SelectAndDragOperation>() && !CurrentIs<Modifier>()) || CurrentIs<Retourner>() ||
                       CurrentIs<AppliquerTsf>();
    if (!moves) return;
    if (ObjectsList* group = Group(*this))
        for (std::int64_t i = 0; i < group->count(); ++i)
            if (Shape* member = group->item(i)) member->Highlighted = true;
}

namespace {
struct HighlightWalk {};
}  // namespace

void Shape::UnHighLight() {
    // Construction links may close into a cycle: each shape once per call.
    WalkGuard<HighlightWalk> walk(this);
    if (!walk.First()) return;
    std::int64_t i = 0;
    try {
        if (IsKindOf(ShapeKind::Point)) {
            Highlighted = false;
        } else {
            // Cleared first, so that a cycle of constructions ends here.
            Highlighted = false;
            for (i = 0; i < static_cast<std::int64_t>(Childs.size()); ++i)
                if (Point* p = Childs[static_cast<std::size_t>(i)]) p->UnHighLight();
        }
        for (i = 0; i < static_cast<std::int64_t>(ConstructedShapes.size()); ++i) {
            Shape* s = ConstructedShapes[static_cast<std::size_t>(i)];
            if (s && s->Highlighted) s->UnHighLight();
        }
        if (IDGroupe != -1)
            if (ObjectsList* group = Group(*this))
                for (i = 0; i < group->count(); ++i)
                    if (Shape* member = group->item(i)) member->Highlighted = false;
        Highlighted = false;
    } catch (...) {
        Debug d;
        d.setMethod("Shape", "UnHighLight");
        d.setVariable("i", i);
        d.setVariable("Ubound(childs)", LastIndex(Childs.size()));
        d.setVariable("Ubound(constructedshapes)", LastIndex(ConstructedShapes.size()));
        d.setVariable("IdGroupe", IDGroupe);
        if (IDGroupe != -1) {
            const ObjectsList* group = Group(*this);
            d.setVariable("objects.groupes(idgroupe).count", group ? group->count() : std::int64_t{0});
        }
        RethrowWithTrace(d.getString());
    }
}

void Shape::WhileHighlighted(const std::function<void()>& draw) {
    // What HighLight() may raise: the shape's flag, its points', and those
    // of their groups' members.
    std::vector<std::pair<Shape*, bool>> kept;
    const auto keep = [&kept](Shape* s) {
        kept.emplace_back(s, s->Highlighted);
        if (s->IDGroupe == -1) return;
        if (ObjectsList* group = Group(*s))
            for (std::int64_t i = 0; i < group->count(); ++i)
                if (Shape* member = group->item(i)) kept.emplace_back(member, member->Highlighted);
    };
    keep(this);
    for (Point* p : Childs)
        if (p) keep(p);
    const auto restore = [&kept] {
        // Backwards: a flag kept twice gets the first value it was read at.
        for (auto it = kept.rbegin(); it != kept.rend(); ++it) it->first->Highlighted = it->second;
    };
    HighLight();
    try {
        draw();
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

namespace {

// What UnHighLight() on s clears besides the walk into its children: its
// own flag, the highlighted shapes built on it, its group members' flags.
bool OwnReachHighlighted(const Shape& s) {
    if (s.Highlighted) return true;
    for (const Shape* c : s.ConstructedShapes)
        if (c && c->Highlighted) return true;
    if (s.IDGroupe != -1)
        if (const ObjectsList* group = Group(s))
            for (std::int64_t i = 0; i < group->count(); ++i)
                if (const Shape* member = group->item(i); member && member->Highlighted) return true;
    return false;
}

}  // namespace

bool Shape::HighlightInReach() const {
    if (OwnReachHighlighted(*this)) return true;
    // The walk enters the children (points, which enter no children of
    // their own) of a shape that is not a point; a point's are looked at
    // too, since a yes where the walk would clear nothing costs only it.
    for (const Point* p : Childs)
        if (p && OwnReachHighlighted(*p)) return true;
    return false;
}

// --- Selection

void Shape::selectgroup() {
    if (!objects) return;
    objects->unSelectObject(this);
    for (std::int64_t i = 0; i < objects->count(); ++i)
        if (Shape* s = objects->item(i); s && s->IDGroupe == IDGroupe) objects->selectObject(s);
}

void Shape::SelectNeighboor() {
    if (!objects) return;
    if (IsKindOf(ShapeKind::Point)) {
        // The list is copied: a group's selection does not change the
        // point's parents, but a shape's own code might.
        const std::vector<Shape*> parents = static_cast<Point*>(this)->parents;
        for (Shape* s : parents)
            if (s && s->IDGroupe != -1) s->selectgroup();
    } else if (IDGroupe != -1) {
        selectgroup();
    }
    if (CurrentIs<Duplicate>() || CurrentIs<Copier>()) return;
    ObjectsList* selection = objects->selection().get();
    if (selection)
        for (std::int64_t j = 0; j < selection->count(); ++j) {
            Shape* s = selection->item(j);
            if (!s) continue;
            if (s->Fig) objects->selectfigure(*s->Fig);
            if (s->centerordivpoint() && s->ConstructedBy && s->ConstructedBy->Shape &&
                !s->ConstructedBy->Shape->selected) {
                Shape* source = s->ConstructedBy->Shape;
                objects->selectObject(source);
                source->SelectNeighboor();
            }
        }
    for (std::size_t k = 0; k < ConstructedShapes.size(); ++k) {
        Shape* s = ConstructedShapes[k];
        if (s && s->centerordivpoint() && !s->selected) {
            objects->selectObject(s);
            s->SelectNeighboor();
        }
    }
}

void Shape::UnselectNeighBoor() {
    if (!objects) return;
    for (std::size_t i = 0; i < Childs.size(); ++i) {
        Point* p = Childs[i];
        if (!p) continue;
        for (std::size_t k = 0; k < p->parents.size(); ++k) {
            Shape* s = p->parents[k];
            if (s && s->selected) {
                objects->unSelectObject(s);
                s->UnselectNeighBoor();
            }
        }
    }
}

// --- Visibility and drawing order

void Shape::Swap() {
    Hidden = !Hidden;
    for (Point* q : Childs) {
        if (!q) continue;
        bool hide = true;
        for (Shape* s : q->parents) {
            if (!s || s->GetIndexPoint(q) == -1) continue;
            hide = hide && s->Hidden && s->ConstructedShapes.empty() && s->MacConstructedShapes().empty();
        }
        if (hide && q->PointSur())
            for (std::int64_t k = 0; k < q->PointSur()->count(); ++k)
                if (Shape* s = q->PointSur()->item(k)) hide = hide && s->Hidden;
        q->Hidden = hide;
    }
}

void Shape::Canceltrace() {
    TracePt = false;
    for (Point* p : Childs)
        if (p) p->Canceltrace();
}

void Shape::MoveToBack() {
    if (WindContent* doc = Globals::CurrentContent) doc->MoveBack(id);
}

void Shape::MoveToFront() {
    if (WindContent* doc = Globals::CurrentContent) doc->MoveFront(id);
}

void Shape::childstoeps(TextOutputStream& stream) {
    if (nonpointed) return;
    for (std::int64_t i = 0; i < npts && i < static_cast<std::int64_t>(Childs.size()); ++i)
        if (Point* p = Childs[static_cast<std::size_t>(i)]) p->ToEps(stream);
}

// --- Labels

namespace {

// Whether the font keys reach p's labels through s.  The keys run over every
// shape of the object list, so a point of the list changes its own labels;
// a point outside it changes through the first of its shapes that is in the
// list (through s when none is), so that each label changes once per press.
bool ReachesLabelsOf(const Shape& s, const Point& p) {
    const ObjectsList* list = s.objects;
    if (!list) return true;
    if (list->GetPosition(const_cast<Point*>(&p)) >= 0) return false;
    for (Shape* h : p.parents)
        if (h && list->GetPosition(h) >= 0) return h == &s;
    return true;
}

template <class F>
void ForFontLabels(Shape& s, F change) {
    auto each = [&change](Shape& owner) {
        if (!owner.Labs()) return;
        for (std::int64_t i = 0; i < owner.Labs()->count(); ++i)
            if (Etiq* e = owner.Labs()->item(i)) change(*e);
    };
    each(s);
    if (s.IsKindOf(ShapeKind::Point)) return;
    for (Point* p : s.Childs)
        if (p && ReachesLabelsOf(s, *p)) each(*p);
}

}  // namespace

void Shape::AugmenteFont() {
    ForFontLabels(*this, [](Etiq& e) { e.Augmentefont(); });
}

void Shape::DiminueFont() {
    ForFontLabels(*this, [](Etiq& e) { e.DiminueFont(); });
}

void Shape::Labelliser(const std::string& text, bool bold, bool italic, const std::string& font, double size,
                       const BasicPoint& position, Color colour) {
    auto e = std::make_shared<Etiq>(this);
    if (text.empty()) return;
    e->SetText(text);
    e->SetBold(bold);
    e->SetItalic(italic);
    e->SetFont(font);
    e->SetSize(size);
    e->MouseCorrection(position);
    e->SetColor(colour);
    EditRare().Labs.edit().AddObject(e);
}

void Shape::pastelabs(Shape* source) {
    if (!source) return;
    if (source->Labs() && source->Labs()->count() > 0) {
        LabList& labs = EditRare().Labs.edit();
        for (std::int64_t i = 0; i < source->Labs()->count(); ++i) {
            const Etiq* theirs = source->Labs()->item(i);
            if (!theirs) continue;
            // The copy constructor keeps the placement only: a pasted label
            // is drawn with its source's text, font, size and colour.
            auto mine = std::make_shared<Etiq>(*theirs);
            mine->SetText(theirs->Text());
            mine->SetFont(theirs->TextFont());
            mine->SetSize(theirs->TextSize());
            mine->SetColor(theirs->FillColor());
            mine->chape = this;
            Etiq* added = mine.get();
            labs.AddObject(mine);
            added->SetPosition();
        }
    }
    // The points correspond by their place in the two lists.
    for (std::size_t j = 0; j < Childs.size() && j < source->Childs.size(); ++j)
        if (Childs[j] && source->Childs[j]) Childs[j]->pastelabs(source->Childs[j]);
}

void Shape::updatelab() {
    if (Labs())
        for (std::int64_t i = 0; i < Labs()->count(); ++i)
            if (Etiq* e = Labs()->item(i); e && !e->fixe) e->SetPosition();
    WindContent* doc = Globals::CurrentContent;
    if (!doc) return;
    // Only the shape whose length or area is the unit has more to do.
    if (!Modified || (doc->SHUL != this && doc->SHUA != this)) return;
    if (const auto* m = dynamic_cast<const Modifier*>(doc->CurrentOperation); m && !m->testfinished) return;
    if (doc->SHUL == this)
        doc->UL = longueur(doc->IcotUL);
    else
        doc->UA = aire();
}
