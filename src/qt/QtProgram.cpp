#include "qt/QtProgram.h"

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/StartUp.h"
#include "platform/FolderItem.h"
#include "platform/LargePages.h"
#include "platform/Platform.h"
#include "qt/QtMainWindow.h"
#include "qt/QtPlatform.h"

namespace {

// The heap a large document needs, taken at once and backed by huge pages
// where the system gives them on request: its memory is then faulted in two
// megabytes at a time rather than four kilobytes.  Freed at once, it stays
// the heap's free top for what comes next.
void ReserveHeap() {
  constexpr std::size_t kReserve = 48u << 20;
  void* block = std::malloc(kReserve);
  if (!block) return;
  PreferLargePages(block, kReserve);
  std::free(block);
}

}  // namespace

int RunQtProgram(const char* name, const std::function<int()>& handOver,
                 const std::function<int(QtMainWindow&)>& run) {
  // Blocks of a few megabytes (a document's text and XML, pictures) come
  // and go at every open and save: they are taken from the heap, where a
  // freed one serves again, rather than mapped afresh and faulted in page
  // by page each time; nor is the heap's free top given back to the system
  // after each, to be faulted in again by the next.
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  ReserveHeap();
  Platform::Install(std::make_unique<QtPlatform>());
  int status = 0;
  try {
    StartUp::Early();
    App->Event_Open();
    App->CheckProcess();
    if (App->ipctransfert) {
      status = handOver();
    } else {
      QtMainWindow window;
      window.show();
      status = run(window);
      App->Event_Close();
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", name, e.what());
    status = 1;
  }
  AppWindow::DropAtExit();
  App.reset();
  Platform::Install(nullptr);
  return status;
}

void OpenFromCommandLine(QtMainWindow& window, const std::string& file) {
  window.WhenShown([file] {
    if (App) App->Event_OpenDocument(FolderItem(file));
  });
}
