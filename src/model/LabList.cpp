/*
 * Builds labels from document elements and searches or refreshes those held, walking the list in
 * order and skipping null entries. A label from newlab must still be added by the caller before
 * the searches, or the next duplicate test, can see it.
 */
#include "model/LabList.h"

#include <cmath>
#include <limits>

#include "app/Globals.h"
#include "model/Shape.h"
#include "platform/NumberText.h"
#include "render/CustomCanvas1.h"

void LabList::AddObject(const std::shared_ptr<Etiq>& label) {
  if (label) Objects.push_back(label);
}

Etiq* LabList::item(std::int64_t i) const {
  if (i < 0 || i > count() - 1) return nullptr;
  return Objects[static_cast<std::size_t>(i)].get();
}

namespace {

// The side of a "Label" element: -1 for none, else its number truncated
// toward zero, kept within the range of a side index.
std::int64_t ReadSide(const XmlElement& element) {
  const std::string text = element.GetAttribute("Side");
  if (text.empty() || text == "-1") return -1;
  const double v = std::trunc(Val(text));
  constexpr double bound = static_cast<double>(std::numeric_limits<std::int32_t>::max());
  // The bounds are applied before the cast, since converting a double beyond the integer's range
  // is undefined: 2.7 gives 2, -1.5 gives -1, 3000000000 gives 2147483647.
  if (v > bound) return static_cast<std::int64_t>(bound);
  if (v < -bound) return -static_cast<std::int64_t>(bound);
  return static_cast<std::int64_t>(v);
}

}  // namespace

std::shared_ptr<Etiq> LabList::newlab(const XmlElement& element, Shape* shape) const {
  const std::int64_t side = ReadSide(element);
  auto label = std::make_shared<Etiq>(side, element);
  label->chape = shape;
  label->SetPosition();
  bool redundant = false;
  // Side -1 is compared like any other, so a second label without a side is refused too, except on
  // the axes.
  if (!(shape && shape->IsKindOf(ShapeKind::Repere)))
    for (const auto& other : Objects)
      if (other && other->loc == side) redundant = true;
  if (redundant) return nullptr;
  return label;
}

Etiq* LabList::GetLab(const BasicPoint& p) const {
  if (!Globals::can) return nullptr;
  // List order decides, not distance: of two labels within reach the earlier is returned, even
  // when the later is nearer.
  for (const auto& lab : Objects)
    if (lab && lab->correction.Distance(p) < Globals::can->MagneticDist) return lab.get();
  return nullptr;
}

Etiq* LabList::GetLab(std::int64_t i) const {
  for (const auto& lab : Objects)
    if (lab && lab->loc == i) return lab.get();
  return nullptr;
}

void LabList::UnhighlightAll() {
  for (const auto& lab : Objects)
    if (lab) lab->Unhighlight();
}

void LabList::UpdateLabs() {
  for (const auto& lab : Objects)
    if (lab) lab->truepos = lab->DrawnPosition();
}
