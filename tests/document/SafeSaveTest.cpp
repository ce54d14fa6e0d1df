// Every kind of file the program writes (figure documents, macro files,
// history files, the init file, the preferences file) is written beside
// and put in place whole: a save that fails (a full disk, a file-size
// limit, a read-only file) leaves the former file as it was, leaves no
// other file behind and says what failed; a save that succeeds keeps the
// file's mode and owner and writes through a symbolic link to the file it
// names.  A file the user may write in a folder where no file can be made,
// or another user's file, is written in place, and stays whole when that
// fails; a FIFO is refused without waiting for a reader.
#include <gtest/gtest.h>
#include <errno.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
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
#include "platform/SaveCalls.h"
#include "support/InChild.h"
#include "support/OddFiles.h"
#include "support/SavedText.h"
#include "support/TestWorld.h"
#include "support/XmlWellFormed.h"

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

  // Who saves where no file may be made: the super-user may make one in
  // any folder, so as the super-user the save is another user's, of a
  // file of theirs; otherwise the test's own user in a folder made
  // read-only.
  static constexpr uid_t kPupil = 4242;
  static constexpr gid_t kClass = 4343;
  struct Saver {
    uid_t uid = static_cast<uid_t>(-1);
    gid_t gid = static_cast<gid_t>(-1);
  };
  static Saver PupilWhereRoot() {
    return inchild::CanBecomeAnother() ? Saver{kPupil, kClass} : Saver{};
  }
  // Gives the file to the saver (as the super-user) and keeps the saver
  // from making files in folder.
  static void FolderClosedTo(const Saver& saver, const fs::path& folder, const fs::path& file) {
    if (saver.uid != static_cast<uid_t>(-1)) {
      ASSERT_EQ(::chown(file.c_str(), saver.uid, saver.gid), 0);
    }
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  }
  static void FolderOpened(const fs::path& folder) { fs::permissions(folder, fs::perms::owner_all); }
  // A folder of the saver's own, as the documents folder of the save.
  static fs::path OwnFolder(const Saver& saver) {
    const fs::path own = testworld::DocumentsFolder() / "own";
    fs::create_directories(own);
    if (saver.uid != static_cast<uid_t>(-1)) ::chown(own.c_str(), saver.uid, saver.gid);
    return own;
  }
  // Runs the kind's save in a child, as saver, with own as its documents
  // folder: "saved" or "failed", then each message on a line of its own,
  // then what report says afterwards.
  static std::string SaveAs(const Kind& k, const fs::path& folder, const Saver& saver, const fs::path& own,
                            const std::function<void()>& before = {},
                            const std::function<std::string()>& report = {}) {
    const auto said = inchild::Run(
        [&] {
          ::setenv("ANIMVORLAS_DOCUMENTS", own.c_str(), 1);
          if (before) before();
          testworld::Headless().ClearRecords();
          std::string out = k.save(folder) ? "saved" : "failed";
          for (const std::string& m : testworld::Headless().Messages()) out += "\n" + m;
          if (report) out += "\n" + report();
          return out;
        },
        20, saver.uid, saver.gid);
    return said ? *said : "held, or could not become the saver";
  }
  static struct stat Stat(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st;
  }
  // Fills the document with points until its text is about size bytes.
  void GrowTo(std::size_t size) {
    for (int i = 0; i < static_cast<int>(size / 200); ++i) doc->Addshape(doc->TheObjects.make<Point>(BasicPoint(i, -i)));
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
  ExpectEachFailureKeepsTheFormerFile(folder, "Toolarge", [] { return std::make_shared<FileSizeLimit>(); });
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

// A file the user may write, in a folder where no file can be made (a
// shared class folder), is written in place: the same file, with its
// mode and owner, holds the new text, and nothing is left anywhere.
TEST_F(SafeSaveTest, EachSaveWritesInPlaceWhereNoFileCanBeMadeBesideIt) {
  const fs::path folder = testworld::DocumentsFolder() / "class";
  fs::create_directories(folder);
  const Saver saver = PupilWhereRoot();
  const fs::path own = OwnFolder(saver);
  for (const Kind& k : Kinds()) {
    SCOPED_TRACE(k.file);
    const fs::path file = folder / k.file;
    { std::ofstream(file, std::ios::binary) << Former(); }
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    FolderClosedTo(saver, folder, file);
    const struct stat before = Stat(file);
    EXPECT_EQ(SaveAs(k, folder, saver, own), "saved");
    const struct stat after = Stat(file);
    EXPECT_NE(savedtext::FileText(file), Former());
    EXPECT_FALSE(savedtext::FileText(file).empty());
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file itself, written in place";
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(Names(folder), std::vector<std::string>{k.file});
    EXPECT_TRUE(fs::is_empty(own)) << "the copy in the user's folder goes";
    FolderOpened(folder);
    fs::remove(file);
  }
}

namespace {

// Writes to the file written in place: the first call writes 100 bytes,
// the next fails; later ones (the former text written back) write as
// usual, or fail too.
bool failsAgain = false;
int writes = 0;
ssize_t FailingPartWay(int fd, const void* data, std::size_t size, off_t at) {
  ++writes;
  if (writes == 1) return ::pwrite(fd, data, std::min<std::size_t>(size, 100), at);
  if (writes == 2 || failsAgain) {
    errno = EIO;
    return -1;
  }
  return ::pwrite(fd, data, size, at);
}

// Counts the writes to the file written in place.
ssize_t CountedWrite(int fd, const void* data, std::size_t size, off_t at) {
  ++writes;
  return ::pwrite(fd, data, size, at);
}

}  // namespace

// Where the new text has no room, the save stops before the file is
// touched: the room is reserved first.  On a small disk made full, where
// one can be mounted, and past the file-size limit.
TEST_F(SafeSaveTest, WrittenInPlaceWithoutRoomTheFileStaysAsItWas) {
  const fs::path mount = testworld::DocumentsFolder() / "small";
  SmallDisk disk(mount);
  if (!disk.Mounted()) std::cout << "no file system can be mounted here (the super-user's alone): only the limit\n";
  const Saver saver = PupilWhereRoot();
  const fs::path own = OwnFolder(saver);
  const Kind k = Kinds().front();
  GrowTo(20000);
  struct Case {
    const char* what;
    fs::path folder;
    void (*limit)();
    const char* fault;
  };
  const Case cases[] = {
      {"a full disk", mount / "class", [] {}, "Diskfull"},
      {"the file-size limit", testworld::DocumentsFolder() / "class",
       [] {
         ::signal(SIGXFSZ, SIG_IGN);
         struct rlimit limit {};
         ::getrlimit(RLIMIT_FSIZE, &limit);
         limit.rlim_cur = 1000;
         ::setrlimit(RLIMIT_FSIZE, &limit);
       },
       "Toolarge"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.folder.parent_path() == mount && !disk.Mounted()) continue;
    fs::create_directories(c.folder);
    const fs::path file = c.folder / k.file;
    { std::ofstream(file, std::ios::binary) << Former(); }
    FolderClosedTo(saver, c.folder, file);
    if (c.folder.parent_path() == mount) disk.Fill();
    EXPECT_EQ(SaveAs(
                  k, c.folder, saver, own,
                  [&c] {
                    c.limit();
                    SaveCalls::Current().pwrite = CountedWrite;
                  },
                  [] { return std::to_string(writes) + " writes"; }),
              "failed\nErrorOnSave " + std::string(c.fault) + "\n0 writes");
    EXPECT_EQ(savedtext::FileText(file), Former());
    EXPECT_EQ(Names(c.folder), std::vector<std::string>{k.file});
    EXPECT_TRUE(fs::is_empty(own));
    FolderOpened(c.folder);
  }
}

// A copy that fails part way puts the former text back and says the save
// failed; when even that fails, the new text stays whole in the user's
// folder.
TEST_F(SafeSaveTest, WrittenInPlaceAFailurePartWayPutsTheFormerTextBack) {
  const fs::path folder = testworld::DocumentsFolder() / "class";
  fs::create_directories(folder);
  const Saver saver = PupilWhereRoot();
  const fs::path own = OwnFolder(saver);
  const Kind k = Kinds().front();
  const fs::path file = folder / k.file;
  for (const bool again : {false, true}) {
    SCOPED_TRACE(again ? "the former text cannot be written back" : "the former text is written back");
    { std::ofstream(file, std::ios::binary) << Former(); }
    FolderClosedTo(saver, folder, file);
    const std::string said = SaveAs(k, folder, saver, own, [again] {
      failsAgain = again;
      SaveCalls::Current().pwrite = FailingPartWay;
    });
    EXPECT_EQ(said, "failed\nErrorOnSave Nowriting");
    EXPECT_EQ(Names(folder), std::vector<std::string>{k.file});
    if (!again) {
      EXPECT_EQ(savedtext::FileText(file), Former());
      EXPECT_TRUE(fs::is_empty(own));
    } else {
      EXPECT_NE(savedtext::FileText(file), Former());
      const std::vector<std::string> kept = Names(own);
      ASSERT_EQ(kept.size(), 1u);
      EXPECT_EQ(kept[0].rfind(".figure.fkw.", 0), 0u) << kept[0];
      EXPECT_EQ(xmlcheck::Problem(savedtext::FileText(own / kept[0])), "") << "the new text, whole";
      fs::remove(own / kept[0]);
    }
    FolderOpened(folder);
    fs::remove(file);
  }
}

// Another user's file, writable by a group the saver is in, keeps its
// owner: the super-user's save gives the new file the owner, and another
// user's save, which cannot, writes the file in place.
TEST_F(SafeSaveTest, EachSaveKeepsTheOwnerOfAGroupFile) {
  if (!inchild::CanBecomeAnother()) GTEST_SKIP() << "only the super-user can make a file of another user";
  const fs::path folder = testworld::DocumentsFolder() / "shared";
  fs::create_directories(folder);
  ASSERT_EQ(::chown(folder.c_str(), 0, kClass), 0);
  fs::permissions(folder, fs::perms::owner_all | fs::perms::group_all | fs::perms::others_read |
                              fs::perms::others_exec);
  const Saver other{kPupil + 1, kClass};
  const fs::path own = OwnFolder(other);
  for (const Kind& k : Kinds()) {
    SCOPED_TRACE(k.file);
    const fs::path file = folder / k.file;
    for (const bool root : {true, false}) {
      SCOPED_TRACE(root ? "by the super-user" : "by another user of the group");
      { std::ofstream(file, std::ios::binary) << Former(); }
      ASSERT_EQ(::chown(file.c_str(), kPupil, kClass), 0);
      fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::group_write | fs::perms::others_read);
      const struct stat before = Stat(file);
      if (root) {
        EXPECT_TRUE(k.save(folder));
      } else {
        EXPECT_EQ(SaveAs(k, folder, other, own), "saved");
        EXPECT_EQ(Stat(file).st_ino, before.st_ino) << "written in place";
      }
      const struct stat after = Stat(file);
      EXPECT_NE(savedtext::FileText(file), Former());
      EXPECT_EQ(after.st_uid, kPupil);
      EXPECT_EQ(after.st_gid, kClass);
      EXPECT_EQ(after.st_mode, before.st_mode);
      EXPECT_EQ(Names(folder), std::vector<std::string>{k.file});
      EXPECT_TRUE(fs::is_empty(own));
    }
    fs::remove(file);
  }
}

// A save onto a FIFO would wait for a reader for ever: it is refused at
// once, as a file that could not be written.
TEST_F(SafeSaveTest, EachSaveOntoAFifoIsRefusedWithoutWaiting) {
  const fs::path folder = testworld::DocumentsFolder() / "odd";
  fs::create_directories(folder);
  for (const Kind& k : Kinds()) {
    SCOPED_TRACE(k.file);
    const fs::path file = folder / k.file;
    ASSERT_TRUE(oddfiles::MakeFifo(file));
    const std::string said = SaveAs(k, folder, Saver{}, testworld::DocumentsFolder());
    EXPECT_EQ(said, k.failure ? "failed\n" + Message(k, "Nowriting") : std::string("failed"));
    EXPECT_TRUE(fs::is_fifo(fs::status(file)));
    EXPECT_EQ(Names(folder), std::vector<std::string>{k.file});
    fs::remove(file);
  }
}

}  // namespace
