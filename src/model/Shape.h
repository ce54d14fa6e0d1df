#pragma once
// The base of every drawable object: vertices and attached points, the
// coordinate skeleton, identifier and tool codes, construction links, figure,
// labels and transformations, drawing attributes and state flags.
//
// Ownership: the document's object list owns every shape it builds, so the
// links here (Points, Childs, ConstructedShapes, MacConstructedShapes, Fig,
// objects, conditionedby) are plain non-owning pointers.  A shape owns its
// skeleton, label list, transformation list, drawing and construction record.
// Light images by a map and points that hold only a position are owned by
// their caller and never linked into a document.
//
// Construction: shapes are built with ObjectsList::make<T>(...), which runs
// the C++ constructor (given the list first) and then Init().  The steps of the constructors that
// call operations a subclass replaces (Autos, FixeCouleurtrait,
// FixeCouleurFond, initcolcotes, InitConstruction, createskull) run in Init(),
// so that they are the subclass's own.  A subclass that has steps of its own
// after those calls overrides Init(), calls its base's Init() first and then
// runs them.
//
// Reading: a shape read from its document element is built through
// ObjectsList::makeFromElement<T>(element), which runs T(list, FromElement),
// Init() and then XMLRead(element); see ObjectsList.h.
//
// Class tests: a shape answers IsKindOf(ShapeKind) for its class and every
// class above it; each shape class overrides it as
//     return k == ShapeKind::Mine || Base::IsKindOf(k);
//
// Two spellings differ from the model's vocabulary because the model's words
// are C++ keywords: the deformation kind `auto` is the field Auto, and the
// operation `delete` is Delete().
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "geometry/BasicPoint.h"
#include "geometry/BiBPoint.h"
#include "geometry/Matrix.h"
#include "geometry/nBpoint.h"
#include "geometry/Boxed.h"
#include "model/CompactVector.h"
#include "model/LazyShared.h"
#include "model/LazyVector.h"
#include "model/OnDemand.h"
#include "model/ConstructionInfo.h"
#include "render/Couleur.h"

class Etiq;
class Figure;
class FigsList;
class Graphics;
class InfoMac;
class Intersec;
class LabList;
class MacConstructionInfo;
class NSkull;
class ObjectsList;
class Operation;
class Point;
class TextOutputStream;
class Tip;
class TransfosList;
class Transformation;
class XmlDocument;
class XmlElement;

// The walk of one change of user coordinates over a list
// (ObjectsList::UpdateUserCoord): each point moves once in it.
struct UserCoordWalk;

// The shape classes, for class tests that hold for subclasses too.
enum class ShapeKind {
    Point,
    Bipoint,
    Droite,
    Circle,
    Arc,
    FreeCircle,
    StdCircle,
    Repere,
    Supphom,
    Lacet,
    DSect,
    HalfDsk,
    Secteur,
    Polygon,
    Bande,
    Polreg,
    Polyqcq,
    StandardPolygon,
    Cube,
    Triangle,
    TriangIso,
    TriangRect,
    TriangRectIso,
    Quadri,
    Parallelogram,
    Losange,
    Rect,
    Trap,
    TrapIso,
    TrapRect,
};

class Shape {
public:
    // --- Vertices and skeleton
    // One word each: a point has neither vertices nor points on it.
    CompactVector<Point*> Points;
    std::int64_t npts = 0;
    // Small counts and signs, in pairs of 32 bits: a shape holds no more
    // vertices than a document may list, and no more arcs than sides.
    std::int32_t ncpts = 0;
    std::int32_t Liberte = 0;
    // The vertices first, in vertex order, then the points lying on the shape.
    CompactVector<Point*> Childs;
    // The skeleton.  Its vertex entries are always the vertices' current
    // positions: a vertex that moves writes its new position into the
    // skeleton of every shape holding it (Point::SetBpt), so reading coord
    // needs no refresh.  Its arc data (extre, ctrl, centres) is its own.
    std::unique_ptr<nBpoint> coord;
    std::int32_t narcs = 0;
    std::int32_t signaire = 0;
    double ArcAngle = 0;
    std::int64_t Ori = 0;
    // No operation sets a vertex index of construction: always the first.
    static constexpr std::int64_t IndexConstructedPoint = 0;

    // --- Identity and document
    std::int64_t id = 0;
    std::int64_t fam = 0;
    std::int64_t forme = 0;
    ObjectsList* objects = nullptr;
    std::int64_t IDGroupe = -1;
    std::int64_t plan = 0;
    Figure* Fig = nullptr;

    // --- Construction links
    std::unique_ptr<ConstructionInfo> ConstructedBy;
    LazyVector<Shape*> ConstructedShapes;
    // Set only on the results of a macro: one word while empty.
    LazyShared<MacConstructionInfo> MacConstructedby;
    Point* conditionedby = nullptr;
    LazyShared<InfoMac> ifmac;
    // No shape keeps a centre of gravity of its own.
    static constexpr Point* GC = nullptr;

    // --- Deformation
    std::int64_t Auto = 0;

    // --- Labels and transformations: see Rare.  Most shapes never have
    // either, and one that has none reads as having an empty list.
    // Empties tsfi in place when the shape has one: reading a document
    // empties it twice for every shape and point.
    void ResetTsfi();

private:
    // Where a point stands among a shape's vertices, as last found; kept
    // by the point, one per parent, and checked against Points on each use.
    struct VertexSlot {
        const Shape* shape = nullptr;
        std::uint64_t edits = 0;   // the shape's vertex edits when found
        std::int64_t index = -1;   // the first vertex index; -1 for none
        bool repeated = false;     // a vertex at a later index too
    };

public:
    // --- The fields that few shapes and points ever set, behind one
    // pointer: a document holds tens of thousands of points, and most of
    // them lie on nothing, have no label, no transformation, no group
    // history and no trace.  The block is made by the first write
    // (EditRare()); a shape without one reads every field as empty through
    // Rare() and the accessors of the fields' names.
    struct RareFields {
        RareFields();
        ~RareFields();
        RareFields(const RareFields&) = delete;
        RareFields& operator=(const RareFields&) = delete;
        LazyVector<std::int64_t> ListSommSur;
        LazyVector<std::int64_t> OldIdGroupes;
        // Set only on the sources of macro results.
        LazyVector<Shape*> MacConstructedShapes;
        Boxed<BiBPoint> BB;
        // In place: a drag writes it for every shape it moves.
        std::optional<Matrix> Mmove;
        OnDemand<LabList> Labs;
        OnDemand<TransfosList> tsfi;
        // The vertices of a light image, and the light far ends of lent
        // sides, which the shape owns (Shape's own use).
        LazyVector<std::unique_ptr<Point>> ownedPoints;

        // --- A point's: see Point.h for their meaning.
        OnDemand<ObjectsList, false> conditioned;
        Point* Guide = nullptr;
        LazyVector<double> location;
        LazyVector<std::int64_t> Numside;
        OnDemand<ObjectsList, false> PointSur;
        LazyVector<BasicPoint> Trace;
        // Where the point stands among the vertices of each parent, in
        // parents order; a cache that Point::SetBpt checks on every use
        // (Point's own use).
        LazyVector<VertexSlot> vertexSlots;
    };
    // The block, or the empty one while none was made: reading never makes it.
    const RareFields& Rare() const { return *rare_.p; }
    // The block, made on the first call: for writing.
    RareFields& EditRare() {
        if (rare_.p == &kNoRareFields) [[unlikely]]
            MakeRare();
        return *rare_.p;
    }
    bool HasRare() const { return rare_.p != &kNoRareFields; }
    const LazyVector<std::int64_t>& ListSommSur() const { return Rare().ListSommSur; }
    const LazyVector<std::int64_t>& OldIdGroupes() const { return Rare().OldIdGroupes; }
    const LazyVector<Shape*>& MacConstructedShapes() const { return Rare().MacConstructedShapes; }
    const Boxed<BiBPoint>& BB() const { return Rare().BB; }
    const std::optional<Matrix>& Mmove() const { return Rare().Mmove; }
    const OnDemand<LabList>& Labs() const { return Rare().Labs; }
    const OnDemand<TransfosList>& tsfi() const { return Rare().tsfi; }

private:
    [[gnu::noinline]] void MakeRare();
    // What every shape without a block points to, so that a read is one
    // load; never written (EditRare makes a block of the shape's own first).
    static RareFields kNoRareFields;
    // Which constructor ran, so that Init() finishes it.
    enum class Pending : std::uint8_t { None, OneVertex, Common, Copy };

public:
    // Whether the shape is a Point, and the point (what dynamic_cast<Point*>
    // would give), set by the point's constructors: lists of points read
    // their elements through it.
    bool IsPointClass() const { return asPoint_ != nullptr; }
    Point* ThisPoint() const { return asPoint_; }

    // Left by the walk that orders the sub-figures of a figure, a fresh
    // number per walk: the position of the first sub-figure holding the
    // shape.  A mark of another walk says nothing.
    struct HolderMark {
        std::uint64_t walk = 0;
        std::int64_t at = 0;
    };
    mutable HolderMark holderMark;

protected:
    Point* asPoint_ = nullptr;
    // Kept from the constructor for Init(): the model of a copy, or the
    // identifier a point made from another takes (no point is both).
    union {
        Shape* model_ = nullptr;
        std::int64_t pendingId_;
    };

public:
    // No magnetism records the shape that attracted a point first.
    static constexpr Shape* firstcurrentattractingshape = nullptr;

    // --- Constructors
    // The creation defaults alone: no identifier, no list, nothing else.
    Shape();
    // A shape with one vertex at the origin: takes the list's next
    // identifier, then its first vertex takes the one after.
    explicit Shape(ObjectsList& list);
    // The common constructor of the shape classes: takes the list's next
    // identifier (unless one was set before), creates no vertex and no
    // skeleton.
    Shape(ObjectsList& list, std::int64_t ncpts, std::int64_t npts);
    // A copy of model in list: Init() gives it the model's form, vertices and
    // attributes.
    Shape(ObjectsList& list, Shape* model);
    // A light image of source by m: its vertices are points that hold only a
    // position (owned by the image), with nothing else set.
    Shape(const Shape& source, const Matrix& m);
    // The tag of the constructors that build a shape about to read its
    // element.  Only ObjectsList makes one, so such a shape is always read.
    class FromElement {
        friend class ObjectsList;
        FromElement() = default;
    };
    // A shape of list about to read its element: no identifier taken, no
    // vertex; XMLRead gives it the rest.
    Shape(ObjectsList& list, FromElement);

    Shape(const Shape&) = delete;
    Shape& operator=(const Shape&) = delete;
    virtual ~Shape();

    // Runs the constructor's steps that call replaceable operations; called
    // once by ObjectsList::make after the object is complete.
    virtual void Init();
    // Reads the shape from its document element, after Init().  A class
    // that reads parts of its own overrides it, calls its base's XMLRead
    // first and then reads them.  The base reads nothing.
    virtual void XMLRead(const XmlElement& element);

    // Class membership, subclasses included.  The base is of no class.
    virtual bool IsKindOf(ShapeKind k) const;
    // The classes a moving point asks each shape holding it about, read from
    // IsKindOf once: a shape's classes are those of its type.  A circle or a
    // disc sector; a Supphom.
    bool IsRoundKind() const { return Kept() & kRoundKind; }
    bool IsSupphomKind() const { return Kept() & kSupphomKind; }
    // A right triangle; an isosceles triangle.
    bool IsTriangRectKind() const { return Kept() & kTriangRectKind; }
    bool IsTriangIsoKind() const { return Kept() & kTriangIsoKind; }
    // IsKindOf(Circle), IsKindOf(Arc), IsKindOf(Lacet), asked of every shape
    // of every sub-figure at each drag step.
    bool IsCircleKind() const { return Kept() & kCircleKind; }
    bool IsArcKind() const { return Kept() & kArcKind; }
    bool IsLacetKind() const { return Kept() & kLacetKind; }

    // --- Fields that only some classes have, for the object list's finders
    // and bulk updates.  The base answers as a shape without them.
    // The kind of a Droite (its nextre: 0 line, 1 half-line, 2 segment); -1
    // for a shape that is no Droite.
    virtual std::int64_t DroiteKind() const;
    // The angle list of a standard polygon (cubes included) or a standard
    // circle; none for any other shape.
    virtual std::vector<double>* StdAngles();
    // A cube's drawing follows a change of the view: CubeSkull.update(mode,
    // x) on it; nothing for any other shape.
    virtual void UpdateCube(std::int64_t mode, double x);
    // The outline that a band or an angular sector draws, already clipped
    // to the view; none for any other shape.
    virtual nBpoint* ClippedOutline();

    // --- Points lying on the shape.  Point::PutOn(Shape*) and
    // Point::PutOn(Shape*, double) ask the support through these two.
    // The shape's own placement of p, which has it among its supports:
    // p's side number and parameter on it from p's position, p moved onto
    // it, p registered (SetPoint).  Lines answer Point::PutOnBiPoint,
    // circles PutOnCircle, polygons PutOnPolyg; a band is to answer
    // PutOnBande and an angular sector PutOnSecteur, arcs and other chains
    // of sides place the point themselves; the update of a moved point asks
    // an arc directly.  The base only registers p and moves nothing; the
    // homothety support does not even register it.
    virtual void Positionner(Point* p);
    // The position of parameter r on side k of the shape, by the shape's
    // own meaning of the parameter; r is not clamped.  None in the base (a
    // point on such a shape does not move).
    virtual std::optional<BasicPoint> PositionAtLocation(std::int64_t k, double r);

    // now takes old's place among the shapes built from this one, so that
    // their order, which the document writes, stays; appended when old is
    // not listed, and old only leaves when now is listed already.
    void ReplaceConstructedShape(Shape* old, Shape* now);

    // --- The table of operations every shape answers.
    virtual void AddConstructedShape(Shape* s);
    virtual void AddMacConstructedShape(Shape* s);
    virtual void addpoint(const BasicPoint& p);
    virtual void AddToCurrentcontent();
    virtual void AddToFigure();
    virtual void AddToFigure(Figure* f, std::int64_t n);
    virtual void AddToFigureCutInfos();
    virtual std::optional<Matrix> AffiOrSimili();
    virtual double aire();
    // Whether aire never answers the no-area value (-10000): a drag step
    // then reads the area only when the fill follows its sign.
    virtual bool AlwaysHasArea() const { return false; }
    virtual bool AllPtValid();
    virtual std::optional<BasicPoint> ArcComputeFirstIntersect(Shape* S);
    virtual void AugmenteFont();
    virtual void Autos();
    virtual bool BelongsToBorder(Point* p);
    virtual void Canceltrace();
    virtual bool centerordivpoint();
    virtual bool check();
    virtual void childstoeps(TextOutputStream& out);
    virtual void computearcangle();
    virtual double computediam();
    virtual void computeori();
    virtual void ConstructShape();
    virtual void createcoord();
    // The arc data of the skeleton (the points that cut each arc in three
    // and their control points) from the vertices: by the skeleton's kind
    // in the base.
    virtual void CreateCurveData();
    // Makes the retained drawing (nsk), which the first painting that needs
    // it asks for; nothing in the base.
    virtual void createskull();
    virtual void Delete();
    virtual void DiminueFont();
    virtual void doSelect();
    virtual void doUnselect();
    virtual bool duplicateorcut();
    virtual void enablemodify();
    virtual void enabletoupdatelabel();
    virtual void EndConstruction();
    virtual void EndMove();
    virtual void epnp(BasicPoint& O0, BasicPoint& O1, BasicPoint& O2, BasicPoint& N0,
                      BasicPoint& N1, BasicPoint& N2);
    virtual void Fixecoord(const BasicPoint& p, std::int64_t n);
    virtual void FixeCouleurFond(const Couleur& c, std::int64_t o);
    virtual void FixeCouleurtrait(const Couleur& c, std::int64_t o);
    // The colour of side k.
    virtual void FixeCouleurtrait(std::int64_t k, const Couleur& c);
    virtual void Flecher();
    virtual bool fused();
    virtual double GetArcAngle();
    // Side i as a pair of the skeleton's positions; none for an index outside
    // 0 .. npts - 1 or a shape without skeleton.
    virtual std::optional<BiBPoint> GetBibSide(std::int64_t i);
    virtual std::optional<Couleur> GetBorderColor();
    virtual double GetBoundingRadius();
    // The refreshed skeleton.
    virtual nBpoint* GetCoord();
    virtual std::int64_t GetCoteOfPts(Point* p, Point* q);
    virtual std::optional<Couleur> GetFillColor();
    virtual Point* GetGC();
    virtual std::optional<BasicPoint> GetGravityCenter();
    virtual std::int64_t GetId();
    virtual Point* GetImgPtOfSource(Point* p);
    virtual std::int64_t GetIndex(Point* p);
    // b must be a vertex's own position (its Point's Bpt), see Shape.cpp.
    virtual std::int64_t GetIndexPoint(const BasicPoint& b);
    virtual std::int64_t GetIndexPoint(Point* p);
    virtual std::int64_t GetIndexPointOn(Point* p);
    virtual std::int64_t GetIndexTsf(Transformation* t);
    virtual std::vector<std::shared_ptr<Intersec>> GetInters();
    virtual ObjectsList* GetObjects();
    virtual std::optional<BasicPoint> GetOldBpt(Point* p);
    virtual Point* getPointOfSource(std::int64_t n);
    virtual std::int64_t GetPositionInObjectsList();
    virtual double GetRadius();
    // Side i as a Droite owned by the caller; none in the base.
    virtual std::unique_ptr<Shape> GetSide(std::int64_t i);
    virtual Figure* GetSousFigure(Figure* f);
    // The sub-figure of s in its own figure (s->GetSousFigure(s->Fig)),
    // none without a figure, looked up once per shape through seen: a pass
    // over the intersection points of a shape asks again and again for the
    // same supports.
    using SubFigures = std::vector<std::pair<Shape*, Figure*>>;
    static Figure* SousFigureOf(Shape* s, SubFigures& seen);
    virtual std::string getString();
    virtual Transformation* GetTsf(std::int64_t type, std::int64_t index);
    virtual std::string GetType();
    virtual std::int64_t GridMagnetism(BasicPoint& p, Point*& q);
    virtual bool hascommonpointwith(Shape* other);
    virtual bool hasimageby(Shape* s);
    virtual bool haspointon(Shape* other, Point*& P);
    virtual bool haspointsimages(Shape* s);
    virtual void Hide();
    virtual void HighLight();
    // Whether p lies on the shape's outline, as a point put on the shape
    // must at the end of a drag step (StepPromises); true for a shape whose
    // outline that end does not check.  crossing: p is where a straight
    // side crosses another straight shape, which a crossing may pass a
    // segment's end by (BiBPoint::Admits).
    virtual bool OnOutline(const BasicPoint& p, bool crossing);
    virtual bool Hybrid();
    virtual std::string Identifiant();
    virtual Point* inispeupdate1(std::int64_t& n);
    virtual void initcolcotes();
    // The number of given points its reading gives the shape: a copy of a
    // cut piece, which carries no cut record, takes it, as it reads back.
    virtual void GivenPointsAsRead() {}
    virtual void InitConstruction();
    virtual void InitCurvesOrders();
    virtual void InsertPoint(std::int64_t i, Point* p);
    virtual void Invalider();
    virtual bool isaellipse();
    virtual bool isaparaperp();
    virtual bool isaparaperp(Shape*& s);
    // t is a triangle.
    virtual bool iscircumcircle(Shape* t);
    virtual bool IsConstructing(Shape* s);
    virtual bool isptsur();
    virtual bool IsSame(Shape* s);
    virtual bool IsStandAlone();
    // A new label drawn at the canvas position given as a document point;
    // nothing for an empty text.
    virtual void Labelliser(const std::string& text, bool bold, bool italic,
                            const std::string& font, double size, const BasicPoint& position,
                            Color colour);
    // The figures the shape is tied to, each once.
    virtual FigsList Listerfigsneighbour();
    virtual Shape* LoadObject(std::int64_t n, const XmlElement& element);
    virtual double longueur(std::int64_t i);
    virtual std::int64_t Magnetism2(Shape* other, BasicPoint& position, Shape*& vertex,
                                    Shape*& attracting);
    virtual std::int64_t Magnetisme(BasicPoint& position, Shape*& attracted, Shape*& attracting,
                                    Shape*& second);
    virtual std::string makedefeps();
    virtual std::optional<Matrix> Modifier1(std::int64_t n);
    virtual std::optional<Matrix> Modifier10(std::int64_t n);
    virtual std::optional<Matrix> Modifier11(std::int64_t n);
    virtual std::optional<Matrix> Modifier12(std::int64_t n);
    virtual std::optional<Matrix> Modifier1fixe(Point* p, Point* q);
    virtual std::optional<Matrix> Modifier2(std::int64_t i, std::int64_t j);
    virtual std::optional<Matrix> Modifier2fixes(Point* p);
    virtual std::optional<Matrix> Modifier2fixes(Point* p, Point* q);
    virtual std::optional<Matrix> Modifier3();
    // The three-vertex rule of a quadrilateral (Rect, Losange); none here.
    virtual std::optional<Matrix> Modifier3(Point* p, Point* q, Point* r);
    virtual std::optional<Matrix> Modifier30();
    virtual std::optional<Matrix> Modifier31(std::int64_t n);
    virtual std::optional<Matrix> Modifier32(std::int64_t i, std::int64_t j);
    virtual std::optional<Matrix> Modifier33();
    virtual std::optional<Matrix> Modify2(Point* p, Point* q);
    virtual void Move(const Matrix& M);
    virtual void MoveToBack();
    virtual void MoveToFront();
    virtual bool mustbeinfigure(Figure* F);
    virtual std::int64_t NbInterPts(Shape* other, std::vector<Point*>& L, Point* P);
    virtual std::int64_t NbPtsCommuns(Shape* other);
    virtual std::int64_t NbPtsConsted();
    virtual std::int64_t NbSomCommuns(Figure* F);
    virtual std::int64_t NbSommSur();
    virtual std::int64_t NbTrueSomCommuns(Figure* F);
    virtual std::unique_ptr<nBpoint> NewCoord(Shape* s);
    virtual Point* NextBorderPoint(Point* p, Point* q);
    virtual bool noinvalidpoints();
    virtual void nskupdate();
    virtual std::int64_t oldGetIndexSide();
    virtual void Ordonner(Point*& p, Point*& q, Point*& r);
    virtual void paint(Graphics& g);
    virtual void PaintAll(Graphics& g);
    virtual void PaintSegment(Graphics& g, std::int64_t i);
    // Side i alone, factor times as wide as the drawing's border; nothing in
    // the base.
    virtual void Paintside(Graphics& g, std::int64_t i, double factor, const Couleur& colour);
    virtual void PaintTip(const BasicPoint& from, const BasicPoint& to, const Couleur& c,
                          double size, Graphics& g);
    virtual bool PassePar(const std::vector<Point*>& L);
    virtual Shape* Paste(ObjectsList& list, const BasicPoint& v);
    virtual Shape* Paste(ObjectsList& list, const BasicPoint& v, Shape* s);
    virtual void PasteCtrlExe(Shape* source);
    virtual void pastelabs(Shape* source);
    virtual bool pInShape(const BasicPoint& p);
    virtual std::int64_t pointonline(const BasicPoint& p);
    virtual std::int64_t PointOnSide(const BasicPoint& p);
    virtual bool PossibleAttractionWith(Shape* other);
    virtual bool PossibleDrag(Operation* op);
    virtual Point* PrecBorderPoint(Point* p, Point* q);
    virtual bool precede(Shape* b);
    // Whether the shape keeps what its construction promises at the end of
    // a drag step (StepPromises): its kind, a constructed line its
    // direction, a point its supports and record.  True in the base.
    virtual bool PromiseKept();
    virtual Shape* predecesseur();
    // The maps of a constructed parallel or perpendicular line for 0, 1 or
    // 2 moved vertices of its sub-figure; none here.
    virtual std::optional<Matrix> prppupdate0();
    virtual std::optional<Matrix> prppupdate1();
    virtual std::optional<Matrix> prppupdate2();
    virtual std::int64_t ptsinter(Shape* other, std::vector<Point*>& L);
    virtual void RemoveChild(Shape* p);
    virtual void RemoveConstructedShape(Shape* s);
    virtual void RemoveFromFigure();
    virtual void RemovePoint(std::int64_t i);
    virtual void RemovePoint(Point* p);
    virtual void repositionnerpoints();
    virtual void rigidifier();
    virtual void rigidifier1();
    virtual bool samefigure(Shape* s2);
    virtual bool SameSegment(Point* p, Point* q);
    virtual bool SameType(Shape* s);
    virtual void selectgroup();
    virtual void SelectNeighboor();
    virtual Shape* SelectShape(const BasicPoint& p);
    virtual void SetChild(Shape* p);
    virtual void SetConstructedBy(Shape* source, std::int64_t oper);
    virtual void setfigconstructioninfos();
    virtual void SetId(std::int64_t n);
    virtual void SetMacConstructedBy(std::shared_ptr<MacConstructionInfo> info);
    virtual void SetPoint(Point* p);
    virtual void Show();
    virtual void SubstitutePoint(Point* p, Point* q);
    virtual bool successeur3(Shape*& s);
    virtual void Swap();
    virtual void ToEps(TextOutputStream& out);
    virtual void Transform(const Matrix& M);
    // A trapezoid's rules for 1, 2 or 3 moved vertices; here check().
    virtual bool trapupdate1(Point* p);
    virtual bool trapupdate2(Point* p, Point* q);
    virtual bool trapupdate3(Point* p, Point* q, Point* r);
    virtual std::int64_t TroisiemeIndex(std::int64_t i, std::int64_t j);
    virtual void UnHighLight();
    // No only when the base UnHighLight() would clear no flag: neither this
    // shape's, a child's, that of a highlighted shape built on either, nor
    // a group member's.  A list's unhighlight skips the shapes that answer
    // no.
    bool HighlightInReach() const;
    // Runs draw with the shape highlighted as HighLight() makes it, then
    // puts back every flag HighLight() raised as it was: an operation's
    // painting of its candidate shows the highlight without changing it,
    // so that the next painting shows what this one showed.
    void WhileHighlighted(const std::function<void()>& draw);
    virtual void UnselectNeighBoor();
    virtual void updateconstructedpoints();
    virtual void updateconstructedshapes();
    virtual void updatecoord();
    virtual void updatelab();
    virtual void updatelabel(double x);
    virtual void updateMacConstructedShapes();
    virtual void UpdateMatrixDuplicatedshapes(const Matrix& M);
    // A circle re-places the points constructed on it; nothing here.
    virtual void UpdatePtsConsted();
    virtual void updateoldM();
    virtual void UpdateShape();
    virtual void UpdateShape(const Matrix& M);
    // Applies M to the shape's points (Point::Transform); within one pass
    // over a list each point moves once, however many shapes hold it.
    virtual void UpdateUserCoord(const Matrix& M);
    virtual void Valider();
    virtual bool ValidSegment(const BasicPoint& p, std::int64_t& i);
    virtual XmlElement XMLColoritem(XmlDocument& doc, const std::string& name, const Couleur& c);
    virtual XmlElement XMLPutChildsInContainer(XmlDocument& doc);
    // The points its element lists, in their order: each vertex at each of
    // its places (a vertex standing twice, as both ends of a whole circle,
    // twice), then the points lying on the shape.  For the reader, which
    // reads a vertex at its first place, the later places are null.
    std::vector<Point*> ElementPoints() const;
    // The points read for the elements of its points element, in their
    // order: its Childs, but where a vertex stands twice ElementPoints(),
    // kept in spare.
    std::span<Point* const> ReadPoints(std::vector<Point*>& spare) const;
    virtual XmlElement XMLPutConstructionInfoInContainer(XmlDocument& doc);
    virtual XmlElement XMLPutIdChildsInContainer(XmlDocument& doc);
    virtual XmlElement XMLPutIdINContainer(XmlDocument& doc);
    virtual XmlElement XMLPutInContainer(XmlDocument& doc);
    virtual XmlElement XMLPutMacConstructionInfoInContainer(XmlDocument& doc);
    virtual XmlElement XMLPutPtsConstedInContainer(XmlDocument& doc);
    virtual XmlElement XMLPutTsfInContainer(XmlDocument& doc);
    virtual bool XMLReadColoritem(std::string_view key, const XmlElement& element, Couleur& c,
                                  XmlElement& colourElement);
    virtual void XMLReadCondi(const XmlElement& element);
    virtual void XMLReadConstructionInfo(const XmlElement& element);
    virtual void XMLReadConstructionInfoCutPoints(const XmlElement& element);
    virtual void XMLReadConstructionInfoDivPoint(const XmlElement& element, Shape* source);
    virtual void XMLReadConstructionInfoDuplicate(const XmlElement& element);
    virtual void XMLReadConstructionInfoDuplPoint(const XmlElement& element);
    virtual void XMLReadConstructionInfoImgPt(const XmlElement& element);
    virtual void XMLReadConstructionInfoMerge(const XmlElement& element);
    virtual void XMLReadConstructionInfoParaperp(const XmlElement& element);
    virtual void XMLReadConstructionInfoProl(const XmlElement& element);
    virtual void XMLReadConstructionInfoPtFix(const XmlElement& element);
    virtual void XMLReadInfoArcs(const XmlElement& element);
    virtual void XMLReadMacConstructionInfo(const XmlElement& element);
    virtual Point* XMLReadPoint(const XmlElement& element);
    virtual void XMLReadPoints(const XmlElement& element);
    virtual void XMLReadPtsConsted(const XmlElement& element);
    virtual void XMLReadPtsSur(const XmlElement& element);
    virtual void XMLReadTsf(const XmlElement& element);

protected:
    // The common constructor's steps, for a subclass that sets id or std
    // before they run: build through Shape() and call this first thing.
    void CommonConstructor(ObjectsList& list, std::int64_t ncpts, std::int64_t npts);
    // Refuses the file (DocumentReadError) when the construction record
    // just read is one its writer cannot write back.
    void CheckWritable();
    // Keeps p for the shape's whole life and gives it back: a light point
    // that no list holds.
    Point* OwnPoint(std::unique_ptr<Point> p);

public:
    // --- Drawing.  Colours are none until a constructor gives them.
    // (These and the state last, beside the rare block and a point's own
    // fields: the paint of a still point reads little else.)
    // Per-side colours, for the chains of sides alone.
    LazyVector<Couleur> colcotes;
    std::shared_ptr<NSkull> nsk;
    // Shared with copies; only arrowed shapes have one.
    LazyShared<Tip> Ti;
    // The side highlighted on its own; -1 for the whole shape.
    std::int64_t side = -1;
    std::optional<Couleur> Bordercolor;
    std::int64_t Border = 0;
    std::optional<Couleur> Fillcolor;
    std::int64_t Fill = 0;
    double Borderwidth = 0;
    bool nonpointed = false;
    bool TracePt = false;
    bool tsp = false;
    bool colsw = false;
    bool epssaved = false;
    bool labupdated = false;
    // Of the skeleton's orientation, the construction and the deformation,
    // kept with the other flags, so that no flag costs a word of padding.
    bool drapori = false;
    bool tobereconstructed = false;
    bool std = false;
    bool Modified = false;
    bool unmodifiable = false;

    // --- State
    bool Hidden = false;
    bool Invalid = false;
    bool Validating = false;
    bool deleted = false;
    bool selected = false;
    bool Highlighted = false;
    bool IsInConstruction = false;
    bool Attracting = true;

private:
    // Beside the flags, where they cost no padding.
    mutable std::uint8_t keptKinds_ = 0;
    Pending pending_ = Pending::None;
    // A point that moves keeps the skeletons of the shapes holding it current.
    friend class Point;
    // p, which holds this shape among its parents, has a new position: the
    // skeleton entries of p's vertex roles take it.  slot is p's cache of
    // where it stands here.
    void FollowVertex(const Point& p, VertexSlot& slot);
    // Counts the edits of Points made through the shape's operations and the
    // skeletons built, so that a point's slot found before one is looked up
    // again.
    std::uint64_t vertexEdits_ = 1;
    static constexpr std::uint8_t kKindsRead = 1, kRoundKind = 2, kSupphomKind = 4, kTriangRectKind = 8,
                                  kTriangIsoKind = 16, kCircleKind = 32, kArcKind = 64, kLacetKind = 128;
    std::uint8_t KeptKinds() const;
    std::uint8_t Kept() const { return (keptKinds_ & kKindsRead) ? keptKinds_ : KeptKinds(); }
    // Owns the block unless it is &kNoRareFields; a member, so that the block
    // goes even when a constructor throws (no destructor of the shape runs).
    struct RareBlock {
        RareFields* p = &kNoRareFields;
        RareBlock() = default;
        RareBlock(const RareBlock&) = delete;
        RareBlock& operator=(const RareBlock&) = delete;
        ~RareBlock() {
            if (p != &kNoRareFields) delete p;
        }
    } rare_;
};
