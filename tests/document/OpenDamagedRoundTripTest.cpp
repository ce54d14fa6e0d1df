// Documents the program writes (the tests' own, the shipped figures), the
// elements its writer could not write back and the damaged documents kept
// in tests/data/damaged, damaged many ways, each taken through the round
// trip: handed to the program, saved, the saved file handed to the program
// and saved again, a free point dragged and saved.  Each saved file opens
// again, each save writes a well-formed UTF-8 XML file, or the first open
// refuses the file with one message; what opens saves the same text
// twice.
//
// The damage: an attribute set to a value no figure has (non-finite and
// extreme numbers among them) or dropped, an element copied or removed,
// the axes given a canvas, origin or unit vectors of no usable view, a
// value given a character XML does not allow, raw or by reference.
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
#include "support/XmlWellFormed.h"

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

// The text damaged by one to three changes of the kinds above.
std::string Damaged(const std::string& text, std::mt19937& random) {
  XmlDocument x;
  if (!x.LoadXml(text).Ok()) return text;
  auto pick = [&random](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
  static const char* const values[] = {"-1", "0", "1", "2", "3", "4", "5", "7", "8", "17", "45", "99",
                                       "-7", "1e20", "nan", "x", "", "0.5", "2147483648", "inf", "-inf",
                                       "NaN", "1e308", "-1e308", "1e-308", "4.9e-324", "1e300", "-0", "9e15"};
  // Axes that show nothing: a canvas no screen has, units of no size, far
  // too large or along one line, an origin out of reach.
  static const char* const axes[][3] = {
      {"Taille_Can", "W", "1000000000"}, {"Taille_Can", "H", "0.5"}, {"IdX", "X", "1e-300"},
      {"IdX", "X", "0"},                 {"IdY", "Y", "1e9"},        {"IdY", "X", "25"},
      {"Origine", "X", "1e300"},         {"Origine", "Y", "-1e12"},  {"IdX", "Y", "-25"},
  };
  // What XML does not allow, put in after the text is written (the
  // writer would replace it): references to such characters and raw ones.
  static const char* const forbidden[] = {"&#1;", "&#0;", "&#xFFFE;", "&#xD800;", "&#x110000;", "&#31;",
                                          "\x01", "\x1F", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xC0\x80",
                                          "\xEF\xBF\xBF", "\xFF"};
  static const std::string mark = "@forbidden@";
  std::vector<const char*> inserted;
  const int changes = 1 + static_cast<int>(pick(3));
  for (int c = 0; c < changes; ++c) {
    std::vector<XmlElement> all{x.DocumentElement()};
    for (std::size_t i = 0; i < all.size(); ++i)
      for (std::int64_t k = 0; k < all[i].ChildCount(); ++k)
        if (XmlElement e = all[i].Child(k).AsElement(); !e.IsNull()) all.push_back(e);
    if (all.size() < 2) break;
    XmlElement e = all[1 + pick(all.size() - 1)];
    auto anAttribute = [&] {
      return e.AttributeName(static_cast<std::int64_t>(pick(static_cast<std::size_t>(e.AttributeCount()))));
    };
    switch (pick(8)) {
      case 0:
      case 1:
        if (e.AttributeCount() > 0) e.SetAttribute(anAttribute(), values[pick(std::size(values))]);
        break;
      case 2:
        if (e.AttributeCount() > 0) e.RemoveAttribute(anAttribute());
        break;
      case 3: e.Parent().AppendChild(x.ImportNode(e, true)); break;
      case 4: {
        const auto& [element, attribute, value] = axes[pick(std::size(axes))];
        if (XmlElement a = x.DocumentElement().FirstDescendant(element); !a.IsNull()) a.SetAttribute(attribute, value);
        break;
      }
      case 5:
        if (e.AttributeCount() > 0) {
          const std::string name = anAttribute();
          e.SetAttribute(name, e.GetAttribute(name) + mark);
          inserted.push_back(forbidden[pick(std::size(forbidden))]);
        }
        break;
      default: e.Parent().RemoveChild(e); break;
    }
  }
  std::string damaged = x.ToString();
  for (const char* f : inserted)
    if (const std::size_t at = damaged.find(mark); at != std::string::npos) damaged.replace(at, mark.size(), f);
  return damaged;
}

TEST_F(OpenDamagedRoundTrip, EverySavedFileOpensAgainOrTheFirstOpenRefusesWithOneMessage) {
  std::vector<Seed> seeds = ProgramDocuments();
  for (const Seed& s : UnwritableElements()) seeds.push_back(s);
  // The shipped figures, as the program's content writes them.
  for (const auto& f : std::filesystem::recursive_directory_iterator(testworld::SourceDir() / "resources"))
    if (f.path().extension() == ".fkw") seeds.push_back(Seed{f.path().filename().string(), savedtext::FileText(f.path()), false});
  for (const auto& f : std::filesystem::directory_iterator(testworld::DataFile("damaged")))
    seeds.push_back(Seed{f.path().filename().string(), savedtext::FileText(f.path()), false});
  ASSERT_GT(seeds.size(), 45u);

  std::mt19937 random(46);
  int documents = 0, opened = 0, refused = 0, equal = 0, unequal = 0, written = 0, xml = 0;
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
        // A second save that differs from the first is a fault of its own.
        if (t.failure.empty() && !t.Equal()) ++unequal;
        EXPECT_TRUE(t.Equal()) << text << "\n---- saved:\n" << t.first << "\n---- then:\n" << t.second;
        for (const std::string* saved : {&t.first, &t.second, &t.third}) {
          if (saved->empty()) continue;
          ++written;
          const std::string problem = xmlcheck::Problem(*saved);
          if (problem.empty()) ++xml;
          EXPECT_EQ(problem, "") << text << "\n---- saved:\n" << *saved;
        }
      } else {
        EXPECT_EQ(t.refusals, 1u) << text;
        if (t.refusals == 1) ++refused;
      }
      if (t.Equal()) ++equal;
    }
  }
  std::cout << "round trips: " << documents << " documents, " << opened << " opened, " << refused
            << " refused with one message, " << equal << " round trips with two equal texts, " << unequal
            << " second saves that differ from the first, " << written
            << " saved files, " << xml << " of them well-formed UTF-8 XML" << std::endl;
  EXPECT_GT(opened, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
