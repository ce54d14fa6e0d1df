#include "render/Etiq.h"

#include "app/Globals.h"
#include "model/Point.h"
#include "app/XmlNames.h"
#include "platform/Graphics.h"
#include "platform/NumberText.h"
#include "platform/XmlDocument.h"
#include "render/CustomCanvas1.h"

Etiq::Etiq(std::int64_t side, const XmlElement& element) : loc(side) {
  Text = element.GetAttribute("Text");
  Font = element.GetAttribute("Font");
  Size = Val(element.GetAttribute("Size"));
  colour = Couleur(element);
  Italic = element.GetAttribute("Italic") == "True";
  Scale = Val(element.GetAttribute("Scale"));
  if (Scale == 0) Scale = 1;
  correction = BasicPoint(Val(element.GetAttribute("CorrectionX")), Val(element.GetAttribute("CorrectionY")));
  Fixe = Val(element.GetAttribute("Fixe")) == 1;
}

Etiq::Etiq(Shape* s) : chape(s) {
  Size = static_cast<double>(Globals::SizeLabel);
  Font = dynamic_cast<const Point*>(s) ? "Times-Italic" : "Helvetica";
  Italic = dynamic_cast<const Point*>(s) != nullptr;
  SetPosition();
}

Etiq::Etiq(const Etiq& o)
    : loc(o.loc), chape(o.chape), Position(o.Position), correction(o.correction), truepos(o.truepos),
      Text(o.Text), Font(o.Font), Size(o.Size), Italic(o.Italic), Bold(o.Bold), Scale(o.Scale), Fixe(o.Fixe),
      colour(o.colour), psw(o.psw), psh(o.psh), psp(o.psp) {}

Etiq::~Etiq() = default;

void Etiq::pssize() {}

void Etiq::SetPosition() {}

BasicPoint Etiq::DrawnPosition() const {
  const BasicPoint p = Position + correction;
  if (Globals::can) {
    if (auto q = Globals::can->transform(p)) return *q;
  }
  return p;
}

BiBPoint Etiq::ComputeBoundingBox() {
  pssize();
  if (dynamic_cast<const Point*>(chape)) {
    Font = "Times-Italic";
    Size = 20;
  } else {
    Font = "Helvetica";
    Size = 30;
  }
  const double w = psw * Size, h = psh * Size, d = psp * Size;
  truepos = DrawnPosition();
  return BiBPoint(BasicPoint(truepos.x - w / 2, truepos.y + d), BasicPoint(truepos.x + w / 2, truepos.y - h));
}

void Etiq::Highlight() {
  if (!Re) return;
  if (Globals::Config) Re->BorderColor(Globals::Config->HighlightColor.col);
  Re->BorderWidth(2);
}

void Etiq::Unhighlight() {
  if (!Re) return;
  Re->BorderColor(Color(0x000000u));
  Re->BorderWidth(1);
}

void Etiq::Paint(Graphics& g) {
  if (Text.empty()) return;
  truepos = DrawnPosition();
  g.TextFont(Font);
  g.TextSize(Size);
  g.Italic(Italic);
  g.Bold(Bold);
  g.ForeColor(colour.col);
  g.DrawString(Text, truepos.x, truepos.y);
}

XmlElement Etiq::ToXml(XmlDocument& doc) {
  XmlElement e = doc.CreateElement("Label");
  e.SetAttribute("Text", Text);
  e.SetAttribute("Side", loc);
  e.SetAttribute("Font", Font);
  e.SetAttribute("Size", Size);
  e.SetAttribute("Italic", Italic ? "True" : "False");
  e.SetAttribute("Scale", Scale);
  e.SetAttribute("CorrectionX", correction.x);
  e.SetAttribute("CorrectionY", correction.y);
  e.SetAttribute("Fixe", std::int64_t{Fixe ? 1 : 0});
  e.SetAttribute(XmlName("Rouge"), colour.r());
  e.SetAttribute(XmlName("Vert"), colour.g());
  e.SetAttribute(XmlName("Bleu"), colour.b());
  return e;
}
