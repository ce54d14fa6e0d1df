/*
 * Checks the KW_Init.xml that oldSave writes in the documents folder by reading it back as an
 * ordered list of name=text entries. Comparing whole lists makes an added, missing or moved
 * element fail, not just a wrong value. The last test makes the save fail and checks that the
 * earlier file survives.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Application.h"
#include "app/Configuration.h"
#include "app/Globals.h"
#include "platform/XmlDocument.h"
#include "support/SavedText.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

class InitFileTest : public TestWorld {
protected:
  // Worked out from App->DocFolder on every call, so a test that redirects that folder also
  // redirects what Fields reads.
  fs::path InitFile() const { return App->DocFolder.FsPath() / "KW_Init.xml"; }
  // The root's children as name=text, in order.
  std::vector<std::string> Fields() const {
    XmlDocument doc;
    EXPECT_TRUE(doc.LoadFile(InitFile()).Ok());
    XmlElement root = doc.DocumentElement();
    EXPECT_EQ(root.Name(), "KW_Init");
    std::vector<std::string> out;
    for (std::int64_t i = 0; i < root.ChildCount(); ++i) {
      XmlNode e = root.Child(i);
      // A field may hold one child at most, its text; with more, reading just the first child
      // below would miss part of it.
      EXPECT_EQ(e.AsElement().ChildCount() <= 1, true);
      // An empty field has no text child, so the null node becomes an empty string, as in
      // "Password=".
      XmlNode text = e.FirstChild();
      out.push_back(e.Name() + "=" + (text.IsNull() ? std::string() : text.Value()));
    }
    return out;
  }
};

TEST_F(InitFileTest, AfterStartUp) {
  Config().oldSave();
  const std::vector<std::string> expected = {"Password=", "Language=Francais", "Configuration=", "StdSize=1",
                                             "LastInfo="};
  EXPECT_EQ(Fields(), expected);
  EXPECT_TRUE(Headless().Messages().empty());
}

TEST_F(InitFileTest, LanguageAndConfigurationOfADocument) {
  Config().SetLangue("Francais");
  Config().setMenu("Menu_AC");
  Config().StdSize = 3;
  Config().LastInfo = "note";
  Config().oldSave();
  const std::vector<std::string> expected = {"Password=", "Language=Francais", "Configuration=Menu_AC",
                                             "StdSize=3", "LastInfo=note"};
  EXPECT_EQ(Fields(), expected);
}

TEST_F(InitFileTest, NeverHoldsAPassword) {
  Config().Password = "s3cret-word";
  Config().oldSave();
  // The raw text is searched because Fields would not show a word written in an attribute or a
  // deeper element.
  EXPECT_EQ(savedtext::FileText(InitFile()).find("s3cret-word"), std::string::npos);
  // The element itself is still written, first and empty.
  EXPECT_EQ(Fields().front(), "Password=");
}

TEST_F(InitFileTest, UnwritableFileGivesTheMessageAndKeepsTheOldOne) {
  Config().oldSave();
  const std::vector<std::string> before = Fields();
  // A documents folder that is gone.
  App->DocFolder = FolderItem(testworld::DocumentsFolder() / "missing" / "Tessaline");
  // Differs from the value already saved, so a write that reached the old file would show in the
  // final comparison.
  Config().StdSize = 5;
  Config().oldSave();
  // Stops the test unless there is exactly one message, which also makes reading index 0 valid.
  ASSERT_EQ(Headless().Messages().size(), 1u);
  EXPECT_EQ(Headless().Messages()[0],
            "Le fichier d'initialisation ne peut pas être mis à jour. Le dossier où enregistrer le fichier n'existe pas.");
  // The folder must be put back before Fields is called, or it would look for the file in the
  // missing one.
  App->DocFolder = FolderItem(testworld::DocumentsFolder() / "Tessaline");
  EXPECT_EQ(Fields(), before);
}

}  // namespace
