/*
 * Sets up the folders the program works in, keeps one preference in a text file and lists the
 * available dictionaries. InitFolders must run first, because the other methods build on appfolder
 * and DctFolder.
 */
#include "app/Application.h"

#include "app/CaseFold.h"
#include "platform/AppFolders.h"
#include "platform/TextInputStream.h"
#include "platform/TextOutputStream.h"

void Application::InitFolders() {
  appfolder = AppFolders::ProgramFolder();
  resfolder = AppFolders::ResourcesFolder();
  FolderItem documents = AppFolders::DocumentsFolder();
  // A new user's home may have no documents folder yet.
  if (!documents.IsNull() && !documents.Exists()) documents.CreateAsFolder();
  // A null parent gives a null child, so without a documents folder DocFolder, StdFolder and
  // DctFolder all come out null. Each parent must be made before its children.
  auto folderIn = [](const FolderItem& parent, const char* name) {
    FolderItem f = parent.IsNull() ? FolderItem() : parent.Child(name);
    if (!f.IsNull() && !f.Exists()) f.CreateAsFolder();
    return f;
  };
  DocFolder = folderIn(documents, "Tessaline");
  StdFolder = folderIn(DocFolder, "StdFiles");
  DctFolder = folderIn(DocFolder, "Dictionaries");
}

void Application::LirePreferences() {
  FolderItem file = appfolder.Child("Preferences.txt");
  TextInputStream in = TextInputStream::Open(file);
  if (!in) {
    drapresol = false;
    return;
  }
  while (!in.Eof()) {
    const std::string line = in.ReadLine();
    // The last character decides: "drapresol = 1" gives true, another ending false. With several
    // such lines the last one counts, and a file with none leaves the value unchanged.
    if (line.size() >= 9 && EqualsNoCase(line.substr(0, 9), "drapresol")) drapresol = line.back() == '1';
  }
  in.Close();
}

bool Application::SavePreferences() {
  FolderItem file = appfolder.Child("Preferences.txt");
  if (file.IsNull()) return false;
  TextOutputStream out = TextOutputStream::Create(file);
  if (!out) return false;
  out.WriteLine(drapresol ? "drapresol = 1" : "drapresol = 0");
  return out.Close();
}

std::vector<std::string> Application::DicoDispo() const {
  std::vector<std::string> names = {"Francais", "English", "PortuguesBr"};
  const std::int64_t n = DctFolder.Count();
  for (std::int64_t i = 0; i < n; ++i) {
    const std::string name = DctFolder.Item(i).Name();
    // The length check keeps size() - 4 from wrapping around on names shorter than the extension.
    if (name.size() >= 4 && EqualsNoCase(name.substr(name.size() - 4), ".dct"))
      names.push_back(name.substr(0, name.size() - 4));
  }
  return names;
}
