/*
 * Checks that InitModule puts changed module variables back to their start values, that the named
 * colour functions give the right components in independent objects, and that gGetSpecialKey packs
 * the held modifier keys into one number.
 */
#include "app/Globals.h"

#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace {

class GlobalsTest : public TestWorld {};

TEST_F(GlobalsTest, ModuleStartValues) {
  // These values differ from the expected ones, so the checks prove that InitModule resets them
  // and does not merely leave defaults alone.
  Globals::Etiquette = 70;
  Globals::Tai = 3;
  Globals::Niv = 2;
  // Filled with 19 rows of 9 strings, so that an empty PGD afterwards shows it was cleared.
  Globals::PGD.assign(19, std::vector<std::string>(9));
  Globals::InitModule();
  EXPECT_EQ(Globals::Etiquette, 64);
  EXPECT_EQ(Globals::SizeLabel, 18);
  EXPECT_TRUE(Globals::PGD.empty());
  EXPECT_EQ(Globals::Tai, 0);
  EXPECT_EQ(Globals::Niv, 0);
  EXPECT_EQ(Globals::CurrentContent, nullptr);
  EXPECT_EQ(Globals::can, nullptr);
  EXPECT_EQ(Globals::wnd, nullptr);
  EXPECT_EQ(Globals::dret, nullptr);
  EXPECT_EQ(Globals::Config, nullptr);
}

struct NamedColour {
  const char* name;
  // A function, so that one row can produce a second colour after the first has been altered.
  Couleur (*make)();
  int r, g, b;
};

TEST_F(GlobalsTest, NamedColours) {
  const NamedColour table[] = {
      {"black", Globals::black, 0, 0, 0},          {"white", Globals::white, 255, 255, 255},
      {"BleuPale", Globals::BleuPale, 0, 255, 255}, {"magenta", Globals::magenta, 255, 0, 255},
      {"Green", Globals::Green, 0, 255, 0},        {"blue", Globals::blue, 0, 0, 255},
      {"red", Globals::red, 255, 0, 0},            {"poscolor", Globals::poscolor, 33, 127, 199},
      {"negcolor", Globals::negcolor, 222, 128, 56},
  };
  for (const NamedColour& c : table) {
    Couleur first = c.make();
    EXPECT_EQ(first.r(), c.r) << c.name;
    EXPECT_EQ(first.g(), c.g) << c.name;
    EXPECT_EQ(first.b(), c.b) << c.name;
    EXPECT_EQ(first.col.Alpha(), 0) << c.name;
    // Each call is a colour of its own: changing one leaves the next alone.
    first.col = Color::RGB(1, 2, 3);
    EXPECT_TRUE(c.make().equal(Couleur(c.r, c.g, c.b))) << c.name;
  }
}

TEST_F(GlobalsTest, SpecialKeysAreTheHeldModifiers) {
  struct Case {
    bool shift, option, control;
    // Shift adds 1, option 2 and control 4, so shift with control gives 5 and all three give 7.
    std::int64_t expected;
  };
  const Case cases[] = {
      {false, false, false, 0}, {true, false, false, 1}, {false, true, false, 2},
      {false, false, true, 4},  {true, false, true, 5},  {true, true, true, 7},
  };
  for (const Case& c : cases) {
    Headless().SetModifiers(c.shift, c.option, c.control);
    // A failure prints the case as three digits in the order shift, option, control: 101 means
    // shift and control.
    EXPECT_EQ(Globals::gGetSpecialKey(), c.expected) << c.shift << c.option << c.control;
  }
}

}  // namespace
