#pragma once
// The colour change: a new border colour for the whole outline of the
// chosen shapes, or for the one side of a chain of sides under the mouse,
// or a new fill colour.  What it replaces is kept, per shape and per side,
// for its record.
//
// Its record (named by "ToolsColor"): "Bord", "Icot" (the side, -1 for
// whole shapes), "Newfill" for a fill; child 0 the chosen shapes
// ("Forms"), child 1 "NewColor", child 2 "OldColors".  Whole shapes: one
// "Objet"i per shape, holding an "OldColor" per side it restores (one for
// a shape without sides, two for an angular sector, the fill for a fill,
// with "Fill" the old opacity), then, for a border, "OldBorder" and
// "Border", the shape's own border colour and opacity.  One side: the
// side's colour in one "OldColor" (the border colour for a shape without
// side colours), then "OldBorder" and "Border".
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "operations/SelectOperation.h"
#include "render/Couleur.h"

class ColorChange : public SelectOperation {
public:
  ColorChange() = default;

  bool Bord = false;
  std::int64_t icot = 0;
  std::optional<Couleur> NewColor;
  std::int64_t newfill = 0;
  std::vector<std::vector<Couleur>> OldColors;
  std::vector<std::int64_t> OldFills;

  // The colour command's operation: border (bord) or fill, and the colour.
  virtual void Constructor(bool bord, const Couleur& colour);
  void DoOperation() override;
  // The common end, the transformations' supports in front again, the old
  // colours forgotten.
  void EndOperation() override;
  std::string GetName() override;
  // The shape under p; in border mode icot takes its side under p, in fill
  // mode arcs are no candidates.
  Shape* GetShape(const BasicPoint& p) override;
  void MouseDown(const BasicPoint& p) override;
  void Paint(Graphics& g) override;
  void RedoOperation(const XmlElement& entry) override;
  XmlElement ToXml(XmlDocument& doc) override;
  XmlElement ToMac(XmlDocument& doc) override;
  void UndoOperation(const XmlElement& entry) override;
  using SelectOperation::Constructor;

  virtual std::int64_t ComputeNSideMax();
  virtual void SetOldColors();

private:
  // A whole shape takes NewColor: the border with the configured opacity,
  // or the fill, opaque when the shape had none.
  void Colour(Shape* s);
  // The record of a history entry and the shapes it names, Bord and icot
  // read from it; false, the message shown, when it does not fit.
  bool ReadRecord(const XmlElement& entry, XmlElement& R, std::vector<Shape*>& chosen);

  // The border colour and opacity each chosen shape had.
  std::vector<std::optional<Couleur>> oldBorders_;
  std::vector<std::int64_t> oldBorderOpacities_;
};
