#pragma once
// A transformation of the plane defined on a support shape: its kind, the
// side of the support it uses and an orientation, its map M recomputed from
// the support whenever the support moves, the images it keeps following
// their sources, its marker on the canvas and in EPS, and its element in
// figure documents.
//
// Ownership: the document's TheTransfos and the support's tsfi share it;
// supp, the images and FixPt are shapes the document owns.
//
// Construction: Make builds it in two steps, the fields first, then the
// steps that call its replaceable operations (the map, the reference
// points) and its entry in the current document's TheTransfos.  The plain
// C++ constructors only set fields.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "geometry/BasicPoint.h"
#include "geometry/Matrix.h"
#include "model/FigsList.h"

class Couleur;
class Graphics;
class Operation;
class Point;
class Shape;
class TextOutputStream;
class Tip;
class XmlDocument;
class XmlElement;

class Transformation {
public:
  // The kinds.  Homotheties and similarities have sub-kinds of their own,
  // chosen by how their support was picked.
  enum Kind : std::int64_t {
    None = 0,
    Translation = 1,
    Rotation = 2,
    HalfTurn = 3,
    QuarterLeft = 4,
    QuarterRight = 5,
    AxialSymmetry = 6,
    Homothety = 7,
    Similarity = 8,
    Stretch = 9,
    Displacement = 10,
    Shear = 11,
    HomothetyOfCentre = 71,   // a Supphom: centre, point, image
    HomothetyOfPairs = 72,    // a quadrilateral A, B, B', A'
    SimilarityOfCentre = 81,  // a triangle: centre, point, image
    SimilarityChained = 82,   // a triangle A, B, C: A to B, B to C
  };
  // Whether a file may hold that kind.
  static bool KnownKind(std::int64_t type);

  // Identity maps, no support, kind 0.
  Transformation() = default;
  // The fields alone: nothing is computed and no list is joined.
  Transformation(std::int64_t type, Shape* supp, std::int64_t index = 0, std::int64_t ori = 0)
      : type(type), supp(supp), index(index), ori(ori) {}
  Transformation(const Transformation&) = delete;
  Transformation& operator=(const Transformation&) = delete;
  virtual ~Transformation();

  // A transformation on supp of that kind, side and orientation: for a kind
  // other than 0 its map (OldM the same), its arrow head for the kinds that
  // have one, its reference points, and its place in the current
  // document's TheTransfos.  A support that cannot carry the kind throws
  // (with its trace) and nothing joins the document.  The support's own
  // tsfi is its caller's to fill.
  static std::shared_ptr<Transformation> Make(Shape* supp, std::int64_t type, std::int64_t index,
                                              std::int64_t ori);
  // The same from a document element: "TsfType", "Ori", "Index" and "Hid",
  // literal names, whole numbers cut toward zero, 0 when absent; "Hid" of
  // exactly 1 hides it (Hidden2).
  static std::shared_ptr<Transformation> Make(Shape* supp, const XmlElement& e);
  // The same for a support read again (a point written at each of its
  // places): the one of had that e names is taken out of had and given
  // e's "Hid", so that the document keeps one transformation, not one for
  // each reading; a new one when none is.
  static std::shared_ptr<Transformation> Make(Shape* supp, const XmlElement& e,
                                              std::vector<std::shared_ptr<Transformation>>& had);

  std::int64_t type = 0;
  Shape* supp = nullptr;
  // The side of the support the map uses: from vertex index to the next.
  std::int64_t index = 0;
  // 1 or -1, 0 where none was given.
  std::int64_t ori = 0;
  // The point constructed as the fixed point of the map; it follows the map.
  Point* FixPt = nullptr;
  // Hidden with all the others at once; not kept in files.
  bool Hidden = false;
  // Hidden on its own by the user; kept in files as "Hid".
  bool Hidden2 = false;
  bool Highlighted = false;
  bool Modified = false;
  // The figures that hold its images, and the images, each once.
  FigsList constructedfigs;
  std::vector<Shape*> Constructedshapes;
  // The map and the one before its last recomputation.
  Matrix M = Matrix(1.0);
  Matrix OldM = Matrix(1.0);
  // Two reference points of the support; none until a support gives them.
  std::optional<BasicPoint> fp;
  std::optional<BasicPoint> sp;
  // The arrow head of the marker; none for kinds 0 and 3 to 6.
  std::shared_ptr<Tip> T;

  // --- The map (its own file).
  // M from the kind and the support's positions; a kind whose routine gives
  // no map keeps the previous one.  A support that cannot carry the kind
  // throws with the trace of the values read, M unchanged.
  virtual void computematrix();
  // fp and sp from s by its class and, on a chain of sides, the side.
  virtual void setfpsp(Shape* s);
  // The fixed point of M; none when M has no single fixed point.
  virtual std::optional<BasicPoint> ComputeFixPt();
  // The step map of an n-step animation: applied n times it gives M.  None
  // for kinds 0 and 6, a stretch whose ratio is not above 0 or whose
  // direction is parallel to its axis, and n below 1.
  virtual std::optional<Matrix> RacN(std::int64_t n);

  // --- Upkeep.
  // After the support moved: reference points, OldM := M, the quarter-turns
  // swapped once for each reflection of their support by the current
  // operation, M afresh, the fixed point onto the new one, and the images
  // placed again while an animation runs, a point is dragged, or an undo or
  // redo is replayed.  Nothing for kind 0.
  virtual void Update();
  // After the support was put back: reference points, M, OldM := M, and the
  // images placed again.
  virtual void restore();
  // The map the support gives now, M left as it is; none for kind 0, a
  // support that gives no map, or a null one.
  std::optional<Matrix> MapNow();
  // Whether the support now gives another map than M: nothing changes.
  bool MapMoved();
  // Whether the support's points give the map its kind means, as far from
  // degenerate as the one tolerance of 0.01 allows: two points that give a
  // direction or a ratio apart, the triangles of a stretch or a shear not
  // flat.  Nearer, the map is no longer the kind's (another one stands for
  // it) and its images jump.
  bool MapDefined() const;
  // For the kinds whose map turns the plane (a rotation, a homothety or a
  // similarity of two pairs, a displacement): the angle its map M turns by;
  // none for the others.  A step that turns it by more than a quarter turn
  // took a direction of its support across (a pair of points nearly one):
  // its images would jump.
  std::optional<double> TurnOf(const Matrix& M) const;
  // For a stretch or a shear, which fixes the support's first two points
  // and takes its fourth onto its third: the signed area of the first,
  // second and fourth points.  The map has no place where it is 0, and
  // the images come back from infinity on the other side: a drag step may
  // not cross it.  None for the other kinds.
  std::optional<double> SingularSide() const;
  // In a drag step, the transformations of every shape whose vertex (or of
  // every point that) moved since the last call and whose map is no longer
  // M, updated with their images: a rule may move a support's vertex after
  // the support's own update.  first is where the step's moves are read
  // from; it is left past the last one read.
  static void FollowMovedSupports(std::size_t& first);

  // --- Images (their own file).
  // Each image put back at the image by M of the source its record names.
  // Nothing for kind 0 or a null map.
  virtual void ModifyImages();
  // s2 made the image of s1 by M: its vertices (a point: its position), then
  // what its class derives from them, then its move handling.
  virtual void Appliquer(Shape* s1, Shape* s2);
  // s2's arc extremities, control points and centres: s1's mapped by M.
  virtual void AppliquerExtreCtrl(Shape* s1, Shape* s2);
  // Drops, last to first, every image figure that holds none of the images.
  virtual void CleanConstructedFigs();
  // The source figures of the image figure fig by this transformation, each
  // once; none when fig is none of its image figures.
  virtual std::unique_ptr<FigsList> GetFigSources(Figure* fig);

  // --- Construction links of images.
  // Records s2 as the image of s1: shape records, then figure links.
  virtual void setconstructioninfos(Shape* s1, Shape* s2);
  // s2 and each of its vertices recorded as made from s1 (its vertex of the
  // same index) by this transformation (code 6), with no freedom left.
  virtual void setconstructioninfos1(Shape* s1, Shape* s2);
  // When s1 and s2 both have figures: s2's figure records that it is made
  // from s1's by this transformation, and s2 is registered as an image.
  virtual void setconstructioninfos2(Shape* s1, Shape* s2);
  // Undoes the links that the rest of the document holds of the image s;
  // its own record stays.  An image without a record keeps everything.
  virtual void removeconstructioninfos(Shape* s);
  // s's figure leaves the image figures.
  virtual void removefigconstructioninfos(Shape* s);
  // s joins the images (not a point that is a vertex of one of them), then
  // its figure the image figures, each once.
  virtual void updateconstructioninfos(Shape* s);
  virtual void updatefigconstructioninfos(Shape* s);
  // The figure links of image, which took the place of an image that stood
  // in the figure left (a merge, or its undo): left is no image figure
  // once it holds none of the images, and image's figure is made from its
  // source's.
  void RelinkImage(Shape* image, Figure* left);

  // --- Queries.
  // Same kind, support and side, and for a kind other than 0 the same
  // orientation.
  bool Equal(const Transformation& t) const;
  // Its position in its support's tsfi; -1 when absent.
  virtual std::int64_t GetNum();
  // The dictionary name of its kind; empty for kind 0 and unknown kinds.
  virtual std::string GetType();
  virtual std::string getString();
  virtual void Highlight() { Highlighted = true; }
  void Unhighlight() { Highlighted = false; }
  virtual bool supportonside(std::int64_t i) { return index == i; }

  // --- The marker (its own file).
  // The support, or its side, redrawn in the marker's colour, then the
  // arrow heads; nothing when hidden or its support cannot be drawn.
  virtual void Paint(Graphics& g);
  // The arrow heads of the kind, in colour c.
  virtual void DrawTip(Graphics& g, const Couleur& c);
  // The marker as EPS lines: thick green part of the support and arrows;
  // nothing when hidden or its support is.
  virtual void ToEps(TextOutputStream& out);

  // --- Its document element: kind, orientation, "Hid" when hidden on its
  // own, the support's identity and, on a chain of sides, the side.
  virtual XmlElement XMLPutInContainer(XmlDocument& doc);

private:
  // The steps of Make after the fields are set.
  void Init();
  // MapNow's answer for the round of a step's questions that asked it.
  std::uint64_t mapAsked_ = 0;
  std::optional<Matrix> mapNow_;
  // The reflection this transformation last swapped its quarter-turn for,
  // so that a support reflected once swaps once.
  std::uint64_t swappedFor_ = 0;
};
