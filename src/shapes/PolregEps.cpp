// The EPS definition of a regular polygon.
#include "model/Point.h"
#include "platform/NumberText.h"
#include "platform/TextJoin.h"
#include "shapes/Polreg.h"

std::string Polreg::makedefeps() {
    const BasicPoint G = GetGravityCenter().value_or(BasicPoint(0, 0));
    return Join({"[  [", Str(G.x), " ", Str(G.y), "]", Points.at(0)->etiquet(), " ", Str(npts), "]"});
}
