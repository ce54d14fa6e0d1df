// Every kind of file the program writes (figure documents, macro files,
// history files, the init file, the preferences file) is written beside
// and put in place whole: a save that fails (a full disk, a file-size
// limit, a read-only file) leaves the former file as it was, leaves no
// other file behind and says what failed; a save that succeeds keeps the
// file's mode and writes through a symbolic link to the file it names.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/Configuration.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "macros/Macro.h"
#include "macros/MacroFixtures.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "platform/FolderItem.h"
#include "shapes/Repere.h"
#include "support/SavedText.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

// A file system of 64 KB mounted on a folder for as long as it lives;
// Mounted() is false where the machine does not allow it.
class SmallDisk {
public:
  explicit SmallDisk(const fs::path& at) : at_(at) {
    fs::create_directories(at_);
    mounted_ = ::mount("tmpfs", at_.c_str(), "tmpfs", 0, "size=64k") == 0;
  }
  ~SmallDisk() {
    if (mounted_) ::umount(at_.c_str());
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  bool Mounted() const { return mounted_; }
  // Takes every byte left.
  void Fill() const {
    std::ofstream filler(at_ / "filler", std::ios::binary);
    const std::string block(4096, 'f');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
    }
  }

private:
  fs::path at_;
  bool mounted_ = false;
};

// No file this process writes may grow past one byte while it lives, and
// a write past it fails rather than ends the process.
class FileSizeLimit {
public:
  FileSizeLimit() {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tight = old_;
    tight.rlim_cur = 1;
    ::setrlimit(RLIMIT_FSIZE, &tight);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    ::signal(SIGXFSZ, oldHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
  struct rlimit old_ {};
  sighandler_t oldHandler_ = SIG_DFL;
};

class SafeSaveTest : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    // Written on the world before any language: messages told by their
    // keys.
    testworld::NoLanguage();
    testworld::InstallCanvas(800, 600, 25);
    doc = &testworld::NewDocument();
    doc->TheObjects.SetId(-1);
    doc->Addshape(doc->TheObjects.make<Repere>());
    Point* p = doc->TheObjects.make<Point>(BasicPoint(1, 2));
    doc->Addshape(p);
    mac_ = SavableMacro(*doc, *p);
  }

  // One kind of save: the name of the file it writes in a folder, how it
  // is aimed at that folder and run (whether it says it wrote), and the
  // message a failure shows, with "%" for what failed (none for the
  // preferences, which tell no one).
  struct Kind {
    const char* file;
    std::function<bool(const fs::path& folder)> save;
    const char* failure;
  };
  std::vector<Kind> Kinds() {
    return {
        {"figure.fkw",
         [this](const fs::path& folder) {
           doc->Currentfile = FolderItem(folder / "figure.fkw");
           return doc->Save();
         },
         "ErrorOnSave %"},
        {"Milieu.xmkw",
         [this](const fs::path& folder) {
           testworld::Headless().ScriptAnswer((folder / "Milieu").string());
           return mac_->SaveFileMacro();
         },
         "ErrorOnSave Milieu.xmkw %"},
        {"KW_Init.xml",
         [](const fs::path& folder) {
           App->DocFolder = FolderItem(folder);
           const std::size_t shown = testworld::Headless().Messages().size();
           Globals::Config->oldSave();
           return testworld::Headless().Messages().size() == shown;
         },
         "KWInitNotUpdatable %"},
        {"histo.hkw",
         [this](const fs::path& folder) {
           doc->FiHisto = FolderItem(folder / "histo.hkw");
           doc->TotalOperation = 2;
           const std::size_t shown = testworld::Headless().Messages().size();
           doc->SaveHisto();
           return testworld::Headless().Messages().size() == shown;
         },
         "ErrorOnSave %"},
        {"Preferences.txt",
         [](const fs::path& folder) {
           App->appfolder = FolderItem(folder);
           App->drapresol = true;
           return App->SavePreferences();
         },
         nullptr},
    };
  }

  static std::string Message(const Kind& k, const std::string& fault) {
    std::string m = k.failure;
    return m.replace(m.find('%'), 1, fault);
  }
  static std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
      if (e.path().filename() != "filler") names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  static fs::perms Mode(const fs::path& p) { return fs::status(p).permissions(); }
  // A former file of some 340 bytes.
  static std::string Former() { return "<former>" + std::string(320, 'x') + "</former>\n"; }

  // Each kind fails with its message saying what failed; the former file
  // and the folder's content stay as they were.
  // prepare gives what makes the disk full for as long as it is held.
  void ExpectEachFailureKeepsTheFormerFile(const fs::path& folder, const std::string& fault,
                                           const std::function<std::shared_ptr<void>()>& prepare) {
    for (const Kind& k : Kinds()) {
      SCOPED_TRACE(k.file);
      const fs::path file = folder / k.file;
      { std::ofstream(file, std::ios::binary) << Former(); }
      const std::vector<std::string> before = Names(folder);
      testworld::Headless().ClearRecords();
      {
        const std::shared_ptr<void> full = prepare();
        EXPECT_FALSE(k.save(folder));
      }
      EXPECT_EQ(savedtext::FileText(file), Former());
      EXPECT_EQ(Names(folder), before);
      if (k.failure) {
        EXPECT_EQ(testworld::Headless().Messages(), std::vector<std::string>{Message(k, fault)});
      } else {
        EXPECT_TRUE(testworld::Headless().Messages().empty());
      }
      fs::remove(folder / "filler");
      fs::remove(file);
    }
  }

  WindContent* doc = nullptr;
  std::shared_ptr<Macro> mac_;
};

TEST_F(SafeSaveTest, OnAFullFileSystemEachSaveKeepsTheFormerFile) {
  const fs::path folder = testworld::DocumentsFolder() / "small";
  SmallDisk disk(folder);
  if (!disk.Mounted()) GTEST_SKIP() << "no file system can be mounted here; the file-size limit test stands in";
  ExpectEachFailureKeepsTheFormerFile(folder, "Diskfull", [&disk] {
    disk.Fill();
    return std::shared_ptr<void>();
  });
}

TEST_F(SafeSaveTest, PastTheFileSizeLimitEachSaveKeepsTheFormerFile) {
  const fs::path folder = testworld::DocumentsFolder() / "limited";
  fs::create_directories(folder);
  ExpectEachFailureKeepsTheFormerFile(folder, "Diskfull", [] { return std::make_shared<FileSizeLimit>(); });
}

// A file nobody may write is not replaced, even by the super-user.
TEST_F(SafeSaveTest, EachSaveRefusesAReadOnlyFile) {
  const fs::path folder = testworld::DocumentsFolder() / "kept";
  fs::create_directories(folder);
  for (const Kind& k : Kinds()) {
    SCOPED_TRACE(k.file);
    const fs::path file = folder / k.file;
    { std::ofstream(file, std::ios::binary) << Former(); }
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    testworld::Headless().ClearRecords();
    EXPECT_FALSE(k.save(folder));
    EXPECT_EQ(savedtext::FileText(file), Former());
    EXPECT_EQ(Mode(file), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(Names(folder), std::vector<std::string>{k.file});
    if (k.failure) {
      EXPECT_EQ(testworld::Headless().Messages(), std::vector<std::string>{Message(k, "Nowritingpermission")});
    }
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
    fs::remove(file);
  }
}

TEST_F(SafeSaveTest, EachSaveKeepsTheModeAndWritesThroughALink) {
  const fs::path folder = testworld::DocumentsFolder() / "mine";
  const fs::path elsewhere = testworld::DocumentsFolder() / "elsewhere";
  fs::create_directories(folder);
  fs::create_directories(elsewhere);
  // Files of the user's own, named as the former temporary files were.
  for (const Kind& k : Kinds()) {
    SCOPED_TRACE(k.file);
    const fs::path file = folder / k.file;
    { std::ofstream(file, std::ios::binary) << Former(); }
    { std::ofstream(folder / (std::string(k.file) + ".saving"), std::ios::binary) << "the user's"; }
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    testworld::Headless().ClearRecords();
    EXPECT_TRUE(k.save(folder));
    EXPECT_TRUE(testworld::Headless().Messages().empty());
    EXPECT_NE(savedtext::FileText(file), Former());
    EXPECT_EQ(Mode(file), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(savedtext::FileText(folder / (std::string(k.file) + ".saving")), "the user's");
    EXPECT_EQ(Names(folder), (std::vector<std::string>{k.file, std::string(k.file) + ".saving"}));

    // Through a link, relative as most are, to a file of another folder.
    const fs::path target = elsewhere / k.file;
    fs::rename(file, target);
    fs::create_symlink(fs::path("..") / "elsewhere" / k.file, file);
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    { std::ofstream(target, std::ios::binary) << Former(); }
    EXPECT_TRUE(k.save(folder));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file)));
    EXPECT_EQ(fs::read_symlink(file), fs::path("..") / "elsewhere" / k.file);
    EXPECT_NE(savedtext::FileText(target), Former());
    EXPECT_EQ(Mode(target), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Names(elsewhere), std::vector<std::string>{k.file});
    fs::remove(file);
    fs::remove(target);
    fs::remove(folder / (std::string(k.file) + ".saving"));
  }
}

}  // namespace
