/*
 * Typed lookups into the mixed Data list of a construction record: each tests the kind of the
 * element held before using it, and a failed lookup answers null, -1 or an empty optional rather
 * than throwing.
 */
#include "model/ConstructionInfo.h"

#include <cmath>

std::int64_t ConstructionInfo::IndexOf(const ::Shape* s) const {
    for (std::size_t i = 0; i < Data.size(); ++i) {
        // A null s matches an element holding a null shape link, but not an empty element.
        const auto* held = std::get_if<::Shape*>(&Data[i]);
        if (held && *held == s) return static_cast<std::int64_t>(i);
    }
    return -1;
}

::Shape* ConstructionInfo::ShapeAt(std::int64_t i) const {
    if (i < 0 || i >= static_cast<std::int64_t>(Data.size())) return nullptr;
    const auto* held = std::get_if<::Shape*>(&Data[static_cast<std::size_t>(i)]);
    return held ? *held : nullptr;
}

Transformation* ConstructionInfo::TransformationAt(std::int64_t i) const {
    if (i < 0 || i >= static_cast<std::int64_t>(Data.size())) return nullptr;
    const auto* held = std::get_if<Transformation*>(&Data[static_cast<std::size_t>(i)]);
    return held ? *held : nullptr;
}

std::optional<std::int64_t> ConstructionInfo::IntAt(std::int64_t i) const {
    if (i < 0 || i >= static_cast<std::int64_t>(Data.size())) return std::nullopt;
    const Datum& d = Data[static_cast<std::size_t>(i)];
    if (const auto* n = std::get_if<std::int64_t>(&d)) return *n;
    // The bound lies just under 2^63, about 9.22e18, beyond which the cast would be undefined. The
    // cast cuts toward zero: 2.9 gives 2, -2.9 gives -2.
    if (const auto* x = std::get_if<double>(&d)) {
        // A value read from a file: only a finite number within range counts.
        if (!std::isfinite(*x) || std::fabs(*x) >= 9.2e18) return std::nullopt;
        return static_cast<std::int64_t>(*x);
    }
    return std::nullopt;
}
