/*
 * Exercises the reading and saving of Preferences.txt and the list of dictionaries on offer. The
 * tests run with App->appfolder pointed at a new folder, put a file or an obstacle there, then
 * call LirePreferences or SavePreferences and look at App->drapresol. That flag is shared state
 * that a read may leave alone, so the tests set it by hand before they read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/Application.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

// The program's folder is a fresh folder of its own, so that the
// preference file lands there and not in the source tree.
class PreferencesTest : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    program_ = testworld::DocumentsFolder() / "program";
    fs::create_directory(program_);
    App->appfolder = FolderItem(program_);
  }
  void WritePreferences(const std::string& text) { std::ofstream(program_ / "Preferences.txt") << text; }
  fs::path program_;
};

TEST_F(PreferencesTest, ReadingTheFile) {
  struct Case {
    const char* text;
    bool before, after;
  };
  const Case cases[] = {
      {"DRAPRESOL = 1\n", false, true},
      {"drapresol = 1\ndrapresol = 0\n", false, false},  // the last line wins
      {"drapresol = 0\nother\ndrapresol=1", false, true},
      {"drapresol\n", true, false},                       // ends in "l", not "1"
      {"nothing here\ndrap = 1\n", true, true},           // no such line: unchanged
      {"nothing here\n", false, false},
      {"drapreso1\n", true, true},                        // not the word
      {"drapresol = 1\r\n", false, true},
      {"", true, true},
  };
  for (const Case& c : cases) {
    WritePreferences(c.text);
    App->drapresol = c.before;
    App->LirePreferences();
    EXPECT_EQ(App->drapresol, c.after) << c.text;
  }
}

TEST_F(PreferencesTest, NoFileMeansOff) {
  // Starts from true, so the false below can only come from the call. A missing file switches the
  // flag off, while an empty one leaves it as it was.
  App->drapresol = true;
  App->LirePreferences();
  EXPECT_FALSE(App->drapresol);
}

TEST_F(PreferencesTest, SavedValueReadsBack) {
  for (bool value : {true, false}) {
    App->drapresol = value;
    ASSERT_TRUE(App->SavePreferences());
    std::ifstream in(program_ / "Preferences.txt");
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, value ? "drapresol = 1" : "drapresol = 0");
    // Turned round so that the read has to change it back; a read that did nothing would fail the
    // next check.
    App->drapresol = !value;
    App->LirePreferences();
    EXPECT_EQ(App->drapresol, value);
  }
}

TEST_F(PreferencesTest, SavingWhereNoFileCanBeMadeFails) {
  fs::create_directory(program_ / "Preferences.txt");  // a folder in the way
  EXPECT_FALSE(App->SavePreferences());
  App->appfolder = FolderItem();
  EXPECT_FALSE(App->SavePreferences());
}

TEST_F(PreferencesTest, AvailableDictionaries) {
  const std::vector<std::string> builtIn = {"Francais", "English", "PortuguesBr"};
  EXPECT_EQ(App->DicoDispo(), builtIn);
  std::ofstream(testworld::DctFolder() / "Deutsch.DCT") << "x";
  std::ofstream(testworld::DctFolder() / "Francais.dct") << "x";
  std::ofstream(testworld::DctFolder() / "Notes.txt") << "x";
  std::ofstream(testworld::DctFolder() / ".dct") << "x";
  // The built-in names come first, then the files in name order. The extension counts in either
  // case and is cut off, so ".dct" gives an empty name, and Francais stays in the list twice.
  const std::vector<std::string> all = {"Francais", "English", "PortuguesBr", "", "Deutsch", "Francais"};
  EXPECT_EQ(App->DicoDispo(), all);
  EXPECT_FALSE(App->StdFilesDispo().has_value());
}

}  // namespace
