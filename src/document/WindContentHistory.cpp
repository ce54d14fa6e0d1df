// The history of operations: the operations of its records, its files,
// undo and redo.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <ctime>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/Configuration.h"
#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "app/XmlNames.h"
#include "document/OperationFactory.h"
#include "document/WindContent.h"
#include "macros/Macro.h"
#include "macros/MacrosList.h"
#include "model/DocumentRead.h"
#include "model/DragReadings.h"
#include "model/Shape.h"
#include "operations/Operation.h"
#include "operations/OperationCodes.h"
#include "operations/RecordForms.h"
#include "platform/NumberText.h"
#include "platform/Platform.h"
#include "render/CustomCanvas1.h"

namespace {

// The groups held through a replay (ObjectsList::HoldGroups).
class GroupsHeld {
public:
  explicit GroupsHeld(ObjectsList& list) : list_(list) { list_.HoldGroups(); }
  ~GroupsHeld() { list_.ReleaseGroups(); }
  GroupsHeld(const GroupsHeld&) = delete;
  GroupsHeld& operator=(const GroupsHeld&) = delete;

private:
  ObjectsList& list_;
};

std::int64_t Code(const XmlElement& record) {
  const double v = std::trunc(Val(record.GetAttribute("OpId")));
  if (!std::isfinite(v) || std::fabs(v) > 9.0e15) return 0;
  return static_cast<std::int64_t>(v);
}

XmlElement FirstChildElement(const XmlElement& e) {
  for (std::int64_t i = 0; i < e.ChildCount(); ++i) {
    const XmlNode n = e.Child(i);
    if (n.Type() == XmlNodeType::Element) return n.AsElement();
  }
  return XmlElement();
}

// "2" marks an undone record that a later operation left behind: it stays in
// the log, undone, but redo never takes it again.
bool Undone(const XmlElement& record) {
  const auto v = Val(record.GetAttribute("Undone"));
  return v == 1 || v == 2;
}

bool Abandoned(const XmlElement& record) { return Val(record.GetAttribute("Undone")) == 2; }

bool SameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// A name read from a record or a page that is to name a file of a folder:
// nothing that leads out of the folder.
bool PlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

// No animation runs and no operation is at work.
bool MouseFree() {
  if (Globals::wnd) return Globals::wnd->mousedispo();
  if (Globals::dret) return false;
  const WindContent* doc = Globals::CurrentContent;
  return !doc || !doc->CurrentOperation || doc->CurrentOperation->Finished;
}

}  // namespace

// --- Recording

XmlDocument& WindContent::HistoryDocument() {
  if (!Oplist) Oplist.emplace();
  if (Histo.IsNull()) {
    XmlElement root = Oplist->DocumentElement();
    if (root.IsNull()) {
      root = Oplist->CreateElement("Historique");
      Oplist->AppendChild(root);
    }
    Histo = Oplist->CreateElement("Histo");
    Histo.AppendChild(Oplist->CreateElement("Entete"));
    root.AppendChild(Histo);
  }
  return *Oplist;
}

void WindContent::RecordOperation(Operation& op) { Record(op, false); }

std::int64_t WindContent::RecordSoFar(Operation& op) { return Record(op, true); }

std::int64_t WindContent::Record(Operation& op, bool keep) {
  drag::ForgetReadings();
  // Whatever happens, what the operation named belongs to this work only.
  struct Forget {
    HistoryEntry& e;
    bool keep;
    ~Forget() {
      if (!keep) e.Clear();
    }
  } forget{op.Entry, keep};
  if (!ForHisto()) return 0;
  // Each step ends on the list a reading of the document makes, without
  // the held points the next construction would tidy away at a moment of
  // its own: the places the record and the later ones name are those its
  // replays find.
  Optimize();
  XmlDocument& history = HistoryDocument();
  // A dictionary whose word is no XML name leaves the key.
  XmlElement record = history.CreateElement(XmlName("Operation"));
  if (record.IsNull()) record = history.CreateElement("Operation");
  record.SetAttribute(XmlName("Numero"), TotalOperation + 1);
  record.SetAttribute(XmlName("Type"), op.GetName());
  record.SetAttribute("OpId", op.OpId);
  if (XmlElement own = op.ToXml(history); !own.IsNull()) record.AppendChild(own);
  if (keep)
    op.Entry.CopyInto(*this, history, record);
  else
    op.Entry.WriteInto(*this, history, record);
  if (keep) {
    soFarPlans_ = stepPlans_;
    soFarGroups_ = stepGroups_;
  }
  RecordOrder(record);
  // The undone records above the current one cannot be redone after this.
  for (std::int64_t n = CurrentOp + 1; n < Histo.ChildCount(); ++n)
    if (XmlElement r = HistoRecord(n); !r.IsNull() && Undone(r)) r.SetAttribute("Undone", "2");
  Histo.AppendChild(record);
  ++TotalOperation;
  CurrentOp = Histo.ChildCount() - 1;
  return TotalOperation;
}

bool WindContent::DropRecord(std::int64_t n, bool undo) {
  const std::int64_t last = Histo.IsNull() ? 0 : Histo.ChildCount() - 1;
  XmlElement record = HistoRecord(last);
  if (n <= 0 || last <= 0 || CurrentOp != last || record.IsNull() || Undone(record) || TotalOperation != n ||
      Val(record.GetAttribute(XmlName("Numero"))) != n)
    return false;
  if (undo)
    UndoLastOperation();
  else {
    stepPlans_ = soFarPlans_;
    stepGroups_ = soFarGroups_;
  }
  Histo.RemoveChild(record);
  --TotalOperation;
  CurrentOp = Histo.ChildCount() - 1;
  while (CurrentOp > 0) {
    XmlElement below = HistoRecord(CurrentOp);
    if (below.IsNull() || !Undone(below)) break;
    --CurrentOp;
  }
  return true;
}

bool WindContent::ReloadReads(const XmlElement& container, const std::unordered_set<std::int64_t>& leaving) {
  // The copy is this document as its list writes it, read back; the canvas
  // must not take the copy's axes, nor the settings its readings.
  struct Keep {
    WindContent* doc = Globals::CurrentContent;
    CustomCanvas1* can = Globals::can;
    std::int64_t label = Globals::Etiquette;
    std::string stdfile = Globals::Config ? Globals::Config->stdfile : std::string();
    ~Keep() {
      Globals::CurrentContent = doc;
      Globals::can = can;
      Globals::Etiquette = label;
      // Reading the shape tables again may raise, which a destructor must
      // not pass on: the name is put back first, the tables keep what
      // they hold.
      if (Globals::Config && Globals::Config->stdfile != stdfile) {
        try {
          Globals::Config->SetStdFile(stdfile);
        } catch (...) {
        }
      }
    }
  } keep;
  // The list written through a list of its own, which leaves the
  // document's list as it is.
  const auto write = [](const ObjectsList& from, XmlDocument& to, const std::unordered_set<std::int64_t>& skip) {
    ObjectsList all(false);
    for (std::int64_t i = 0; i < from.count(); ++i)
      if (Shape* s = from.item(i); !s || !skip.count(s->id)) all.AddObject(s);
    return all.XMLPutInContainer(to);
  };
  try {
    XmlDocument copy;
    XmlElement root = copy.CreateElement("KW");
    copy.AppendChild(root);
    Globals::CurrentContent = this;
    root.AppendChild(write(TheObjects, copy, {}));
    WindContent trial;
    trial.isaundoredo = isaundoredo;
    Globals::CurrentContent = &trial;
    Globals::can = nullptr;
    trial.TheObjects.SetId(-1);
    trial.TheObjects.XMLLoadObjects(root);
    trial.TheObjects.updateids();
    // The leaving shapes go from the copy as the step deletes them: a shape
    // that stays may name one (a copy its source, a macro's finals its
    // initials), which the container brings back.
    if (!leaving.empty()) records::DeleteShapes(leaving, trial.TheObjects);
    trial.TheObjects.XMLReloadObjects(container);
    // A record read into links that do not hold writes no more.
    XmlDocument back;
    write(trial.TheObjects, back, {});
  } catch (const std::exception&) {
    return false;
  }
  if (!leaving.empty() && replaying_ > 0) triedAfterDrop_ = container;
  return true;
}

// --- The operations of the records

Operation* WindContent::CreerOperation(const XmlElement& record) {
  const std::int64_t code = Code(record);
  if (code == OperationCode::MacroStep) {
    const std::string name = FirstChildElement(record).GetAttribute("Name");
    MacrosList* known = App ? App->TheMacros.get() : nullptr;
    if (known && known->GetMacro(name)) return nullptr;
    const std::string fileName = name + ".xmkw";
    try {
      if (!known || App->MacFolder.IsNull() || !PlainFileName(fileName)) throw std::runtime_error("no macro file");
      const FolderItem file = App->MacFolder.Child(fileName);
      XmlDocument doc;
      if (!doc.LoadFile(file)) throw std::runtime_error("unreadable macro file");
      known->AddMac(std::make_shared<Macro>(doc));
    } catch (const std::exception&) {
      Platform::Current().MsgBox("Macro " + fileName + " introuvable");
    }
    return nullptr;
  }
  std::unique_ptr<Operation> made = OperationFactory::Make(code, record);
  if (!made) return nullptr;
  // A new operation is no redone one.
  curoper = nullptr;
  Operation* op = made.get();
  keptOperations_.push_back(std::move(made));
  if (code == OperationCode::Ouvrir) CurrentOperation = op;
  return op;
}

// --- History files

WindContent::LocalTime WindContent::Now() const {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return LocalTime{tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900, tm.tm_hour, tm.tm_min};
}

FolderItem WindContent::GetFolderHisto(const std::string& path) {
  FolderItem folder = App ? App->DocFolder : FolderItem();
  FileFault why = FileFault::NoFolder;
  auto fail = [&why] {
    Platform::Current().MsgBox(Dictionnaires::SaveFailure(why));
    return FolderItem();
  };
  if (folder.IsNull()) return fail();
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(start, end - start);
    start = end + 1;
    if (part.empty()) continue;
    if (!PlainFileName(part)) {
      why = FileFault::Other;
      return fail();
    }
    FolderItem child = folder.Child(part);
    if (!child.CreateAsFolder(why)) return fail();
    folder = child;
  }
  return folder;
}

void WindContent::CreateHisto() {
  const LocalTime now = Now();
  const FolderItem day = GetFolderHisto("Historiques/" + std::to_string(now.day) + "-" + std::to_string(now.month) +
                                        "-" + std::to_string(now.year));
  if (day.IsNull()) return;
  std::string base;
  if (!Currentfile.IsNull()) {
    base = Currentfile.Name();
    base = base.substr(0, base.find('.'));
  } else {
    base = Dictionnaires::Lookup("Figure") + "-" + std::to_string(id) + " " + std::to_string(now.hour) + "-" +
           std::to_string(now.minute);
  }
  for (char& c : base)
    if (c == '/' || c == '\\') c = '-';
  // An earlier history of the same name stays: this one takes the next
  // free name.
  std::string name = base + ".hkw";
  for (int n = 2; day.Child(name).Exists(); ++n) name = base + " " + std::to_string(n) + ".hkw";
  TitreHisto = name;
  FiHisto = day.Child(name);
}

void WindContent::SaveHisto() {
  if (TotalOperation == 1) CreateHisto();
  if (FiHisto.IsNull() || TotalOperation <= 1 || !Oplist) return;
  if (const FileFault fault = WriteWhole(FiHisto, Oplist->ToString()); fault != FileFault::None)
    Platform::Current().MsgBox(Dictionnaires::SaveFailure(fault));
}

FolderItem WindContent::Dossier(const std::string& name, std::string& folderName) {
  if (!App) return FolderItem();
  if (SameText(name, App->Name)) return App->appfolder;
  folderName = name.substr(0, name.find('_'));
  // A page name never leads out of the program's folder.
  if (!PlainFileName(folderName)) return FolderItem();
  return App->appfolder.Child(folderName);
}

// --- Undo and redo

XmlElement WindContent::HistoRecord(std::int64_t position) const {
  if (Histo.IsNull() || position < 0 || position >= Histo.ChildCount()) return XmlElement();
  const XmlNode n = Histo.Child(position);
  return n.Type() == XmlNodeType::Element ? n.AsElement() : XmlElement();
}

void WindContent::ReleaseReplayed() {
  // Not from inside a replay, whose operation may be running; nor while an
  // animation runs, which may tick on one made earlier.
  if (replaying_ > 0 || Globals::dret) return;
  std::erase_if(keptOperations_, [this](const std::unique_ptr<Operation>& o) {
    return o.get() != CurrentOperation && o.get() != curoper;
  });
}

void WindContent::UndoLastOperation() {
  drag::ForgetReadings();
  triedAfterDrop_ = XmlElement();
  if (CurrentOp <= 0) return;
  ReleaseReplayed();
  const Replaying replay(replaying_);
  XmlElement record = HistoRecord(CurrentOp);
  if (record.IsNull()) return;
  isaundoredo = true;
  record.SetAttribute("Undone", "1");
  Operation* op = CreerOperation(record);
  CurrentfileUpToDate = false;
  // A record without operation (a macro step, a code of no class) has
  // nothing to replay: it is passed over.
  const std::uint64_t refusals = records::Refusals();
  {
    const GroupsHeld held(TheObjects);
    if (op) op->UndoOperation(record);
    Optimize();
  }
  // A refused record leaves the document as it was, groups and order too.
  if (records::Refusals() == refusals) RestoreOrder(record, "Before");
  else NoteStepOrder();
  --CurrentOp;
  while (CurrentOp > 0) {
    XmlElement below = HistoRecord(CurrentOp);
    if (below.IsNull() || !Undone(below)) break;
    --CurrentOp;
  }
  // An animation the replay started clears the flag when it ends.
  if (MouseFree()) isaundoredo = false;
}

void WindContent::RedoLastOperation() {
  drag::ForgetReadings();
  triedAfterDrop_ = XmlElement();
  std::int64_t next = CurrentOp + 1;
  while (!HistoRecord(next).IsNull() && Abandoned(HistoRecord(next))) ++next;
  XmlElement record = HistoRecord(next);
  if (record.IsNull()) return;
  ReleaseReplayed();
  const Replaying replay(replaying_);
  isaundoredo = true;
  CurrentOp = next;
  record.SetAttribute("Undone", "0");
  CurrentfileUpToDate = false;
  Operation* op = CreerOperation(record);
  curoper = op;
  const std::uint64_t refusals = records::Refusals();
  {
    const GroupsHeld held(TheObjects);
    if (op) op->RedoOperation(record);
    Optimize();
  }
  if (records::Refusals() == refusals) RestoreOrder(record, "After");
  else NoteStepOrder();
  if (MouseFree()) isaundoredo = false;
}

// --- The drawing order of the steps

namespace {

std::string IdsText(const std::vector<std::int64_t>& ids) {
  std::string out;
  for (const std::int64_t id : ids) {
    if (!out.empty()) out += ' ';
    out += std::to_string(id);
  }
  return out;
}

// The whole numbers of a list of them; none when one is no whole number.
std::optional<std::vector<std::int64_t>> IdsOf(std::string_view text) {
  std::vector<std::int64_t> ids;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    const double v = Val(text.substr(at, end - at));
    if (!std::isfinite(v) || v != std::trunc(v) || std::fabs(v) > 9.0e15) return std::nullopt;
    ids.push_back(static_cast<std::int64_t>(v));
    at = end + 1;
  }
  return ids;
}

// The entries of a that b holds too, in a's order.
std::vector<std::int64_t> Common(const std::vector<std::int64_t>& a, const std::vector<std::int64_t>& b) {
  const std::unordered_set<std::int64_t> in(b.begin(), b.end());
  std::vector<std::int64_t> out;
  for (const std::int64_t id : a)
    if (in.count(id)) out.push_back(id);
  return out;
}

}  // namespace

void WindContent::NoteStepOrder() {
  stepPlans_ = plans;
  stepGroups_ = GroupsNow();
  stepPlansKnown_ = true;
}

WindContent::GroupIds WindContent::GroupsNow() const {
  GroupIds out;
  for (const auto& g : std::as_const(TheObjects).Groupes()) {
    out.emplace_back();
    if (g)
      for (std::int64_t i = 0; i < g->count(); ++i)
        if (const Shape* s = g->item(i)) out.back().push_back(s->id);
  }
  return out;
}

void WindContent::RecordOrder(XmlElement& record) {
  // Shapes the step made or took out aside, a step that changed the order
  // of the others: the two orders, which the undo and the redo give back
  // whatever the operation's own replay leaves.
  if (stepPlansKnown_ && Common(stepPlans_, plans) != Common(plans, stepPlans_)) {
    XmlElement order = HistoryDocument().CreateElement("DrawingOrder");
    order.SetAttribute("Before", IdsText(stepPlans_));
    order.SetAttribute("After", IdsText(plans));
    record.AppendChild(order);
  }
  if (GroupIds now = GroupsNow(); stepPlansKnown_ && now != stepGroups_) {
    XmlElement groups = HistoryDocument().CreateElement("Groups");
    for (const auto& [which, list] : {std::pair{"Before", &stepGroups_}, std::pair{"After", &now}}) {
      XmlElement side = HistoryDocument().CreateElement(which);
      for (const std::vector<std::int64_t>& g : *list) {
        XmlElement e = HistoryDocument().CreateElement("Group");
        e.SetAttribute("Ids", IdsText(g));
        side.AppendChild(e);
      }
      groups.AppendChild(side);
    }
    record.AppendChild(groups);
  }
  NoteStepOrder();
}

void WindContent::RestoreGroups(const XmlElement& record, const char* which) {
  const XmlElement side = record.FirstElement("Groups").FirstElement(which);
  if (side.IsNull()) return;
  std::vector<std::vector<Shape*>> wanted;
  for (XmlNode c = side.FirstChild(); !c.IsNull(); c = c.NextSibling()) {
    if (c.Type() != XmlNodeType::Element) continue;
    const std::optional<std::vector<std::int64_t>> ids = IdsOf(c.AsElement().AttributeView("Ids"));
    // A record that does not read leaves the groups as the replay left them.
    if (!ids || wanted.size() >= static_cast<std::size_t>(docread::kMaxGroups)) return;
    wanted.emplace_back();
    for (const std::int64_t id : *ids)
      if (Shape* s = TheObjects.GetShape(id)) wanted.back().push_back(s);
  }
  auto& groups = TheObjects.Groupes();
  for (const auto& g : groups)
    if (g)
      for (std::int64_t i = 0; i < g->count(); ++i)
        if (Shape* s = g->item(i)) s->IDGroupe = -1;
  groups.clear();
  // Each group as recorded: a vertex the tidying left in its shape's group
  // stays there, which a later merge of the group moves with it.
  for (std::size_t n = 0; n < wanted.size(); ++n) {
    groups.push_back(std::make_unique<ObjectsList>());
    for (Shape* s : wanted[n]) {
      s->IDGroupe = static_cast<std::int64_t>(n);
      groups.back()->AddObject(s);
    }
  }
}

void WindContent::PutBackOrder(const std::vector<std::int64_t>& order) {
  std::vector<std::int64_t> now = Common(order, plans);
  const std::unordered_set<std::int64_t> named(now.begin(), now.end());
  for (const std::int64_t id : plans)
    if (!named.count(id)) now.push_back(id);
  if (now != plans) {
    plans = std::move(now);
    UpdatePlans();
  }
}

void WindContent::RestoreOrder(const XmlElement& record, const char* which) {
  const XmlElement order = record.FirstElement("DrawingOrder");
  const std::optional<std::vector<std::int64_t>> ids =
      order.IsNull() ? std::nullopt : IdsOf(order.AttributeView(which));
  if (ids) PutBackOrder(*ids);
  RestoreGroups(record, which);
  NoteStepOrder();
}

XmlElement WindContent::OpToCancel() {
  if (MacroCreation) return XmlElement();
  std::int64_t n = CurrentOp;
  while (n > 0) {
    XmlElement r = HistoRecord(n);
    if (r.IsNull() || !Undone(r)) break;
    --n;
  }
  if (n <= 0) return XmlElement();
  return HistoRecord(n);
}
