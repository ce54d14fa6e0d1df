#pragma once
// The pairs of sub-figures of a figure that Figure::precede may find in
// precedence, one way or the other.  Every case of Figure::precede and of
// Shape::precede ties the two sub-figures through an object both reach: a
// point both hold, a shape one holds and the other's construction names, a
// transformation, a support.  Each sub-figure is given the objects it
// reaches, and only the pairs reaching a common one are compared; the
// others precede neither way.  Plain common vertices count only in
// number (the kinds, a shape on the vertices of another's sub-figure):
// pairs sharing fewer of them than their shapes and kinds need are not
// compared either.  A figure whose sub-figures hold a shape that
// those cases do not tie (a point, a shape without vertices, a figure of
// another class, shapes of different lists) has every pair compared.
#include <cstdint>
#include <utility>
#include <vector>

class Figure;

// pairs: the positions (i, j), i < j <= last, in ascending order, of the
// sub-figures that may be in precedence; false, pairs left empty, when
// every pair is to be compared.
bool PrecedenceCandidates(Figure& parent, std::int64_t last, std::vector<std::pair<std::int64_t, std::int64_t>>& pairs);

// Makes f keep each sub-figure's keys and pairs from one ordering to the
// next, so that an ordering searches only the pairs of the sub-figures
// whose keys changed (a figure of many sub-figures, ordered again at each
// shape filed into it).
void KeepPrecedencePairs(Figure& f);

// Whether figures keep their keys and pairs between orderings (they do
// unless a test turns it off, to compare with searching every ordering's
// pairs from nothing).
void SetPrecedencePairsKept(bool kept);
