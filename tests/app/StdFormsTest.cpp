/*
 * Checks how Configuration::ChargerStdForms turns a file of standard shapes into tables of at most
 * four families with at most thirteen forms each. A form keeps its sides as two parallel lists,
 * lengths and turning angles. Most tests go through Read, which places a fixture in the
 * standard-file folder, names it in Config().stdfile and loads it, then look at the tables through
 * Form and at the messages shown. The tables outlive a load, so several tests compare what was
 * there before with what is there after. The last test walks the shipped shapes as geometry.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>

#include "app/Configuration.h"
#include "app/ResourceText.h"
#include "support/TestWorld.h"

namespace {

constexpr double kPi = std::numbers::pi;

class StdFormsTest : public TestWorld {
protected:
  // Copies a fixture into the standard-file folder and reads it.
  bool Read(const std::string& fixture) {
    // Overwriting lets one test read the same fixture twice, as the colour test does; without it
    // the second copy would throw.
    std::filesystem::copy_file(testworld::DataFile("app/" + fixture), testworld::StdFolder() / fixture,
                               std::filesystem::copy_options::overwrite_existing);
    Config().stdfile = fixture;
    return Config().ChargerStdForms();
  }
  // Both numbers count from 0, and callers must name a slot that some load has filled.
  const StdPolygonSpecifications& Form(int family, int form) {
    EXPECT_TRUE(Config().StdFamilies[family][form].has_value()) << family << "," << form;
    return *Config().StdFamilies[family][form];
  }
  // Snapshot of the tables a refused file must leave alone.
  struct Tables {
    std::int64_t n;
    std::array<std::string, 4> names;
    std::array<std::int64_t, 5> counts;
    std::string firstForm;
  };
  Tables Snapshot() {
    const Configuration& c = Config();
    // An empty first slot is noted as an empty name, so the snapshot also works when no form has
    // been loaded.
    return {c.Nstdfam, c.NamesStdFamilies, c.nstdf, c.StdFamilies[0][0] ? c.StdFamilies[0][0]->Name : ""};
  }
  void ExpectUnchanged(const Tables& t) {
    const Configuration& c = Config();
    EXPECT_EQ(c.Nstdfam, t.n);
    EXPECT_EQ(c.NamesStdFamilies, t.names);
    EXPECT_EQ(c.nstdf, t.counts);
    EXPECT_EQ(c.StdFamilies[0][0] ? c.StdFamilies[0][0]->Name : "", t.firstForm);
  }
};

TEST_F(StdFormsTest, FamiliesFormsAndSides) {
  ASSERT_TRUE(Read("ThreeFamilies.std"));
  const Configuration& c = Config();
  EXPECT_EQ(c.Nstdfam, 3);
  EXPECT_EQ(c.nstdf[0], 2);
  EXPECT_EQ(c.nstdf[1], 5);
  EXPECT_EQ(c.nstdf[2], 1);
  EXPECT_EQ(c.NamesStdFamilies[1], "Deux");
  EXPECT_EQ(Form(1, 4).Name, "F4");  // the last form of the second family
  EXPECT_EQ(Form(1, 4).Family, "Deux");

  struct Case {
    int family, form;
    std::vector<double> lengths, angles;
  };
  // Lengths are multiples of the standard size and angles are turns in radians from the side
  // before. A turn the other way is negative, as the -kPi / 2 of form (1, 2) shows. Repeated sides
  // are listed one by one.
  const Case cases[] = {
      {0, 0, {1, 1, 1}, {0, kPi / 2, kPi / 2}},
      {0, 1, {2}, {0}},                                    // no "Angle": 0
      {1, 0, {1, 1, 1, 1}, {kPi / 2, kPi / 2, kPi / 2, kPi / 2}},  // Repete 4
      {1, 1, {1}, {kPi}},                                  // Repete 0 counts once
      {1, 2, {1}, {-kPi / 2}},
      {1, 3, {1.5, 1.5}, {kPi / 4, kPi / 4}},              // Repete 2.9 is 2
  };
  for (const Case& k : cases) {
    const StdPolygonSpecifications& s = Form(k.family, k.form);
    // These two checks stop the test before the loop below could index past the end of a list that
    // came out too short.
    ASSERT_EQ(s.Distances.size(), k.lengths.size()) << s.Name;
    ASSERT_EQ(s.Angles.size(), k.angles.size()) << s.Name;
    for (std::size_t i = 0; i < k.lengths.size(); ++i) {
      EXPECT_DOUBLE_EQ(s.Distances[i], k.lengths[i]) << s.Name << " side " << i;
      EXPECT_DOUBLE_EQ(s.Angles[i], k.angles[i]) << s.Name << " side " << i;
    }
  }
  EXPECT_EQ(Form(0, 0).NonPointed, 1);
  EXPECT_EQ(Form(0, 1).NonPointed, 0);
  EXPECT_EQ(Form(1, 4).NonPointed, 0);
  EXPECT_TRUE(Headless().Messages().empty());
}

TEST_F(StdFormsTest, ANegativeRepeatAddsNoSide) {
  ASSERT_TRUE(Read("NegativeRepeat.std"));
  EXPECT_EQ(Form(0, 0).Name, "Moins");
  // Unlike a repeat of 0, which counts once, one below zero gives no side at all. The form is
  // still kept with its other side, and the file is accepted without a message.
  EXPECT_EQ(Form(0, 0).Distances, std::vector<double>{1});
  EXPECT_EQ(Form(0, 0).Angles, std::vector<double>{0});
  EXPECT_TRUE(Headless().Messages().empty());
}

TEST_F(StdFormsTest, ColoursOfFamiliesAndForms) {
  // Colours left by an earlier load would stay in their slots, and the check on slot 1 below needs
  // that slot to be empty.
  Config().Stdcolor = {};
  ASSERT_TRUE(Read("ThreeFamilies.std"));
  const Configuration& c = Config();
  ASSERT_TRUE(c.Stdcolor[0].has_value());
  EXPECT_TRUE(c.Stdcolor[0]->equal(Couleur(10, 20, 30)));  // the first "Couleur"
  EXPECT_TRUE(Form(0, 0).Coul->equal(Couleur(10, 20, 30)));
  // This form differs from its family's colour, while form (0, 0) above has the same one as the
  // family.
  EXPECT_TRUE(Form(0, 1).Coul->equal(Couleur(200, 0, 0)));
  // A family without a colour keeps the slot's earlier one: none here.
  EXPECT_FALSE(c.Stdcolor[1].has_value());
  EXPECT_FALSE(Form(1, 0).Coul.has_value());

  // Fills the slot by hand: a family that names no colour then hands this one to its forms on the
  // next load.
  Config().Stdcolor[1] = Couleur(5, 5, 5);
  ASSERT_TRUE(Read("ThreeFamilies.std"));
  EXPECT_TRUE(Form(1, 2).Coul->equal(Couleur(5, 5, 5)));
}

TEST_F(StdFormsTest, ColourAttributesFollowTheDictionary) {
  Dico().Set("Rouge", "R");
  Dico().Set("Vert", "G");
  Dico().Set("Bleu", "B");
  XmlDocument doc;
  // Rouge="9" is a decoy. The attribute names come from the dictionary, so red has to be read from
  // R as 1, and a reader with fixed French names would give 9.
  ASSERT_TRUE(doc.LoadXml(R"(<Couleur R="1" G="2" B="3" Rouge="9"/>)"));
  EXPECT_TRUE(Couleur(doc.DocumentElement()).equal(Couleur(1, 2, 3)));
  XmlElement e = Couleur(4, 5, 6).XMLPutInContainer(doc, "C");
  EXPECT_EQ(e.GetAttribute("G"), "5");
  EXPECT_EQ(e.GetAttribute("Vert"), "");
}

TEST_F(StdFormsTest, SixFamiliesGiveOneMessageAndFourFamilies) {
  ASSERT_TRUE(Read("SixFamilies.std"));
  EXPECT_EQ(Config().Nstdfam, 4);
  EXPECT_EQ(Config().NamesStdFamilies[3], "Famille4");
  ASSERT_EQ(Headless().Messages().size(), 1u);
  EXPECT_EQ(Headless().Messages()[0],
            "Le fichier SixFamilies.std contient plus de quatre familles.\nSeules les quatre premières sont chargées.");
  // The text names the file that was loaded, not the argument passed in.
  EXPECT_EQ(Config().TooManyFiles("ignored"), "Le fichier SixFamilies.std contient plus de quatre familles.");
}

TEST_F(StdFormsTest, FormsBeyondThirteenAreNotRead) {
  ASSERT_TRUE(Read("FourteenForms.std"));
  EXPECT_EQ(Config().nstdf[0], 13);
  // Index 12 is the thirteenth and last form kept. The surplus one is dropped and the load still
  // succeeds.
  EXPECT_EQ(Form(0, 12).Name, "Forme12");
}

TEST_F(StdFormsTest, ShorterSecondFileLeavesLaterEntries) {
  ASSERT_TRUE(Read("ThreeFamilies.std"));
  ASSERT_TRUE(Read("Shorter.std"));
  const Configuration& c = Config();
  EXPECT_EQ(c.Nstdfam, 1);
  EXPECT_EQ(c.nstdf[0], 1);
  EXPECT_EQ(Form(0, 0).Name, "Unique");
  // Slot 1 is still filled although nstdf[0] is now 1. Only the counts tell which entries are
  // current, so code that walks the tables must stop at Nstdfam and nstdf, not at the first empty
  // slot.
  EXPECT_EQ(Form(0, 1).Name, "Propre");  // from the first file
  EXPECT_EQ(c.NamesStdFamilies[1], "Deux");
}

TEST_F(StdFormsTest, RefusedFilesLeaveTheTables) {
  struct Case {
    const char* file;
    const char* message;
  };
  const Case cases[] = {
      {"Malformed.std", "Fichier non valide. Malformed.std"},
      {"TooManySides.std", "Fichier non valide. TooManySides.std"},
  };
  for (const Case& k : cases) {
    Headless().ClearRecords();
    // Taken before the load, because a refused file must change none of this: entries may reach
    // the tables only once the file has been accepted.
    const Tables before = Snapshot();
    EXPECT_FALSE(Read(k.file)) << k.file;
    ExpectUnchanged(before);
    ASSERT_EQ(Headless().Messages().size(), 1u) << k.file;
    EXPECT_EQ(Headless().Messages()[0], k.message);
  }
}

TEST_F(StdFormsTest, NamesOutsideTheFolderAreMissing) {
  // A real file one level up must not be reached through "..".
  std::filesystem::copy_file(testworld::DataFile("app/Shorter.std"), testworld::StdFolder().parent_path() / "Up.std");
  // The first name leads to a file that does exist and could be read, so its refusal comes from
  // where it lies. The message is the same as for a file that is missing.
  for (const std::string name : {"../Up.std", "sub/Up.std", "..", "/etc/passwd"}) {
    Headless().ClearRecords();
    const Tables before = Snapshot();
    Config().stdfile = name;
    EXPECT_FALSE(Config().ChargerStdForms()) << name;
    ExpectUnchanged(before);
    ASSERT_EQ(Headless().Messages().size(), 1u) << name;
    EXPECT_EQ(Headless().Messages()[0], "Le fichier " + name + " est introuvable.");
  }
  // Nor through a link inside the folder.
  std::filesystem::create_symlink(testworld::StdFolder().parent_path() / "Up.std", testworld::StdFolder() / "Link.std");
  // This name has no slash or dots to give it away, so looking at the name alone would let it
  // through; what counts is where the link leads.
  Config().stdfile = "Link.std";
  EXPECT_FALSE(Config().ChargerStdForms());
}

TEST_F(StdFormsTest, ResourceNameInAnyCaseReadsTheResource) {
  // Replaces the shipped families first, so that finding "Triangles" at the end proves a new read
  // and not a leftover.
  ASSERT_TRUE(Read("Shorter.std"));
  // A file of that name in the standard-file folder is not the one read.
  std::filesystem::copy_file(testworld::DataFile("app/Shorter.std"), testworld::StdFolder() / "ROVIRURER.STD");
  Config().stdfile = "ROVIRURER.STD";
  ASSERT_TRUE(Config().ChargerStdForms());
  // The copy under the resource's name holds the family "Courte", so "Triangles" can only come
  // from the resource itself.
  EXPECT_EQ(Config().NamesStdFamilies[0], "Triangles");
}

TEST_F(StdFormsTest, ResourceIsReadOnce) {
  const std::string first = Rovirurer();
  ASSERT_FALSE(first.empty());
  // With the resources gone the kept text still serves.
  ::setenv("ANIMVORLAS_HOME", testworld::DocumentsFolder().c_str(), 1);
  EXPECT_EQ(Rovirurer(), first);

  // Drops the kept text, so the next call has to go to the folder, where there is no resource. It
  // is asked twice to show that the empty answer repeats.
  ResourceText::RovirurerStd().Reset();
  EXPECT_EQ(Rovirurer(), "");
  EXPECT_EQ(Rovirurer(), "");
  // No resource: the tables stay as they are, without a message.
  ASSERT_TRUE(Read("Shorter.std"));
  Config().ChargerConfig();
  EXPECT_EQ(Config().NamesStdFamilies[0], "Courte");
  EXPECT_TRUE(Headless().Messages().empty());
}

// The shipped families: the sides of each form, walked from (0, 0) with a
// standard size of 1, must leave a closing side of the expected length back
// to the start, around a positively oriented polygon.
TEST_F(StdFormsTest, ShippedFormsClose) {
  const Configuration& c = Config();
  ASSERT_LE(c.Nstdfam, 4);
  ASSERT_GE(c.Nstdfam, 3);
  EXPECT_NE(c.NamesStdFamilies[0], "Rods");  // that name turns cubes into rods
  // The vertices include the starting point, and closing is the length of the side the file leaves
  // out: a square has 4 vertices from 3 listed sides, and the fourth side closes it.
  struct Expected {
    const char* name;
    std::size_t vertices;
    double closing;
  };
  const Expected expected[] = {
      {"Triangle equilateral", 3, 2},
      {"Triangle rectangle isocele", 3, 2 * std::sqrt(2.0)},
      {"Triangle rectangle 3-4-5", 3, 5},
      {"Triangle isocele", 3, 2.5},
      {"Triangle rectangle 30-60", 3, 4 / std::sqrt(3.0)},
      {"Carre", 4, 2},
      {"Rectangle", 4, 2},
      {"Losange", 4, 2},
      {"Parallelogramme", 4, 2},
      {"Cerf-volant", 4, std::sqrt(2.0)},
      {"Trapeze", 4, std::sqrt(5.0)},
      {"Trapeze rectangle", 4, 2},
      {"Pentagone regulier", 5, 1.5},
      {"Hexagone regulier", 6, 1.5},
      {"Heptagone regulier", 7, 1.5},
      {"Octogone regulier", 8, 1.5},
      {"Enneagone regulier", 9, 1.5},
      {"Decagone regulier", 10, 1.5},
      {"Hendecagone regulier", 11, 1.5},
      {"Dodecagone regulier", 12, 1.5},
  };
  std::size_t checked = 0;
  for (int f = 0; f < c.Nstdfam; ++f) {
    ASSERT_LE(c.nstdf[f], 13);
    for (int j = 0; j < c.nstdf[f]; ++j) {
      const StdPolygonSpecifications& s = Form(f, j);
      EXPECT_TRUE(s.Coul.has_value()) << s.Name;
      const Expected* e = nullptr;
      for (const Expected& x : expected)
        if (s.Name == x.name) e = &x;
      ASSERT_NE(e, nullptr) << "no expectation for " << s.Name;
      // The start is already in the list, so n sides give n + 1 vertices.
      std::vector<std::pair<double, double>> v{{0, 0}};
      double direction = 0;
      for (std::size_t i = 0; i < s.Angles.size(); ++i) {
        // Angles add up along the way and are not headings in themselves: turns of 0, kPi / 2 and
        // kPi / 2 lead right, up, then left.
        direction += s.Angles[i];
        v.emplace_back(v.back().first + s.Distances[i] * c.StdSize * std::cos(direction),
                       v.back().second + s.Distances[i] * c.StdSize * std::sin(direction));
      }
      EXPECT_EQ(v.size(), e->vertices) << s.Name;
      EXPECT_NEAR(std::hypot(v.back().first, v.back().second), e->closing, 1e-6) << s.Name;
      // Sums the cross products of neighbouring vertices, which gives twice the signed area,
      // positive when the walk runs counterclockwise. The unit square (0, 0), (1, 0), (1, 1), (0,
      // 1) gives 0 + 1 + 1 + 0 = 2.
      double area = 0;
      for (std::size_t i = 0; i < v.size(); ++i) {
        const auto& p = v[i];
        // The remainder pairs the last vertex with the first, which brings the closing side into
        // the sum.
        const auto& q = v[(i + 1) % v.size()];
        area += p.first * q.second - q.first * p.second;
      }
      EXPECT_GT(area, 0.5) << s.Name;
      ++checked;
    }
  }
  // The loop above meets only shapes that are in the file; one that is absent shows here, as a
  // count short of the 20 rows expected.
  EXPECT_EQ(checked, std::size(expected));
}

}  // namespace
