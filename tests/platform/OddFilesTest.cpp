// Only plain files are read and written: a FIFO, a socket, a device or a
// folder given where a file is expected is refused at once, never waited
// on.  Each case runs in a child with a time bound, so that one that
// would hold the program for ever fails instead.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/PlainFile.h"
#include "platform/TextInputStream.h"
#include "platform/TextOutputStream.h"
#include "platform/XmlDocument.h"
#include "support/InChild.h"
#include "support/OddFiles.h"

namespace fs = std::filesystem;

namespace {

class OddFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("oddfiles-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

std::string KindName(FileKind k) {
  switch (k) {
    case FileKind::Plain: return "plain";
    case FileKind::Missing: return "missing";
    case FileKind::Folder: return "folder";
    case FileKind::Odd: return "odd";
    case FileKind::Unreadable: return "unreadable";
  }
  return "?";
}

}  // namespace

TEST_F(OddFilesTest, ReadersRefuseWhatIsNotAPlainFileWithoutWaiting) {
  for (const oddfiles::Odd& odd : oddfiles::All()) {
    SCOPED_TRACE(odd.kind);
    const fs::path path = dir_ / "figure.fkw";
    ASSERT_TRUE(odd.make(path));
    const auto said = inchild::Run([&] {
      std::string text = "left";
      const FileKind read = ReadPlainFile(path, text);
      const XmlResult xml = XmlDocument().LoadFile(path);
      const TextInputStream in = TextInputStream::Open(path);
      return KindName(ReadableKind(path)) + " " + KindName(read) + " [" + text + "] " +
             (xml.status == XmlStatus::Unreadable ? "unreadable" : "read") + " " + (in.IsOpen() ? "open" : "shut");
    });
    ASSERT_TRUE(said) << "a reader was held";
    const std::string kind = std::string(odd.kind) == "folder" ? "folder" : "odd";
    EXPECT_EQ(*said, kind + " " + kind + " [] unreadable shut");
    fs::remove_all(path);
  }
  // A plain file, the missing one and one the user may not read.
  const fs::path plain = dir_ / "plain.fkw";
  std::ofstream(plain) << "<KW/>";
  std::string text;
  EXPECT_EQ(ReadPlainFile(plain, text), FileKind::Plain);
  EXPECT_EQ(text, "<KW/>");
  EXPECT_EQ(ReadableKind(dir_ / "gone.fkw"), FileKind::Missing);
  EXPECT_EQ(ReadableKind(dir_ / "plain.fkw" / "below"), FileKind::Missing);
  if (::geteuid() != 0) {
    fs::permissions(plain, fs::perms::none);
    EXPECT_EQ(ReadableKind(plain), FileKind::Unreadable);
  }
}

// A save onto a FIFO would wait for a reader for ever; onto a device or a
// socket it has nothing to replace.  Each is refused as a file that could
// not be written, and stays as it was.
TEST_F(OddFilesTest, ASaveOntoWhatIsNotAPlainFileIsRefusedAtOnce) {
  for (const oddfiles::Odd& odd : oddfiles::All()) {
    if (std::string(odd.kind) == "folder") continue;  // refused as a folder
    SCOPED_TRACE(odd.kind);
    const fs::path path = dir_ / "figure.fkw";
    ASSERT_TRUE(odd.make(path));
    const auto said = inchild::Run([&] {
      TextOutputStream out = TextOutputStream::Create(path);
      out.Write("text");
      const bool closed = out.Close();
      return std::string(out.IsOpen() ? "open" : "shut") + (closed ? " written" : " refused") +
             (out.Fault() == FileFault::Other ? " other" : " another fault") + " " + out.Error();
    });
    ASSERT_TRUE(said) << "the save was held";
    EXPECT_EQ(said->substr(0, said->find(" \"")), "shut refused other") << *said;
    EXPECT_NE(said->find("not a plain file"), std::string::npos) << *said;
    const fs::file_status kept = fs::symlink_status(path);
    EXPECT_TRUE(std::string(odd.kind) == "device" ? fs::is_symlink(kept) : !fs::is_regular_file(kept));
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"figure.fkw"});
    fs::remove(path);
  }

  // A FIFO with a reader waiting is refused all the same: nothing reaches
  // the reader, and the save ends without waiting for it.
  const fs::path fifo = dir_ / "read.fkw";
  ASSERT_TRUE(oddfiles::MakeFifo(fifo));
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const auto said = inchild::Run([&] {
    TextOutputStream out = TextOutputStream::Create(fifo);
    out.Write("text");
    return std::string(out.Close() ? "written" : "refused");
  });
  EXPECT_EQ(said, std::optional<std::string>("refused"));
  char got[8];
  EXPECT_LE(::read(reader, got, sizeof got), 0);
  ::close(reader);
}
