// The definition of a transformation: its kinds and items, the candidates
// under the mouse, the items set, the supports built from points, the
// transformation made and the help line.
#include "operations/TransfoConstruction.h"

#include <cmath>
#include <stdexcept>

#include "app/AppWindow.h"
#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "geometry/nBpoint.h"
#include "model/Figure.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "model/TransfosList.h"
#include "operations/RecordElements.h"
#include "platform/Graphics.h"
#include "shapes/Droite.h"
#include "shapes/Polyqcq.h"
#include "shapes/Supphom.h"
#include "shapes/Trap.h"
#include "shapes/Triangle.h"
#include "transform/Transformation.h"

namespace {

using K = Transformation::Kind;

// Whether side v of s is straight (want 0) or an arc (want 1).
bool SideIs(Shape* s, std::int64_t v, std::int64_t want) {
  // A negative side, a shape without coordinates and a side past the end of curved all answer
  // false, so callers can pass PointOnSide's result unchecked.
  if (v < 0 || !s->coord || static_cast<std::size_t>(v) >= s->coord->curved.size()) return false;
  return s->coord->curved[static_cast<std::size_t>(v)] == want;
}

// Whether q may be moved to `to` as a fourth point: one already there, or
// one nothing holds.  A point on a shape, built from others, copied, a
// macro's final or a vertex of a shape of set form would leave what holds
// it.
bool FourthMovable(Point* q, const BasicPoint& to) {
  if (q->Bpt.Distance(to) < 1e-9) return true;
  const bool on = q->PointSur() && q->PointSur()->count() > 0;
  return !on && !q->ConstructedBy && !q->MacConstructedby && !q->hasduplicate() && q->allparentsqcq();
}

// A closed chain that is neither a band nor an angular sector.
bool PolygonLike(const Shape* s) {
  return s->IsKindOf(ShapeKind::Lacet) && !s->IsKindOf(ShapeKind::Bande) && !s->IsKindOf(ShapeKind::Secteur);
}

Point* AsPoint(Shape* s) { return dynamic_cast<Point*>(s); }

}  // namespace

// --- Constructors and names.

void TransfoConstruction::Constructor() {
  MultipleSelectOperation::Constructor();
  colsep = true;
  if (Globals::wnd) Globals::wnd->PointerPolyg();
  OpId = OperationCode::TransfoConstruction;
}

void TransfoConstruction::Constructor(std::int64_t t) {
  MultipleSelectOperation::Constructor();
  colsep = true;
  OpId = OperationCode::TransfoConstruction;
  type = t;
  // The tests compare ranges, so they depend on the numeric order of the kinds. The counts are for
  // picking points one by one; setfirst passes over the rest when a whole shape is picked.
  if (t == K::Translation)
    NumberOfItemsToSelect = 2;
  else if (t >= K::Rotation && t <= K::AxialSymmetry)
    NumberOfItemsToSelect = 1;
  else if (t >= K::Homothety && t <= K::Shear)
    NumberOfItemsToSelect = 4;
  ori = 1;
}

void TransfoConstruction::Constructor(const XmlElement& e) {
  colsep = true;
  // This call sets ori to 1, so it has to come before the record's own Ori is read.
  Constructor(records::Int(e, "TsfType"));
  ori = records::Int(e, "Ori");
  index.push_back(records::Int(e, "Index"));
  const XmlNode first = e.IsNull() ? XmlNode() : e.FirstChild();
  if (first.IsNull() || first.Type() != XmlNodeType::Element) throw std::invalid_argument("a definition record without its support");
  CurrentShape = Objects ? Objects->GetShape(records::Int(first, "Id")) : nullptr;
  if (!CurrentShape) throw std::invalid_argument("a definition record naming no shape");
  const std::int64_t n = records::Int(e, "NumTSF");
  // A NumTSF outside the list leaves tsf as it was and does not throw: with three transformations,
  // 0 to 2 are taken.
  if (CurrentShape->tsfi() && n >= 0 && n <= CurrentShape->tsfi()->count() - 1) tsf = CurrentShape->tsfi()->ref(n);
}

std::string TransfoConstruction::GetName() { return Dictionnaires::Lookup("DefinirTransformation"); }

std::string TransfoConstruction::GetType(std::int64_t code) {
  using Dictionnaires::Lookup;
  switch (code) {
  case K::Translation: return Lookup("Translation");
  case K::Rotation: return Lookup("Rotation");
  case K::HalfTurn: return Lookup("Demitour");
  case K::QuarterLeft: return Lookup("QuartG");
  case K::QuarterRight: return Lookup("QuartD");
  case K::AxialSymmetry: return Lookup("Symmetrieaxiale");
  case K::Homothety: return Lookup("Homothety");
  case K::Similarity:
  case K::SimilarityOfCentre:
  case K::SimilarityChained: return Lookup("Similitude");
  case K::Stretch: return Lookup("Etirement");
  case K::Displacement: return Lookup("Deplacement");
  default: return std::string();
  }
}

// --- The candidates.

Shape* TransfoConstruction::GetShape(const BasicPoint& p) {
  CurrentShape = Operation::GetShape(p);
  if (!CurrentShape || !Objects) return nullptr;
  switch (CurrentItemToSet) {
  case 1: return choix1(p);
  case 2: return choix2(p);
  case 3:
    // Item 3 takes a point already picked as well: SetItem reads a third equal to the first, or to
    // the second, as a form with a shared point.
    Visible = Objects->FindPoint(p);
    return Visible->item(iobj);
  case 4: {
    Visible = Objects->FindPoint(p);
    Point* c = AsPoint(Visible->item(iobj));
    if (!c || c == fp || c == sp || c == tp || !fp || !sp || !tp) return nullptr;
    if (type == K::Homothety) {
      // On the parallel to the first two through the third.
      const BasicPoint u = sp->Bpt - fp->Bpt, w = c->Bpt - tp->Bpt;
      // The cross product is zero when the two directions are parallel. With picks (0, 0), (2, 0)
      // and (0, 1), a candidate at (3, 1) gives 0 and is accepted, one at (3, 1.5) gives 1 and is
      // refused. The bound applies to the product, so it gets stricter in angle as the points lie
      // further apart.
      return std::fabs(u.x * w.y - u.y * w.x) < 0.01 ? c : nullptr;
    }
    if (type == K::Stretch) {
      // The candidate goes in before the third point, so that the vertices run in the same order
      // as in the support SetItem builds.
      nBpoint k(*fp);
      k.Append(sp->Bpt);
      k.Append(c->Bpt);
      k.Append(tp->Bpt);
      return k.PseudoTrap() ? nullptr : c;
    }
    return c;
  }
  default:
    return nullptr;
  }
}

// Judges J by the rule of the kind and reports the side in s: 0 for a point, a simple line or an
// arc, the side under p on a chain, and -1 when one of the four-item kinds accepts.
bool TransfoConstruction::Accepts(Shape* J, const BasicPoint& p, std::int64_t& s) {
  const bool point = J->IsKindOf(ShapeKind::Point);
  s = -1;
  switch (type) {
  case K::Translation: {
    if (auto* d = dynamic_cast<Droite*>(J)) {
      if (d->nextre != 2) return false;
      s = 0;
      return true;
    }
    if (PolygonLike(J)) {
      s = J->PointOnSide(p);
      return SideIs(J, s, 0);
    }
    s = 0;
    return point;
  }
  case K::Rotation:
    if (J->IsKindOf(ShapeKind::Arc)) {
      s = 0;
      return true;
    }
    // Nothing else has the map of a rotation.
    if (!J->Hybrid() || J->IsKindOf(ShapeKind::Bande) || J->IsKindOf(ShapeKind::Secteur)) return false;
    s = J->PointOnSide(p);
    return SideIs(J, s, 1);
  case K::HalfTurn:
  case K::QuarterLeft:
  case K::QuarterRight:
    s = 0;
    return point;
  case K::AxialSymmetry:
    if (J->IsKindOf(ShapeKind::Circle) || point) return false;
    if (J->IsKindOf(ShapeKind::Lacet)) {
      s = J->PointOnSide(p);
      return SideIs(J, s, 0);
    }
    s = 0;
    return J->IsKindOf(ShapeKind::Droite);
  case K::Homothety:
    return point || (J->npts == 4 && J->IsKindOf(ShapeKind::Trap));
  case K::Similarity:
  case K::Displacement:
    return point || (J->npts == 4 && J->IsKindOf(ShapeKind::Polygon));
  case K::Stretch:
    if (point) return true;
    if (J->IsKindOf(ShapeKind::Quadri) || J->npts != 4 || !J->coord) return false;
    return !J->coord->PseudoTrap();
  case K::Shear:
    return point || J->IsKindOf(ShapeKind::Trap) || J->IsKindOf(ShapeKind::Parallelogram) ||
           J->IsKindOf(ShapeKind::Rect);
  default:
    return true;
  }
}

Shape* TransfoConstruction::choix1(const BasicPoint& p) {
  Shape* k = Operation::GetShape(p);
  if (!k) return nullptr;
  k->UnHighLight();
  // From the last, so that a refusal leaves the places still to visit.
  for (std::int64_t i = Visible->count() - 1; i >= 0; --i) {
    Shape* J = Visible->item(i);
    if (!J) continue;
    J->side = -1;
    ExclureDoublons(J, p);
    // ExclureDoublons may just have taken J out of the list; it must not be judged or removed a
    // second time.
    if (Visible->GetPosition(J) == -1) continue;
    std::int64_t s = -1;
    if (Accepts(J, p, s))
      J->side = s;
    else
      Visremove(J);
  }
  nobj = Visible->count();
  if (nobj == 0) return nullptr;
  return Visible->item(iobj);
}

void TransfoConstruction::ExclureDoublons(Shape* J, const BasicPoint& p) {
  if (!J || !J->tsfi()) return;
  for (std::int64_t i = 0; i < J->tsfi()->count(); ++i) {
    const Transformation* t = J->tsfi()->item(i);
    // Kind and side must both match: a translation on side 2 bars another translation there, while
    // side 3 and the other kinds stay open.
    if (t && t->type == type && t->index == J->PointOnSide(p)) {
      Visremove(J);
      return;
    }
  }
}

Shape* TransfoConstruction::choix2(const BasicPoint& p) {
  Visible = Objects->FindPoint(p);
  Shape* c = Visible->item(iobj);
  if (!c || c == fp) return nullptr;
  if (type == K::Translation) {
    index.push_back(0);
    return c;
  }
  return type >= K::Homothety && type <= K::Shear ? c : nullptr;
}

// --- The items.

bool TransfoConstruction::SetItem(Shape* s) {
  if (!s) return false;
  s->UnHighLight();
  switch (CurrentItemToSet) {
  case 1:
    return setfirst(s);
  case 2:
    return setsecond(s);
  case 3: {
    tp = AsPoint(s);
    if (!tp) return false;
    // A third point in line with the first two and distinct from the first is enough for a
    // homothety of centre, so the support is built from three points and NextItem passes over the
    // fourth pick. With (0, 0), (2, 0) and (6, 0) the Supphom is made here; a third equal to the
    // first goes on to item 4.
    if (type == K::Homothety && tp != fp && fp && sp && tp->Bpt.alignes(fp->Bpt, sp->Bpt)) {
      type = K::HomothetyOfCentre;
      Joining();
      Built(Objects->make<Supphom>(fp, sp, tp));
      index.push_back(0);
      NextItem();
    }
    return true;
  }
  case 4: {
    qp = AsPoint(s);
    if (!qp || !fp || !sp || !tp) return false;
    switch (type) {
    case K::Homothety:
      // The move is checked before Joining, so a refusal leaves both the history and the point
      // untouched. With picks (0, 0), (4, 0) and (0, 0), a fourth at (6, 0.001) passes GetShape's
      // test with 0.004 and is then put at (6, 0).
      if (tp == fp && !FourthMovable(qp, qp->Bpt.Projection(fp->Bpt, sp->Bpt))) {
        qp = nullptr;
        return false;
      }
      Joining();
      if (tp == fp) {
        MoveFourth(qp->Bpt.Projection(fp->Bpt, sp->Bpt));
        type = K::HomothetyOfCentre;
        Built(Objects->make<Supphom>(fp, sp, qp));
        index.push_back(0);
      } else {
        type = K::HomothetyOfPairs;
        Built(Objects->make<Polyqcq>(fp, sp, qp, tp));
        // Replaces the 0 that Built has set; DoOperation passes this side to Transformation::Make.
        CurrentShape->side = -1;
      }
      return true;
    case K::Similarity:
      // The repeated point decides the form: a third equal to the first gives a triangle of
      // centre, a third equal to the second a chained triangle, four distinct points a
      // quadrilateral. The rest is refused before Joining is reached.
      if (tp == fp && qp != sp) {
        Joining();
        type = K::SimilarityOfCentre;
        Built(Objects->make<Triangle>(fp, sp, qp));
      } else if (tp == sp && qp != sp) {
        Joining();
        Built(Objects->make<Triangle>(fp, sp, qp));
        type = K::SimilarityChained;
      } else if (qp != fp && qp != sp && qp != tp) {
        Joining();
        Built(Objects->make<Polyqcq>(fp, sp, qp, tp));
      } else {
        qp = nullptr;
        return false;
      }
      return true;
    case K::Stretch:
      // Relies on GetShape, which has already refused a fourth point for which PseudoTrap holds.
      Joining();
      Built(Objects->make<Polyqcq>(fp, sp, qp, tp));
      return true;
    case K::Displacement:
      // A displacement needs two pairs of distinct points.
      if (fp == sp || qp == tp) {
        qp = nullptr;
        return false;
      }
      Joining();
      Built(Objects->make<Polyqcq>(fp, sp, qp, tp));
      return true;
    case K::Shear: {
      // The point e lies on the parallel to the first two points through the third. With (0, 0),
      // (4, 0) and (1, 2) it is (5, 2), and a fourth pick at (6, 3) is projected to (6, 2).
      const BasicPoint e = tp->Bpt + (sp->Bpt - fp->Bpt);
      const BasicPoint to = qp->Bpt.Projection(tp->Bpt, e);
      if (!FourthMovable(qp, to)) {
        qp = nullptr;
        return false;
      }
      Joining();
      MoveFourth(to);
      Built(Objects->make<Trap>(fp, sp, qp, tp));
      return true;
    }
    default:
      return true;
    }
  }
  default:
    return false;
  }
}

// For a translation or a four-item kind a point fills one item, while any other shape becomes the
// support itself and NextItem passes over the picks it replaces, one or three. The one-item kinds
// take the shape, point or not, as the support.
bool TransfoConstruction::setfirst(Shape* s) {
  Point* p = AsPoint(s);
  if (type == K::Translation) {
    if (p) {
      fp = p;
    } else {
      CurrentShape = s;
      NextItem();
    }
  } else if (type >= K::Rotation && type <= K::AxialSymmetry) {
    CurrentShape = s;
  } else if (type >= K::Homothety && type <= K::Shear) {
    if (p) {
      fp = p;
    } else {
      CurrentShape = s;
      for (int i = 0; i < 3; ++i) NextItem();
    }
  }
  return true;
}

// Picking the first point again is refused and sp stays null. A translation needs nothing more, so
// its segment is built at once; the four-item kinds just keep the point.
bool TransfoConstruction::setsecond(Shape* s) {
  sp = AsPoint(s);
  if (!sp || sp == fp) {
    sp = nullptr;
    return false;
  }
  if (type == K::Translation) {
    Joining();
    Built(Objects->make<Droite>(fp, sp, std::int64_t{2}));
  }
  return true;
}

void TransfoConstruction::MoveFourth(const BasicPoint& to) {
  moved_ = qp;
  from_ = qp->Bpt;
  to_ = to;
  qp->MoveTo(to);
}

void TransfoConstruction::Joining() {
  WindContent* doc = Globals::CurrentContent;
  if (!doc || !doc->ForHisto()) return;
  // The figures the support's figure will join, found as the support will
  // find them once it holds the points.
  FigsList figs;
  const auto add = [&figs](Shape* s) {
    if (s && s->Fig) figs.AddObject(s->Fig);
  };
  // Picks not made are null and skipped: a translation has only two. A point with no figure of its
  // own is reached through its parents, and a centre or division point also brings in the figure
  // of the shape it was constructed from.
  for (Point* p : {fp, sp, tp, qp}) {
    if (!p) continue;
    if (p->Fig)
      add(p);
    else
      for (Shape* t : p->parents) add(t);
    if (p->centerordivpoint() && p->ConstructedBy) add(p->ConstructedBy->Shape);
  }
  Entry.Deleting(figs);
}

void TransfoConstruction::Built(Shape* s) {
  WindContent* doc = Globals::CurrentContent;
  s->side = 0;
  CurrentShape = s;
  built_ = true;
  if (!doc || !doc->ForHisto()) return;
  // The figures of its points become one with it.
  s->AddToFigure();
  Entry.Created(s->Fig);
}

bool TransfoConstruction::trap(Shape*& s) {
  s = nullptr;
  if (!fp) return false;
  for (Shape* q : fp->parents) {
    if (!q || !q->IsKindOf(ShapeKind::Trap)) continue;
    s = q;
    const auto& v = q->Points;
    // Order counts: a trapezoid on the same four points that starts from another vertex does not
    // match, and the search goes on.
    if (v.size() >= 4 && v[0] == fp && v[1] == sp && v[2] == qp && v[3] == tp) return true;
  }
  return false;
}

// --- The transformation and the end.

void TransfoConstruction::DoOperation() {
  Shape* s = CurrentShape;
  if (!s) return;
  s->UnHighLight();
  // The type may hold a sub-kind chosen in SetItem, so this has to run before EndOperation turns
  // it back into the base kind.
  tsf = Transformation::Make(s, type, s->side, ori);
  s->EditRare().tsfi.edit().AddObject(tsf);
  oldWidth_.reset();
  if (s->IsKindOf(ShapeKind::Point)) {
    oldWidth_ = s->Borderwidth;
    s->Borderwidth = 2.5;
  }
}

void TransfoConstruction::EndOperation() {
  MultipleSelectOperation::EndOperation();
  // A sub-kind left in type would spoil the next definition: Accepts would take every candidate
  // through its default case and setfirst would store no item.
  if (type == K::HomothetyOfCentre || type == K::HomothetyOfPairs) type = K::Homothety;
  if (type == K::SimilarityOfCentre || type == K::SimilarityChained) type = K::Similarity;
  fp = sp = tp = qp = nullptr;
  ori = 1;
  built_ = false;
  moved_ = nullptr;
}

// --- The help line.

void TransfoConstruction::Paint(Graphics& g) {
  using Dictionnaires::Lookup;
  Shape* C = CurrentHighlightedShape;
  // Without a highlighted shape the text says what the current item asks for; with one it names
  // the candidate. A case with no branch, such as a candidate at item 3, keeps what display
  // already held.
  if (!C) {
    const std::int64_t item = CurrentItemToSet;
    if (item == 1) {
      if (type == K::Translation)
        display = Lookup("Choose") + Lookup("asegment") + Lookup("oroneofitsendpoints");
      else if (type == K::Rotation)
        display = Lookup("Choose") + Lookup("anarc");
      else if (type >= K::HalfTurn && type <= K::QuarterRight)
        display = Lookup("Choose") + Lookup("apoint");
      else if (type == K::AxialSymmetry)
        display = Lookup("Choose") + Lookup("asegmentoraline") + Lookup("orahalfline");
      else if (type == K::Homothety)
        display = Lookup("Choose") + Lookup("atrapezoid") + Lookup("orfourpoints");
      else if (type >= K::Similarity && type <= K::Shear)
        display = Lookup("Choose") + Lookup("aquad") + Lookup("orfourpoints");
    } else if (item == 2 && type == K::Translation) {
      display = Lookup("Choose") + Lookup("theotherendpoint");
    } else if ((item == 2 && type >= K::Homothety && type <= K::Shear) || item == 3 || item == 4) {
      display = Lookup("Choose") + Lookup("anotherpoint");
    }
  } else if (CurrentItemToSet == 1) {
    if (C->IsKindOf(ShapeKind::Lacet) && type < K::Homothety) {
      // A chain picks a side: none under the mouse, nothing to click.
      if (C->side == -1)
        CurrentHighlightedShape = nullptr;
      else
        C->Paintside(g, C->side, 2, Globals::Config ? Globals::Config->HighlightColor : Globals::red());
    } else if (C->IsKindOf(ShapeKind::Point)) {
      display = Lookup("thispoint") + " ?";
    } else if (C->IsKindOf(ShapeKind::Arc)) {
      display = Dictionnaires::This("arc") + " ?";
    } else if (C->IsKindOf(ShapeKind::Droite) || (C->IsKindOf(ShapeKind::Lacet) && side != -1)) {
      display = Lookup("thissegment") + "/" + Dictionnaires::This("côté") + " ?";
    } else {
      display = Dictionnaires::This(C->GetType()) + " ?";
    }
  } else if (CurrentItemToSet == 4) {
    display = Lookup("thispoint") + " ?";
  }
  Help(g, display);
}
