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

// Writes from into name in the documents folder, then opens that file into
// into, made the current document; a failed write or open fails the test.
inline void WriteAndOpen(WindContent& from, WindContent& into, const std::string& name) {
  auto x = from.MakeXML();
  EXPECT_TRUE(x.has_value());
  const auto path = DocumentsFolder() / name;
  std::ofstream(path, std::ios::binary) << (x ? x->ToString() : std::string());
  Globals::CurrentContent = &into;
  Ouvrir op{FolderItem(path)};
  EXPECT_TRUE(op.Opened) << op.Refusal << ": " << op.Reason;
}

}  // namespace testworld
