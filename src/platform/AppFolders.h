#pragma once
// Where the program finds its files.
//
// Documents: $ANIMVORLAS_DOCUMENTS, else $XDG_DOCUMENTS_DIR, else
// $HOME/Documents; null when none of them is set.
// Program and resources: $ANIMVORLAS_HOME and $ANIMVORLAS_HOME/resources
// when set; otherwise the executable's folder and its "resources" folder,
// falling back to the source tree's resources when that one is missing.
#include "platform/FolderItem.h"

class AppFolders {
 public:
  static FolderItem DocumentsFolder();
  static FolderItem ProgramFolder();
  static FolderItem ResourcesFolder();
};
