/*
 * Checks FolderItem and AppFolders against a real directory tree and the process environment. The
 * fixture gives a test its own temporary folder holding one subfolder, inner, and deletes it
 * afterwards. Tests wrap that folder in a FolderItem, reach entries through Child, and compare the
 * answers with what std::filesystem sees on disk. EnvVar overrides variables for one scope, so the
 * folder lookups can be led through their fallbacks one at a time.
 */
#include "platform/FolderItem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/AppFolders.h"

namespace fs = std::filesystem;

namespace {

class FolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("foldertest-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The seed and test name can repeat between runs, so a run that stopped before TearDown may
    // have left this same folder behind.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "inner");
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

// Sets (or unsets) an environment variable for the life of the object.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    // The text is copied before setenv or unsetenv runs, because either may invalidate the pointer
    // getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~EnvVar() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept and the destructor reads it again, so the name must outlive the
  // object; a string literal does.
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace

TEST_F(FolderTest, NamesFromOutsideCannotLeaveTheFolder) {
  FolderItem inner(dir_ / "inner");
  // Such a name still yields an item, but one that neither exists nor can be created, deleted or
  // counted.
  for (const char* name : {"../x", "..", ".", "", "a/b", "/etc", "a\\b", "../inner"}) {
    FolderItem c = inner.Child(name);
    EXPECT_FALSE(c.Exists()) << name;
    EXPECT_FALSE(c.CreateAsFolder()) << name;
    EXPECT_FALSE(c.Delete()) << name;
    EXPECT_EQ(c.Count(), 0) << name;
  }
  EXPECT_FALSE(fs::exists(dir_ / "x"));
  EXPECT_TRUE(fs::exists(dir_ / "inner"));  // "../inner" did not delete it
  EXPECT_EQ(std::string(fs::path(dir_).filename()), FolderItem(dir_).Name());
  EXPECT_TRUE(inner.Child("ok name.fkw").Path().ends_with("/inner/ok name.fkw"));
}

TEST_F(FolderTest, CreateFindDeleteAndList) {
  FolderItem root(dir_);
  FolderItem histo = root.Child("Historiques");
  EXPECT_FALSE(histo.Exists());
  EXPECT_TRUE(histo.CreateAsFolder());
  EXPECT_TRUE(histo.CreateAsFolder());  // already there
  EXPECT_TRUE(histo.IsFolder());
  EXPECT_EQ(histo.Parent(), root);
  EXPECT_EQ(histo.Name(), "Historiques");

  // The temporary stream closes at the end of the statement, so the file is on disk before it is
  // looked up.
  std::ofstream(dir_ / "b.dct") << "x";
  FolderItem file = root.Child("b.dct");
  EXPECT_TRUE(file.Exists());
  EXPECT_FALSE(file.IsFolder());
  EXPECT_FALSE(file.Child("x").Exists());
  EXPECT_FALSE(file.CreateAsFolder());  // a file is in the way

  ASSERT_EQ(root.Count(), 3);
  // The order is by character code, not alphabetical: 'H' (72) comes before 'b' (98), which comes
  // before 'i' (105).
  EXPECT_EQ(root.Item(0).Name(), "Historiques");  // sorted by name
  EXPECT_EQ(root.Item(1).Name(), "b.dct");
  EXPECT_EQ(root.Item(2).Name(), "inner");
  EXPECT_TRUE(root.Item(3).IsNull());
  EXPECT_TRUE(root.Item(-1).IsNull());

  std::ofstream(dir_ / "inner" / "keep") << "x";
  EXPECT_FALSE(root.Child("inner").Delete());  // never recursive
  EXPECT_TRUE(fs::exists(dir_ / "inner" / "keep"));
  EXPECT_TRUE(file.Delete());
  EXPECT_FALSE(file.Exists());
  EXPECT_TRUE(histo.Delete());
  // Only inner is left, because its keep file made the earlier Delete refuse.
  EXPECT_EQ(root.Count(), 1);
}

TEST(FolderItemPaths, ParentsNamesAndTheNullItem) {
  FolderItem item(fs::path("/tmp/a/b/"));
  EXPECT_EQ(item.Name(), "b");
  EXPECT_EQ(item.Path(), "/tmp/a/b");
  EXPECT_EQ(item.Parent().Path(), "/tmp/a");
  EXPECT_EQ(FolderItem(fs::path("/tmp")).Parent().Path(), "/");
  EXPECT_TRUE(FolderItem(fs::path("/")).Parent().IsNull());
  // Dot parts are resolved in the text of the path: y/.. cancels out, leaving /x/z.
  EXPECT_EQ(FolderItem(fs::path("/x/./y/../z")).Path(), "/x/z");

  FolderItem none;
  EXPECT_TRUE(none.IsNull());
  EXPECT_FALSE(none.Exists());
  EXPECT_TRUE(none.Child("a").IsNull());
  EXPECT_TRUE(none.Parent().IsNull());
  EXPECT_EQ(none.Name(), "");
}

TEST_F(FolderTest, ProgramAndDocumentFoldersFollowTheEnvironment) {
  const std::string d = dir_.string();
  {
    EnvVar a("ANIMVORLAS_DOCUMENTS", d.c_str());
    EnvVar x("XDG_DOCUMENTS_DIR", "/elsewhere");
    EXPECT_EQ(AppFolders::DocumentsFolder(), FolderItem(dir_));
  }
  {
    EnvVar a("ANIMVORLAS_DOCUMENTS", nullptr);
    EnvVar x("XDG_DOCUMENTS_DIR", "/xdg/docs");
    EXPECT_EQ(AppFolders::DocumentsFolder().Path(), "/xdg/docs");
    // This second override saves "/xdg/docs" as the old value. Objects are destroyed in reverse
    // order, so x still restores the original last.
    EnvVar noXdg("XDG_DOCUMENTS_DIR", nullptr);
    EnvVar home("HOME", "/home/pupil");
    EXPECT_EQ(AppFolders::DocumentsFolder().Path(), "/home/pupil/Documents");
    EnvVar noHome("HOME", nullptr);
    EXPECT_TRUE(AppFolders::DocumentsFolder().IsNull());
  }
  {
    EnvVar h("ANIMVORLAS_HOME", d.c_str());
    EXPECT_EQ(AppFolders::ProgramFolder(), FolderItem(dir_));
    EXPECT_EQ(AppFolders::ResourcesFolder(), FolderItem(dir_ / "resources"));
  }
  {
    EnvVar h("ANIMVORLAS_HOME", nullptr);
    FolderItem program = AppFolders::ProgramFolder();
    EXPECT_TRUE(program.IsFolder());
    // Without the variable, the program folder is the one holding the running executable, which
    // Linux exposes through this link.
    EXPECT_EQ(program, FolderItem(fs::read_symlink("/proc/self/exe").parent_path()));
    EXPECT_EQ(AppFolders::ResourcesFolder().Name(), "resources");
  }
}
