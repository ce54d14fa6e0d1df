#include "operations/Ouvrir.h"

#include <exception>
#include <optional>

#include "app/AppWindow.h"
#include "app/Configuration.h"
#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "app/XmlNames.h"
#include "document/WindContent.h"
#include "geometry/BasicPoint.h"
#include "geometry/BiBPoint.h"
#include "model/DocumentRead.h"
#include "model/ObjectsList.h"
#include "model/Shape.h"
#include "render/Couleur.h"
#include "platform/NumberText.h"
#include "platform/Platform.h"
#include "platform/XmlNodeList.h"

namespace {

// The current document, the language and the configuration as they were,
// put back unless the reading succeeded.
class Keep {
public:
  explicit Keep(WindContent* doc) : doc_(doc) {
    if (Globals::Config) {
      langue_ = Globals::Config->Langue;
      menu_ = Globals::Config->Menu;
    }
  }
  ~Keep() {
    Globals::CurrentContent = doc_;
    if (done_ || !Globals::Config) return;
    Globals::Config->SetLangue(langue_);
    Globals::Config->setMenu(menu_);
  }
  Keep(const Keep&) = delete;
  Keep& operator=(const Keep&) = delete;
  void Done() { done_ = true; }

private:
  WindContent* doc_;
  std::string langue_;
  std::string menu_;
  bool done_ = false;
};

// The axes and nothing else, no background picture.
bool Holdsnothing(WindContent& doc) {
  if (!doc.FEFile.empty() || !doc.GetRepere()) return false;
  for (std::int64_t i = 0; i < doc.TheObjects.count(); ++i) {
    Shape* s = doc.TheObjects.item(i);
    if (s && !s->IsKindOf(ShapeKind::Repere)) return false;
  }
  return true;
}

// Back to the document as it was before a refused reading.
void RestoreEmpty(WindContent& doc, const XmlDocument& copy, const FolderItem& file,
                  const Color* background) {
  try {
    const XmlElement root = copy.DocumentElement();
    doc.ChargerPrefs(root, file);
    doc.ChargerObjets(root);
  } catch (const std::exception&) {
    // The copy was written by this program; should it fail, an empty
    // document is still sound.
    doc.removeall();
  }
  if (background && Globals::wnd && Globals::wnd->BackColor.value != background->value) Globals::wnd->Switchcolors();
}

}  // namespace

Ouvrir::Ouvrir(const FolderItem& file) {
  OpId = OperationCode::Ouvrir;
  WindContent* doc = Globals::CurrentContent;
  // Without a document there is nothing to open into.
  if (!doc) {
    Refuse("MsgNovalidFile");
    return;
  }
  doc->CurrentOperation = this;
  XmlDocument xml;
  if (!xml.LoadFile(file)) {
    Refuse("MsgNovalidFile");
    return;
  }
  if (xml.ChildCount() == 0 || xml.Child(0).Type() != XmlNodeType::Element || xml.Child(0).Name() != "KW") {
    Refuse("Nofkwfile");
    return;
  }
  // The messages are those of the dictionary before the document's.
  const std::string invalid = Dictionnaires::Lookup("MsgNovalidFile");
  parsed_ = std::move(xml);
  FkwTitle = file.Name();
  FKW = parsed_->Child(0).AsElement();
  // A document holding nothing but the axes is cheap to write and to
  // read back: it is read into directly, and restored from that copy when
  // the file is refused, instead of reading the file twice.
  std::optional<XmlDocument> empty;
  if (Holdsnothing(*doc)) empty = doc->MakeXML();
  // The window's colour before reading, to put back on a refusal.
  const Color keptBack = Globals::wnd ? Globals::wnd->BackColor : Color();
  const Color* background = Globals::wnd ? &keptBack : nullptr;
  {
    Keep keep(doc);
    try {
      if (Globals::Config) {
        Globals::Config->SetLangue(FKW.GetAttribute(XmlName("Langage")));
        Globals::Config->setMenu(FKW.GetAttribute(XmlName("Config")));
      }
      if (empty) {
        // Read straight in: a refusal puts back the few settings it had.
        doc->ChargerPrefs(FKW, file);
        doc->ChargerObjets(FKW);
      } else {
        // Read first into a document of its own: a file refused halfway
        // leaves the current one whole.
        {
          WindContent trial;
          trial.CurrentOperation = this;
          Globals::CurrentContent = &trial;
          trial.ChargerPrefs(FKW, file);
          trial.ChargerObjets(FKW);
          Globals::CurrentContent = doc;
        }
        doc->ChargerPrefs(FKW, file);
        doc->ChargerObjets(FKW);
      }
      keep.Done();
    } catch (const std::exception& e) {
      Globals::CurrentContent = doc;
      Refusal = invalid;
      Reason = e.what();
      if (empty) RestoreEmpty(*doc, *empty, file, background);
    }
  }
  // The parsed file is as large as the document it held; once read,
  // nothing looks at it again, though the open stays the document's
  // current operation until the next one.
  FKW = XmlElement();
  parsed_.reset();
  if (!Refusal.empty()) {
    Platform::Current().MsgBox(Refusal);
    return;
  }
  doc->ShareMacros();
  doc->Currentfile = file;
  doc->CurrentfileUpToDate = true;
  doc->CurrentOperation = nullptr;
  if (Globals::wnd) Globals::wnd->refreshtitle();
  Opened = true;
  Finished = true;
}

Ouvrir::~Ouvrir() {
  if (WindContent* doc = Globals::CurrentContent; doc && doc->CurrentOperation == this) doc->CurrentOperation = nullptr;
}

void Ouvrir::Refuse(const std::string& key) {
  Refusal = Dictionnaires::Lookup(key);
  Platform::Current().MsgBox(Refusal);
}

std::string Ouvrir::GetName() { return Dictionnaires::Lookup("Ouvrir"); }

void Ouvrir::RedoOperation(const XmlElement& record) {
  WindContent* doc = Globals::CurrentContent;
  if (!doc || record.IsNull()) return;
  for (std::int64_t i = 0; i < record.ChildCount(); ++i) {
    const XmlNode c = record.Child(i);
    if (c.Type() != XmlNodeType::Element) continue;
    doc->TheObjects.XMLLoadObjects(c.AsElement());
    break;
  }
  doc->TheObjects.updateids();
}

void Ouvrir::ChargerBoundingBox(const XmlElement& element) {
  WindContent* doc = Globals::CurrentContent;
  if (!doc) return;
  doc->BB.reset();
  const XmlElement box = docread::First(element, XmlName("BoundingBox"));
  if (box.IsNull()) return;
  XmlNodeList coords = box.Xql("Coord");
  // One corner alone makes no box.
  if (coords.Length() < 2) return;
  auto corner = [&coords](std::int64_t i) {
    const XmlNode c = coords.Item(i);
    return BasicPoint(Val(c.GetAttribute("X")), Val(c.GetAttribute("Y")));
  };
  doc->BB = BiBPoint(corner(0), corner(1));
}
