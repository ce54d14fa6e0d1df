// The figure document file: its top level, the reading of the preferences
// and units, and saving.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <unordered_set>

#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/Dictionnaires.h"
#include "app/FileKWTypes.h"
#include "app/Globals.h"
#include "app/XmlNames.h"
#include "document/WindContent.h"
#include "macros/Macro.h"
#include "model/DragReadings.h"
#include "model/PlanIndex.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "platform/AppFolders.h"
#include "platform/NumberText.h"
#include "platform/Picture.h"
#include "platform/PixmapShape.h"
#include "platform/Platform.h"
#include "platform/TextOutputStream.h"
#include "platform/XmlNodeList.h"
#include "render/CustomCanvas1.h"
#include "shapes/Arc.h"
#include "shapes/Droite.h"
#include "shapes/Repere.h"
#include "model/DocumentRead.h"

namespace {



// The dictionary's text for key with its first blank made "_".
std::string PrefName(const char* key) {
  std::string name = XmlName(key);
  const auto blank = name.find(' ');
  if (blank != std::string::npos) name[blank] = '_';
  return name;
}

XmlElement FirstNamed(const XmlNode& e, const std::string& name) {
  XmlNodeList l = e.Xql(name);
  return l.Length() > 0 ? l.Item(0).AsElement() : XmlElement();
}

bool WindowIsBlack() { return Globals::wnd && Globals::wnd->BackColor.value == 0x000000u; }

// Writes the file through a stream, which puts it in place once whole, so
// that a failed save leaves the former file; what failed, or None.
template <class Write>
FileFault WriteBeside(const FolderItem& file, Write&& write) {
  TextOutputStream out = TextOutputStream::Create(file);
  if (!out.IsOpen()) return out.Fault();
  write(out);
  return out.Close() ? FileFault::None : out.Fault();
}

}  // namespace

// --- Writing

std::optional<XmlDocument> WindContent::MakeXML() {
  const LocalTime now = Now();
  XmlDocument doc;
  XmlElement root = doc.CreateElement("KW");
  doc.AppendChild(root);
  root.SetAttribute("Creation_Date", std::to_string(now.day) + "/" + std::to_string(now.month) + "/" +
                                         std::to_string(now.year));
  const FolderItem home = AppFolders::DocumentsFolder().Parent();
  root.SetAttribute("Creator", home.IsNull() ? std::string() : home.Name());
  const Configuration* config = Globals::Config.get();
  root.SetAttribute(XmlName("Langage"), config ? config->Langue : std::string());
  root.SetAttribute(XmlName("Config"), config ? config->Menu : std::string());
  root.SetAttribute("Plans", "1");
  if (WindowIsBlack()) root.SetAttribute("BkCol", "noir");
  if (SHUA) root.SetAttribute("SHUA", SHUA->id);
  if (SHUL) {
    root.SetAttribute("SHUL", SHUL->id);
    root.SetAttribute("IcotUL", IcotUL);
  }
  auto flag = [](bool b) { return b ? "1" : "0"; };
  root.SetAttribute(PrefName("PrefsPolyg"), flag(PolygPointes));
  root.SetAttribute(PrefName("PrefsTrace"), flag(config && config->Trace));
  root.SetAttribute(PrefName("PrefsFleches"), flag(PolygFleches));
  root.SetAttribute(PrefName("PrefsBiface"), flag(config && config->stdbiface));
  root.SetAttribute("Area", (config && config->Area != 0) ? "1" : "0");
  root.SetAttribute("NbrDec", ndec);

  if (!FEFile.empty()) {
    XmlElement fond = doc.CreateElement("FondEcran");
    fond.SetAttribute("File", FEFile);
    fond.SetAttribute("Align", FEAlign);
    root.AppendChild(fond);
  }

  // The document's own macros: those its file carried and those its
  // shapes' records name.
  XmlElement macros = doc.CreateElement("Macros");
  for (std::int64_t i = 0; i < TheMacros.count(); ++i) {
    Macro* m = TheMacros.item(i);
    if (!m || m->Histo.IsNull()) continue;
    XmlElement copy = doc.ImportNode(m->Histo, true).AsElement();
    m->ToXML(doc, copy);
    macros.AppendChild(copy);
  }
  if (macros.ChildCount() > 0) root.AppendChild(macros);

  Repere* axes = GetRepere();
  if (!axes) {
    Platform::Current().MsgBox(Dictionnaires::Lookup("Absence de repère"));
    return std::nullopt;
  }
  XmlElement objects = doc.CreateElement(XmlName("Objects"));
  if (XmlElement e = axes->XMLPutInContainer(doc); !e.IsNull()) objects.AppendChild(e);
  TheObjects.unselectAll();
  // The planes numbered among the elements written, as the reading numbers
  // them: the axes' first, then those of the objects written at the top.
  const std::vector<Shape*> top = WrittenAtTop();
  std::unordered_set<std::int64_t> written;
  written.reserve(top.size());
  for (const Shape* s : top) written.insert(s->id);
  planindex::Map position;
  position.reserve(plans.size());
  for (std::size_t i = 0; i < plans.size(); ++i)
    if (i == 0 || written.count(plans[i])) position.emplace(plans[i], static_cast<std::int64_t>(position.size()));
  const planindex::Scope planScope(position);
  for (Shape* s : top) {
    const std::int64_t* p = position.find(s->id);
    s->plan = p ? *p : -1;
    if (XmlElement e = s->XMLPutInContainer(doc); !e.IsNull()) objects.AppendChild(e);
  }
  root.AppendChild(objects);
  // The grid comes last, so that a file without one ends with its objects.
  if (TheGrid) root.AppendChild(TheGrid->XMLPutInContainer(doc));
  return doc;
}

// --- Reading

void WindContent::ChargerPrefs(const XmlElement& root, const FolderItem& file) {
  removeall();
  // Units and background belong to the file read: one that names none
  // has none, whatever the document showed before.
  UA = UL = 1.0;
  IcotUL = -1;
  FEFile.clear();
  FEAlign.clear();
  ndec = docread::IntOr0(root, "NbrDec");
  if (ndec == 0) ndec = 2;
  if (root.GetAttribute("BkCol") == "noir" && Globals::wnd &&
      Globals::wnd->BackColor.value == 0xFFFFFFu)
    Globals::wnd->Switchcolors();
  setpolygpointes(docread::IntOr0(root, PrefName("PrefsPolyg")));
  // A file that does not say keeps the trace setting as it is.
  if (root.HasAttribute(PrefName("PrefsTrace"))) {
    const std::int64_t trace = docread::IntOr0(root, PrefName("PrefsTrace"));
    if (Globals::wnd)
      Globals::wnd->settrace(trace);
    else if (Globals::Config)
      Globals::Config->Trace = trace == 1;
  }
  setfleches(docread::IntOr0(root, PrefName("PrefsFleches")));
  if (Globals::Config) Globals::Config->Area = docread::RealOr0(root, "Area");

  // The macros the file carries are the document's own, read before its
  // shapes, whose records name them.
  TheMacros = MacrosList();
  TheMacros.XMLLoadMacros(root);

  // The background picture belongs to the document shown.
  if (Globals::can) Globals::can->Pix.reset();
  XmlElement fond = FirstNamed(root, "FondEcran");
  if (fond.IsNull()) return;
  FEFile = fond.GetAttribute("File");
  FEAlign = fond.GetAttribute("Align");
  // The picture is a file beside the document: a name that leads
  // elsewhere, or a file that is no picture, gives none.
  const bool plain = !FEFile.empty() && FEFile != "." && FEFile != ".." && FEFile.find('/') == std::string::npos &&
                     FEFile.find('\\') == std::string::npos;
  if (!plain || file.IsNull() || !Globals::can) return;
  const FolderItem item = FolderItem(file.FsPath().parent_path() / FEFile);
  std::shared_ptr<Picture> picture = Platform::Current().LoadPicture(item.FsPath().string());
  if (!picture) return;
  auto pix = std::make_unique<PixmapShape>(std::move(picture));
  // At the scale the shown axes were read with; axes made otherwise keep
  // the picture at its own size.
  const Repere* axes = Globals::can->Rep;
  pix->Scale(axes && axes->echelle > 0 ? axes->echelle : 1);
  Globals::can->Pix = std::move(pix);
}

void WindContent::ChargerObjets(const XmlElement& root) {
  drag::ForgetReadings();
  TheObjects.SetId(-1);
  TheObjects.XMLLoadObjects(root);
  TheObjects.updateids();
  NoteStepOrder();
  // An angle's mark is known as one only once its ends' constructions are
  // read: its measure then takes the place of a mark's, past it.
  for (std::int64_t i = 0; i < TheObjects.count(); ++i)
    if (auto* arc = dynamic_cast<Arc*>(TheObjects.item(i)); arc && arc->MarksAngle()) arc->updatelab();

  // A unit naming no shape of the document, or a side that is no straight
  // side of it, leaves that unit unset.
  if (const std::int64_t a = docread::IntOr0(root, "SHUA"); a != 0) {
    if (Shape* s = TheObjects.GetShape(a)) {
      SHUA = s;
      UA = s->aire();
    }
  }
  const std::int64_t l = docread::IntOr0(root, "SHUL");
  if (l == 0) return;
  Shape* s = TheObjects.GetShape(l);
  if (!s) return;
  if (s->IsKindOf(ShapeKind::Droite)) {
    SHUL = s;
    UL = static_cast<Droite*>(s)->longueur();
  } else if (s->IsKindOf(ShapeKind::Polygon)) {
    const std::int64_t k = docread::IntOr0(root, "IcotUL");
    std::unique_ptr<Shape> side = (k >= 0 && k < s->npts) ? s->GetSide(k) : nullptr;
    if (!side || !side->IsKindOf(ShapeKind::Droite)) return;
    SHUL = s;
    IcotUL = k;
    UL = static_cast<Droite*>(side.get())->longueur();
  } else {
    SHUL = s;
  }
}

void WindContent::ShareMacros() {
  if (!App || !App->TheMacros) return;
  for (std::int64_t i = 0; i < TheMacros.count(); ++i) App->TheMacros->AddMac(TheMacros.Shared(i));
}

// --- Saving

FileFault WindContent::WriteWhole(const FolderItem& file, const std::string& text) {
  return WriteBeside(file, [&](TextOutputStream& out) { out.Write(text); });
}

bool WindContent::Save() {
  // A document without file (its save-as dialog was cancelled) writes
  // nothing and stays marked as it is.
  if (Currentfile.IsNull()) return false;
  try {
    std::optional<XmlDocument> doc = MakeXML();
    if (!doc) return false;
    // The text goes to the file as it is made, never whole in memory.
    if (const FileFault fault = WriteBeside(Currentfile, [&](TextOutputStream& out) { doc->WriteTo(out); });
        fault != FileFault::None) {
      Platform::Current().MsgBox(Dictionnaires::SaveFailure(fault));
      return false;
    }
  } catch (const NotANumberError&) {
    Platform::Current().MsgBox(Dictionnaires::Lookup("ErrorOnSave") + " " + Dictionnaires::Lookup("Nonumber"));
    return false;
  } catch (const std::exception&) {
    // A figure its writers cannot write: said, and the former file stays.
    Platform::Current().MsgBox(Dictionnaires::Lookup("ErrorOnSave"));
    return false;
  }
  TheObjects.unselectAll();
  CurrentfileUpToDate = true;
  modified = false;
  CurrentOperation = nullptr;
  return true;
}

void WindContent::SaveAs() {
  std::vector<FileTypeFilter> types;
  if (const FileType* t = FileKWTypes::SAVE()) {
    // The pupil reads what the files hold, not the type's code.
    FileTypeFilter f{"Figure", {}};
    for (const std::string& x : t->ExtensionList()) f.extensions.push_back(x.size() && x[0] == '.' ? x.substr(1) : x);
    types.push_back(f);
  } else {
    types.push_back(FileTypeFilter{"Figure", {"fkw"}});
  }
  const std::string proposed = Globals::wnd ? Globals::wnd->SaveAsProposal() : std::string();
  std::optional<std::string> chosen = Platform::Current().SaveFileDialog("", proposed, types);
  if (!chosen || chosen->empty()) return;
  FolderItem item{std::filesystem::path(*chosen)};
  std::string name = item.Name();
  if (name.empty()) return;
  // A name has an extension when a "." follows its first character.
  if (name.find('.', 1) == std::string::npos) name += ".fkw";
  const FolderItem former = Currentfile;
  Currentfile = item.Parent().IsNull() ? FolderItem(std::filesystem::path(name)) : item.Parent().Child(name);
  // A save that failed leaves the document with the file it had.
  if (!Save()) Currentfile = former;
}

void WindContent::PreSave() { PreSave(false); }

int WindContent::SaveQuestion(bool cancellable) {
  // One question wherever a changed figure is left.
  std::vector<std::string> buttons{Dictionnaires::Lookup("Save"), Dictionnaires::Lookup("DontSave")};
  if (cancellable) buttons.push_back(Dictionnaires::Lookup("Cancel"));
  const int answer = Platform::Current().Ask(Dictionnaires::Lookup("MsgSaveChanges"), "", buttons, 3);
  return answer == 0 || answer == 1 || !cancellable ? answer : 2;
}

bool WindContent::PreSave(bool cancellable) {
  if (Currentfile.IsNull() || (App && App->CurrentJeu)) return true;
  const int answer = SaveQuestion(cancellable);
  if (answer == 2) return false;
  if (answer == 0) {
    // A save that wrote nothing keeps the document marked modified, and
    // the pupil on it when the leaving can wait.
    if (!Save()) return !cancellable;
  }
  modified = false;
  return true;
}
