#include "platform/XmlDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/FolderItem.h"
#include "platform/NumberText.h"
#include "platform/TextOutputStream.h"
#include "platform/Utf8.h"
#include "platform/XmlElement.h"
#include "platform/XmlNodeList.h"
#include "support/SavedText.h"
#include "support/XmlWellFormed.h"

namespace fs = std::filesystem;

namespace {

XmlDocument Parse(const std::string& text) {
  XmlDocument d;
  XmlResult r = d.LoadXml(text);
  EXPECT_TRUE(r.Ok()) << r.message;
  return d;
}

// Same shape, names, values and attributes (in order), all the way down.
::testing::AssertionResult SameTree(const XmlNode& a, const XmlNode& b, const std::string& at = "") {
  const std::string here = at + "/" + a.Name();
  if (a.Type() != b.Type() || a.Name() != b.Name() || a.Value() != b.Value()) {
    return ::testing::AssertionFailure() << "differs at " << here << ": \"" << a.Value()
                                         << "\" vs \"" << b.Value() << "\"";
  }
  XmlElement ea = a.AsElement(), eb = b.AsElement();
  if (ea.AttributeCount() != eb.AttributeCount()) {
    return ::testing::AssertionFailure() << "attribute count at " << here;
  }
  for (std::int64_t i = 0; i < ea.AttributeCount(); ++i) {
    if (ea.AttributeName(i) != eb.AttributeName(i) || ea.AttributeValue(i) != eb.AttributeValue(i)) {
      return ::testing::AssertionFailure() << "attribute " << ea.AttributeName(i) << " at " << here;
    }
  }
  if (a.ChildCount() != b.ChildCount()) {
    return ::testing::AssertionFailure() << "child count " << a.ChildCount() << " vs "
                                         << b.ChildCount() << " at " << here;
  }
  for (std::int64_t i = 0; i < a.ChildCount(); ++i) {
    auto r = SameTree(a.Child(i), b.Child(i), here);
    if (!r) return r;
  }
  return ::testing::AssertionSuccess();
}

class XmlFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("xmltest-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
    return dir_ / name;
  }
  fs::path dir_;
};

}  // namespace

TEST(XmlParse, MalformedTextIsReportedAndLeavesTheDocumentAsItWas) {
  const char* bad[] = {
      "",                         // nothing
      "   ",                      // only blanks
      "<a>",                      // unclosed
      "<a></b>",                  // mismatched
      "<a/><b/>",                 // two roots
      "stray<a/>",                // text outside the root
      "<a x='1' x='2'/>",         // repeated attribute
      "<1a/>",                    // bad name
      "<a x=1/>",                 // unquoted value
      "<a>\n<b>\n</a>",           // mismatch on a later line
  };
  for (const char* text : bad) {
    XmlDocument d = Parse("<keep k='v'/>");
    XmlResult r = d.LoadXml(text);
    EXPECT_EQ(r.status, XmlStatus::Malformed) << '"' << text << '"';
    EXPECT_FALSE(r.message.empty()) << text;
    EXPECT_EQ(d.DocumentElement().Name(), "keep") << text;
    EXPECT_EQ(d.DocumentElement().GetAttribute("k"), "v") << text;
  }
  XmlDocument d;
  EXPECT_NE(d.LoadXml("<a>\n<b>\n</a>").message.find("line 3"), std::string::npos);
}

TEST_F(XmlFiles, UnreadableFileIsToldApartFromMalformedFile) {
  XmlDocument d;
  EXPECT_EQ(d.LoadFile(dir_ / "missing.fkw").status, XmlStatus::Unreadable);
  EXPECT_EQ(d.LoadFile(dir_).status, XmlStatus::Unreadable);  // a folder
  EXPECT_EQ(d.LoadFile(FolderItem()).status, XmlStatus::Unreadable);

  XmlResult bad = d.LoadFile(Write("bad.fkw", "<KW><Figure></KW>"));
  EXPECT_EQ(bad.status, XmlStatus::Malformed);
  EXPECT_NE(bad.message.find("bad.fkw"), std::string::npos) << bad.message;

  XmlResult good = d.LoadFile(FolderItem(Write("good.fkw", "\xEF\xBB\xBF<KW Id=\"3\"/>")));
  ASSERT_TRUE(good.Ok()) << good.message;
  EXPECT_EQ(d.DocumentElement().GetAttribute("Id"), "3");
}

TEST(XmlParse, ChildrenCountEveryKindOfNodeButBlankText) {
  XmlDocument d = Parse(
      "<?xml version=\"1.0\"?>\n<!--top-->\n<r>\n  <!--c-->\n  <?pi data?>\n  <a/>\n"
      "  <![CDATA[x<y]]> tail\n</r>\n");
  ASSERT_EQ(d.ChildCount(), 2);  // the comment and the root; no declaration
  EXPECT_EQ(d.FirstChild().Type(), XmlNodeType::Comment);
  XmlElement r = d.DocumentElement();
  ASSERT_EQ(r.ChildCount(), 4);
  EXPECT_EQ(r.Child(0).Type(), XmlNodeType::Comment);
  EXPECT_EQ(r.Child(0).Value(), "c");
  EXPECT_EQ(r.Child(1).Type(), XmlNodeType::ProcessingInstruction);
  EXPECT_EQ(r.Child(1).Name(), "pi");
  EXPECT_EQ(r.Child(1).Value(), "data");
  EXPECT_EQ(r.Child(2).Type(), XmlNodeType::Element);
  EXPECT_EQ(r.Child(3).Type(), XmlNodeType::Text);
  EXPECT_EQ(r.Child(3).Value(), "x<y tail\n");  // CDATA and the text after it are one node
  EXPECT_EQ(r.FirstChild(), r.Child(0));
  EXPECT_EQ(r.LastChild(), r.Child(3));
  EXPECT_EQ(r.Child(1).NextSibling(), r.Child(2));
  EXPECT_EQ(r.Child(1).PreviousSibling(), r.Child(0));
  EXPECT_TRUE(r.Child(3).NextSibling().IsNull());
  EXPECT_TRUE(r.Child(4).IsNull());
  EXPECT_TRUE(r.Child(-1).IsNull());
  EXPECT_EQ(r.Child(2).Parent(), r);
  EXPECT_TRUE(r.Child(2).FirstChild().IsNull());
  EXPECT_EQ(r.Child(2).ChildCount(), 0);
}

TEST(XmlAttributes, AbsentReadsEmptyAndNumbersAreLocaleFree) {
  XmlDocument d = Parse("<r a=\"1\">text</r>");
  XmlElement r = d.DocumentElement();
  EXPECT_EQ(r.GetAttribute("b"), "");
  EXPECT_FALSE(r.HasAttribute("b"));
  EXPECT_EQ(r.FirstChild().GetAttribute("a"), "");  // a text node has none
  EXPECT_TRUE(r.FirstChild().AsElement().IsNull());
  EXPECT_EQ(XmlElement().GetAttribute("a"), "");

  EXPECT_TRUE(r.SetAttribute("X", 0.1));
  EXPECT_TRUE(r.SetAttribute("Y", -3.0));
  EXPECT_TRUE(r.SetAttribute("N", std::int64_t{-12}));
  EXPECT_TRUE(r.SetAttribute("a", "2"));  // replaces, keeps its place
  EXPECT_EQ(r.GetAttribute("X"), "0.1");
  EXPECT_EQ(r.GetAttribute("Y"), "-3");
  EXPECT_EQ(r.GetAttribute("N"), "-12");
  ASSERT_EQ(r.AttributeCount(), 4);
  EXPECT_EQ(r.AttributeName(0), "a");
  EXPECT_EQ(r.AttributeValue(0), "2");
  EXPECT_EQ(r.AttributeName(4), "");
  EXPECT_TRUE(r.RemoveAttribute("X"));
  EXPECT_FALSE(r.RemoveAttribute("X"));
  EXPECT_EQ(r.AttributeCount(), 3);
}

TEST(XmlNames, NamesThatCouldNotBeReadBackAreRefused) {
  XmlDocument d;
  for (const char* name : {"", "1a", "-a", ".a", "a b", "a<b", "a\"b", "a=b", "a&b", "\xC3", "\xFF"}) {
    EXPECT_TRUE(d.CreateElement(name).IsNull()) << name;
    XmlElement e = d.CreateElement("e");
    EXPECT_FALSE(e.SetAttribute(name, "v")) << name;
    EXPECT_EQ(e.AttributeCount(), 0) << name;
  }
  for (const char* name : {"KW", "_x", "a-b.c9", "Zoé", "\xE6\x97\xA5\xE6\x9C\xAC", "ns:x"}) {
    XmlElement e = d.CreateElement(name);
    ASSERT_FALSE(e.IsNull()) << name;
    EXPECT_TRUE(e.SetAttribute(name, "v")) << name;
    XmlDocument back;
    XmlDocument out;
    out.AppendChild(e);
    ASSERT_TRUE(back.LoadXml(out.ToString()).Ok()) << name;
    EXPECT_EQ(back.DocumentElement().Name(), name);
    EXPECT_EQ(back.DocumentElement().GetAttribute(name), "v");
  }
  EXPECT_TRUE(d.CreateComment("a--b").IsNull());
  EXPECT_TRUE(d.CreateComment("ends-").IsNull());
  XmlNode c = d.CreateComment("fine - here");
  ASSERT_FALSE(c.IsNull());
  EXPECT_FALSE(c.SetValue("x-->y"));
  EXPECT_EQ(c.Value(), "fine - here");
}

TEST(XmlTreeEdits, DetachedElementKeepsItsIdentityOnceAppended) {
  XmlDocument d;
  XmlElement root = d.CreateElement("KW");
  XmlElement fig = d.CreateElement("Figure");
  fig.SetAttribute("Id", 7);
  XmlNode text = d.CreateTextNode("hello");
  EXPECT_TRUE(fig.AppendChild(text));
  EXPECT_TRUE(root.AppendChild(fig));
  EXPECT_TRUE(d.DocumentElement().IsNull());
  EXPECT_TRUE(d.AppendChild(root));

  EXPECT_EQ(d.DocumentElement(), root);
  EXPECT_EQ(root.FirstChild(), fig);
  EXPECT_EQ(fig.Parent(), root);
  EXPECT_EQ(text.Parent(), fig);
  fig.SetAttribute("Id", 8);  // through the caller's handle
  EXPECT_EQ(d.DocumentElement().FirstChild().GetAttribute("Id"), "8");
  EXPECT_NE(d.ToString().find("<Figure Id=\"8\">hello</Figure>"), std::string::npos) << d.ToString();
}

TEST(XmlTreeEdits, AppendMovesInsertOrdersRemoveDetaches) {
  XmlDocument d = Parse("<r><a/><b/><c/></r>");
  XmlElement r = d.DocumentElement();
  XmlNode a = r.Child(0), b = r.Child(1), c = r.Child(2);

  EXPECT_TRUE(b.AppendChild(a));  // moves a under b
  EXPECT_EQ(r.ChildCount(), 2);
  EXPECT_EQ(a.Parent(), b);
  EXPECT_TRUE(r.InsertBefore(a, b));  // and back, first
  EXPECT_EQ(r.Child(0), a);
  EXPECT_EQ(b.ChildCount(), 0);
  EXPECT_TRUE(r.InsertBefore(a, XmlNode()));  // null ref appends
  EXPECT_EQ(r.LastChild(), a);
  EXPECT_FALSE(r.InsertBefore(b, d.CreateElement("x")));  // ref not a child

  EXPECT_TRUE(r.RemoveChild(c));
  EXPECT_FALSE(r.RemoveChild(c));
  EXPECT_TRUE(c.Parent().IsNull());
  EXPECT_EQ(c.Name(), "c");  // the handle still works
  EXPECT_EQ(r.ChildCount(), 2);
  EXPECT_FALSE(b.RemoveChild(a));  // not b's child

  // Nothing may make a cycle or an ill-formed document.
  EXPECT_FALSE(a.AppendChild(r));
  EXPECT_FALSE(a.AppendChild(a));
  EXPECT_FALSE(d.AppendChild(d.CreateElement("second")));
  EXPECT_FALSE(d.AppendChild(d.CreateTextNode("loose")));
  EXPECT_FALSE(r.AppendChild(d));
  EXPECT_FALSE(r.FirstChild().AppendChild(XmlNode()));
  EXPECT_FALSE(d.CreateTextNode("t").AppendChild(d.CreateElement("x")));
  EXPECT_EQ(r.ChildCount(), 2);
  EXPECT_EQ(r.Parent(), d);
}

TEST(XmlTreeEdits, ImportMakesAnIndependentCopy) {
  XmlDocument src = Parse("<r><Shape Id=\"1\"><Somm X=\"2\"/>t</Shape></r>");
  XmlNode shape = src.DocumentElement().FirstChild();
  XmlDocument dst = Parse("<Histo/>");

  XmlNode deep = dst.ImportNode(shape, true);
  ASSERT_FALSE(deep.IsNull());
  EXPECT_TRUE(deep.Parent().IsNull());
  EXPECT_TRUE(SameTree(deep, shape));
  EXPECT_FALSE(deep == shape);
  EXPECT_EQ(shape.Parent(), src.DocumentElement());  // the original stays

  ASSERT_TRUE(dst.DocumentElement().AppendChild(deep));
  deep.AsElement().SetAttribute("Id", "9");
  deep.FirstChild().AsElement().SetAttribute("X", "5");
  EXPECT_EQ(shape.GetAttribute("Id"), "1");
  EXPECT_EQ(shape.FirstChild().GetAttribute("X"), "2");

  XmlNode shallow = dst.ImportNode(shape, false);
  EXPECT_EQ(shallow.GetAttribute("Id"), "1");
  EXPECT_EQ(shallow.ChildCount(), 0);
  EXPECT_TRUE(dst.ImportNode(src, true).IsNull());
  EXPECT_TRUE(dst.ImportNode(XmlNode(), true).IsNull());
}

TEST(XmlQuery, XqlFindsTheElementChildrenOfThatNameInDocumentOrder) {
  XmlDocument d = Parse(
      "<r><a i=\"1\"><a i=\"2\"><a i=\"3\"/></a></a><b><a i=\"4\"/></b><!--a--><a i=\"5\"/></r>");
  XmlNodeList top = d.DocumentElement().Xql("a");
  ASSERT_EQ(top.Length(), 2);  // nested records are not the element's own
  EXPECT_EQ(top.Item(0).GetAttribute("i"), "1");
  EXPECT_EQ(top.Item(1).GetAttribute("i"), "5");
  EXPECT_TRUE(top.Item(2).IsNull());
  EXPECT_TRUE(top.Item(-1).IsNull());

  XmlNode first = top.Item(0);
  XmlNodeList inner = first.Xql("a");
  ASSERT_EQ(inner.Length(), 1);
  EXPECT_EQ(inner.Item(0), first.FirstChild());  // the very nodes of the tree
  EXPECT_EQ(d.Xql("r").Length(), 1);
  EXPECT_EQ(d.Xql("none").Length(), 0);
  EXPECT_TRUE(d.Xql("none").Item(0).IsNull());
  EXPECT_EQ(XmlNode().Xql("a").Length(), 0);
}

TEST(XmlWrite, RoundTripKeepsTextAttributesAndMarkupExactly) {
  XmlDocument d;
  XmlElement root = d.CreateElement("KW");
  d.AppendChild(root);
  const std::string awkward =
      "q\"uote' <less> & amp\n\ttab\r\nmac\rend \x7F \xC3\xA9t\xC3\xA9 \xE2\x88\x91 \xF0\x9F\x98\x80";
  root.SetAttribute("Name", awkward);
  root.SetAttribute("Empty", "");
  XmlElement mixed = d.CreateElement("Description");
  mixed.AppendChild(d.CreateTextNode(" lead " + awkward + " ]]> "));
  XmlElement inner = d.CreateElement("b");
  inner.AppendChild(d.CreateTextNode("bold"));
  mixed.AppendChild(inner);
  mixed.AppendChild(d.CreateTextNode("tail"));
  root.AppendChild(mixed);
  root.AppendChild(d.CreateComment(" note <&> "));
  root.AppendChild(d.CreateElement("Empty"));

  const std::string text = d.ToString();
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u) << text;
  XmlDocument back;
  ASSERT_TRUE(back.LoadXml(text).Ok()) << text;
  EXPECT_TRUE(SameTree(back, d));
  EXPECT_EQ(back.ToString(), text);
  EXPECT_EQ(back.DocumentElement().GetAttribute("Name"), awkward);

  EXPECT_EQ(inner.ToString(), "<b>bold</b>");  // an element alone: no declaration
  EXPECT_EQ(d.CreateTextNode("a<b").ToString(), "a&lt;b");
}

// The declaration says UTF-8: bytes that start no character, read as the
// character of their code, are written as that character in UTF-8, and
// well-formed characters as they are; however the value was made.
TEST(XmlWrite, StrayBytesAreWrittenAsTheCharacterTheyStandFor) {
  const std::string stray = "\xE9t\xE9 \xE2\x88 \xC3\xA9 \xE2\x88\x91";
  const std::string repaired = "\xC3\xA9t\xC3\xA9 \xC3\xA2\xC2\x88 \xC3\xA9 \xE2\x88\x91";
  const struct {
    const char* how;
    std::string text;
  } made[] = {
      {"read plainly", "<KW Text=\"" + stray + "\">" + stray + "</KW>"},
      {"read with references", "<KW Text=\"&amp;" + stray + "\">&amp;" + stray + "</KW>"},
      {"read after a comment", "<!-- c --><KW Text=\"" + stray + "\">" + stray + "</KW>"},
  };
  for (const auto& m : made) {
    SCOPED_TRACE(m.how);
    XmlDocument d = Parse(m.text);
    XmlElement root = d.DocumentElement();
    const std::string amp = root.GetAttribute("Text")[0] == '&' ? "&amp;" : "";
    EXPECT_NE(d.ToString().find("Text=\"" + amp + repaired + "\">" + amp + repaired + "</KW>"), std::string::npos)
        << d.ToString();
    // Read again, the text is the one written.
    XmlDocument back = Parse(d.ToString());
    EXPECT_EQ(back.ToString(), d.ToString());
  }
  XmlDocument d;
  XmlElement root = d.CreateElement("KW");
  d.AppendChild(root);
  root.SetAttribute("Text", stray);
  root.AppendChild(d.CreateTextNode(stray));
  EXPECT_EQ(root.ToString(), "<KW Text=\"" + repaired + "\">" + repaired + "</KW>");
}

// 0xF8 to 0xFF start no character, whatever follows: each is a stray byte,
// and so is each continuation byte after it.
TEST(XmlWrite, BytesF8ToFFAreStrayBytes) {
  const struct {
    std::string made, written;
  } values[] = {
      {"A\xF8\x80\x80" "B", "A\xC3\xB8\xC2\x80\xC2\x80" "B"},
      {"A\xFF\xA0\x80" "B", "A\xC3\xBF\xC2\xA0\xC2\x80" "B"},
      {"A\xFC\x84\x80" "B", "A\xC3\xBC\xC2\x84\xC2\x80" "B"},
  };
  for (const auto& v : values) {
    std::size_t n = 0;
    EXPECT_EQ(utf8::Decode(v.made, 1, n), static_cast<unsigned char>(v.made[1]));
    EXPECT_EQ(n, 1u);
    XmlDocument d;
    XmlElement root = d.CreateElement("KW");
    d.AppendChild(root);
    root.SetAttribute("Text", v.made);
    const std::string text = d.ToString();
    EXPECT_EQ(xmlcheck::Problem(text), "") << text;
    EXPECT_EQ(Parse(text).DocumentElement().GetAttribute("Text"), v.written);
  }
}

// A file is XML only when every character is one XML allows, references
// included: each other one (a control character, a surrogate, a code past
// U+10FFFF, U+FFFE, U+FFFF, an overlong form) is written as U+FFFD, and a
// reference to one is read as U+FFFD, so that what is read is what a save
// writes and reads back.
TEST_F(XmlFiles, CharactersXmlForbidsAreWrittenAndReadAsTheReplacementCharacter) {
  using namespace std::string_literals;
  const std::string R = "\xEF\xBF\xBD";
  const struct {
    std::string made;     // a value as the program holds it
    std::string written;  // as it is written and read back
  } values[] = {
      {"A\x01" "B", "A" + R + "B"},
      {"A\0B"s, "A" + R + "B"},
      {"\x1F\x0B\x0C", R + R + R},
      {"a\xED\xA0\x80z", "a" + R + "z"},          // a surrogate
      {"a\xF4\x90\x80\x80z", "a" + R + "z"},      // past U+10FFFF
      {"a\xEF\xBF\xBE\xEF\xBF\xBFz", "a" + R + R + "z"},
      {"a\xC0\x80z", "a" + R + "z"},              // an overlong NUL
      {"\t\xC3\xA9\xE2\x88\x91\xF0\x9F\x98\x80\x7F", "\t\xC3\xA9\xE2\x88\x91\xF0\x9F\x98\x80\x7F"},
  };
  for (const auto& v : values) {
    XmlDocument d;
    XmlElement root = d.CreateElement("KW");
    d.AppendChild(root);
    root.SetAttribute("Text", v.made);
    root.AppendChild(d.CreateTextNode(v.made));
    root.AppendChild(d.CreateComment(v.made));
    const std::string text = d.ToString();
    EXPECT_EQ(xmlcheck::Problem(text), "") << text;
    // The file holds the same text as the memory.
    ASSERT_TRUE(d.SaveXml(dir_ / "chars.xml").Ok());
    EXPECT_EQ(savedtext::FileText(dir_ / "chars.xml"), text);
    XmlDocument back = Parse(text);
    XmlElement r = back.DocumentElement();
    EXPECT_EQ(r.GetAttribute("Text"), v.written) << text;
    EXPECT_EQ(r.Child(0).Value(), v.written) << text;
    EXPECT_EQ(r.Child(1).Value(), v.written) << text;
    EXPECT_EQ(back.ToString(), text);
  }

  // References, and the characters themselves, as a file may hold them:
  // read, from memory or from a file, as the save writes them back.
  const struct {
    std::string file;
    std::string read;
  } references[] = {
      {"A&#1;B&#xFFFE;C&#xD800;D&#x110000;E", "A" + R + "B" + R + "C" + R + "D" + R + "E"},
      {"A&#0;B", "A" + R + "B"},
      {"&#99999999999999999999;&#x7FFFFFFFFFFF;&#xfffd;", R + R + R},
      {"&#xE9;&#233;&#x1F600;&#9;", "\xC3\xA9\xC3\xA9\xF0\x9F\x98\x80\t"},
      {"A\x01" "B\xED\xA0\x80" "C", "A" + R + "B" + R + "C"},
      {"&#;&#x;&#X41;&#12a;&amp", "&#;&#x;&#X41;&#12a;&amp"},
  };
  for (const auto& c : references) {
    for (const std::string& text : {"<KW Text=\"" + c.file + "\">" + c.file + "</KW>",
                                    "<!-- a comment --><KW Text=\"" + c.file + "\">" + c.file + "</KW>"}) {
      XmlDocument fromMemory = Parse(text);
      XmlDocument fromFile;
      ASSERT_TRUE(fromFile.LoadFile(Write("refs.xml", text)).Ok()) << text;
      for (const XmlDocument* d : {&fromMemory, &fromFile}) {
        XmlElement r = d->DocumentElement();
        EXPECT_EQ(r.GetAttribute("Text"), c.read) << text;
        EXPECT_EQ(r.Child(0).Value(), c.read) << text;
        const std::string saved = d->ToString();
        EXPECT_EQ(xmlcheck::Problem(saved), "") << saved;
        EXPECT_EQ(Parse(saved).ToString(), saved);
      }
    }
  }
  // A section keeps its characters, references too; what XML does not
  // allow is replaced there as well.
  XmlDocument section = Parse("<KW><![CDATA[&#1;\x01]]></KW>");
  EXPECT_EQ(section.DocumentElement().Child(0).Value(), "&#1;" + R);
}

TEST_F(XmlFiles, SaveFailsCleanlyAndSucceedsWhereItCan) {
  XmlDocument d = Parse("<KW a=\"1\"/>");
  XmlResult noFolder = d.SaveXml(dir_ / "missing" / "x.fkw");
  EXPECT_EQ(noFolder.status, XmlStatus::Unwritable);
  EXPECT_FALSE(noFolder.message.empty());
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
  EXPECT_EQ(d.SaveXml(dir_).status, XmlStatus::Unwritable);  // a folder
  EXPECT_EQ(d.SaveXml(FolderItem()).status, XmlStatus::Unwritable);

  const fs::path file = Write("doc.fkw", "old");
  ASSERT_TRUE(d.SaveXml(FolderItem(file)).Ok());
  XmlDocument back;
  ASSERT_TRUE(back.LoadFile(file).Ok());
  EXPECT_TRUE(SameTree(back, d));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);  // no leftovers
}

TEST(XmlRobustness, DeepNestingAndOrphanedHandlesAreSafe) {
  const int depth = 100000;
  std::string text;
  for (int i = 0; i < depth; ++i) text += "<n>";
  for (int i = 0; i < depth; ++i) text += "</n>";
  XmlNode deepest;
  {
    XmlDocument d;
    ASSERT_TRUE(d.LoadXml(text).Ok());
    auto countDown = [](XmlNode n) {
      int levels = 0;
      for (; !n.IsNull(); n = n.Xql("n").Item(0)) ++levels;
      return levels;
    };
    EXPECT_EQ(countDown(d.DocumentElement()), depth);
    deepest = d.DocumentElement();
    while (!deepest.FirstChild().IsNull()) deepest = deepest.FirstChild();
    XmlDocument copy;
    ASSERT_TRUE(copy.LoadXml(d.ToString()).Ok());
    EXPECT_EQ(countDown(copy.DocumentElement()), depth);
    XmlNode imported = copy.ImportNode(d.DocumentElement(), true);
    EXPECT_EQ(countDown(imported), depth);
  }  // the tree goes; the held node stays usable
  EXPECT_EQ(deepest.Name(), "n");
  EXPECT_TRUE(deepest.Parent().IsNull());
}

TEST(XmlTreeEdits, IndexedAccessFollowsEveryEdit) {
  // Reading children by index between edits must always give the children
  // as they are now, in order, whatever was read before.
  XmlDocument d = Parse("<r><c0/><c1/><c2/><c3/><c4/><c5/></r>");
  XmlElement r = d.DocumentElement();
  auto names = [&] {
    std::string s;
    for (std::int64_t i = 0; i < r.ChildCount(); ++i) s += r.Child(i).Name() + " ";
    std::string walked;
    for (XmlNode n = r.FirstChild(); !n.IsNull(); n = n.NextSibling()) walked += n.Name() + " ";
    std::string back;
    for (XmlNode n = r.LastChild(); !n.IsNull(); n = n.PreviousSibling()) back = n.Name() + " " + back;
    EXPECT_EQ(s, walked);
    EXPECT_EQ(s, back);
    return s;
  };
  EXPECT_EQ(r.Child(4).Name(), "c4");  // leaves a position behind
  EXPECT_TRUE(r.RemoveChild(r.Child(2)));
  EXPECT_EQ(r.Child(4).Name(), "c5");
  EXPECT_EQ(r.Child(3).Name(), "c4");
  EXPECT_TRUE(r.InsertBefore(d.CreateElement("n"), r.Child(1)));
  EXPECT_EQ(r.Child(3).Name(), "c3");
  EXPECT_EQ(r.Child(1).Name(), "n");
  EXPECT_TRUE(r.AppendChild(r.Child(0)));  // moves the first to the end
  EXPECT_EQ(names(), "n c1 c3 c4 c5 c0 ");
  EXPECT_EQ(r.Child(5).Name(), "c0");
  EXPECT_TRUE(r.Child(2).AppendChild(r.Child(3)));  // c4 under c3
  EXPECT_EQ(names(), "n c1 c3 c5 c0 ");
  EXPECT_EQ(r.Child(2).Child(0).Name(), "c4");
  // Jumps back and forth, as a reader looking records up by index does.
  const char* order[] = {"n", "c1", "c3", "c5", "c0"};
  for (std::int64_t i : {4, 0, 3, 1, 2, 2, 4}) EXPECT_EQ(r.Child(i).Name(), order[i]) << i;
}

TEST(XmlTreeEdits, NodesLinkedAcrossDocumentsLiveWithTheTreeThatHoldsThem) {
  XmlDocument target = Parse("<KW/>");
  XmlElement held = target.DocumentElement();
  {
    XmlDocument other = Parse("<Macros><Macro Name=\"m\"><Step/></Macro></Macros>");
    XmlDocument third;
    XmlElement loose = third.CreateElement("Loose");
    loose.SetAttribute("k", "v");
    ASSERT_TRUE(other.DocumentElement().FirstChild().AppendChild(loose));
    ASSERT_TRUE(held.AppendChild(other.DocumentElement().FirstChild()));
    // And back the other way: no document may keep the other alive forever.
    ASSERT_TRUE(other.DocumentElement().AppendChild(target.CreateElement("Back")));
  }  // both other documents go; what was moved out of them stays
  XmlNode macro = held.FirstChild();
  EXPECT_EQ(macro.GetAttribute("Name"), "m");
  EXPECT_EQ(macro.Parent(), held);
  ASSERT_EQ(macro.ChildCount(), 2);
  EXPECT_EQ(macro.Child(1).GetAttribute("k"), "v");
  EXPECT_EQ(held.ToString(), "<KW>\n\t<Macro Name=\"m\">\n\t\t<Step/>\n\t\t<Loose k=\"v\"/>\n\t</Macro>\n</KW>");
  XmlDocument copy;
  ASSERT_TRUE(copy.LoadXml(target.ToString()).Ok());
  EXPECT_EQ(copy.ToString(), target.ToString());
}

TEST(XmlTreeEdits, ValuesReplacedInPlaceOrGrownReadBackExactly) {
  XmlDocument d;
  XmlElement e = d.CreateElement("e");
  d.AppendChild(e);
  XmlNode t = d.CreateTextNode("a<b");
  e.AppendChild(t);
  // Longer, shorter, escaped and plain in turn, on one attribute and one text.
  for (const char* v : {"12", "123456789", "x", "", "a&b\"c", "plain again", "<"}) {
    EXPECT_TRUE(e.SetAttribute("v", v));
    EXPECT_TRUE(t.SetValue(v));
    EXPECT_EQ(e.GetAttribute("v"), v);
    XmlDocument back;
    ASSERT_TRUE(back.LoadXml(d.ToString()).Ok()) << d.ToString();
    EXPECT_EQ(back.DocumentElement().GetAttribute("v"), v);
    EXPECT_EQ(back.DocumentElement().ChildCount(), *v ? 1 : 0) << v;
    if (*v) {
      EXPECT_EQ(back.DocumentElement().FirstChild().Value(), v);
    }
  }
  EXPECT_EQ(e.AttributeCount(), 1);
}

TEST_F(XmlFiles, AFileIsReadAndWrittenInPiecesExactlyAsWhole) {
  // Large enough to take several pieces, with text that needs references.
  XmlDocument d;
  XmlElement root = d.CreateElement("KW");
  d.AppendChild(root);
  for (int i = 0; i < 4000; ++i) {
    XmlElement e = d.CreateElement("Form");
    e.SetAttribute("Id", i);
    e.SetAttribute("Name", "a<b & \"c\"\n" + std::to_string(i));
    if (i % 7 == 0) e.AppendChild(d.CreateTextNode("t\r" + std::to_string(i)));
    root.AppendChild(e);
  }
  // Single values longer than the whole buffer the writer hands on, as
  // they are and escaped.
  XmlElement big = d.CreateElement("Big");
  big.SetAttribute("plain", std::string(150000, 'x'));
  big.SetAttribute("escaped", std::string(100000, '&'));
  root.AppendChild(big);
  const std::string whole = d.ToString();
  ASSERT_GT(whole.size(), 200000u);
  TextOutputStream memory = TextOutputStream::InMemory();
  d.WriteTo(memory);
  EXPECT_EQ(memory.Text(), whole);

  const fs::path file = dir_ / "big.fkw";
  ASSERT_TRUE(d.SaveXml(file).Ok());
  EXPECT_EQ(savedtext::FileText(file), whole);
  XmlDocument back;
  ASSERT_TRUE(back.LoadFile(file).Ok());
  EXPECT_EQ(back.ToString(), whole);
  const XmlElement bigBack = back.DocumentElement().FirstElement("Big");
  EXPECT_EQ(bigBack.AttributeView("plain"), std::string(150000, 'x'));
  EXPECT_EQ(bigBack.AttributeView("escaped"), std::string(100000, '&'));
}

TEST_F(XmlFiles, AMalformedFileIsPlacedByItsOwnLines) {
  // Line ends and references are rewritten while a file is read; the place
  // of the fault is still that of the file as it stands.
  const fs::path file = Write("crlf.fkw", "<KW a=\"&amp;&#10;\">\r\n<Form>&lt;\r\n</KW>\r\n");
  XmlDocument d = Parse("<keep/>");
  XmlResult r = d.LoadFile(file);
  EXPECT_EQ(r.status, XmlStatus::Malformed);
  EXPECT_NE(r.message.find("line 3"), std::string::npos) << r.message;
  EXPECT_EQ(d.DocumentElement().Name(), "keep");
}

// Names are looked up through the document that made each node, so a tree
// holding nodes of several documents, and a document after a refused text,
// must still find every name.
TEST(XmlQuery, NamesAreFoundWhicheverDocumentMadeTheNode) {
  XmlDocument d = Parse("<r><a x=\"1\"/><b/></r>");
  XmlElement r = d.DocumentElement();
  XmlDocument other;
  XmlElement moved = other.CreateElement("a");
  ASSERT_TRUE(moved.SetAttribute("x", "2"));
  ASSERT_TRUE(moved.SetAttribute("onlyThere", "3"));
  ASSERT_TRUE(r.AppendChild(moved));
  ASSERT_TRUE(r.AppendChild(other.CreateElement("c")));

  XmlNodeList as = r.Xql("a");
  ASSERT_EQ(as.Length(), 2);
  EXPECT_EQ(as.Item(0).GetAttribute("x"), "1");
  EXPECT_EQ(as.Item(1).GetAttribute("x"), "2");
  EXPECT_EQ(as.Item(1).AttributeView("onlyThere"), "3");
  EXPECT_EQ(r.FirstElement("a"), as.Item(0));
  EXPECT_EQ(r.FirstElement("c").Name(), "c");
  EXPECT_EQ(r.Xql("c").Length(), 1);
  EXPECT_EQ(d.FirstDescendant("c").Name(), "c");
  EXPECT_TRUE(r.FirstElement("onlyThere").IsNull());
  EXPECT_TRUE(r.FirstElement("").IsNull());
  EXPECT_EQ(r.AttributeView("x"), "");
  EXPECT_TRUE(XmlNode().FirstElement("a").IsNull());
  // Long names alike at both ends are told apart.
  XmlDocument alike = Parse("<r><longAAAname k=\"1\"/><longBBBname k=\"2\"/><longBBBname k=\"3\"/></r>");
  EXPECT_EQ(alike.DocumentElement().FirstElement("longBBBname").GetAttribute("k"), "2");
  EXPECT_EQ(alike.DocumentElement().Xql("longBBBname").Length(), 2);
  EXPECT_TRUE(alike.DocumentElement().FirstElement("longCCCname").IsNull());

  // The names of a refused text are gone, and come back sound.
  std::string refused = "<r";
  for (int i = 0; i < 200; ++i) refused += " n" + std::to_string(i) + "=\"v\"";
  refused += " n0=\"again\"/>";
  EXPECT_EQ(d.LoadXml(refused).status, XmlStatus::Malformed);
  EXPECT_EQ(d.DocumentElement().FirstElement("a").GetAttribute("x"), "1");
  XmlElement kept = d.DocumentElement();
  EXPECT_FALSE(kept.HasAttribute("n5"));
  ASSERT_TRUE(kept.SetAttribute("n5", "five"));
  EXPECT_EQ(kept.GetAttribute("n5"), "five");

  std::string many = "<r";
  for (int i = 0; i < 200; ++i) many += " n" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
  many += "><n7/></r>";
  ASSERT_TRUE(d.LoadXml(many).Ok());
  XmlElement back = d.DocumentElement();
  ASSERT_EQ(back.AttributeCount(), 200);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(back.GetAttribute("n" + std::to_string(i)), std::to_string(i)) << i;
  EXPECT_EQ(back.Xql("n7").Length(), 1);
  EXPECT_TRUE(back.RemoveAttribute("n199"));
  EXPECT_FALSE(back.HasAttribute("n199"));
  EXPECT_EQ(kept.GetAttribute("n5"), "five");  // the detached element keeps its own
}

// A parent answers for the names its children have had without walking
// them: every way a child joins it must count, whatever the names share.
TEST(XmlQuery, AChildIsFoundHoweverItJoinedItsParent) {
  std::string text = "<r>";
  for (int i = 0; i < 80; ++i) text += "<t" + std::to_string(i) + "/>";
  text += "</r>";
  for (const std::string& form : {text, text.substr(0, 3) + "<!-- by the parser -->" + text.substr(3)}) {
    XmlDocument d = Parse(form);
    const XmlElement r = d.DocumentElement();
    for (int i = 0; i < 80; ++i) EXPECT_FALSE(r.FirstElement("t" + std::to_string(i)).IsNull()) << i;
    for (int i = 80; i < 400; ++i) EXPECT_TRUE(r.FirstElement("t" + std::to_string(i)).IsNull()) << i;
    EXPECT_EQ(r.Xql("t79").Length(), 1);
  }

  XmlDocument d = Parse("<r><a/><b><moved/></b></r>");
  XmlElement r = d.DocumentElement();
  XmlElement a = r.FirstElement("a");
  ASSERT_TRUE(a.AppendChild(d.CreateElement("appended")));
  ASSERT_TRUE(a.InsertBefore(d.CreateElement("inserted"), a.FirstElement("appended")));
  ASSERT_TRUE(a.AppendChild(r.FirstElement("b").FirstElement("moved")));
  XmlDocument other = Parse("<o><deep><inner/></deep></o>");
  ASSERT_TRUE(a.AppendChild(d.ImportNode(other.DocumentElement().FirstElement("deep"), true)));
  ASSERT_TRUE(a.AppendChild(other.CreateElement("foreign")));
  for (const char* name : {"appended", "inserted", "moved", "deep", "foreign"})
    EXPECT_EQ(a.FirstElement(name).Name(), name);
  EXPECT_EQ(a.FirstElement("deep").FirstElement("inner").Name(), "inner");
  EXPECT_TRUE(r.FirstElement("b").FirstElement("moved").IsNull());
  ASSERT_TRUE(a.RemoveChild(a.FirstElement("inserted")));
  EXPECT_TRUE(a.FirstElement("inserted").IsNull());
  EXPECT_EQ(a.Xql("appended").Length(), 1);
}

TEST(XmlAttributes, SettingAcrossElementsKeepsOneOfEachNameInFirstSetOrder) {
  // Writes that hop between elements, grow values past their record, remove
  // names, and parse into the same document, checked against a plain model.
  XmlDocument d;
  XmlElement root = d.CreateElement("r");
  d.AppendChild(root);
  std::vector<XmlElement> elements{root};
  for (int i = 0; i < 3; ++i) {
    // A tag that is also an attribute name.
    elements.push_back(d.CreateElement(i == 1 ? "b" : "e"));
    root.AppendChild(elements.back());
  }
  std::vector<std::vector<std::pair<std::string, std::string>>> model(elements.size());
  // Two long names alike at both ends.
  const char* names[] = {"a", "b", "c", "dd", "eeeeeeeeeeee", "longAAAname", "longBBBname"};
  const char* values[] = {"1", "22", "a much longer value than before", "", "&<"};
  std::uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7fff; };
  for (int step = 0; step < 3000; ++step) {
    const std::size_t at = next() % elements.size();
    const std::string name = names[next() % 7];
    auto& m = model[at];
    auto it = std::find_if(m.begin(), m.end(), [&](const auto& p) { return p.first == name; });
    switch (next() % 8) {
      case 0:
        EXPECT_EQ(elements[at].RemoveAttribute(name), it != m.end());
        if (it != m.end()) m.erase(it);
        break;
      case 1: {
        // A parse into the same document stamps the same names.
        ASSERT_TRUE(d.LoadXml("<x a=\"1\" b=\"2\" c=\"3\" dd=\"4\"/>").Ok());
        EXPECT_TRUE(d.RemoveChild(d.DocumentElement()));
        EXPECT_TRUE(d.AppendChild(root));
        break;
      }
      default: {
        const std::string value = values[next() % 5];
        EXPECT_TRUE(elements[at].SetAttribute(name, value));
        if (it != m.end()) {
          it->second = value;
        } else {
          m.emplace_back(name, value);
        }
      }
    }
  }
  // The last attribute removed, then a new one added, on one element.
  XmlElement last = d.CreateElement("e");
  root.AppendChild(last);
  elements.push_back(last);
  last.SetAttribute("a", "1");
  last.SetAttribute("b", "2");
  last.RemoveAttribute("b");
  last.SetAttribute("c", "3");
  model.push_back({{"a", "1"}, {"c", "3"}});
  for (std::size_t i = 0; i < elements.size(); ++i) {
    for (const char* name : names) {
      auto it = std::find_if(model[i].begin(), model[i].end(), [&](const auto& p) { return p.first == name; });
      const std::optional<std::string_view> found = elements[i].FindAttribute(name);
      ASSERT_EQ(found.has_value(), it != model[i].end()) << i << " " << name;
      if (found) {
        EXPECT_EQ(*found, it->second) << i << " " << name;
      }
      EXPECT_EQ(elements[i].AttributeView(name), found.value_or("")) << i << " " << name;
    }
  }
  XmlDocument back;
  ASSERT_TRUE(back.LoadXml(d.ToString()).Ok()) << d.ToString();
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const XmlElement e = i == 0 ? back.DocumentElement() : back.DocumentElement().Child(i - 1).AsElement();
    ASSERT_EQ(e.AttributeCount(), static_cast<std::int64_t>(model[i].size())) << i;
    for (std::size_t k = 0; k < model[i].size(); ++k) {
      EXPECT_EQ(e.AttributeName(k), model[i][k].first) << i;
      EXPECT_EQ(e.AttributeValue(k), model[i][k].second) << i;
    }
  }
}

// A file is read as the same text read from memory: plain files straight
// into the tree, the others (other encodings, references by number, line
// ends, comments, sections, faults) by the parser, with the same result.
TEST_F(XmlFiles, AFileReadsAsTheSameTextFromMemory) {
  using namespace std::string_literals;
  struct Case {
    std::string file;
    std::string same;  // the UTF-8 text it reads as, when it differs
  };
  const Case cases[] = {
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KW a=\"1\" b='x &amp; &lt;y&gt; &quot;q&quot; &apos;'>\n"
       "\t<F/>\n\t<G c=\"2\" d = \"\">  texte &amp; suite  </G>\n\t<H></H >\n</KW>\n", ""},
      {"<?xml version=\"1.0\" encoding=\"utf-8\"?><KW><A>un</A>deux<B/>trois</KW>", ""},
      {"  <KW x=\"&gt;&gt;\"><Vide/></KW\n>  \n", ""},
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><KW t=\"\xE9t\xE9\">\xE0</KW>",
       "<?xml version=\"1.0\"?><KW t=\"\xC3\xA9t\xC3\xA9\">\xC3\xA0</KW>"},
      {"\xEF\xBB\xBF<KW Id=\"3\"/>", "<KW Id=\"3\"/>"},
      {"<KW a=\"&#233;&#x41;\">&#10;&#9;x</KW>", ""},
      {"<KW a=\"un\ndeux\ttrois\">x\r\ny\rz</KW>\r\n", ""},
      {"<KW a=\"1\r\n2\"/>", ""},
      {"<KW><!-- note --><![CDATA[a<b]]>c<?pi donnee?></KW>", ""},
      {"<?xml-stylesheet href=\"s\"?><KW/>", ""},
      {"<!DOCTYPE KW><KW/>", ""},
      {"<KW\xC3\xA9 a\xC3\xA9=\"1\"/>", ""},
      {"<KW a=\"x<y\"/>", ""},
      {"<KW>&inconnu; &amp</KW>", ""},
      {"<KW a=\"1\"/>\0<B/>"s, ""},
      // Elements of one tag whose attributes come in other orders, fewer or
      // more of them, names that begin as others do, quotes of both kinds.
      {"<KW><F Id=\"1\" IdG=\"2\" Plan=\"3\"/><F IdG=\"4\" Id=\"5\"/><F Id=\"6\" IdG=\"7\" Plan=\"8\" Z=\"9\"/>"
       "<F Ids=\"1\" Id =\"2\"/><F I=\"1\" Id=\"'\" IdG='\"'/><F Id=\"3\" IdG=\"4\" Plan=\"5\"/><F/><G Id=\"1\"/></KW>", ""},
      {"<KW><F Id=\"1\" IdG=\"2\"/><F Id=\"3\" Id=\"4\"/></KW>", ""},
      // Values written back with references though read without any.
      {"<KW a=\"x>y\" b='\"' c=\"1\x01\" d=\"'\"><F e=\"&amp;>\"/></KW>", ""},
      {"<KW><F Ab=\"1\" Cd=\"2\"/><F Cd=\"3\" Ab=\"4\"/><F Ab=\"5\"/></KW>", ""},
      {"<KW><F Id=\"1\" IdG=\"2\"/><F Id=\"3\" IdG:x=\"4\"/><F Id=\"5\" IdG=\"6\"/></KW>", ""},
      {"<KW><F Id=\"1\" IdG=\"2\"/><F Id=\"3\" IdG", ""},
      // Runs of tags that repeat, with tags that begin or end as the one
      // that came the last time does, or differ from it only inside.
      {"<KW><x/><ab/><x/><abc/><x/><ab c=\"1\"/><x/><a/><x/><ab\xC3\xA9/><x/><ab/></KW>", ""},
      {"<KW><y/><abcdXfghijk/><y/><abcdYfghijk/><y/><abcdXfghijk/><y><abcdXfghijk/></y></KW>", ""},
      {"<KW><F Id=\"1\"/><F Id=\"2\"", ""},
      // Faults, each leaving the document as it was.
      {"", ""},
      {"<KW><A b=\"1\"></KW>", ""},
      {"<KW a=\"1\"b=\"2\"/>", ""},
      {"<KW a=\"1\" a=\"2\"/>", ""},
      {"<KW/><KW/>", ""},
      {"texte<KW/>", ""},
      {"<KW/>suite", ""},
      {"<1KW/>", ""},
      {"<KW>", ""},
      {"<KW a=1/>", ""},
      {"<KW a=\"1/>", ""},
      {"<KW></KW", ""},
      {"</KW>", ""},
      {"<KW><A/></B></KW>", ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string& same = c.same.empty() ? c.file : c.same;
    const fs::path file = Write("case" + std::to_string(n++) + ".fkw", c.file);
    XmlDocument fromFile = Parse("<Avant x=\"1\"/>");
    XmlDocument fromMemory = Parse("<Avant x=\"1\"/>");
    const XmlResult r = fromFile.LoadFile(file);
    const XmlResult m = fromMemory.LoadXml(same);
    EXPECT_EQ(r.status, m.status) << c.file << "\n" << r.message << "\n" << m.message;
    EXPECT_TRUE(SameTree(fromFile, fromMemory)) << c.file;
    EXPECT_EQ(fromFile.ToString(), fromMemory.ToString()) << c.file;
  }
}

// Damaged versions of a plain document (a character changed, put in or
// taken out, the text cut short) read from a file exactly as from memory:
// the same verdict and the same tree.
TEST_F(XmlFiles, DamagedPlainFilesReadAsFromMemory) {
  const std::string plain =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KW Plans=\"1\" Nom='a &amp; b'>\n\t<Objects>\n"
      "\t\t<Form Id=\"2\" Type=\"Point\" FigId=\"2\">\n\t\t\t<Coord X=\"1.5\" Y=\"-2\"/>\n"
      "\t\t\t<Label Texte=\"&lt;A&gt;\">A &quot;1&quot;</Label>\n\t\t</Form>\n"
      "\t\t<Form Id=\"3\" Type=\"Segment\"><Childs><Form Id=\"2\"/></Childs></Form>\n\t</Objects>\n</KW>\n";
  const char marks[] = {'<', '>', '&', '"', '\'', '/', '=', ' ', '\n', '\t', '\r', '\0', '\xC3', 'a', ';', '#', '?', '!'};
  std::mt19937 random(11);
  for (int n = 0; n < 400; ++n) {
    std::string text = plain;
    const std::size_t at = random() % text.size();
    switch (n % 4) {
      case 0: text[at] = marks[random() % sizeof marks]; break;
      case 1: text.insert(at, 1, marks[random() % sizeof marks]); break;
      case 2: text.erase(at, 1 + random() % 3); break;
      default: text.resize(at); break;
    }
    const fs::path file = Write("damaged.fkw", text);
    XmlDocument fromFile = Parse("<Avant x=\"1\"/>");
    XmlDocument fromMemory = Parse("<Avant x=\"1\"/>");
    const XmlResult r = fromFile.LoadFile(file);
    const XmlResult m = fromMemory.LoadXml(text);
    ASSERT_EQ(r.status, m.status) << text;
    ASSERT_TRUE(SameTree(fromFile, fromMemory)) << text;
    ASSERT_EQ(fromFile.ToString(), fromMemory.ToString()) << text;
  }
}
