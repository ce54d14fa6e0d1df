/*
 * Checks the text that Debug builds up through setMethod, setVariable and setMessage, and how
 * RethrowWithTrace attaches that text to the exception being handled. A Debug is filled call by
 * call, then getString frames the result, which a catch block passes on, so nested handlers add
 * their traces from the innermost outwards. Three small structs stand for values that can describe
 * themselves, cannot, or throw while trying.
 */
#include "app/Debug.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>

#include "app/TracedException.h"

namespace {

struct Described {
  std::string getString() const { return "(1, 2)"; }
};
struct Mute {
  int x = 0;
};
struct Failing {
  std::string getString() const { throw std::logic_error("cannot describe"); }
};

TEST(DebugTest, HandlerTraceFormat) {
  Debug d;
  d.setMethod("Shape", "UnHighLight");
  d.setVariable("i", 3);
  EXPECT_EQ(d.getString(), "\nShape_UnHighLight\n  $i :  3\n------\n");
}

TEST(DebugTest, ValueTexts) {
  Debug d;
  // A typed null pointer must print nil as plain nullptr does, even though Mute itself has no
  // getString.
  const Mute* none = nullptr;
  d.setVariable("a", nullptr);
  d.setVariable("b", none);
  d.setVariable("c", std::optional<int>());
  d.setVariable("d", Mute{});
  d.setVariable("e", Described{});
  d.setVariable("f", std::make_shared<Described>());
  d.setVariable("g", std::string("texte"));
  d.setVariable("h", 2.5);
  d.setVariable("objects.groupes(idgroupe).count", std::int64_t{-1});
  EXPECT_EQ(d.s,
            "  $a :  nil\n"
            "  $b :  nil\n"
            "  $c :  nil\n"
            "  $d :  la donnée n'implémente pas encore StringProvider\n"
            "  $e :  (1, 2)\n"
            "  $f :  (1, 2)\n"
            "  $g :  texte\n"
            "  $h :  2.5\n"
            "  $objects.groupes(idgroupe).count :  -1\n");
}

TEST(DebugTest, FramingAndMessages) {
  Debug empty;
  EXPECT_EQ(empty.getString(), "\n------\n");

  Debug d;
  d.setMethod("Figure", "SetConstructedBy");
  d.setMessage("note");
  // Calling getString changes the object: each call adds a leading newline and a closing dashed
  // line, so the second result carries both twice.
  d.getString();
  EXPECT_EQ(d.getString(), "\n\nFigure_SetConstructedBy\n   /*note*/\n------\n------\n");
  d.reset();
  EXPECT_EQ(d.s, "");
}

TEST(DebugTest, ConversionFailureLeavesSetVariable) {
  Debug d;
  EXPECT_THROW(d.setVariable("x", Failing{}), std::logic_error);
}

TEST(DebugTest, RethrowAppendsTheTraceToTheSameException) {
  auto inner = [] {
    try {
      throw TracedException("boom");
    } catch (...) {
      Debug d;
      d.setMethod("Inner", "Run");
      // No exception is passed, so this must run inside the catch block, while the exception is
      // still current.
      RethrowWithTrace(d.getString());
    }
  };
  try {
    try {
      inner();
    } catch (...) {
      Debug d;
      d.setMethod("Outer", "Run");
      RethrowWithTrace(d.getString());
    }
    FAIL() << "nothing raised";
  } catch (const TracedException& e) {
    // The blank line is the newline ending the inner trace followed by the one opening the outer
    // trace.
    EXPECT_STREQ(e.what(), "boom\nInner_Run\n------\n\nOuter_Run\n------\n");
  }
}

TEST(DebugTest, RethrowWrapsOtherExceptionsAndKeepsThem) {
  try {
    try {
      throw std::out_of_range("index 7");
    } catch (...) {
      Debug d;
      d.setMethod("Shape", "GetSide");
      d.setVariable("i", 7);
      RethrowWithTrace(d.getString());
    }
    FAIL() << "nothing raised";
  } catch (const TracedException& e) {
    EXPECT_STREQ(e.what(), "index 7\nShape_GetSide\n  $i :  7\n------\n");
    // The original travels nested in the wrapper; without it rethrow_if_nested would throw nothing
    // and this check would fail.
    EXPECT_THROW(std::rethrow_if_nested(e), std::out_of_range);
  }
}

}  // namespace
