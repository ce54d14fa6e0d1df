#pragma once
// Large generated figures, for the round-trip tests and the benchmarks that
// open what the program saved.  The shapes are made and finished through
// the engine's classes, then filed into figures by the reader's filing
// (FigureFiling), one figure for each group of objects tied by their points
// and constructions, numbered by the group's first object.  Filing shape by
// shape as the drawing tools do costs far more than an open at these sizes.
//
// The segment mix: half free points, 30% segments between two of them
// chosen at random (so that a large share of the points end up in one
// figure), 20% midpoints of distinct segments.  The quarter mix: a quarter
// each of free points, segments on two points of their own, plain
// quadrilaterals in a row sharing two vertices with the one before, and
// points duplicated from the free points.
#include <cmath>
#include <cstdint>
#include <numeric>
#include <random>
#include <unordered_map>
#include <vector>

#include "document/WindContent.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/FigureFiling.h"
#include "model/Point.h"
#include "shapes/Droite.h"
#include "shapes/Polygon.h"
#include "shapes/Repere.h"

namespace testworld {

// A finished free point at p.
inline Point* FinishedPoint(WindContent& doc, const BasicPoint& p) {
  Point* q = doc.TheObjects.make<Point>(p);
  q->EndConstruction();
  return q;
}

// The midpoint of a segment, constructed on it.
inline Point* Midpoint(WindContent& doc, Droite* segment) {
  Point* a = segment->Points[0];
  Point* b = segment->Points[1];
  Point* m = doc.TheObjects.make<Point>((a->Bpt + b->Bpt) * 0.5);
  m->SetConstructedBy(segment, ConstructionCode::DivisionPoint);
  for (ConstructionInfo::Datum d : {ConstructionInfo::Datum(static_cast<Shape*>(a)),
                                    ConstructionInfo::Datum(static_cast<Shape*>(b)), ConstructionInfo::Datum(2.0),
                                    ConstructionInfo::Datum(1.0)})
    m->ConstructedBy->Data.push_back(d);
  m->EndConstruction();
  return m;
}

// Files every listed object of doc (the current document, whose objects
// are in no figure yet) into the figure of its group: objects tied by a
// vertex or a point on a shape.  A point built from a shape (a midpoint)
// is a group of its own, as the program files it when it is built; the
// shape's figure lists it among its built points.  A group is numbered by
// its first listed object.  The
// reader's filing files them, or AddToFigure shape by shape, which gives
// the same figures at a cost that grows much faster.
enum class Filing { Reader, ShapeByShape };

// Whether the reader's filing kept its cheap path to the end (true when
// filing shape by shape).
inline bool FileInGroups(WindContent& doc, Filing how = Filing::Reader) {
  ObjectsList& l = doc.TheObjects;
  std::vector<Shape*> listed;
  for (std::int64_t i = 0; i < l.count(); ++i)
    if (Shape* s = l.item(i)) listed.push_back(s);
  // Every object met, the listed ones first.
  std::unordered_map<const Shape*, std::size_t> at;
  std::vector<std::size_t> parent;
  auto index = [&](const Shape* t) {
    auto [it, fresh] = at.emplace(t, parent.size());
    if (fresh) parent.push_back(parent.size());
    return it->second;
  };
  for (Shape* s : listed) index(s);
  auto root = [&](std::size_t i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  };
  auto join = [&](const Shape* s, const Shape* t) {
    if (!t) return;
    const std::size_t a = root(index(s)), b = root(index(t));
    // The earlier object names the group.
    if (a != b) parent[std::max(a, b)] = std::min(a, b);
  };
  for (Shape* s : listed) {
    for (Point* p : s->Points) join(s, p);
    for (Point* p : s->Childs) join(s, p);
  }
  FigureFiling filing(doc);
  for (Shape* s : listed) {
    if (s->IsKindOf(ShapeKind::Repere)) continue;
    const std::int64_t n = listed[root(at[s])]->id;
    if (how == Filing::Reader)
      filing.File(s, n);
    else
      s->AddToFigure(doc.TheFigs.GetFigure(n), n);
  }
  return how == Filing::ShapeByShape || filing.InPlace();
}

// The axes first, as a new figure document holds them.
inline void FinishedAxes(WindContent& doc) {
  doc.TheObjects.SetId(-1);
  doc.Addshape(doc.TheObjects.make<Repere>());
}

// Makes the objects of build(doc) finished without figures, then files them
// in their groups.
template <class Build>
bool Generated(WindContent& doc, Filing how, Build build) {
  doc.isaundoredo = true;
  FinishedAxes(doc);
  build();
  doc.isaundoredo = false;
  return FileInGroups(doc, how);
}

// About n objects of the segment mix in doc, which is current and empty;
// whether the reader's filing kept its cheap path.
inline bool BuildSegmentMix(WindContent& doc, int n, Filing how = Filing::Reader, std::uint32_t seed = 7) {
  return Generated(doc, how, [&] {
    std::mt19937 random(seed);
    const int points = n / 2, segments = n * 3 / 10, midpoints = n / 5;
    std::vector<Point*> free;
    const int side = 1 + static_cast<int>(std::sqrt(static_cast<double>(points)));
    for (int i = 0; i < points; ++i) {
      // Spread on a grid with a little scatter, so that no two coincide.
      const double jitter = static_cast<double>(random() % 1000) / 4000.0;
      free.push_back(FinishedPoint(doc, BasicPoint(i % side + jitter, i / side - jitter)));
    }
    std::vector<Droite*> made;
    while (static_cast<int>(made.size()) < segments && points > 1) {
      Point* a = free[random() % static_cast<std::uint32_t>(points)];
      Point* b = free[random() % static_cast<std::uint32_t>(points)];
      if (a == b) continue;
      auto* s = doc.TheObjects.make<Droite>(a, b, std::int64_t{2});
      s->EndConstruction();
      made.push_back(s);
    }
    for (int i = 0; i < midpoints && i < static_cast<int>(made.size()); ++i)
      Midpoint(doc, made[static_cast<std::size_t>(i) * made.size() / static_cast<std::size_t>(midpoints)]);
  });
}

// About n objects of the quarter mix in doc, which is current and empty.
inline bool BuildQuarterMix(WindContent& doc, int n, Filing how = Filing::Reader) {
  return Generated(doc, how, [&] {
    const int q = n / 4;
    std::vector<Point*> free;
    for (int i = 0; i < q; ++i) free.push_back(FinishedPoint(doc, BasicPoint(i % 100, i / 100)));
    for (int i = 0; i < q; ++i) {
      Point* a = FinishedPoint(doc, BasicPoint(i % 100, i / 100 + 0.5));
      Point* b = FinishedPoint(doc, BasicPoint(i % 100 + 0.5, i / 100 + 0.5));
      doc.TheObjects.make<Droite>(a, b, std::int64_t{2})->EndConstruction();
    }
    Point* a = FinishedPoint(doc, BasicPoint(0, 200));
    Point* b = FinishedPoint(doc, BasicPoint(0, 201));
    for (int i = 0; i < q; ++i) {
      Point* c = FinishedPoint(doc, BasicPoint(i + 1, 200));
      Point* d = FinishedPoint(doc, BasicPoint(i + 1, 201));
      // A plain quadrilateral, as the polygon tool's family and form name it.
      auto* quad = doc.TheObjects.make<Polygon>(std::vector<Point*>{a, b, d, c});
      quad->fam = 3;
      quad->forme = 0;
      quad->EndConstruction();
      a = c;
      b = d;
    }
    for (int i = 0; i < q; ++i) {
      Point* src = free[static_cast<std::size_t>(i)];
      Point* p = doc.TheObjects.make<Point>(src->Bpt + BasicPoint(0.25, 0));
      p->SetConstructedBy(src, ConstructionCode::DuplicatedPoint);
      p->ConstructedBy->Data.emplace_back(1.0);
      p->EndConstruction();
    }
  });
}

}  // namespace testworld
