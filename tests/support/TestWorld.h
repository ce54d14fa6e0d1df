#pragma once
// The shared test world: the module state as start-up builds it, without
// widgets.  ResetWorld() puts Globals back to its start values, installs a
// fresh headless platform, points the program folder at the source tree (so
// the shipped resources are found), the documents folder and the runtime
// folder (XDG_RUNTIME_DIR, where the single-instance guard lives) at fresh
// temporary folders, and runs the engine's start-up: the file types, the
// application object and its open handler (the application's folders, an
// French dictionary, a configuration with its defaults, the activity table).
// TestWorld is the fixture that does this before each test and cleans up
// after it.
//
// A test that needs the canvas or a document installs them with
// InstallCanvas (a canvas of a given size and zoom, y axis up, origin at the
// centre) and NewDocument (an empty current document); both are dropped by
// ClearWorld, and the shape factory and class accessors are reset.
//
// Header-only: every test executable links the support folder, also those
// that build only the first engine folders.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/Configuration.h"
#include "app/Dictionnaires.h"
#include "app/FileKWTypes.h"
#include "app/Globals.h"
#include "app/ResourceText.h"
#include "app/StartUp.h"
#include "document/WindContent.h"
#include "model/ShapeFactory.h"
#include "platform/HeadlessPlatform.h"
#include "platform/Platform.h"
#include "render/CustomCanvas1.h"
#include "support/SourceDir.h"

namespace testworld {

// A folder of its own for each test run of a process.
inline std::filesystem::path FreshDocumentsFolder() {
  static int serial = 0;
  auto dir = std::filesystem::temp_directory_path() /
             ("animvorlas-tests-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

inline std::filesystem::path& DocumentsFolder() {
  static std::filesystem::path dir;
  return dir;
}

// The runtime folder given to the program for the test: private (0700), as
// the system makes it, and short, since a socket's path is.
inline std::filesystem::path& RuntimeFolder() {
  static std::filesystem::path dir;
  return dir;
}

inline std::filesystem::path FreshRuntimeFolder() {
  static int serial = 0;
  auto dir = std::filesystem::path("/tmp") / ("avrt-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directory(dir);
  std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
  return dir;
}

inline HeadlessPlatform& Headless() {
  return dynamic_cast<HeadlessPlatform&>(Platform::Current());
}

// The hand-written fixture files: tests/data/<relative>.
inline std::filesystem::path DataFile(const std::string& relative) { return SourceDir() / "tests" / "data" / relative; }

// The application's standard-file and dictionary folders.
inline std::filesystem::path StdFolder() { return App->StdFolder.FsPath(); }
inline std::filesystem::path DctFolder() { return App->DctFolder.FsPath(); }

inline std::unique_ptr<CustomCanvas1>& Canvas() {
  static std::unique_ptr<CustomCanvas1> canvas;
  return canvas;
}

inline std::unique_ptr<WindContent>& Document() {
  static std::unique_ptr<WindContent> doc;
  return doc;
}

// A canvas of width x height pixels showing `zoom` pixels per document unit,
// the document origin at the canvas centre and the y axis up; installed as
// Globals::can.  With the configured 8 pixels its magnetic distance is
// 8 / zoom.
inline CustomCanvas1& InstallCanvas(int width = 800, int height = 600, double zoom = 25) {
  Canvas() = std::make_unique<CustomCanvas1>(width, height);
  Canvas()->SetView(BasicPoint(width / 2.0, height / 2.0), BasicPoint(zoom, 0), BasicPoint(0, -zoom));
  Globals::can = Canvas().get();
  return *Canvas();
}

// An empty document (no shapes, no drawing planes) installed as the current
// one.
inline WindContent& NewDocument() {
  Globals::CurrentContent = nullptr;
  Document() = std::make_unique<WindContent>();
  Globals::CurrentContent = Document().get();
  return *Document();
}

// The least figure document the program opens: the axes alone.
inline const char* AxesOnlyFigure() {
  return "<KW><Objects><Form Id=\"0\" Type=\"Repere\" NrFam=\"-1\" NrForm=\"0\" Npts=\"0\" Ncpts=\"0\">"
         "<Taille_Can W=\"800\" H=\"600\"/><Origine X=\"400\" Y=\"300\"/><IdX X=\"25\" Y=\"0\"/>"
         "<IdY X=\"0\" Y=\"-25\"/></Form></Objects></KW>";
}

// An environment variable set for a scope, then put back as it was.
class ScopedEnv {
public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
  const char* name_;
  std::optional<std::string> old_;
};

// The world before any language is loaded, for the tests that tell a text
// by its dictionary key: the dictionary empty and the configuration's
// language unset (the start-up loads French), so that every text is its key
// until a document names a language.
inline void NoLanguage() {
  *Dictionnaires::Dico = Dictionnaire();
  Globals::Config->Langue.clear();
  Globals::Config->OldLangue.clear();
}

inline void ClearWorld() {
  Globals::InitModule();
  Document().reset();
  Canvas().reset();
  ShapeFactory::Reset();
  Dictionnaires::Dico.reset();
  AppWindow::Drop();
  App.reset();
  FileKWTypes::Reset();
  ResourceText::RovirurerStd().Reset();
  ResourceText::FrancaisDct().Reset();
  if (!DocumentsFolder().empty()) {
    std::error_code ec;
    std::filesystem::remove_all(DocumentsFolder(), ec);
    DocumentsFolder().clear();
  }
  if (!RuntimeFolder().empty()) {
    std::error_code ec;
    std::filesystem::remove_all(RuntimeFolder(), ec);
    RuntimeFolder().clear();
  }
}

inline void ResetWorld() {
  ClearWorld();
  Platform::Install(std::make_unique<HeadlessPlatform>());
  ::setenv("ANIMVORLAS_HOME", SourceDir().c_str(), 1);
  DocumentsFolder() = FreshDocumentsFolder();
  ::setenv("ANIMVORLAS_DOCUMENTS", DocumentsFolder().c_str(), 1);
  RuntimeFolder() = FreshRuntimeFolder();
  ::setenv("XDG_RUNTIME_DIR", RuntimeFolder().c_str(), 1);
  StartUp::Early();
  App->Event_Open();
}

}  // namespace testworld

class TestWorld : public ::testing::Test {
protected:
  void SetUp() override {
    testworld::ResetWorld();
    Headless().RecordDrawing = true;
  }
  void TearDown() override { testworld::ClearWorld(); }

  static HeadlessPlatform& Headless() { return testworld::Headless(); }
  static Configuration& Config() { return *Globals::Config; }
  static Dictionnaire& Dico() { return *Dictionnaires::Dico; }
};
