#include "shapes/Bipoint.h"

#include <stdexcept>

#include "model/ObjectsList.h"
#include "model/Point.h"

Bipoint::Bipoint(ObjectsList& list, Point* first, Point* second) : Shape(list, 2, 2) {
    fam = 1;
    forme = -1;
    Points.push_back(first);
    Points.push_back(second);
}

void Bipoint::Init() {
    Shape::Init();
    SetPoint(Points[0]);
    SetPoint(Points[1]);
    EndConstruction();
    if (objects) objects->Optimize();
}

bool Bipoint::IsKindOf(ShapeKind k) const { return k == ShapeKind::Bipoint || Shape::IsKindOf(k); }

std::string Bipoint::GetType() { return "BiPoint"; }

const BasicPoint& Bipoint::FirstP() const {
    if (Points.size() < 1 || !Points[0]) throw std::out_of_range("Bipoint without its first point");
    return Points[0]->Bpt;
}

const BasicPoint& Bipoint::SecondP() const {
    if (Points.size() < 2 || !Points[1]) throw std::out_of_range("Bipoint without its second point");
    return Points[1]->Bpt;
}
