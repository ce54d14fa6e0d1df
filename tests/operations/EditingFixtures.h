#pragma once
// The editing and attribute operations' world: the construction world,
// with the shapes these tests build besides (a polygon made before its
// vertices, as the drawing tools make it, and a cube), a cut as the
// picking hands it over, the selection set by hand and the record of the
// step recorded last.
#include <vector>

#include "app/Configuration.h"
#include "operations/ConstructionFixtures.h"
#include "operations/Decouper.h"
#include "shapes/Cube.h"

class EditingWorld : public ConstructionWorld {
protected:
  // A polygon whose vertices have larger identifiers than it.
  Polygon* Newer(const std::vector<BasicPoint>& vertices) {
    Polygon* s = list().make<Polygon>(nBpoint(vertices));
    s->fam = 6;
    s->forme = s->npts - 3;
    for (Point* p : s->Points)
      if (list().GetPosition(p) == -1) doc->Addshape(p);
    return File(s);
  }
  // A cube of edge 4 from `at`.
  Cube* MakeCube(BasicPoint at) {
    Globals::Config->StdSize = 4;
    auto* cube = list().make<Cube>(at, std::int64_t{0});
    cube->InitConstruction();
    cube->Fixecoord(at, 0);
    cube->ConstructShape();
    return File(cube);
  }
  // The cut of s along points put on it or inside it, as the picking hands
  // it over; the cut stays the current operation.
  Decouper& CutAlong(Shape* s, const std::vector<Point*>& points) {
    Decouper& op = Install<Decouper>();
    op.CurrentShape = s;
    op.CutPts = points;
    op.ncutpt = static_cast<std::int64_t>(points.size());
    op.DoOperation();
    return op;
  }
  void Select(const std::vector<Shape*>& shapes) {
    list().unselectAll();
    for (Shape* s : shapes) list().selectObject(s);
  }
  // The operation's own element in the step recorded last.
  XmlElement OwnRecord() { return LastRecord().FirstChild().AsElement(); }
};
