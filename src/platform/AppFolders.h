#pragma once
// Where the program finds its files.
//
// Documents: $ANIMVORLAS_DOCUMENTS, else $XDG_DOCUMENTS_DIR, else
// $HOME/Documents; null when none of them is set.
// Program and resources: $ANIMVORLAS_HOME and $ANIMVORLAS_HOME/resources
// when set; otherwise the executable's folder and its "resources" folder,
// falling back to the source tree's resources when that one is missing.
// Runtime: the user's private folder for the program's socket and lock,
// $XDG_RUNTIME_DIR/animvorlas (when that variable holds an absolute path),
// else animvorlas-<uid> in the temporary folder.  It is made with mode 0700
// when missing, and taken only when it is a real folder (no link) of the
// user's own that nobody else may enter, so that no other user can reach
// what lies in it.  When the name is taken otherwise, the same name with
// "-2", "-3", ... up to "-16" is tried in turn, the same way; null when
// none will do.
#include "platform/FolderItem.h"

class AppFolders {
 public:
  static FolderItem DocumentsFolder();
  static FolderItem ProgramFolder();
  static FolderItem ResourcesFolder();
  static FolderItem RuntimeFolder();
  // How many names RuntimeFolder tries.
  static constexpr int kRuntimeNames = 16;
};
