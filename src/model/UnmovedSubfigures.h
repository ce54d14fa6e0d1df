#pragma once
// The drag step's short way for a sub-figure none of whose points moved
// before its turn (FigureUnmoved.cpp): where its kind and members allow,
// its rule's state and the marks are set as its whole update would set
// them, and nothing is carried.
#include <cstdint>
#include <optional>

#include "geometry/BasicPoint.h"
#include "model/Figure.h"

class Point;

// The whole update of the similarity sub-figure f, taken the short way
// where it can be; none when f takes the whole update.  update numbers the
// updates of figures and sub-figures: what the short way keeps of the
// vertices serves only the update that directly follows a short way.
std::optional<bool> CarryUnmovedSubfigure(Figure& f, std::uint64_t update);
// Every update of a figure and of a sub-figure so far, counted: the short
// way keeps what it read of the vertices only while short ways follow each
// other.
inline std::uint64_t figureUpdates = 0;
// What every update of a sub-figure writes first: no fixed vertex counted,
// its start-overs not run out; the update's number.  Inline: each replay of
// a large figure's step starts so.
inline std::uint64_t BeginSubfigureUpdate(Figure& f) {
  f.NbUnModif() = 0;
  f.restartsexhausted = false;
  return ++figureUpdates;
}

// On unless turned off; only the test that compares the short way with the
// whole update turns it off.
void SetUnmovedSubfigureShortcut(bool on);
// Whether it is on; the quiet points of a sub-figure's general update
// (Figure::Updateshapes) are passed over under the same switch.
bool UnmovedSubfigureShortcut();
// The sub-figures that took the short way since the program started.
std::int64_t UnmovedSubfiguresShortened();
// A short way keeps what it read that a later step of the same drag may
// find unchanged, and then writes at once.  On unless turned off; only the
// test that compares the short way with the whole update turns it off.
void SetUnmovedSubfigureReplay(bool on);
// The short ways that wrote at once since the program started.
std::int64_t UnmovedSubfiguresReplayed();
// While one lives, the step under way is one that no later step follows
// (a trial move, put back at once): the short way keeps nothing for later
// steps, which would find its readings forgotten.
struct LoneStep {
  LoneStep();
  ~LoneStep();
  LoneStep(const LoneStep&) = delete;
  LoneStep& operator=(const LoneStep&) = delete;
};

// Where repositioncstedpoint puts p: a centre or a division point from its
// record; none leaves it where it is (PointUpdate.cpp).
std::optional<BasicPoint> ConstructedPlace(Point& p);
// A point's update is carrying its move on to others.
bool PointPropagationActive();
