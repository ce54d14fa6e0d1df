#pragma once
// A document's figures as text, for comparing two documents that hold the
// same shapes: each figure of TheFigs in order with its identifier, kind and
// members (by shape identifier, in list order), then its sub-figures the
// same way, then the position of the figure each shape names (-2 for none),
// by shape identifier.
#include <map>
#include <sstream>
#include <string>

#include "document/WindContent.h"
#include "model/Figure.h"
#include "model/ObjectsList.h"
#include "model/Shape.h"

namespace testworld {

inline std::string FigureDump(const WindContent& doc) {
  std::ostringstream o;
  auto ids = [&o](char tag, const ObjectsList& l) {
    o << ' ' << tag << '[';
    for (std::int64_t i = 0; i < l.count(); ++i)
      if (const Shape* s = l.item(i)) o << s->id << ',';
    o << ']';
  };
  // Reading through a const figure makes none of its parts.
  auto members = [&](const Figure& f) {
    o << " k" << f.Auto;
    ids('S', f.Shapes);
    ids('V', f.Somm);
    ids('O', f.PtsSur());
    ids('C', f.PtsConsted());
  };
  for (std::int64_t k = 0; k < doc.TheFigs.count(); ++k) {
    const Figure* f = doc.TheFigs.item(k);
    if (!f) continue;
    o << "figure " << f->idfig;
    members(*f);
    for (std::int64_t i = 0; i < f->Subs.count(); ++i) {
      const Figure* sub = f->Subs.item(i);
      o << "\n  sub";
      if (!sub) continue;
      if (sub->Supfig != f) o << " of another";
      members(*sub);
    }
    o << '\n';
  }
  // By identifier: two documents may make their shapes in another order.
  std::map<std::int64_t, std::int64_t> filed;
  for (const auto& s : doc.TheObjects.Store()) filed[s->id] = s->Fig ? doc.TheFigs.GetPosition(s->Fig) : -2;
  for (const auto& [id, at] : filed) o << id << ':' << at << ' ';
  return o.str();
}

}  // namespace testworld
