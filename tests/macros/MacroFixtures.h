#pragma once
// A current document for the macro tests, with helpers that read a macro
// from its text and open figure files through the open operation.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "app/Application.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "macros/Macro.h"
#include "macros/MacrosList.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "operations/Ouvrir.h"
#include "platform/FolderItem.h"
#include "platform/XmlDocument.h"
#include "support/MacroFigure.h"
#include "support/TestWorld.h"

// What saving a macro file needs: the document's history of one step on
// point p, and a macro of one initial point whose final object is a second.
inline std::shared_ptr<Macro> SavableMacro(WindContent& doc, const Point& p) {
  doc.Oplist = XmlDocument();
  EXPECT_TRUE(doc.Oplist
                  ->LoadXml("<Historique><Operation OpId=\"0\"><Forme Id=\"" + std::to_string(p.id) +
                            "\"/></Operation></Historique>")
                  .Ok());
  auto mac = std::make_shared<Macro>();
  mac->ObInit = {1};
  mac->FaInit = {0};
  mac->FoInit = {0};
  mac->ObFinal = {2};
  mac->FaFinal = {0};
  mac->FoFinal = {0};
  return mac;
}

class MacroWorld : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    testworld::InstallCanvas(800, 600, 25);
    doc = &testworld::NewDocument();
  }

  static std::shared_ptr<Macro> MacroOf(const std::string& text) {
    XmlDocument d;
    EXPECT_TRUE(d.LoadXml(text).Ok()) << text;
    return std::make_shared<Macro>(d);
  }

  Point* Pt(double x, double y) {
    Point* p = doc->TheObjects.make<Point>(BasicPoint(x, y));
    doc->Addshape(p);
    return p;
  }

  std::filesystem::path Write(const std::string& text, const std::string& name = "figure.fkw") {
    const auto path = testworld::DocumentsFolder() / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // Opens the file into a fresh current document, kept in opened.
  std::unique_ptr<Ouvrir> Open(const std::filesystem::path& path) {
    opened.push_back(std::make_unique<WindContent>());
    doc = opened.back().get();
    Globals::CurrentContent = doc;
    return std::make_unique<Ouvrir>(FolderItem(path));
  }

  // The test figure, written by this program and completed with its macro
  // and records.
  std::string FigureText(const std::string& name = "Figures") {
    built = macrofigure::Build(doc->TheObjects, [this](Shape* sh) { doc->Addshape(sh); });
    auto x = doc->MakeXML();
    EXPECT_TRUE(x.has_value());
    return macrofigure::Document(*x, built, name);
  }

  void TearDown() override {
    Globals::CurrentContent = nullptr;
    opened.clear();
    TestWorld::TearDown();
  }

  WindContent* doc = nullptr;
  // The shapes of the figure as built, in the first document.
  macrofigure::Shapes built;
  std::vector<std::unique_ptr<WindContent>> opened;
};
