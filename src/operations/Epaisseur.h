#pragma once
// A new line thickness for the chosen shapes and their child points; cubes
// keep theirs.
//
// Its record (named by "Thickness"): "NewThickness", child 0 the chosen
// shapes ("Forms"), child 1 "OldThicknesses" with one "OldThickness" per
// shape, whose "Old" attribute is that shape's old thickness, holding one
// "Point" per child point with its own old thickness, also under "Old".
#include <string>
#include <vector>

#include "operations/SelectOperation.h"

class Epaisseur : public SelectOperation {
public:
  Epaisseur() = default;

  double Thickness = 0;
  std::vector<double> Oldthicknesses;

  void Constructor() override;
  void DoOperation() override;
  std::string GetName() override;
  void RedoOperation(const XmlElement& entry) override;
  XmlElement ToXml(XmlDocument& doc) override;
  void UndoOperation(const XmlElement& entry) override;
  XmlElement ToMac(XmlDocument& doc) override;
  using SelectOperation::ToMac;

  virtual void Constructor(double thickness);
  virtual void SetOldThicknesses();

private:
  // The child points' thicknesses of each chosen shape, in its order.
  std::vector<std::vector<double>> oldPoints_;
};
