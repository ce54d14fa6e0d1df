#include "app/Application.h"

#include "platform/AppFolders.h"

void Application::InitFolders() {
  appfolder = AppFolders::ProgramFolder();
  FolderItem documents = AppFolders::DocumentsFolder();
  auto folderIn = [](const FolderItem& parent, const char* name) {
    FolderItem f = parent.IsNull() ? FolderItem() : parent.Child(name);
    if (!f.IsNull() && !f.Exists()) f.CreateAsFolder();
    return f;
  };
  DocFolder = folderIn(documents, "Tessaline");
  StdFolder = folderIn(DocFolder, "StdFiles");
  DctFolder = folderIn(DocFolder, "Dictionaries");
}
