#pragma once
// The main window on screen: it hosts the engine's AppWindow, shows its
// controls where the engine places them (the HTML pane as text browsers,
// the canvas widget showing the engine's canvas, plain buttons,
// lists and answer field) and hands the engine every event.
#include <QFont>
#include <QSize>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/WindowHost.h"

class AppWindow;
class CustomHTML;
class QLineEdit;
class QMimeData;
class QListWidget;
class QPushButton;
class QtCanvasWidget;
struct WindowControl;
class QTextBrowser;

class QtMainWindow : public QWidget, public WindowHost {
public:
  QtMainWindow();
  ~QtMainWindow() override;

  AppWindow& Engine() { return engine_; }
  QtCanvasWidget* CanvasWidget() const { return canvas_; }
  QTextBrowser* Html1() const { return html1_; }
  QTextBrowser* Html2() const { return html2_; }
  QListWidget* List1() const { return list1_; }
  QListWidget* List2() const { return list2_; }
  QLineEdit* AnswerField() const { return edit_; }
  // The push button of that engine name ("Modif", "Glis"...); none otherwise.
  QPushButton* Button(const std::string& name) const;

  // What a drop on the window or the canvas hands on: its local files.
  void Drop(const QMimeData& data);

  // Runs then from the event loop once the shown window is on screen at the
  // size it was laid out to: a figure read before would be scaled to the
  // canvas of the window's first size.
  void WhenShown(std::function<void()> then);

  // The font made smaller by half points from its own size until text is at
  // most room pixels wide or the size is 6 points or less.  Each size
  // measured needs a font engine of its own, so the search starts near the
  // size the first measure foretells and walks from there.
  static QFont FitToWidth(QFont font, const QString& text, int room);
  // The size that search gives from the size start: wide is the text's
  // width at start, width(size) its width at another size, dpi the dots per
  // inch of the screen.
  static qreal FittedSize(qreal start, int wide, int room, qreal dpi, const std::function<int(qreal)>& width);
  // The size a game list takes on screen: its control's, grown where its
  // rows need more to show whole.
  static QSize ListSize(const QListWidget& l, const WindowControl& c);

  // WindowHost
  void Restore() override;
  void Sync() override;
  void FocusAnswerField() override;

protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // A font fitted to a button's caption, and what it was fitted from.
  struct FittedFont {
    QFont from;
    QString caption;
    int room = 0;
    qreal dpi = 0;
    QFont font;
    bool made = false;
  };
  static QFont FittingFont(const QPushButton& b, const WindowControl& c, FittedFont& last);
  // Shows the engine's controls once; Sync repeats it while a page shown
  // on the way changed them.
  void SyncOnce();
  // A view went to a page: the engine follows it when it is one of the
  // program's pages, then hears its title; another page is refused.
  void PageShown(QTextBrowser* view, CustomHTML& pane, const QUrl& url);
  // A link of a view: followed when it leads to a page of the program's.
  void LinkClicked(QTextBrowser* view, CustomHTML& pane, const QUrl& url);

  AppWindow& engine_;
  QTextBrowser* html1_;
  QTextBrowser* html2_;
  std::array<QPushButton*, 7> buttons_{};
  std::array<FittedFont, 7> fitted_{};
  QtCanvasWidget* canvas_;
  QListWidget* list1_;
  QListWidget* list2_;
  QLineEdit* edit_;
  // The view sent back to the engine's page after it went elsewhere by
  // itself: its return is no new page.
  QTextBrowser* sentBack_ = nullptr;
  bool syncing_ = false;
  bool resync_ = false;
  std::vector<std::function<void()>> whenShown_;
};
