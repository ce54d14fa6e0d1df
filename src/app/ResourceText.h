#pragma once
// The whole text of one file of the program's resources folder, read on
// first use and kept for the rest of the run.  A failed read is not tried
// again: the text then stays empty.
#include <string>

class ResourceText {
public:
  explicit ResourceText(std::string fileName) : fileName_(std::move(fileName)) {}

  const std::string& Text();
  bool Loaded() const { return loaded_; }
  // Forgets the kept text, so that the next use reads the file again.
  void Reset();

  // The two texts the program keeps: "Rovirurer.std" and "Francais.dct".
  static ResourceText& RovirurerStd();
  static ResourceText& FrancaisDct();

private:
  std::string fileName_;
  std::string permaText_;
  bool loaded_ = false;
};

// The text of the resource "Rovirurer.std", read once.
std::string Rovirurer();
