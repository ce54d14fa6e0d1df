// The small measures and point-in tests of a tuple, and its "Coords" element.
#include <cmath>
#include <cstddef>
#include <stdexcept>

#include "geometry/BasicPoint.h"
#include "geometry/BiBPoint.h"
#include "geometry/GlobalGeometry.h"
#include "geometry/nBpoint.h"
#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"

namespace {

std::int64_t Sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

}  // namespace

std::int64_t nBpoint::Taille() const { return static_cast<std::int64_t>(Tab.size()); }

// Exact sign, no tolerance: callers rely on a nearly flat triple keeping its
// sense.  Fewer than three points have no sense.
std::int64_t nBpoint::orientation() const {
    if (Tab.size() < 3) return 0;
    return Sign((Tab[1] - Tab[0]).Vect(Tab[2] - Tab[0]));
}

double nBpoint::distance01() const {
    if (Tab.size() < 2) return -1;
    return (Tab[1] - Tab[0]).norme();
}

double nBpoint::Perimetre() const {
    const std::size_t n = Tab.size();
    if (n == 0) return 0;
    double p = 0;
    for (std::size_t i = 0; i + 1 < n; ++i) p += (Tab[i + 1] - Tab[i]).norme();
    return p + (Tab[n - 1] - Tab[0]).norme();
}

double nBpoint::Normalize(double x, std::int64_t ori) const {
    if (ori > 0 && x < 0) return x + TwoPi;
    if (ori < 0 && x > 0) return x - TwoPi;
    return x;
}

double nBpoint::startangle() const { return Globals::Getangle(Tab.at(0), Tab.at(1)); }

double nBpoint::endangle() const { return Globals::Getangle(Tab.at(0), Tab.at(2)); }

std::optional<BasicPoint> nBpoint::PositionOnCircle(double x, std::int64_t i) const {
    if ((i != 1 && i != -1) || Tab.size() < 2) return std::nullopt;
    const BasicPoint v = Tab[1] - Tab[0];
    const double phi = v.Anglepolaire() + TwoPi * x * static_cast<double>(i);
    return Tab[0] + BasicPoint(std::cos(phi), std::sin(phi)) * v.norme();
}

std::optional<BiBPoint> nBpoint::GetBibSide(std::int64_t i) const {
    const std::int64_t n = Taille();
    if (i < 0 || i >= n) return std::nullopt;
    return BiBPoint(Tab[static_cast<std::size_t>(i)], Tab[static_cast<std::size_t>((i + 1) % n)]);
}

bool nBpoint::pInShape(const BasicPoint& p) const { return p.indice(*this) != 0; }

std::int64_t nBpoint::pInShape1(const BasicPoint& p) const {
    const std::size_t n = Tab.size();
    std::int64_t count = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const BasicPoint& a = Tab[i];
        const BasicPoint& b = Tab[(i + 1) % n];
        // Lower end in, upper end out: a vertex at p's height counts once for
        // each side that rises from it.  Horizontal sides never count.
        const bool candidate = (a.y <= p.y && p.y < b.y) || (b.y <= p.y && p.y < a.y);
        if (!candidate) continue;
        const double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
        if (x > p.x) ++count;
    }
    return count;
}

bool nBpoint::PseudoTrap() const {
    if (Tab.size() != 4) return false;
    const BasicPoint u = (Tab[1] - Tab[0]).normer();
    const BasicPoint w = (Tab[2] - Tab[3]).normer();
    return std::abs(u.Vect(w)) < 0.01;
}

XmlElement nBpoint::XMLPutInContainer(const XmlDocument& doc) const {
    XmlElement coords = doc.CreateElement("Coords");
    for (const BasicPoint& p : Tab) coords.AppendChild(p.XMLPutInContainer(doc));
    return coords;
}
