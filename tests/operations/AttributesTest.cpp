// The attribute operations: border, side and fill colours, the fill value,
// the thickness and the five switches (arrow tips, vertex marks, traces,
// visibility, rigidity); their records, undo and redo; and the side a shape
// says the current operation picked on it.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/AppWindow.h"
#include "app/Configuration.h"
#include "app/Dictionnaires.h"
#include "app/XmlNames.h"
#include "geometry/Matrix.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "operations/ColorChange.h"
#include "operations/EditingFixtures.h"
#include "operations/Epaisseur.h"
#include "operations/Flecher.h"
#include "operations/Hide.h"
#include "operations/Ouvrir.h"
#include "operations/Pointer.h"
#include "operations/Prolonger.h"
#include "operations/RecordElements.h"
#include "operations/Rigidifier.h"
#include "operations/Tracer.h"
#include "operations/TransfoConstruction.h"
#include "operations/TransparencyChange.h"
#include "platform/Graphics.h"
#include "platform/HeadlessPlatform.h"
#include "platform/RecordingSurface.h"
#include "shapes/Arc.h"
#include "shapes/Secteur.h"
#include "support/WriteAndOpen.h"
#include "transform/Transformation.h"

namespace {

// Red is the colour the operations apply. The shapes built below start blue and green, so a red
// side can only come from the step under test.
const Couleur kRed(255, 0, 0);
const Couleur kBlue(0, 0, 255);
const Couleur kGreen(0, 160, 0);

// Tests hand each new operation to Own as a unique_ptr and go on with the reference it gives back.
// Shapes are looked up again by identifier after a Reopen, because the operations act on the
// reopened document.
class AttributesTest : public EditingWorld {
protected:
  // The colour operation the window's colour command makes.
  ColorChange& Colour(bool bord, const Couleur& c) {
    // The maker returns a plain Operation. The dynamic cast checks the real type; release() and
    // the static cast then carry the ownership over to a ColorChange pointer, since a unique_ptr
    // to a base does not convert to one of a derived type.
    std::unique_ptr<Operation> made = AppWindow::ColorChangeMaker()(bord, c);
    EXPECT_NE(dynamic_cast<ColorChange*>(made.get()), nullptr);
    return Own(std::unique_ptr<ColorChange>(static_cast<ColorChange*>(made.release())));
  }
  template <class T>
  T& Made(std::unique_ptr<T> op) {
    return Own(std::move(op));
  }
  // Paint leaves the help text in op.display. The small surface exists only so that Paint can run;
  // what is drawn on it is dropped.
  std::string HelpLine(Operation& op) {
    op.Paint(*Headless().NewSurface(8, 8));
    return op.display;
  }
  // The angular sector from (0, 0) through (4, 0) and (0, 4), its border
  // and sides blue, side 2 green.
  Secteur* AngularSector() {
    auto* s = list().make<Secteur>(BasicPoint(0, 0));
    s->InitConstruction();
    s->Fixecoord({0, 0}, 0);
    s->Fixecoord({4, 0}, 1);
    s->Fixecoord({0, 4}, 2);
    // The angular sector tool's family and form.
    s->fam = 1;
    s->forme = 8;
    File(s);
    // The order matters: the overload with an opacity colours the border and every side, the one
    // with an index only that side. The other way round, blue would cover the green of side 2.
    s->FixeCouleurtrait(kBlue, 40);
    s->FixeCouleurtrait(2, kGreen);
    return s;
  }
  // A pentagon whose border and sides are blue, side 2 green.
  Polygon* Pentagon() {
    Polygon* p = Poly({{0, 0}, {4, 0}, {5, 3}, {2, 5}, {-1, 3}});
    p->FixeCouleurtrait(kBlue, 40);
    p->FixeCouleurtrait(2, kGreen);
    return p;
  }
};

// --- Border and side colours

TEST_F(AttributesTest, TheWindowsColourCommandMakesTheColourOperation) {
  Reopen();
  ColorChange& op = Colour(true, kRed);
  EXPECT_EQ(op.OpId, 12);
  EXPECT_TRUE(op.Bord);
  EXPECT_TRUE(op.colsep);
  // No side is picked before the mouse has moved over a shape, and -1 stands for that.
  EXPECT_EQ(op.icot, -1);
  ASSERT_TRUE(op.NewColor);
  EXPECT_EQ(*op.NewColor, kRed);
}

// A colour brings the transformations' supports to the front: its undo
// gives the drawing order back as the step found it, its redo as it left
// it.
TEST_F(AttributesTest, AColourAfterADefinitionIsUndoneToTheDrawingOrderItFound) {
  Point* centre = Pt(5, 5);
  Pt(7, 5);
  Polygon* p = Pentagon();
  Reopen();
  auto define = std::make_unique<TransfoConstruction>();
  define->Constructor(static_cast<std::int64_t>(Transformation::HalfTurn));
  Click(Own(std::move(define)), Get(centre->id)->ThisPoint()->Bpt);
  doc->CurrentOperation = nullptr;
  // Without a transformation in the document there would be no support to bring to the front, and
  // the undo below would prove nothing about the drawing order.
  ASSERT_EQ(doc->TheTransfos.count(), 1);
  ExpectUndoRedo([&] {
    // The click is 0.05 above the pentagon's side 0, which runs from (0, 0) to (4, 0).
    Click(Colour(true, kRed), {0.5, 0.05});
    doc->CurrentOperation = nullptr;
  });
  (void)p;
}

TEST_F(AttributesTest, OneSideOfAPolygonTakesTheColourAndGetsItsOwnBack) {
  Polygon* p = Pentagon();
  Reopen();
  // From here on p serves only for its identifier. The polygon the operation changes is the one
  // found in the reopened document.
  Polygon* q = Get<Polygon>(p->id);
  ColorChange& op = Colour(true, kRed);
  // Side 2 runs from (5, 3) to (2, 5).
  ExpectUndoRedo([&] { Click(op, {3.45, 3.95}); });
  // ExpectUndoRedo leaves the step done, so the new colour is read here, and the explicit undo at
  // the end of the test takes it back.
  EXPECT_EQ(q->colcotes[2], kRed);
  EXPECT_EQ(q->colcotes[1], kBlue);
  EXPECT_EQ(*q->Bordercolor, kBlue);
  // A change of one side leaves the border's opacity alone, whereas a change of the whole border
  // sets it to the configured one, as the next test checks.
  EXPECT_EQ(q->Border, 40);
  const XmlElement r = OwnRecord();
  EXPECT_EQ(r.GetAttribute("Icot"), "2");
  const XmlElement old = records::ChildElement(r, 2);
  // With a single side picked, the old colour sits directly under OldColors. For a whole border
  // there is one element per shape in between, named Objet0 for the first.
  ASSERT_EQ(old.Name(), "OldColors");
  EXPECT_EQ(records::ChildElement(old, 0).Name(), "OldColor");
  EXPECT_EQ(Couleur(records::ChildElement(old, 0)), kGreen);
  doc->UndoLastOperation();
  EXPECT_EQ(q->colcotes[2], kGreen);
}

TEST_F(AttributesTest, AWholeBorderTakesTheColourAndUndoGivesEverythingBack) {
  Polygon* p = Pentagon();
  Droite* s = Line({10, 0}, {14, 0});
  Reopen();
  // A segment's file keeps no border opacity.
  Get(s->id)->FixeCouleurtrait(kGreen, 70);
  Polygon* q = Get<Polygon>(p->id);
  ColorChange& op = Colour(true, kRed);
  // Inside the pentagon, on no side: both selected shapes change.  (The
  // written document is taken without the selection.)
  ExpectUndoRedo([&] {
    Select({q, Get(s->id)});
    Click(op, {2, 2});
  });
  for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(q->colcotes[k], kRed) << k;
  EXPECT_EQ(*q->Bordercolor, kRed);
  // The pentagon's 40 gives way to the configured opacity, so the old opacity has to be recorded
  // along with the colours for the undo to restore it.
  EXPECT_EQ(q->Border, Globals::Config->Border);
  EXPECT_EQ(*Get(s->id)->Bordercolor, kRed);
  const XmlElement old = records::ChildElement(OwnRecord(), 2);
  // One entry for each selected shape: the pentagon and the segment.
  ASSERT_EQ(recordfields::Elements(old).size(), 2u);
  EXPECT_EQ(records::ChildElement(old, 0).Name(), "Objet0");
  std::size_t colours = 0;
  // Only elements named OldColor are counted, one for each of the five sides, so other data kept
  // for the shape does not disturb the count.
  for (const XmlElement& e : recordfields::Elements(records::ChildElement(old, 0))) colours += e.Name() == "OldColor";
  EXPECT_EQ(colours, 5u);
  doc->UndoLastOperation();
  EXPECT_EQ(q->colcotes[2], kGreen);
  EXPECT_EQ(*q->Bordercolor, kBlue);
  // The two shapes had different opacities, 40 and 70. Each must get its own back, not a value
  // shared by the whole step.
  EXPECT_EQ(q->Border, 40);
  EXPECT_EQ(Get(s->id)->Border, 70);
}

// An angular sector: each of its three sides keeps its colour through the
// file, and the undo of a change gives every side back, the side between
// its half-lines included.
TEST_F(AttributesTest, AnAngularSectorsSideColoursGoThroughTheFileAndTheUndo) {
  // The sides are listed by index: 0 from the centre to (4, 0), 1 between the two half-lines, 2
  // from (0, 4) back to the centre. Those not clicked must keep blue, blue and green.
  struct Case {
    const char* what;
    BasicPoint click;
    std::vector<Couleur> sides;
  };
  const std::vector<Case> cases{
      {"the whole border, clicked inside", {1, 1}, {kRed, kRed, kRed}},
      {"side 0, its first half-line", {3, 0.05}, {kRed, kBlue, kGreen}},
      {"side 2, its other half-line", {0.05, 3}, {kBlue, kBlue, kRed}},
  };
  // Each case builds its own document, so a colour left by one cannot pass for the result of the
  // next. The second save and reopen shows that the changed colours, and not only the built ones,
  // reach the file.
  const auto run = [&](const Case& k) {
    StartBuilding();
    const std::int64_t id = AngularSector()->id;
    SaveAndReopen();
    // Checked before any operation, so that a colour lost in the file is not taken for a fault of
    // the colour change.
    ASSERT_EQ(Get(id)->colcotes.vec(), (std::vector<Couleur>{kBlue, kBlue, kGreen}));
    ColorChange& op = Colour(true, kRed);
    ExpectUndoRedo([&] { Click(op, k.click); });
    EXPECT_EQ(Get(id)->colcotes.vec(), k.sides);
    SaveAndReopen();
    EXPECT_EQ(Get(id)->colcotes.vec(), k.sides);
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    run(k);
  }

  // A document that gives a sector two side colours opens as before: sides
  // 0 and 1 from the file, side 2 the configured border colour.
  StartBuilding();
  const std::int64_t id = AngularSector()->id;
  std::string text = Saved();
  // The space after the name keeps a longer element name with the same beginning from matching.
  const std::string border = "<" + XmlName("ToolsColorBorder") + " ";
  const std::size_t sector = text.find("Id=\"" + std::to_string(id) + "\"");
  // Read from the inside out: go to the sector's identifier, skip past its children, whose own
  // border colours come earlier in the text, then find the first, second and third border
  // elements. Each + 1 steps off the match just found; without it the search would return the same
  // one. The third element holds side 2.
  const std::size_t third = text.find(border, text.find(border, text.find(border, text.find("</Childs>", sector)) + 1) + 1);
  ASSERT_NE(third, std::string::npos);
  // The length counts the line break too, so the whole rest of the line goes and no empty line is
  // left.
  text.erase(third, text.find('\n', third) - third + 1);
  const auto path = testworld::DocumentsFolder() / "two-sides.fkw";
  // The stream is a temporary, destroyed at the end of this statement. That flushes and closes the
  // file before Ouvrir reads it.
  std::ofstream(path, std::ios::binary) << text;
  WindContent opened;
  // Ouvrir loads into the current content, so a second one is put in place to leave the fixture's
  // document untouched.
  Globals::CurrentContent = &opened;
  Ouvrir open{FolderItem(path)};
  ASSERT_TRUE(open.Opened) << open.Reason;
  auto* s = dynamic_cast<Secteur*>(opened.TheObjects.GetShape(id));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->colcotes.vec(), (std::vector<Couleur>{kBlue, kBlue, Globals::Config->Bordercolor}));
  // The fixture's document becomes current again before `opened` goes out of scope; otherwise the
  // global would point to a destroyed object.
  Globals::CurrentContent = doc;
}

TEST_F(AttributesTest, AClickOnNothingOnlyClearsTheSelection) {
  Polygon* p = Pentagon();
  Reopen();
  Select({Get(p->id)});
  const std::string before = Written();
  const std::int64_t done = doc->TotalOperation;
  Click(Colour(true, kRed), {20, 20});
  EXPECT_EQ(Written(), before);
  EXPECT_EQ(doc->TotalOperation, done);
  // The written text does not show the selection, so it is checked separately.
  EXPECT_EQ(list().selection()->count(), 0);
}

// --- Fill colours

TEST_F(AttributesTest, AFillMakesAnEmptyShapeOpaqueAndKeepsAnotherOpacity) {
  Polygon* empty = Poly({{0, 0}, {4, 0}, {0, 4}});
  empty->Fill = 0;
  Polygon* faint = Poly({{10, 0}, {14, 0}, {10, 4}});
  faint->Fill = 35;
  Reopen();
  // The empty triangle goes from 0 to 100, since a colour at opacity 0 would not be seen. The
  // faint one stays at 35. Both steps run one after the other in the same document.
  for (const auto& [id, at, expected] : {std::tuple{empty->id, BasicPoint(1, 1), 100},
                                         std::tuple{faint->id, BasicPoint(11, 1), 35}}) {
    SCOPED_TRACE(expected);
    ExpectUndoRedo([&] { Click(Colour(false, kRed), at); });
    EXPECT_EQ(Get(id)->Fill, expected);
    EXPECT_EQ(*Get(id)->Fillcolor, kRed);
  }
}

TEST_F(AttributesTest, AFillOfSeveralShapesKeepsEachOpacity) {
  Polygon* a = Poly({{0, 0}, {4, 0}, {0, 4}});
  a->Fill = 30;
  Polygon* b = Poly({{10, 0}, {14, 0}, {10, 4}});
  b->Fill = 70;
  Reopen();
  ExpectUndoRedo([&] {
    Select({Get(a->id), Get(b->id)});
    Click(Colour(false, kRed), {11, 1});
  });
  // The record carries a single fill, here the 70 of the triangle that was clicked. It must not
  // spread to the whole selection: the other triangle keeps its 30.
  EXPECT_EQ(OwnRecord().GetAttribute("Newfill"), "70");
  EXPECT_EQ(*Get(a->id)->Fillcolor, kRed);
  EXPECT_EQ(*Get(b->id)->Fillcolor, kRed);
  EXPECT_EQ(Get(a->id)->Fill, 30);
  EXPECT_EQ(Get(b->id)->Fill, 70);
}

TEST_F(AttributesTest, InFillModeAnArcIsNoCandidate) {
  Arc* a = File(list().make<Arc>(Pt(0, 0), Pt(2, 0), Pt(0, 2)));
  Reopen();
  // The middle of the quarter circle of radius 2: each coordinate is 2 times the cosine of 45
  // degrees. The same position is used in both modes, so only the mode can make the difference.
  const BasicPoint on(std::sqrt(2.0), std::sqrt(2.0));
  ColorChange& fill = Colour(false, kRed);
  Hover(fill, on);
  EXPECT_EQ(fill.CurrentHighlightedShape, nullptr);
  ColorChange& border = Colour(true, kRed);
  Hover(border, on);
  EXPECT_EQ(border.CurrentHighlightedShape, Get(a->id));
}

TEST_F(AttributesTest, ColourRecordsThatDoNotFitChangeNothing) {
  Polygon* p = Pentagon();
  Reopen();
  // This step colours side 2 alone, so its record has an Icot for the cases to spoil. The
  // pentagon's sides are numbered 0 to 4, which puts 9 out of range.
  Click(Colour(true, kRed), {3.45, 3.95});
  struct Case {
    const char* what;
    std::function<void(XmlElement&)> spoil;
  };
  const std::vector<Case> cases = {
      {"a side the shape lacks", [](XmlElement& r) { r.SetAttribute("Icot", 9); }},
      {"an identifier of no shape", [](XmlElement& r) { r.FirstChild().FirstChild().AsElement().SetAttribute("Id", 77); }},
      {"the axes", [](XmlElement& r) { r.FirstChild().FirstChild().AsElement().SetAttribute("Id", 0); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // r refers to the document's own record and is no separate copy, so the undo below reads the
    // spoiled values.
    XmlElement r = OwnRecord();
    const std::string kept = r.GetAttribute("Icot");
    k.spoil(r);
    // Taken after the spoiling, so that the comparison sees only what the undo does.
    const std::string after = Written();
    doc->UndoLastOperation();
    EXPECT_EQ(Written(), after);
    EXPECT_EQ(Get<Polygon>(p->id)->colcotes[2], kRed);
    // The redo pairs with the undo, so each case starts with the colour step as the last one done.
    // It runs while the record is still spoiled and must change nothing either.
    doc->RedoLastOperation();
    // Put the record right again for the next case.
    r.SetAttribute("Icot", kept);
    r.FirstChild().FirstChild().AsElement().SetAttribute("Id", p->id);
  }
}

// --- The fill value

TEST_F(AttributesTest, TheFillValueGoesToEveryShapeButAStandardOneAtFifty) {
  std::int64_t A = 0, B = 0;
  // Every fill value starts from a new document with fills 20 and 80. The identifiers go out
  // through A and B because the local pointers end with the lambda.
  auto build = [&] {
    StartBuilding();
    Polygon* a = Poly({{0, 0}, {4, 0}, {0, 4}});
    a->Fill = 20;
    Polygon* b = Poly({{10, 0}, {14, 0}, {10, 4}});
    b->Fill = 80;
    b->std = true;
    A = a->id;
    B = b->id;
    Reopen();
  };
  auto fillValue = [&](std::int64_t f) -> TransparencyChange& {
    auto op = std::make_unique<TransparencyChange>();
    op->Constructor(f);
    return Made(std::move(op));
  };
  for (std::int64_t f : {50, 0, 100}) {
    SCOPED_TRACE(f);
    build();
    TransparencyChange& t = fillValue(f);
    ExpectUndoRedo([&] {
      Select({Get(A), Get(B)});
      // The value is applied to the selection at once, with no click on a shape.
      t.ImmediateDoOperation(0);
    });
    EXPECT_EQ(Get(A)->Fill, f);
    // At 50 the standard shape keeps its 80 while the other goes from 20 to 50. At 0 and at 100
    // both take the value.
    EXPECT_EQ(Get(B)->Fill, f == 50 ? 80 : f);
    const XmlElement old = records::ChildElement(OwnRecord(), 1);
    // The old fills are numbered in the order of the selection. The standard shape has its entry
    // even at 50, when its fill does not change.
    EXPECT_EQ(old.GetAttribute("OldFill0"), "20");
    EXPECT_EQ(old.GetAttribute("OldFill1"), "80");
  }
  // Nothing chosen: nothing happens.
  build();
  TransparencyChange& t = fillValue(10);
  const std::int64_t done = doc->TotalOperation;
  t.ImmediateDoOperation(0);
  EXPECT_EQ(doc->TotalOperation, done);
  EXPECT_EQ(Get(A)->Fill, 20);
}

TEST_F(AttributesTest, TheFillValueIsDrawnWithoutItsHelpLineWhichIsAnOperationOfItsOwn) {
  // Its help lines told by their keys.
  testworld::NoLanguage();
  Poly({{0, 0}, {4, 0}, {0, 4}});
  Reopen();
  auto made = std::make_unique<TransparencyChange>();
  made->Constructor(30);
  TransparencyChange& op = Own(std::move(made));
  Hover(op, {1, 1});
  // The canvas drawing below is expected to show the highlighted shape, so there has to be one.
  ASSERT_NE(op.CurrentHighlightedShape, nullptr);
  auto surface = Headless().NewSurface(800, 600);
  // Runs one drawing on a recording surface and splits the calls: the texts in their order, and a
  // flag telling whether anything other than text was drawn.
  auto texts = [&](const std::function<void(Graphics&)>& draw) {
    RecordingSurface rec(*surface, false);
    rec.Begin();
    draw(rec);
    std::vector<std::string> out;
    bool shape = false;
    for (const RecordingSurface::Call& c : rec.End().calls) {
      if (c.kind == RecordingSurface::Call::Kind::String) out.push_back(c.text);
      else shape = true;
    }
    return std::make_pair(shape, out);
  };
  // The canvas's drawing: the highlighted candidate, no text.
  const auto canvas = texts([&](Graphics& g) { op.Paint(g); });
  EXPECT_TRUE(canvas.first);
  EXPECT_TRUE(canvas.second.empty());
  // The help line's own drawing gives the empty text.
  std::string given = "unset";
  const auto help = texts([&](Graphics& g) { given = op.Paint(g, TransparencyChange::HelpLineOnly{}); });
  EXPECT_EQ(given, "");
  // Without a dictionary the help line shows its keys, joined in lower case.
  EXPECT_FALSE(help.first);
  EXPECT_EQ(help.second, std::vector<std::string>{"chooseaformarendretransparenteouopaque"});
}

// --- The thickness

TEST_F(AttributesTest, TheThicknessGoesToShapesAndTheirPointsButNotToCubes) {
  Polygon* a = Poly({{0, 0}, {4, 0}, {0, 4}});
  Droite* b = Line({10, 0}, {14, 0});
  Cube* cube = MakeCube({20, 0});
  a->Borderwidth = 1;
  b->Borderwidth = 2;
  Reopen();
  // A cube reads its thickness from its own model.
  Get(cube->id)->Borderwidth = 3;
  auto op = std::make_unique<Epaisseur>();
  op->Constructor(4.0);
  Epaisseur& e = Made(std::move(op));
  ExpectUndoRedo([&] {
    Select({Get(a->id), Get(b->id), Get(cube->id)});
    e.ImmediateDoOperation();
  });
  for (Shape* s : {Get(a->id), Get(b->id)}) {
    // A shape's points follow its new thickness, whatever theirs was before.
    EXPECT_EQ(s->Borderwidth, 4);
    for (Point* p : s->Childs) EXPECT_EQ(p->Borderwidth, 4);
  }
  // The cube was selected with the others and still keeps its 3.
  EXPECT_EQ(Get(cube->id)->Borderwidth, 3);
  const XmlElement r = OwnRecord();
  EXPECT_EQ(r.GetAttribute("NewThickness"), "4");
  std::vector<std::string> olds;
  for (const XmlElement& o : recordfields::Elements(records::ChildElement(r, 1)))
    olds.push_back(o.GetAttribute(XmlName("Old")));
  // Old values in the order of the selection. The cube's 3 is recorded too, although the operation
  // leaves it as it is.
  EXPECT_EQ(olds, (std::vector<std::string>{"1", "2", "3"}));
  // The undo gives every point its own thickness back, as the written
  // documents above show.
  doc->UndoLastOperation();
  EXPECT_EQ(Get(a->id)->Borderwidth, 1);
  // The segment had thickness 2 but its end point 1.5. An undo that copied the shape's old value
  // to its points would fail here.
  EXPECT_EQ(Get(b->id)->Childs[0]->Borderwidth, 1.5);
  EXPECT_EQ(Get(cube->id)->Borderwidth, 3);
  EXPECT_EQ(list().selection()->count(), 0);
}

TEST_F(AttributesTest, AnOldThicknessWrittenUnderThePlainNameIsRead) {
  Droite* b = Line({10, 0}, {14, 0});
  b->Borderwidth = 2;
  Reopen();
  auto op = std::make_unique<Epaisseur>();
  op->Constructor(5.0);
  Epaisseur& e = Made(std::move(op));
  Select({Get(b->id)});
  e.ImmediateDoOperation();
  XmlElement old = records::ChildElement(records::ChildElement(OwnRecord(), 1), 0);
  // The value moves from the attribute name the program writes to the plain one, and from 2 to
  // 2.5, so that a pass can only come from reading the plain name.
  old.RemoveAttribute(XmlName("Old"));
  old.SetAttribute("Old", "2.5");
  doc->UndoLastOperation();
  EXPECT_EQ(Get(b->id)->Borderwidth, 2.5);
  // Without any old value, the undo changes nothing.
  doc->RedoLastOperation();
  // After the redo the thickness is 5 again. With neither attribute left, the undo has nothing to
  // restore and 5 must stay.
  old.RemoveAttribute("Old");
  doc->UndoLastOperation();
  EXPECT_EQ(Get(b->id)->Borderwidth, 5);
}

// --- The five switches

TEST_F(AttributesTest, EachSwitchIsUndoneAndRedone) {
  // Each switch is read through a field of its own, so a case pairs the operation with a function
  // that tells its state. Traces have their own test further down.
  struct Case {
    const char* what;
    std::function<Operation&()> install;
    std::function<bool(Shape*)> state;
  };
  const std::vector<Case> cases = {
      {"arrow tip", [&]() -> Operation& { return Install<Flecher>(); }, [](Shape* s) { return s->Ti != nullptr; }},
      {"vertex marks", [&]() -> Operation& { return Install<Pointer>(); }, [](Shape* s) { return s->nonpointed; }},
      {"visibility", [&]() -> Operation& { return Install<Hide>(); }, [](Shape* s) { return s->Hidden; }},
      {"rigidity", [&]() -> Operation& { return Install<Rigidifier>(); }, [](Shape* s) { return s->std; }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    StartBuilding();
    Polygon* t = Poly({{0, 0}, {4, 0}, {0, 4}});
    Reopen();
    Shape* s = Get(t->id);
    const bool before = k.state(s);
    ExpectUndoRedo([&] { Click(k.install(), {1, 1}); });
    // The step is left done after the undo and redo, so the state must be the opposite of the one
    // read before.
    EXPECT_NE(k.state(s), before);
    EXPECT_EQ(OwnRecord().Name(), k.install().GetName());
  }
}

TEST_F(AttributesTest, VertexMarksGoWithTheShapeButAnArcKeepsItsFirst) {
  Polygon* t = Poly({{0, 0}, {4, 0}, {0, 4}});
  Arc* a = File(list().make<Arc>(Pt(10, 0), Pt(12, 0), Pt(10, 2)));
  Reopen();
  Pointer& op = Install<Pointer>();
  Click(op, {1, 1});
  Polygon* q = Get<Polygon>(t->id);
  EXPECT_TRUE(q->nonpointed);
  for (Point* p : q->Childs) EXPECT_TRUE(p->nonpointed);
  Click(op, {1, 1});
  EXPECT_FALSE(q->nonpointed);
  for (Point* p : q->Childs) EXPECT_FALSE(p->nonpointed);
  Arc* arc = Get<Arc>(a->id);
  // The middle of the arc: its centre is (10, 0) and its radius 2.
  Click(op, {10 + std::sqrt(2.0), std::sqrt(2.0)});
  ASSERT_TRUE(arc->nonpointed);
  // Child 0 is the arc's centre, the first point it was made from. It keeps its mark while the
  // others lose theirs.
  EXPECT_FALSE(arc->Childs[0]->nonpointed);
  EXPECT_TRUE(arc->Childs[1]->nonpointed);
}

TEST_F(AttributesTest, ATraceSwitchedOffLeavesTheDocumentsTraceFlag) {
  Polygon* t = Poly({{0, 0}, {4, 0}, {0, 4}});
  Reopen();
  Shape* s = Get(t->id);
  ASSERT_FALSE(list().tracept());
  Tracer& op = Install<Tracer>();
  Click(op, {1, 1});
  EXPECT_TRUE(s->TracePt);
  // The document's flag is raised with the first trace but is not lowered when a trace goes off,
  // so it says nothing about the state of one shape.
  EXPECT_TRUE(list().tracept());
  Click(op, {1, 1});
  EXPECT_FALSE(s->TracePt);
  EXPECT_TRUE(list().tracept());
  // Its undo switches it again, its redo back.
  doc->UndoLastOperation();
  // The last step switched the trace off, so undoing it switches the trace on.
  EXPECT_TRUE(s->TracePt);
  doc->RedoLastOperation();
  EXPECT_FALSE(s->TracePt);
}

TEST_F(AttributesTest, HidingAPointHidesItAloneAndAHiddenShapeShowsUnderTheMouse) {
  Polygon* t = Poly({{0, 0}, {4, 0}, {0, 4}});
  Point* free = Pt(9, 9);
  Reopen();
  Hide& op = Install<Hide>();
  using namespace Dictionnaires;
  // With no shape under the mouse yet, the help line only asks for a form to be chosen.
  EXPECT_EQ(HelpLine(op), choose() + aform());
  Click(op, {9, 9});
  EXPECT_TRUE(Get(free->id)->Hidden);
  EXPECT_FALSE(Get(t->id)->Hidden);
  Click(op, {1, 1});
  Shape* q = Get(t->id);
  ASSERT_TRUE(q->Hidden);
  for (Point* p : q->Childs) EXPECT_TRUE(p->Hidden);
  // The hidden triangle is still offered, and drawn while offered.
  Hover(op, {1, 1});
  // A hidden shape has to remain a candidate, or there would be no way to click it visible again.
  EXPECT_EQ(op.CurrentHighlightedShape, q);
  EXPECT_EQ(HelpLine(op), click() + pour() + montreroucacher());
  Click(op, {1, 1});
  EXPECT_FALSE(q->Hidden);
}

// Hiding or unmarking a shape sets its vertices with it, over the mark one
// had of its own; the undo gives each vertex its own mark back.
TEST_F(AttributesTest, AVertexSwitchedOnItsOwnKeepsItsMarkThroughTheShapesUndo) {
  struct Case {
    const char* what;
    std::function<Operation&()> install;
    // A pointer to the bool member the switch changes. It lets the same checks read either flag,
    // on the shape and on its vertices.
    bool Shape::*flag;
  };
  const std::vector<Case> cases = {
      {"visibility", [&]() -> Operation& { return Install<Hide>(); }, &Shape::Hidden},
      {"vertex marks", [&]() -> Operation& { return Install<Pointer>(); }, &Shape::nonpointed},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    StartBuilding();
    Polygon* t = Poly({{0, 0}, {4, 0}, {0, 4}});
    Reopen();
    // (4, 0) is vertex 1, so the click switches that point alone.
    Click(k.install(), {4, 0});
    Shape* q = Get(t->id);
    ASSERT_TRUE(q->Childs[1]->*k.flag);
    ASSERT_FALSE(q->Childs[0]->*k.flag);
    // The first click on the triangle turns the flag on for the shape and the second turns it off.
    // Vertex 1 is already on at the start: if the vertices were toggled one by one, it would go
    // off at the first click and miss the expected value.
    for (const bool on : {true, false}) {
      ExpectUndoRedo([&] { Click(k.install(), {1, 1}); });
      EXPECT_EQ(q->*k.flag, on);
      EXPECT_EQ(q->Childs[1]->*k.flag, on);
    }
    // The first undo takes back the switching off, the second the switching on. What remains is
    // the click on vertex 1, so only that vertex may still be set.
    doc->UndoLastOperation();
    doc->UndoLastOperation();
    EXPECT_TRUE(q->Childs[1]->*k.flag);
    EXPECT_FALSE(q->Childs[0]->*k.flag);
  }
}

TEST_F(AttributesTest, RigidityGoesThroughTheSourceOfADuplicateAndCubesAreNotOffered) {
  Polygon* source = Poly({{0, 0}, {4, 0}, {0, 4}});
  Polygon* copy = Poly({{10, 0}, {14, 0}, {10, 4}});
  // The duplicate is put together by hand: the copy names its source and carries the translation
  // by (10, 0) that takes one to the other.
  copy->SetConstructedBy(source, ConstructionCode::Duplicate);
  copy->ConstructedBy->Data.emplace_back(Translationmatrix(BasicPoint(10, 0)));
  MakeCube({20, 0});  // under (21, 1)
  Reopen();
  Rigidifier& op = Install<Rigidifier>();
  using namespace Dictionnaires;
  Hover(op, {21, 1});
  EXPECT_EQ(op.CurrentHighlightedShape, nullptr);
  EXPECT_EQ(HelpLine(op), choose() + aform() + arigidifier() + ou() + aderigidifier());
  Hover(op, {11, 1});
  // Read before the click, because the wording of the help line depends on the present state: it
  // offers the opposite one.
  const bool before = Get(source->id)->std;
  EXPECT_EQ(HelpLine(op), (before ? derigidifier() : rigidifier()) + Thisform());
  ExpectUndoRedo([&] { Click(op, {11, 1}); });
  // The click was on the copy, yet the source changes as well, and the two must end up alike.
  EXPECT_NE(Get(source->id)->std, before);
  EXPECT_EQ(Get(copy->id)->std, Get(source->id)->std);
}

// --- The side an operation picked

TEST_F(AttributesTest, TheSidePickedIsTheProlongationsAndNotTheColourChanges) {
  Polygon* square = Poly({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  Polygon* other = Poly({{10, 0}, {14, 0}, {10, 4}});
  Reopen();
  Shape* s = Get(square->id);
  EXPECT_EQ(s->oldGetIndexSide(), -1);
  Prolonger& prolong = Install<Prolonger>();
  // The mouse is 0.1 to the left of side 1, which runs from (4, 0) to (4, 4).
  Hover(prolong, {3.9, 3});
  EXPECT_EQ(s->oldGetIndexSide(), 1);
  EXPECT_EQ(Get(other->id)->oldGetIndexSide(), -1);
  ColorChange& colour = Colour(true, kRed);
  Hover(colour, {3.9, 3});
  ASSERT_EQ(colour.CurrentHighlightedShape, s);
  // The colour change has picked side 1 just as the prolongation did, but keeps it in its own
  // icot. The shape's answer stays -1.
  EXPECT_EQ(colour.icot, 1);
  EXPECT_EQ(s->oldGetIndexSide(), -1);
}

// An operation that says it picks sides for a transformation answers the
// entry of its index; any other does not.
struct SidePicker : SelectOperation {
  // Off at first, so one and the same operation can be asked both ways without changing anything
  // else.
  bool picks = false;
  bool PicksTransformSide() const override { return picks; }
};

TEST_F(AttributesTest, ATransformationThatPicksSidesAnswersItsIndex) {
  Polygon* square = Poly({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  Reopen();
  Shape* s = Get(square->id);
  SidePicker& op = Made(Operation::Make<SidePicker>());
  // The state is filled in by hand instead of by a hover: one candidate, the square, at position
  // 0, whose entry in index is side 3.
  op.Visible = std::make_unique<ObjectsList>();
  op.Visible->addShape(s);
  op.nobj = 1;
  op.iobj = 0;
  op.index = {3};
  EXPECT_EQ(s->oldGetIndexSide(), -1);
  op.picks = true;
  EXPECT_EQ(s->oldGetIndexSide(), 3);
  // Even an operation that picks sides must give -1 when index holds no entry for the candidate.
  op.index.clear();
  EXPECT_EQ(s->oldGetIndexSide(), -1);
}

}  // namespace
