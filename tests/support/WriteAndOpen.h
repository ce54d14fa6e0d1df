#pragma once
// A document written as its writer gives it, then read back through the
// open operation: the round trip the reader tests of several folders make.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/Globals.h"
#include "document/WindContent.h"
#include "operations/Ouvrir.h"
#include "platform/FolderItem.h"
#include "support/TestWorld.h"

namespace testworld {

// Writes text into name in the documents folder, then opens that file into
// into, made the current document; a failed open fails the test.
inline void WriteAndOpen(const std::string& text, WindContent& into, const std::string& name) {
  const auto path = DocumentsFolder() / name;
  std::ofstream(path, std::ios::binary) << text;
  Globals::CurrentContent = &into;
  Ouvrir op{FolderItem(path)};
  EXPECT_TRUE(op.Opened) << op.Refusal << ": " << op.Reason;
}

// The same with the document from as its writer gives it; a failed write
// fails the test.
inline void WriteAndOpen(WindContent& from, WindContent& into, const std::string& name) {
  auto x = from.MakeXML();
  EXPECT_TRUE(x.has_value());
  WriteAndOpen(x ? x->ToString() : std::string(), into, name);
}

}  // namespace testworld
