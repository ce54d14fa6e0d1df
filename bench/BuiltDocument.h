#pragma once
// A figure built in code in a document of its own, saved by the program and
// opened as the window opens a document into the drag world's current one.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "DragWorld.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "operations/Ouvrir.h"
#include "platform/FolderItem.h"
#include "shapes/Repere.h"
#include "support/TestWorld.h"

// Building a figure in the document: its points filed, its shapes finished
// and put in figures of their own.
struct Builder {
  WindContent& doc;
  ObjectsList& list() { return doc.TheObjects; }
  Point* Pt(BasicPoint at) {
    Point* p = list().make<Point>(at);
    doc.Addshape(p);
    return p;
  }
  template <class S>
  S* File(S* s) {
    s->EndConstruction();
    if (list().GetPosition(s) == -1) doc.Addshape(s);
    s->AddToFigure();
    return s;
  }
};

// The document build(b) makes, with its axes first, saved as `name` and
// opened; whether it opened.
inline bool BuildSaveOpen(DragWorld& w, const std::string& name, const std::function<void(Builder&)>& build) {
  auto built = std::make_unique<WindContent>();
  Globals::CurrentContent = built.get();
  built->TheObjects.SetId(-1);
  built->Addshape(built->TheObjects.make<Repere>());
  Builder b{*built};
  build(b);
  auto x = built->MakeXML();
  const auto path = testworld::DocumentsFolder() / name;
  std::ofstream(path, std::ios::binary) << (x ? x->ToString() : std::string());
  Globals::CurrentContent = nullptr;
  built.reset();
  w.doc = &testworld::NewDocument();
  Ouvrir op{FolderItem(path)};
  return op.Opened;
}
