// Deleting a point: its links are cut; it leaves its figure and the
// document once no shape holds it as a vertex.
#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/ConstructionInfo.h"
#include "model/Intersec.h"
#include "model/MacConstructionInfo.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/TransfosList.h"
#include "transform/Transformation.h"

void Point::Delete() {
    WindContent* doc = Globals::CurrentContent;

    if (ConstructedBy) {
        const ConstructionInfo& c = *ConstructedBy;
        // Whatever the code, a source that lists the point lets it go, so
        // that no shape keeps a deleted point among its constructed shapes.
        if (c.Shape) c.Shape->RemoveConstructedShape(this);
        switch (c.Oper) {
        case 6:
            if (Transformation* t = c.TransformationAt(0)) t->removeconstructioninfos(this);
            break;
        case 7:
            if (Transformation* t = c.TransformationAt(0); t && t->FixPt == this) t->FixPt = nullptr;
            break;
        case 9:
            if (!c.Shape) {
                if (Shape* a = c.ShapeAt(0)) a->RemoveConstructedShape(this);
                if (Shape* b = c.ShapeAt(2)) b->RemoveConstructedShape(this);
            }
            break;
        default:
            break;
        }
        ConstructedBy.reset();
        if (doc) doc->NoteTidyCandidate(this);
    }

    if (MacConstructedby && doc) {
        for (std::int64_t n : MacConstructedby->RealInit) {
            // An identifier that names no shape any more is passed over.
            Shape* s = doc->TheObjects.GetShape(n);
            if (!s) continue;
            auto& l = s->MacConstructedShapes;
            for (auto it = l.begin(); it != l.end(); ++it)
                if (*it == this) {
                    l.erase(it);
                    break;
                }
        }
    }

    if (tsfi && doc)
        for (std::int64_t i = tsfi->count() - 1; i >= 0; --i)
            if (Transformation* t = tsfi->item(i)) doc->TheTransfos.RemoveObject(t);

    if (conditioned)
        for (std::int64_t i = 0; i < conditioned->count(); ++i)
            if (Shape* s = conditioned->item(i)) s->conditionedby = nullptr;

    if (conditionedby && conditionedby->conditioned) conditionedby->conditioned->RemoveObject(this);

    if (forme > 0) {
        if (forme == 2)
            if (std::shared_ptr<Intersec> rec = GetInter()) rec->Removepoint(this);
        for (std::int64_t i = (PointSur ? PointSur->count() : 0) - 1; i >= 0; --i) {
            if (i >= PointSur->count()) continue;
            RemovePointSur(PointSur->item(i));
        }
    }

    if (isolated()) {
        RemoveFromFigure();
        if (doc) doc->removeobject(this);
    }
}
