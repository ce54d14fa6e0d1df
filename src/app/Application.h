#pragma once
// The application object: for now only the program's folders, which the
// dictionary and the standard-shape reader look into.
#include <memory>

#include "platform/FolderItem.h"

class Application {
public:
  FolderItem appfolder;  // the folder that holds the program
  FolderItem DocFolder;  // "Tessaline" in the user's documents folder
  FolderItem StdFolder;  // its "StdFiles": standard-shape files
  FolderItem DctFolder;  // its "Dictionaries": dictionary files

  // Sets the four folders, creating the three under the documents folder
  // when missing.  Without a documents folder they stay null, and the
  // files looked for in them count as missing.
  void InitFolders();
};

// The one application object.
inline std::unique_ptr<Application> App;
