/*
 * Splits a semicolon-separated extension list and tests file names against it. The test parses the
 * list afresh on each call, so a change to Extensions takes effect at once.
 */
#include "platform/FileType.h"

namespace {
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

std::vector<std::string> FileType::ExtensionList() const {
  std::vector<std::string> out;
  std::size_t start = 0;
  // The last field sets end to size(), so start becomes size() + 1 and ends the loop.
  while (start <= Extensions.size()) {
    std::size_t end = Extensions.find(';', start);
    if (end == std::string::npos) end = Extensions.size();
    std::string ext = Extensions.substr(start, end - start);
    while (!ext.empty() && ext.front() == ' ') ext.erase(ext.begin());
    while (!ext.empty() && ext.back() == ' ') ext.pop_back();
    if (!ext.empty() && ext.front() == '.') ext.erase(ext.begin());
    if (!ext.empty()) out.push_back(ext);
    start = end + 1;
  }
  return out;
}

bool FileType::Matches(std::string_view fileName) const {
  for (const std::string& ext : ExtensionList()) {
    // The name needs one character more than the extension, for the dot: ".txt" alone still
    // matches "txt".
    if (fileName.size() <= ext.size()) continue;
    const std::size_t dot = fileName.size() - ext.size() - 1;
    if (fileName[dot] != '.') continue;
    bool same = true;
    for (std::size_t i = 0; i < ext.size() && same; ++i) same = Lower(fileName[dot + 1 + i]) == Lower(ext[i]);
    if (same) return true;
  }
  return false;
}
