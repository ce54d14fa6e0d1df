// The transformation object: how it is made and read, its queries, and its
// element in figure documents, written and read back.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/Dictionnaires.h"
#include "app/XmlNames.h"
#include "document/WindContent.h"
#include "model/DocumentRead.h"
#include "platform/XmlDocument.h"
#include "render/Tip.h"
#include "transform/TransformFixtures.h"

namespace {

// Checks the transformation as an object of the document: what Make sets up from plain values or
// from an XML element, how its queries answer, and what is written to and read from figure files.
// A transformation can stand in two lists, the document's, which Make fills, and its support's
// own, which On and XMLReadTsf fill; several tests depend on that difference. The reading tests
// parse short pieces of XML held by the fixture, and the last one writes what it has read back
// out.
class TransformationObject : public TransformWorld {
protected:
  // An element of the given attributes, as a document holds it.
  XmlElement TsfElement(const std::string& attributes) {
    // The document goes into the fixture's xml and not into a local variable, because the returned
    // element is still read after this method has ended.
    xml.emplace_back();
    // EXPECT and not ASSERT, since the ASSERT macros return without a value and cannot be used in
    // a function that returns one.
    EXPECT_TRUE(xml.back().LoadXml("<Transformation " + attributes + "/>").Ok());
    return xml.back().DocumentElement();
  }
};

TEST_F(TransformationObject, MakingComputesTheMapGivesAHeadToTheKindsThatHaveOneAndJoinsTheDocument) {
  Droite* s = Seg({0, 0}, {2, 1});
  Shape* q = Quad({{0, 0}, {1, 0}, {1, 2}, {1, 1}});
  Shape* tri = Tri({{0, 0}, {1, 0}, {0, 2}});
  Shape* h = Homsupp({{0, 0}, {1, 0}, {3, 0}});
  Shape* arc = MakeArc({0, 0}, {1, 0}, {0, 1});
  Point* p = Pt(1, 1);
  struct Case {
    Shape* supp;
    std::int64_t type;
    bool head;
  };
  // T is set for each kind except 0, the turns about a point (3, 4, 5) and the reflection (6).
  // Only the head and the lists are checked here, so several kinds share the quadrilateral q
  // whatever map it gives them.
  const Case cases[] = {{s, 0, false}, {s, 1, true},   {arc, 2, true}, {p, 3, false}, {p, 4, false}, {p, 5, false},
                        {s, 6, false}, {q, 7, true},   {q, 8, true},   {q, 9, true},  {q, 10, true}, {q, 11, true},
                        {h, 71, true}, {q, 72, true},  {tri, 81, true}, {tri, 82, true}};
  std::int64_t listed = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // Kind 72 works on the whole quadrilateral and takes -1, meaning no side.
    auto t = Transformation::Make(c.supp, c.type, c.type == 72 ? -1 : 0, 1);
    EXPECT_EQ(static_cast<bool>(t->T), c.head);
    EXPECT_TRUE(t->OldM.Equal(t->M));
    // The local handle t ends with each pass, yet the count has to keep growing, so the document's
    // list must hold on to the earlier entries.
    EXPECT_EQ(doc->TheTransfos.count(), ++listed);
    EXPECT_EQ(doc->TheTransfos.item(listed - 1), t.get());
    // The support's own list is its creator's to fill.
    EXPECT_EQ(c.supp->GetIndexTsf(t.get()), -1);
  }
  // Kind 0 keeps two identity maps.
  auto none = Transformation::Make(s, 0, 0, 1);
  EXPECT_TRUE(none->M.Equal(Matrix(1.0)));
  EXPECT_TRUE(none->OldM.Equal(Matrix(1.0)));
  // Kind 0 moves nothing but still gets the reference points of its support.
  ASSERT_TRUE(none->fp && none->sp);
  testgeo::ExpectPoint(*none->sp, 2, 1);
}

TEST_F(TransformationObject, TheElementGivesKindSideOrientationAndTheUsersHiding) {
  Droite* s = Seg({0, 0}, {2, 1});
  auto plain = Transformation::Make(s, TsfElement(R"(TsfType="6")"));
  EXPECT_EQ(plain->type, 6);
  // Index and Ori are absent from the element and both read as 0. A reflection does not need an
  // orientation, so its map is still the full one.
  EXPECT_EQ(plain->index, 0);
  EXPECT_EQ(plain->ori, 0);
  EXPECT_FALSE(plain->Hidden2);
  EXPECT_FALSE(plain->T);
  // The projection of (1, 2) on the line through (2, 1) is (1.6, 0.8), and twice that minus the
  // point gives (2.2, -0.4).
  ExpectTakes(plain->M, {{1, 2}}, {{2.2, -0.4}});

  struct Case {
    const char* hid;
    bool hidden;
  };
  // Hid is compared by value and not as text: 1.0 hides as 1 does, while other numbers and text
  // that is no number do not. It sets Hidden2 and leaves Hidden alone.
  for (const Case& c : {Case{"1", true}, Case{"1.0", true}, Case{"2", false}, Case{"0", false}, Case{"x", false}}) {
    SCOPED_TRACE(c.hid);
    auto t = Transformation::Make(s, TsfElement(std::string(R"(TsfType="1" Ori="-1" Hid=")") + c.hid + "\""));
    EXPECT_EQ(t->Hidden2, c.hidden);
    EXPECT_FALSE(t->Hidden);
    EXPECT_EQ(t->ori, -1);
  }
  // Whole numbers are cut toward zero; no kind is kind 0.
  auto cut = Transformation::Make(Quad({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), TsfElement(R"(TsfType="6.9" Index="2.7")"));
  EXPECT_EQ(cut->type, 6);
  EXPECT_EQ(cut->index, 2);
  EXPECT_EQ(Transformation::Make(s, TsfElement(""))->type, 0);
}

TEST_F(TransformationObject, EqualComparesTheOrientationOfKindsOtherThan0) {
  Droite* s = Seg({0, 0}, {2, 1});
  Droite* other = Seg({0, 0}, {2, 1});
  // The constructor takes the kind before the support, the reverse of Make. Kind 0 ignores
  // orientation, so a equals b. The segment other has the same coordinates as s but is another
  // object, and supports are compared by identity, so c and e differ.
  Transformation a(0, s, 0, 1), b(0, s, 0, -1), c(1, s, 0, 1), d(1, s, 0, -1), e(1, other, 0, 1), f(1, s, 1, 1);
  EXPECT_TRUE(a.Equal(b));
  EXPECT_FALSE(c.Equal(d));
  EXPECT_TRUE(c.Equal(c));
  EXPECT_FALSE(c.Equal(e));
  EXPECT_FALSE(c.Equal(f));
  EXPECT_FALSE(a.Equal(c));
}

TEST_F(TransformationObject, KindsAreNamedByTheDictionary) {
  // The sub-kinds 71 and 72 share the name of 7, and 81 and 82 that of 8. Numbers that are no kind
  // give an empty name, not an error.
  const std::pair<std::int64_t, std::string> names[] = {
      {0, ""},           {1, "Translation"},   {2, "Rotation"},    {3, "Demitour"},     {4, "QuartG"},
      {5, "QuartD"},     {6, "Symmetrieaxiale"}, {7, "Homothety"}, {71, "Homothety"},   {72, "Homothety"},
      {8, "Similitude"}, {81, "Similitude"},  {82, "Similitude"},  {9, "Etirement"},    {10, "Deplacement"},
      {11, "Cisaillement"}, {12, ""},         {-1, ""}};
  for (const auto& [type, name] : names) {
    // Built by the constructor because Make would need a support to compute a map; the name
    // depends on the kind alone.
    Transformation t(type, nullptr);
    EXPECT_EQ(t.GetType(), name) << type;
    EXPECT_EQ(t.getString(), name) << type;
  }
  // The name is looked up at each call, so a changed entry shows at once.
  Dictionnaires::Dico->Set("Demitour", "Demi-tour");
  EXPECT_EQ(Transformation(3, nullptr).GetType(), "Demi-tour");
}

TEST_F(TransformationObject, ItsNumberIsItsPlaceInItsSupportsList) {
  Point* p = Pt(1, 1);
  Transformation* first = On(p, 3);
  Transformation* second = On(p, 4);
  EXPECT_EQ(first->GetNum(), 0);
  EXPECT_EQ(second->GetNum(), 1);
  auto loose = Transformation::Make(p, 5, 0, 1);
  // Make joins only the document's list, so a transformation not added to its support's list has
  // no number there.
  EXPECT_EQ(loose->GetNum(), -1);
  EXPECT_TRUE(second->supportonside(0));
  EXPECT_FALSE(second->supportonside(1));
  second->Highlight();
  EXPECT_TRUE(second->Highlighted);
  second->Unhighlight();
  // A second call must leave the flag off, so the method cannot be a toggle.
  second->Unhighlight();
  EXPECT_FALSE(second->Highlighted);
}

TEST_F(TransformationObject, TheElementIsWrittenWithHidOnlyWhenHiddenAndIndexOnlyOnAChain) {
  Droite* s = Seg({0, 0}, {2, 1});
  Shape* q = Quad({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  Transformation* along = On(s, 1, 0, -1);
  Transformation* side = On(q, 6, 2);
  side->Hidden2 = true;
  Transformation* shown = On(q, 1, 3);
  // Hidden is not saved. Only Hidden2, the user's own hiding, is written as Hid.
  shown->Hidden = true;
  XmlDocument x;
  const XmlElement a = along->XMLPutInContainer(x);
  EXPECT_EQ(a.Name(), "Transformation");
  EXPECT_EQ(a.GetAttribute("TsfType"), "1");
  EXPECT_EQ(a.GetAttribute("Ori"), "-1");
  EXPECT_FALSE(a.HasAttribute("Hid"));
  EXPECT_FALSE(a.HasAttribute("Index"));
  ASSERT_EQ(a.ChildCount(), 1);
  // The support is written as a child that refers to it by its id, not as a copy of the shape.
  EXPECT_EQ(a.FirstChild().AsElement().GetAttribute("Id"), std::to_string(s->id));
  const XmlElement b = side->XMLPutInContainer(x);
  EXPECT_EQ(b.GetAttribute("Hid"), "1");
  EXPECT_EQ(b.GetAttribute("Index"), "2");
  EXPECT_FALSE(shown->XMLPutInContainer(x).HasAttribute("Hid"));
  // The element's name is taken from the dictionary at the time of writing.
  Dictionnaires::Dico->Set("Transformation", "Transfo");
  EXPECT_EQ(along->XMLPutInContainer(x).Name(), "Transfo");
}

TEST_F(TransformationObject, TheSupportReadsTheKindsItKnowsOnTheSidesItHas) {
  struct Case {
    std::string name;
    std::function<Shape*()> support;
    std::string container, attributes;
    bool read;
  };
  const auto quad = [&] { return Quad({{0, 0}, {1, 0}, {3, 1}, {1, 1}}); };
  const auto homsupp = [&] { return Homsupp({{0, 0}, {1, 0}, {3, 0}}); };
  const auto tri = [&] { return Tri({{0, 0}, {1, 0}, {1, 1}}); };
  // Reading is stricter than Make, which accepts kind 12 and gives it the identity. The
  // quadrilateral has sides 0 to 3, so Index 4 is refused. An index of -1 is accepted for kinds
  // 72, 8 and 11, which use the whole shape, and refused for a reflection, which needs a side to
  // reflect in.
  const std::vector<Case> cases{
      {"a homothety of two pairs", quad, "TransfosMenu", R"(TsfType="7")", true},
      {"a homothety on a quadrilateral, no side", quad, "TransfosMenu", R"(TsfType="72" Index="-1")", true},
      // Defined on a shape picked whole, as the definition leaves them.
      {"a similarity on a quadrilateral, no side", quad, "TransfosMenu", R"(TsfType="8" Index="-1")", true},
      {"a shear on a trapezoid, no side", [&] { return Support(3, 1, {{0, 0}, {2, 0}, {1.5, 1}, {0.5, 1}}); },
       "TransfosMenu", R"(TsfType="11" Index="-1")", true},
      {"a homothety of a centre", homsupp, "TransfosMenu", R"(TsfType="71")", true},
      {"a similarity of a centre", tri, "TransfosMenu", R"(TsfType="81")", true},
      {"a similarity along a chain", tri, "TransfosMenu", R"(TsfType="82")", true},
      {"a hidden shear", [&] { return Support(3, 1, {{0, 0}, {2, 0}, {1.5, 1}, {0.5, 1}}); }, "TransfosMenu",
       R"(TsfType="11" Hid="1")", true},
      {"a kind of no number", quad, "TransfosMenu", R"(TsfType="12")", false},
      {"a sub-kind of no number", quad, "TransfosMenu", R"(TsfType="73")", false},
      {"a side the support lacks", quad, "TransfosMenu", R"(TsfType="6" Index="4")", false},
      {"no side for a map on a side", quad, "TransfosMenu", R"(TsfType="6" Index="-1")", false},
      {"a half-turn on a segment", [&] { return Seg({0, 0}, {2, 1}); }, "TransfosMenu", R"(TsfType="3")", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Shape* s = c.support();
    xml.emplace_back();
    ASSERT_TRUE(xml.back()
                    .LoadXml("<Form><" + c.container + "><Transformation " + c.attributes + "/></" + c.container +
                             "></Form>")
                    .Ok());
    if (c.read) {
      // Takes the Form element that encloses the container, not the container itself.
      s->XMLReadTsf(xml.back().DocumentElement());
      // Has to stop here if nothing was read, since item(0) is used below.
      ASSERT_EQ(s->tsfi()->count(), 1);
      XmlDocument out;
      // What is read is written back.
      const XmlElement back = s->tsfi()->item(0)->XMLPutInContainer(out);
      EXPECT_EQ(back.GetAttribute("TsfType"), xml.back().DocumentElement().FirstElement("TransfosMenu")
                                                   .FirstElement("Transformation").GetAttribute("TsfType"));
      // Only the presence of Hid is compared, as it is written for hidden ones alone.
      EXPECT_EQ(back.HasAttribute("Hid"), c.attributes.find("Hid") != std::string::npos);
    } else {
      EXPECT_THROW(s->XMLReadTsf(xml.back().DocumentElement()), DocumentReadError);
    }
  }
  // The container under its literal name, whatever the dictionary says.
  Dictionnaires::Dico->Set("TransfosMenu", "Transformations");
  // The entry was changed before this read, so the lookup has to use the fixed name for the file's
  // element to be found.
  Shape* q = quad();
  xml.emplace_back();
  ASSERT_TRUE(xml.back().LoadXml(R"(<Form><TransfosMenu><Transformation TsfType="7"/></TransfosMenu></Form>)").Ok());
  q->XMLReadTsf(xml.back().DocumentElement());
  EXPECT_EQ(q->tsfi()->count(), 1);
}

}  // namespace
