#pragma once
// A list of transformations: those of a document, those a shape supports,
// or those an operation offers for choice.  Transformations are shared
// between these lists.
#include <cstdint>
#include <memory>

#include "geometry/BasicPoint.h"
#include "geometry/Boxed.h"
#include "model/Liste.h"
#include "transform/Transformation.h"

class TransfosList : public Liste<Transformation, std::shared_ptr<Transformation>> {
public:
  TransfosList() = default;

  // Set by a list an operation offers for choice; most lists, one per
  // shape, never are, and pay one pointer for them.
  std::shared_ptr<Transformation>& CurrentTransfo() { return choice().CurrentTransfo; }
  bool& DrapShowALL() { return choice().DrapShowALL; }

  void CleanConstructedFigs();
  void EnableModifyall();
  // Appends to found, without duplicates, the transformations designated by
  // the document position p, in this list's order.
  void GetTsf(const BasicPoint& p, TransfosList& found) const;
  void HideAll();
  Transformation* item(std::int64_t i) const { return element(i); }
  // The first element equal to t by value; -1 when none or no t.
  std::int64_t OldGetPosition(const Transformation* t) const;
  void ShowAll();
  void Unhighlightall();

private:
  struct Choice {
    std::shared_ptr<Transformation> CurrentTransfo;
    bool DrapShowALL = false;
  };
  Choice& choice() {
    if (!choice_) choice_.emplace();
    return *choice_;
  }
  Boxed<Choice> choice_;
};
