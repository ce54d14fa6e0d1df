#pragma once
// Filing the shapes of a document being read into the figures the document
// stored (ObjectsList::XMLLireIdFigs): File(s, n) leaves the figures
// exactly as s->AddToFigure(TheFigs.GetFigure(n), n) leaves them, at the
// cost of s rather than of the figure it joins.
//
// AddToFigure(F, n) builds a new figure from F and s, files all of F's
// vertices again and compares every pair of F's sub-figures, so that the
// large figure of a document costs the cube of its size.  Here F grows in
// place, and the filing keeps, for each figure it grew: the vertices
// already filed and the points lying on a shape or built from one, which
// sub-figures hold each point and shape, and which sub-figures changed
// since they were last compared with the others.  The next shape then costs
// its own points and the sub-figures that share points with its own.  Two
// sub-figures that share too few points to include one another are not
// compared at all.
//
// The document's figure list and the grown figures' sub-figures are put in
// order by Finish (at the latest when the filing ends); until then nothing
// else may read or change the document's figures.  The cheap path takes a
// document whose figure list is empty when the filing starts and shapes
// that are in no figure yet, each of whose points is in no figure or in
// the one it joins.  Anything else ends it: the lists are put in order and
// that shape and every later one are filed by AddToFigure itself.
//
// One more case stays on the cheap path: a point already listed by a
// figure of the filing, though not among its shapes or vertices (a point
// built from a shape, or lying on one), filed under a number no figure has
// yet: AddToFigure gives it a figure of its own, taking it and its filed
// points from the figure that lists them.  That figure still lists them;
// its next growth, as the merge of AddToFigure does, takes them back, and
// a shape filed after that with one of them goes by AddToFigure.
#include <cstdint>
#include <memory>
#include <vector>

#include "model/KeyTable.h"

class Figure;
struct FusionKept;
class Point;
class Shape;
class WindContent;

class FigureFiling {
public:
  explicit FigureFiling(WindContent& doc);
  ~FigureFiling();
  FigureFiling(const FigureFiling&) = delete;
  FigureFiling& operator=(const FigureFiling&) = delete;

  // What doc.TheFigs.GetFigure(n) answers as the filing stands.
  Figure* GetFigure(std::int64_t n);
  // s->AddToFigure(GetFigure(n), n).
  void File(Shape* s, std::int64_t n);
  // Puts the figure list and the sub-figures in order; later shapes are
  // filed by AddToFigure.  Due before anything else reads or changes the
  // document's figures.
  void Finish();
  // Whether the figures are still grown in place (no shape has needed
  // AddToFigure).
  bool InPlace() const { return fast_; }

  // F.fusionnerinclusions(), comparing only the pairs of sub-figures that
  // share enough points to include one another.  from: a figure whose
  // sub-figures lead F's; what its last merge kept is taken over, and
  // only the sub-figures that changed since are compared again.
  static void FuseInclusions(Figure& F, Figure* from = nullptr);

private:
  friend struct ::FusionKept;
  struct Sub;
  struct Grown;

  // Figure::FiledPoints of the shape being filed, in lists kept from one
  // shape to the next.
  struct Filed {
    std::vector<Shape*> somm, sur, consted;
    void Take(Shape* s);
  };

  // Whether s, whose points filed_ holds, grows F in place (or starts a
  // figure of its own when F is null).
  bool Takes(Shape* s, Figure* F) const;
  // Whether s is such a point, to be filed apart.
  bool TakesApart(Shape* s) const;
  void StartApart(Shape* s, std::int64_t n);
  void Start(Shape* s, std::int64_t n);
  void Grow(Figure& F, Shape* s, std::int64_t n);
  Grown& Adopt(Figure& F);
  void Stamp(Figure* f);

  WindContent& doc_;
  bool fast_ = true;
  Filed filed_;
  // The figures made, in the list's order once each stamp is sorted.
  struct Entry {
    Figure* figure;
    std::uint64_t stamp;
  };
  std::vector<Entry> order_;
  KeyTable<std::uint32_t> orderOf_;
  KeyTable<Figure*> byId_;
  std::vector<std::unique_ptr<Grown>> grown_;
  KeyTable<std::uint32_t> grownOf_;
  // Points taken into figures of their own from a figure that lists
  // them, by that figure, until its next growth; and those that growth
  // took back.
  KeyTable<std::uint32_t> takenOf_;
  std::vector<std::vector<Shape*>> taken_;
  KeyTable<bool> takenBack_;
  std::uint64_t clock_ = 0;
};
