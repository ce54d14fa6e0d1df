/*
 * Loads a resource file's text on the first call of Text and answers from memory afterwards.
 */
#include "app/ResourceText.h"

#include "platform/AppFolders.h"
#include "platform/FolderItem.h"
#include "platform/TextInputStream.h"

const std::string& ResourceText::Text() {
  if (loaded_) return permaText_;
  // Set before the attempt, so each early return below also counts as loaded and leaves the text
  // empty until Reset.
  loaded_ = true;
  FolderItem folder = AppFolders::ResourcesFolder();
  if (folder.IsNull() || !folder.IsFolder()) return permaText_;
  FolderItem file = folder.Child(fileName_);
  if (file.IsNull() || !file.Exists() || file.IsFolder()) return permaText_;
  TextInputStream in = TextInputStream::Open(file);
  if (in.IsOpen()) {
    permaText_ = in.ReadAll();
    in.Close();
  }
  return permaText_;
}

// A reference obtained earlier from Text sees its string emptied here.
void ResourceText::Reset() {
  permaText_.clear();
  loaded_ = false;
}

ResourceText& ResourceText::RovirurerStd() {
  static ResourceText text("Rovirurer.std");
  return text;
}

ResourceText& ResourceText::FrancaisDct() {
  static ResourceText text("Francais.dct");
  return text;
}

std::string Rovirurer() { return ResourceText::RovirurerStd().Text(); }
