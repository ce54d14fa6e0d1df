#include "operations/Ouvrir.h"

#include <exception>
#include <optional>

#include "app/AppWindow.h"
#include "app/Configuration.h"
#include "app/Dictionnaire.h"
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
#include "render/CustomCanvas1.h"
#include "shapes/Repere.h"
#include "platform/NumberText.h"
#include "platform/Platform.h"
#include "platform/XmlNodeList.h"

namespace {

// Everything outside the document that reading a file changes (the
// language and its dictionary, the configuration with its colours, "Area"
// and "Trace", the next label letter, the window's background, the
// canvas's view and axes), as it was before: put back whole when the file
// is refused.
class Settings {
public:
  Settings() {
    if (Globals::Config) config_ = *Globals::Config;
    if (Dictionnaires::Dico) dico_ = *Dictionnaires::Dico;
    etiquette_ = Globals::Etiquette;
    if (Globals::wnd) back_ = Globals::wnd->BackColor;
    if (Globals::can) view_ = Globals::can->SaveView();
  }
  // The canvas gets axes back in place of formerAxes, which a document
  // read again has replaced.
  void Restore(const Repere* formerAxes, Repere* axes) const {
    if (config_ && Globals::Config) *Globals::Config = *config_;
    if (dico_ && Dictionnaires::Dico) *Dictionnaires::Dico = *dico_;
    Globals::Etiquette = etiquette_;
    if (back_ && Globals::wnd && Globals::wnd->BackColor.value != back_->value) {
      Globals::wnd->BackColor = *back_;
      Globals::wnd->Changed();
    }
    if (view_ && Globals::can) {
      CustomCanvas1::ViewState v = *view_;
      if (v.Rep == formerAxes) v.Rep = axes;
      Globals::can->RestoreView(v);
    }
  }

private:
  std::optional<Configuration> config_;
  std::optional<Dictionnaire> dico_;
  std::int64_t etiquette_ = 0;
  std::optional<Color> back_;
  std::optional<CustomCanvas1::ViewState> view_;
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

// Nothing at all, as the window's new document: no shape, not even the
// axes, and no background picture.
bool Blank(const WindContent& doc) {
  return doc.TheObjects.count() == 0 && doc.TheFigs.count() == 0 && doc.FEFile.empty();
}

// A blank document's own settings, put back with the document emptied
// when the file read straight into it is refused.
class BlankState {
public:
  explicit BlankState(const WindContent& doc)
      : ndec_(doc.ndec), pointes_(doc.PolygPointes), fleches_(doc.PolygFleches) {}
  void Restore(WindContent& doc, const FolderItem& file) const {
    // Reading a figure that holds nothing forgets what the refused file
    // left, its macros among it.
    XmlDocument none;
    XmlElement root = none.CreateElement("KW");
    none.AppendChild(root);
    try {
      doc.ChargerPrefs(root, file);
      doc.ChargerObjets(root);
    } catch (const std::exception&) {
      doc.removeall();
    }
    doc.TheFigs.RemoveAll();
    doc.KeptFigs.clear();
    doc.TheIntersecs.RemoveAll();
    doc.TheLabs.RemoveAll();
    doc.TheTransfos.RemoveAll();
    doc.KeptTransfos.clear();
    doc.ndec = ndec_;
    doc.PolygPointes = pointes_;
    doc.PolygFleches = fleches_;
    doc.FEFile.clear();
    doc.FEAlign.clear();
    doc.SHUA = doc.SHUL = nullptr;
    doc.UA = doc.UL = 1.0;
    doc.IcotUL = -1;
  }

private:
  std::int64_t ndec_;
  bool pointes_;
  bool fleches_;
};

// Back to the document as it was before a refused reading, read from its
// copy under the settings it was written with.
void RestoreEmpty(WindContent& doc, const XmlDocument& copy, const FolderItem& file, const Settings& before,
                  const Repere* formerAxes) {
  before.Restore(formerAxes, nullptr);
  try {
    const XmlElement root = copy.DocumentElement();
    doc.ChargerPrefs(root, file);
    doc.ChargerObjets(root);
  } catch (const std::exception&) {
    // The copy was written by this program; should it fail, an empty
    // document is still sound.
    doc.removeall();
  }
}

// A document that no save could keep is refused: its writer needs the
// axes first.
void RequireAxes(const WindContent& doc) {
  if (!doc.GetRepere()) throw DocumentReadError("the first object is not the axes");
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
  parsed_ = std::move(xml);
  FkwTitle = file.Name();
  FKW = parsed_->Child(0).AsElement();
  // A document holding nothing but the axes is cheap to write and to
  // read back: it is read into directly, and restored from that copy when
  // the file is refused, instead of reading the file twice.  A blank one
  // (the window's new document, which every file the program is given is
  // opened into) is read into directly as well, and emptied again.
  std::optional<BlankState> blank;
  if (Blank(*doc)) blank.emplace(*doc);
  std::optional<XmlDocument> empty;
  if (!blank && Holdsnothing(*doc)) empty = doc->MakeXML();
  const Settings before;
  const Repere* formerAxes = doc->GetRepere();
  bool refused = false;
  // What the settings the file names have to say (a language without its
  // dictionary) waits for the file to be read: a refused file leaves them
  // as they were and says one thing, its refusal.
  Platform::NoticeHold notices;
  try {
    if (Globals::Config) {
      Globals::Config->SetLangue(FKW.GetAttribute(XmlName("Langage")));
      Globals::Config->setMenu(FKW.GetAttribute(XmlName("Config")));
    }
    // Read first into a document of its own: a file refused halfway
    // leaves the current one whole.
    if (!empty && !blank) ReadTrial(file, doc);
    doc->ChargerPrefs(FKW, file);
    doc->ChargerObjets(FKW);
    RequireAxes(*doc);
  } catch (const DocumentReadError& e) {
    refused = true;
    // A reader's own message is in the document's language, as the rest
    // of the reading.
    Refusal = e.Shown().empty() ? Dictionnaires::Lookup("MsgNovalidFile") : e.Shown();
    Reason = e.what();
  } catch (const std::exception& e) {
    refused = true;
    Refusal = Dictionnaires::Lookup("MsgNovalidFile");
    Reason = e.what();
  }
  Globals::CurrentContent = doc;
  if (refused) {
    if (empty) RestoreEmpty(*doc, *empty, file, before, formerAxes);
    if (blank) blank->Restore(*doc, file);
    before.Restore(formerAxes, doc->GetRepere());
  }
  // The parsed file is as large as the document it held; once read,
  // nothing looks at it again, though the open stays the document's
  // current operation until the next one.
  FKW = XmlElement();
  parsed_.reset();
  if (refused) {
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
  notices.Release();
}

void Ouvrir::ReadTrial(const FolderItem& file, WindContent* doc) {
  // The scratch document starts the label letters afresh; the document
  // read next must find them as they were.
  const std::int64_t etiquette = Globals::Etiquette;
  {
    WindContent trial;
    // Made current until the end of the reading, also by an exception,
    // and before the scratch document and its shapes go.
    struct Current {
      WindContent* doc;
      ~Current() { Globals::CurrentContent = doc; }
    } back{doc};
    trial.CurrentOperation = this;
    Globals::CurrentContent = &trial;
    // The canvas holds the current document's axes only: the scratch
    // document installs its own, which go with it.
    if (Globals::can) Globals::can->Rep = nullptr;
    trial.ChargerPrefs(FKW, file);
    trial.ChargerObjets(FKW);
    RequireAxes(trial);
  }
  Globals::Etiquette = etiquette;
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
