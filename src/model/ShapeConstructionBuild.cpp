// The start and the end of a shape's interactive construction.  The
// completion of a standard shape from its defining points (ConstructShape)
// stays with the skeleton code in Shape.cpp.
#include <memory>

#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "operations/Ouvrir.h"
#include "render/Tip.h"

void Shape::InitConstruction() {
    if (objects) {
        if (fam > 0 && Points.empty()) {
            Point* first = objects->make<Point>(BasicPoint(0, 0));
            Points.push_back(first);
            SetPoint(first);
        }
        // The other vertices start on the first; a shape without its first
        // vertex, or holding more than it, gets none, so Points never
        // outgrows npts.
        if (npts > 1 && Points.size() == 1) {
            for (std::int64_t i = 1; i < npts; ++i) {
                Point* p = objects->make<Point>(Points[0]->Bpt);
                Points.push_back(p);
                SetPoint(p);
                p->IsInConstruction = true;
            }
        }
    }
    if (WindContent* doc = Globals::CurrentContent; doc && doc->PolygFleches) Ti = std::make_shared<Tip>();
    IsInConstruction = true;
    createcoord();
}

void Shape::EndConstruction() {
    IsInConstruction = false;
    updatecoord();
    for (std::int64_t i = 0; i < npts && i < static_cast<std::int64_t>(Points.size()); ++i)
        if (Point* p = Points[static_cast<std::size_t>(i)]) p->IsInConstruction = false;
    WindContent* doc = Globals::CurrentContent;
    // A merged shape's record names no source: it follows the document then.
    if (ConstructedBy && ConstructedBy->Shape)
        nonpointed = ConstructedBy->Shape->nonpointed;
    else
        nonpointed = !(doc && doc->PolygPointes);
    if (doc) {
        // The reader of standard circles files them itself.
        const bool opening = dynamic_cast<Ouvrir*>(doc->CurrentOperation) != nullptr;
        if (!(opening && IsKindOf(ShapeKind::StdCircle))) doc->Addshape(this);
    }
    const double a = aire();
    signaire = a < 0 ? -1 : (a > 0 ? 1 : 0);
    computeori();
    doUnselect();
    if (doc) {
        // The clean-up of the points that shapes hold, limited to the points
        // whose state changed since the last one: its result is the whole
        // walk's, without a walk over the document for every shape read.
        doc->OptimizeChanged();
        doc->RemettreTsfAvantPlan();
    }
}
