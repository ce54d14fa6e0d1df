#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/FolderItem.h"
#include "platform/SaveCalls.h"
#include "platform/TextInputStream.h"
#include "platform/TextOutputStream.h"
#include "support/InChild.h"
#include "support/SavedText.h"

namespace fs = std::filesystem;

namespace {

class StreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("streamtest-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

std::vector<std::string> AllLines(TextInputStream& in) {
  std::vector<std::string> lines;
  while (!in.Eof()) lines.push_back(in.ReadLine());
  return lines;
}

}  // namespace

TEST_F(StreamTest, WrittenLinesReadBackOneByOne) {
  FolderItem file = FolderItem(dir_).Child("Preferences.txt");
  {
    TextOutputStream out = TextOutputStream::Create(file);
    ASSERT_TRUE(out.IsOpen()) << out.Error();
    out.WriteLine("drapresol = 1");
    out.Write("Zo\xC3\xA9 ");
    out.WriteLine("\xE2\x88\x91");
    out.WriteLine();
    out.Write("last");
    EXPECT_TRUE(out.Close());
    out.WriteLine("after close is ignored");
  }
  EXPECT_EQ(savedtext::FileText(file.FsPath()), "drapresol = 1\nZo\xC3\xA9 \xE2\x88\x91\n\nlast");

  TextInputStream in = TextInputStream::Open(file);
  ASSERT_TRUE(in.IsOpen()) << in.Error();
  EXPECT_EQ(AllLines(in), (std::vector<std::string>{"drapresol = 1", "Zo\xC3\xA9 \xE2\x88\x91", "", "last"}));
  EXPECT_TRUE(in.Eof());
  EXPECT_EQ(in.ReadLine(), "");
  EXPECT_EQ(in.ReadAll(), "");

  // Creating again replaces the old content.
  TextOutputStream again = TextOutputStream::Create(file);
  again.WriteLine("new");
  again.Close();
  EXPECT_EQ(savedtext::FileText(file.FsPath()), "new\n");
}

TEST_F(StreamTest, ReaderTakesEveryLineEndAndSkipsTheByteOrderMark) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
      {"a\n", {"a"}},
      {"a\n\n", {"a", ""}},
      {"\r\n\r\n", {"", ""}},
      {"\xEF\xBB\xBFhead\n", {"head"}},
      {"", {}},
  };
  for (const auto& c : cases) {
    std::ofstream(dir_ / "t.txt", std::ios::binary | std::ios::trunc) << c.text;
    TextInputStream in = TextInputStream::Open(dir_ / "t.txt");
    ASSERT_TRUE(in.IsOpen());
    EXPECT_EQ(AllLines(in), c.lines) << c.text;
  }
  std::ofstream(dir_ / "t.txt", std::ios::binary | std::ios::trunc) << "one\ntwo\r\nthree";
  TextInputStream in = TextInputStream::Open(dir_ / "t.txt");
  EXPECT_EQ(in.ReadLine(), "one");
  EXPECT_EQ(in.ReadAll(), "two\r\nthree");
  EXPECT_TRUE(in.Eof());
}

TEST_F(StreamTest, FilesThatCannotBeOpenedAreResultsNotCrashes) {
  TextOutputStream out = TextOutputStream::Create(dir_ / "no" / "such" / "file.txt");
  EXPECT_FALSE(out.IsOpen());
  EXPECT_FALSE(out.Error().empty());
  out.WriteLine("nowhere");
  EXPECT_FALSE(out.Close());
  EXPECT_FALSE(fs::exists(dir_ / "no"));
  EXPECT_FALSE(TextOutputStream::Create(dir_).IsOpen());  // a folder
  EXPECT_FALSE(TextOutputStream::Create(FolderItem()).IsOpen());
  EXPECT_FALSE(TextOutputStream::Create(FolderItem(dir_).Child("../escape")).IsOpen());

  TextInputStream in = TextInputStream::Open(dir_ / "missing.txt");
  EXPECT_FALSE(in.IsOpen());
  EXPECT_FALSE(in.Error().empty());
  EXPECT_TRUE(in.Eof());
  EXPECT_EQ(in.ReadLine(), "");
  EXPECT_FALSE(TextInputStream::Open(dir_).IsOpen());
  EXPECT_FALSE(TextInputStream::Open(FolderItem()).IsOpen());
}

// Until Close the former file stays as it was: the text goes to a file
// beside it, hidden, under a name made for this save alone, which Close
// renames over the file and a stream dropped unclosed removes.
TEST_F(StreamTest, AFileIsWrittenBesideAndPutInPlaceByClose) {
  const fs::path file = dir_ / "fig.fkw";
  std::ofstream(file, std::ios::binary) << "old";
  auto others = [this] {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path().filename() != "fig.fkw") names.push_back(e.path().filename().string());
    return names;
  };
  {
    TextOutputStream out = TextOutputStream::Create(file);
    ASSERT_TRUE(out.IsOpen()) << out.Error();
    out.Write(std::string(100000, 'n'));
    EXPECT_EQ(savedtext::FileText(file), "old");
    const std::vector<std::string> beside = others();
    ASSERT_EQ(beside.size(), 1u);
    EXPECT_EQ(beside[0].rfind(".fig.fkw.", 0), 0u) << beside[0];
    // Another save meanwhile takes another name.
    TextOutputStream second = TextOutputStream::Create(file);
    second.Write("second");
    EXPECT_EQ(others().size(), 2u);
    EXPECT_TRUE(out.Close());
    EXPECT_EQ(savedtext::FileText(file), std::string(100000, 'n'));
    EXPECT_EQ(others().size(), 1u);
  }
  // Dropped without Close, the second wrote nothing.
  EXPECT_TRUE(others().empty());
  EXPECT_EQ(savedtext::FileText(file), std::string(100000, 'n'));
  TextOutputStream discarded = TextOutputStream::Create(file);
  discarded.Write("never");
  discarded.Discard();
  EXPECT_TRUE(others().empty());
  EXPECT_EQ(savedtext::FileText(file), std::string(100000, 'n'));

  // A new file comes into being at Close, with the usual mode.
  const fs::path fresh = dir_ / "new.txt";
  TextOutputStream out = TextOutputStream::Create(fresh);
  out.Write("x");
  EXPECT_FALSE(fs::exists(fresh));
  EXPECT_TRUE(out.Close());
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(static_cast<mode_t>(fs::status(fresh).permissions()), 0666 & ~mask);
}

TEST(TextOutputStreamMemory, KeepsWhatIsWritten) {
  TextOutputStream out = TextOutputStream::InMemory();
  out.Write("/P1 [");
  out.WriteLine("0 1]   store");
  out.WriteLine("x");
  EXPECT_EQ(out.Text(), "/P1 [0 1]   store\nx\n");
  EXPECT_TRUE(out.Close());
  EXPECT_EQ(out.Text(), "/P1 [0 1]   store\nx\n");
}

TEST_F(StreamTest, PiecesOfEverySizeReachTheFileInOrder) {
  // Small and large pieces in turn, past the buffer and several megabytes,
  // through a stream that was moved on the way.
  std::string expected;
  const fs::path path = dir_ / "large.txt";
  TextOutputStream first = TextOutputStream::Create(path);
  ASSERT_TRUE(first.IsOpen()) << first.Error();
  TextOutputStream out = std::move(first);
  EXPECT_FALSE(first.IsOpen());
  first.Write("goes nowhere");
  const std::size_t sizes[] = {1, 7, 40000, 70000, 1, 32768, 65536, 65535, 3000000, 5, 200000};
  char next = 'a';
  for (int round = 0; round < 3; ++round) {
    for (std::size_t n : sizes) {
      std::string piece(n, next);
      piece.back() = '\n';
      next = next == 'z' ? 'a' : static_cast<char>(next + 1);
      out.Write(piece);
      expected += piece;
    }
  }
  EXPECT_TRUE(out.Close());
  EXPECT_EQ(savedtext::FileText(path).size(), expected.size());
  EXPECT_TRUE(savedtext::FileText(path) == expected);
}

// A write that fails (here past the file-size limit, with the signal it
// sends ignored) closes the stream, and Close says why; the former file
// stays.
TEST_F(StreamTest, AWriteThatFailsIsReportedByClose) {
  const fs::path file = dir_ / "fig.fkw";
  std::ofstream(file, std::ios::binary) << "old";
  TextOutputStream out = TextOutputStream::Create(file);
  ASSERT_TRUE(out.IsOpen()) << out.Error();
  {
    struct rlimit old {};
    ::getrlimit(RLIMIT_FSIZE, &old);
    const sighandler_t handler = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tight = old;
    tight.rlim_cur = 1000;
    ::setrlimit(RLIMIT_FSIZE, &tight);
    out.Write(std::string(100000, 'x'));
    out.WriteLine("more");
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, handler);
  }
  EXPECT_FALSE(out.Close());
  EXPECT_FALSE(out.Error().empty());
  EXPECT_EQ(out.Fault(), FileFault::TooLarge);
  EXPECT_EQ(savedtext::FileText(file), "old");
}

namespace {

// The names in folder, sorted.
std::vector<std::string> NamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Makes a file at p with text, last written an hour ago.
void OldFile(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
  fs::last_write_time(p, fs::last_write_time(p) - std::chrono::hours(1));
}

}  // namespace

// A save killed on the way leaves its hidden file; the next save of the
// same file removes it, and nothing else: not the files of other saves
// (one writing now holds its file locked, one just made is recent), not
// other names, links, FIFOs, or another user's files.
TEST_F(StreamTest, ASaveRemovesTheHiddenFilesEarlierSavesOfTheFileLeft) {
  const fs::path file = dir_ / "fig.fkw";
  std::ofstream(file, std::ios::binary) << "old";
  const std::vector<std::string> left = {".fig.fkw.a1b2c3d4.saving", ".fig.fkw.zzzzzzzz.saving",
                                         ".fig.fkw.00000000.saving"};
  for (const std::string& name : left) OldFile(dir_ / name, "<KW>killed");
  const std::vector<std::string> kept = {
      ".fig.fkw.a1b2c3d.saving",     // seven
      ".fig.fkw.a1b2c3d45.saving",   // nine
      ".fig.fkw.A1B2C3D4.saving",    // capitals
      ".fig.fkw.a1b2-3d4.saving",    // not a letter or digit
      "fig.fkw.a1b2c3d4.saving",     // not hidden
      ".fig.fkw.a1b2c3d4.saving~",   // another ending
      ".fig.fkw.a1b2c3d4.savings",   // another ending
      ".fig.fkw.saving",             // no letters
      ".other.fkw.a1b2c3d4.saving",  // another file's
      ".fig.fkwa1b2c3d4.saving",     // no dot
      "fig.fkw.saving",              // the user's own name
  };
  for (const std::string& name : kept) OldFile(dir_ / name, "the user's");
  // A save that writes now, and one that has just made its file.
  const std::string writing = ".fig.fkw.w0w0w0w0.saving";
  OldFile(dir_ / writing, "being written");
  const int held = ::open((dir_ / writing).c_str(), O_RDWR);
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
  const std::string fresh = ".fig.fkw.n0n0n0n0.saving";
  std::ofstream(dir_ / fresh) << "just made";
  // A link of the pattern, to a file of the user's, and a FIFO.
  std::ofstream(dir_ / "target.txt") << "linked";
  fs::create_symlink("target.txt", dir_ / ".fig.fkw.l1l1l1l1.saving");
  ASSERT_EQ(::mkfifo((dir_ / ".fig.fkw.f1f1f1f1.saving").c_str(), 0600), 0);
  std::vector<std::string> expected = kept;
  for (const std::string& name : {writing, fresh, std::string("target.txt"), std::string(".fig.fkw.l1l1l1l1.saving"),
                                  std::string(".fig.fkw.f1f1f1f1.saving"), std::string("fig.fkw")})
    expected.push_back(name);
  // Another user's, where this process can make one.
  const std::string theirs = ".fig.fkw.t0t0t0t0.saving";
  if (::geteuid() == 0) {
    OldFile(dir_ / theirs, "theirs");
    ASSERT_EQ(::chown((dir_ / theirs).c_str(), 4242, 4242), 0);
    expected.push_back(theirs);
  }
  std::sort(expected.begin(), expected.end());

  const auto said = inchild::Run([&] {
    TextOutputStream out = TextOutputStream::Create(file);
    out.Write("new");
    return std::string(out.Close() ? "saved" : out.Error());
  });
  ASSERT_EQ(said, std::optional<std::string>("saved"));
  EXPECT_EQ(NamesIn(dir_), expected);
  EXPECT_EQ(savedtext::FileText(file), "new");
  EXPECT_EQ(savedtext::FileText(dir_ / "target.txt"), "linked");
  EXPECT_EQ(savedtext::FileText(dir_ / writing), "being written");
  ::close(held);

  // Once its writer has gone and it has aged, that one goes too.
  fs::last_write_time(dir_ / fresh, fs::last_write_time(dir_ / fresh) - std::chrono::hours(1));
  TextOutputStream again = TextOutputStream::Create(file);
  again.Write("again");
  ASSERT_TRUE(again.Close());
  expected.erase(std::find(expected.begin(), expected.end(), writing));
  expected.erase(std::find(expected.begin(), expected.end(), fresh));
  EXPECT_EQ(NamesIn(dir_), expected);

  // A name cut as the hidden file's is: the first 200 bytes.
  const std::string name(230, 'n');
  const std::string cut = "." + name.substr(0, 200) + ".q1q1q1q1.saving";
  OldFile(dir_ / cut, "killed");
  TextOutputStream longer = TextOutputStream::Create(dir_ / name);
  longer.Write("x");
  ASSERT_TRUE(longer.Close());
  EXPECT_FALSE(fs::exists(dir_ / cut));
}

namespace {

// The syncs and renames a save makes, in order, with what each was on.
std::vector<std::string>& Seen() {
  static std::vector<std::string> seen;
  return seen;
}

std::string OfDescriptor(int fd) {
  std::error_code ec;
  const fs::path p = fs::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
  return ec ? "?" : p.filename().string();
}

int WatchedSync(int fd) {
  struct stat st {};
  ::fstat(fd, &st);
  Seen().push_back((S_ISDIR(st.st_mode) ? "sync folder " : "sync ") + OfDescriptor(fd));
  return ::fsync(fd);
}

int WatchedRename(const char* from, const char* to) {
  Seen().push_back("rename " + fs::path(from).filename().string() + " " + fs::path(to).filename().string());
  return ::rename(from, to);
}

// Puts the watching calls in place while it lives.
class Watching {
 public:
  Watching() : kept_(SaveCalls::Current()) {
    Seen().clear();
    SaveCalls::Current().fsync = WatchedSync;
    SaveCalls::Current().rename = WatchedRename;
  }
  ~Watching() { SaveCalls::Current() = kept_; }
  Watching(const Watching&) = delete;
  Watching& operator=(const Watching&) = delete;

 private:
  SaveCalls kept_;
};

}  // namespace

// The new file is on the disk before it is renamed over the former one,
// and the folder after the rename, so that a power cut right after a save
// cannot bring the former file back.
TEST_F(StreamTest, TheFolderIsSyncedAfterTheRename) {
  const fs::path folder = dir_ / "figures";
  fs::create_directories(folder);
  for (const bool replaces : {true, false}) {
    SCOPED_TRACE(replaces);
    const fs::path file = folder / "fig.fkw";
    if (replaces) std::ofstream(file) << "old";
    else fs::remove(file);
    const Watching watching;
    TextOutputStream out = TextOutputStream::Create(file);
    out.Write("new");
    ASSERT_TRUE(out.Close()) << out.Error();
    ASSERT_EQ(Seen().size(), 3u);
    const std::string hidden = Seen()[0].substr(5);
    EXPECT_EQ(hidden.rfind(".fig.fkw.", 0), 0u) << Seen()[0];
    EXPECT_EQ(Seen()[0], "sync " + hidden);
    EXPECT_EQ(Seen()[1], "rename " + hidden + " fig.fkw");
    EXPECT_EQ(Seen()[2], "sync folder figures");
  }
}
