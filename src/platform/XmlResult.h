#pragma once
// Outcome of reading or writing an XML document.
#include <string>

#include "platform/FileFault.h"

enum class XmlStatus {
  Ok,
  Malformed,   // the text was read but is not well-formed XML
  Unreadable,  // the file is missing, a folder, or cannot be read
  Unwritable,  // the file cannot be created or written
};

struct XmlResult {
  XmlStatus status = XmlStatus::Ok;
  std::string message;  // empty when Ok; otherwise says what went wrong
  FileFault fault = FileFault::None;  // why a file could not be written

  bool Ok() const { return status == XmlStatus::Ok; }
  explicit operator bool() const { return Ok(); }
};
