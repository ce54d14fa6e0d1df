#pragma once
// The angle functions of the global module.
#include "geometry/BasicPoint.h"

namespace Globals {

// The polar angle of the vector from p to q, in [0, 2pi).
double Getangle(const BasicPoint& p, const BasicPoint& q);
// The angle at the vertex q swept counter-clockwise from the ray q->p to the
// ray q->r, in [0, 2pi).
double amplitude(const BasicPoint& p, const BasicPoint& q, const BasicPoint& r);
// a brought into [0, 2pi) by whole turns.  A value that is not finite comes
// back as it is.
double gNormalize(double a);

}  // namespace Globals
