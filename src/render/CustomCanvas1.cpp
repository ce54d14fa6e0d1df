#include "render/CustomCanvas1.h"

#include <cmath>

#include "app/Globals.h"
#include "document/WindContent.h"
#include "shapes/Repere.h"

void CustomCanvas1::SetView(const BasicPoint& origine, const BasicPoint& Idx, const BasicPoint& Idy) {
  CTM = Matrix(Idx, Idy, origine);
  INVCTM = CTM->inv();
  computescaling();
  SetMagneticDist();
  calculcoins();
}

void CustomCanvas1::Setrepere(Repere& R) {
  Rep = &R;
  SetView(R.origine, R.Idx, R.Idy);
}

std::optional<BasicPoint> CustomCanvas1::transform(const BasicPoint& p) const {
  if (!CTM) return std::nullopt;
  return *CTM * p;
}

std::optional<BasicPoint> CustomCanvas1::itransform(const BasicPoint& p) const {
  if (!INVCTM) return std::nullopt;
  return *INVCTM * p;
}

std::optional<BasicPoint> CustomCanvas1::dtransform(const BasicPoint& v) const {
  if (!CTM) return std::nullopt;
  const double x = std::round(1000 * v.x) / 1000;
  const double y = std::round(1000 * v.y) / 1000;
  return CTM->v1 * x + CTM->v2 * y;
}

std::optional<BasicPoint> CustomCanvas1::idtransform(const BasicPoint& v) const {
  if (!INVCTM) return std::nullopt;
  return INVCTM->v1 * v.x + INVCTM->v2 * v.y;
}

void CustomCanvas1::computescaling() { scaling = CTM ? std::sqrt(std::fabs(CTM->det())) : 0; }

void CustomCanvas1::SetMagneticDist() {
  const double pixels = Globals::Config ? Globals::Config->MagneticDist : 8;
  MagneticDist = std::fabs(pixels / scaling);
}

void CustomCanvas1::calculcoins() {
  if (!INVCTM) return;
  csg = *itransform(BasicPoint(0, 0));
  csd = *itransform(BasicPoint(Width, 0));
  cig = *itransform(BasicPoint(0, Height));
  cid = *itransform(BasicPoint(Width, Height));
}

void CustomCanvas1::drawzone(const BasicPoint& q) {
  if (Globals::CurrentContent && Globals::CurrentContent->CurrentOperation) zone = q;
}
