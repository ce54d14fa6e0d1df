// The transformation object: its making, its queries, its upkeep when the
// support moves, and the links by which shapes are its images.
#include "transform/Transformation.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <variant>

#include "app/Debug.h"
#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "app/TracedException.h"
#include "document/WindContent.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/DeformationKinds.h"
#include "model/Figure.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "model/StepPromises.h"
#include "model/TransfosList.h"
#include "model/WalkGuard.h"
#include "operations/Identifier.h"
#include "operations/Modifier.h"
#include "operations/Retourner.h"
#include "platform/NumberText.h"
#include "platform/XmlElement.h"
#include "render/Tip.h"

Transformation::~Transformation() = default;

// The range test relies on the kinds from None to Shear being numbered without a gap; the four
// others are named because they are tested outside that range.
bool Transformation::KnownKind(std::int64_t t) {
  return (t >= None && t <= Shear) || t == HomothetyOfCentre || t == HomothetyOfPairs ||
         t == SimilarityOfCentre || t == SimilarityChained;
}

std::shared_ptr<Transformation> Transformation::Make(Shape* supp, std::int64_t type, std::int64_t index,
                                                     std::int64_t ori) {
  auto t = std::make_shared<Transformation>(type, supp, index, ori);
  // The map is computed before the document's list receives the object, so the list is never
  // handed one without its matrix. With no current document, the returned pointer is the caller's
  // to keep.
  t->Init();
  if (WindContent* doc = Globals::CurrentContent) doc->TheTransfos.AddObject(t);
  return t;
}

namespace {

// A whole attribute, cut toward zero; 0 when absent, not a number or out of
// range.
std::int64_t WholeAttribute(const XmlElement& e, std::string_view name) {
  const double v = std::trunc(Val(e.GetAttribute(std::string(name))));
  // Below 9.0e15, which is under 2^53, a double holds each whole number exactly and the cast
  // cannot overflow. Val may also give a value that is not finite, which is refused before the
  // cast.
  if (!std::isfinite(v) || std::fabs(v) > 9.0e15) return 0;
  return static_cast<std::int64_t>(v);
}

}  // namespace

std::shared_ptr<Transformation> Transformation::Make(Shape* supp, const XmlElement& e) {
  const std::int64_t ori = WholeAttribute(e, "Ori");
  auto t = Make(supp, WholeAttribute(e, "TsfType"), WholeAttribute(e, "Index"), ori);
  if (WholeAttribute(e, "Hid") == 1) t->Hidden2 = true;
  return t;
}

std::shared_ptr<Transformation> Transformation::Make(Shape* supp, const XmlElement& e,
                                                     std::vector<std::shared_ptr<Transformation>>& had) {
  const std::int64_t type = WholeAttribute(e, "TsfType"), index = WholeAttribute(e, "Index");
  const std::int64_t ori = WholeAttribute(e, "Ori");
  for (auto it = had.begin(); it != had.end(); ++it) {
    const std::shared_ptr<Transformation> t = *it;
    if (!t || t->supp != supp || t->type != type || t->index != index || t->ori != ori) continue;
    had.erase(it);
    t->Hidden2 = WholeAttribute(e, "Hid") == 1;
    return t;
  }
  return Make(supp, e);
}

void Transformation::Init() {
  if (type != None) {
    computematrix();
    // Starting both matrices equal means that no movement is recorded until the first Update.
    OldM = M;
  }
  // None and the kinds numbered from HalfTurn to AxialSymmetry get no Tip, so T may be null.
  if (type != None && (type < HalfTurn || type > AxialSymmetry)) T = std::make_shared<Tip>();
  setfpsp(supp);
}

// --- Queries

bool Transformation::Equal(const Transformation& t) const {
  if (type != t.type || supp != t.supp || index != t.index) return false;
  // Orientation is not compared for None: two such objects on the same support and index are equal
  // whatever their ori.
  return type == None || ori == t.ori;
}

std::int64_t Transformation::GetNum() { return supp ? supp->GetIndexTsf(this) : -1; }

std::string Transformation::GetType() {
  switch (type) {
  case Translation: return Dictionnaires::Lookup("Translation");
  case Rotation: return Dictionnaires::Lookup("Rotation");
  case HalfTurn: return Dictionnaires::Lookup("Demitour");
  case QuarterLeft: return Dictionnaires::Lookup("QuartG");
  case QuarterRight: return Dictionnaires::Lookup("QuartD");
  case AxialSymmetry: return Dictionnaires::Lookup("Symmetrieaxiale");
  case Homothety:
  case HomothetyOfCentre:
  case HomothetyOfPairs: return Dictionnaires::Lookup("Homothety");
  case Similarity:
  case SimilarityOfCentre:
  case SimilarityChained: return Dictionnaires::Lookup("Similitude");
  case Stretch: return Dictionnaires::Lookup("Etirement");
  case Displacement: return Dictionnaires::Lookup("Deplacement");
  case Shear: return Dictionnaires::Lookup("Cisaillement");
  default: return std::string();
  }
}

std::string Transformation::getString() { return GetType(); }

// --- Upkeep

void Transformation::Update() {
  if (type == None) return;
  setfpsp(supp);
  OldM = M;
  WindContent* doc = Globals::CurrentContent;
  const Operation* op = doc ? doc->CurrentOperation : nullptr;
  // A flip reflects the support: a quarter-turn about it then turns the
  // other way.  The flip moves the support more than once while it
  // reflects it once, so the swap is made once for each of its reflections.
  if (type == QuarterLeft || type == QuarterRight) {
    // A replayed flip is no current operation.
    const std::uint64_t r = op && op->Reflection() != 0 ? op->Reflection()
                            : doc && doc->isaundoredo ? Retourner::Running()
                                                      : 0;
    if (r != 0 && swappedFor_ != r) {
      type = type == QuarterLeft ? QuarterRight : QuarterLeft;
      swappedFor_ = r;
    }
  }
  computematrix();
  if (FixPt)
    if (const std::optional<BasicPoint> f = ComputeFixPt()) FixPt->MoveTo(*f);
  // A change of user coordinates moves every point once, the images' with
  // the others: placing them here as well would move them twice.
  if (WalkGuard<UserCoordWalk>::Active()) return;
  // A merge moves what is built on its points as its replay does: the
  // images of a map whose support moved follow at once.
  const bool follow = dynamic_cast<const Modifier*>(op) != nullptr || dynamic_cast<const Identifier*>(op) != nullptr;
  if (Globals::dret || follow || (doc && doc->isaundoredo)) ModifyImages();
}

std::optional<Matrix> Transformation::MapNow() {
  if (type == None || !supp) return std::nullopt;
  const std::uint64_t round = StepPromises::Asking();
  // Within one round of StepPromises the answer is computed once and reused, a missing map
  // included. Round 0 is never served from the stored answer, so such a call computes afresh.
  if (round != 0 && round == mapAsked_) return mapNow_;
  // computematrix writes into M, so the current map is set aside and put back below, also when the
  // computation throws. Callers can then compare the map to come with the one in force.
  const Matrix was = M;
  std::optional<Matrix> now;
  try {
    computematrix();
    if (!M.Null()) now = M;
  } catch (...) {
    // A support that cannot give the map gives none.
  }
  M = was;
  mapAsked_ = round;
  mapNow_ = now;
  return now;
}

bool Transformation::MapMoved() {
  const std::optional<Matrix> now = MapNow();
  // A support that gives no map now counts as not moved, while a null M counts as moved as soon as
  // a map can be had.
  return now && (M.Null() || !now->Equal(M));
}

bool Transformation::MapDefined() const {
  if (!supp) return true;
  const auto& v = supp->Points;
  // An absent point gives null, which the tests below take as no objection: false comes back only
  // for points that are present and too close or in line.
  auto at = [&v](std::size_t i) -> const BasicPoint* { return i < v.size() && v[i] ? &v[i]->Bpt : nullptr; };
  auto apart = [&](std::size_t i, std::size_t j) {
    const BasicPoint *a = at(i), *b = at(j);
    return !a || !b || a->Distance(*b) >= 0.01;
  };
  switch (type) {
  case Rotation:
  case AxialSymmetry:
  case Homothety:
  case HomothetyOfPairs:
  case HomothetyOfCentre:
  case Similarity:
  case SimilarityOfCentre:
  case SimilarityChained:
    // An arc's radius, a line's two points, the first pair of a homothety
    // or a similarity (on a chain of sides, the side's own points).
    return supp->IsKindOf(ShapeKind::Lacet) && !supp->IsKindOf(ShapeKind::Polyqcq) &&
                   (type == Rotation || type == AxialSymmetry)
               ? true
               : apart(0, 1);
  // A displacement needs two directions, one from each pair of points, so neither pair may
  // coincide.
  case Displacement: return apart(0, 1) && apart(3, 2);
  case Stretch:
  case Shear: {
    const BasicPoint *a = at(0), *b = at(1), *c = at(2), *d = at(3);
    // The map is refused when point 0 is in line with points 1 and 3, or with points 1 and 2.
    return !a || !b || !c || !d || (!a->alignes(*b, *d) && !a->alignes(*b, *c));
  }
  default: return true;
  }
}

std::optional<double> Transformation::TurnOf(const Matrix& m) const {
  switch (type) {
  case Rotation:
  case Homothety:
  case HomothetyOfPairs:
  case Similarity:
  case SimilarityOfCentre:
  case SimilarityChained:
  case Displacement:
    if (m.Null()) return std::nullopt;
    // A homothety of one centre may turn by a half turn through a ratio of
    // 0, which no direction of its support gives.
    if (type == Homothety && supp && supp->Points.size() >= 4 && supp->Points[3] == supp->Points[0])
      return std::nullopt;
    // The angle is that of v1 alone, so its length does not matter: (0, 3) gives pi/2, and (-2,
    // 0), as from a negative ratio, gives pi.
    return std::atan2(m.v1.y, m.v1.x);
  default: return std::nullopt;
  }
}

std::optional<double> Transformation::SingularSide() const {
  // At least four points are required though only 0, 1 and 3 are read, the same three that
  // MapDefined first tests for alignment.
  if ((type != Stretch && type != Shear) || !supp || supp->Points.size() < 4) return std::nullopt;
  const auto& v = supp->Points;
  if (!v[0] || !v[1] || !v[3]) return std::nullopt;
  return (v[1]->Bpt - v[0]->Bpt).Vect(v[3]->Bpt - v[0]->Bpt);
}

void Transformation::FollowMovedSupports(std::size_t& first) {
  // Held by reference and read by index, since the updates below can lengthen the list, which
  // would make iterators invalid.
  const std::vector<StepPromises::Move>& moves = StepPromises::Noted();
  std::vector<Shape*> supports;
  // An update places images, whose moves are read in turn; each map that
  // moves is brought up to date, so this ends once none does.  The bound
  // stops a support whose images move it.
  for (int pass = 0; pass < 16 && first < moves.size(); ++pass) {
    supports.clear();
    // first belongs to the caller and moves past each entry read, so a later call goes on from
    // there instead of following the same moves again.
    for (; first < moves.size(); ++first) {
      Point* p = moves[first].point;
      // A moved point can carry transformations itself and also be a vertex of shapes that carry
      // some. The index test leaves out parents of which it is not a vertex.
      if (p->tsfi() && p->tsfi()->count() > 0) supports.push_back(p);
      for (Shape* s : p->parents)
        if (s && s->tsfi() && s->tsfi()->count() > 0 && s->GetIndexPoint(p) != -1) supports.push_back(s);
    }
    // Several moved vertices can name the same support. unique drops only neighbouring duplicates,
    // so the sort has to come first; the order by address has no other meaning.
    std::sort(supports.begin(), supports.end());
    supports.erase(std::unique(supports.begin(), supports.end()), supports.end());
    for (Shape* s : supports)
      for (std::int64_t i = 0; i < s->tsfi()->count(); ++i)
        if (Transformation* t = s->tsfi()->item(i); t && t->MapMoved()) t->Update();
  }
}

void Transformation::restore() {
  setfpsp(supp);
  computematrix();
  // Unlike Update, this copies the matrix after computing it, so OldM and M are equal and the
  // restored state shows no movement. The images are then placed without condition.
  OldM = M;
  ModifyImages();
}

// --- Construction links of images

void Transformation::setconstructioninfos(Shape* s1, Shape* s2) {
  // The links between shapes come first, then those between their figures. RelinkImage uses the
  // second half alone, when only the figure has changed.
  setconstructioninfos1(s1, s2);
  setconstructioninfos2(s1, s2);
}

void Transformation::setconstructioninfos1(Shape* s1, Shape* s2) {
  if (!s1 || !s2) throw std::invalid_argument("an image link without its source or image");
  s2->SetConstructedBy(s1, ConstructionCode::Image);
  // Data belongs to the link just made by SetConstructedBy, so the transformation is added after
  // it. It tells which map produced the image.
  s2->ConstructedBy->Data.emplace_back(this);
  // An image follows its map, not a rule of its own: the kind its element
  // is read with.
  s2->Auto = DeformationKind::Standard;
  if (s2->IsKindOf(ShapeKind::Point)) {
    // A point has no vertices to link, so it ends here with no freedom of its own.
    s2->Liberte = 0;
    return;
  }
  // Each vertex is tied to the source vertex of the same index, so an image must keep its source's
  // vertex order. Only the first npts points are linked.
  for (std::int64_t k = 0; k < s2->npts; ++k) {
    const auto i = static_cast<std::size_t>(k);
    if (i >= s2->Points.size() || i >= s1->Points.size() || !s2->Points[i] || !s1->Points[i])
      throw std::out_of_range("an image has a vertex its source does not have");
    Point* v = s2->Points[i];
    v->SetConstructedBy(s1->Points[i], ConstructionCode::Image);
    v->ConstructedBy->Data.emplace_back(this);
    v->Auto = DeformationKind::Standard;
    v->Liberte = 0;
  }
}

void Transformation::setconstructioninfos2(Shape* s1, Shape* s2) {
  try {
    // A shape without a figure has nothing to link at this level; such a pair is passed over,
    // whereas setconstructioninfos1 throws on a missing shape.
    if (!s1 || !s2 || !s1->Fig || !s2->Fig) return;
    s2->Fig->SetConstructedBy(s1->Fig, this);
    updateconstructioninfos(s2);
  } catch (...) {
    Debug trace;
    trace.setMethod("Transformation", "setconstructioninfos2");
    trace.setVariable("s1", s1);
    trace.setVariable("s2", s2);
    RethrowWithTrace(trace.getString());
  }
}

void Transformation::removeconstructioninfos(Shape* s) {
  if (!s || !s->ConstructedBy) return;
  if (!s->IsKindOf(ShapeKind::Point))
    for (std::int64_t k = 0; k < s->npts && k < static_cast<std::int64_t>(s->Childs.size()); ++k) {
      Point* c = s->Childs[static_cast<std::size_t>(k)];
      if (!c || !c->ConstructedBy) continue;
      // A vertex that stays (another image holds it, or it was made before
      // s) stays the image it is.
      if (c->id < s->id ||
          std::any_of(c->parents.begin(), c->parents.end(), [s](const Shape* h) { return h && h != s; }))
        continue;
      if (Shape* from = c->ConstructedBy->Shape) from->RemoveConstructedShape(c);
      c->ConstructedBy.reset();
    }
  Figure* own = s->Fig;
  if (own) {
    const bool shared = std::any_of(Constructedshapes.begin(), Constructedshapes.end(),
                                    [&](const Shape* o) { return o && o != s && o->Fig == own; });
    if (!shared) removefigconstructioninfos(s);
  }
  Shape* src = s->ConstructedBy->Shape;
  if (Figure* F = src ? src->Fig : nullptr; F && own && F->HasLinkState()) {
    bool kept = false;
    const std::int64_t skip = F->Shapes.GetPosition(src);
    for (std::int64_t i = 0; i < F->Shapes.count() && !kept; ++i) {
      if (i == skip) continue;
      Shape* other = F->Shapes.item(i);
      if (!other) continue;
      for (Shape* e : other->ConstructedShapes)
        if (e && e->ConstructedBy && e->ConstructedBy->Oper == ConstructionCode::Image && e->Fig == own) {
          kept = true;
          break;
        }
    }
    if (!kept) F->constructedfigs().RemoveFigure(own);
  }
  if (src) src->RemoveConstructedShape(s);
  Constructedshapes.erase(std::remove(Constructedshapes.begin(), Constructedshapes.end(), s), Constructedshapes.end());
}

void Transformation::removefigconstructioninfos(Shape* s) {
  if (s && s->Fig) constructedfigs.RemoveFigure(s->Fig);
}

void Transformation::updateconstructioninfos(Shape* s) {
  if (!s) return;
  const bool listed = std::find(Constructedshapes.begin(), Constructedshapes.end(), s) != Constructedshapes.end();
  // A vertex of a listed image follows that image: it is not listed itself.
  bool vertexOfListed = false;
  if (auto* p = dynamic_cast<Point*>(s))
    for (Shape* h : p->parents)
      if (h && h->GetIndexPoint(p) != -1 &&
          std::find(Constructedshapes.begin(), Constructedshapes.end(), h) != Constructedshapes.end()) {
        vertexOfListed = true;
        break;
      }
  if (!listed && !vertexOfListed) Constructedshapes.push_back(s);
  // The figure is recorded even when s is not added to the list, as for a vertex of a listed
  // image.
  updatefigconstructioninfos(s);
}

void Transformation::RelinkImage(Shape* image, Figure* left) {
  if (!image || !image->ConstructedBy) return;
  Shape* src = image->ConstructedBy->Shape;
  Figure* from = src ? src->Fig : nullptr;
  // Tells whether another image of this transformation remains in the figure being left, in which
  // case the links of that figure must stay.
  const bool holds = std::any_of(Constructedshapes.begin(), Constructedshapes.end(),
                                 [&](const Shape* s) { return s && s->Fig == left; });
  if (left && left != image->Fig && !holds) {
    constructedfigs.RemoveFigure(left);
    if (from) {
      left->removeconstructedby(from, this);
      // Another transformation may still link the two figures. Only when no remaining entry of
      // left names from as its source does from drop left.
      bool linked = false;
      if (left->HasLinkState())
        for (const FigConstructioninfo& info : left->Constructioninfos()) linked = linked || info.Source() == from;
      if (!linked) from->constructedfigs().RemoveFigure(left);
    }
  }
  // Reached whether or not an old figure was cleared, so the present figure is linked in each
  // case; a null src is ignored there.
  setconstructioninfos2(src, image);
}

void Transformation::updatefigconstructioninfos(Shape* s) {
  if (s) constructedfigs.AddObject(s->Fig);
}
