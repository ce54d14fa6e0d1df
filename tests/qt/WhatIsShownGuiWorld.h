#pragma once
// The real window off screen at 1280 x 900 on the shipped pages, with its
// questions answered by the test: what the widget showed last, set against
// the document rendered afresh, and the pupil's pointer, keys and clicks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/AppWindow.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/LabList.h"
#include "model/Point.h"
#include "platform/Picture.h"
#include "platform/Platform.h"
#include "qt/ImageDifference.h"
#include "qt/MainWindowGuiWorld.h"
#include "qt/QtCanvasWidget.h"
#include "qt/QtGraphics.h"
#include "qt/QtPlatform.h"
#include "render/CustomCanvas1.h"
#include "render/Etiq.h"

// The Qt platform with its questions answered by the test, its messages
// and save dialogs recorded.
class AnsweringPlatform : public QtPlatform {
public:
  int answer = 1;
  std::vector<std::string> asked, told, buttons;
  std::vector<FileTypeFilter> offered;
  int Ask(const std::string& message, const std::string&, const std::vector<std::string>& with, int) override {
    asked.push_back(message);
    buttons = with;
    return answer;
  }
  void MsgBox(const std::string& text) override { told.push_back(text); }
  std::optional<std::string> SaveFileDialog(const std::string&, const std::string&,
                                            const std::vector<FileTypeFilter>& types) override {
    offered = types;
    return std::nullopt;
  }
};

class WhatIsShownGui : public MainWindowGuiWorld {
protected:
  void SetUp() override {
    MakeWindow();
    auto platform = std::make_unique<AnsweringPlatform>();
    answers = platform.get();
    Platform::Install(std::move(platform));
    Widget().KeepFrames(true);
    Resize(1280, 900);
  }
  void Resize(int w, int h) {
    window->resize(w, h);
    QApplication::processEvents();
  }
  void Page(const std::string& title) {
    window->Engine().HTML_TitleChanged(title);
    QApplication::processEvents();
    doc = Globals::CurrentContent;
  }
  QtCanvasWidget& Widget() { return *window->CanvasWidget(); }
  CustomCanvas1& Can() { return Widget().Canvas(); }
  // What the widget showed last.
  QImage Shown() { return Widget().LastFrame().convertToFormat(QImage::Format_RGB32); }
  // The document rendered whole into a picture of its own: the canvas's
  // picture is left as it was, and a drag's kept frame plays no part.  The
  // refresh that render asks for is over before the test goes on, so that
  // it shows nothing the next event fails to show.
  QImage Afresh() {
    auto fresh = Platform::Current().NewPicture(Can().Width, Can().Height);
    std::swap(fresh, Can().BackgroundPicture);
    Can().PaintFkw();
    std::swap(fresh, Can().BackgroundPicture);
    QApplication::processEvents();
    return QtGraphics::ToImage(*fresh).convertToFormat(QImage::Format_RGB32);
  }
  // The pixels where two frames differ; a frame of another size differs
  // everywhere.
  static int Differing(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return a.width() * a.height() + b.width() * b.height();
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) n += ChannelDifference(a.pixel(x, y), b.pixel(x, y)) > 0;
    return n;
  }
  void ExpectShownIsTheDocument(const std::string& when) {
    QApplication::processEvents();
    const QImage shown = Shown();
    EXPECT_EQ(Differing(shown, Afresh()), 0) << when;
  }
  void Key(const QString& text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QApplication::sendEvent(window.get(), &press);
    QApplication::processEvents();
  }
  Point* Named(const std::string& name) {
    for (std::int64_t i = 0; i < doc->TheObjects.count(); ++i) {
      Shape* s = doc->TheObjects.item(i);
      if (!s) continue;
      std::vector<Point*> pts(s->Points.begin(), s->Points.end());
      pts.insert(pts.end(), s->Childs.begin(), s->Childs.end());
      if (auto* p = dynamic_cast<Point*>(s)) pts.push_back(p);
      for (Point* p : pts)
        if (p && p->Labs() && p->Labs()->count() && p->Labs()->item(0)->Text() == name) return p;
    }
    return nullptr;
  }
  void Hover(QPoint at) {
    Send(QEvent::MouseMove, QPoint(3, 3), Qt::NoButton, Qt::NoButton);
    Send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
  }
  void Press(QPoint at, Qt::MouseButton b = Qt::LeftButton) { Send(QEvent::MouseButtonPress, at, b, b); }
  void Step(QPoint at) { Send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }
  void Release(QPoint at, Qt::MouseButton b = Qt::LeftButton) { Send(QEvent::MouseButtonRelease, at, b, Qt::NoButton); }
  // The pointer brought onto from, pressed, moved by `by` in n even steps
  // and released there.
  void Drag(QPoint from, QPoint by, int n) {
    Hover(from);
    Press(from);
    for (int i = 1; i <= n; ++i) Step(from + by * (static_cast<double>(i) / n));
    Release(from + by);
  }
  void RightClick() {
    Press(QPoint(5, 5), Qt::RightButton);
    Release(QPoint(5, 5), Qt::RightButton);
  }

  AnsweringPlatform* answers = nullptr;
};
