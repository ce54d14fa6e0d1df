/*
 * Checks the texts that Dictionnaires gives for fixed words and the demonstrative that This puts
 * before a shape name. Each test first arranges the dictionary and the language through Dico() and
 * Config(), then calls the accessors, which read that shared state. The cases go from no language
 * at all, through entries set by hand, to a dictionary file copied in and loaded.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Dictionnaires.h"
#include "support/TestWorld.h"

namespace {

class TextAccessorsTest : public TestWorld {};

TEST_F(TextAccessorsTest, EmptyDictionaryShowsTheKeys) {
  testworld::NoLanguage();
  struct Case {
    std::string (*accessor)();
    const char* shown;
  };
  // The text shown is not just the accessor's name: puis gives "then", selectionner gives
  // "select", and imageof ends with a space.
  const Case cases[] = {
      {Dictionnaires::choose, "Choose"},        {Dictionnaires::identify, "Identify"},
      {Dictionnaires::puis, "then"},            {Dictionnaires::selectionner, "select"},
      {Dictionnaires::Thisform, "thisform"},    {Dictionnaires::imageof, "imageof "},
      {Dictionnaires::apoint, "apoint"},        {Dictionnaires::only4, "only4"},
      {Dictionnaires::toputatforeground, "toputatforeground"},
      {Dictionnaires::wait, "wait"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.accessor(), c.shown);
}

TEST_F(TextAccessorsTest, AccessorsFollowTheDictionary) {
  Dico().Set("choose", "Choisir");
  // The entry has no final space and the accessor adds one, whereas the spaces around " puis "
  // come from the entry itself.
  Dico().Set("imageof", "l'image de");
  Dico().Set("THEN", " puis ");
  EXPECT_EQ(Dictionnaires::choose(), "Choisir");
  EXPECT_EQ(Dictionnaires::imageof(), "l'image de ");
  EXPECT_EQ(Dictionnaires::puis(), " puis ");
}

TEST_F(TextAccessorsTest, DemonstrativeInFrench) {
  Config().Langue = "Francais";
  // In French the word passed in is kept as it stands, so this entry must not show up in the
  // result.
  Dico().Set("Droite", "must not be used");
  EXPECT_EQ(Dictionnaires::This("Droite"), "cette Droite");
  EXPECT_EQ(Dictionnaires::This("DEMI-DROITE"), "cette DEMI-DROITE");
  EXPECT_EQ(Dictionnaires::This("parabole"), "cette parabole");
  // The masculine "ce" becomes "cet" before a vowel.
  EXPECT_EQ(Dictionnaires::This("arc"), "cet arc");
  EXPECT_EQ(Dictionnaires::This("côté"), "ce côté");
}

TEST_F(TextAccessorsTest, DemonstrativeInOtherLanguages) {
  testworld::NoLanguage();
  EXPECT_EQ(Dictionnaires::This("côté"), "this côté");  // no language
  // The file has to be in the dictionary folder before SetLangue, which loads it from there.
  std::filesystem::copy_file(testworld::DataFile("app/English.dct"), testworld::DctFolder() / "English.dct");
  Config().SetLangue("English");
  EXPECT_EQ(Dictionnaires::This("Droite"), "this line");
}

}  // namespace
