/*
 * Starts a quadrilateral in two steps: the constructor notes the position, and Init builds the
 * drawing there once.
 */
#include "shapes/Quadri.h"

#include "render/NSkull.h"

Quadri::Quadri(ObjectsList& list, std::int64_t n, const BasicPoint& p) : Polygon(list, n, p), started_(true), at_(p) {
    // The pupil gives n vertices; the shape always has four.
    npts = 4;
}

void Quadri::Init() {
    Polygon::Init();
    if (!started_) return;
    // Cleared first, so a repeated Init does not build the drawing again.
    started_ = false;
    createskull(at_);
    if (nsk)
        for (int i = 0; i < 4; ++i)
            if (CurveShape* side = nsk->Item(i)) side->Order(0);
}

bool Quadri::IsKindOf(ShapeKind k) const { return k == ShapeKind::Quadri || Polygon::IsKindOf(k); }

std::optional<Matrix> Quadri::Modifier3(Point*, Point*, Point*) { return std::nullopt; }

std::int64_t Quadri::quatriemepoint(std::int64_t a, std::int64_t b, std::int64_t c) {
    std::int64_t r = 0;
    // (0, 1, 3) gives 2; with a repeated index, (0, 0, 1) gives 3.
    for (std::int64_t i = 0; i < 4; ++i)
        if (i != a && i != b && i != c) r = i;
    return r;
}
