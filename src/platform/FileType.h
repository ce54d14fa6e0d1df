#pragma once
// A kind of file declared to the platform: the name by which the platform
// reports a file of this kind, its extensions (several separated by ";",
// the leading dot optional), its four-character type and creator codes, its
// MIME type, whether the program only imports the declaration (declared by
// others) rather than exports it as its own, the identifiers of the more
// general types it conforms to (separated by ", ") and its own identifier.
#include <string>
#include <string_view>
#include <vector>

struct FileType {
  std::string Name;
  std::string Extensions;
  std::string MacType;
  std::string MacCreator;
  std::string MIMEType;
  bool Imported = false;
  std::string ConformsTo;
  std::string UTI;

  // The extensions without their dots, in declaration order.
  std::vector<std::string> ExtensionList() const;
  // True when the file name ends in one of the extensions (after a dot),
  // letter case ignored.
  bool Matches(std::string_view fileName) const;
};
