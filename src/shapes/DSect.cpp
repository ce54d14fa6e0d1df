#include "shapes/DSect.h"

#include <cmath>

#include "model/ObjectsList.h"
#include "model/Point.h"

DSect::DSect(ObjectsList& list, Point* centre, Point* first, Point* second)
    : Shape(list, 3, 3), given_{centre, first, second} {
    narcs = 1;
}

void DSect::Init() {
    Shape::Init();
    for (Point* p : given_) {
        Points.push_back(p);
        SetPoint(p);
    }
    given_.clear();
    fam = 5;
    forme = 2;
    Liberte = 5;
    Ori = 1;
    updatecoord();
    if (coord && coord->Tab.size() >= 3) coord->curved[1] = 1;
    computeradius();
    computearcangle();
    EndConstruction();
}

bool DSect::IsKindOf(ShapeKind k) const {
    return k == ShapeKind::DSect || k == ShapeKind::Lacet || Shape::IsKindOf(k);
}

double DSect::computeangle(const BasicPoint& p) {
    if (!coord || coord->Tab.size() < 2) return 0;
    return coord->computeangle(p, Ori);
}

void DSect::computearcangle() {
    if (!coord || coord->Tab.size() < 3) return;
    // The arc stays centred on vertex 0.
    coord->centres[1] = coord->Tab[0];
    startangle = coord->startangle();
    endangle = coord->endangle();
    if (!drapori) Ori = coord->orientation();
    if (std::abs(endangle - startangle) > 0.4 && Ori != 0) drapori = true;
    ArcAngle = computeangle(coord->Tab[2]);
}

void DSect::ConstructShape() {
    Shape::ConstructShape();
    computeradius();
    computearcangle();
}

std::optional<BasicPoint> DSect::GetGravityCenter() {
    if (!coord || coord->Tab.size() < 3) return std::nullopt;
    return (coord->Tab[0] + coord->Tab[1] + coord->Tab[2]) / 3;
}

double DSect::GetRadius() {
    computeradius();
    return radius;
}

void DSect::computeradius() {
    if (npts < 2 || !coord || coord->Tab.size() < 2) return;
    // The arc side's centre is vertex 0.
    radius = coord->Tab[0].Distance(coord->Tab[1]);
}
