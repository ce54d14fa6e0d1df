// Label boxes and frames, in canvas pixels.
#include <algorithm>

#include "model/LabList.h"
#include "model/ObjectsList.h"
#include "model/Shape.h"
#include "platform/RectShape.h"
#include "render/Etiq.h"

// Works out the area covered by the labels of the list's shapes, and gives each label its box and
// a border frame. CreateLabBoundingBoxes has to run first, since ComputeBoundingBox only merges
// boxes already stored on the labels. Merging starts from an inverted box, which is also what
// comes back when no label has one.
BiBPoint ObjectsList::EmptyBox() { return BiBPoint(BasicPoint(10000, 10000), BasicPoint(-10000, -10000)); }

// Widens box to take in b. With the inverted start, an x span of 5 to 40 gives min(10000, 5) = 5
// and max(-10000, 40) = 40, so the first box replaces the start values.
void ObjectsList::Fold(BiBPoint& box, const BiBPoint& b) {
  const BasicPoint& f = box.First();
  const BasicPoint& s = box.Second();
  box = BiBPoint(BasicPoint(std::min(f.x, b.First().x), std::min(f.y, b.First().y)),
                 BasicPoint(std::max(s.x, b.Second().x), std::max(s.y, b.Second().y)));
}

BiBPoint ObjectsList::ComputeBoundingBox() {
  BiBPoint box = EmptyBox();
  for (std::int64_t i = 0; i <= count() - 1; ++i) {
    Shape* s = item(i);
    if (!s || !s->Labs) continue;
    for (std::int64_t j = 0; j <= s->Labs->count() - 1; ++j) {
      // A label made after the last box building has no box yet: it is
      // left out rather than measured, so that nothing changes here.
      const Etiq* lab = s->Labs->item(j);
      if (lab && lab->BB) Fold(box, *lab->BB);
    }
  }
  return box;
}

void ObjectsList::CreateLabBoundingBoxes() {
  for (std::int64_t i = 0; i <= count() - 1; ++i) {
    Shape* s = item(i);
    if (!s || !s->Labs) continue;
    for (std::int64_t j = 0; j <= s->Labs->count() - 1; ++j) {
      Etiq* lab = s->Labs->item(j);
      if (!lab) continue;
      lab->BB = lab->ComputeBoundingBox();
      auto frame = std::make_unique<RectShape>();
      frame->FillColor(Color(0xFFFFFFu));
      frame->Fill(0);
      frame->BorderColor(Color(0x000000u));
      frame->Border(100);
      // The 10 is added to the whole span: a label from x 100 to 160 gets a frame 70 wide.
      frame->Width(lab->BB->Second().x - lab->BB->First().x + 10);
      frame->Height(lab->BB->First().y - lab->BB->Second().y + 10);
      frame->X(lab->truepos.x);
      frame->Y(lab->truepos.y);
      lab->Re = std::move(frame);
    }
  }
}
