#include "platform/XmlDocument.h"

#include <initializer_list>
#include <iterator>
#include <system_error>

#include "platform/FolderItem.h"
#include "platform/PlainFile.h"
#include "platform/TextOutputStream.h"
#include "platform/XmlTree.h"

namespace {

// Joins message parts (one append each; "a" + b trips a false warning).
std::string Join(std::initializer_list<std::string_view> parts) {
  std::string s;
  for (auto p : parts) s += p;
  return s;
}

XmlResult Fail(XmlStatus s, std::string message) { return XmlResult{s, std::move(message)}; }


XmlNodeData* NewDocument() { return &(new XmlArena)->document; }

}  // namespace

XmlDocument::XmlDocument() : XmlNode(NewDocument()) {}

// A moved-from document has no node; it takes a fresh one when loaded.
XmlResult XmlDocument::LoadXml(const std::string& text) {
  if (!data_) *this = XmlDocument();
  return XmlTree::Parse(text, false, *data_);
}

XmlResult XmlDocument::LoadFile(const std::filesystem::path& path) {
  const std::string shown = Join({"\"", path.string(), "\""});
  std::string text;
  switch (path.empty() ? FileKind::Missing : ReadPlainFile(path, text)) {
    case FileKind::Plain: break;
    case FileKind::Missing: return Fail(XmlStatus::Unreadable, Join({"file ", shown, " not found"}));
    case FileKind::Folder: return Fail(XmlStatus::Unreadable, Join({shown, " is a folder"}));
    case FileKind::Odd: return Fail(XmlStatus::Unreadable, Join({shown, " is not a plain file"}));
    case FileKind::Unreadable: return Fail(XmlStatus::Unreadable, Join({"cannot read ", shown}));
  }

  if (!data_) *this = XmlDocument();
  XmlResult r = XmlTree::ParseFile(text, path, *data_);
  if (!r) r.message = Join({shown, ", ", r.message});
  return r;
}

XmlResult XmlDocument::LoadFile(const FolderItem& file) {
  if (file.IsNull()) return Fail(XmlStatus::Unreadable, "no file");
  return LoadFile(file.FsPath());
}

XmlElement XmlDocument::DocumentElement() const {
  if (!data_) return XmlElement();
  for (XmlNodeData* c = data_->first; c; c = c->next) {
    if (c->type == XmlNodeType::Element) return XmlTree::WrapElement(c);
  }
  return XmlElement();
}

namespace {

// Where a document makes its nodes; a moved-from one makes them in an
// arena of their own.
XmlArena& ArenaOf(XmlNodeData* document) { return document ? *document->arena : *new XmlArena; }

}  // namespace

XmlElement XmlDocument::CreateElement(std::string_view name) const {
  // A name the arena holds was checked when stored.  Writers make their
  // elements in the same order every time: the tag that followed the last
  // one made is tried first.
  const XmlName* stored = nullptr;
  if (data_) {
    stored = data_->arena->NextTag(name);
    if (!stored) stored = data_->arena->KnownName(name);
  }
  if (!stored && !XmlTree::IsName(name)) return XmlElement();
  XmlArena& arena = ArenaOf(data_);
  if (!stored) stored = arena.StoreName(name);
  arena.Made(stored);
  XmlNodeData* p = arena.NewNode(XmlNodeType::Element);
  p->name = stored;
  return XmlTree::WrapElement(p);
}

XmlNode XmlDocument::CreateTextNode(const std::string& text) const {
  XmlArena& arena = ArenaOf(data_);
  XmlNodeData* p = arena.NewNode(XmlNodeType::Text);
  arena.SetText(*p, text, XmlEscape::Text);
  return XmlTree::Wrap(p);
}

XmlNode XmlDocument::CreateComment(const std::string& text) const {
  if (!XmlTree::IsCommentText(text)) return XmlNode();
  XmlArena& arena = ArenaOf(data_);
  XmlNodeData* p = arena.NewNode(XmlNodeType::Comment);
  arena.SetText(*p, text, XmlEscape::None);
  return XmlTree::Wrap(p);
}

XmlNode XmlDocument::ImportNode(const XmlNode& node, bool deep) const {
  const XmlNodeData* src = XmlTree::Data(node);
  if (!src || src->type == XmlNodeType::Document) return XmlNode();
  return XmlTree::Wrap(XmlTree::Copy(ArenaOf(data_), *src, deep));
}

std::string XmlDocument::ToString() const { return XmlNode::ToString(); }

XmlResult XmlDocument::SaveXml(const std::filesystem::path& path) const {
  if (path.empty()) return XmlResult{XmlStatus::Unwritable, "no file", FileFault::Other};
  if (IsNull()) return XmlResult{XmlStatus::Unwritable, "no document", FileFault::Other};
  // The stream writes beside the file and puts it in place once whole: a
  // failed save leaves the former file as it was.
  TextOutputStream out = TextOutputStream::Create(path);
  if (out.IsOpen()) {
    WriteTo(out);
    if (out.Close()) return {};
  }
  return XmlResult{XmlStatus::Unwritable, out.Error(), out.Fault()};
}

XmlResult XmlDocument::SaveXml(const FolderItem& file) const {
  if (file.IsNull()) return Fail(XmlStatus::Unwritable, "no file");
  return SaveXml(file.FsPath());
}
