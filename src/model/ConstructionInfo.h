#pragma once
// How a shape was made: its source, the operation code and the data the
// construction needs to be recomputed.  A record belongs to the one shape
// whose ConstructedBy it is; its references are non-owning links into the
// document.
//
// Oper is the construction code, one of model/ConstructionCodes.h.
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "geometry/Matrix.h"

class Shape;
class Transformation;

class ConstructionInfo {
public:
    // One element of Data: a whole number (read back from a document it may
    // be a floating value), or a link to a shape (points included), a map or
    // a transformation.
    using Datum = std::variant<std::monostate, std::int64_t, double, ::Shape*, Matrix,
                               Transformation*>;

    ::Shape* Shape = nullptr;
    std::int64_t Oper = 0;
    std::vector<Datum> Data;

    ConstructionInfo() = default;
    ConstructionInfo(::Shape* source, std::int64_t oper) : Shape(source), Oper(oper) {}

    // The first index of Data holding the very shape s; -1 when none does.
    std::int64_t IndexOf(const ::Shape* s) const;
    // Element i as a shape; none when it is absent or not a shape.
    ::Shape* ShapeAt(std::int64_t i) const;
    // Element i as a transformation (an image's record holds it at 0); none
    // when it is absent or not a transformation.
    Transformation* TransformationAt(std::int64_t i) const;
    // Element i as a whole number (a floating value is truncated); none when
    // it is absent or not a number.
    std::optional<std::int64_t> IntAt(std::int64_t i) const;
};
