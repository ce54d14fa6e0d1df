/*
 * Runs a matching puzzle on two arrays of strings, lettres for the row and enig for the answer
 * squares, with travel holding the letter on its way. MouseDown moves a letter from either array
 * into travel; MouseUp puts it in a free square or sends it home, then has CreateGril paint the
 * whole picture from the arrays. The hit tests and the drawing both read startgrille and cg, so
 * they stay aligned. Reset has to run before play to fill the row, since the constructor leaves
 * lettres empty. Valider compares enig with data.
 */
#include "activities/JeuOrga.h"

#include <utility>

#include "activities/Trait.h"
#include "platform/Graphics.h"
#include "render/Tip.h"

namespace ProdCro {

namespace {

const Color kBlack(0x000000u);
const Color kWhite(0xFFFFFFu);
const Color kRed(0xFF0000u);

std::int64_t Trunc(double v) { return static_cast<std::int64_t>(v); }

// The drawing of one flowchart: the shared box and lozenge, and the
// frame, segments and tip each made for its one use.
struct Chart {
  // References, not copies: a Chart lives inside one DrawEnig call, while the shapes belong to
  // CreateGril and outlast it.
  Graphics& g;
  Rect1& box;
  Losange& lozenge;

  void Box(double x, double y) { g.DrawObject(box, x, y); }
  void Text(const Texte& s, double x, double y) { g.DrawObject(s, x, y); }
  // The lozenge is placed by its left corner, so callers pass X - 50 to set its 100 pixels evenly
  // about the trunk.
  void Lozenge(double x, double y) { g.DrawObject(lozenge, x, y); }
  void Segment(double x1, double y1, double x2, double y2) {
    // The end points are canvas coordinates, hence no offset when drawn.
    const Trait t(x1, y1, x2, y2);
    g.DrawObject(t, 0, 0);
  }
  // A red outline only, of whole pixels.
  void Frame(double width, double height, double x, double y) {
    Rect1 frame(Trunc(width), Trunc(height));
    frame.Fill(0);
    frame.BorderColor(kRed);
    g.DrawObject(frame, x, y);
  }
  void Arrow(const BasicPoint& from, const BasicPoint& to, double x, double y) {
    // The two points give the tip its direction; x and y say where it is drawn, which need not be
    // on the line between them.
    Tip tip;
    tip.updatetip(from, to, kBlack);
    g.DrawObject(tip, x, y);
  }
};

}  // namespace

JeuOrga::JeuOrga() {
  cot = 50;
  Q = std::make_unique<Carre>(cot);
  Q->Fill(100);
  Q->FillColor(kWhite);
  Q->BorderColor(kBlack);
  Q->BorderWidth(1.5);
  // The number puzzles put an integer in travel; this one keeps a string there, empty when no
  // letter is held.
  travel = std::string();
  data = {"A", "B", "C", "D", "E"};
  // The five charts side by side, the row of letters below them.
  leastWidth = 640;
  leastHeight = 738;
  w = BoardWidth();
  h = BoardHeight();
  // Both steps are cut to whole pixels: a canvas of 640 by 738 gives ww = 80 and hh = 66 (61.5 +
  // 5, cut down).
  ww = Trunc(static_cast<double>(w) / 8);
  hh = Trunc(static_cast<double>(h) / 12 + 5);
  const double W = static_cast<double>(ww), H = static_cast<double>(hh);
  // With those steps the row starts at (245, 682); its five squares of 50 reach x = 495 and y =
  // 732, just inside the canvas.
  startgrille = BasicPoint(3 * W + 5, 10 * H + 22);
  for (auto& c : cases) {
    // CreateGril draws cases[j] at cg[j]; the side of 50 has to match the 50 used by the hit
    // tests.
    c = std::make_unique<Carre>(50);
    c->BorderColor(kRed);
    c->FillColor(kWhite);
    c->Border(100);
    c->BorderWidth(1.5);
    c->Fill(100);
  }
  // Index j is also the index of the expected letter in data. On the same canvas chart A's square
  // is at (373, 0) and chart C's at (265, 133).
  cg = {BasicPoint(5 * W - 27, 0), BasicPoint(2 * W - 25, 0), BasicPoint(4 * W - 55, 3 * H - 65),
        BasicPoint(5 * W + 60, 5.5 * H - 26), BasicPoint(2 * W + 50, 7 * H - 63)};
  CreateTextes();
}

void JeuOrga::CreateTextes() {
  // fields and texts run in parallel, so a caption's place in the list decides which s member the
  // charts find it in.
  Texte* fields[] = {&s1, &s2, &s3, &s4, &s5, &s6, &s7, &s8, &s9, &s10, &s11, &s12, &s13, &s14};
  static const char* const texts[] = {"Début",    "a = 7", "a = a+1", "a ≠ 12", "a < 12", "Écrire a", "Fin",
                                      "oui",      " non",  "a = 12",  "a > 12", "k = 7",  "k ≠ 11",   "k = k+1"};
  for (std::size_t i = 0; i < 14; ++i) {
    *fields[i] = Texte();
    fields[i]->Text(texts[i]);
  }
  // " non" begins where it is drawn; the others are centred there.
  s9.HorizontalAlignment(0);
}

void JeuOrga::Reset() {
  lettres = data;
  sol1 = false;
  sol2 = false;
  drapvalid = false;
}

bool JeuOrga::MouseDown(std::int64_t x, std::int64_t y) {
  // Squares step by 50: a press 120 pixels into the row falls in square 2. A place holding " " is
  // passed over, as its letter is already away.
  for (std::size_t i = 0; i < 5; ++i)
    if (PointInSquare(x, y, Trunc(startgrille.x + 50.0 * static_cast<double>(i)), Trunc(startgrille.y), 50) &&
        lettres[i] != " ") {
      travel = std::exchange(lettres[i], std::string(" "));
      if (G1 && G1->st) G1->st->Text(TravelText());
      break;
    }
  for (std::size_t j = 0; j < 5; ++j)
    if (PointInSquare(x, y, Trunc(cg[j].x), Trunc(cg[j].y), 50) && !enig[j].empty()) {
      // A freed answer square becomes an empty string rather than " ", because MouseUp tests it
      // with empty().
      travel = std::exchange(enig[j], std::string());
      drapret = true;
      if (G1 && G1->st) G1->st->Text(TravelText());
      break;
    }
  return true;
}

void JeuOrga::MouseUp(std::int64_t x, std::int64_t y) {
  for (std::size_t i = 0; i < 5; ++i)
    if (PointInSquare(x, y, Trunc(cg[i].x), Trunc(cg[i].y), 50) && enig[i].empty()) {
      // With no letter held this stores an empty text, so a plain click on a free square changes
      // nothing.
      enig[i] = TravelText();
      // Clearing travel marks the letter as placed: held is then empty and matches no letter
      // below.
      travel = std::string();
      break;
    }
  const std::string held = TravelText();
  if (!held.empty() || drapret)
    for (std::size_t i = 0; i < 5; ++i)
      if (held == data[i]) {
        // A letter dropped elsewhere, or on a filled square, goes back to the index it has in
        // data: "D" returns to lettres[3].
        lettres[i] = held;
        break;
      }
  drapret = false;
  travel = std::string();
  CreateGril();
  PutOnCanvas();
  InvalidateCanvas();
}

void JeuOrga::Valider() {
  sol1 = true;
  // Stops at the first mismatch; an empty square differs from its letter, so an unfinished puzzle
  // fails.
  for (std::size_t i = 0; i < 5 && sol1; ++i) sol1 = enig[i] == data[i];
  sol2 = sol1;
  bravo();
}

void JeuOrga::CreateGril() {
  Jeu::CreateGril();
  Graphics& g = G1->Graphics();
  g.TextSize(30);
  g.TextFont("Helvetica");
  Rect1 box(90, 30);
  Losange lozenge(100, 50);
  DrawEnigB(box, lozenge, 30, 35, g);
  DrawEnigA(box, lozenge, 30, 35, g);
  // The lower charts start one step under the middle: 369 + 66 = 435 for a height of 738.
  const double v = static_cast<double>(h) / 2 + static_cast<double>(hh);
  DrawEnigE(box, lozenge, v, v + 10, g);
  DrawEnigD(box, lozenge, v, v + 10, g);
  DrawEnigC(box, lozenge, v, v + 10, g);
  // The 4 and 0 are the last column and row, counted from 0: five squares in one row.
  Q->drawgrille(startgrille.x, startgrille.y, 4, 0, g);
  g.ForeColor(kBlack);
  g.TextSize(30);
  g.TextFont("Helvetica");
  for (std::size_t i = 0; i < 5; ++i)
    g.DrawString(lettres[i], startgrille.x + 15 + 50.0 * static_cast<double>(i), startgrille.y + 35);
  for (std::size_t j = 0; j < 5; ++j) {
    // Drawn after the charts, so the white fill covers any line passing underneath, and the letter
    // then goes on top.
    g.DrawObject(*cases[j], cg[j].x, cg[j].y);
    if (!enig[j].empty()) g.DrawString(enig[j], cg[j].x + 15, cg[j].y + 35);
  }
}

// The test a < 12 comes before the addition. "oui" leaves to the left through a = a+1 and joins
// the trunk again at 1.5 H, above the test; "non" goes down. Starting from 7, the chart writes 12.
void JeuOrga::DrawEnigA(Rect1& box, Losange& lozenge, double ybox, double ytext, Graphics& g) {
  Chart c{g, box, lozenge};
  const double W = static_cast<double>(ww), H = static_cast<double>(hh), Wd = static_cast<double>(w),
               Ht = static_cast<double>(h);
  const double X = Wd - W + 5;
  c.Frame(2 * W + 80, Ht / 2 - H + 20, X - 60, 5 * Ht / 24 + 9);
  const Trait trunk(0, 22, 0, 4 * H + 22);
  g.DrawObject(trunk, X, 22);
  c.Box(X, ybox);
  c.Text(s1, X, ytext);
  c.Box(X, ybox + H);
  c.Text(s2, X, ytext + H);
  c.Lozenge(X - 50, ybox + 2 * H);
  c.Text(s5, X, ytext + 2 * H);
  c.Text(s9, X, ytext + 2.5 * H);
  c.Box(X, ybox + 3 * H);
  c.Text(s6, X, ytext + 3 * H);
  c.Box(X, ybox + 4 * H);
  c.Text(s7, X, ytext + 4 * H);
  c.Segment(X - 50, ybox + 2 * H, X - 140, ybox + 2 * H);
  c.Segment(X - 140, ybox + 2 * H, X - 140, ybox + 1.5 * H);
  c.Segment(X - 140, ybox + 1.5 * H, X, ybox + 1.5 * H);
  c.Box(X - 135, ybox + 2 * H);
  c.Text(s3, X - 135, ytext + 2 * H);
  c.Text(s8, X - 75, ybox + 2 * H + 20);
  c.Arrow(BasicPoint(4 * W - 50, ybox + 1.5 * H), BasicPoint(X, ybox + 1.5 * H), X - 25, ybox + 1.5 * H);
}

// The addition comes before the test a ≠ 12, so it runs at least once; "oui" climbs on the left
// and re-enters above a = a+1. The values tested are 8, 9, 10, 11 and 12, and 12 is written.
void JeuOrga::DrawEnigB(Rect1& box, Losange& lozenge, double ybox, double ytext, Graphics& g) {
  Chart c{g, box, lozenge};
  const double W = static_cast<double>(ww), H = static_cast<double>(hh), Ht = static_cast<double>(h);
  const double X = W;
  c.Frame(2 * W, Ht / 2 + 20, X, Ht / 4 + 12);
  const Trait trunk(0, 22, 0, 5 * H + 22);
  g.DrawObject(trunk, X, 22);
  c.Box(X, ybox);
  c.Text(s1, X, ytext);
  c.Box(X, ybox + H);
  c.Text(s2, X, ytext + H);
  c.Box(X, ybox + 2 * H);
  c.Text(s3, X, ytext + 2 * H);
  c.Lozenge(X - 50, ybox + 3 * H);
  c.Text(s4, X, ytext + 3 * H);
  c.Text(s8, X - 55, ytext + 3 * H - 20);
  c.Text(s9, X, ytext + 3.5 * H);
  c.Box(X, ybox + 4 * H);
  c.Text(s6, X, ytext + 4 * H);
  c.Segment(X - 50, ybox + 3 * H, X - 70, ybox + 3 * H);
  c.Segment(X - 70, ybox + 3 * H, X - 70, ybox + 1.5 * H);
  c.Segment(X - 70, ybox + 1.5 * H, X, ybox + 1.5 * H);
  c.Box(X, ybox + 5 * H);
  c.Text(s7, X, ytext + 5 * H);
  // The points lie at X - 110 while the tip is drawn on the return line at X - 70: they serve to
  // describe a line going straight up.
  c.Arrow(BasicPoint(X - 110, ybox + 3 * H), BasicPoint(X - 110, ybox + 1.5 * H), X - 70, ybox + 2.25 * H - 10);
}

// Here k counts the rounds: a = a+1 runs for k = 7, 8, 9, 10 and 11, so 12 is written. "oui"
// leaves on the right through k = k+1 and re-enters at 5.5 H, below k = 7, so the counter is not
// set back.
void JeuOrga::DrawEnigC(Rect1& box, Losange& lozenge, double, double, Graphics& g) {
  Chart c{g, box, lozenge};
  const double H = static_cast<double>(hh), Wd = static_cast<double>(w);
  const double X = Wd / 2 - 30;
  c.Segment(X, 3 * H, X, 9 * H);
  c.Box(X, 3 * H);
  c.Text(s1, X, 3 * H + 5);
  c.Box(X, 4 * H);
  c.Text(s2, X, 4 * H + 5);
  c.Box(X, 5 * H);
  c.Text(s12, X, 5 * H + 5);
  c.Box(X, 6 * H);
  c.Text(s3, X, 6 * H + 5);
  c.Lozenge(X - 50, 7 * H);
  c.Text(s13, X, 7 * H + 5);
  c.Box(X, 8 * H);
  c.Text(s6, X, 8 * H + 5);
  c.Box(X, 9 * H);
  c.Text(s7, X, 9 * H + 5);
  c.Segment(X + 50, 7 * H, X + 145, 7 * H);
  c.Segment(X + 145, 7 * H, X + 145, 5.5 * H);
  c.Segment(X + 145, 5.5 * H, X, 5.5 * H);
  c.Box(X + 145, 7 * H);
  c.Text(s14, X + 145, 7 * H + 5);
  c.Arrow(BasicPoint(X + 145, 5.5 * H), BasicPoint(X, 5.5 * H), X + 55, 5.5 * H);
  c.Text(s8, X + 80, 7 * H + 25);
  c.Text(s9, X - 5, 7.5 * H + 5);
}

// The test a > 12 follows the addition and "non" is the branch that loops, so 8 to 12 go round
// again and 13 is written. ybox is the second box; "Début" stands one step above it.
void JeuOrga::DrawEnigD(Rect1& box, Losange& lozenge, double ybox, double ytext, Graphics& g) {
  Chart c{g, box, lozenge};
  const double W = static_cast<double>(ww), H = static_cast<double>(hh), Wd = static_cast<double>(w),
               Ht = static_cast<double>(h);
  const double X = Wd - W - 10;
  c.Frame(2 * W - 10, Ht / 2 + 20, X, Ht / 2 + 2.5 * H);
  // The trunk's end meets the last box, at ybox + 4 H, because CreateGril passes Ht / 2 + H as
  // ybox; the two have to change together.
  c.Segment(X, ybox - H, X, Ht / 2 + 5 * H);
  c.Box(X, ybox - H);
  c.Text(s1, X, ytext - H - 4);
  c.Box(X, ybox);
  c.Text(s2, X, ybox + 6);
  c.Box(X, ybox + H - 4);
  c.Text(s3, X, ybox + H + 2);
  c.Lozenge(X - 50, ybox + 2 * H);
  c.Text(s11, X, ytext + 2 * H - 4);
  c.Text(s9, X + 25, ytext + 2 * H - 30);
  c.Text(s8, X + 20, ytext + 2.5 * H);
  c.Box(X, ybox + 3 * H);
  c.Text(s6, X, ytext + 3 * H - 4);
  c.Segment(X + 45, ybox + 2 * H, X + 65, ybox + 2 * H);
  c.Segment(X + 65, ybox + 2 * H, X + 65, ybox + 0.5 * H);
  c.Segment(X + 65, ybox + 0.5 * H, X, ybox + 0.5 * H);
  c.Box(X, ybox + 4 * H);
  c.Text(s7, X, ytext + 4 * H - 4);
  c.Arrow(BasicPoint(W + 110, ybox + 3 * H), BasicPoint(W + 110, ybox + 1.5 * H), X + 65, ybox + 1.25 * H - 10);
}

// The test a = 12 comes first and "non" loops, to the right through a = a+1 and back to the trunk
// above the test. "oui" goes down once a is 12, which is written. Unlike in chart D, ybox is the
// first box.
void JeuOrga::DrawEnigE(Rect1& box, Losange& lozenge, double ybox, double ytext, Graphics& g) {
  Chart c{g, box, lozenge};
  const double W = static_cast<double>(ww), H = static_cast<double>(hh), Ht = static_cast<double>(h);
  const double X = W - 20;
  c.Frame(2 * W + 80, Ht / 2 - H + 20, X + 60, 3 * Ht / 4 + 15);
  c.Segment(X, ybox, X, ybox + 4 * H);
  c.Box(X, ybox);
  c.Text(s1, X, ytext - 4);
  c.Box(X, ybox + H);
  c.Text(s2, X, ytext + H - 4);
  c.Lozenge(X - 50, ybox + 2 * H);
  c.Text(s10, X, ytext + 2 * H - 4);
  c.Text(s8, X + 20, ytext + 2.5 * H);
  c.Box(X, ybox + 3 * H);
  c.Text(s6, X, ytext + 3 * H - 4);
  c.Box(X, ybox + 4 * H);
  c.Text(s7, X, ytext + 4 * H - 4);
  c.Segment(X + 45, ybox + 2 * H, X + W + 45, ybox + 2 * H);
  c.Segment(X + W + 45, ybox + 2 * H, X + W + 45, ybox + 1.5 * H);
  c.Segment(X + W + 45, ybox + 1.5 * H, X, ybox + 1.5 * H);
  c.Box(X + W + 45, ybox + 2 * H);
  c.Text(s3, X + W + 45, ytext + 2 * H - 4);
  c.Text(s9, X + 45, ybox + 2 * H + 15);
  c.Arrow(BasicPoint(X + 45, ybox + 1.5 * H), BasicPoint(X, ybox + 1.5 * H), X + 25, ybox + 1.5 * H);
}

}  // namespace ProdCro
