#pragma once
// The round trip of a figure document as a user makes it: the file is
// handed to the program, saved, the saved file handed to the program and
// saved again, one free point dragged and the document saved once more.
// Every save must write and every saved file open again; a file refused at
// its first open must say so with one message.
#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <string>

#include "app/AppWindow.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/Point.h"
#include "operations/Ouvrir.h"
#include "platform/FolderItem.h"
#include "support/DragStep.h"
#include "support/SavedText.h"
#include "support/TestWorld.h"

namespace roundtrip {

struct Trip {
  bool opened = false;        // the first open read the file
  std::size_t refusals = 0;   // messages the first open showed
  std::string failure;        // the first save or reopen that failed; empty when none
  std::string reason;         // why the last open refused its file, for the log
  std::string first, second;  // the texts of the first two saves, undated
  std::string third;          // the text saved after the drag
  bool Equal() const { return !first.empty() && first == second; }
};

// A point of the document that nothing builds: no record, no macro, on
// no shape.
inline Point* FreePoint(WindContent& doc) {
  for (std::int64_t i = 0; i < doc.TheObjects.count(); ++i) {
    auto* p = dynamic_cast<Point*>(doc.TheObjects.item(i));
    if (p && !p->ConstructedBy && !p->MacConstructedby && !p->isptsur()) return p;
  }
  return nullptr;
}

// Runs the trip on text, with files named after name in the documents
// folder.  Needs a world with a canvas (testworld::InstallCanvas).
inline Trip Run(const std::string& text, const std::string& name = "trip") {
  Trip t;
  AppWindow& window = AppWindow::Get();
  HeadlessPlatform& platform = testworld::Headless();
  const auto file = [&name](int n) { return testworld::DocumentsFolder() / (name + "-" + std::to_string(n) + ".fkw"); };
  std::ofstream(file(0), std::ios::binary) << text;
  // Opens file n as a file handed to the program, into a new document.
  auto open = [&](int n) -> WindContent* {
    window.NewContent();
    const std::size_t before = platform.Messages().size();
    const bool opened = window.OpenFile(FolderItem(file(n)));
    const auto* op = window.Content() ? dynamic_cast<const Ouvrir*>(window.Content()->CurrentOperation) : nullptr;
    if (op) t.reason = op->Reason;
    if (n == 0) {
      t.refusals = platform.Messages().size() - before;
      t.opened = opened;
    } else if (!opened || platform.Messages().size() != before) {
      t.failure = "saved file " + std::to_string(n) + " does not open: " +
                  (platform.Messages().size() > before ? platform.Messages().back() : std::string("no message")) +
                  " (" + t.reason + ")";
    }
    return opened ? window.Content() : nullptr;
  };
  auto save = [&](WindContent& doc, int n) {
    const std::size_t before = platform.Messages().size();
    doc.Currentfile = FolderItem(file(n));
    if (!doc.Save() || platform.Messages().size() != before) {
      t.failure = "save " + std::to_string(n) + " writes nothing: " +
                  (platform.Messages().size() > before ? platform.Messages().back() : std::string("no message"));
      return false;
    }
    return true;
  };
  WindContent* doc = open(0);
  if (!doc) return t;
  if (!save(*doc, 1)) return t;
  t.first = savedtext::Undated(savedtext::FileText(file(1)));
  if (!(doc = open(1)) || !save(*doc, 2)) return t;
  t.second = savedtext::Undated(savedtext::FileText(file(2)));
  if (Point* p = FreePoint(*doc)) {
    if (p->Fig)
      testdrag::DragStep(p, p->Bpt + BasicPoint(0.5, -0.25));
    else
      p->MoveTo(p->Bpt + BasicPoint(0.5, -0.25));
  }
  if (!save(*doc, 3)) return t;
  t.third = savedtext::FileText(file(3));
  open(3);
  return t;
}

}  // namespace roundtrip
