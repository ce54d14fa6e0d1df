// The reader's pass that rebuilds a document's figures from the identifiers
// stored with its shapes.
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "app/Globals.h"
#include "app/XmlNames.h"
#include "document/WindContent.h"
#include "model/Figure.h"
#include "model/FigsList.h"
#include "model/ObjectsList.h"
#include "model/Shape.h"
#include "platform/NumberText.h"
#include "platform/XmlElement.h"

namespace {

// A whole number of the attribute; none when it is absent or no whole
// number a file could sensibly hold.
std::optional<std::int64_t> WholeAttribute(const XmlNode& e, const std::string& name) {
  const std::string text = e.GetAttribute(name);
  if (text.empty()) return std::nullopt;
  const double v = Val(text);
  if (!std::isfinite(v) || v != std::trunc(v) || std::fabs(v) > 9.0e15) return std::nullopt;
  return static_cast<std::int64_t>(v);
}

// The stored figure identifier: 0 when absent or not a positive whole number,
// so that such a shape gets a figure of its own.
std::int64_t StoredFigId(const XmlNode& e) {
  const std::optional<std::int64_t> n = WholeAttribute(e, "FigId");
  return n && *n > 0 ? *n : 0;
}

bool Skipped(const XmlNode& e) {
  if (e.Type() != XmlNodeType::Element) return true;
  const std::optional<std::int64_t> fam = WholeAttribute(e, XmlName("NrFam"));
  return fam && *fam < 0;
}

}  // namespace

void ObjectsList::XMLLireIdFigs(const XmlElement& objects) {
  WindContent* doc = Globals::CurrentContent;
  if (!doc || objects.IsNull()) return;
  FigsList& figs = doc->TheFigs;

  // The figures given to shapes without a stored identifier are numbered
  // above every stored one, so that a later shape of a stored figure never
  // finds one of them under its identifier.
  std::int64_t stored = 0;
  for (std::int64_t i = 0; i <= objects.ChildCount() - 1; ++i) {
    const XmlNode c = objects.Child(i);
    if (!Skipped(c)) stored = std::max(stored, StoredFigId(c));
  }
  figs.SetIdFig(std::max(figs.previdfig, stored));

  for (std::int64_t i = 0; i <= objects.ChildCount() - 1; ++i) {
    const XmlNode c = objects.Child(i);
    if (Skipped(c)) continue;
    const std::optional<std::int64_t> id = WholeAttribute(c, "Id");
    Shape* s = id ? GetShape(*id) : nullptr;
    // An element that names no shape read files nothing.
    if (!s) continue;
    const std::int64_t n = StoredFigId(c);
    if (n != 0) {
      s->AddToFigure(figs.GetFigure(n), n);
      continue;
    }
    const std::shared_ptr<Figure> own = Figure::Constructor(s);
    addconstruction(s);
    s->AddToFigureCutInfos();
    figs.AddObject(s->Fig);
  }

  std::int64_t largest = 0;
  for (std::int64_t k = 0; k <= figs.count() - 1; ++k)
    if (Figure* f = figs.item(k)) {
      f->ListerPrecedences();
      largest = std::max(largest, f->idfig);
    }
  figs.SetIdFig(largest);
}
