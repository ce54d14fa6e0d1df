// The base painting of a shape through its retained drawing.
#include "model/LabList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "render/Etiq.h"
#include "render/NSkull.h"

void Shape::paint(Graphics& g) {
    // A plain two-point shape has no drawing; a shape with an invalid
    // vertex is not drawn.
    if (IsKindOf(ShapeKind::Bipoint) && !IsKindOf(ShapeKind::Droite)) return;
    for (Point* p : Points)
        if (p && p->Invalid) return;
    if (nsk) {
        nsk->update(*this);
        nsk->paint(g);
    }
    if (Hidden || !Labs) return;
    for (std::int64_t i = 0; i < Labs->count(); ++i)
        if (Etiq* e = Labs->item(i)) e->Paint(g);
}
