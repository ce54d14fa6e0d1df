#pragma once
// The drag step's short way for a sub-figure none of whose points moved
// before its turn (FigureUpdate.cpp): where its kind and members allow,
// its rule's state and the marks are set as its whole update would set
// them, and nothing is carried.
#include <cstdint>
#include <optional>

#include "geometry/BasicPoint.h"

class Point;

// On unless turned off; only the test that compares the short way with the
// whole update turns it off.
void SetUnmovedSubfigureShortcut(bool on);
// The sub-figures that took the short way since the program started.
std::int64_t UnmovedSubfiguresShortened();

// Where repositioncstedpoint puts p: a centre or a division point from its
// record; none leaves it where it is (PointUpdate.cpp).
std::optional<BasicPoint> ConstructedPlace(Point& p);
// A point's update is carrying its move on to others.
bool PointPropagationActive();
