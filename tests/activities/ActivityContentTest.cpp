// The shipped activities: every page is reached from the title page by its
// links and shows what its title asks for without a message, every figure
// document of the activity table reads back with all its shapes in place, and
// the help pages the games' help buttons open are there.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <deque>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "activities/Data.h"
#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "render/CustomCanvas1.h"
#include "activities/WindowWorld.h"
#include "support/SavedText.h"

namespace fs = std::filesystem;

namespace {

using savedtext::FileText;

// What a figure document holds: each shape by its identifier and kind, and
// each point's place, however often the text lists them.
std::set<std::string> Held(const std::string& text) {
  std::set<std::string> held;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    const auto form = line.find("<Form Id=");
    const auto type = line.find(" Type=");
    if (form != std::string::npos && type != std::string::npos) {
      const auto end = line.find('"', line.find('"', type) + 1);
      held.insert(line.substr(form, end - form + 1));
    }
    if (const auto at = line.find("<Coord "); at != std::string::npos) held.insert(line.substr(at));
  }
  return held;
}

class ActivityContent : public WindowWorld {
protected:
  void SetUp() override {
    WindowWorld::SetUp();
    res = fs::weakly_canonical(App->resfolder.FsPath());
  }
  fs::path res;
};

TEST_F(ActivityContent, EveryFigureOfTheTableReadsBackWhole) {
  int figures = 0;
  for (std::size_t n = 0; n < Globals::PGD.size(); ++n) {
    const std::string activity = Globals::PGD[n][0];
    for (std::size_t k = 1; k < Globals::PGD[n].size(); ++k) {
      if (Globals::PGD[n][k].empty()) continue;
      const std::string title = activity + "_" + std::to_string(k);
      const std::int64_t kind = AppWindow::LayoutKind(title);
      const fs::path file = res / activity / (activity + "_" + Globals::PGD[n][k] + (kind == 2 ? ".png" : ".fkw"));
      if (kind == 3) continue;  // the graph figures are built, not read
      ASSERT_TRUE(fs::exists(file)) << title << ": " << file;
      if (kind == 2) continue;
      const auto messages = Headless().Messages().size();
      Show(title);
      ASSERT_EQ(Headless().Messages().size(), messages) << title << ": " << Headless().Messages().back();
      ASSERT_NE(Globals::CurrentContent, nullptr) << title;
      const auto written = Globals::CurrentContent->MakeXML();
      ASSERT_TRUE(written.has_value()) << title;
      const auto held = Held(FileText(file));
      EXPECT_GT(held.size(), 3u) << title;
      EXPECT_EQ(Held(written->ToString()), held) << title;
      ++figures;
    }
  }
  EXPECT_EQ(figures, 44);
}

TEST_F(ActivityContent, EveryPageIsReachedFromTheTitlePageAndShowsWithoutAMessage) {
  std::deque<fs::path> todo{res / "PageTitre.html"};
  std::set<fs::path> seen{todo.front()};
  std::set<std::string> titles;
  while (!todo.empty()) {
    const fs::path page = todo.front();
    todo.pop_front();
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(page.c_str())) << page;
    const std::string title = doc.select_node("/html/head/title").node().text().get();
    EXPECT_EQ(title, page.stem().string()) << page;
    titles.insert(title);

    // The page as the pupil reaches it: what it shows beside the pane comes
    // without a message.
    const auto messages = Headless().Messages().size();
    Show(title);
    EXPECT_EQ(App->FileName, title);
    ASSERT_EQ(Headless().Messages().size(), messages) << title << ": " << Headless().Messages().back();
    switch (Application::fullpage(title) ? -1 : AppWindow::LayoutKind(title)) {
      case 0: EXPECT_NE(App->CurrentJeu, nullptr) << title; break;
      case 1: EXPECT_GT(Globals::CurrentContent->TheObjects.count(), 1) << title; break;
      case 2: EXPECT_NE(Globals::can->Pic, nullptr) << title; break;
      case 3: EXPECT_EQ(Data::Fonc.size(), 3u) << title; break;
      default: EXPECT_FALSE(w->MyCanvas1().Visible) << title; break;
    }

    for (const pugi::xpath_node& css : doc.select_nodes("/html/head/link[@href]"))
      EXPECT_TRUE(fs::is_regular_file(page.parent_path() / css.node().attribute("href").value())) << page;
    for (const pugi::xpath_node& a : doc.select_nodes("//a[@href]")) {
      const std::string href = a.node().attribute("href").value();
      const fs::path target = fs::weakly_canonical(page.parent_path() / href);
      ASSERT_TRUE(fs::is_regular_file(target)) << page << " -> " << href;
      const fs::path inside = target.lexically_relative(res);
      ASSERT_FALSE(inside.empty() || *inside.begin() == "..") << page << " -> " << href;
      if (seen.insert(target).second) todo.push_back(target);
    }
  }
  // Every activity's page and every item page; the help pages are opened
  // by their games' buttons, not by links.
  for (std::size_t n = 0; n < Globals::PGD.size(); ++n) {
    const std::string activity = "Vorlas" + std::to_string(n);
    if (n != 14) {
      EXPECT_TRUE(titles.count(activity + "_0")) << activity;
    }
    for (std::size_t k = 1; k < Globals::PGD[n].size(); ++k) {
      if (!Globals::PGD[n][k].empty()) {
        EXPECT_TRUE(titles.count(activity + "_" + std::to_string(k))) << activity << k;
      }
    }
  }
  for (const char* help : {"Vorlas3_3", "Vorlas4_4", "Vorlas17_3"}) EXPECT_FALSE(titles.count(help)) << help;
  EXPECT_TRUE(titles.count("TDM"));
  EXPECT_TRUE(titles.count("Vorlas14_1"));
  EXPECT_TRUE(titles.count("Vorlas0_4"));
}

TEST_F(ActivityContent, EachGameHelpButtonOpensItsPage) {
  for (const char* page : {"Vorlas3_2", "Vorlas4_3", "Vorlas17_2"}) {
    Show(page);
    w->Zoo_Action();
    ASSERT_TRUE(App->draphelp) << page;
    const fs::path help(w->HTML2().Page);
    ASSERT_TRUE(fs::is_regular_file(help)) << page;
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(help.c_str())) << help;
    EXPECT_EQ(std::string(doc.select_node("/html/head/title").node().text().get()).rfind("Aide : ", 0), 0u)
        << help;
    w->Zoo_Action();
    EXPECT_FALSE(App->draphelp);
  }
}

}  // namespace
