// The figure update of a drag step: the driver that runs every sub-figure's
// rule in update order, the two rules that bypass the kinds, and the
// put-back of a point to its position before the step.
#include <cmath>
#include <unordered_set>

#include "app/Debug.h"
#include "app/Globals.h"
#include "app/TracedException.h"
#include "document/WindContent.h"
#include "model/Figure.h"
#include "model/Point.h"
#include "model/Shape.h"

namespace {

bool Usable(const std::optional<Matrix>& M) { return M && !M->Null(); }

// The deepest nesting of one sub-figure's rules: every legitimate start-over
// follows a put-back, so a chain never goes deeper than the vertices it can
// put back.
std::int64_t NestingBound(const Figure& f) { return std::max<std::int64_t>(f.Somm.count(), 4) + 2; }

}  // namespace

Figure::RuleEntry::RuleEntry(Figure& f) : fig(f) {
  ok = ++fig.updatedepth <= NestingBound(fig) && !fig.restartsexhausted;
  if (!ok) fig.restartsexhausted = true;
}

Figure::RuleEntry::~RuleEntry() { --fig.updatedepth; }

bool Figure::update1(Point* p) {
  if (!p) return false;
  pointmobile = p;
  listersubfigs(p);
  // The order as listed now: a rule that merges or re-lists sub-figures
  // does not change the walk in progress.
  const std::vector<std::int64_t> order = Rang;
  WindContent* doc = Globals::CurrentContent;
  bool result = true;
  for (std::int64_t k : order) {
    Figure* f = Subs.item(k);
    if (!f) continue;
    if (doc && doc->drapaff) {
      result = f->Modifaffine();
    } else if (doc && doc->drapeucli) {
      result = f->ModifEucli();
    } else {
      const bool ok = f->subfigupdate();
      result = ok && result;
    }
  }
  return result;
}

bool Figure::subfigupdate() {
  std::optional<Matrix> M;
  try {
    NbUnModif = 0;
    restartsexhausted = false;
    // A rule that ran out of start-overs leaves the sub-figure as the
    // snapshot had it, and the step fails.
    const auto exhausted = [this] {
      if (!restartsexhausted) return false;
      restartsexhausted = false;
      Restore();
      return true;
    };
    switch (Auto) {
      case -1:
        return false;
      case 0:
        if (!standard()) {
          QQupdateshapes();
          return true;
        }
        M = AutosimUpdate();
        if (Usable(M) && std::abs(M->det() - 1) > 0.01) M = Matrix(1.0);
        break;
      case 1:
        M = AutosimUpdate();
        break;
      case 2:
        M = Autoaffupdate();
        break;
      case 3:
        M = autospeupdate();
        break;
      case 4:
        QQupdateshapes();
        return true;
      case 5:
        if (!autotrapupdate()) {
          exhausted();
          return false;
        }
        if (exhausted()) return false;
        EndTrapUpdateshapes();
        return true;
      case 6:
        M = autoprppupdate();
        break;
      default:
        break;
    }
    if (exhausted()) return false;
    if (!Usable(M)) {
      if (Auto >= 1 && Auto <= 3) {
        tobereconstructed = true;
        return true;
      }
      QQupdateshapes();
      return true;
    }
    if (tobereconstructed) reconstruct();
    updatesomm(*M);
    UpdatePtsSur(*M);
    updateptsconsted(*M);
    Updateshapes(*M);
    if (tobereconstructed) {
      tobereconstructed = false;
      return true;
    }
    return checksimaff(*M);
  } catch (...) {
    Debug trace;
    trace.setMethod("Figure", "subfigupdate");
    trace.setVariable("M", M);
    trace.setVariable("auto", Auto);
    trace.setVariable("standard", standard());
    RethrowWithTrace(trace.getString());
  }
}

bool Figure::standard() {
  for (std::int64_t i = 0; i < Shapes.count(); ++i)
    if (Shape* s = Shapes.item(i); s && s->std) return true;
  return false;
}

bool Figure::Modifaffine() {
  const std::optional<Matrix> M = Autoaffupdate();
  restartsexhausted = false;
  if (!Usable(M)) return true;
  updatesomm(*M);
  Updateshapes(*M);
  return checksimaff(*M);
}

bool Figure::ModifEucli() {
  const std::optional<Matrix> M = AutosimUpdate();
  restartsexhausted = false;
  if (!Usable(M)) return false;
  updatesomm(*M);
  Updateshapes(*M);
  return checksimaff(*M);
}

bool Figure::replacerpoint(Point* p) {
  if (!p) return false;
  Point* dragged = Supfig ? Supfig->pointmobile : pointmobile;
  if (p->forme != 1 || !p->Modified || p->unmodifiable || p == dragged) return false;
  unmodify(p);
  return true;
}

void Figure::unmodify(Point* p) {
  if (!p) return;
  // The points built from p are put back by their own figures, down the
  // constructions; a cycle of constructions is walked once.
  static std::unordered_set<Point*>* walked = nullptr;
  std::unordered_set<Point*> mine;
  struct Walk {
    bool outer;
    ~Walk() {
      if (outer) walked = nullptr;
    }
  } walk{walked == nullptr};
  if (walk.outer) walked = &mine;
  if (!walked->insert(p).second) return;
  // A point without a saved position stays where it is.
  BasicPoint oldpos = p->Bpt;
  BasicPoint newpos;
  getoldnewpos(p, oldpos, newpos);
  p->Modified = false;
  p->MoveTo(oldpos);
  const std::vector<Shape*> built = p->ConstructedShapes;
  for (Shape* c : built) {
    auto* q = dynamic_cast<Point*>(c);
    if (q && q->Fig) q->Fig->unmodify(q);
  }
}
