// Merging two points: the replaced point (the receiver) hands everything
// that refers to it to the replacement point and leaves the document.
#include <algorithm>

#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/ConstructionInfo.h"
#include "model/Figure.h"
#include "model/LabList.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "render/Etiq.h"

namespace {
bool ControlAlone() { return Globals::gGetSpecialKey() == 4; }

// Identify1's standard-shape condition: neither point belongs to a standard
// shape, or both do and Control is not held alone.
bool StandardAllows(Point& p, Point& q) {
    const bool ps = p.HasStdParent(), qs = q.HasStdParent();
    if (!ps && !qs) return true;
    return ps && qs && !ControlAlone();
}
}  // namespace

void Point::Identify1(Point* q) {
    if (!q || !StandardAllows(*this, *q)) return;
    // Each substitution in which this point is a vertex drops that parent.
    for (std::int64_t i = static_cast<std::int64_t>(parents.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<std::int64_t>(parents.size())) continue;
        if (Shape* s = parents[static_cast<std::size_t>(i)]) s->SubstitutePoint(q, this);
    }
    q->Mobility();
}

std::unique_ptr<ObjectsList> Point::IsInvolvedInSubdivPoints() {
    auto found = std::make_unique<ObjectsList>();
    for (std::size_t i = 0; i < parents.size(); ++i) {
        Shape* t = parents[i];
        if (!t) continue;
        for (std::size_t j = 0; j < t->ConstructedShapes.size(); ++j) {
            Shape* c = t->ConstructedShapes[j];
            if (!c || !c->ConstructedBy || c->ConstructedBy->Oper != 4) continue;
            if (c->ConstructedBy->ShapeAt(0) == this || c->ConstructedBy->ShapeAt(1) == this) found->addShape(c);
        }
    }
    return found;
}

void Point::Identify2(Point* q) {
    if (!q || q == this || ControlAlone() || q->HasStdParent()) return;
    // A merge that would leave this point a vertex of its standard shapes
    // while it leaves the document is refused whole.
    if (!StandardAllows(*this, *q)) return;

    // Label.
    if (Labs && Labs->count() == 1 && q->Labs && q->Labs->count() == 0) {
        std::shared_ptr<Etiq> lab = Labs->ref(0);
        if (lab) {
            lab->chape = q;
            q->Labs->AddObject(lab);
            if (!lab->Fixe) lab->SetPosition();
        }
    }

    // Division points ending here, taken before any shape lets go.
    const std::unique_ptr<ObjectsList> divisions = IsInvolvedInSubdivPoints();

    Identify1(q);

    const std::int64_t supports = PointSur ? PointSur->count() : 0;
    if (supports > 0) {
        q->drapmagn = true;
        if (supports == 1)
            q->PutOn(PointSur->item(0));
        else if (supports == 2)
            q->adjustinter(PointSur->item(0), PointSur->item(1));
    }

    // This point's own construction record.
    if (ConstructedBy) {
        Shape* s = ConstructedBy->Shape;
        if (s && s->IsKindOf(ShapeKind::Point)) {
            if (s == q) {
                q->RemoveConstructedShape(this);
            } else {
                s->RemoveConstructedShape(this);
                s->AddConstructedShape(q);
                // A record belongs to one shape: q takes an equal one.
                q->ConstructedBy = std::make_unique<ConstructionInfo>(*ConstructedBy);
            }
        }
    }

    // The shapes built from this point are built from q now.
    for (std::int64_t i = static_cast<std::int64_t>(ConstructedShapes.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<std::int64_t>(ConstructedShapes.size())) continue;
        Shape* c = ConstructedShapes[static_cast<std::size_t>(i)];
        if (c && c->ConstructedBy) c->ConstructedBy->Shape = q;
        q->ConstructedShapes.push_back(c);
        RemoveConstructedShape(c);
    }

    for (std::int64_t k = 0; k < divisions->count(); ++k) {
        Shape* v = divisions->item(k);
        if (!v || !v->ConstructedBy) continue;
        for (std::size_t j = 0; j < 2 && j < v->ConstructedBy->Data.size(); ++j)
            if (v->ConstructedBy->ShapeAt(static_cast<std::int64_t>(j)) == this)
                v->ConstructedBy->Data[j] = static_cast<Shape*>(q);
    }

    // Figures: vertex, point on shapes, constructed point.
    if (Fig && Fig->Somm.GetPosition(this) != -1) {
        removesommfromfigure();
        q->placersommsurfigure();
    }
    if (PointSur && PointSur->count() > 0) {
        q->placerptsursurfigure();
        for (std::int64_t i = PointSur->count() - 1; i >= 0; --i) {
            if (i >= PointSur->count()) continue;
            Shape* s = PointSur->item(i);
            removepointsurfromfigure(s);
            RemovePointSur(s);
        }
    }
    if (ConstructedBy && Fig && Fig->PtsConsted.GetPosition(this) != -1) {
        Shape* s = ConstructedBy->Shape;
        RemovePtConstedFromFigure(s);
        q->PlacerPtConstedsurfigure(s);
    }

    q->Mobility();
    if (WindContent* doc = Globals::CurrentContent) doc->removeobject(this);
}
