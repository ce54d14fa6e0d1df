/*
 * Keeps the crossings of two shapes in a table and decides which point sits on which crossing.
 * Rows are the sides of sh1 and columns the sides of sh2, or the two crossings with a circle.
 * computeinter fills the positions in bptinters and the existence flags in val; bezet and ids tell
 * which cells are held and by whom, and survive a new computation. A computation must come before
 * a point can be filed, since a fresh table offers no crossing. Later, update recomputes if the
 * geometry changed, then replacerphase1 keeps the point's cell or replacerphase2 looks for
 * another.
 */
#include "model/Intersec.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/Debug.h"
#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "app/TracedException.h"
#include "document/WindContent.h"
#include "model/MacConstructionInfo.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "render/CustomCanvas1.h"
#include "shapes/Arc.h"
#include "shapes/Circle.h"
#include "shapes/Droite.h"

namespace {

bool IsCircle(const Shape* s) { return s && s->IsKindOf(ShapeKind::Circle); }

// The last side index a shape gives as the first (rows) or the second
// (columns) shape of a pair.
std::int64_t LastSide(const Shape* s, bool second) {
  // Indices start at 0, so a line answers 0 for its one side and a shape with npts 3 answers 2. A
  // circle as second shape has two columns, one for each crossing with a side; as first shape it
  // has one row.
  if (!s) return 0;
  if (s->IsKindOf(ShapeKind::Droite)) return 0;
  if (s->IsKindOf(ShapeKind::Bande) || s->IsKindOf(ShapeKind::Secteur)) return 1;
  if (IsCircle(s)) return second ? 1 : 0;
  return std::max<std::int64_t>(s->npts - 1, 0);
}

// A shape whose crossings are not computed: a chain with arc sides.  An arc
// itself is a circle.
bool Uncomputed(Shape* s) { return s->Hybrid() && !IsCircle(s); }

// Side k as a line shape of its kind; none when the shape gives no
// straight side there.
std::unique_ptr<Shape> SideOf(Shape* s, std::int64_t k) { return s ? s->GetSide(k) : nullptr; }

double Reach() { return Globals::can ? Globals::can->MagneticDist : 0; }

// X lies within the extent of side s (between P and Q for a segment, beyond
// P towards Q for a half-line; a line has no bounds).
bool WithinExtent(const Droite& s, const BasicPoint& X, const BasicPoint& P, const BasicPoint& Q) {
  if (s.nextre == 1) return X.AuDela(P, Q);
  if (s.nextre == 2) return X.Between(P, Q);
  return true;
}

}  // namespace

// A circle paired with another kind of shape becomes sh2, as computeinterlines_circle expects. Two
// circles are ordered by id, so the same pair gives the same table whichever is named first, and
// column 0 keeps meaning the same side.
Intersec::Intersec(Shape* a, Shape* b) : sh1(a), sh2(b) {
  if (IsCircle(a) && IsCircle(b)) {
    if (b->id < a->id) std::swap(sh1, sh2);
  } else if (IsCircle(a)) {
    std::swap(sh1, sh2);
  }
  nlig = LastSide(sh1, false);
  ncol = LastSide(sh2, true);
  size();
}

std::string Intersec::GetName() { return Dictionnaires::Lookup("Intersection"); }

XmlElement Intersec::ToMac(XmlDocument& doc, XmlElement& element) {
  if (!CurrentShape) return XmlElement();
  return CurrentShape->XMLPutIdINContainer(doc, element);
}

// Starts with val false throughout, so Free refuses the cells until computeinter has run; earlier
// marks are dropped, unlike in init.
void Intersec::size() {
  const auto rows = static_cast<std::size_t>(nlig + 1);
  const auto cols = static_cast<std::size_t>(ncol + 1);
  bptinters.assign(rows, std::vector<std::optional<BasicPoint>>(cols));
  val.assign(rows, std::vector<bool>(cols, false));
  bezet.assign(rows, std::vector<bool>(cols, false));
  ids.assign(rows, std::vector<std::int64_t>(cols, 0));
}

// Must be asked before a signed index is cast: -1, the value of an unset Numside, would become a
// huge size_t. The tables are checked one by one, so a true answer covers reads of all four.
bool Intersec::InTable(std::int64_t i, std::int64_t j) const {
  return i >= 0 && j >= 0 && static_cast<std::size_t>(i) < val.size() &&
         static_cast<std::size_t>(j) < val[static_cast<std::size_t>(i)].size() &&
         static_cast<std::size_t>(i) < bezet.size() &&
         static_cast<std::size_t>(j) < bezet[static_cast<std::size_t>(i)].size() &&
         static_cast<std::size_t>(i) < ids.size() && static_cast<std::size_t>(j) < ids[static_cast<std::size_t>(i)].size() &&
         static_cast<std::size_t>(i) < bptinters.size() &&
         static_cast<std::size_t>(j) < bptinters[static_cast<std::size_t>(i)].size();
}

void Intersec::init() {
  const auto rows = static_cast<std::size_t>(nlig + 1);
  const auto cols = static_cast<std::size_t>(ncol + 1);
  // Occupation survives: the marks keep their cells.
  bezet.resize(rows);
  ids.resize(rows);
  bptinters.resize(rows);
  val.resize(rows);
  for (std::size_t i = 0; i < rows; ++i) {
    bptinters[i].assign(cols, std::nullopt);
    // Crossings start as existing, so a computing method has to clear the flag of one that is not
    // there.
    val[i].assign(cols, true);
    bezet[i].resize(cols, false);
    ids[i].resize(cols, 0);
  }
}

// Feeds f, in a fixed order, the numbers that the crossings and their marks are derived from.
// SameGeometry notices a change only if it shows in this stream, so a new input to the computation
// belongs here too. Both shapes must be non-null.
template <class F>
void Intersec::ForGeometry(F&& f) const {
  f(static_cast<double>(nlig));
  f(static_cast<double>(ncol));
  auto at = [&f](const BasicPoint& p) {
    f(p.x);
    f(p.y);
  };
  for (Shape* s : {sh1, sh2}) {
    f(static_cast<double>(s->npts));
    f(static_cast<double>(s->Ori));
    f(static_cast<double>(s->DroiteKind()));
    for (const Point* p : s->Points)
      if (p) at(p->Bpt);
    if (const nBpoint* c = s->coord.get()) {
      for (const BasicPoint& p : c->Tab) at(p);
      for (std::int64_t k : c->curved) f(static_cast<double>(k));
      for (const std::optional<BasicPoint>& p : c->centres)
        if (p) at(*p);
    }
    if (IsCircle(s)) f(s->GetRadius());
    // The points built from the shapes hold crossings where they stand.
    for (const Shape* c : s->ConstructedShapes)
      if (const auto* p = dynamic_cast<const Point*>(c)) at(p->Bpt);
  }
}

bool Intersec::SameGeometry() const {
  std::size_t k = 0;
  bool same = true;
  ForGeometry([&](double v) {
    // Exact comparison, so the slightest move counts as a change. The final count catches a stream
    // that got shorter: five stored numbers against four equal ones leave k at 4 and answer false.
    same = same && k < computed_.size() && computed_[k] == v;
    ++k;
  });
  return same && k == computed_.size();
}

void Intersec::computeinter() {
  if (!sh1 || !sh2) return;
  if (Uncomputed(sh1) || Uncomputed(sh2)) return;
  computed_.clear();
  ForGeometry([this](double v) { computed_.push_back(v); });
  init();
  drappara = false;
  somevalidpoint = false;
  if (IsCircle(sh1)) {
    // The same circle counts as no crossing.
    if (computeintercercles() != 2)
      for (auto& row : val) std::fill(row.begin(), row.end(), false);
    RestrictToArc(sh1);
    RestrictToArc(sh2);
  } else if (!IsCircle(sh2)) {
    computeinterlines();
  } else {
    computeinterlines_circle();
    RestrictToArc(sh2);
  }
  for (const auto& row : val)
    for (bool v : row) somevalidpoint = somevalidpoint || v;
  if (somevalidpoint) positionfalseinterpoints();
}

// Narrows the result to the arc: a crossing outside it loses its flag but keeps its position,
// which positionfalseinterpoints can still mark for a built point.
void Intersec::RestrictToArc(Shape* s) {
  auto* arc = s && s->IsKindOf(ShapeKind::Arc) ? dynamic_cast<Arc*>(s) : nullptr;
  if (!arc) return;
  for (std::size_t i = 0; i < val.size(); ++i)
    for (std::size_t j = 0; j < val[i].size(); ++j)
      if (val[i][j]) val[i][j] = bptinters[i][j] && arc->Inside(*bptinters[i][j]);
}

// Returns 2 when the crossings are set, 3 for the same circle and 0 for none. H is the foot of the
// common chord on the line of centres: with r1 5, r2 5 and d 6, x is (36 + 25 - 25) / 12 = 3 and h
// is the root of 25 - 9, so 4.
std::int64_t Intersec::computeintercercles() {
  auto* c1 = dynamic_cast<Circle*>(sh1);
  auto* c2 = dynamic_cast<Circle*>(sh2);
  if (!c1 || !c2 || val.empty() || val[0].size() < 2) return 0;
  const std::optional<BasicPoint> o1 = c1->GetGravityCenter();
  const std::optional<BasicPoint> o2 = c2->GetGravityCenter();
  auto none = [&]() {
    val[0][0] = false;
    val[0][1] = false;
  };
  if (!o1 || !o2) {
    none();
    return 0;
  }
  const double r1 = c1->GetRadius();
  const double r2 = c2->GetRadius();
  const double d = o1->Distance(*o2);
  if (d < 0.01) {
    none();
    return std::fabs(r1 - r2) < 0.01 ? 3 : 0;
  }
  const BasicPoint w = *o2 - *o1;
  const double x = (d * d + r1 * r1 - r2 * r2) / (2 * d);
  const BasicPoint H = *o1 + w * (x / d);
  const BasicPoint u = BasicPoint(-w.y, w.x).normer();
  const double h = std::sqrt(std::fabs(r1 * r1 - x * x));
  if (h < 0.01) {
    bptinters[0][0] = H;
    bptinters[0][1] = H;
    return 2;
  }
  // fabs hid the sign under the root, so this test tells circles that miss each other: r1 1, r2 1
  // and d 4 give x 2, beyond r1, though h is about 1.73.
  if (r1 > std::fabs(x)) {
    // u is w turned by a quarter, so for centres (0,0) and (6,0) with both radii 5, column 0 is
    // (3,-4) and column 1 is (3,4). The fixed signs let a point keep its cell while the circles
    // move.
    bptinters[0][0] = H - u * h;
    bptinters[0][1] = H + u * h;
    return 2;
  }
  none();
  return 0;
}

void Intersec::computeinterlines_circle() {
  auto* circle = dynamic_cast<Circle*>(sh2);
  const std::optional<BasicPoint> C = circle ? circle->GetGravityCenter() : std::nullopt;
  const double R = circle ? circle->GetRadius() : 0;
  for (std::size_t i = 0; i < bptinters.size(); ++i) {
    if (val[i].size() < 2) continue;
    std::unique_ptr<Shape> side = SideOf(sh1, static_cast<std::int64_t>(i));
    auto* s = dynamic_cast<Droite*>(side.get());
    if (!s || !C || s->Points.size() < 2 || !s->Points[0] || !s->Points[1]) {
      val[i][0] = false;
      val[i][1] = false;
      continue;
    }
    const BasicPoint& P = s->FirstP();
    const BasicPoint& Q = s->SecondP();
    const BasicPoint H = C->Projection(P, Q);
    const double d = C->Distance(H);
    // The half chord, by Pythagoras: R 5 and a side at distance 3 give 4. fabs keeps the root
    // defined when the circle is missed, which R > d sorts out below.
    const double h = std::sqrt(std::fabs(R * R - d * d));
    if (h < 0.01) {
      // A tangency lies on the side only within its extent.
      bptinters[i][0] = H;
      bptinters[i][1] = H;
      const bool on = WithinExtent(*s, H, P, Q);
      val[i][0] = on;
      val[i][1] = on;
    } else if (R > d) {
      // The direction runs from P to Q, so column 0 is the crossing met first on the way and
      // column 1 the second; exchanging P and Q would exchange the cells.
      const BasicPoint u = (Q - P).normer();
      bptinters[i][0] = H - u * h;
      bptinters[i][1] = H + u * h;
      for (std::size_t k = 0; k < 2; ++k)
        if (!WithinExtent(*s, *bptinters[i][k], P, Q)) val[i][k] = false;
    } else {
      bptinters[i][0].reset();
      bptinters[i][1].reset();
      val[i][0] = false;
      val[i][1] = false;
    }
  }
}

void Intersec::computeinterlines() {
  auto* d1 = dynamic_cast<Droite*>(sh1);
  auto* d2 = dynamic_cast<Droite*>(sh2);
  for (std::size_t i = 0; i < bptinters.size(); ++i) {
    std::unique_ptr<Shape> side1 = SideOf(sh1, static_cast<std::int64_t>(i));
    auto* s1 = dynamic_cast<Droite*>(side1.get());
    if (!s1) {
      std::fill(val[i].begin(), val[i].end(), false);
      continue;
    }
    for (std::size_t j = 0; j < bptinters[i].size(); ++j) {
      std::unique_ptr<Shape> side2 = SideOf(sh2, static_cast<std::int64_t>(j));
      auto* s2 = dynamic_cast<Droite*>(side2.get());
      if (!s2) {
        val[i][j] = false;
        continue;
      }
      // A cell found parallel here gets neither flag nor position, unlike a crossing outside the
      // extent, which keeps its position below.
      if ((d1 && d1->parallelto(sh2, static_cast<std::int64_t>(j))) ||
          (d2 && d2->parallelto(sh1, static_cast<std::int64_t>(i)))) {
        val[i][j] = false;
        continue;
      }
      std::optional<BasicPoint> X;
      double t1 = 0, t2 = 0;
      const bool within = s1->Inter(s2, X, t1, t2) == 1;
      if (X) bptinters[i][j] = X;
      // A crossing too far along the first side counts as parallel.
      if (X && t1 > 998) drappara = true;
      if (!within || !X || t1 > 998) val[i][j] = false;
    }
  }
}

std::int64_t Intersec::Combien() {
  std::int64_t n = 0;
  for (const auto& row : val)
    for (bool v : row) n += v ? 1 : 0;
  return n;
}

bool Intersec::Free(std::size_t i, std::size_t j) const {
  return i < val.size() && j < val[i].size() && val[i][j] && !(i < bezet.size() && j < bezet[i].size() && bezet[i][j]) &&
         i < bptinters.size() && j < bptinters[i].size() && bptinters[i][j].has_value();
}

// Does no range check and overwrites an earlier holder; callers test InTable first.
void Intersec::Mark(std::size_t i, std::size_t j, std::int64_t id) {
  bezet[i][j] = true;
  ids[i][j] = id;
}

void Intersec::Release(Point* p, std::int64_t i, std::int64_t j) {
  if (!p || !InTable(i, j)) return;
  const auto r = static_cast<std::size_t>(i);
  const auto c = static_cast<std::size_t>(j);
  // A cell that names another holder (a shared vertex, another point) is
  // not p's to let go.
  if (ids[r][c] != p->id) return;
  bezet[r][c] = false;
  ids[r][c] = 0;
}

// Answers the distance to the closest free crossing and gives its cell; 10000 means none was
// found, and the cell then says nothing. Ties keep the first cell in row order.
double Intersec::nearest(Point* p, std::int64_t& row, std::int64_t& column) {
  row = 0;
  column = 0;
  if (!p) return 10000;
  if (p->forme == 2 && p->Numside().size() >= 2) {
    const std::int64_t a = p->Numside()[0];
    const std::int64_t b = p->Numside()[1];
    row = a;
    column = b;
    if (a >= 0 && b >= 0) {
      const auto i = static_cast<std::size_t>(a);
      const auto j = static_cast<std::size_t>(b);
      // The point's own cell wins over an equally placed crossing elsewhere, so that coincident
      // crossings do not trade points.
      if (Free(i, j) && bptinters[i][j]->Distance(p->Bpt) < 0.01) return 0;
    }
  }
  double best = 10000;
  for (std::size_t i = 0; i < val.size(); ++i)
    for (std::size_t j = 0; j < val[i].size(); ++j) {
      if (!Free(i, j)) continue;
      const double d = p->Bpt.Distance(*bptinters[i][j]);
      if (best > d) {
        best = d;
        row = static_cast<std::int64_t>(i);
        column = static_cast<std::int64_t>(j);
      }
    }
  return best;
}

std::optional<BasicPoint> Intersec::locatepoint(const BasicPoint& q) {
  double best = 10000;
  std::optional<BasicPoint> found;
  for (std::size_t i = 0; i < val.size(); ++i)
    for (std::size_t j = 0; j < val[i].size(); ++j) {
      if (!Free(i, j)) continue;
      const double d = q.Distance(*bptinters[i][j]);
      if (best > d) {
        best = d;
        found = bptinters[i][j];
      }
    }
  if (!found || best > Reach()) return std::nullopt;
  return found;
}

std::int64_t Intersec::nbnear(Point* p) {
  if (!p) return 0;
  const double reach = Reach();
  std::int64_t n = 0;
  for (Point* q : pts)
    if (q && q != p && q->Bpt.Distance(p->Bpt) < reach) ++n;
  return n;
}

void Intersec::setlocation(Point* p, std::int64_t i, std::int64_t j) {
  try {
    if (!p || !InTable(i, j)) return;
    const std::optional<BasicPoint>& X = bptinters[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    if (p->Numside().size() < 2) p->EditRare().Numside.resize(2, -1);
    if (p->location().size() < 2) p->EditRare().location.resize(2, 0);
    p->EditRare().Numside[0] = i;
    p->EditRare().Numside[1] = j;
    if (!X) return;
    auto parameter = [&](Shape* s, std::int64_t side) {
      if (auto* c = dynamic_cast<Circle*>(s)) return X->location(*c);
      return s ? X->location(*s, side) : 0.0;
    };
    p->EditRare().location[0] = parameter(sh1, i);
    p->EditRare().location[1] = parameter(sh2, j);
  } catch (...) {
    Debug trace;
    trace.setMethod(getString(), "setlocation");
    trace.setVariable("p", p);
    trace.setVariable("i", i);
    trace.setVariable("j", j);
    trace.setVariable("sh1", sh1);
    trace.setVariable("sh2", sh2);
    RethrowWithTrace(trace.getString());
  }
}

void Intersec::Addpoint(Point* p) {
  if (!p || std::find(pts.begin(), pts.end(), p) != pts.end()) return;
  std::int64_t i = 0, j = 0;
  const double d = nearest(p, i, j);
  // Nothing is filed on this path: the point stays out of pts and holds no cell, so a later call
  // may try again.
  if (d >= 10000 || d > Reach() || !InTable(i, j)) {
    p->Invalider();
    return;
  }
  const auto r = static_cast<std::size_t>(i);
  const auto c = static_cast<std::size_t>(j);
  p->PutOn(sh1);
  p->PutOn(sh2);
  p->forme = 2;
  pts.push_back(p);
  p->MoveTo(bptinters[r][c]);
  Mark(r, c, p->id);
  setlocation(p, i, j);
  CurrentShape = p;
  if (val[r][c] && (!p->conditionedby || !p->conditionedby->Invalid))
    p->Valider();
  else
    p->Invalider();
}

void Intersec::Readpoint(Point* p) {
  if (!p || std::find(pts.begin(), pts.end(), p) != pts.end()) return;
  if (p->Numside().size() >= 2) {
    const std::int64_t i = p->Numside()[0];
    const std::int64_t j = p->Numside()[1];
    if (InTable(i, j)) {
      const auto r = static_cast<std::size_t>(i);
      const auto c = static_cast<std::size_t>(j);
      // A mark of a point filed here stays: two points never share a cell.
      if (bezet[r][c] && val[r][c] && bptinters[r][c] && bptinters[r][c]->Distance(p->Bpt) < 0.01 &&
          std::none_of(pts.begin(), pts.end(), [&](const Point* q) { return q && q->id == ids[r][c]; })) {
        // Lifting the mark lets Free offer this cell to nearest; otherwise Addpoint would look
        // past the crossing the point was written on.
        bezet[r][c] = false;
        ids[r][c] = 0;
      }
    }
  }
  // Addpoint moves the point onto the computed crossing and rewrites its parameters, so the
  // written values are saved first and restored below where they agree.
  const BasicPoint written = p->Bpt;
  const std::vector<double> parameters = p->location();
  Addpoint(p);
  if (std::find(pts.begin(), pts.end(), p) == pts.end()) return;
  const auto near = [](double a, double b) { return std::fabs(a - b) <= 1e-9 * (1 + std::fabs(a)); };
  if (!near(p->Bpt.x, written.x) || !near(p->Bpt.y, written.y)) return;
  p->MoveTo(written);
  for (std::size_t k = 0; k < parameters.size() && k < p->location().size(); ++k)
    if (near(p->location()[k], parameters[k])) p->EditRare().location[k] = parameters[k];
}

void Intersec::positionfalseinterpoints() {
  if (!sh1 || !sh2) return;
  // A vertex of one shape that belongs to the other holds the free crossing
  // lying on it.
  auto vertices = [this](Shape* own, Shape* other) {
    for (Point* p : own->Points) {
      if (!p || p->forme > 1 || other->GetIndex(p) == -1) continue;
      std::int64_t r = 0, c = 0;
      if (nearest(p, r, c) < 0.01 && InTable(r, c)) Mark(static_cast<std::size_t>(r), static_cast<std::size_t>(c), p->id);
    }
  };
  vertices(sh1, sh2);
  vertices(sh2, sh1);
  // A point built from one shape holds the crossings of its side lying on it,
  // whether or not they exist.
  auto built = [this](Shape* own, bool rows) {
    for (Shape* s : own->ConstructedShapes) {
      auto* c = dynamic_cast<Point*>(s);
      if (!c) continue;
      const std::int64_t side = own->PointOnSide(c->Bpt);
      if (side < 0) continue;
      // For sh1 the side is a row and k runs over the columns; for sh2 it is the other way round.
      const std::int64_t n = rows ? ncol : nlig;
      for (std::int64_t k = 0; k <= n; ++k) {
        const std::int64_t i = rows ? side : k;
        const std::int64_t j = rows ? k : side;
        if (!InTable(i, j)) continue;
        const auto r = static_cast<std::size_t>(i);
        const auto col = static_cast<std::size_t>(j);
        if (bptinters[r][col] && !bezet[r][col] && c->Bpt.Distance(*bptinters[r][col]) < 0.01) Mark(r, col, c->id);
      }
    }
  };
  built(sh1, true);
  built(sh2, false);
}

void Intersec::update(Point* p) {
  // Shapes standing as at the last computation give the same crossings:
  // only the crossings held by vertices and built points are marked again,
  // as a computation marks them.
  const bool same = !computed_.empty() && sh1 && sh2 && !Uncomputed(sh1) && !Uncomputed(sh2) &&
                    !val.empty() && SameGeometry();
  if (!same)
    computeinter();
  else if (somevalidpoint)
    positionfalseinterpoints();
  replacerphase1(p);
}

// If the cell still exists and still names p, the point follows that crossing however far it
// moved, without a search.
void Intersec::replacerphase1(Point* p) {
  if (!p) return;
  const std::int64_t i0 = p->Numside().size() >= 2 ? p->Numside()[0] : -1;
  const std::int64_t j0 = p->Numside().size() >= 2 ? p->Numside()[1] : -1;
  if (InTable(i0, j0) && val[static_cast<std::size_t>(i0)][static_cast<std::size_t>(j0)] &&
      ids[static_cast<std::size_t>(i0)][static_cast<std::size_t>(j0)] == p->id) {
    validerpoint(p, i0, j0);
    return;
  }
  replacerphase2(p);
}

// Handles a point whose own cell no longer serves. A valid point may only slip to a free crossing
// within 0.01 and is otherwise let go; an invalid one looks for a crossing to come back on.
void Intersec::replacerphase2(Point* p) {
  if (!p) return;
  const std::int64_t i0 = p->Numside().size() >= 2 ? p->Numside()[0] : -1;
  const std::int64_t j0 = p->Numside().size() >= 2 ? p->Numside()[1] : -1;
  std::int64_t k = 0, l = 0;
  const double d = nearest(p, k, l);
  const bool exists = InTable(k, l) && val[static_cast<std::size_t>(k)][static_cast<std::size_t>(l)];
  const std::uint64_t step = ReplayStep::Current();
  if (!p->Invalid) {
    if (d > 0.01 || !exists) {
      p->Invalider();
      Release(p, i0, j0);
      if (step != 0) {
        // The list covers one step: the first release in a new step empties it, and step 0 records
        // nothing.
        if (letGoIn_ != step) letGo_.clear();
        letGoIn_ = step;
        letGo_.push_back(p->id);
      }
      return;
    }
    validerpoint(p, k, l);
    return;
  }
  // Let go in this very step: it takes its own crossing back if the other
  // shape's move brings it back, another only from the next step on.
  if (step != 0 && letGoIn_ == step && (k != i0 || l != j0) &&
      std::find(letGo_.begin(), letGo_.end(), p->id) != letGo_.end())
    return;
  if (!exists || bezet[static_cast<std::size_t>(k)][static_cast<std::size_t>(l)]) return;
  // A point of a circle and a shape that is not one goes to the nearest
  // free crossing, wherever it lies.
  if (IsCircle(sh1) != IsCircle(sh2)) {
    validerpoint(p, k, l);
    return;
  }
  bool keep = false;
  // Goes back to its old, unheld cell instead of the nearest when another filed point stands close
  // by, which keeps neighbouring points from exchanging crossings.
  if ((k != i0 || l != j0) && InTable(i0, j0) && !bezet[static_cast<std::size_t>(i0)][static_cast<std::size_t>(j0)] &&
      nbnear(p) >= 1) {
    keep = true;
  } else {
    Shape* reference = nullptr;
    if (sh1 && sh1->isaparaperp(reference) && reference == sh2)
      keep = true;
    else if (drappara)
      keep = true;
  }
  if (keep) {
    // For a point that never had a cell these are -1, and validerpoint then leaves it invalid.
    k = i0;
    l = j0;
  }
  validerpoint(p, k, l);
}

void Intersec::validerpoint(Point* p, std::int64_t i, std::int64_t j) {
  if (!p || !InTable(i, j)) return;
  const auto r = static_cast<std::size_t>(i);
  const auto c = static_cast<std::size_t>(j);
  if (!bptinters[r][c]) return;
  // One holder per cell: a crossing marked for another point is refused and p stays as it is.
  if (ids[r][c] != 0 && ids[r][c] != p->id) return;
  // Going to another cell, the point lets its old one go, so that it can
  // come back to it.
  if (p->Numside().size() >= 2 && (p->Numside()[0] != i || p->Numside()[1] != j)) Release(p, p->Numside()[0], p->Numside()[1]);
  bezet[r][c] = true;
  p->MoveTo(bptinters[r][c]);
  ids[r][c] = p->id;
  // Numside must be rewritten after the release above, which needs the old cell.
  setlocation(p, i, j);
  p->Modified = true;
  CurrentShape = p;
  p->UpdateShape();
  // Seating and validity are separate: the point is moved even onto a crossing whose flag is
  // false, but becomes valid only if the crossing exists and neither its condition nor either
  // shape is invalid.
  if (val[r][c] && (!p->conditionedby || !p->conditionedby->Invalid) && !(sh1 && sh1->Invalid) &&
      !(sh2 && sh2->Invalid))
    p->Valider();
}

// Leaves the marks in bezet and ids alone. With the last point gone the object takes itself out of
// the document's list, so that call comes last and no member is touched afterwards.
void Intersec::Removepoint(Point* p) {
  auto it = std::find(pts.begin(), pts.end(), p);
  if (it != pts.end()) pts.erase(it);
  if (CurrentShape == p) CurrentShape = nullptr;
  if (!pts.empty()) return;
  if (WindContent* doc = Globals::CurrentContent) doc->TheIntersecs.RemoveObject(this);
}

// Clears p's marks over the whole table, then removes it; the order matters because Removepoint
// may take this object out of the document's list.
void Intersec::Handover(Point* p) {
  if (!p) return;
  for (std::size_t i = 0; i < ids.size(); ++i)
    for (std::size_t j = 0; j < ids[i].size(); ++j)
      if (ids[i][j] == p->id) {
        ids[i][j] = 0;
        if (i < bezet.size() && j < bezet[i].size()) bezet[i][j] = false;
      }
  Removepoint(p);
}

// Brings the marks in line with p's recorded cell: marks elsewhere are released first, then the
// cell is marked if held, unless another point has it, or let go if not.
void Intersec::Reseat(Point* p, bool held) {
  if (!p) return;
  const std::int64_t i0 = p->Numside().size() >= 2 ? p->Numside()[0] : -1;
  const std::int64_t j0 = p->Numside().size() >= 2 ? p->Numside()[1] : -1;
  for (std::size_t i = 0; i < ids.size(); ++i)
    for (std::size_t j = 0; j < ids[i].size(); ++j)
      if (ids[i][j] == p->id && (static_cast<std::int64_t>(i) != i0 || static_cast<std::int64_t>(j) != j0))
        Release(p, static_cast<std::int64_t>(i), static_cast<std::int64_t>(j));
  if (!InTable(i0, j0)) return;
  const auto r = static_cast<std::size_t>(i0);
  const auto c = static_cast<std::size_t>(j0);
  if (held && (ids[r][c] == 0 || ids[r][c] == p->id))
    Mark(r, c, p->id);
  else if (!held)
    Release(p, i0, j0);
}
