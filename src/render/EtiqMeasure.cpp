// The measure a "*" label shows, in the document's units and decimals.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "platform/NumberText.h"
#include "render/Etiq.h"
#include "shapes/Bipoint.h"
#include "shapes/Droite.h"
#include "shapes/Lacet.h"
#include "shapes/Polygon.h"

namespace {

const char* const kNoMeasure = "-10000";

}  // namespace

std::string Etiq::arrondi2(double x) const {
  // A measure that is not a number (a point on a segment of length 0) is
  // no measure.
  if (!std::isfinite(x)) return kNoMeasure;
  // A document may ask for any count: beyond 15 decimals a double has no
  // more, and below 0 there is nothing to cut.
  const std::int64_t n = std::clamp<std::int64_t>(Globals::CurrentContent ? Globals::CurrentContent->ndec : 2, 0, 15);
  const bool negative = x < 0;
  const double a = std::fabs(x);
  const double p = std::pow(10.0, static_cast<double>(n));
  const double v = std::floor(a * p + 0.5) / p;
  if (!std::isfinite(v)) return kNoMeasure;
  const std::string t = Str(v);
  std::string whole, decimals;
  const std::size_t dot = t.find('.');
  if (dot == std::string::npos) {
    whole = t;
  } else if (dot == 0) {
    whole = "0";
  } else {
    whole = t.substr(0, dot);
    decimals = t.substr(dot + 1, static_cast<std::size_t>(n));
  }
  if (negative) whole = "-" + whole;
  return decimals.empty() ? whole : whole + "," + decimals;
}

std::string Etiq::calculmesure() {
  WindContent* doc = Globals::CurrentContent;
  if (!doc || !chape) return kNoMeasure;
  Shape& s = *chape;
  std::string text = kNoMeasure;

  if (auto* p = dynamic_cast<Point*>(&s)) {
    if (p->forme >= 2) {
      // The abscissa on the first line or polygon side under the point; a
      // point on fewer shapes replaces it below, so it is looked up only
      // here.
      const auto under = doc->TheObjects.findbipoint(p->Bpt);
      if (Shape* first = under->item(0)) {
        if (auto* b = dynamic_cast<Bipoint*>(first)) {
          text = arrondi2(p->Bpt.location(*b));
        } else if (first->IsKindOf(ShapeKind::Polygon)) {
          const std::int64_t k = first->PointOnSide(p->Bpt);
          if (k != -1)
            if (auto side = first->GetSide(k))
              if (auto* b = dynamic_cast<Bipoint*>(side.get())) text = arrondi2(p->Bpt.location(*b));
        }
      }
    } else if (p->forme == 0) {
      text.clear();
      const auto under = doc->TheObjects.findObject(p->Bpt);
      for (std::int64_t i = 0; i < under->count(); ++i)
        if (auto* g = dynamic_cast<Polygon*>(under->item(i))) {
          text = Str(p->indice(g));
          break;
        }
    } else if (p->forme == 1) {
      text = p->location().empty() ? std::string(kNoMeasure) : arrondi2(p->location()[0]);
    }
  }

  if (auto* d = dynamic_cast<Droite*>(&s)) {
    if (doc->SHUL == d) {
      text = "1";
    } else if (d->nextre == 2) {
      // A unit of length of 0 gives no measure, as for perimeters.
      if (doc->UL != 0) text = arrondi2(d->longueur() / doc->UL);
    } else {
      text = "\xC2\xA5";  // U+00A5, the infinity sign of the Symbol font
      TextFont("Symbol");
    }
  }

  if (s.IsKindOf(ShapeKind::Polygon) && doc->SHUL == &s && loc == doc->IcotUL) {
    text = "1";
  } else if (s.IsKindOf(ShapeKind::Lacet) && loc != -1) {
    if (doc->UL != 0) text = arrondi2(static_cast<Lacet&>(s).SideLength(loc) / doc->UL);
  } else if (s.IsKindOf(ShapeKind::Arc)) {
    // An opening is no signed quantity: a flipped arc turns the other way
    // and shows the same angle.
    const double degrees = std::round(std::fabs(s.ArcAngle) * 180 / std::numbers::pi);
    text = std::isfinite(degrees) ? Str(degrees) + "\xC2\xB0" : std::string(kNoMeasure);
  } else if (s.IsKindOf(ShapeKind::FreeCircle) && loc != -1 && doc->UL != 0) {
    text = arrondi2(2 * std::numbers::pi * s.GetRadius() / doc->UL);
  }

  if (loc == -1 && (s.IsKindOf(ShapeKind::Lacet) || (s.IsKindOf(ShapeKind::Circle) && !s.IsKindOf(ShapeKind::Arc)))) {
    // An area has no sign: a flipped shape turns the other way and covers
    // the same.
    if (doc->SHUA == &s) text = "1";
    else if (doc->UA != 0) text = arrondi2(std::fabs(s.aire() / doc->UA));
  }
  return text;
}
