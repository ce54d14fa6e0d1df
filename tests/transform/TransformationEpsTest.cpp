// The EPS marker of a transformation: the framing width and colour lines,
// the body of each kind on its support, and the transformations that write
// nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/TransfosList.h"
#include "platform/TextOutputStream.h"
#include "shapes/FreeCircle.h"
#include "transform/TransformFixtures.h"

namespace {

// Runs ToEps into an in-memory stream and compares the whole text, so blanks and line ends count
// as much as the names.
class TransformationEps : public TransformWorld {
protected:
  static std::string Eps(Transformation* t) {
    TextOutputStream out = TextOutputStream::InMemory();
    t->ToEps(out);
    return out.Text();
  }
  // The EPS name of vertex i of s: an unlabelled point's, with its blank.
  static std::string N(Shape* s, std::size_t i) { return "p" + std::to_string(s->Points[i]->id) + " "; }
  // Two lines before the body and two after; a transformation with an empty body still gets all
  // four.
  static std::string Framed(const std::string& body) {
    return "2 fixeepaisseurtrait\nvert  fixecouleurtrait\n" + body + "1 fixeepaisseurtrait\nnoir  fixecouleurtrait\n";
  }
};

TEST_F(TransformationEps, EachKindWritesItsBodyBetweenTheFramingLines) {
  struct Case {
    std::string name;
    std::function<Shape*()> support;
    std::int64_t type, index, ori;
    std::function<std::string(Shape*)> body;
  };
  // A trapezium: the side from vertex 0 to 1 has length 1 and the parallel one from 3 to 2 has
  // length 2, so sending 0 to 3 and 1 to 2 is a homothety of ratio 2.
  const auto quad = [&] { return Quad({{0, 0}, {1, 0}, {3, 1}, {1, 1}}); };
  const auto poly4 = [](Shape* s) {
    return "[" + N(s, 0) + " " + N(s, 1) + " " + N(s, 2) + " " + N(s, 3) + "] polygone \n";
  };
  // N already ends in a blank, and blanks adds those after the 1: with two, ids 4 and 5 give "[ p4
  // 1  p5 ]  fleche". The count differs between cases, so each passes its own.
  const auto arrow = [](Shape* s, std::size_t a, std::size_t b, const char* blanks) {
    return "[ " + N(s, a) + " 1" + blanks + N(s, b) + "]  fleche\n";
  };
  // type, index and ori go to On as they stand. In the side cases index picks the side of the
  // square: 3 runs from vertex 3 round to 0, and 1 from vertex 1 to 2.
  const std::vector<Case> cases{
      {"a translation along a segment", [&] { return Seg({0, 0}, {2, 1}); }, 1, 0, 1,
       [&](Shape* s) { return arrow(s, 0, 1, "  "); }},
      {"a translation reversed", [&] { return Seg({0, 0}, {2, 1}); }, 1, 0, -1,
       [&](Shape* s) { return arrow(s, 1, 0, " "); }},
      {"a translation along the last side", [&] { return Quad({{0, 0}, {1, 0}, {1, 1}, {0, 1}}); }, 1, 3, 1,
       [&](Shape* s) { return arrow(s, 3, 0, "  "); }},
      {"a rotation turned back", [&] { return MakeArc({0, 0}, {2, 0}, {0, 2}); }, 2, 0, -1,
       [&](Shape* s) { return "[ [ " + N(s, 1) + N(s, 0) + N(s, 2) + "]  1 -2 ]  arcoripos\n"; }},
      {"a half-turn", [&] { return Pt(1, 1); }, 3, 0, 1,
       [&](Shape* s) { return "p" + std::to_string(s->id) + "  point\n"; }},
      {"a reflection in side 1 of a square", [&] { return Quad({{0, 0}, {1, 0}, {1, 1}, {0, 1}}); }, 6, 1, 1,
       [&](Shape* s) { return "[ " + N(s, 1) + N(s, 2) + "]  segment\n"; }},
      {"a homothety of two pairs", quad, 7, 0, 1,
       [&](Shape* s) { return poly4(s) + arrow(s, 0, 3, " ") + arrow(s, 1, 2, " "); }},
      {"a homothety on a quadrilateral", quad, 72, -1, 1, [&](Shape* s) { return poly4(s) + arrow(s, 0, 3, " "); }},
      {"a displacement", [&] { return Quad({{0, 0}, {1, 0}, {5, 6}, {5, 5}}); }, 10, 0, 1,
       [&](Shape* s) { return poly4(s) + arrow(s, 0, 3, " "); }},
      {"a stretch", [&] { return Quad({{0, 0}, {1, 0}, {0, 2}, {0, 1}}); }, 9, 0, 1,
       [&](Shape* s) { return poly4(s) + arrow(s, 3, 2, " "); }},
      {"a homothety of a centre", [&] { return Homsupp({{0, 0}, {1, 0}, {3, 0}}); }, 71, 0, 1,
       [&](Shape* s) { return arrow(s, 1, 2, "  "); }},
      {"a similarity along a chain", [&] { return Tri({{0, 0}, {1, 0}, {1, 1}}); }, 82, 0, 1,
       [&](Shape* s) {
         return "[" + N(s, 0) + " " + N(s, 1) + " " + N(s, 2) + "] polygone \n" + arrow(s, 0, 1, "  ") +
                arrow(s, 1, 2, "  ");
       }},
      {"a reflection in a circle",
       [&] {
         // Not built through Support, so it is added to the document here. Its expected body is
         // empty, yet the four framing lines are still written.
         auto* k = list().make<FreeCircle>(Pt(0, 0), Pt(1, 0));
         doc->Addshape(k);
         return k;
       },
       6, 0, 1,
       [](Shape*) { return std::string(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The support comes first because the expected body is built from the ids its points received.
    Shape* s = c.support();
    EXPECT_EQ(Eps(On(s, c.type, c.index, c.ori)), Framed(c.body(s)));
  }
}

TEST_F(TransformationEps, WhatWritesNothing) {
  Droite* s = Seg({0, 0}, {2, 1});
  Transformation* t = On(s, 1);
  t->Hidden = true;
  EXPECT_NE(Eps(t), "") << "hidden by the list only, it is written";
  t->Hidden = false;
  t->Hidden2 = true;
  EXPECT_EQ(Eps(t), "");
  t->Hidden2 = false;
  // Each flag of the support is set alone and cleared again, so each by itself must silence the
  // marker, framing lines included.
  for (bool Shape::*flag : {&Shape::Hidden, &Shape::Invalid, &Shape::deleted}) {
    s->*flag = true;
    EXPECT_EQ(Eps(t), "");
    s->*flag = false;
  }
  // Comes last, since the type is not put back.
  t->type = 0;
  EXPECT_EQ(Eps(t), "");
}

}  // namespace
