// Macro lists and macro documents: one macro a name, letter case ignored;
// the lists of objects read from a macro document and written back.
#include "app/Dictionnaires.h"
#include "macros/MacroFixtures.h"
#include "platform/XmlNodeList.h"

namespace {

using MacroListTest = MacroWorld;

// Name and body go into the XML text unescaped, so a caller must pass text that is already valid
// there; a double quote in the name would end the attribute.
std::string Named(const std::string& name, const std::string& body = "") {
  return "<H Name=\"" + name + "\">" + body + "</H>";
}

TEST_F(MacroListTest, OneMacroANameUnlessAMacroIsBeingRecorded) {
  MacrosList l;
  EXPECT_EQ(l.count(), 0);
  auto small = MacroOf(Named("milieu"));
  auto capital = MacroOf(Named("Milieu"));
  auto other = MacroOf(Named("Centre"));
  l.AddMac(small);
  l.AddMac(other);
  // "Milieu" differs from "milieu" only in letter case, so the list refuses it: the count stays at
  // 2 and the first macro keeps place 0.
  l.AddMac(capital);
  ASSERT_EQ(l.count(), 2);
  EXPECT_EQ(l.item(0), small.get());
  EXPECT_EQ(l.GetMacro("MILIEU"), small);
  // Valid places run from 0 to count - 1; a place on either side gives null instead of failing.
  EXPECT_EQ(l.item(-1), nullptr);
  EXPECT_EQ(l.item(2), nullptr);
  // Another object of the same name is not in the list.
  EXPECT_EQ(l.GetPosition(capital.get()), -1);
  // Removal goes by object, not by name: capital was refused above, so its namesake small must
  // stay.
  l.RemoveMac(capital.get());
  EXPECT_EQ(l.count(), 2);
  // While recording, the newer macro replaces the older, at the end.
  doc->MacroCreation = true;
  // The list goes from [small, other] to [other, capital]: small leaves, other moves up to place
  // 0, and capital is added last.
  l.AddMac(capital);
  ASSERT_EQ(l.count(), 2);
  EXPECT_EQ(l.item(0), other.get());
  EXPECT_EQ(l.item(1), capital.get());
  l.RemoveMac(other.get());
  EXPECT_EQ(l.GetPosition(capital.get()), 0);
}

TEST_F(MacroListTest, ReadsTheMacrosOfADocumentRoot) {
  struct Case {
    const char* what;
    std::string root;
    std::vector<std::string> names;
  };
  // The expected names also fix the order of loading. "a" and "A" are one name, so the list rule
  // for a duplicate applies to loading as well.
  const std::vector<Case> cases = {
      {"two macros, text between them passed over",
       "<KW><Macros>" + Named("a") + " " + Named("b") + "</Macros></KW>", {"a", "b"}},
      {"two of one name: the first stays", "<KW><Macros>" + Named("a") + Named("A") + "</Macros></KW>", {"a"}},
      {"empty element", "<KW><Macros/></KW>", {}},
      {"no element", "<KW/>", {}},
      {"only the first element", "<KW><Macros>" + Named("a") + "</Macros><Macros>" + Named("b") + "</Macros></KW>",
       {"a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    XmlDocument d;
    ASSERT_TRUE(d.LoadXml(c.root).Ok());
    MacrosList l;
    l.XMLLoadMacros(d.DocumentElement());
    // The fatal check stops here on a wrong count; otherwise the loop could read Caption through
    // the null that item gives for a missing place.
    ASSERT_EQ(l.count(), static_cast<std::int64_t>(c.names.size()));
    for (std::size_t i = 0; i < c.names.size(); ++i) EXPECT_EQ(l.item(static_cast<std::int64_t>(i))->Caption, c.names[i]);
  }
}

TEST_F(MacroListTest, AMacroDocumentGivesItsNameDescriptionAndLists) {
  auto m = MacroOf(
      "<H Name=\"Bissectrice\"><Operation OpId=\"0\"/>"
      "<Initial><ObjInitial Id=\"7.9\" Fa=\"1\" Fo=\"3\"/>text<Other Id=\"-2.5\" Fo=\"x\"/></Initial>"
      "<Initial><ObjInitial Id=\"99\"/></Initial>"
      "<Final><ObjFinal Id=\"12\" Fa=\"0\" Fo=\"0\"/></Final>"
      "<Description>Trace la bissectrice d'un angle.</Description></H>");
  EXPECT_EQ(m->Caption, "Bissectrice");
  EXPECT_EQ(m->GetName(), "Bissectrice");
  EXPECT_EQ(m->Expli, "Trace la bissectrice d'un angle.");
  // Numbers are cut toward zero, 7.9 to 7 and -2.5 to -2. The tag of an entry does not matter,
  // text between entries is skipped, and the second Initial element with Id 99 is not read.
  EXPECT_EQ(m->ObInit, (std::vector<std::int64_t>{7, -2}));
  EXPECT_EQ(m->FaInit, (std::vector<std::int64_t>{1, 0}));
  // The second entry has no Fa and an Fo of "x"; both read as 0, which keeps the three lists the
  // same length.
  EXPECT_EQ(m->FoInit, (std::vector<std::int64_t>{3, 0}));
  EXPECT_EQ(m->ObFinal, (std::vector<std::int64_t>{12}));
  EXPECT_TRUE(m->ObInterm.empty());
  EXPECT_EQ(m->codesoper, (std::vector<std::int64_t>{0, 1, 14, 16, 19, 28, 35, 37, 39, 24, 25, 26, 27, 43, 45, 46}));
  // Nothing is taken out of the history.
  EXPECT_EQ(m->Histo.Xql("Initial").Length(), 2);

  // Without a name or a description the strings are empty and the Description node is null, so
  // loading needs neither.
  auto bare = MacroOf("<H/>");
  EXPECT_EQ(bare->Caption, "");
  EXPECT_EQ(bare->Expli, "");
  EXPECT_TRUE(bare->Description.IsNull());
}

TEST_F(MacroListTest, ListsWrittenIntoAnEmptyRootReadBackTheSame) {
  // The ids 5 and 2 are out of numeric order on purpose of the comparison below: a list that
  // sorted its entries would not read back equal.
  auto m = MacroOf("<H Name=\"m\"><Initial><ObjInitial Id=\"5\" Fa=\"1\" Fo=\"0\"/><ObjInitial Id=\"2\" Fa=\"0\" "
                   "Fo=\"0\"/></Initial><Interm><ObjInterm Id=\"9\" Fa=\"5\" Fo=\"1\"/></Interm></H>");
  XmlDocument out;
  XmlElement root = out.CreateElement("H");
  out.AppendChild(root);
  m->ToXML(out, root);
  ASSERT_EQ(root.ChildCount(), 3);
  EXPECT_EQ(root.Child(0).Name(), "Initial");
  EXPECT_EQ(root.Child(1).Name(), "Final");
  // An empty list still gets its element, so the root has three children although the macro has no
  // final objects.
  EXPECT_EQ(root.Child(1).ChildCount(), 0);
  EXPECT_EQ(root.Child(2).Name(), "Interm");
  const XmlNode first = root.Child(0).Child(0);
  EXPECT_EQ(first.Name(), "ObjInitial");
  EXPECT_EQ(first.AsElement().AttributeName(0), "Id");
  EXPECT_EQ(first.AsElement().AttributeName(2), "Fo");
  auto back = std::make_shared<Macro>(out);
  EXPECT_EQ(back->ObInit, m->ObInit);
  EXPECT_EQ(back->FaInit, m->FaInit);
  EXPECT_EQ(back->FoInterm, m->FoInterm);
  EXPECT_EQ(back->ObInterm, m->ObInterm);
}

}  // namespace
