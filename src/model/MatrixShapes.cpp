// The map that reaches into shapes: moving one shape's points onto the
// images of another's.
#include <stdexcept>

#include "geometry/Matrix.h"
#include "model/Point.h"
#include "model/Shape.h"

void Matrix::Appliquer(Shape& source, Shape& target) const {
    Need();
    if (auto* point = dynamic_cast<Point*>(&target)) {
        const auto* from = dynamic_cast<const Point*>(&source);
        if (!from) throw std::logic_error("Appliquer: a point moves onto the image of a point only");
        point->MoveTo(*this * from->Bpt);
        point->Modified = true;
        point->EndMove();
        return;
    }
    const std::size_t n = source.npts > 0 ? static_cast<std::size_t>(source.npts) : 0;
    // Checked before any point moves, so that a short shape is left whole.
    if (source.Childs.size() < n || target.Childs.size() < n)
        throw std::out_of_range("Appliquer: fewer child points than vertices to move");
    for (std::size_t i = 0; i < n; ++i)
        if (!source.Childs[i] || !target.Childs[i])
            throw std::out_of_range("Appliquer: a child point is missing");
    for (std::size_t i = 0; i < n; ++i) {
        target.Childs[i]->SetBpt(*this * source.Childs[i]->Bpt);
        target.Childs[i]->Modified = true;
    }
    target.EndMove();
}
