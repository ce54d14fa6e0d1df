// The label object: its constructors, copy, setters, EPS name and document
// element.
#include "render/Etiq.h"

#include "app/AppWindow.h"
#include "app/CaseFold.h"
#include "app/Globals.h"
#include "app/XmlNames.h"
#include "model/Shape.h"
#include "platform/NumberText.h"
#include "platform/Utf8.h"
#include "platform/XmlDocument.h"
#include "render/Couleur.h"
#include "render/EpsFile.h"

namespace {

// The attributes every way of making a label gives but the reader.
void Defaults(Etiq& e) {
  e.TextUnit(1);
  e.TextSize(static_cast<double>(Globals::SizeLabel));
  e.HorizontalAlignment(2);
  e.BorderColor(Color(0));
  e.FillColor(Color(0));
  e.Border(100);
  e.Fill(100);
  e.Scale(1);
}

void MeasureFlagOn() {
  if (Globals::wnd) Globals::wnd->drapdim = true;
}

}  // namespace

// The counter moves before it is read, so it holds the code last given: from 64 the next letter is
// "A". Past 0x10FFFF the text is empty, though the counter has still moved.
std::string Etiq::NextLetter() {
  ++Globals::Etiquette;
  // Codes that no document can hold are passed over, so that every letter
  // given reads back.
  if (Globals::Etiquette >= 0xD800 && Globals::Etiquette <= 0xDFFF) Globals::Etiquette = 0xE000;
  if (Globals::Etiquette == 0xFFFE || Globals::Etiquette == 0xFFFF) Globals::Etiquette = 0x10000;
  if (Globals::Etiquette < 0 || Globals::Etiquette > 0x10FFFF) return std::string();
  return utf8::Encode(static_cast<std::uint32_t>(Globals::Etiquette));
}

Etiq::Etiq(std::int64_t side) : loc(side) {
  Text(NextLetter());
  Defaults(*this);
  TextFont("Times Roman");
  Italic(true);
}

Etiq::Etiq(std::int64_t side, const XmlElement& element) : loc(side) {
  Text(element.GetAttribute("Text"));
  if (Text() == "*") MeasureFlagOn();
  TextFont(element.GetAttribute("Font"));
  TextSize(Val(element.GetAttribute("Size")));
  const Couleur c(element);
  BorderColor(c.col);
  FillColor(c.col);
  Italic(FoldCase(element.GetAttribute("Italic")) == "true");
  Scale(Val(element.GetAttribute("Scale")));
  if (Scale() == 0) Scale(1);
  correction = BasicPoint(Val(element.GetAttribute("CorrectionX")), Val(element.GetAttribute("CorrectionY")));
  fixe = Val(element.GetAttribute("Fixe")) == 1;
}

// The letter is thrown away, but taking it moves the counter, so the next automatic label is one
// letter further on. The anchor is computed with loc still 0; code that sets loc afterwards has to
// call SetPosition again.
Etiq::Etiq(Shape* s) : chape(s) {
  NextLetter();
  SetPosition();
  Defaults(*this);
}

Etiq::Etiq(const Etiq& o)
    : StringShape(), loc(o.loc), Position(o.Position), correction(o.correction), psw(o.psw), psh(o.psh) {}

Etiq::~Etiq() = default;

std::shared_ptr<Etiq> Etiq::Copy() const {
  // Building through the side constructor uses up one automatic letter, whose text is then
  // replaced by this label's. What is not set again below, such as the scale and the border
  // colour, keeps the constructor's defaults.
  auto c = std::make_shared<Etiq>(loc);
  c->Text(Text());
  c->TextSize(TextSize());
  c->FillColor(FillColor());
  c->Italic(Italic());
  c->TextFont(TextFont());
  c->fixe = fixe;
  c->correction = correction;
  c->chape = chape;
  c->Position = Position;
  return c;
}

void Etiq::SetColor(Color c) {
  FillColor(c);
  BorderColor(c);
}

void Etiq::DiminueFont() {
  // The test comes before the step, so 11 still becomes 9, while 10 and below stay.
  if (TextSize() > 10) SetSize(TextSize() - 2);
}

std::string Etiq::Etiquet() const {
  const std::string& t = Text();
  if (t == "*") MeasureFlagOn();
  if (t == " " || t == "*") return std::string();
  // Val tells numbers from words: "A" goes through EpsFile::Name and gets a blank, "12" becomes
  // "n12". "0" is tested by its text, because its value of 0 would otherwise send it the way of
  // words.
  if (t != "0" && Val(t) == 0) return EpsFile::Name(t) + " ";
  return "n" + EpsFile::Escaped(t);
}

XmlElement Etiq::ToXml(XmlDocument& doc) const {
  XmlElement e = doc.CreateElement("Label");
  e.SetAttribute("Text", Text());
  e.SetAttribute("Font", TextFont());
  e.SetAttribute("Size", TextSize());
  e.SetAttribute("Scale", Scale());
  if (fixe) e.SetAttribute("Fixe", std::int64_t{1});
  // One colour is written, the text's; the reading constructor gives it to both the text and the
  // border.
  const Color c = FillColor();
  e.SetAttribute(XmlName("Rouge"), std::int64_t{c.Red()});
  e.SetAttribute(XmlName("Vert"), std::int64_t{c.Green()});
  e.SetAttribute(XmlName("Bleu"), std::int64_t{c.Blue()});
  e.SetAttribute("Italic", Italic() ? "True" : "False");
  e.SetAttribute("CorrectionX", correction.x);
  e.SetAttribute("CorrectionY", correction.y);
  if (!(chape && chape->IsKindOf(ShapeKind::Repere))) e.SetAttribute("Side", loc);
  return e;
}
