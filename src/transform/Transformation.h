#pragma once
// A transformation defined on a support shape: the part the lists and the
// shape core read.  Its maps, images and animations belong to the
// transformations' own code.
#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/BasicPoint.h"
#include "geometry/Matrix.h"
#include "model/FigsList.h"

class Graphics;
class XmlDocument;
class XmlElement;
class Point;
class Shape;

class Transformation {
public:
  Transformation() = default;
  Transformation(std::int64_t type, Shape* supp, std::int64_t index = 0, std::int64_t ori = 0)
      : type(type), supp(supp), index(index), ori(ori) {}
  Transformation(const Transformation&) = delete;
  Transformation& operator=(const Transformation&) = delete;
  virtual ~Transformation();

  // 0 empty, 1 translation, 2 rotation, 3 half-turn, 4 quarter-turn left,
  // 5 quarter-turn right, 6 axial symmetry, 7 homothety, 8 similarity,
  // 9 stretch, 10 displacement, 11 shear.
  std::int64_t type = 0;
  Shape* supp = nullptr;
  // The side of the support that carries it.
  std::int64_t index = 0;
  std::int64_t ori = 0;
  // The fixed point constructed for the transformation, if any.
  Point* FixPt = nullptr;
  bool Hidden = false;
  bool Highlighted = false;
  bool Modified = false;
  // Its image figures and image shapes.
  FigsList constructedfigs;
  std::vector<Shape*> Constructedshapes;
  // The current map and the one before the last recomputation; both the
  // identity in a new transformation (and for ever in one of type 0).
  Matrix M = Matrix(1.0);
  Matrix OldM = Matrix(1.0);
  // The reference points of the map, taken from the support.
  BasicPoint fp;
  BasicPoint sp;

  // After a move of the support: OldM := M, then M afresh from the
  // support.  Nothing for type 0.
  virtual void Update();
  // After the support was put back: reference points and map afresh, OldM
  // the same map as M, and the images placed again by M.
  virtual void restore();
  // The reference points from the support, and the map from them: by kind,
  // in the transformations' own code; the base keeps them.
  virtual void setfpsp();
  virtual void computematrix();
  // Puts each image shape at the image by M of the source its construction
  // record names; nothing for type 0.
  virtual void ModifyImages();

  // Drops, last to first, every image figure that holds none of the image
  // shapes (by each image shape's figure).
  void CleanConstructedFigs();
  // Same type, support and side and, for a type other than 0, the same
  // orientation.
  bool Equal(const Transformation& t) const;
  void Unhighlight() { Highlighted = false; }
  // Undoes every link by which s is an image made by this transformation.
  virtual void removeconstructioninfos(Shape* s);
  // Registers s as an image made by this transformation: s joins
  // Constructedshapes and its figure constructedfigs, each once.
  virtual void updateconstructioninfos(Shape* s);
  // When s1 (the source) and s2 (the image) both have figures: s2's figure
  // records that it is built from s1's by this transformation, and s2 is
  // registered as an image.
  virtual void setconstructioninfos2(Shape* s1, Shape* s2);
  // Draws the transformation; drawn by the transformations' own code.
  virtual void Paint(Graphics& g);
  // Its document element: type, orientation, the support's identity and,
  // on a chain of sides, the side that carries it.
  virtual XmlElement XMLPutInContainer(XmlDocument& doc);
};
