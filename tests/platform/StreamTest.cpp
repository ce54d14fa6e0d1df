#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/FolderItem.h"
#include "platform/TextInputStream.h"
#include "platform/TextOutputStream.h"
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

TEST_F(StreamTest, AWriteThatFailsIsReportedByClose) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  TextOutputStream out = TextOutputStream::Create(fs::path("/dev/full"));
  ASSERT_TRUE(out.IsOpen()) << out.Error();
  out.Write(std::string(100000, 'x'));
  out.WriteLine("more");
  EXPECT_FALSE(out.Close());
  EXPECT_FALSE(out.Error().empty());
}
