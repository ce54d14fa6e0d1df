// A figure list's hold on one figure, owning or watching, through every way
// a list copies, moves and overwrites it: each kind reads the figure while
// its owners keep it, a watcher reads none once they let it go, and only an
// owning hold keeps it alive.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/Figure.h"
#include "model/FigureRef.h"

namespace {

enum class Kind { Empty, Owns, Watches };

FigureRef Make(Kind k, const std::shared_ptr<Figure>& f) {
  switch (k) {
    case Kind::Owns:
      return FigureRef(f);
    case Kind::Watches:
      return FigureRef::Watching(f);
    default:
      return FigureRef();
  }
}

// What a hold of kind k on f reads while f's owners keep it.
void ExpectReads(const FigureRef& r, Kind k, const Figure* f, const std::string& where) {
  SCOPED_TRACE(where);
  const Figure* want = k == Kind::Empty ? nullptr : f;
  EXPECT_EQ(r.get(), want);
  EXPECT_EQ(r.lock().get(), want);
  EXPECT_EQ(static_cast<bool>(r), want != nullptr);
  EXPECT_EQ(r.owns(), k == Kind::Owns);
}

TEST(FigureRefTest, EveryKindReadsTheSameThroughCopiesMovesAndAssignments) {
  const std::vector<Kind> kinds{Kind::Empty, Kind::Owns, Kind::Watches};
  for (Kind from : kinds) {
    for (Kind onto : kinds) {
      const std::string name = std::to_string(static_cast<int>(from)) + " onto " + std::to_string(static_cast<int>(onto));
      auto f = Figure::Constructor();
      auto g = Figure::Constructor();
      const FigureRef a = Make(from, f);
      FigureRef copy(a);
      ExpectReads(copy, from, f.get(), name + ": copy");
      FigureRef moved(std::move(copy));
      ExpectReads(moved, from, f.get(), name + ": move");
      FigureRef assigned = Make(onto, g);
      assigned = a;
      ExpectReads(assigned, from, f.get(), name + ": copy assignment");
      FigureRef moveAssigned = Make(onto, g);
      moveAssigned = std::move(moved);
      ExpectReads(moveAssigned, from, f.get(), name + ": move assignment");
      ExpectReads(a, from, f.get(), name + ": the source");
      // g was held only by the overwritten references, which let it go.
      std::weak_ptr<Figure> gone = g;
      g.reset();
      EXPECT_TRUE(gone.expired()) << name;
      // f's only owners are now the owning holds among these.
      std::weak_ptr<Figure> kept = f;
      f.reset();
      EXPECT_EQ(kept.expired(), from != Kind::Owns) << name;
      if (from == Kind::Watches) {
        EXPECT_EQ(a.get(), nullptr) << name;
        EXPECT_EQ(assigned.get(), nullptr) << name;
        EXPECT_FALSE(moveAssigned.lock()) << name;
      }
    }
  }
}

TEST(FigureRefTest, AHoldAssignedToItselfKeepsItsFigure) {
  FigureRef self = FigureRef(Figure::Constructor());
  const Figure* f = self.get();
  self = self;
  EXPECT_EQ(self.get(), f);
  EXPECT_TRUE(self.owns());
}

}  // namespace
