/*
 * Holds one record per declared file kind, in a table that lives for the whole run. Initialize
 * fills it from a constant list, the accessors pick a record by its index, and TypeName tries the
 * records in declaration order. Callers get bare pointers, while the table keeps ownership.
 */
#include "app/FileKWTypes.h"

#include <array>
#include <memory>

namespace {

// Indexes both rows and records, so a new kind goes before kKinds with its row at the same
// position; otherwise an accessor returns another kind's record.
enum Kind { kSave, kMacr, kHist, kEps, kStd, kImage, kRtf, kPdf, kHtm, kKinds };

struct Declared {
  std::array<std::unique_ptr<FileType>, kKinds> records;
  // Points into records without owning; being non-empty also marks the table as built.
  std::vector<const FileType*> all;
};

Declared& Types() {
  static Declared d;
  return d;
}

// Null before Initialize and after Reset.
const FileType* Record(Kind k) { return Types().records[k].get(); }

}  // namespace

namespace FileKWTypes {

void Initialize() {
  struct Row {
    const char *name, *extensions, *type, *creator, *mime;
    bool imported;
    const char *conformsTo, *uti;
  };
  // "????" is no particular creator; "MSWD" and "prvw" are those of an
  // outside word processor and of the system's document viewer.
  static const Row rows[kKinds] = {
      {"SAVE", ".fkw", "FKW", "VRNK", "application/xml", false, "", ""},
      {"MACR", ".xmkw", "MKW", "VRNK", "application/xml", true, "", ""},
      {"HIST", ".hkw", "HKW", "VRNK", "application/xml", true, "", ""},
      {"EPS", "eps", "EPS", "VRNK", "text", true, "", ""},
      {"STD", ".std", "", "VRNK", "application/xml", true, "", ""},
      {"jpegType", "jpg;jpeg", "JPEG", "VRNK", "", true, "", ""},
      {"application/rtf", "rtf", "TEXT", "MSWD", "text", true, "public.text", "public.rtf"},
      {"application/pdf", ".pdf", "PDF ", "prvw", "", true, "public.data, public.composite-content",
       "com.adobe.pdf"},
      {"text/html", ".htm;.html", "", "????", "", true, "", "public.html"},
  };
  Declared& d = Types();
  // Built once: records handed out stay valid.
  if (!d.all.empty()) return;
  for (int k = 0; k < kKinds; ++k) {
    const Row& r = rows[k];
    auto t = std::make_unique<FileType>();
    t->Name = r.name;
    t->Extensions = r.extensions;
    t->MacType = r.type;
    t->MacCreator = r.creator;
    t->MIMEType = r.mime;
    t->Imported = r.imported;
    t->ConformsTo = r.conformsTo;
    t->UTI = r.uti;
    // Taken before the move below empties t; the record itself stays where it is, so the pointer
    // holds.
    d.all.push_back(t.get());
    d.records[k] = std::move(t);
  }
}

// Emptying the list lets Initialize build again; pointers handed out earlier dangle from here on.
void Reset() {
  Declared& d = Types();
  d.all.clear();
  for (auto& r : d.records) r.reset();
}

const FileType* SAVE() { return Record(kSave); }
const FileType* MACR() { return Record(kMacr); }
const FileType* HIST() { return Record(kHist); }
const FileType* EPS() { return Record(kEps); }
const FileType* STD() { return Record(kStd); }
const FileType* Image() { return Record(kImage); }
const FileType* Rtf() { return Record(kRtf); }
const FileType* Pdf() { return Record(kPdf); }
const FileType* HTM() { return Record(kHtm); }

const std::vector<const FileType*>& All() { return Types().all; }

std::string TypeName(const FolderItem& file) {
  const std::string name = file.Name();
  for (const FileType* t : All())
    if (t->Matches(name)) return t->Name;
  return {};
}

}  // namespace FileKWTypes
