// Damaged documents made from a real one: each is either read or refused
// with a message, and a refused one leaves the document as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "app/XmlNames.h"
#include "document/DocumentFixtures.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "operations/Ouvrir.h"
#include "platform/XmlDocument.h"
#include "platform/XmlNodeList.h"

namespace {

// Feeds damaged variants of one figure to Ouvrir and checks that each is either read or refused
// with a reason. Check runs one trial: it writes the text to a file, opens it and raises the
// caller's count of files read or refused. The test makes its variants in three ways: texts cut
// short, single attributes changed, and pairs of objects each constructed by the other. The trials
// share one document, so each starts from what the last one left.
class OpenDamagedTest : public DocumentWorld {
protected:
  void Check(const std::string& text, int& read, int& refused) {
    const auto path = testworld::DocumentsFolder() / "damaged.fkw";
    std::ofstream(path, std::ios::binary) << text;
    // Counted again in each trial, since a file read earlier may have changed the number.
    const std::int64_t before = list().count();
    Ouvrir op{FolderItem(path)};
    if (op.Opened) {
      ++read;
    } else {
      ++refused;
      EXPECT_FALSE(op.Refusal.empty());
      EXPECT_EQ(list().count(), before);
    }
    EXPECT_EQ(Globals::CurrentContent, doc);
  }
};

TEST_F(OpenDamagedTest, EveryDamagedDocumentIsReadOrRefused) {
  const std::string source = RecordsFigure();
  int read = 0, refused = 0, made = 0;
  // Cut short anywhere.
  for (std::size_t at = 0; at < source.size(); at += source.size() / 97 + 1) {
    // A step of size / 97 + 1 gives at most 97 cuts: 9700 bytes make steps of 101, from 0, the
    // empty file, to 9696.
    Check(source.substr(0, at), read, refused);
    ++made;
  }
  // An attribute of any element dropped, or set to a value no figure has,
  // or an identifier turned to another object or to none.
  const char* values[] = {nullptr, "1e300", "-7", "abc", "99999999", "0", "-1", "nan", "2.5"};
  // The fixed seed repeats the same damage in each run, so a failure can be reproduced.
  std::uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  for (int round = 0; round < 320; ++round) {
    XmlDocument copy;
    ASSERT_TRUE(copy.LoadXml(source).Ok());
    std::vector<XmlElement> mine;
    std::vector<XmlElement> w{copy.DocumentElement()};
    while (!w.empty()) {
      XmlElement e = w.back();
      w.pop_back();
      mine.push_back(e);
      for (std::int64_t i = 0; i < e.ChildCount(); ++i)
        if (XmlElement c = e.Child(i).AsElement(); !c.IsNull()) w.push_back(c);
    }
    XmlElement target = mine[next() % mine.size()];
    // Such a round makes no trial; going on would also divide by zero in the next line's
    // remainder.
    if (target.AttributeCount() == 0) continue;
    const std::string name = target.AttributeName(static_cast<std::int64_t>(next() % target.AttributeCount()));
    const char* v = values[next() % (sizeof values / sizeof *values)];
    if (!v)
      target.RemoveAttribute(name);
    else if (name == "Id" && next() % 2 == 0)
      target.SetAttribute(name, std::to_string(next() % 16));  // another object, or none
    else
      target.SetAttribute(name, v);
    Check(copy.ToString(), read, refused);
    ++made;
  }
  // Records pointing at one another.
  for (int a = 1; a <= 12; ++a) {
    XmlDocument copy;
    ASSERT_TRUE(copy.LoadXml(source).Ok());
    XmlElement objects = copy.DocumentElement().Xql(XmlName("Objects")).Item(0).AsElement();
    XmlElement first = objects.Child(a).AsElement();
    // Pairs each object with the next one, and number 12 with number 1.
    XmlElement second = objects.Child(a % 12 + 1).AsElement();
    if (first.IsNull() || second.IsNull()) continue;
    for (auto [on, from] : {std::pair{first, second}, std::pair{second, first}}) {
      XmlElement r = copy.CreateElement("ConstructedBy");
      r.SetAttribute("Id", from.GetAttribute("Id"));
      r.SetAttribute("Oper", "10");
      XmlElement old = on.Xql("ConstructedBy").Item(0).AsElement();
      if (!old.IsNull()) on.RemoveChild(old);
      on.AppendChild(r);
    }
    Check(copy.ToString(), read, refused);
    ++made;
  }
  EXPECT_GT(made, 300);
  EXPECT_GT(read, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
