#include "app/Dictionnaire.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Dictionnaires.h"
#include "app/ResourceText.h"
#include "app/TracedException.h"
#include "app/XmlNames.h"
#include "platform/XmlDocument.h"
#include "support/TestWorld.h"

namespace {

// The dictionary's own workings, from an empty one.
class DictionnaireTest : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    testworld::NoLanguage();
  }
  static void Install(const std::string& fixture, const std::string& as) {
    std::filesystem::copy_file(testworld::DataFile("app/" + fixture), testworld::DctFolder() / as,
                               std::filesystem::copy_options::overwrite_existing);
  }
};

TEST_F(DictionnaireTest, EmptyDictionaryGivesKeysBackAsSpelled) {
  EXPECT_EQ(Dico().value("MsgNovalidFile"), "MsgNovalidFile");
  EXPECT_EQ(Dico().value("mSgNoVaLiDfIlE"), "mSgNoVaLiDfIlE");
  EXPECT_EQ(Dico().Count(), 0);
}

TEST_F(DictionnaireTest, LoadedKeysIgnoreLetterCase) {
  Install("Cases.dct", "Cases.dct");
  ASSERT_TRUE(Dico().load("Cases"));
  for (const char* key : {"Choose", "choose", "CHOOSE"}) EXPECT_EQ(Dico().value(key), "Pick") << key;
  EXPECT_EQ(Dico().value("Zoom"), "second");  // the later entry wins
  EXPECT_EQ(Dico().value("Vide"), "");
  EXPECT_EQ(Dico().value("SansNom"), "");
  EXPECT_EQ(Dico().value("Inner"), "Inner");  // entries have no entries
  // An element directly under the root is a group, not an entry.
  EXPECT_EQ(Dico().value("Entry"), "Entry");
  EXPECT_EQ(Dico().value("Inside"), "read as an entry");
  EXPECT_TRUE(Headless().Messages().empty());
}

TEST_F(DictionnaireTest, AccentedKeysFoldToo) {
  Dico().Set("Électricité", "courant");
  EXPECT_EQ(Dico().value("éLECTRICITÉ"), "courant");
  Dico().Set("ŒUVRE", "travail");
  EXPECT_EQ(Dico().value("œuvre"), "travail");
}

TEST_F(DictionnaireTest, LaterLoadsAddAndReplace) {
  Install("Commented.dct", "Other.dct");
  ASSERT_TRUE(Dico().load("francais"));  // lower case: the resource
  const std::string frenchChoose = Dico().value("Choose");
  EXPECT_EQ(frenchChoose, "Choisir");
  Install("English.dct", "English.dct");
  Dico().Set("Slide", "Glisser");
  ASSERT_TRUE(Dico().load("English"));
  EXPECT_EQ(Dico().value("Choose"), "Choose");
  EXPECT_EQ(Dico().value("Slide"), "Glisser");
  EXPECT_EQ(Dico().value("MsgNovalidFile"), "Fichier non valide.");
}

TEST_F(DictionnaireTest, MissingLanguageFile) {
  for (const std::string name : {"Absent", "../Absent", "a/b", ".."}) {
    Headless().ClearRecords();
    EXPECT_FALSE(Dico().load(name));
    ASSERT_EQ(Headless().Messages().size(), 1u) << name;
    EXPECT_EQ(Headless().Messages()[0], "FileMenu " + name + ".dct Introuvable");
  }
  EXPECT_EQ(Dico().Count(), 0);
}

TEST_F(DictionnaireTest, AMalformedFileAddsNothing) {
  Dico().Set("Choose", "before");
  Install("Broken.dct", "Broken.dct");
  EXPECT_FALSE(Dico().load("Broken"));
  ASSERT_EQ(Headless().Messages().size(), 1u);
  EXPECT_EQ(Headless().Messages()[0], "MsgNovalidFile Broken.dct");
  EXPECT_EQ(Dico().Count(), 1);
  EXPECT_EQ(Dico().value("Choose"), "before");
}

// A comment among the entries ends the loading with a traced error; the
// entry before it is kept, the one after it is not read.
TEST_F(DictionnaireTest, ACommentEndsTheLoadingAndKeepsWhatCameBefore) {
  Install("Commented.dct", "Commented.dct");
  try {
    Dico().load("Commented");
    ADD_FAILURE() << "the comment was read through";
  } catch (const TracedException& e) {
    EXPECT_NE(e.Message().find("Dictionnaire_load"), std::string::npos) << e.Message();
    EXPECT_NE(e.Message().find("Commented"), std::string::npos) << e.Message();
  }
  EXPECT_EQ(Dico().value("Choose"), "Pick");
  EXPECT_EQ(Dico().value("Slide"), "Slide");
  EXPECT_TRUE(Headless().Messages().empty());
}

TEST_F(DictionnaireTest, MissingFrenchResourceAddsNothingSilently) {
  ::setenv("ANIMVORLAS_HOME", testworld::DocumentsFolder().c_str(), 1);
  ResourceText::FrancaisDct().Reset();
  Dico().Set("Choose", "kept");
  EXPECT_FALSE(Dico().load("Francais"));
  EXPECT_EQ(Dico().Count(), 1);
  EXPECT_EQ(Dico().value("Choose"), "kept");
  EXPECT_TRUE(Headless().Messages().empty());
}

// Keys that name XML elements or attributes stay untranslated in the shipped
// dictionary, so documents read back whatever language wrote them.
TEST_F(DictionnaireTest, ShippedFrenchLeavesXmlNamesAlone) {
  ASSERT_TRUE(Dico().load("Francais"));
  EXPECT_GT(Dico().Count(), 60);
  EXPECT_TRUE(Headless().Messages().empty());
  for (const char* key :
       {"Data0", "NrFam", "Nrfam", "NrForm", "Nrform", "Objects", "Figure", "Numero", "Ncpts", "Npts", "Ori", "Type",
        "Rouge", "Vert", "Bleu", "Langage", "Config", "Macros", "Position", "Positions", "OldValue", "Old", "Pointer",
        "PtFix", "Ratio", "Thickness", "IdGroupe", "Forms", "Formes", "Form", "Operation", "Hidden", "Invalid",
        "TransfosMenu", "Transformation", "ToolsGrid", "ToolsColorBorder", "ToolsColorFill", "BoundingBox", "Centre",
        "Centres", "Angle", "Auto", "Point", "PolygStd", "CercleStd", "Cube", "Tourner", "Group", "OldThicknesses",
        "ToolsARPlan", "ToolsAVPlan", "Segment", "Droite", "DemiDroite", "Ellipse", "FreeCircle"}) {
    EXPECT_FALSE(Dico().HasKey(key)) << key;
  }
  // The user's words are French.
  EXPECT_EQ(Dico().value("apoint"), " un point");
  EXPECT_EQ(Dico().value("only4"), "Seules les quatre premières sont chargées.");
}

// What the pupil reads is French: the messages, the fragments of the help
// lines and the names of the tools in the window title.  The tools' names
// also name their history records, so each is a word an XML name can be.
TEST_F(DictionnaireTest, ShippedFrenchGivesTheUserFrenchWords) {
  ASSERT_TRUE(Dico().load("Francais"));
  const std::vector<std::string> messages = {
      "MsgNovalidFile", "Noread", "Nofkwfile", "MsgUnfoundable", "MsgErrOpenFile", "ErrorOnSave",
      "Nowritingpermission", "Diskfull", "Toolarge", "Nofolder", "Nowriting", "Nonumber", "FileMenu", "Introuvable", "thefile", "toomanyfamilies", "only4", "KWInitNotUpdatable",
      "Max2Groups", "InconsistFigs", "MsgSaveChanges", "Save", "DontSave", "Cancel", "SaveMacro"};
  const std::vector<std::string> fragments = {
      "Choose", "click", "drag", "select", "unselect", "put", "Identify", "wait", "then", "thendrag", "ou", "pour",
      "imageof", "inter", "adelier", "aderigidifier", "alier", "arigidifier", "asupprimer",
      "arendretransparenteouopaque", "montreroucacher", "rigidifier", "derigidifier", "tocut", "toputatbackground",
      "toputatforeground", "aform", "agroup", "anarc", "anaxis", "apoint", "anotherpoint", "anothercutpoint", "aquad",
      "asegment", "asegmentoraline", "asideofpoly", "atransformation", "atrapezoid", "orahalfline", "orfourpoints",
      "oroneofitsendpoints", "ontheline", "lecentre", "letslide", "letturn", "letzoom", "thefirstcutpoint",
      "theotherendpoint", "thepoint", "thesetwopoints", "thisarc", "thisdisplacement", "thisform", "thishalfturn",
      "thishomothety", "thispoint", "thisquarterleft", "thisquarterright", "thisrotation", "thissegment",
      "thissideofpoly", "thissimilarity", "thisstretch", "thissymmetry", "thistranslation"};
  for (const auto* group : {&messages, &fragments})
    for (const std::string& key : *group) {
      EXPECT_TRUE(Dico().HasKey(key)) << key;
      EXPECT_NE(Dico().value(key), "") << key;
    }
  const std::pair<const char*, const char*> tools[] = {
      {"Modify", "Modifier"}, {"Slide", "Glisser"}, {"Flip", "Retourner"}, {"Zoom", "Zoomer"}, {"Tourner", "Tourner"}};
  for (auto [key, word] : tools) {
    EXPECT_EQ(Dico().value(key), word) << key;
    EXPECT_FALSE(XmlDocument().CreateElement(Dico().value(key)).IsNull()) << key;
  }
}

// XmlName remembers its answers; every change of the dictionary must still
// reach the readers and writers that ask again.
TEST_F(DictionnaireTest, XmlNamesFollowEveryChangeOfTheDictionary) {
  EXPECT_EQ(XmlName("Objects"), "Objects");
  Dico().Set("Objects", "Objets");
  EXPECT_EQ(XmlName("Objects"), "Objets");
  Dico().Set("OBJECTS", "Dinge");  // the same key in another case
  EXPECT_EQ(XmlName("Objects"), "Dinge");
  EXPECT_EQ(XmlName("objects"), "Dinge");  // a key of its own, the same entry

  Install("Cases.dct", "Cases.dct");
  ASSERT_TRUE(Dico().load("Cases"));
  EXPECT_EQ(XmlName("Choose"), "Pick");

  Dictionnaires::Dico = std::make_unique<Dictionnaire>();
  EXPECT_EQ(XmlName("Objects"), "Objects");
  EXPECT_EQ(XmlName("Choose"), "Choose");
  Dictionnaires::Dico->Set("Choose", "Again");
  Dictionnaire copy = *Dictionnaires::Dico;
  copy.Set("Choose", "Copied");
  *Dictionnaires::Dico = copy;
  EXPECT_EQ(XmlName("Choose"), "Copied");
  Dictionnaires::Dico.reset();
  EXPECT_EQ(XmlName("Choose"), "Choose");
  Dictionnaires::Dico = std::make_unique<Dictionnaire>();
}

TEST_F(DictionnaireTest, ManyXmlNamesEachKeepTheirOwnText) {
  for (int i = 0; i < 600; ++i) Dico().Set("key" + std::to_string(i), "text" + std::to_string(i));
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 600; ++i) ASSERT_EQ(XmlName("key" + std::to_string(i)), "text" + std::to_string(i)) << i;
  }
  // The same characters' place holding another key later is another key.
  Dico().Set("Alpha", "first");
  Dico().Set("Blpha", "second");
  std::string reused = "Alpha";
  EXPECT_EQ(XmlName(reused), "first");
  reused[0] = 'B';
  EXPECT_EQ(XmlName(reused), "second");
  // So for longer keys that differ only inside, past their first and last
  // eight characters too.
  for (std::string key : {"abcdefghXjkl", "abcdefghXjklmnopqrst"}) {
    std::string other = key;
    other[8] = 'Y';
    Dico().Set(key, "inside X");
    Dico().Set(other, "inside Y");
    std::string place = key;
    EXPECT_EQ(XmlName(place), "inside X") << key;
    place[8] = 'Y';
    EXPECT_EQ(XmlName(place), "inside Y") << key;
  }
  EXPECT_EQ(XmlName(std::string_view()), "");
  // A name held from before a change shows the new text once asked again.
  const std::string& held = XmlName("key7");
  Dico().Set("key7", "changed");
  EXPECT_EQ(XmlName("key7"), "changed");
  EXPECT_EQ(held, "changed");
}

}  // namespace
