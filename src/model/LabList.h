#pragma once
// A list of labels: the labels of a shape, or those of a document.  Labels
// are shared between the shape's list and the document's.  Unlike the other
// lists, AddObject appends without a membership test.
#include <cstdint>
#include <memory>

#include "geometry/BasicPoint.h"
#include "model/Liste.h"
#include "platform/XmlElement.h"
#include "render/Etiq.h"

class Shape;

class LabList : public Liste<Etiq, std::shared_ptr<Etiq>> {
public:
  LabList() = default;

  // Appends a label when given one, also when it stands here already.
  void AddObject(const std::shared_ptr<Etiq>& label) override;
  Etiq* item(std::int64_t i) const;
  // A label read from a "Label" element for the shape, or none when a label
  // of this list has the same side and the shape is not the axes.  Adds it
  // to no list.
  std::shared_ptr<Etiq> newlab(const XmlElement& element, Shape* shape) const;
  // The first label whose correction lies strictly nearer to p than the
  // canvas's magnetic distance.
  Etiq* GetLab(const BasicPoint& p) const;
  // The first label of side i.
  Etiq* GetLab(std::int64_t i) const;
  void UnhighlightAll();
  // Every label's drawn position from its anchor and offset.
  void UpdateLabs();
};
