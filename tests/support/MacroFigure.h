#pragma once
// A figure document with shapes a macro built, written for the tests: four
// free points A, B, C, D are the macro's initial objects; its final objects
// are the crossing X of the lines AB and CD, the parallel to AB through C,
// a point P on the circle of centre A through B (a quarter-turn from B),
// the image C' of C by the translation AB, and the fixed point F of the
// quarter-turn about B.  Each final shape carries the record of the
// application; the document carries the macro.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/XmlNames.h"
#include "geometry/BasicPoint.h"
#include "macros/InfoMac.h"
#include "model/MacConstructionInfo.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "platform/NumberText.h"
#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"
#include "platform/XmlNodeList.h"
#include "shapes/Droite.h"
#include "shapes/Repere.h"

namespace macrofigure {

// The macro: its lists, identifiers of the recorded history.
inline std::string MacroText(const std::string& name = "Figures") {
  return "<Historique Name=\"" + name +
         "\">"
         "<Initial><ObjInitial Id=\"1\" Fa=\"0\" Fo=\"0\"/><ObjInitial Id=\"2\" Fa=\"0\" Fo=\"0\"/>"
         "<ObjInitial Id=\"3\" Fa=\"0\" Fo=\"0\"/><ObjInitial Id=\"4\" Fa=\"0\" Fo=\"0\"/></Initial>"
         "<Final><ObjFinal Id=\"30\" Fa=\"0\" Fo=\"0\"/><ObjFinal Id=\"31\" Fa=\"1\" Fo=\"4\"/>"
         "<ObjFinal Id=\"33\" Fa=\"0\" Fo=\"1\"/><ObjFinal Id=\"34\" Fa=\"0\" Fo=\"0\"/>"
         "<ObjFinal Id=\"35\" Fa=\"0\" Fo=\"0\"/></Final>"
         "<Interm><ObjInterm Id=\"10\" Fa=\"1\" Fo=\"3\"/><ObjInterm Id=\"11\" Fa=\"1\" Fo=\"3\"/>"
         "<ObjInterm Id=\"12\" Fa=\"5\" Fo=\"0\"/></Interm>"
         "</Historique>";
}

struct Shapes {
  Point *A = nullptr, *B = nullptr, *C = nullptr, *D = nullptr;
  Point *X = nullptr, *E = nullptr, *P = nullptr, *C2 = nullptr, *F = nullptr;
  Droite* parallel = nullptr;
};

inline std::shared_ptr<InfoMac> Step(std::int64_t oper, std::int64_t id, std::int64_t fa, std::int64_t fo) {
  auto s = std::make_shared<InfoMac>(fa, fo);
  s->oper = oper;
  s->MacId = id;
  return s;
}

// The record of the application on s, as the macro's steps in order.
inline std::unique_ptr<MacConstructionInfo> Record(const Shapes& s) {
  auto owned = std::make_unique<MacConstructionInfo>();
  MacConstructionInfo& r = *owned;
  r.RealInit = {s.A->id, s.B->id, s.C->id, s.D->id};
  r.RealFinal = {s.X->id, s.parallel->id, s.P->id, s.C2->id, s.F->id};
  std::shared_ptr<InfoMac> init[4];
  Point* real[4] = {s.A, s.B, s.C, s.D};
  for (int i = 0; i < 4; ++i) {
    init[i] = Step(0, i + 1, 0, 0);
    init[i]->init = true;
    init[i]->RealId = real[i]->id;
    r.IfMacs.push_back(init[i]);
  }
  auto line = [&](std::int64_t id, int a, int b) {
    auto l = Step(0, id, 1, 3);
    l->Npts = l->Ncpts = 2;
    l->interm = true;
    l->childs = {init[a], init[b]};
    r.IfMacs.push_back(l);
  };
  line(10, 0, 1);
  line(11, 2, 3);
  auto x = Step(45, 30, 0, 0);
  x->Forme0 = 10;
  x->Forme1 = 11;
  x->final = true;
  x->RealId = s.X->id;
  r.IfMacs.push_back(x);
  auto par = Step(1, 31, 1, 4);
  par->Npts = 2;
  par->Ncpts = 1;
  par->Forme0 = 10;
  par->final = true;
  par->RealId = s.parallel->id;
  par->childs = {init[2], Step(0, 32, 0, 0)};
  r.IfMacs.push_back(par);
  auto on = Step(46, 33, 0, 0);
  on->location = 0.25;
  on->ptsur = 1;
  on->Forme0 = 12;
  on->final = true;
  on->RealId = s.P->id;
  auto circle = Step(0, 12, 5, 0);
  circle->Npts = circle->Ncpts = 2;
  circle->ori = 1;
  circle->interm = true;
  circle->childs = {init[0], init[1], on};
  r.IfMacs.push_back(circle);
  r.IfMacs.push_back(on);
  auto translation = Step(17, 0, 0, 0);
  translation->Forme0 = 10;
  translation->type = 1;
  r.IfMacs.push_back(translation);
  auto image = Step(24, 34, 0, 0);
  image->Forme0 = 10;
  image->Forme1 = 3;
  image->final = true;
  image->RealId = s.C2->id;
  r.IfMacs.push_back(image);
  auto turn = Step(17, 0, 0, 0);
  turn->Forme0 = 2;
  turn->type = 4;
  r.IfMacs.push_back(turn);
  auto fix = Step(37, 35, 0, 0);
  fix->Forme0 = 2;
  fix->final = true;
  fix->RealId = s.F->id;
  r.IfMacs.push_back(fix);
  return owned;
}

// Files the real shapes of one application in list at the places the
// macro gives them for A (0, 0), B (4, 0), C (1, 2), D (3, 5), shifted by
// (0, dy) but for A and B when shared gives them.
template <class AddShape>
Shapes Application(ObjectsList& list, AddShape&& add, double dy = 0, const Shapes* shared = nullptr) {
  Shapes s;
  auto pt = [&](double x, double y) {
    Point* p = list.make<Point>(BasicPoint(x, y + dy));
    add(p);
    return p;
  };
  s.A = shared ? shared->A : pt(0, -dy);
  s.B = shared ? shared->B : pt(4, -dy);
  s.C = pt(1, 2);
  s.D = pt(3, 5);
  // The crossing of AB (y = 0) and CD.
  s.X = pt(1 - 2 * (2 + dy) / 3, -dy);
  s.E = list.make<Point>(BasicPoint(2, 2 + dy));
  s.parallel = list.make<Droite>(s.C, s.E, std::int64_t{0});
  add(s.parallel);
  // Filed as a line the program builds, so that the document gives it a
  // figure identifier of its own.
  s.parallel->EndConstruction();
  s.parallel->AddToFigure();
  s.P = pt(0, 4 - dy);
  s.C2 = pt(5, 2);
  s.F = pt(4, -dy);
  return s;
}

// The axes, then one application.
template <class AddShape>
Shapes Build(ObjectsList& list, AddShape&& add) {
  list.SetId(-1);
  add(list.make<Repere>());
  return Application(list, add);
}

// The written document with the macro and, on each final shape of each
// application, its record: the text of a figure file.
inline std::string Document(const XmlDocument& written, const std::vector<Shapes>& applications,
                            const std::string& name = "Figures") {
  XmlDocument x;
  x.LoadXml(written.ToString());
  XmlElement root = x.DocumentElement();
  XmlDocument macro;
  macro.LoadXml(MacroText(name));
  XmlElement macros = x.CreateElement("Macros");
  macros.AppendChild(x.ImportNode(macro.DocumentElement(), true));
  root.InsertBefore(macros, root.FirstChild());
  std::map<std::int64_t, XmlElement> records;
  for (const Shapes& s : applications) {
    const auto r = Record(s);
    for (std::int64_t f : r->RealFinal) records[f] = r->XMLPutInContainer(x);
  }
  XmlElement list = root.Xql(XmlName("Objects")).Item(0).AsElement();
  for (std::int64_t i = 0; i < list.ChildCount(); ++i) {
    XmlElement e = list.Child(i).AsElement();
    if (e.IsNull()) continue;
    const auto it = records.find(static_cast<std::int64_t>(Val(e.GetAttribute("Id"))));
    if (it == records.end()) continue;
    XmlElement by = x.CreateElement("MacConstructedBy");
    by.SetAttribute("Macro", name);
    by.AppendChild(x.ImportNode(it->second, true));
    e.AppendChild(by);
  }
  return x.ToString();
}

inline std::string Document(const XmlDocument& written, const Shapes& s, const std::string& name = "Figures") {
  return Document(written, std::vector<Shapes>{s}, name);
}

}  // namespace macrofigure
