// The test figure damaged in its macro and its records, hundreds of ways:
// each file opens or is refused with one message, and what opens can be
// dragged.  Refused files leave the application's macros as they were.
#include <random>

#include "macros/MacroFixtures.h"
#include "platform/XmlNodeList.h"

namespace {

class OpenDamagedMacros : public MacroWorld {};

// Every element of the macro and the records, in document order.
void Collect(const XmlNode& n, bool inside, std::vector<XmlElement>& out) {
  for (std::int64_t i = 0; i < n.ChildCount(); ++i) {
    const XmlNode c = n.Child(i);
    if (c.Type() != XmlNodeType::Element) continue;
    const std::string name = c.Name();
    const bool in = inside || name == "Macros" || name == "MacConstructedBy";
    if (in) out.push_back(c.AsElement());
    Collect(c, in, out);
  }
}

TEST_F(OpenDamagedMacros, AreReadOrRefusedWithoutCrashOrHang) {
  const std::string figure = FigureText();
  const std::vector<std::string> names = {"NRI",  "NRF",    "RI0",    "RI3",    "RF0",      "RF4",    "MId",
                                          "RId",  "Side",   "Forme0", "Forme1", "Forme2",   "Numside0", "Numside1",
                                          "Num",  "Type",   "Npts",   "Ncpts",  "Ndiv",     "Idiv",   "Oper",
                                          "NrFam", "NrForm", "Location", "Ini", "Fin", "Data00", "X", "Id", "Fa",
                                          "Fo",   "Name",   "Macro",  "PtSur",  "Ori"};
  const std::vector<std::string> values = {"-1", "0", "1", "2", "3", "5", "10", "12", "17", "30", "33", "46",
                                           "99", "-7", "1e20", "nan", "x", "", "2147483648", "0.5", "-0.5", "72"};
  std::mt19937 random(1234);
  auto pick = [&random](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
  int read = 0, refused = 0;
  for (int round = 0; round < 400; ++round) {
    // The documents of the rounds before go.
    Globals::CurrentContent = nullptr;
    opened.clear();
    XmlDocument x;
    ASSERT_TRUE(x.LoadXml(figure).Ok());
    std::vector<XmlElement> elements;
    Collect(x, false, elements);
    ASSERT_FALSE(elements.empty());
    const int changes = 1 + static_cast<int>(pick(3));
    for (int c = 0; c < changes; ++c) {
      XmlElement e = elements[pick(elements.size())];
      switch (pick(4)) {
      case 0:
      case 1: e.SetAttribute(names[pick(names.size())], values[pick(values.size())]); break;
      case 2:
        // Copies of elements make repeated and circular identifiers.
        if (!e.Parent().IsNull()) e.Parent().AppendChild(x.ImportNode(e, true));
        break;
      default:
        if (!e.Parent().IsNull() && e.Name() != "Macros") e.Parent().RemoveChild(e);
        elements.clear();
        Collect(x, false, elements);
        break;
      }
      if (elements.empty()) break;
    }
    SCOPED_TRACE(round);
    const std::int64_t known = App->TheMacros->count();
    auto op = Open(Write(x.ToString(), "damaged.fkw"));
    if (!op->Opened) {
      ++refused;
      EXPECT_FALSE(op->Refusal.empty());
      EXPECT_EQ(App->TheMacros->count(), known);
      continue;
    }
    ++read;
    // What opened replays: every point dragged a little.
    for (std::int64_t i = 0; i < doc->TheObjects.count(); ++i) {
      auto* p = dynamic_cast<Point*>(doc->TheObjects.item(i));
      if (!p) continue;
      p->MoveTo(p->Bpt + BasicPoint(0.5, -0.25));
      p->UpdateShape();
    }
    auto saved = doc->MakeXML();
    EXPECT_TRUE(saved.has_value());
  }
  // The damage reached both ways.
  EXPECT_GT(read, 20);
  EXPECT_GT(refused, 20);
}

}  // namespace
