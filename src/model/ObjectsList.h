#pragma once
// The list of shapes.  The list a shape is built in (make<T>) owns it for the
// list's whole life in an append-only store, whether or not the shape is
// still an element; elements, selections, groups and result lists only
// refer to shapes.  A list hands out the identifiers of the shapes built in
// it (NewId), finds shapes by identifier and under a position, selects,
// groups, paints in drawing order and computes label boxes.
#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "geometry/BasicPoint.h"
#include "geometry/BiBPoint.h"
#include "model/IdMap.h"
#include "model/LazyVector.h"
#include "model/Liste.h"
#include "render/Couleur.h"

class Figure;
class Graphics;
class Matrix;
class Point;
class Shape;
class XmlElement;
class XmlDocument;

class ObjectsList : public Liste<Shape> {
public:
  // An empty list with its own empty selection; the first identifier it
  // hands out is 0.
  ObjectsList();
  // An empty list, with a selection only when withSelection; the first
  // identifier it hands out is 1.
  explicit ObjectsList(bool withSelection);
  ObjectsList(const ObjectsList&) = delete;
  ObjectsList& operator=(const ObjectsList&) = delete;
  ~ObjectsList() override;

  // Builds a T in this list, stores it, then runs its Init() so that the
  // overrides its construction calls are its own.  The list is passed as
  // the first constructor argument unless the caller passes it:
  // make<Point>(p) and make<Point>(list, p) are the same.  The shape is not
  // made an element.
  template <class T, class... A>
  T* make(A&&... args) {
    std::unique_ptr<T> owned;
    if constexpr (std::is_constructible_v<T, ObjectsList&, A&&...>)
      owned = std::make_unique<T>(*this, std::forward<A>(args)...);
    else
      owned = std::make_unique<T>(std::forward<A>(args)...);
    T* shape = owned.get();
    Keep(std::move(owned));
    shape->Init();
    return shape;
  }
  // Reads a T from its document element, in three steps: builds T in its
  // reading state, T(list, Shape::FromElement, args...), which takes no
  // identifier; stores it; runs Init(); then XMLRead(element), so that every
  // operation the reading calls is T's own.  The shape is not made an
  // element.  Every shape class with a reader is read through here:
  //     class Mine : public Base {
  //         Mine(ObjectsList& list, FromElement tag) : Base(list, tag) {}
  //         void XMLRead(const XmlElement& e) override {
  //             Base::XMLRead(e);
  //             ...  // Mine's own parts of the element
  //         }
  //     };
  //     Mine* m = list.makeFromElement<Mine>(element);
  // A reading that throws leaves the shape stored, never an element, and
  // the exception goes on to the caller.
  template <class T, class... A>
  T* makeFromElement(const XmlElement& element, A&&... args) {
    auto owned = std::make_unique<T>(*this, typename T::FromElement(), std::forward<A>(args)...);
    T* shape = owned.get();
    Keep(std::move(owned));
    shape->Init();
    shape->XMLRead(element);
    return shape;
  }
  // Every shape built in this list, in the order of building.
  const std::vector<std::unique_ptr<Shape>>& Store() const;

  // --- Fields.  Those that most lists never set are kept in Extras; the
  // writable accessors make it.
  bool& CreerTrace();
  bool& drapplan();
  bool& tracept();
  bool CreerTrace() const;
  bool drapplan() const;
  bool tracept() const;
  // Groups of linked shapes, by group number; an entry may be empty.  Only
  // the document's list has any.
  LazyVector<std::unique_ptr<ObjectsList>>& Groupes();
  const LazyVector<std::unique_ptr<ObjectsList>>& Groupes() const;
  // A former selection that Reselect selects again (none until one is
  // given).
  std::shared_ptr<ObjectsList>& OldSelection();
  const std::shared_ptr<ObjectsList>& OldSelection() const;
  // The last identifier handed out: 0 for a list that never handed one out
  // (-1 for the document's list, which is made with its extras).  Kept
  // with the extras: the member lists of figures, two per figure, never
  // hand any out.
  std::int64_t PrevId() const { return extras_ ? extras_->PrevId : 0; }
  // The list's own selection; none for a list made without one.
  std::unique_ptr<ObjectsList>& selection();
  const std::unique_ptr<ObjectsList>& selection() const;

  // --- Generic list, with the group upkeep of the document's list.
  void RemoveObject(const Shape* e) override;
  using Liste<Shape>::Concat;

  // --- Identifiers.
  std::int64_t NewId();
  void CheckId(std::int64_t n);
  void SetId(std::int64_t n);
  // The counter becomes the largest identifier among the elements and their
  // child points, never below 0.
  void updateids();

  // --- Membership.
  // Adds s unless it is present or it is a point that is a vertex of a
  // shape of this list.
  void addShape(Shape* s);
  void Concat(const ObjectsList& other);
  Shape* item(std::int64_t i) const { return element(i); }
  // The shape or point bearing the identifier among the elements that are
  // not deleted, their child points and their centre-like constructed
  // points.
  Shape* GetShape(std::int64_t id) const;
  Shape* GetShapeIn(Shape* s, std::int64_t id) const;
  // GetShape's answer for every identifier at once, for walks that look up
  // many identifiers (hit tests, painting) while the list stays as it is:
  // one pass instead of a scan per identifier.
  IdMap IdIndex() const;
  // The same into index, in place of what it held: a reading that brings
  // its index up to date after each pass keeps the one table.
  void FillIdIndex(IdMap& index) const;
  // GetShape's answer for each of ids (null where none), found in one pass
  // under the same conditions as IdIndex.
  std::vector<Shape*> ShapesOf(std::span<const std::int64_t> ids) const;
  void OptimizeGroups();
  // While held (a history replay, which takes shapes out and reads them
  // back with their group numbers), a group emptied keeps its place and
  // the later groups their numbers; the last release closes the gaps.
  void HoldGroups() { ++extras().groupsHeld; }
  void ReleaseGroups() {
    if (extras_ && extras_->groupsHeld > 0 && --extras_->groupsHeld == 0) OptimizeGroups();
  }
  // Drops the points that a shape of the list represents.
  void Optimize();
  // The list's identity elements ("Forms"; none for an empty list) and its
  // full elements ("Objects", after Optimize).
  XmlElement XMLPutIdInContainer(XmlDocument& doc);
  XmlElement XMLPutInContainer(XmlDocument& doc);
  bool IsSame(const ObjectsList& other) const;
  void validatefrom(Shape*) {}

  // --- Factory by tool family and form (ShapeFactory names the class).
  Shape* CreateShape(std::int64_t fam, std::int64_t forme);
  // The shape read from its element by the class of its family and form
  // codes in the loader's table; none for codes whose class reads nothing
  // yet.  Not made an element; a reading that fails throws.
  Shape* CreateShape(const XmlElement& element);

  // --- Hit tests, front to back over the current document's planes.
  std::unique_ptr<ObjectsList> FindPoint(const BasicPoint& p);
  std::unique_ptr<ObjectsList> findObject(const BasicPoint& p);
  std::unique_ptr<ObjectsList> findbipoint(const BasicPoint& p);
  std::unique_ptr<ObjectsList> FindSegment(const BasicPoint& p);
  // The first element, in element order, that answers p.
  Shape* ReverseFindObject(const BasicPoint& p);

  // --- Selection, highlight, attraction, group captions.
  void selectObject(Shape* s);
  void unSelectObject(Shape* s);
  void unselectAll();
  void selectall();
  void selectfigure(Figure& F);
  void Reselect();
  void unhighlightall();
  void tspfalse();
  void ReAttractingAll();
  void ShowAll();
  void affichergroupe(std::int64_t n, const Couleur& colour, Graphics& g);

  // --- Drawing order and element order.
  Shape* GetPlan(std::int64_t i) const;
  // GetPlan's answer for each plane painted (as many as the list has
  // objects), null where a plane names no shape, found in one pass.
  std::vector<Shape*> PlanShapes() const;
  void Paint(Graphics& g);
  void InsertShape(Shape* s, std::int64_t k);
  void SwapObjects(Shape* a, Shape* b);
  void inverserordre();

  // --- Boxes, in canvas pixels.
  virtual BiBPoint ComputeBoundingBox();
  void CreateLabBoundingBoxes();

  // --- Bulk updates.
  void updateangles(double x);
  void updatecubes(std::int64_t mode, double x);
  void updatelabels(double x);
  void UpdateUserCoord(const Matrix& M);
  void AugmenteFont();
  void canceldejaexporte();
  void enabletoupdatelabels();

  // --- Finishing constructions, lifting modification marks.
  void addconstruction(Shape* s);
  void EndConstruction();
  void addtofigure();
  void EnableModifyAll();
  // The reader's pass that files the shapes read from the objects element
  // into figures by their stored "FigId".
  void XMLLireIdFigs(const XmlElement& objects);

  // --- Reading a document's objects element, in its passes.  A document
  // that cannot be read throws DocumentReadError; see model/DocumentRead.h.
  void XMLLoadObjects(const XmlElement& root);
  void XMLLireObjets(const XmlElement& objects);
  Shape* XMLLoadObject(const XmlElement& element);
  // s, just read from its element, joins the group the element names
  // ("IdGroupe": -1 and other negative numbers name none).
  void XMLReadGroup(Shape* s, const XmlElement& element);
  Shape* XMLLoadStdForm(const XmlElement& element);
  void XMLLirePointsSur(const XmlElement& objects);
  void XMLReadTsf(const XmlElement& objects);
  void XMLLireCondi(const XmlElement& objects);
  void XMLLireConstructionInfos(const XmlElement& objects);
  void XMLLireMacConstructionInfos(const XmlElement& objects);
  void SetFigConstructionInfos(const XmlElement& objects);
  // Reads the shape container of a history record into the document's own
  // list, through the same passes: the elements naming no shape of the
  // list are built and linked, every element's shape then joins the figure
  // its "FigId" names, and each new shape takes back its place in the list
  // ("Rang") and in the drawing order ("Plan"), the earlier places first.
  // A record that does not read throws part way: check it first
  // (WindContent::ReloadReads).
  void XMLReloadObjects(const XmlElement& container);
  // While a document is read: GetShape's answers by identifier, so that
  // every pass is linear in the size of the document; none otherwise.
  IdMap* LoadIndex() const { return extras_ ? extras_->loadIndex : nullptr; }
  void SetLoadIndex(IdMap* index);

protected:
  // The empty box every union starts from.
  static BiBPoint EmptyBox();
  static void Fold(BiBPoint& box, const BiBPoint& b);

private:
  // The passes of a reading over objects; the figures pass reads figures.
  // reload: into a document already read, whose groups and drawing order
  // stay as they are.
  void LoadPasses(const XmlElement& objects, const XmlElement& figures, bool reload);
  // Calls visit(id, shape) for every identified shape in GetShape's order
  // of priority (the first call for an identifier wins).
  template <class Visit>
  void ForEachIdentified(Visit visit) const;
  void Keep(std::unique_ptr<Shape> s);
  // What only some lists hold (the document's list above all): most lists
  // are those of figures and points, by the tens of thousands in a large
  // document, and pay one pointer for these.
  struct Extras {
    LazyVector<std::unique_ptr<ObjectsList>> Groupes;
    std::unique_ptr<ObjectsList> selection;
    std::shared_ptr<ObjectsList> OldSelection;
    IdMap* loadIndex = nullptr;
    std::vector<std::unique_ptr<Shape>> store;
    std::int64_t PrevId = 0;
    int groupsHeld = 0;
    bool CreerTrace = false;
    bool drapplan = false;
    bool tracept = false;
  };
  Extras& extras();
  ObjectsList* Selected() const { return extras_ ? extras_->selection.get() : nullptr; }
  std::unique_ptr<Extras> extras_;
};
