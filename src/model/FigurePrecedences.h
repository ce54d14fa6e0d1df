#pragma once
// The precedences among the figures of a list, as Figure::precede answers
// them pair by pair, found without asking every pair.  Figure::precede ties
// two figures through their points (a constructed point of one among the
// vertices of the other, or the source of one of them; common vertices for
// the kinds) or through a pair of their shapes, unless a parallel or a
// perpendicular one holds carries a vertex of the other, or an arc's end is
// one (which decide first, and are found by those objects); every case of
// Shape::precede ties the two shapes through an object both reach: a
// vertex, a point on a shape, a construction's source, a transformation or
// its support, a macro's initial object, the sub-figure holding a shape's
// vertices.  So only the figures reaching a common object are compared,
// and within two figures only their shapes reaching a common one.  The few
// cases that do not tie their shapes so are asked of every pair they may
// hold: a point answers every vertex question yes, so a point may follow a
// shape with an image, a cut or a macro result for a vertex, and precede a
// parallel, a perpendicular, a shape with an image of one of its points,
// a special shape when the point is of the similarity kind; a shape
// without vertices sits on the vertices of any sub-figure.
#include <cstdint>
#include <functional>

class FigsList;

// Calls found(i, j) once for each ordered pair of positions i != j below n
// whose figures precede, figs.item(i)->precede(figs.item(j)), in no
// particular order.  False, nothing found, when the list holds what the
// search does not cover (a figure of another class, shapes of several
// lists): every pair is to be asked then.
bool FigurePrecedences(FigsList& figs, std::int64_t n, const std::function<void(std::int64_t, std::int64_t)>& found);
