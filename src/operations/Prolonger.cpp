/*
 * Builds a line along one side of a shape, moves the points of that side onto it, and can take the
 * step back or replay it from its record. While the mouse moves, GetShape thins out the candidates
 * and leaves the side number in cot; DoOperation has GetSide turn cot into two vertex places,
 * makes Dr there, moves the points and files the figure. BiP, ibip, Dr and moved_ are the state
 * the steps share. ToXML writes them out and ReadRecord sets them again, so that undo can run
 * replacerperp and redo can run deplacerptssur without any selection.
 */
#include "operations/Prolonger.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "app/AppWindow.h"
#include "app/Configuration.h"
#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "geometry/BiBPoint.h"
#include "geometry/nBpoint.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/Figure.h"
#include "model/Intersec.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "operations/RecordElements.h"
#include "operations/RecordForms.h"
#include "platform/NumberText.h"
#include "platform/XmlDocument.h"
#include "shapes/Cube.h"
#include "shapes/Droite.h"
#include "shapes/Lacet.h"

namespace {

// Null gives false, so ReadRecord can pass the result of an identifier lookup straight in.
bool IsSegment(const Shape* s) { return s && s->IsKindOf(ShapeKind::Droite) && s->DroiteKind() == 2; }

// A side counts as straight when the shape has no coord, when the number is negative or when it
// lies past the end of the curved list; only a stored 1 makes it curved.
bool Curved(Shape* s, std::int64_t side) {
  if (!s->coord || side < 0) return false;
  const auto& curved = s->coord->curved;
  return static_cast<std::size_t>(side) < curved.size() && curved[static_cast<std::size_t>(side)] == 1;
}

// The number of sides a prolonged shape has: one for a segment, twelve
// edges for a cube drawing, npts for another closed chain.
std::int64_t SideCount(Shape* s) {
  // ReadRecord uses the result as an exclusive upper bound: a segment accepts side 0 alone, a cube
  // 0 to 11.
  if (IsSegment(s)) return 1;
  if (s->IsKindOf(ShapeKind::Cube)) return 12;
  return s->npts;
}

}  // namespace

void Prolonger::Constructor() {
  SelectOperation::Constructor();
  colsep = true;
  OpId = OperationCode::Prolonger;
  if (Globals::wnd) Globals::wnd->PointerPolyg();
}

std::string Prolonger::GetName() { return Dictionnaires::Lookup("Prolonger"); }

void Prolonger::EndOperation() {
  SelectOperation::EndOperation();
  BiP = nullptr;
  Dr = nullptr;
  taken_.reset();
}

// --- Candidates

Shape* Prolonger::GetShape(const BasicPoint& p) {
  Operation::GetShape(p);
  if (!Visible || Visible->count() == 0) return nullptr;
  // Runs from the last entry down because RemoveObject shortens the list: a removal then shifts
  // only entries already looked at.
  for (std::int64_t i = Visible->count() - 1; i >= 0; --i) {
    Shape* s = Visible->item(i);
    std::int64_t k = -1;
    bool drop = s->IsKindOf(ShapeKind::Bande) || s->IsKindOf(ShapeKind::Secteur) || !s->ValidSegment(p, k);
    if (!drop && s->IsKindOf(ShapeKind::Lacet)) {
      // prol may be shorter than the number of sides, since MarkSide grows it only as far as the
      // side it marks; a side past its end counts as not prolonged.
      const auto& prol = static_cast<Lacet*>(s)->prol;
      if (k >= 0 && static_cast<std::size_t>(k) < prol.size() && prol[static_cast<std::size_t>(k)]) drop = true;
      const std::int64_t under = s->PointOnSide(p);
      if (!s->IsKindOf(ShapeKind::Cube) && under != -1 && Curved(s, under)) drop = true;
    }
    if (drop) Visible->RemoveObject(s);
  }
  nobj = Visible->count();
  // Rebuilt after the removals so that entry i holds the side under p of the shape at place i in
  // Visible. cot is read from it at iobj, the same place as the shape returned.
  index.assign(static_cast<std::size_t>(nobj), 0);
  iobj = 0;
  for (std::int64_t i = 0; i < nobj; ++i) {
    Shape* s = Visible->item(i);
    index[static_cast<std::size_t>(i)] = IsSegment(s) ? 0 : s->PointOnSide(p);
  }
  if (nobj == 0) return nullptr;
  cot = index[static_cast<std::size_t>(iobj)];
  return Visible->item(iobj);
}

void Prolonger::GetSide() {
  if (!BiP) return;
  // The cube has to be tested first: it also passes as a Lacet, and the rule used there, side k
  // running from vertex k to the next, does not hold for its inner edges.
  if (auto* cube = dynamic_cast<Cube*>(BiP)) {
    // The edge keeps its own number; the line runs between its two ends.
    std::int64_t i = first_, j = jbip;
    cube->GetiBipjBip(cot, i, j);
    ibip = cot;
    first_ = i;
    jbip = j;
  } else if (BiP->IsKindOf(ShapeKind::Lacet)) {
    ibip = cot;
    // The last side closes the chain: with npts 4, side 3 runs from vertex 3 to (3 + 1) % 4 = 0.
    // The test on npts avoids a modulo by zero.
    jbip = BiP->npts != 0 ? (cot + 1) % BiP->npts : cot + 1;
    first_ = ibip;
  } else if (BiP->IsKindOf(ShapeKind::Droite)) {
    ibip = 0;
    jbip = 1;
    first_ = 0;
  }
}

void Prolonger::Paint(Graphics& g) {
  using Dictionnaires::Lookup;
  Shape* s = CurrentHighlightedShape;
  if (!Visible || !s) {
    display = Lookup("Choose") + Lookup("asegment") + Lookup("ou") + Lookup("asideofpoly");
  } else {
    paint(g);
    if (s->IsKindOf(ShapeKind::Lacet)) {
      s->Paintside(g, cot, 2, Globals::Config ? Globals::Config->HighlightColor : Couleur(Globals::red()));
      const bool arc = !s->IsKindOf(ShapeKind::Cube) && Curved(s, cot);
      display = Lookup(arc ? "thisarc" : "thissideofpoly") + "?";
    } else {
      display = Lookup("thissegment") + "?";
    }
  }
  Help(g, display);
}

// --- The prolongation

void Prolonger::DoOperation() {
  WindContent* doc = Globals::CurrentContent;
  BiP = CurrentHighlightedShape;
  if (!BiP || !Objects) return;
  if (doc && !doc->MacroCreation && BiP->Fig) {
    Entry.Deleting(BiP->Fig);
    // Shared ownership keeps the figure alive once the document's list lets go of it; BiP still
    // points to it while FileLine joins the line to it. It is released after the new figure has
    // been entered. During a macro's creation the figure stays in the list.
    taken_ = BiP->Fig->Shared();
    doc->TheFigs.RemoveFigure(BiP->Fig);
  }
  GetSide();
  const auto n = static_cast<std::int64_t>(BiP->Points.size());
  if (first_ < 0 || jbip < 0 || first_ >= n || jbip >= n) return;
  Dr = Objects->make<Droite>(BiP->Points[static_cast<std::size_t>(first_)], BiP->Points[static_cast<std::size_t>(jbip)],
                             std::int64_t{0});
  MarkSide(true);
  // The points must be on the line before FileLine runs, because it finds them among Dr's child
  // points.
  deplacerptssur();
  Dr->EndConstruction();
  Dr->SetConstructedBy(BiP, ConstructionCode::Prolongation);
  Dr->ConstructedBy->Data.emplace_back(ibip);
  FileLine();
  Entry.Created(Dr->Fig);
  taken_.reset();
}

void Prolonger::MarkSide(bool on) {
  auto* chain = dynamic_cast<Lacet*>(BiP);
  if (!chain || ibip < 0) return;
  // Marking side 3 on an empty list grows it to four entries, with 0 to 2 left false. Shapes that
  // are no Lacet, such as segments, carry no mark and have already returned.
  if (static_cast<std::size_t>(ibip) >= chain->prol.size()) chain->prol.resize(static_cast<std::size_t>(ibip) + 1, false);
  chain->prol[static_cast<std::size_t>(ibip)] = on;
}

void Prolonger::FileLine() {
  // The line joins the figure of the shape it prolongs (through their
  // common vertices) and of the moved points' other supports; then the
  // moved points are its points on a shape there.
  Dr->AddToFigure();
  Figure* F = Dr->Fig;
  if (!F) return;
  // Places 0 and 1 are the line's own ends, so the points lying on it start at 2.
  for (std::size_t k = 2; k < Dr->Childs.size(); ++k) {
    Point* c = Dr->Childs[k];
    if (!c) continue;
    c->Fig = F;
    F->PtsSur().addShape(c);
    // A subfigure receives the point only if it holds the line as well.
    for (std::int64_t i = 0; i < F->Subs.count(); ++i)
      if (Figure* sub = F->Subs.item(i); sub && sub->Shapes.GetPosition(Dr) != -1) sub->PtsSur().addShape(c);
  }
}

void Prolonger::deplacerptssur() {
  if (!BiP || !Dr) return;
  if (Objects) Objects->unselectAll();
  moved_.clear();
  // Goes downwards because taking a point off BiP can shorten its Childs; the test inside covers a
  // list that shrank by more than one. Stopping at npts leaves the vertices alone.
  for (std::int64_t k = static_cast<std::int64_t>(BiP->Childs.size()) - 1; k >= BiP->npts; --k) {
    if (k >= static_cast<std::int64_t>(BiP->Childs.size())) continue;
    Point* c = BiP->Childs[static_cast<std::size_t>(k)];
    if (!c || !c->PointSur()) continue;
    // Entry n of the point's supports, of Numside and of location describe the same shape. With
    // ibip 2, a point whose Numside entry for BiP is 1 lies on another side and stays there.
    const std::int64_t n = c->PointSur()->GetPosition(BiP);
    if (n == -1 || static_cast<std::size_t>(n) >= c->Numside().size() || c->Numside()[static_cast<std::size_t>(n)] != ibip)
      continue;
    // Taken before the calls below change the point's supports and place, and kept only if the
    // point really moves.
    const Moved was{c, n, k, c->Bpt, c->Invalid, c->location()[static_cast<std::size_t>(n)]};
    if (c->forme == 1) {
      c->RemovePointSur(BiP);
      c->PutOn(Dr);
    } else if (c->forme == 2) {
      // With two supports the other one is at 1 - n: BiP at 0 gives 1, BiP at 1 gives 0. It has to
      // be fetched before RemovePointSur changes the places.
      Shape* o = c->PointSur()->item(1 - n);
      // The crossing the point held on the side is free again.
      if (std::shared_ptr<Intersec> rec = c->GetInter()) rec->Handover(c);
      c->RemovePointSur(BiP);
      c->PutOn(Dr);
      c->permuterparam();
      c->adjustinter(Dr, o);
    } else {
      continue;
    }
    moved_.push_back(was);
  }
  // Points on parallels and perpendiculars sit where their line crosses Dr.
  for (std::size_t k = 2; k < Dr->Childs.size(); ++k) {
    Point* c = Dr->Childs[k];
    if (!c) continue;
    // A copy, so that the loop does not depend on the list staying unchanged while the point is
    // moved and put on Dr.
    const std::vector<Shape*> parents = c->parents;
    for (Shape* p : parents) {
      auto* d = dynamic_cast<Droite*>(p);
      if (!d || d == Dr || !d->isaparaperp()) continue;
      const BasicPoint w = d->constructbasis();
      BiBPoint along(d->FirstP(), d->FirstP() + w);
      double t1 = 0, t2 = 0;
      const std::optional<BasicPoint> q =
          along.BibInterdroites(BiBPoint(Dr->FirstP(), Dr->SecondP()), d->nextre, Dr->nextre, t1, t2);
      // Without a crossing this parent leaves the point where it is.
      if (!q) continue;
      c->Valider();
      c->MoveTo(*q);
      c->PutOn(Dr);
    }
  }
}

void Prolonger::replacerperp() {
  if (!BiP || !Dr) return;
  for (std::int64_t k = static_cast<std::int64_t>(Dr->Childs.size()) - 1; k >= Dr->npts; --k) {
    if (k >= static_cast<std::int64_t>(Dr->Childs.size())) continue;
    Point* c = Dr->Childs[static_cast<std::size_t>(k)];
    if (!c || !c->PointSur()) continue;
    const auto how = std::find_if(moved_.begin(), moved_.end(), [c](const Moved& m) { return m.point == c; });
    // Has to be worked out before the point leaves Dr, which changes the number of its supports.
    const bool crossing = c->forme == 2 && c->PointSur()->count() == 2;
    if (crossing)
      if (std::shared_ptr<Intersec> rec = c->GetInter()) rec->Handover(c);
    c->RemovePointSur(Dr);
    c->PutOn(BiP);
    std::int64_t m = c->PointSur()->GetPosition(BiP);
    if (m == -1) continue;
    if (crossing && c->PointSur()->count() == 2) {
      // Back in its place among the two supports, then in the record of
      // the side and the other shape.
      if (how != moved_.end() && how->rang != m) {
        c->permuterparam();
        m = how->rang;
      }
      c->EditRare().Numside[static_cast<std::size_t>(m)] = ibip;
      c->adjustinter(c->PointSur()->item(0), c->PointSur()->item(1));
      m = c->PointSur()->GetPosition(BiP);
    }
    if (m >= 0 && static_cast<std::size_t>(m) < c->Numside().size()) c->EditRare().Numside[static_cast<std::size_t>(m)] = ibip;
    // A first verdict from geometry: a point off the sides, or with a place outside 0 to 1 such as
    // 1.3, is invalid. For a point found in moved_ the recorded validity replaces it below.
    if (BiP->PointOnSide(c->Bpt) == -1) c->Invalider();
    if (m >= 0 && static_cast<std::size_t>(m) < c->location().size()) {
      const double t = c->location()[static_cast<std::size_t>(m)];
      if (t < 0 || t > 1) c->Invalider();
    }
    if (how == moved_.end()) continue;
    // Its place among the shape's points, its position and validity.
    auto& childs = BiP->Childs;
    // A point put back is filed last, so it is moved to its old place. Points were taken from the
    // highest place down, and this loop walks Dr's points from the last back, so lower places are
    // filled first: with 4 and 6 taken, 4 returns before 6 and both places come out right.
    const auto at = std::find(childs.begin(), childs.end(), c);
    if (at != childs.end() && how->child >= BiP->npts && how->child < static_cast<std::int64_t>(childs.size())) {
      childs.erase(at);
      childs.insert(childs.begin() + how->child, c);
    }
    c->MoveTo(how->at);
    if (how->location && m >= 0 && static_cast<std::size_t>(m) < c->location().size())
      c->EditRare().location[static_cast<std::size_t>(m)] = *how->location;
    if (how->invalid)
      c->Invalider();
    else
      c->Valider();
  }
}

// --- Records

XmlElement Prolonger::ToXML(XmlDocument& d) {
  XmlElement r = d.CreateElement(GetName());
  if (r.IsNull() || !BiP || !Dr) return r;
  // ReadRecord finds these children by position, so their order is part of the format: shape,
  // line, moved points.
  r.AppendChild(BiP->XMLPutInContainer(d));
  XmlElement line = Dr->XMLPutInContainer(d);
  line.SetAttribute("Ibip", ibip);
  r.AppendChild(line);
  XmlElement moved = d.CreateElement("Moved");
  for (const Moved& m : moved_) {
    XmlElement e = d.CreateElement("Point");
    e.SetAttribute("Id", m.point->id);
    e.SetAttribute("Rang", m.rang);
    e.SetAttribute("Child", m.child);
    e.SetAttribute("X", m.at.x);
    e.SetAttribute("Y", m.at.y);
    e.SetAttribute("Invalid", m.invalid ? 1 : 0);
    if (m.location) e.SetAttribute("Location", *m.location);
    moved.AppendChild(e);
  }
  r.AppendChild(moved);
  return r;
}

XmlElement Prolonger::ToMac(XmlDocument& d, XmlElement& step) {
  if (!Dr || step.IsNull()) return step;
  XmlElement id = Dr->XMLPutIdINContainer(d);
  if (!id.IsNull()) {
    id.AppendChild(Dr->XMLPutChildsInContainer(d));
    step.AppendChild(id);
  }
  XmlElement built = Dr->XMLPutConstructionInfoInContainer(d);
  if (!built.IsNull()) step.AppendChild(built);
  return step;
}

// Works on locals and sets the members only once the whole record has passed, so a refused record
// leaves the operation's state as it was.
bool Prolonger::ReadRecord(const XmlElement& R, bool lineExists) {
  const XmlElement A = records::ChildElement(R, 0);
  const XmlElement B = records::ChildElement(R, 1);
  if (!Objects || A.IsNull() || B.IsNull() || !B.HasAttribute("Ibip")) return false;
  Shape* shape = Objects->GetShape(records::Int(A, "Id"));
  if (!IsSegment(shape) && !(shape && shape->IsKindOf(ShapeKind::Lacet))) return false;
  const std::int64_t side = records::Int(B, "Ibip");
  if (side < 0 || side >= SideCount(shape)) return false;
  Shape* line = Objects->GetShape(records::Int(B, "Id"));
  // Undo needs the line to be there and to be a Droite; redo needs its identifier to be free,
  // since the line is about to be loaded under it.
  if (lineExists ? !dynamic_cast<Droite*>(line) : line != nullptr) return false;
  std::vector<Moved> moved;
  const XmlElement M = records::ChildElement(R, 2);
  // A record without a third child gives no elements here and is accepted with no moved points.
  for (const XmlElement& e : recordfields::Elements(M)) {
    auto* p = dynamic_cast<Point*>(Objects->GetShape(records::Int(e, "Id")));
    if (!p || !e.HasAttribute("X") || !e.HasAttribute("Y")) return false;
    const std::int64_t rang = records::Int(e, "Rang");
    if (rang < 0 || rang > 1) return false;
    std::optional<double> location;
    if (e.HasAttribute("Location")) location = Val(e.GetAttribute("Location"));
    if (location && !std::isfinite(*location)) return false;
    moved.push_back({p, rang, records::Int(e, "Child"), BasicPoint(Val(e.GetAttribute("X")), Val(e.GetAttribute("Y"))),
                     records::Int(e, "Invalid") == 1, location});
  }
  BiP = shape;
  ibip = side;
  cot = side;
  Dr = lineExists ? static_cast<Droite*>(line) : nullptr;
  moved_ = std::move(moved);
  return true;
}

void Prolonger::UndoOperation(const XmlElement& h) {
  WindContent* doc = Globals::CurrentContent;
  const XmlElement R = records::ChildElement(h, 0);
  if (!doc || !ReadRecord(R, true)) return;
  MarkSide(false);
  // The points have to be back on the shape before the line is deleted.
  replacerperp();
  // The line's crossings go with it.
  for (const std::shared_ptr<Intersec>& rec : doc->TheIntersecs.Find(Dr)) doc->TheIntersecs.RemoveObject(rec.get());
  Dr->Delete();
  records::PointsAsWritten(h, "Deleted_Figures", *Objects);
  records::ForgetFigures(h, "Deleted_Figures", *Objects);
  // The figures the step created go first, then those it took out return.
  ReDeleteCreatedFigures(h);
  ReCreateDeletedFigures(h);
}

void Prolonger::RedoOperation(const XmlElement& h) {
  const XmlElement R = records::ChildElement(h, 0);
  if (!ReadRecord(R, false)) return;
  // The line the undo deleted comes back with its identifier, its data
  // and its construction record, last in the drawing order as made.
  const XmlElement B = records::ChildElement(R, 1);
  Shape* line = nullptr;
  try {
    // The line is loaded from the record with its ends, so GetSide is not needed here. Loading and
    // reading the construction record may both throw, and either failure refuses the replay.
    line = Objects->XMLLoadObject(B);
    if (line) line->XMLReadConstructionInfo(B);
  } catch (const std::exception&) {
    records::Refuse();
    return;
  }
  Dr = dynamic_cast<Droite*>(line);
  if (!Dr) return;
  if (WindContent* doc = Globals::CurrentContent) doc->Addshape(Dr);
  MarkSide(true);
  // Clears moved_ and fills it again from the points as they stand now, replacing what ReadRecord
  // took from the record.
  deplacerptssur();
  // A replay files no figure: the recorded ones are read again.
  records::ForgetFigures(h, "Created_Figures", *Objects);
  ReDeleteDeletedFigures(h);
  ReCreateCreatedFigures(h);
}
