#pragma once
// A group of shapes that deform together.  One class serves for a top-level
// figure and for its sub-figures: a top-level figure holds its sub-figures
// in Subs, each pointing back through Supfig; a sub-figure holds none.
// Every shape and point of a figure names the top-level figure in its Fig.
//
// Ownership: figures are made only by the Constructor factories, as shared
// references.  Their owners are the document's figure list (and its store of
// kept figures), the tree (Subs) and the operations' figure lists; the way
// back up (Supfig, Shape::Fig) is plain.  The links between figures built
// from one another own nothing: a source watches its images
// (constructedfigs), an image its source (FigConstructioninfo::sourcefig),
// and AssocFigs the figures tied to this one, so that figures naming each
// other, or themselves, form no reference cycle.
//
// The precedence data (Mat, MP, Sommes, Rang) and the snapshot and
// fixed-vertex lists index the figure's lists by position; they are only
// valid until those lists change, and every reader checks its indices.
//
// Most figures of a document are never ordered, dragged or linked and hold
// no point on a shape: that state and those lists are kept in parts made on
// first use.  Each is reached by a member function of the old member's
// name; a call on a non-const figure makes the part, so code that only reads
// goes through a const figure (or asks HasWorkState and the like first).
//
// `auto` is a C++ keyword: the deformation kind is the field Auto, as on
// shapes.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "geometry/BasicPoint.h"
#include "geometry/BiBPoint.h"
#include "geometry/Matrix.h"
#include "geometry/MatrixnD.h"
#include "geometry/Boxed.h"
#include "model/FigConstructioninfo.h"
#include "model/FigsList.h"
#include "model/LazyVector.h"
#include "model/ObjectsList.h"
#include "model/OnDemand.h"
#include "model/PointsList.h"
#include "model/WalkGuard.h"

class Operation;
class Point;
class Shape;
class TransfosList;
class Transformation;
class XmlElement;

// The precedence pairs' keys of a figure's sub-figures, kept from one
// ordering of the figure to the next (PrecedencePairs.cpp).
struct PrecedenceKept;
struct PrecedenceKeptDrop {
  void operator()(PrecedenceKept* k) const;
};
// What the merge of a figure's included sub-figures found (FigureFiling.cpp).
struct FusionKept;
struct FusionKeptDrop {
  void operator()(FusionKept* k) const;
};

class Figure : public std::enable_shared_from_this<Figure> {
protected:
  // Only the factories below make one, so that no figure exists that no
  // shared reference owns (a list could not keep it).  A derived class
  // takes the token in its constructors and is made by Make.
  class Made {
    Made() = default;
    friend class Figure;
  };

public:
  // An empty figure, in no list, without identifier.
  explicit Figure(Made);
  Figure(const Figure&) = delete;
  Figure& operator=(const Figure&) = delete;
  virtual ~Figure();

  // --- Constructors.  They give shared figures, which lists can hold.
  // An empty figure.
  static std::shared_ptr<Figure> Constructor();
  // A figure taking over g: g itself as its only sub-figure when g is a
  // sub-figure, else g's sub-figures; then g's shapes and points, which all
  // name the new figure.  g keeps its own lists.
  static std::shared_ptr<Figure> Constructor(Figure* g);
  // A top-level figure of one sub-figure holding s and its filed points,
  // with s's kind.  s and its points name the new figure.
  static std::shared_ptr<Figure> Constructor(Shape* s);
  // An empty figure of a class derived from Figure.
  template <class T, class... Args>
  static std::shared_ptr<T> Make(Args&&... args) {
    return std::make_shared<T>(Made(), std::forward<Args>(args)...);
  }

  // --- Links.  Only figures built by transformations, or from which some
  // are built, fill them: they are made on first use and kept, as the
  // ordering state below.
  struct LinkState {
    // Nil until listerassociatedfigures first runs; a list of links.
    std::unique_ptr<FigsList> AssocFigs;
    // The figures built from this one: links, owned elsewhere.
    FigsList constructedfigs{FigsList::Watches};
    LazyVector<FigConstructioninfo> Constructioninfos;
    FigsList figsimages;
    LazyVector<std::int64_t> ListeSupportsTsf;
  };
  bool HasLinkState() const { return parts_ && parts_->links; }
// A field of a part made on first use, read and written as the member it
// was: name() gives it, making the part unless the figure is const.
#define FIGURE_PART_FIELD(part, Type, name) \
  Type& name() { return part().name; } \
  Type const& name() const { return part().name; }
#define FIGURE_LINK_FIELD(Type, name) FIGURE_PART_FIELD(links, Type, name)
  FIGURE_LINK_FIELD(std::unique_ptr<FigsList>, AssocFigs)
  FIGURE_LINK_FIELD(FigsList, constructedfigs)
  FIGURE_LINK_FIELD(LazyVector<FigConstructioninfo>, Constructioninfos)
  FIGURE_LINK_FIELD(FigsList, figsimages)
  FIGURE_LINK_FIELD(LazyVector<std::int64_t>, ListeSupportsTsf)
#undef FIGURE_LINK_FIELD

  // --- Identity (the kind, Auto, is kept with the flags below).
  // -1 until the document's figure list gives one.
  std::int64_t idfig = -1;

  // --- Members
  ObjectsList Shapes;
  PointsList Somm;
  // The constructed points and the points on shapes, which only some
  // shapes have: both lists are made on first use and kept; a const figure
  // without them reads two empty lists.
  struct PointLists {
    PointLists();
    PointsList PtsConsted;
    PointsList PtsSur;
  };
  bool HasPointLists() const { return parts_ && parts_->points; }
  FIGURE_PART_FIELD(points, PointsList, PtsConsted)
  FIGURE_PART_FIELD(points, PointsList, PtsSur)

  // --- Tree
  FigsList Subs;
  Figure* Supfig = nullptr;
  // The number of the last merge that took this figure among the
  // sub-figures of the figure it made (a fresh number per merge), so that
  // each is taken once.
  std::uint64_t takenMark = 0;

  // --- Ordering, snapshot and drag state.  A figure needs it only while
  // it is ordered, snapshotted or dragged, which most figures of a document
  // never are: it is made on first use and kept.  A const figure without it
  // reads the values a fresh one holds.
  struct WorkState {
    // Precedence and update order, by positions in Subs.
    Boxed<MatrixnD> Mat;
    Boxed<MatrixnD> M1;
    // MP[k]: Mat to the power k + 1; a null power after the first is kept
    // as an empty matrix (nc 0).
    LazyVector<MatrixnD> MP;
    // Sommes[k][l]: the sum of column l of MP[k].
    LazyVector<std::vector<double>> Sommes;
    LazyVector<std::int64_t> Rang;

    // Snapshot, by positions in Somm, PtsConsted and PtsSur.
    LazyVector<BasicPoint> Oldbpts;
    LazyVector<BasicPoint> oldptscsted;
    LazyVector<BasicPoint> oldptssur;
    LazyVector<BasicPoint> oldcentres;
    LazyVector<std::int64_t> invalidpts;
    LazyVector<std::int64_t> invalidptscsted;
    LazyVector<std::int64_t> invalidptssur;
    // Where each point on shapes sat on its supports, by positions in PtsSur.
    struct Seat {
      LazyVector<double> location;
      LazyVector<std::int64_t> Numside;
      // A crossing held its cell of its pair's record.
      bool held = false;
    };
    LazyVector<Seat> oldseats;

    // The last move, the identity until one.
    Matrix Mmove{1.0};

    // Drag and fixed vertices, by positions in Somm.
    Point* pointmobile = nullptr;
    LazyVector<std::int64_t> ListPtsModifs;
    std::int64_t NbModif = 0;
    LazyVector<std::int64_t> ListSommSur;
    LazyVector<std::int64_t> PointsFixes;
    std::int64_t NbUnModif = 0;
    LazyVector<std::int64_t> nff;
    LazyVector<std::int64_t> ptfx0;
    std::int64_t fx1 = 0;
    std::int64_t fx2 = 0;

    // The sub-figure of a point's own figure, as Save found it while the
    // drag's readings hold (drag::ReadingsGeneration); none for any other.
    Figure* pairSub = nullptr;
    std::uint64_t pairReadings = 0;
  };
  // Whether the state was made, for callers that would only clear it.
  bool HasWorkState() const { return static_cast<bool>(work_); }
#define FIGURE_WORK_FIELD(Type, name) FIGURE_PART_FIELD(work, Type, name)
  FIGURE_WORK_FIELD(Boxed<MatrixnD>, Mat)
  FIGURE_WORK_FIELD(Boxed<MatrixnD>, M1)
  FIGURE_WORK_FIELD(LazyVector<MatrixnD>, MP)
  FIGURE_WORK_FIELD(LazyVector<std::vector<double>>, Sommes)
  FIGURE_WORK_FIELD(LazyVector<std::int64_t>, Rang)
  FIGURE_WORK_FIELD(LazyVector<BasicPoint>, Oldbpts)
  FIGURE_WORK_FIELD(LazyVector<BasicPoint>, oldptscsted)
  FIGURE_WORK_FIELD(LazyVector<BasicPoint>, oldptssur)
  FIGURE_WORK_FIELD(LazyVector<BasicPoint>, oldcentres)
  FIGURE_WORK_FIELD(LazyVector<std::int64_t>, invalidpts)
  FIGURE_WORK_FIELD(LazyVector<std::int64_t>, invalidptscsted)
  FIGURE_WORK_FIELD(LazyVector<std::int64_t>, invalidptssur)
  FIGURE_WORK_FIELD(LazyVector<WorkState::Seat>, oldseats)
  FIGURE_WORK_FIELD(Matrix, Mmove)
  FIGURE_WORK_FIELD(Point*, pointmobile)
  FIGURE_WORK_FIELD(LazyVector<std::int64_t>, ListPtsModifs)
  FIGURE_WORK_FIELD(std::int64_t, NbModif)
  FIGURE_WORK_FIELD(LazyVector<std::int64_t>, ListSommSur)
  FIGURE_WORK_FIELD(LazyVector<std::int64_t>, PointsFixes)
  FIGURE_WORK_FIELD(std::int64_t, NbUnModif)
  FIGURE_WORK_FIELD(LazyVector<std::int64_t>, nff)
  FIGURE_WORK_FIELD(LazyVector<std::int64_t>, ptfx0)
  FIGURE_WORK_FIELD(std::int64_t, fx1)
  FIGURE_WORK_FIELD(std::int64_t, fx2)
#undef FIGURE_WORK_FIELD
#undef FIGURE_PART_FIELD

  // The kind: -1 none, 0 standard, 1 similarity, 2 affine, 3 special,
  // 4 general, 5 trapezoid, 6 parallel/perpendicular.  Beside the flags,
  // so that every figure is a word smaller; a kind is one of a few.
  std::int16_t Auto = 0;
  // A shape's kind as the figure keeps it: a kind read from a file beyond
  // that range stays an unknown kind rather than wrapping into a known one.
  void TakeKind(std::int64_t kind) {
    Auto = static_cast<std::int16_t>(std::clamp<std::int64_t>(kind, INT16_MIN, INT16_MAX));
  }
  bool tobereconstructed = false;
  // The rules that put a vertex back and start over nest their calls; the
  // nesting is bounded, and a sub-figure whose rule reaches the bound gets
  // no map, its snapshot back and a failed step (restartsexhausted).
  bool restartsexhausted = false;
  // Of the links and of the move, kept with the other flags.
  bool chosen = false;
  bool Modified = false;
  bool invalid = false;
  // One nested entry into a rule of the figure; ok is false past the bound.
  struct RuleEntry {
    explicit RuleEntry(Figure& f);
    WalkGuard<RuleEntry> walk;
    bool ok = false;
  };

  // --- Filing and small queries
  // Files s's points: s itself (a point) or its vertices into Somm, the
  // points lying on s into PtsSur, its centre-like constructed points into
  // PtsConsted; each names this figure.  s itself is not added to Shapes.
  virtual void InsererPoints(Shape* s);
  // The points InsererPoints(s) files, in its order: into Somm, PtsSur and
  // PtsConsted (before the lists' own checks).
  static void FiledPoints(Shape* s, std::vector<Shape*>& somm, std::vector<Shape*>& sur,
                          std::vector<Shape*>& consted);
  // The only shape when it is a point; else none.
  virtual Point* IsaPoint();
  virtual bool isempty();
  // The number of shapes having p as a vertex.
  virtual std::int64_t NbShapes(Point* p);
  virtual void constructshapes();

  // --- Deformation kind of the sub-figure f, from its shapes.  The
  // receiver takes no part.
  virtual void AdapterAutos(Figure* f);

  // --- Common points
  virtual std::int64_t NbTrueSommCommuns(Figure* b);
  virtual std::int64_t NbSommCommuns(Figure* b);
  virtual std::int64_t NbPtsCommuns(Figure* b);
  virtual std::int64_t NbSubFig(Point* p);

  // --- Precedence between sub-figures
  // True when this sub-figure must be re-solved before g: by its points,
  // by the precedence of a shape of this one over one of g's, or by their
  // kinds, unless a line or an arc decides first.  (The parts in turn, for
  // a search that finds the shapes' pairs without asking every one.)
  virtual bool precede(Figure* g);
  // The line's and the arc's cases, which override the others: no value
  // when neither holds.
  std::optional<bool> PrecedesByLines(Figure* g);
  bool PrecedesByPoints(Figure* g);
  bool PrecedesByShapes(Figure* g);
  bool PrecedesByKinds(Figure* g);
  virtual bool HasPointOnConstructedShape(Figure* g);

  // --- Precedence matrix and cycle merging
  virtual void ListerPrecedences();
  virtual void CreerMatricePrecedences(std::int64_t n);
  virtual void bouclesasupprimer();
  virtual bool SupprimerBoucles(std::int64_t k);
  // Merges the listed sub-figures into the first; the first entry leaves
  // the list.
  virtual void FusionnerSubfigs(std::vector<std::int64_t>& list);

  // --- Update order
  virtual void listersubfigs(Point* p);
  virtual void ChoixSubfig(Point* p, std::int64_t& w);
  // Sub-figure k of `order` moved up, still after every sub-figure its
  // points, shapes or lines depend on (the kinds alone do not hold it), to
  // just before sub-figure `before`, or with -1 the first one that shares
  // a vertex with it: that one then follows where k puts the vertex rather
  // than holding it where it stood.  False when no such one that k does
  // not depend on goes before k.
  bool PlaceEarlier(std::int64_t k, std::vector<std::int64_t>& order, std::int64_t before = -1);
  virtual void InsertPreceding(std::int64_t a);
  virtual std::int64_t GetRang(std::int64_t a);
  virtual bool OKToInsert(std::int64_t a);
  virtual bool HasCommonPointWithPreceding(std::int64_t n);

  // --- Alignment test of a drag step
  virtual bool alignement();

  // --- Regrouping after deletions; files the resulting figures in the
  // current document's figure list.
  virtual void restructurer();

  // --- Merging of sub-figures (the receiver is the parent)
  virtual void concat1(Figure* a, Figure* b, std::int64_t n);
  virtual bool fusionsubfigs(Figure* a, Figure* b);
  // What fusionsubfigs(a, b) does to a and b, without the parent's list:
  // which of them the other absorbed, so that it leaves the parent.
  enum class SubFusion { None, FirstLeaves, SecondLeaves };
  static SubFusion FuseSubfigs(Figure* a, Figure* b);
  virtual void fusionnerinclusions();
  virtual void fusionnerautosimaff();

  // --- Tests for moves and constructions
  virtual bool isafigprp(Shape*& sh);
  virtual bool figduplicateorcut(Shape*& sh);
  virtual bool containsmaccstedshapewithoutinitobjects();
  virtual void Detectertsf();

  // --- Construction links between figures
  virtual void SetConstructedBy(Figure* f, Transformation* tsf);
  virtual void removeconstructedby(Figure* f, Transformation* tsf);
  virtual void setfigconstructioninfos();
  virtual std::unique_ptr<TransfosList> gettransfosto();

  // --- Associated figures
  virtual void addconstructedfigs(FigsList& list, Shape* s);
  virtual std::unique_ptr<FigsList> associerfigs();
  virtual void listerassociatedfigures();

  // --- Calls passed on to the figure's shapes and points (FigsList*.cpp).
  virtual void Canceltrace();
  virtual void enablemodifyall();
  virtual void invalider();
  virtual void valider();

  // --- Position snapshot of the figure and of its sub-figures.
  virtual void Save();
  // The start of this figure's own snapshot, as Save makes it: the invalid
  // lists emptied; then false, the rest left, when a snapshot is in hand,
  // else the lists of built points, points on shapes, seats and centres
  // emptied for the snapshot to fill.
  bool BeginSnapshot();
  virtual void Restore();
  virtual void Restorebpt();
  virtual void RestoreLab();
  virtual void Restoretsf();
  virtual void canceloldbpts();
  virtual void updatemacconstructedshapes();
  virtual void updateoldM();
  // oldpos := p's position at the snapshot when p is a vertex, a point on
  // shapes or a constructed point of this figure (left as passed
  // otherwise); newpos := its position now.
  virtual void getoldnewpos(Point* p, BasicPoint& oldpos, BasicPoint& newpos);

  // --- Moving the whole figure by an affine map.
  virtual void Move(const Matrix& M);
  virtual void Movepoints(const Matrix& M);

  // --- Whether the operation op may move the figure.
  virtual bool PossibleDrag(Operation* op);
  // The same for a motion described by its kind (Operation::MotionKind)
  // and, for a turn, the point whose own position is its centre.
  virtual bool PossibleDrag(int motion, const Point* turnCentre);

  // --- Magnetism of a slid figure.
  virtual std::int64_t Magnetisme(BasicPoint& position, Shape*& attracted, Shape*& attracting,
                                  Shape*& second);
  virtual std::int64_t GridMagnetism(BasicPoint& position, Point*& vertex);
  virtual void lierpoint(Point* p);

  // --- Undo state: a "Figure" element appended to container, and the
  // restore from one.
  virtual void createState(XmlElement& container);
  virtual void RestoreInit(const XmlElement& element);
  // Whether the restore can read element: every point element it reads
  // (as far as element and the figure's lists both go) has its "X" and "Y"
  // written as numbers.  An undo restores no figure from a state that does
  // not read.
  bool StateFits(const XmlElement& element) const;

  // --- Auto-update of a drag step (FigureUpdate*.cpp).  A rule answers a
  // map, or none; a map whose Null() is true counts as none.
  // Re-solves the figure after p moved; true when every sub-figure followed.
  virtual bool update1(Point* p);
  virtual bool subfigupdate();
  virtual bool standard();
  virtual bool Modifaffine();
  virtual bool ModifEucli();
  virtual bool replacerpoint(Point* p);
  virtual void unmodify(Point* p);
  // Applying a sub-figure's map.
  virtual void updatesomm(const Matrix& M);
  virtual bool UpdatePtsSur(const Matrix& M);
  virtual void updateptsconsted(const Matrix& M);
  virtual void Updateshapes(const Matrix& M);
  virtual void Updateshapes();
  virtual bool checksimaff(const Matrix& M);
  virtual void updatematrixduplicatedshapes(const Matrix& M);
  // General update and default map.
  virtual void QQupdateshapes();
  virtual void EndQQupdateshapes();
  virtual void reconstruct();
  virtual std::optional<Matrix> DefaultMatrix();
  // Fixed vertices.
  virtual void CancelfixedPoints();
  virtual void Choixpointsfixes();
  virtual void classementptsfix(std::int64_t v);
  virtual void fx1cancel();
  virtual void Phase0choixpointsfixes();
  virtual void Phase1choixpointsfixes();
  virtual void Phase2choixpointsfixes();
  // Moved and attached vertices.
  virtual std::int64_t NbPtsModif();
  virtual std::int64_t NbPtsModifSurDr();
  virtual std::int64_t NbSommSur();
  virtual std::int64_t NbSommSur(std::int64_t k);
  virtual std::int64_t NbSommSur(std::int64_t k1, std::int64_t k2);
  virtual std::int64_t NbSommSur(std::int64_t k1, std::int64_t k2, std::int64_t k3);
  // The rules of the kinds.
  virtual std::optional<Matrix> AutosimUpdate();
  virtual std::optional<Matrix> Autosimupdate1();
  virtual std::optional<Matrix> Autosimupdate2();
  virtual std::optional<Matrix> autosimupdate3();
  virtual std::optional<Matrix> Autoaffupdate();
  virtual std::optional<Matrix> autoaffupdate1();
  virtual std::optional<Matrix> Autoaffupdate2();
  virtual std::optional<Matrix> AutoAffUpDate2Bis(Shape* sh1, Shape* sh2, Point* P, Point* Q, Point* S1,
                                                  Point* S2);
  virtual std::optional<Matrix> Autoaffupdate3();
  virtual std::optional<Matrix> autoaffupdate4();
  virtual std::optional<Matrix> autoprppupdate();
  virtual std::optional<Matrix> autospeupdate();
  virtual std::optional<Matrix> autospeupdate1();
  virtual std::optional<Matrix> autospeupdate2();
  virtual std::optional<Matrix> autospeupdate3();
  virtual std::optional<Matrix> autospeupdate4();
  virtual bool autotrapupdate();
  virtual bool autotrapupdate1();
  virtual bool autotrapupdate2();
  virtual bool autotrapupdate3();
  virtual bool autotrapupdate4();
  virtual void EndTrapUpdateshapes();

  // The union of the boxes of its vertices, points on shapes, constructed
  // points and the labels of its shapes, canvas pixels.
  BiBPoint ComputeBoundingBox();

  // A text naming the figure, for error traces.
  virtual std::string getString();

  // Back to what a new figure holds, but for its member lists, sub-figures,
  // links and kept filing state: a merge that grows this figure in place
  // (FigsList::Concat) leaves it as the figure it would have made.
  void ClearForGrowth();

  // A shared reference to this figure; empty only while it is dropped.
  std::shared_ptr<Figure> Shared() { return weak_from_this().lock(); }

  // The first sub-figure holding s among its shapes, vertices, points on
  // shapes or constructed points; none.  Asked again while no list changed
  // (ListsChanges), it is looked up in an index of the sub-figures' lists:
  // the drag of a figure of many sub-figures asks it for each of them.
  Figure* SubHolding(const Shape* s);

  // What the filing keeps of a figure of many sub-figures from one shape
  // filed to the next.
  struct FilingState {
    // What the last precedence ordering found for each sub-figure: each
    // sub-figure's keys are gathered again at every ordering and compared
    // with the kept ones, so only the pairs of the sub-figures whose keys
    // changed are searched again.  Empty until the filing of a finished
    // shape asks for it; a merge hands it to the figure it makes.
    std::unique_ptr<PrecedenceKept, PrecedenceKeptDrop> precedence;
    // The index of the sub-figures' members and which sub-figures were
    // compared, as the last merge of included sub-figures left them, with
    // what it read of each sub-figure: the next merge into a figure led by
    // these sub-figures compares again only those that read otherwise.
    std::unique_ptr<FusionKept, FusionKeptDrop> fusion;
  };
  // Made at the first call.
  FilingState& Filing();
  // None until Filing made it.
  FilingState* FilingIfAny() const;

private:
  struct Holders;
  // The marks of the last snapshot walk and the last clearing walk that
  // entered the figure: every drag step walks all the sub-figures twice.
  std::uint64_t saveMark_ = 0;
  std::uint64_t cancelMark_ = 0;
  // The ordering and drag state, which every drag step reads field by
  // field: a pointer of its own.
  OnDemand<WorkState> work_;
  // The other parts made on first use, behind one pointer: most figures of
  // a document (a lone shape's figure and its sub-figure) never make any.
  struct Parts {
    Parts();
    ~Parts();
    std::unique_ptr<Holders> holders;
    OnDemand<LinkState> links;
    OnDemand<PointLists> points;
  };
  std::unique_ptr<Parts> parts_;
  // Inline: the drag step asks for the point lists of every sub-figure.
  [[gnu::always_inline]] Parts& parts() {
    if (!parts_) [[unlikely]]
      MakeParts();
    return *parts_;
  }
  [[gnu::noinline]] void MakeParts();
  // What a figure without parts reads.
  static const Parts& NoParts();
  const Parts& parts() const { return parts_ ? *parts_ : NoParts(); }
  Holders& holders();
  // The one sub-figure of a point's own figure (see Save); null for any
  // other figure.
  Figure* PointPairSub();
  WorkState& work() { return work_.edit(); }
  const WorkState& work() const { return *work_; }
  WorkState* WorkIfAny() const { return work_.get(); }
  LinkState& links() { return parts().links.edit(); }
  const LinkState& links() const { return *parts().links; }
  [[gnu::always_inline]] PointLists& points() { return parts().points.edit(); }
  const PointLists& points() const { return *parts().points; }
};
