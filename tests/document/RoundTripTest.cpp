// Documents of every kind the program writes, handed to the program, saved,
// opened again and saved again: the two texts are the same but for their
// creation date, and a drag of a free point saves and opens too.
#include <gtest/gtest.h>

#include "document/RoundTripFixtures.h"

namespace {

class RoundTripTest : public RoundTripWorld {};

TEST_F(RoundTripTest, DocumentsOfEachKindSaveTheSameTwice) {
  for (const Seed& k : ProgramDocuments()) {
    SCOPED_TRACE(k.what);
    const roundtrip::Trip t = roundtrip::Run(k.text, "kind");
    ASSERT_TRUE(t.opened) << t.reason;
    EXPECT_EQ(t.failure, "");
    EXPECT_TRUE(t.Equal()) << t.first << "\n----\n" << t.second;
    // A macro's lists are written once, however often it is saved.
    for (const char* list : {"<Initial>", "<Final>", "<Interm>"})
      EXPECT_EQ(t.second.find(list), t.second.rfind(list)) << list;
  }
}

// Elements the reader took but the writer wrote back in a form that no
// open reads: no save of the program makes them.  Each is refused at open
// with one message, or read as a document its writer writes back (a cut
// record naming fewer vertices than its piece has leaves the piece its
// vertices).
TEST_F(RoundTripTest, ElementsTheWriterCouldNotWriteBackAreRefusedOrKept) {
  for (const Seed& c : UnwritableElements()) {
    SCOPED_TRACE(c.what);
    Fresh();
    const roundtrip::Trip t = roundtrip::Run(c.text, "refused");
    if (c.kept) {
      ASSERT_TRUE(t.opened) << t.reason;
      EXPECT_EQ(t.failure, "");
      EXPECT_TRUE(t.Equal()) << t.first << "\n----\n" << t.second;
    } else {
      EXPECT_FALSE(t.opened) << t.failure;
      EXPECT_EQ(t.refusals, 1u);
    }
  }
}

}  // namespace
