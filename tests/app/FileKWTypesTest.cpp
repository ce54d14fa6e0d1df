/*
 * Checks the table of file types: the record behind each accessor, the order in which All lists
 * them, and how a file name leads to a type name through its extension. The first and last tests
 * use the table without filling it themselves, so it must be filled before their bodies run; the
 * middle one empties it with Reset to see what callers then get.
 */
#include "app/FileKWTypes.h"

#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace {

class FileKWTypesTest : public TestWorld {};

TEST_F(FileKWTypesTest, NineDeclarationsInOrder) {
  struct Row {
    // Kept as a function, not a record, so that the loop can call it twice and compare the
    // addresses.
    const FileType* (*accessor)();
    const char *name, *extensions, *type, *creator, *mime;
    bool imported;
    const char *conformsTo, *uti;
  };
  // Rows stand in the order of All, since row i is compared with All()[i] by address.
  const Row rows[] = {
      {FileKWTypes::SAVE, "SAVE", ".fkw", "FKW", "VRNK", "application/xml", false, "", ""},
      {FileKWTypes::MACR, "MACR", ".xmkw", "MKW", "VRNK", "application/xml", true, "", ""},
      {FileKWTypes::HIST, "HIST", ".hkw", "HKW", "VRNK", "application/xml", true, "", ""},
      {FileKWTypes::EPS, "EPS", "eps", "EPS", "VRNK", "text", true, "", ""},
      {FileKWTypes::STD, "STD", ".std", "", "VRNK", "application/xml", true, "", ""},
      {FileKWTypes::Image, "jpegType", "jpg;jpeg", "JPEG", "VRNK", "", true, "", ""},
      {FileKWTypes::Rtf, "application/rtf", "rtf", "TEXT", "MSWD", "text", true, "public.text", "public.rtf"},
      {FileKWTypes::Pdf, "application/pdf", ".pdf", "PDF ", "prvw", "", true,
       "public.data, public.composite-content", "com.adobe.pdf"},
      {FileKWTypes::HTM, "text/html", ".htm;.html", "", "????", "", true, "", "public.html"},
  };
  // An assertion that stops the test, because the loop indexes All up to 8 and would read past the
  // end of a shorter table.
  ASSERT_EQ(FileKWTypes::All().size(), 9u);
  for (std::size_t i = 0; i < 9; ++i) {
    const Row& r = rows[i];
    const FileType* t = r.accessor();
    ASSERT_NE(t, nullptr) << r.name;
    EXPECT_EQ(t, FileKWTypes::All()[i]) << r.name;
    EXPECT_EQ(t, r.accessor()) << "the same record every time";
    EXPECT_EQ(t->Name, r.name);
    EXPECT_EQ(t->Extensions, r.extensions) << r.name;
    EXPECT_EQ(t->MacType, r.type) << r.name;
    EXPECT_EQ(t->MacCreator, r.creator) << r.name;
    EXPECT_EQ(t->MIMEType, r.mime) << r.name;
    EXPECT_EQ(t->Imported, r.imported) << r.name;
    EXPECT_EQ(t->ConformsTo, r.conformsTo) << r.name;
    EXPECT_EQ(t->UTI, r.uti) << r.name;
  }
  // A second start-up hands out the same records.
  const FileType* save = FileKWTypes::SAVE();
  // Initialising a filled table must neither replace the records, which callers may hold by
  // pointer, nor append to them: nine stay nine.
  FileKWTypes::Initialize();
  EXPECT_EQ(FileKWTypes::SAVE(), save);
  EXPECT_EQ(FileKWTypes::All().size(), 9u);
}

TEST_F(FileKWTypesTest, NoneBeforeInitialize) {
  FileKWTypes::Reset();
  EXPECT_EQ(FileKWTypes::SAVE(), nullptr);
  EXPECT_EQ(FileKWTypes::HTM(), nullptr);
  EXPECT_TRUE(FileKWTypes::All().empty());
  // With no types registered, even a .fkw name gives an empty type name.
  EXPECT_EQ(FileKWTypes::TypeName(FolderItem("/tmp/a.fkw")), "");
}

TEST_F(FileKWTypesTest, TypeByExtension) {
  // Letter case is ignored and only the last extension counts: a.b.fkw is SAVE, but
  // Triangle.fkw.bak has no type. The dot is required in the file name, so Trianglefkw and fkw
  // match nothing, while Figure.eps matches although its type declares eps without a dot.
  const std::pair<const char*, const char*> cases[] = {
      {"Triangle.fkw", "SAVE"},    {"TRIANGLE.FKW", "SAVE"},     {"a.b.fkw", "SAVE"},
      {"Macro.xmkw", "MACR"},      {"Jour.hkw", "HIST"},         {"Figure.eps", "EPS"},
      {"Rovirurer.std", "STD"},    {"Photo.jpg", "jpegType"},    {"Photo.JPEG", "jpegType"},
      {"Note.rtf", "application/rtf"}, {"Livre.pdf", "application/pdf"},
      {"Page.htm", "text/html"},   {"Page.html", "text/html"},
      {"Triangle.fkw.bak", ""},    {"Trianglefkw", ""},          {"fkw", ""},
      {"Image.png", ""},           {"Triangle.fk", ""},
  };
  for (const auto& [name, type] : cases)
    EXPECT_EQ(FileKWTypes::TypeName(FolderItem(testworld::DocumentsFolder() / name)), type) << name;
}

}  // namespace
