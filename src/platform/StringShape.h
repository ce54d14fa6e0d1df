#pragma once
// A retained text, drawn with its baseline on the position's y.
// HorizontalAlignment: 0 and 1 begin the text at the position's x, 2 (the
// initial value) centres it there, 3 ends it there.  The text is drawn in
// FillColor at the Fill opacity; TextSize is in pixels and grows with Scale.
// TextUnit is kept for those who store it; sizes are always pixels here.
#include <string>

#include "platform/Object2D.h"

class StringShape : public Object2D {
public:
  StringShape() = default;

  const std::string& Text() const { return text_; }
  void Text(const std::string& t) { text_ = t; }
  const std::string& TextFont() const { return font_; }
  void TextFont(const std::string& f) { font_ = f; }
  double TextSize() const { return size_; }
  void TextSize(double s) { size_ = s; }
  bool Bold() const { return bold_; }
  void Bold(bool b) { bold_ = b; }
  bool Italic() const { return italic_; }
  void Italic(bool b) { italic_ = b; }
  int HorizontalAlignment() const { return align_; }
  void HorizontalAlignment(int a) { align_ = a; }
  int TextUnit() const { return unit_; }
  void TextUnit(int u) { unit_ = u; }

  void Render(Graphics& g, const Affine2D& place) const override;
  const char* KindName() const override { return "StringShape"; }

private:
  std::string text_;
  std::string font_ = "Helvetica";
  double size_ = 12;
  bool bold_ = false, italic_ = false;
  int align_ = 2;
  int unit_ = 0;
};
