// Macro records and the read-only questions about construction records and
// links: copies and cut pieces, the shapes hanging on a shape, its images
// and the transformations it supports.
#include <algorithm>
#include <variant>

#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/MacConstructionInfo.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "model/TransfosList.h"
#include "transform/Transformation.h"

// --- Macro records

void Shape::SetMacConstructedBy(std::shared_ptr<MacConstructionInfo> info) {
    MacConstructedby = std::move(info);
    if (!MacConstructedby) return;
    for (Point* p : Childs)
        if (p && p->forme == 2 && p->MacConstructedby) p->forme = 3;
    WindContent* doc = Globals::CurrentContent;
    if (!doc) return;
    // An identifier read from a document may name nothing: that initial
    // object is skipped, the reader reports the file.
    for (std::int64_t n : MacConstructedby->RealInit)
        if (Shape* s = doc->TheObjects.GetShape(n)) s->AddMacConstructedShape(this);
}

// --- Construction queries

bool Shape::successeur3(Shape*& s) {
    for (Shape* c : ConstructedShapes) {
        if (c && c->ConstructedBy && c->ConstructedBy->Oper == 3) {
            s = c;
            return true;
        }
    }
    return false;
}

bool Shape::IsConstructing(Shape* s) {
    return std::find(ConstructedShapes.begin(), ConstructedShapes.end(), s) != ConstructedShapes.end();
}

std::int64_t Shape::NbPtsConsted() {
    std::int64_t n = 0;
    for (Shape* c : ConstructedShapes)
        if (c && c->centerordivpoint()) ++n;
    return n;
}

bool Shape::hasimageby(Shape* s) {
    for (Shape* c : ConstructedShapes) {
        if (!c || !c->ConstructedBy || c->ConstructedBy->Oper != 6) continue;
        const Transformation* t = c->ConstructedBy->TransformationAt(0);
        if (t && t->supp == s) return true;
    }
    return false;
}

bool Shape::haspointsimages(Shape* s) {
    if (!s) return false;
    for (Point* v : Points) {
        if (!v || !v->ConstructedBy || v->ConstructedBy->Oper != 6) continue;
        auto* source = dynamic_cast<Point*>(v->ConstructedBy->Shape);
        if (source && s->GetIndexPoint(source) != -1) return true;
    }
    return false;
}

std::int64_t Shape::GetIndexTsf(Transformation* t) {
    if (!tsfi) return -1;
    for (std::int64_t i = 0; i < tsfi->count(); ++i)
        if (tsfi->item(i) == t) return i;
    return -1;
}

Transformation* Shape::GetTsf(std::int64_t type, std::int64_t index) {
    if (!tsfi) return nullptr;
    for (std::int64_t i = 0; i < tsfi->count(); ++i) {
        Transformation* t = tsfi->item(i);
        if (t && t->type == type && t->index == index) return t;
    }
    return nullptr;
}

Point* Shape::GetImgPtOfSource(Point*) { return nullptr; }
Point* Shape::getPointOfSource(std::int64_t) { return nullptr; }
