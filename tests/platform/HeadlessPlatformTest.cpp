#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/HeadlessPlatform.h"
#include "platform/Picture.h"
#include "platform/Raster.h"

namespace {
class HeadlessPlatformTest : public ::testing::Test {
protected:
  void SetUp() override {
    auto p = std::make_unique<HeadlessPlatform>();
    // Taken before the move, because p is empty afterwards. Install takes ownership, so the
    // pointer must not be used once TearDown has installed null.
    platform = p.get();
    Platform::Install(std::move(p));
    dir = std::filesystem::temp_directory_path() /
          ("headless-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    Platform::Install(nullptr);
    std::filesystem::remove_all(dir);
  }
  // Returns the path for LoadPicture. The stream closes on return, so the bytes are on disk before
  // the caller opens the file.
  std::string Write(const std::string& name, const std::vector<unsigned char>& bytes) {
    const auto path = (dir / name).string();
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  HeadlessPlatform* platform = nullptr;
  std::filesystem::path dir;
};

TEST(PlatformTest, AHeadlessPlatformServesWhenNoneWasInstalled) {
  // Clears whatever was installed, so that the calls below have to fall back on a platform of
  // their own.
  Platform::Install(nullptr);
  EXPECT_NE(HeadlessPlatform::Installed(), nullptr);
  EXPECT_EQ(&Platform::Current(), HeadlessPlatform::Installed());
}

TEST_F(HeadlessPlatformTest, MessagesAreRecorded) {
  platform->MsgBox("Fichier illisible");
  platform->MsgBox("Encore");
  EXPECT_EQ(platform->Messages(), (std::vector<std::string>{"Fichier illisible", "Encore"}));
  platform->ClearRecords();
  EXPECT_TRUE(platform->Messages().empty());
}

// A surface painted over and over, as the canvas is during a drag, keeps
// no trace of its drawing unless a test asked for one.
TEST_F(HeadlessPlatformTest, SurfacesRecordTheirDrawingOnlyWhenAsked) {
  auto paint = [](Picture& pic) {
    Graphics& g = pic.Graphics();
    for (int i = 0; i < 100; ++i) {
      g.DrawLine(0, 0, i, 10);
      g.FillPolygon({0, 0, 5, 0, 5, 5});
      g.DrawString("A", 1, 1);
    }
  };
  std::unique_ptr<Picture> quiet = platform->NewPicture(20, 20);
  paint(*quiet);
  EXPECT_TRUE(dynamic_cast<Raster&>(quiet->Graphics()).Records().empty());
  // The mask removes the top byte, which holds alpha, and compares the colour alone.
  EXPECT_EQ(quiet->Graphics().Pixel(5, 9).value & 0xFFFFFFu, 0u);  // painted all the same

  // The flag matters when a surface is made, so it is set before this NewPicture.
  platform->RecordDrawing = true;
  std::unique_ptr<Picture> recorded = platform->NewPicture(20, 20);
  paint(*recorded);
  const std::vector<std::string>& records = dynamic_cast<Raster&>(recorded->Graphics()).Records();
  // 100 passes with three calls each give 300 lines, one for each call.
  ASSERT_EQ(records.size(), 300u);
  EXPECT_EQ(records[0], "DrawLine 0 0 0 10 #000000");
}

TEST_F(HeadlessPlatformTest, DialogsAnswerFromTheScript) {
  const std::vector<std::string> yesNo{"Oui", "Non", ""};
  // The answers are of three kinds, a button index, a path and a colour, and must be queued in the
  // order the dialogs will open.
  platform->ScriptAnswer(1);
  platform->ScriptAnswer("/tmp/a.fkw");
  platform->ScriptAnswer(Color(0x123456u));
  EXPECT_EQ(platform->Ask("Sauver ?", "Explication", yesNo, 3), 1);
  EXPECT_EQ(platform->SaveFileDialog("Nom", "sans titre", {{"Figure", {"fkw"}}}), "/tmp/a.fkw");
  Color c(0);
  EXPECT_TRUE(platform->SelectColor("Choisis une couleur", c));
  EXPECT_EQ(c, Color(0x123456u));
  EXPECT_EQ(platform->Prompts(), (std::vector<std::string>{"Sauver ?", "Nom", "Choisis une couleur"}));
  EXPECT_EQ(platform->PendingAnswers(), 0u);
}

TEST_F(HeadlessPlatformTest, UnscriptedMismatchedOrHiddenAnswersCancel) {
  const std::vector<std::string> yesNo{"Oui", "Non", ""};
  // With an empty queue a dialog does not wait. It reports cancelling in its own way: -1, no
  // value, or false.
  EXPECT_EQ(platform->Ask("q", "", yesNo), -1);  // nothing scripted
  EXPECT_EQ(platform->SaveFileDialog("p", "", {}), std::nullopt);
  Color c(0xABCDEFu);
  EXPECT_FALSE(platform->SelectColor("p", c));
  EXPECT_EQ(c, Color(0xABCDEFu));  // kept when cancelled

  // Index 2 is the empty string in yesNo, which stands for a button that is not shown, so choosing
  // it counts as cancelling.
  platform->ScriptAnswer(2);            // the hidden cancel button
  platform->ScriptAnswer(7);            // no such button
  platform->ScriptAnswer(0);            // a button index where a path is wanted
  platform->ScriptCancel();
  platform->ScriptAnswer("x.fkw");      // still there for the next save dialog
  // Each dialog uses up one answer even when it does not fit. The index 0 is therefore spent on
  // the save dialog and not kept for a later Ask, and the path is left for the last call.
  EXPECT_EQ(platform->Ask("q", "", yesNo), -1);
  EXPECT_EQ(platform->Ask("q", "", yesNo), -1);
  EXPECT_EQ(platform->SaveFileDialog("p", "", {}), std::nullopt);
  EXPECT_FALSE(platform->SelectColor("p", c));
  EXPECT_EQ(platform->SaveFileDialog("p", "", {}), "x.fkw");
}

TEST_F(HeadlessPlatformTest, ModifierKeysAndClockAreSetByTheTest) {
  EXPECT_FALSE(platform->ShiftKey() || platform->OptionKey() || platform->ControlKey());
  // The order is shift, option, control.
  platform->SetModifiers(false, false, true);
  EXPECT_FALSE(platform->ShiftKey());
  EXPECT_FALSE(platform->OptionKey());
  EXPECT_TRUE(platform->ControlKey());
  EXPECT_EQ(platform->TickCount(), 0);
  platform->SetTickCount(120);
  EXPECT_EQ(platform->TickCount(), 120);
  // Both clocks share one setting: at 60 ticks a second, 120 ticks are 2 seconds, or 2,000,000
  // microseconds.
  EXPECT_EQ(platform->Microseconds(), 2000000);
}

TEST_F(HeadlessPlatformTest, PicturesLoadFromPngAndJpegHeaders) {
  std::vector<unsigned char> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
                                 'I', 'H', 'D', 'R', 0, 0, 1, 0x2C, 0, 0, 0, 0xC8, 8, 6, 0, 0, 0};
  // The bytes stop after the header, so loading needs only the size, stored high byte first:
  // 0x012C is 300 and 0xC8 is 200.
  auto p = platform->LoadPicture(Write("a.png", png));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Width(), 300);
  EXPECT_EQ(p->Height(), 200);

  // An APP0 segment, then the frame header with height 48 and width 64.
  std::vector<unsigned char> jpg{0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 0, 0,
                                 0xFF, 0xC0, 0, 11, 8, 0, 48, 0, 64, 3, 0, 0, 0};
  auto j = platform->LoadPicture(Write("b.jpg", jpg));
  ASSERT_NE(j, nullptr);
  EXPECT_EQ(j->Width(), 64);
  EXPECT_EQ(j->Height(), 48);
}

TEST_F(HeadlessPlatformTest, UnreadablePicturesGiveNone) {
  EXPECT_EQ(platform->LoadPicture((dir / "missing.png").string()), nullptr);
  EXPECT_EQ(platform->LoadPicture(Write("text.png", {'h', 'e', 'l', 'l', 'o'})), nullptr);
  // Truncated, zero-sized, oversized and looping headers.
  std::vector<unsigned char> shortPng{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0};
  std::vector<unsigned char> zeroPng{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
                                     'I', 'H', 'D', 'R', 0, 0, 0, 0, 0, 0, 0, 5};
  // The width here is 0x7FFFFFFF. Such a size must give null, not a picture cut down to the limit.
  std::vector<unsigned char> hugePng{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
                                     'I', 'H', 'D', 'R', 0x7F, 0xFF, 0xFF, 0xFF, 0, 0, 0, 5};
  // A JPEG segment length counts its own two bytes, so a length of 0 would never move a reader
  // forward; it has to be refused for the loop to end.
  std::vector<unsigned char> badJpg{0xFF, 0xD8, 0xFF, 0xE0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(platform->LoadPicture(Write("s.png", shortPng)), nullptr);
  EXPECT_EQ(platform->LoadPicture(Write("z.png", zeroPng)), nullptr);
  EXPECT_EQ(platform->LoadPicture(Write("h.png", hugePng)), nullptr);
  EXPECT_EQ(platform->LoadPicture(Write("l.jpg", badJpg)), nullptr);
}
}  // namespace
