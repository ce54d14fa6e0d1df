#pragma once
// Outcome of reading or writing an XML document.
#include <string>

enum class XmlStatus {
  Ok,
  Malformed,   // the text was read but is not well-formed XML
  Unreadable,  // the file is missing, a folder, or cannot be read
  Unwritable,  // the file cannot be created or written
};

struct XmlResult {
  XmlStatus status = XmlStatus::Ok;
  std::string message;  // empty when Ok; otherwise says what went wrong

  bool Ok() const { return status == XmlStatus::Ok; }
  explicit operator bool() const { return Ok(); }
};
