// The EPS line of a free circle, or of the ellipse that a stretch or a
// shear made of a circle.
#include "model/ConstructionInfo.h"
#include "model/Point.h"
#include "platform/NumberText.h"
#include "platform/TextJoin.h"
#include "platform/TextOutputStream.h"
#include "shapes/FreeCircle.h"
#include "transform/Transformation.h"

void FreeCircle::ToEps(TextOutputStream& out) {
    if (!isaellipse()) {
        Circle::ToEps(out);
        return;
    }
    // The point of the source circle a quarter turn from its radius point,
    // mapped: with the radius point, the ends of two conjugate
    // semi-diameters.
    ::Shape* source = ConstructedBy ? ConstructedBy->Shape : nullptr;
    Transformation* t = ConstructedBy ? ConstructedBy->TransformationAt(0) : nullptr;
    if (!source || !t || !source->coord || source->coord->Tab.size() < 2) return;
    const double r = source->GetRadius();
    const BasicPoint C = source->coord->Tab[0], R = source->coord->Tab[1];
    const BasicPoint Q = t->M * (C + (R - C).VecNorPerp() * r);
    out.WriteLine(Join({"[  ", Points.at(0)->etiquet(), " ", Points.at(1)->etiquet(), " [ ", Str(Q.x), " ", Str(Q.y),
                        "]  ] ellipse"}));
    for (Point* p : Childs)
        if (p) p->ToEps(out);
}
