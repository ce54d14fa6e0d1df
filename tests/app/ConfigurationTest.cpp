/*
 * Checks how the configuration object returned by Config() starts out and what its reload calls
 * change or preserve. Each test alters fields or loads a file by name, then compares the object
 * with its earlier state. Dictionary effects are read through Dico(), and failed loads are
 * recognised by the text collected in Headless().Messages(). Steps inside a test build on one
 * another, so reordering calls changes the expected old and current names.
 */
#include "app/Configuration.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TestWorld.h"

namespace {

class ConfigurationTest : public TestWorld {
protected:
  // Copies a file from the app test data into the given folder, which must already exist. An empty
  // third argument keeps the fixture's own name, and overwriting lets the copy succeed when the
  // target is already there.
  static void Install(const std::string& fixture, const std::filesystem::path& folder,
                      const std::string& as = "") {
    std::filesystem::copy_file(testworld::DataFile("app/" + fixture), folder / (as.empty() ? fixture : as),
                               std::filesystem::copy_options::overwrite_existing);
  }
};

TEST_F(ConfigurationTest, FreshDefaults) {
  const Configuration& c = Config();
  EXPECT_EQ(c.Border, 100);
  EXPECT_EQ(c.Fill, 0);
  EXPECT_DOUBLE_EQ(c.Thickness, 1.5);
  EXPECT_EQ(c.TextSize, 12);
  EXPECT_EQ(c.StdSize, 1);
  EXPECT_DOUBLE_EQ(c.MagneticDist, 8);
  EXPECT_EQ(c.GridPointsSize, 1);
  EXPECT_DOUBLE_EQ(c.Area, 0);
  EXPECT_TRUE(c.Ajust && c.ShowHelp && c.Trace && c.PolPointes);
  EXPECT_FALSE(c.stdbiface || c.ShowTools || c.ShowStdTools || c.pwok);
  EXPECT_EQ(c.stdfile, "Rovirurer.std");
  EXPECT_EQ(c.Langue, "Francais");  // loaded at the start
  EXPECT_EQ(c.Menu, "");
  EXPECT_TRUE(c.Bordercolor.equal(Couleur(0, 0, 0)));
  EXPECT_TRUE(c.Fillcolor.equal(Couleur(255, 255, 255)));
  EXPECT_TRUE(c.Hidecolor.equal(Couleur(0, 255, 255)));
  EXPECT_TRUE(c.HighlightColor.equal(Couleur(255, 0, 255)));
  EXPECT_TRUE(c.TransfoColor.equal(Couleur(0, 255, 0)));
  EXPECT_TRUE(c.Weightlesscolor.equal(Couleur(0, 0, 255)));
  // The families of the shipped file are there, and no message was shown.
  EXPECT_GT(c.Nstdfam, 0);
  EXPECT_TRUE(Headless().Messages().empty());
}

TEST_F(ConfigurationTest, ChargerConfigResetsOnlyItsThreeFields) {
  Configuration& c = Config();
  // Every value set here differs from its default, for example 15 against 12 and 3 against 8, so a
  // reset of any of these fields would show.
  c.TextSize = 15;
  c.Trace = false;
  c.MagneticDist = 3;
  c.GridPointsSize = 4;
  c.stdfile = "Autre.std";
  c.ChargerConfig();
  EXPECT_EQ(c.TextSize, 15);
  EXPECT_FALSE(c.Trace);
  EXPECT_DOUBLE_EQ(c.MagneticDist, 8);
  EXPECT_EQ(c.GridPointsSize, 1);
  EXPECT_EQ(c.stdfile, "Rovirurer.std");
}

TEST_F(ConfigurationTest, SetMenuSequence) {
  Configuration& c = Config();
  c.setMenu("");
  EXPECT_EQ(c.Menu, "");
  EXPECT_EQ(c.OldMenu, "");

  // Both edits are markers: a distance back at 8 and a changed first family name show that setMenu
  // really reloaded.
  c.MagneticDist = 2;
  c.NamesStdFamilies[0] = "changed";
  c.setMenu("Menu_AC");
  EXPECT_EQ(c.OldMenu, "");
  EXPECT_EQ(c.Menu, "Menu_AC");
  EXPECT_DOUBLE_EQ(c.MagneticDist, 8);
  EXPECT_NE(c.NamesStdFamilies[0], "changed");  // the families were read again

  c.MagneticDist = 2;
  c.setMenu("menu_ac");  // the same name in another case: nothing happens
  EXPECT_DOUBLE_EQ(c.MagneticDist, 2);
  EXPECT_EQ(c.Menu, "Menu_AC");

  c.setMenu("");  // an empty name after a name: "Menu_AC" again, reloaded
  EXPECT_EQ(c.OldMenu, "Menu_AC");
  EXPECT_EQ(c.Menu, "Menu_AC");
  EXPECT_DOUBLE_EQ(c.MagneticDist, 8);
}

TEST_F(ConfigurationTest, SetLangueSequence) {
  // The language name selects the .dct file, so the English one must be in place before SetLangue
  // asks for it.
  Install("English.dct", testworld::DctFolder());
  Configuration& c = Config();
  // French from the start.
  EXPECT_EQ(c.Langue, "Francais");
  EXPECT_EQ(c.OldLangue, "");
  EXPECT_EQ(Dico().value("MsgNovalidFile"), "Fichier non valide.");

  c.SetLangue("English");
  EXPECT_EQ(c.OldLangue, "Francais");
  EXPECT_EQ(c.Langue, "English");
  EXPECT_EQ(Dico().value("Droite"), "line");
  EXPECT_EQ(Dico().value("Nofkwfile"), "Ce fichier n'est pas un document de figures.");  // kept

  c.SetLangue("ENGLISH");  // the current language: the file is not read again
  // The first spelling stays, which shows that a match ignoring case leaves the name untouched.
  EXPECT_EQ(c.Langue, "English");

  // Unlike setMenu, an empty name here leaves the current language and goes back to French.
  c.SetLangue("");
  EXPECT_EQ(c.OldLangue, "English");
  EXPECT_EQ(c.Langue, "Francais");
  EXPECT_EQ(Dico().value("MsgNovalidFile"), "Fichier non valide.");
  EXPECT_EQ(Dico().value("Droite"), "line");  // loads add, never remove
  EXPECT_TRUE(Headless().Messages().empty());
}

TEST_F(ConfigurationTest, UnknownLanguageStaysSetWithItsMessage) {
  // Taken before the failed load, so an equal count afterwards shows that no entry was added.
  const std::int64_t french = Dico().Count();
  Config().SetLangue("Klingon");
  EXPECT_EQ(Config().Langue, "Klingon");
  EXPECT_EQ(Dico().Count(), french);
  // ASSERT stops the test here on a wrong count, because the next line indexes the first message.
  ASSERT_EQ(Headless().Messages().size(), 1u);
  EXPECT_EQ(Headless().Messages()[0], "Le fichier Klingon.dct est introuvable.");
  // The failed name remained current, so this differs only in case and adds no second message.
  Config().SetLangue("klingon");  // not tried again
  EXPECT_EQ(Headless().Messages().size(), 1u);
}

TEST_F(ConfigurationTest, MissingStandardFileKeepsNameAndFamilies) {
  Configuration& c = Config();
  // Held as a copy because c refers to the live object, which SetStdFile could alter.
  const std::string firstFamily = c.NamesStdFamilies[0];
  const std::int64_t families = c.Nstdfam;
  c.SetStdFile("Absent.std");
  EXPECT_EQ(c.stdfile, "Absent.std");
  EXPECT_EQ(c.NamesStdFamilies[0], firstFamily);
  EXPECT_EQ(c.Nstdfam, families);
  ASSERT_EQ(Headless().Messages().size(), 1u);
  EXPECT_EQ(Headless().Messages()[0], "Le fichier Absent.std est introuvable.");
  c.ChargerConfig();
  EXPECT_EQ(c.stdfile, "Rovirurer.std");
}

TEST_F(ConfigurationTest, ToolLibrary) {
  Configuration& c = Config();
  XmlDocument doc;
  // The digit in the element name picks the row and Vis the column: Fam2 with 3 marks
  // Libvisible[2][3].
  ASSERT_TRUE(doc.LoadXml(R"(<Lib><Fam2 Vis="0"/><Fam2 Vis="3"/><Fam4 Vis="11"/><Fam4 Vis="-1"/></Lib>)"));

  // ShowTools is still false, so this call fills names and counts but ignores the Vis entries.
  c.ChargerLibForms(doc.DocumentElement());
  EXPECT_EQ(c.Libfamilies[1][3], "Droite");
  EXPECT_EQ(c.Libfamilies[4][9], "DodecaReg");
  EXPECT_EQ(c.Libfamilies[6][0], "Triang");
  EXPECT_EQ(c.nlibf[3], 7);
  EXPECT_EQ(c.nlibf[7], 0);
  for (const auto& row : c.Libvisible)
    for (bool v : row) EXPECT_FALSE(v);
  for (bool v : c.nlibvis) EXPECT_FALSE(v);

  c.ShowTools = true;
  c.ChargerLibForms(doc.DocumentElement());
  EXPECT_TRUE(c.Libvisible[2][0]);
  EXPECT_TRUE(c.Libvisible[2][3]);
  EXPECT_FALSE(c.Libvisible[2][1]);
  // The document has no Fam0 element, so this visibility does not come from a listed entry.
  EXPECT_TRUE(c.Libvisible[0][0]);
  EXPECT_TRUE(c.nlibvis[0]);
  // Row 2 has two visible forms, yet its family flag stays false: listing forms does not switch on
  // their family.
  EXPECT_FALSE(c.nlibvis[2]);
  for (bool v : c.Libvisible[4]) EXPECT_FALSE(v);  // codes outside the table
}

}  // namespace
