#pragma once
// The point shape: a shape without vertices whose geometry is one position in
// document coordinates.  It keeps the shapes that hold it (as a vertex or as
// a point lying on them) and the at most two shapes it lies on.
//
// Two kinds of point: a full point, built in an object list through
// list.make<Point>(position), which takes an identifier and is
// filed in the current document, or read through
// list.makeFromElement<Point>(element); and a light point (Point(BasicPoint)) that
// holds only a position, owned by its caller and never linked anywhere.
//
// Bpt is a value: a move replaces it (MoveTo, or SetBpt for the position
// alone), never anything else, so that the skeleton of every shape holding
// the point as a vertex takes the new position at once.  Bpt reads the
// position; writing goes through those two.  Where the model asks whether a
// position is a given point's own position, it compares against the address
// of that point's Bpt (see Shape::GetIndexPoint(BasicPoint)).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "geometry/BasicPoint.h"
#include "geometry/Matrix.h"
#include "model/FigsList.h"
#include "model/Shape.h"

class Bipoint;
class Circle;
class Droite;
class Graphics;
class Intersec;
class ObjectsList;
class OvalSkull;
class Polygon;
class TextOutputStream;
class XmlDocument;
class XmlElement;

class Point : public Shape {
public:
    // The position, read-only: see SetBpt.
    const BasicPoint& Bpt = bpt_;
    // Every shape that holds the point, in the order in which they took it.
    CompactVector<Shape*> parents;

    // --- Fields kept in the shape's rare block (Shape::RareFields): read
    // here, written through EditRare().
    // The shapes whose condition point is this point; made by the first.
    const OnDemand<ObjectsList, false>& conditioned() const { return Rare().conditioned; }
    Point* Guide() const { return Rare().Guide; }
    // One entry per support, in PointSur order.
    const LazyVector<double>& location() const { return Rare().location; }
    const LazyVector<std::int64_t>& Numside() const { return Rare().Numside; }
    // The shapes the point lies on: none, one or two.  Made by the first
    // support taken: most points lie on nothing.
    const OnDemand<ObjectsList, false>& PointSur() const { return Rare().PointSur; }
    const LazyVector<BasicPoint>& Trace() const { return Rare().Trace; }

    bool Surseg = false;
    bool dejaexporte = false;
    bool drapmagn = false;
    bool first = false;
    bool notest = false;
    bool DrapUpdCutShape = false;

private:
    // Beside the flags, where they cost no padding.
    bool full_ = false;
    bool hasPendingId_ = false;

public:
    // A light point at p.
    explicit Point(const BasicPoint& p);
    // A full point at p in list (the common constructor with no vertices).
    Point(ObjectsList& list, const BasicPoint& p);
    // A full point at (0, 0) in list.
    explicit Point(ObjectsList& list);
    // A full point at q's position in q's list, then given identifier n.
    Point(Point* q, std::int64_t n);
    // A point about to read its element (ObjectsList::makeFromElement).
    Point(ObjectsList& list, FromElement tag);
    ~Point() override;

    void Init() override;
    // Reads identity, position, colours, thickness, marks and labels from
    // the point's element.  Supports, figure and records come in later
    // passes (XMLReadCarac for the supports).
    void XMLRead(const XmlElement& element) override;
    bool IsKindOf(ShapeKind k) const override;

    // --- Shape operations the point answers in its own way
    void Canceltrace() override;
    void Delete() override;
    void doUnselect() override;
    void enablemodify() override;
    // The point's endconstruction: into the document, into figures, tidy.
    void EndConstruction() override;
    void Fixecoord(const BasicPoint& p, std::int64_t n) override;
    double GetBoundingRadius() override;
    std::optional<BasicPoint> GetGravityCenter() override;
    std::int64_t GetIndexPoint(const BasicPoint& b) override;
    std::int64_t GetIndexPoint(Point* p) override;
    std::int64_t GetIndexPointOn(Point* p) override;
    std::string GetType() override;
    void Hide() override;
    void Move(const Matrix& M) override;
    void paint(Graphics& g) override;
    Shape* Paste(ObjectsList& list, const BasicPoint& v) override;
    Shape* Paste(ObjectsList& list, const BasicPoint& v, Shape* s) override;
    bool pInShape(const BasicPoint& p) override;
    std::int64_t PointOnSide(const BasicPoint& p) override;
    Shape* SelectShape(const BasicPoint& p) override;
    void Swap() override;
    void Transform(const Matrix& M) override;
    // A point of the list applies M to itself, once in a pass.
    void UpdateUserCoord(const Matrix& M) override;
    XmlElement XMLPutConstructionInfoInContainer(XmlDocument& doc) override;
    XmlElement XMLPutInContainer(XmlDocument& doc) override;

    // --- The point's own operations
    // True when every vertex-holding parent has deformation kind 4.
    virtual bool allparentsqcq();
    // True when the point is a vertex of some parent and all such are nonpointed.
    virtual bool allparentsnonpointed();
    // Puts the point on s1, or with s2 at the intersection of the two.
    virtual void adjustinter(Shape* s1, Shape* s2 = nullptr);
    // Canvas box of the point and its first label (stored as the label's BB).
    virtual BiBPoint ComputeBoundingBox();
    // The marker: a new oval of radius 2 around the canvas position q.
    virtual void CreateSkull(const BasicPoint& q);
    virtual double DistanceTo(const BasicPoint& p);
    virtual double DistanceTo(Point* q);
    // The point's name in EPS output.
    virtual std::string etiquet();
    virtual void fixcouleurtrait(const Couleur& c, std::int64_t n);
    // The side of the single support the point lies on; none otherwise.
    virtual std::optional<BiBPoint> GetBiBPoint();
    // The intersection record of the two supports of a point on two shapes.
    virtual std::shared_ptr<Intersec> GetInter();
    // The text of the first label; empty without one.
    virtual std::string GetLab();
    virtual bool HasStdParent();
    // Puts q in this point's place as a vertex of every shape holding it.
    virtual void Identify1(Point* q);
    // The whole merge of this point into q.
    virtual void Identify2(Point* q);
    // Whether this point's construction record is built, through the
    // sources of the records up the chain, from q (the image of an image
    // of q).
    bool BuiltFrom(const Shape* q) const;
    // Identify2's hand-over of conditions: the shapes this point conditions
    // are conditioned by q, and q takes this point's own condition when it
    // has none.
    void HandConditionsTo(Point* q);
    // Identify2 would merge this point into q (it refuses q itself, a point
    // of a standard shape, a merge while Control alone is held, and two
    // points of one macro application or both built by a macro).
    virtual bool MergeAllowed(Point* q);
    // What a construction record ties to the point it is on, beside the
    // record: an image's place among its transformation's images, a fixed
    // point's place as its transformation's fixed point.  to takes this
    // point's place there, with the deformation kind a document read gives
    // a point of that record.
    void HandRecordLinksTo(Point* to, const ConstructionInfo& record);
    // The macro ties a merge hands over: the other shapes whose macro
    // record names the point, the shapes a macro built from it, and
    // whether its own record (it is a final object) passes too.
    struct MacroTies {
        std::vector<Shape*> holders;
        std::vector<Shape*> built;
        bool record = false;
    };
    // This point's macro ties in the current document.
    MacroTies MacroTiesNow();
    // The ties handed to to: the records name to, to lists the built
    // shapes and takes the record, the application's initial objects list
    // to in this point's place.
    void HandMacrosTo(Point* to, const MacroTies& ties);
    // The last n transformations this point carries, carried by to after
    // its own, their images placed by to.
    void HandTransformationsTo(Point* to, std::int64_t n);
    virtual std::int64_t indice(Polygon* g);
    virtual bool isolated();
    // The point's vertex index in the first homothety support among its
    // parents, given in s (-1 for a point held but no vertex there); -1 and
    // s untouched when no parent is one.
    virtual std::int64_t isonasupphom(Shape*& s);
    // The division points of the parents' constructions ending at this point.
    virtual std::unique_ptr<ObjectsList> IsInvolvedInSubdivPoints();
    // Recomputes Liberte.
    virtual void Mobility();
    // The position becomes p; none does nothing.
    virtual void MoveTo(const std::optional<BasicPoint>& p);
    // The label's place after a move: MoveTo's step after SetBpt.
    void PlaceLabel();
    // The position becomes p, and so does the skeleton entry of every vertex
    // role of the point (its own skeleton, its parents'); nothing else:
    // labels and marks stay.  Costs O(1) per parent once the point's place
    // among a parent's vertices is known.
    void SetBpt(const BasicPoint& p);
    // The number of valid shapes of which the point is a vertex.
    virtual std::int64_t multassomm();
    virtual std::int64_t pInPolygon(Shape* s);
    // The state of the point in a figure's undo state.
    virtual XmlElement PutInState(XmlDocument& doc);
    // Puts the point on s by its position (s becomes a support unless it
    // is one), or re-seats it there; nothing when that is not allowed.
    virtual void PutOn(Shape* s);
    // Puts the point on s at parameter r, the parameter taken as the truth:
    // s becomes a support unless it is one, the point moves to the place of
    // r on its recorded side.  forme and the mobility are the caller's.
    virtual void PutOn(Shape* s, double r);
    virtual void RemoveParent(Shape* s);
    virtual void RemovePointSur(Shape* s);
    // Recomputes a constructed point from its construction.
    virtual void repositioncstedpoint();
    virtual void resetonsupphom(Shape* s);
    virtual void saveeps(TextOutputStream& s);
    // Appends s unless a parent with s's identifier is already there.
    virtual void setParent(Shape* s);
    // The drag step's first move: the dragged point itself to np (along
    // its own line when it directs a parallel or perpendicular, by steps of
    // 0.2 when it lies on a shape and is tied to other points), marked
    // modified, then updated unless its first parent's sub-figure is special.
    virtual void updatefirstpoint(const BasicPoint& np);
    virtual double sqrDistanceTo(double x, double y);
    // To the whole line through d's two positions (a Droite of any kind).
    virtual double SqrDistanceTo(Bipoint* d);
    virtual double SqrDistanceTo(Point* q);
    virtual XmlElement XMLPutCoordinContainer(XmlDocument& doc);
    // The point's identity in a macro record, appended to container while a
    // macro is recorded; no element otherwise.
    virtual XmlElement XMLPutIdINContainer(XmlDocument& doc, XmlElement& container);
    using Shape::XMLPutIdINContainer;
    virtual XmlElement XMLPutPointSur(XmlDocument& doc);
    // Reads the supports from a point element; every shape already exists.
    virtual void XMLReadCarac(const XmlElement& element);

    // --- Magnetism (PointMagnetism.cpp).  Scores: 10000 less the distance
    // in pixels for a point, 10 for an outline, 0 for nothing.
    // The attraction by the shape s: by its points first, else by its
    // outline; position and attracting are written only as the rules say.
    virtual std::int64_t Magnetism2(Shape* s, BasicPoint& position, Shape*& attracting);
    using Shape::Magnetism2;
    // The attraction by the point other.
    virtual std::int64_t Magnetism3(Point* other, BasicPoint& position);
    // The score of the attraction by a point at distance d, within reach.
    static std::int64_t ScoreAt(double d);
    // Whether s is near enough to attract the point at all.
    bool PossibleAttractionWith(Shape* s) override;
    // Landing places on a half-line from a through b, on a line, half-line
    // or segment (none beyond a bounded end), on the segment ab, and on side
    // i of a chain of sides.
    virtual BasicPoint ProjectionOnAttractingDemidroite(const BasicPoint& a, const BasicPoint& b);
    virtual std::optional<BasicPoint> ProjectionOnAttractingDroite(Shape* d);
    virtual BasicPoint ProjectionOnAttractingSegment(const BasicPoint& a, const BasicPoint& b);
    virtual BasicPoint ProjectionOnAttractingSide(Shape* L, std::int64_t i);

    // --- Supports: the shapes that hold the point and those it lies on.
    // That very shape is among the parents.
    virtual bool BelongTo(Shape* s);
    virtual bool HasParents();
    // A support with s's identifier: true with i its index in PointSur,
    // else false with i = -1.
    virtual bool isPointOn(Shape* s, std::int64_t& i);
    // Swaps the two supports with their parameters and side numbers; only
    // with exactly two.
    virtual void permuterparam();

    // --- Putting the point on a shape by its position: the position is the
    // truth, it is projected and the parameter follows.
    virtual bool authorisedputon(Shape* s);
    // The per-class placements, through the support's Positionner, once
    // the support is recorded.  A band and an angular sector are taken
    // through the shape interface (their sides by PointOnSide and
    // GetBibSide).
    virtual void PutOnBande(Shape* B);
    virtual void PutOnSecteur(Shape* S);
    virtual void PutOnPolyg(Polygon* P);
    virtual void PutOnBiPoint(Bipoint* b);
    virtual void PutOnCircle(Circle* c);
    // Onto segment pq at abscissa r (clamped to the ends), location(i) := r.
    virtual void PutOnSegment(const BasicPoint& p, const BasicPoint& q, double r, std::int64_t i);
    // Onto the arc from p to q about c: a the point's angle from p, t the
    // arc's signed opening, s0 the polar angle of p - c.
    virtual void putonarc(const BasicPoint& p, const BasicPoint& q, const BasicPoint& c, double a, double t,
                          double s0, std::int64_t i);
    // Re-seats the point on its support s, an invalid point only while it
    // is still over its recorded side.
    virtual void PutOnSide(Shape* s);

    // --- Duplicate and special placement.
    // Puts q, the copy of this point, on s the way this point lies on its
    // own first support (on that side of s when one is given: a replay
    // knows it), and records q as a duplicated point.
    virtual void PutDuplicateOn(Shape* s, Point* q, std::int64_t side = -1);
    // The first duplicated point built from this one.
    virtual bool admitsduplicate(Point*& d);
    // Moves vertex k of s along the line (or circle) on which s's
    // constraint leaves it free, onto side k2 of s2, at the crossing nearer
    // to this point.
    virtual void SpecialPuton(Shape* s, std::int64_t k, Shape* s2, std::int64_t k2);

    // --- Magnetism of the point by the document and by its grid, with
    // the scores of Magnetism2 (position and attracting objects by
    // reference; nothing moves).  The document's shapes in drawing order.
    virtual std::int64_t Magnetisme(BasicPoint& position, Shape*& first, Shape*& second);
    using Shape::Magnetisme;
    // The nearest node of the document's grid.
    virtual std::int64_t GridMagnetism(BasicPoint& position);
    using Shape::GridMagnetism;

    // --- Relations of the point to its shapes.
    virtual bool allparentsinvalid();
    virtual bool allparentsyounger();
    // The first parent of deformation kind 1 (similarity), its index in n.
    virtual bool HasAutoSimParent(std::int64_t& n);
    // The first circle parent of which the point is the centre.
    virtual Circle* IsCenterOfACircle();
    virtual bool IsChildOf(Shape* s);
    // A vertex of at least two parents.
    virtual bool IsCommonPoint();
    virtual bool isduplicated();
    // The second point of the first parallel or perpendicular segment
    // among the parents.
    virtual bool isextremityofaparaperp();
    // The start or end point of an arc parent: n its vertex index there, a
    // that arc.
    virtual bool isextremityofarc(std::int64_t& n, Shape*& a);
    virtual bool ispointofarc();
    virtual bool IsPointOnCube();
    virtual bool pointoncube();
    // The foot, on its only support, of a perpendicular to that support.
    virtual bool pieddeperp();
    // On each of its supports, and where its record puts a centre, a
    // division point, an image or a copy.
    bool PromiseKept() override;
    // An image or a copy at its record's map of its source: an image's map
    // the one its transformation's support gives now.
    bool AtItsMap();

    // --- Relations between two points.
    // Appends every visible parent shared with q; true when list is not
    // empty afterwards.
    virtual bool SameParent(Point* q, std::vector<Shape*>& list);
    // One shape both belong to, directly or as division points of it.
    virtual bool OnSameShape(Point* q, Shape*& s);
    virtual bool PointOnSameSide(Point* q);

    // --- Homothety supports.
    // Where the point, a vertex of d2, would keep d2 in its construction
    // direction on the line from d1's first point; none when that fails.
    virtual std::optional<BasicPoint> ajuster(Droite* d1, Droite* d2);

    // --- Intersection points.
    // Where the point would sit as an intersection point of a and b (of its
    // own two supports when it has them), without being attached.
    virtual std::optional<BasicPoint> SimulInter(Shape* a, Shape* b);

    // --- Filing into figures and taking out of them
    // Gives a new point its figure; nothing for a point that has one.
    void AddToFigure() override;
    using Shape::AddToFigure;
    // The figures of the parents, then the construction source's for a
    // centre-like point, each once.
    virtual FigsList Listerfigsparents();
    // Re-file the point as a vertex, a point on its supports, or a point
    // constructed from k, joining the figures it now connects.
    virtual void placersommsurfigure();
    virtual void placerptsursurfigure();
    virtual void PlacerPtConstedsurfigure(Shape* k);
    // Take the point out of one role's lists.
    virtual void removesommfromfigure();
    virtual void removepointsurfromfigure(Shape* s);
    virtual void RemovePtConstedFromFigure(Shape* s);

    // --- Carrying a move on (PointUpdate.cpp).  The update of a point
    // whose position changed: back onto its support, its parents' skeletons,
    // the points built from it and its own source, its macro results, the
    // end of the move.  It leaves the Modified mark as the caller set it.
    void UpdateShape() override;
    // A point on two shapes of one sub-figure follows the map that carried
    // that sub-figure, then passes the move on.
    void UpdateShape(const Matrix& M) override;
    // The same, the supports' sub-figures looked up through seen.
    void UpdateShape(const Matrix& M, SubFigures& seen);
    // Whether UpdateShape() would change nothing now: the point is on no
    // shape it is put back on, its parents have their skeletons and none is
    // round, nothing is built from it (a centre or division point places
    // only itself), no macro, label, transformation or unit hangs on it,
    // its own skeleton holds its position, and no propagation is running
    // whose walk it would enter.
    bool UpdateChangesNothing();
    // Transform(M) then UpdateShape(), as a sub-figure carried by M moves
    // its vertex; the update is left out when it would change nothing.
    void TransformAndUpdate(const Matrix& M);
    // Places again the points built from this one, and this point's own
    // source, from its new position; each then runs its own update.
    void updateconstructedpoints() override;
    // After a whole-figure motion by M: the maps that tie this point to its
    // source and its copies to it are made true again; nothing moves.
    void UpdateMatrixDuplicatedshapes(const Matrix& M) override;

    // --- Chains of duplicated, cut and merged points (PointChains.cpp).
    // The point this one was duplicated, cut or merged from; none otherwise.
    Point* predecesseur() override;
    // The first duplicate (code 3) built from this point; none otherwise.
    virtual Point* successeur3();
    using Shape::successeur3;
    // The map carrying p's position onto this point's along the chain of
    // predecessors; none unless p is an earlier point of that chain.
    virtual std::optional<Matrix> GetComposedMatrix(Point* p);
    // True when a point built from this one is a duplicate or a cut point.
    virtual bool hasduplicate();
    // Gives this point's Liberte to its duplicates, cut and merged points,
    // and onwards from each.
    virtual void updatemobilitysucceeding();
    // The guide of the point's chain, found from its head and handed down.
    virtual void updateguides();
    virtual void setguide(Point* g);
    virtual Point* searchfollowingpointon();
    // A walk over everything built from this point: first := the first
    // point met lying on one shape, second := a later one (not beyond first
    // when n is 1).
    virtual void GetSucceedingPointOn(Point*& first, Point*& second, std::int64_t n);

    // --- Validity and the per-pass marks (PointValidity.cpp).
    void Invalider() override;
    void Valider() override;
    // Validates the shapes of list, each after its construction source when
    // both are there; the list ends empty.
    virtual void Valider(std::vector<Shape*>& list);
    // Validates what depends on the point: the shapes it conditions, its
    // parents, the shapes built from it and the images it supports.
    virtual void ValiderCondiEtConstruc();
    // An intersection point re-seated by its record, then its dependents
    // validated.
    virtual void UpdateInter();
    // Clears unmodifiable on the point and down its duplicates and cuts.
    virtual void EnableCstedShapesModify();
    // The same from the point's guide (the point itself without one).
    virtual void EnableAllCstedShapesModify();

private:
    BasicPoint bpt_;

public:
    // The marker, made by CreateSkull, which a point read from a file first
    // meets at its first painting: a block of its own, so that a document
    // opened holds none until it is shown.
    std::unique_ptr<OvalSkull> rsk;

private:
    // Whether Transform moves the point.
    bool FollowsMap();
    // adjustinter with two shapes; read: the point comes from a document
    // and its record files it as written (Intersec::Readpoint).
    void FileOnPair(Shape* s1, Shape* s2, bool read);
};
