// A label's place next to its shape, its drawing and frame, and its box
// from the character metrics.
#include <algorithm>
#include <cmath>
#include <optional>

#include "app/Globals.h"
#include "geometry/TriBPoint.h"
#include "model/Point.h"
#include "platform/Graphics.h"
#include "platform/NumberText.h"
#include "platform/Utf8.h"
#include "render/CustomCanvas1.h"
#include "render/Etiq.h"
#include "shapes/Arc.h"
#include "shapes/Bande.h"
#include "shapes/Cube.h"
#include "transform/RetTimer.h"

namespace {

// The position of vertex i of s; none for a vertex s does not have.  The
// side a label names comes from a document, so it is checked like an index.
std::optional<BasicPoint> Vertex(const Shape& s, std::int64_t i) {
  if (i < 0 || i >= static_cast<std::int64_t>(s.Points.size())) return std::nullopt;
  const Point* p = s.Points[static_cast<std::size_t>(i)];
  if (!p) return std::nullopt;
  return p->Bpt;
}

std::optional<BasicPoint> Middle(const std::optional<BasicPoint>& p, const std::optional<BasicPoint>& q) {
  if (!p || !q) return std::nullopt;
  return (*p + *q) / 2;
}

// The two ends of the part of a closed chain of sides that side k names:
// the first of the rules that applies, or none.
struct Ends {
  bool applies = false;
  std::optional<BasicPoint> p, q;
};

Ends ChainEnds(Shape& s, std::int64_t k) {
  Ends e;
  if (k == -1) return e;
  if (s.IsKindOf(ShapeKind::Bande)) {
    e.applies = true;
    e.p = Vertex(s, 2 * k);
    if (k == 0) e.q = Vertex(s, 1);
    else if (e.p) e.q = static_cast<Bande&>(s).Point3();
  } else if (s.IsKindOf(ShapeKind::Secteur)) {
    e.applies = true;
    e.p = Vertex(s, 0);
    e.q = Vertex(s, k);
  } else if (s.IsKindOf(ShapeKind::Lacet)) {
    e.applies = true;
    e.p = Vertex(s, k);
    e.q = Vertex(s, s.npts != 0 ? (k + 1) % s.npts : k + 1);
  }
  return e;
}

}  // namespace

void Etiq::SetPosition() {
  if (!chape) return;
  Shape& s = *chape;
  const std::int64_t k = loc;
  if (s.IsKindOf(ShapeKind::Cube)) {
    // Rule of the cube first: an edge beyond the last keeps its place, a
    // fixed one too.
    if (k > 6) return;
    std::optional<BasicPoint> p = Vertex(s, k), q;
    switch (static_cast<Cube&>(s).tr) {
      case 0: q = Vertex(s, (k + 1) % 6); break;
      case 1: q = Vertex(s, 6); break;
      case 2: q = Vertex(s, 7); break;
      default: break;
    }
    // A whole cube, or an edge without its two vertices, has no place.
    if (!p || !q) {
      Position.reset();
      return;
    }
    Position = fixe ? BasicPoint(0, 0) : (*p + *q) / 2;
    return;
  }
  const Ends ends = ChainEnds(s, k);
  if (ends.applies && !(ends.p && ends.q)) {
    Position.reset();
    return;
  }
  if (s.IsKindOf(ShapeKind::Repere) || fixe) {
    Position = BasicPoint(0, 0);
  } else if (ends.applies) {
    Position = Middle(ends.p, ends.q);
  } else if (s.IsKindOf(ShapeKind::FreeCircle) && k != -1) {
    Position = Vertex(s, 1);
  } else if (s.IsKindOf(ShapeKind::Arc) && k != -1) {
    const auto* arc = dynamic_cast<const TriBPoint*>(s.coord.get());
    if (arc && arc->Tab.size() >= 3) {
      // The measure of a marked angle stands on the angle's bisector, just
      // past its mark, whichever way the sides turn: the sense is its ends'
      // own, whatever the arc's orientation still says during a move.
      const bool mark = static_cast<const Arc&>(s).MarksAngle();
      const std::int64_t sense = mark && arc->orientation() != 0 ? arc->orientation() : s.Ori;
      Position = arc->Subdiv(sense, 2, 1);
      const BasicPoint out = *Position - arc->Tab[0];
      const double len = std::hypot(out.x, out.y);
      if (mark && len > 0) {
        const double away = Globals::can && Globals::can->scaling > 0 ? 18 / Globals::can->scaling : 0.45;
        Position = *Position + out * (away / len);
      }
    } else {
      Position.reset();
    }
  } else {
    Position = s.GetGravityCenter();
  }
}

void Etiq::MouseCorrection(const BasicPoint& p) { correction = p - Position.value_or(BasicPoint(0, 0)); }

BasicPoint Etiq::DrawnPosition() const {
  const BasicPoint p = Position.value_or(BasicPoint(0, 0)) + correction;
  if (Globals::can) {
    if (auto q = Globals::can->transform(p)) return *q;
  }
  return p;
}

void Etiq::Paint(Graphics& g) {
  if (Text() == "*" && dynamic_cast<const RetTimer*>(Globals::dret.get())) return;
  if (!Position || !chape) return;
  truepos = DrawnPosition();
  TextSize(20);
  Scale(1);
  TextFont(chape->IsKindOf(ShapeKind::Point) ? "Times-Italic" : "Helvetica");
  const std::string own = Text();
  if (own == "%") Text(Str(chape->id));
  else if (own == "*") Text(calculmesure());
  g.DrawObject(*this, truepos.x, truepos.y);
  Text(own);
}

void Etiq::Highlight() {
  if (!Re) return;
  if (Globals::Config) Re->BorderColor(Globals::Config->HighlightColor.col);
  Re->BorderWidth(2);
}

void Etiq::Unhighlight() {
  if (!Re) return;
  Re->BorderColor(Color(0));
  Re->BorderWidth(1);
}

void Etiq::pssize() {
  psw = psh = psp = 0;
  const std::string& s = Text();
  for (std::size_t i = 0; i < s.size();) {
    // A byte that starts no character has a code above 127 with no entry.
    std::size_t n = 1;
    std::int64_t c = utf8::Decode(s, i, n);
    i += n;
    // The accented a's and the c cedilla are measured as their plain letter.
    if (c >= 224 && c <= 229) c = 97;
    else if (c == 231) c = 99;
    double w = 0, h = 0, d = 0;
    Globals::TMBI(c, w, h, d);
    psw += w;
    psh = std::max(psh, h);
    psp = std::max(psp, d);
  }
}

BiBPoint Etiq::ComputeBoundingBox() {
  pssize();
  // Measured at the box's own size, which stays out of the label: what the
  // label holds is what the painting leaves there, so that a document opened
  // and saved unchanged is written as it was read.
  const double size = chape && chape->IsKindOf(ShapeKind::Point) ? 20 : 30;
  psw *= size;
  psp *= size;
  psh *= size;
  truepos = DrawnPosition();
  return BiBPoint(BasicPoint(truepos.x - psw / 2, truepos.y + psp), BasicPoint(truepos.x + psw / 2, truepos.y - psh));
}
