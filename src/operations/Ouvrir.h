#pragma once
// The opening of a document; while a document is read it is the document's
// current operation.  A file that cannot be read as a figure is refused
// with a message and the document keeps what it had.
#include <optional>
#include <string>

#include "operations/OperationCodes.h"
#include "operations/Operation.h"
#include "platform/FolderItem.h"
#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"

class WindContent;

class Ouvrir : public Operation {
public:
  // The operation the history recreates: no file, nothing read.
  Ouvrir() { OpId = OperationCode::Ouvrir; }
  // Opens the file into the current document.
  explicit Ouvrir(const FolderItem& file);
  ~Ouvrir() override;

  // The root element of the opened file while it is read, and the
  // file's name.
  XmlElement FKW;
  std::string FkwTitle;
  // True once the file's content is the document's.
  bool Opened = false;
  // The message shown when the file was refused; empty otherwise.
  std::string Refusal;
  // What in the file could not be read, for the log; not shown.
  std::string Reason;

  std::string GetName() override;
  // Adds the shapes of a history record's first child to the document.
  void RedoOperation(const XmlElement& record) override;
  // The document's bounding box from an element's "BoundingBox".
  void ChargerBoundingBox(const XmlElement& element);

private:
  void Refuse(const std::string& key);
  // Reads the file into a scratch document made current meanwhile; a
  // refusal raises.
  void ReadTrial(const FolderItem& file, WindContent* doc);
  std::optional<XmlDocument> parsed_;
};
