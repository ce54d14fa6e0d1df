/*
 * Loads a macro from its XML history, keeps its lists of initial, final and intermediate objects
 * in order, and writes them back to XML or to a file. Each list is three parallel vectors
 * (identifier, family, form) matched by index, and the kind number 0, 1 or 2 picks the list in
 * reading and writing alike. Saving builds a separate document from the current content's history,
 * puts the lists in it, asks for a path and then writes. Copying writes the macro's own history
 * instead. The replay methods of the class use the same lists to decide what each step does.
 */
#include "macros/Macro.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

#include "app/Application.h"
#include "app/AppWindow.h"
#include "app/Dictionnaires.h"
#include "app/FileKWTypes.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "macros/MacrosList.h"
#include "model/DocumentRead.h"
#include "model/ObjectsList.h"
#include "platform/FileType.h"
#include "platform/NumberText.h"
#include "platform/Platform.h"
#include "platform/XmlNodeList.h"

namespace {

using docread::IntOr0;

// Gives a null element when nothing matches, which the callers test with IsNull.
XmlElement FirstNamed(const XmlNode& e, std::string_view name) {
  XmlNodeList l = e.Xql(name);
  return l.Length() > 0 ? l.Item(0).AsElement() : XmlElement();
}

const char* ListName(std::int64_t kind) {
  switch (kind) {
  case 0: return "Initial";
  case 1: return "Final";
  default: return "Interm";
  }
}

// The position of the first occurrence of "part" in text, letter case
// ignored; npos.
std::size_t FindNoCase(const std::string& text, const std::string& part) {
  auto it = std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
    // The casts matter: std::tolower is undefined for a negative char, which a byte of a non-ASCII
    // file name can be.
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
  return it == text.end() ? std::string::npos : static_cast<std::size_t>(it - text.begin());
}

}  // namespace

// MacExe runs ComputeObject for the steps whose operation code is listed here. A listed code that
// has no case in ExeOper, such as 16 or 35, computes no position there.
Macro::Macro() : codesoper{0, 1, 14, 16, 19, 28, 35, 37, 39, 24, 25, 26, 27, 43, 45, 46} {}

// Delegates to the default constructor so that a macro read from a document has its operation
// codes too.
Macro::Macro(const XmlDocument& doc) : Macro() {
  Histo = doc.DocumentElement();
  if (Histo.IsNull()) throw std::invalid_argument("a macro document without root element");
  holder_ = doc;
  Caption = Histo.GetAttribute("Name");
  Description = FirstNamed(Histo, "Description");
  if (!Description.IsNull()) {
    const XmlNode text = Description.FirstChild();
    if (!text.IsNull()) Expli = text.Value();
  }
  struct Lists {
    std::vector<std::int64_t>* ob;
    std::vector<std::int64_t>* fa;
    std::vector<std::int64_t>* fo;
  };
  // The rows follow the numbering of ListName: initial, final, intermediate.
  const Lists lists[3] = {{&ObInit, &FaInit, &FoInit}, {&ObFinal, &FaFinal, &FoFinal}, {&ObInterm, &FaInterm, &FoInterm}};
  for (std::int64_t kind = 0; kind < 3; ++kind) {
    const XmlElement list = FirstNamed(Histo, ListName(kind));
    if (list.IsNull()) continue;
    const Lists& l = lists[kind];
    for (std::int64_t i = 0; i < list.ChildCount(); ++i) {
      const XmlNode c = list.Child(i);
      if (c.Type() != XmlNodeType::Element) continue;
      // The three vectors grow together, one entry per element, which keeps their indexes aligned.
      // The element's name is not checked.
      l.ob->push_back(IntOr0(c, "Id"));
      l.fa->push_back(IntOr0(c, "Fa"));
      l.fo->push_back(IntOr0(c, "Fo"));
    }
  }
}

XmlElement Macro::ToMac(XmlDocument& doc, std::int64_t kind) const {
  const std::vector<std::int64_t>& ob = kind == 0 ? ObInit : kind == 1 ? ObFinal : ObInterm;
  const std::vector<std::int64_t>& fa = kind == 0 ? FaInit : kind == 1 ? FaFinal : FaInterm;
  const std::vector<std::int64_t>& fo = kind == 0 ? FoInit : kind == 1 ? FoFinal : FoInterm;
  const std::string name = ListName(kind);
  XmlElement list = doc.CreateElement(name);
  for (std::size_t i = 0; i < ob.size(); ++i) {
    XmlElement o = doc.CreateElement("Obj" + name);
    o.SetAttribute("Id", ob[i]);
    // A family or form vector shorter than the identifiers is padded with 0 in the output.
    o.SetAttribute("Fa", i < fa.size() ? fa[i] : 0);
    o.SetAttribute("Fo", i < fo.size() ? fo[i] : 0);
    list.AppendChild(o);
  }
  return list;
}

void Macro::ToXML(XmlDocument& doc, XmlElement& element) const {
  // The element may be a copy of what the macro was read from, which holds
  // the lists already: each is written once, in the place of the first
  // one, so that a document saved again and again keeps its size.
  for (std::int64_t kind = 0; kind < 3; ++kind) {
    const std::string name = ListName(kind);
    XmlElement fresh = ToMac(doc, kind);
    XmlElement first;
    // Going backwards, each earlier match replaces the later one, which is removed. With lists at
    // 2 and 5, first is 5, then 5 is removed and first ends as 2. Removing a later child does not
    // shift the indexes still to visit.
    for (std::int64_t i = element.ChildCount() - 1; i >= 0; --i) {
      XmlElement c = element.Child(i).AsElement();
      if (c.IsNull() || c.Name() != name) continue;
      if (!first.IsNull()) element.RemoveChild(first);
      first = c;
    }
    if (first.IsNull()) {
      element.AppendChild(fresh);
    } else {
      // The old list marks the place, so it can be removed only after the insertion.
      element.InsertBefore(fresh, first);
      element.RemoveChild(first);
    }
  }
}

bool Macro::IsInit(std::int64_t id) const { return std::find(ObInit.begin(), ObInit.end(), id) != ObInit.end(); }
bool Macro::IsInterm(std::int64_t id) const {
  return std::find(ObInterm.begin(), ObInterm.end(), id) != ObInterm.end();
}
bool Macro::IsFinal(std::int64_t id) const { return std::find(ObFinal.begin(), ObFinal.end(), id) != ObFinal.end(); }

// --- Recording and saving

void Macro::Elaguer() {
  WindContent* doc = Globals::CurrentContent;
  if (Histo.IsNull() || !doc) return;
  // Backwards, because a removal shifts the children after it.
  for (std::int64_t i = Histo.ChildCount() - 1; i >= 0; --i) {
    const XmlNode record = Histo.Child(i);
    if (record.Type() != XmlNodeType::Element) continue;
    const XmlNode first = record.FirstChild();
    if (first.IsNull() || first.Type() != XmlNodeType::Element) continue;
    // A record is judged by its first child alone: it goes when the current document has no shape
    // of that identifier.
    if (!doc->TheObjects.GetShape(IntOr0(first, "Id"))) Histo.RemoveChild(record);
  }
}

void Macro::Trier() {
  auto sort = [](std::vector<std::int64_t>& ob, std::vector<std::int64_t>& fa, std::vector<std::int64_t>& fo) {
    std::vector<std::size_t> order(ob.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts indexes, not values, so that one order serves all three vectors: identifiers 7, 3, 5
    // give the order 1, 2, 0. Equal identifiers keep their relative order.
    std::stable_sort(order.begin(), order.end(), [&ob](std::size_t a, std::size_t b) { return ob[a] < ob[b]; });
    auto apply = [&order](std::vector<std::int64_t>& v) {
      // A vector of another length cannot follow the order and is left as it is.
      if (v.size() != order.size()) return;
      std::vector<std::int64_t> sorted;
      sorted.reserve(v.size());
      for (std::size_t i : order) sorted.push_back(v[i]);
      v = std::move(sorted);
    };
    apply(fa);
    apply(fo);
    apply(ob);
  };
  sort(ObInit, FaInit, FoInit);
  sort(ObInterm, FaInterm, FoInterm);
  sort(ObFinal, FaFinal, FoFinal);
}

XmlElement Macro::DescriptionToMac(XmlDocument& doc) const {
  XmlElement d = doc.CreateElement("Description");
  d.AppendChild(doc.CreateTextNode(Expli));
  return d;
}

// On success sets Caption from the file name and chosen to the path to write; a cancelled dialog
// changes neither. "Foo.XMKW" gives the caption "Foo" and keeps its path, while "Foo" gives the
// same caption and gets ".xmkw" added.
bool Macro::ChooseFile(std::string& chosen) {
  std::vector<FileTypeFilter> filter;
  if (const FileType* t = FileKWTypes::MACR()) filter.push_back({t->Name, t->ExtensionList()});
  const std::string start = (App && !App->MacFolder.IsNull()) ? App->MacFolder.FsPath().string() + "/" : std::string();
  const std::optional<std::string> path =
      Platform::Current().SaveFileDialog(Dictionnaires::Lookup("SaveMacro"), start, filter);
  if (!path || path->empty()) return false;
  const std::filesystem::path p(*path);
  const std::string name = p.filename().string();
  const std::size_t at = FindNoCase(name, ".xmkw");
  if (at != std::string::npos) {
    Caption = name.substr(0, at);
    chosen = *path;
  } else {
    Caption = name;
    chosen = *path + ".xmkw";
  }
  return true;
}

namespace {

// Tells the user about a failure itself, so callers need only pass the result on.
bool WriteMacroFile(const XmlDocument& doc, const std::string& path) {
  const XmlResult r = doc.SaveXml(std::filesystem::path(path));
  if (r) return true;
  Platform::Current().MsgBox(Dictionnaires::Lookup("ErrorOnSave") + " " + std::filesystem::path(path).filename().string() +
                             " " + Dictionnaires::FaultText(r.fault));
  return false;
}

}  // namespace

bool Macro::SaveFileMacro() {
  WindContent* doc = Globals::CurrentContent;
  // A macro without final objects is not saved.
  if (ObFinal.empty() || !doc || !doc->Oplist) return false;
  doc->CurrentOperation = nullptr;
  if (Globals::wnd) Globals::wnd->refreshtitle();
  const XmlElement history = doc->Oplist->DocumentElement();
  if (history.IsNull()) return false;
  // The file is made from a copy: the history stays as it was, whatever
  // the dialog's answer, and a second save writes the same file.
  XmlDocument file;
  // A deep import: the nodes must belong to the new document before they can be attached to it.
  XmlElement root = file.ImportNode(history, true).AsElement();
  file.AppendChild(root);
  const WindContent::LocalTime now = doc->Now();
  root.SetAttribute("Creation_Date",
                    std::to_string(now.day) + "/" + std::to_string(now.month) + "/" + std::to_string(now.year));
  ToXML(file, root);
  std::string path;
  if (!ChooseFile(path)) return false;
  // Must come after ChooseFile, which sets Caption.
  root.SetAttribute("Name", Caption);
  if (!Expli.empty()) root.AppendChild(DescriptionToMac(file));
  if (!WriteMacroFile(file, path)) return false;
  // The macro keeps its own text: the shapes it built name its records.
  if (App && App->TheMacros) {
    // The lock gives null when no shared_ptr owns this macro; the file is then written but the
    // macro is not added to the list.
    if (std::shared_ptr<Macro> self = weak_from_this().lock()) App->TheMacros->AddMac(std::move(self));
  }
  return true;
}

// Exports Histo as it stands, without passing through ToXML; a macro that has no history has
// nothing to export.
bool Macro::CopyMacroToFile() {
  if (Histo.IsNull()) return false;
  std::string path;
  if (!ChooseFile(path)) return false;
  XmlDocument file;
  file.AppendChild(file.ImportNode(Histo, true));
  return WriteMacroFile(file, path);
}
