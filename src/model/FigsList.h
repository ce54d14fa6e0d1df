#pragma once
// The ordered list of figures, without duplicates.  The document's TheFigs
// gives its figures their identifiers; a figure's Subs, constructedfigs and
// AssocFigs and the operations' lists are figure lists too.  A list also
// keeps the update order and precedence matrices of its last ordering and
// the (source, transformation, image) triples of its last search for image
// figures.
//
// Figures are shared.  An owning list (the document's TheFigs, a figure's
// Subs, the operations' lists) holds them by shared reference.  A list of
// links between figures (a figure's constructedfigs and AssocFigs) watches
// them without owning them: a figure it lists reads as none there once its
// owners let it go, so figures that list each other form no reference
// cycle.  A figure given by raw pointer is taken through its own shared
// reference: every figure is made shared (Figure::Constructor).
//
// Update order, precedence matrices and snapshots are matched with lists by
// position; every position read from them is checked against the list as it
// is now, so a list that changed size since is never read outside.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "geometry/BasicPoint.h"
#include "geometry/MatrixnD.h"
#include "geometry/Boxed.h"
#include "model/FigureRef.h"
#include "model/LazyVector.h"
#include "model/Liste.h"
#include "platform/XmlElement.h"

class Figure;
class Matrix;
class Point;
class Transformation;
class XmlDocument;

class FigsList : public Liste<Figure, FigureRef> {
public:
  enum Holding { Owns, Watches };
  FigsList() = default;
  explicit FigsList(Holding h) : watches_(h == Watches) {}

  // --- Fields.
  // The last identifier this list gave (only the document's list gives
  // any: it is kept with the ordering).
  std::int64_t& previdfig() { return order().previdfig; }
  std::int64_t previdfig() const { return order().previdfig; }
  // The ordering, image search and identifier counter of a list that is
  // updated (the document's, an operation's).  The many lists of figures (sub-figures,
  // links) never are, and pay one pointer for it: it is made on first use.
  struct Order {
    // Update order: positions in this list, in the order Update runs them.
    std::vector<std::int64_t> Index;
    // Precedence matrix of the list's figures, and the power the cycle test
    // stopped at; none until the first ordering of two figures or more.
    Boxed<MatrixnD> Mat;
    Boxed<MatrixnD> M1;
    // Every figure the last search for image figures reached.
    std::shared_ptr<FigsList> figs0;
    // The image triples: listebuts[i] is built from listesources[i] by
    // listetsf[i].  Always of one length.  A source that is gone is none
    // here: its image follows the transformation's support alone.
    std::vector<std::shared_ptr<Figure>> listesources;
    std::vector<Transformation*> listetsf;
    std::vector<std::shared_ptr<Figure>> listebuts;
    std::int64_t previdfig = 0;
  };
  std::vector<std::int64_t>& Index() { return order().Index; }
  const std::vector<std::int64_t>& Index() const { return order().Index; }
  Boxed<MatrixnD>& Mat() { return order().Mat; }
  const Boxed<MatrixnD>& Mat() const { return order().Mat; }
  Boxed<MatrixnD>& M1() { return order().M1; }
  const Boxed<MatrixnD>& M1() const { return order().M1; }
  std::shared_ptr<FigsList>& figs0() { return order().figs0; }
  const std::shared_ptr<FigsList>& figs0() const { return order().figs0; }
  std::vector<std::shared_ptr<Figure>>& listesources() { return order().listesources; }
  const std::vector<std::shared_ptr<Figure>>& listesources() const { return order().listesources; }
  std::vector<Transformation*>& listetsf() { return order().listetsf; }
  const std::vector<Transformation*>& listetsf() const { return order().listetsf; }
  std::vector<std::shared_ptr<Figure>>& listebuts() { return order().listebuts; }
  const std::vector<std::shared_ptr<Figure>>& listebuts() const { return order().listebuts; }

  // --- List operations.
  using Liste<Figure, FigureRef>::Concat;
  // Appends the figure when absent, held as this list holds its figures.
  void AddObject(const FigureRef& e) override;
  void concat(const FigureRef& e) override;
  // Appends the figure when absent; on the current document's figure list a
  // figure without identifier (-1) receives the next one, and each of its
  // sub-figures that names another parent raises "InconsistFigs".
  void AddObject(Figure* f);
  std::int64_t NewIdFig() { return ++previdfig(); }
  void SetIdFig(std::int64_t n) {
    if (n || order_) previdfig() = n;
  }
  Figure* item(std::int64_t i) const { return element(i); }
  // The first figure whose idfig is id; none when no figure has it.
  Figure* GetFigure(std::int64_t id) const;
  void RemoveFigure(Figure* f);
  // Removes every figure of l, taking l from its last position to its first.
  void RemoveFigures(const FigsList& l);
  // AddObject of every figure of l, first to last.
  void appendlist(const FigsList& l);
  // "FigsList{Figure 3,Figure 5,}".
  std::string getString() const;

  // --- Drag step: moves p to np, then updates every figure in the order of
  // Index; true when every figure followed and everything the step moved
  // keeps its promises (StepPromises).  Every figure is updated, also after
  // one failed.
  bool Update(Point* p, const BasicPoint& np);

  // --- Calls passed on to every figure, in list order.
  void cancelfixedpoints();
  void Canceltrace();
  void Enablechooseall();
  void enablemodifyall();
  void fx1cancel();
  void restructurer();
  void updatematrixduplicatedshapes(const Matrix& M);

  // --- Position snapshots.
  void save();
  void restore();
  void canceloldbpts();
  void updateoldM();

  // --- Moving whole figures.
  void Move(const Matrix& M);
  void movepoints(const Matrix& M);
  // Records the figures built from this list's figures by the document's
  // transformations, pass after pass.
  void creerlistesfigures();
  // Moves this list's figures by M, then every recorded image figure.
  void Bouger(const Matrix& M);

  // --- Merging.  Concat joins every figure of the list into a new figure
  // with identifier -1 (a list of one figure gives that figure); the
  // caller files it.  With growFirst, a first figure that nothing but this
  // list holds or names (no other owner, no links, no history entry naming
  // a figure) is grown in place instead, into what the new figure would be:
  // the caller has taken it out of the document's list and drops this list.
  std::shared_ptr<Figure> Concat(bool growFirst = false);
  // Whether growFirst is heeded; off only where a test compares a growth
  // with the new figure.
  static inline bool growInPlace = true;
  // Replaces the figures on the cycle that M1 marks, here and in the
  // document's TheFigs, by their merge.
  void fusionner();
  // On TheFigs: drops the lone-point figures whose point is a vertex of F.
  // F's vertices are filed in F (their Fig), as a merge leaves them.
  void optimize(Figure* F);
  // The construction records of this list's figures handed over to target.
  void adjustconstructioninfos(Figure* target);
  void adjustconstructedinfos(Figure* target);

  // --- Precedence order.
  bool Ordonner();
  void CreerMatricePrecedences(std::int64_t n);
  bool bouclesasupprimer(std::int64_t& k);
  void CreerIndex();
  void InsererIndex(std::int64_t j);

  // --- Undo-state elements of one point, created from doc and attached
  // nowhere.
  XmlElement InsertConstedPoints(Point* p, XmlDocument& doc);
  XmlElement InsertPointSurInState(Point* p, XmlDocument& doc);
  XmlElement InsertTrueParents(Point* p, XmlDocument& doc);

  // The dragged point of the running point drag (its guide when it has
  // one); none outside a point drag.  Its figure comes first in the order.
  static Point* DraggedPoint();

private:
  // e held the way this list holds its figures.
  FigureRef Held(const FigureRef& e) const;
  bool watches_ = false;
  Order& order() {
    if (!order_) order_.emplace();
    return *order_;
  }
  const Order& order() const {
    static const Order none;
    return order_ ? *order_ : none;
  }
  Boxed<Order> order_;
  // Inserts j before the first entry of Index that j precedes.
  void InsertByPrecedence(std::int64_t j);
};
