#pragma once
// A document's figures as text, for comparing two documents that hold the
// same shapes: each figure of TheFigs in order with its identifier, kind and
// members (by shape identifier, in list order), then its sub-figures the
// same way, then the figure each shape names.
#include <sstream>
#include <string>

#include "document/WindContent.h"
#include "model/Figure.h"
#include "model/ObjectsList.h"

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
  for (const auto& s : doc.TheObjects.Store()) {
    o << s->id << ':';
    if (s->Fig)
      o << doc.TheFigs.GetPosition(s->Fig);
    else
      o << '-';
    o << ' ';
  }
  return o.str();
}

}  // namespace testworld
