// Documents the program writes (the tests' own, the shipped figures) and
// the elements its writer could not write back, damaged many ways, each
// taken through the round trip: handed to the program, saved, the saved
// file handed to the program and saved again, a free point dragged and
// saved.  Each saved file opens again and each save writes, or the first
// open refuses the file with one message.  Damaged documents may still
// differ between their first two saves in what a reopen tidies, so the
// equal round trips are counted, not required.
//
// ANIMVORLAS_ROUND_TRIPS sets the damaged variants made of each seed (3 by
// default, so that the suite stays quick; scripts/fuzz-documents.sh asks
// for many under the sanitizers).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>

#include "document/RoundTripFixtures.h"
#include "platform/XmlNodeList.h"
#include "support/SavedText.h"
#include "support/SourceDir.h"

namespace {

class OpenDamagedRoundTrip : public RoundTripWorld {
protected:
  void SetUp() override {
    RoundTripWorld::SetUp();
    testworld::InstallCanvas(800, 600, 25);
  }
};

int Variants() {
  const char* v = std::getenv("ANIMVORLAS_ROUND_TRIPS");
  const int n = v ? std::atoi(v) : 3;
  return n > 0 ? n : 0;
}

// The text damaged by one to three changes: an attribute set to a value
// no figure has, or dropped; an element copied or removed.
std::string Damaged(const std::string& text, std::mt19937& random) {
  XmlDocument x;
  if (!x.LoadXml(text).Ok()) return text;
  auto pick = [&random](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
  static const char* const values[] = {"-1", "0", "1", "2", "3", "4", "5", "7", "8", "17", "45", "99",
                                       "-7", "1e20", "nan", "x", "", "0.5", "2147483648"};
  const int changes = 1 + static_cast<int>(pick(3));
  for (int c = 0; c < changes; ++c) {
    std::vector<XmlElement> all{x.DocumentElement()};
    for (std::size_t i = 0; i < all.size(); ++i)
      for (std::int64_t k = 0; k < all[i].ChildCount(); ++k)
        if (XmlElement e = all[i].Child(k).AsElement(); !e.IsNull()) all.push_back(e);
    if (all.size() < 2) break;
    XmlElement e = all[1 + pick(all.size() - 1)];
    switch (pick(5)) {
      case 0:
      case 1:
        if (e.AttributeCount() > 0)
          e.SetAttribute(e.AttributeName(static_cast<std::int64_t>(pick(static_cast<std::size_t>(e.AttributeCount())))),
                         values[pick(std::size(values))]);
        break;
      case 2:
        if (e.AttributeCount() > 0)
          e.RemoveAttribute(e.AttributeName(static_cast<std::int64_t>(pick(static_cast<std::size_t>(e.AttributeCount())))));
        break;
      case 3: e.Parent().AppendChild(x.ImportNode(e, true)); break;
      default: e.Parent().RemoveChild(e); break;
    }
  }
  return x.ToString();
}

TEST_F(OpenDamagedRoundTrip, EverySavedFileOpensAgainOrTheFirstOpenRefusesWithOneMessage) {
  std::vector<Seed> seeds = ProgramDocuments();
  for (const Seed& s : UnwritableElements()) seeds.push_back(s);
  // The shipped figures, as the program's content writes them.
  for (const auto& f : std::filesystem::recursive_directory_iterator(testworld::SourceDir() / "resources"))
    if (f.path().extension() == ".fkw") seeds.push_back(Seed{f.path().filename().string(), savedtext::FileText(f.path()), false});
  ASSERT_GT(seeds.size(), 40u);

  std::mt19937 random(46);
  int documents = 0, opened = 0, refused = 0, equal = 0;
  const int variants = Variants();
  for (const Seed& seed : seeds) {
    for (int v = 0; v <= variants; ++v) {
      const std::string text = v == 0 ? seed.text : Damaged(seed.text, random);
      SCOPED_TRACE(seed.what + (v ? " damaged " + std::to_string(v) : std::string()));
      Fresh();
      const roundtrip::Trip t = roundtrip::Run(text, "damaged");
      ++documents;
      if (t.opened) {
        ++opened;
        EXPECT_EQ(t.failure, "") << text << "\n---- saved:\n" << t.first;
      } else {
        EXPECT_EQ(t.refusals, 1u) << text;
        if (t.refusals == 1) ++refused;
      }
      if (t.Equal()) ++equal;
    }
  }
  std::cout << "round trips: " << documents << " documents, " << opened << " opened, " << refused
            << " refused with one message, " << equal << " round trips with two equal texts" << std::endl;
  EXPECT_GT(opened, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
