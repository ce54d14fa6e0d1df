#pragma once
// The pairs of sub-figures of a figure that Figure::precede may find in
// precedence, one way or the other.  Every case of Figure::precede and of
// Shape::precede ties the two sub-figures through an object both reach: a
// point both hold, a shape one holds and the other's construction names, a
// transformation, a support.  Each sub-figure is given the objects it
// reaches, and only the pairs reaching a common one are compared; the
// others precede neither way.  A figure whose sub-figures hold a shape that
// those cases do not tie (a point, a shape without vertices, a figure of
// another class, shapes of different lists) has every pair compared.
#include <cstdint>
#include <vector>

class Figure;

// partners[i]: the positions j > i, ascending, of the sub-figures that sub
// 0 <= i <= last may be in precedence with; false, partners left empty,
// when every pair is to be compared.
bool PrecedenceCandidates(Figure& parent, std::int64_t last, std::vector<std::vector<std::int64_t>>& partners);
