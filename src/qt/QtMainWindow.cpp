#include "qt/QtMainWindow.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaObject>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStyle>
#include <QTextBrowser>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <vector>

#include "activities/CustomHTML.h"
#include "app/AppWindow.h"
#include "platform/FolderItem.h"
#include "qt/QtCanvasWidget.h"

namespace {

const char* const kButtonNames[7] = {"Modif", "Rot", "Ret", "Zoo", "Glis", "Fig", "Anim"};

// Reads the main screen before the engine window is made from it.
AppWindow& MakeEngine() {
  if (QScreen* s = QGuiApplication::primaryScreen()) {
    AppWindow::ScreenWidth = s->geometry().width();
    AppWindow::ScreenHeight = s->geometry().height();
  }
  return AppWindow::Get();
}

QFont FontOf(const WindowControl& c) {
  QFont f(QString::fromStdString(c.Font == "System" ? std::string() : c.Font));
  if (c.TextSize >= 1) f.setPointSizeF(c.TextSize);
  f.setBold(c.Bold);
  f.setUnderline(c.Underline);
  return f;
}

}  // namespace

// The control's font, made smaller until its caption fits the button's
// width inside the style's margins: the buttons keep their sizes.  Each
// size tried is measured, so the last fit is kept and given again while
// the font, caption, room and resolution it came from are the same.
QFont QtMainWindow::FittingFont(const QPushButton& b, const WindowControl& c, FittedFont& last) {
  QFont f = FontOf(c);
  const QString text = QString::fromStdString(c.Caption);
  const int margins = 2 * (b.style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &b) +
                           b.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &b));
  const int room = c.Width - margins;
  const qreal dpi = QFontMetrics(f).fontDpi();
  if (last.made && last.from == f && last.caption == text && last.room == room && last.dpi == dpi) return last.font;
  last = {f, text, room, dpi, f, true};
  last.font = FitToWidth(f, text, room);
  return last.font;
}

QFont QtMainWindow::FitToWidth(QFont font, const QString& text, int room) {
  const qreal start = font.pointSizeF();
  if (start <= 6) return font;
  const int wide = QFontMetrics(font).horizontalAdvance(text);
  if (wide <= room) return font;
  const qreal dpi = QFontMetrics(font).fontDpi();
  QFont sized = font;
  const qreal size = FittedSize(start, wide, room, dpi, [&](qreal at) {
    sized.setPointSizeF(at);
    return QFontMetrics(sized).horizontalAdvance(text);
  });
  font.setPointSizeF(size);
  return font;
}

qreal QtMainWindow::FittedSize(qreal start, int wide, int room, qreal dpi, const std::function<int(qreal)>& width) {
  if (start <= 6 || wide <= room) return start;
  // The sizes to try, by the same steps as one by one; the last is the
  // first of 6 points or less, taken when no other fits.
  std::vector<qreal> sizes{start};
  while (sizes.back() > 6) sizes.push_back(sizes.back() - 0.5);
  const std::size_t last = sizes.size() - 1;
  auto fits = [&](std::size_t i) { return i == last || width(sizes[i]) <= room; };
  // Widths grow with the size: the first size that the start's width,
  // scaled by whole pixels as fonts are drawn, says fits is near the
  // answer, and the walk from it finds the largest size that fits.
  auto pixels = [dpi](qreal size) { return std::round(size * dpi / 72); };
  std::size_t i = 1;
  while (i < last && wide * pixels(sizes[i]) > room * pixels(start)) ++i;
  if (fits(i)) {
    while (i > 1 && fits(i - 1)) --i;
  } else {
    do ++i;
    while (!fits(i));
  }
  return sizes[i];
}

QSize QtMainWindow::ListSize(const QListWidget& l, const WindowControl& c) {
  if (l.count() == 0) return {c.Width, c.Height};
  const int frame = 2 * l.frameWidth();
  int high = 0;
  for (int i = 0; i < l.count(); ++i) high += l.sizeHintForRow(i);
  return {std::max(c.Width, l.sizeHintForColumn(0) + frame), std::max(c.Height, high + frame)};
}

QtMainWindow::QtMainWindow() : engine_(MakeEngine()) {
  setAcceptDrops(true);
  setFocusPolicy(Qt::StrongFocus);
  html1_ = new QTextBrowser(this);
  html2_ = new QTextBrowser(html1_);
  for (int i = 0; i < 7; ++i) {
    buttons_[static_cast<std::size_t>(i)] = new QPushButton(this);
    buttons_[static_cast<std::size_t>(i)]->setFocusPolicy(Qt::NoFocus);
  }
  canvas_ = new QtCanvasWidget(engine_.Canvas(), this);
  canvas_->setFocusPolicy(Qt::NoFocus);
  // The game lists stand on the canvas, as its children.
  list2_ = new QListWidget(canvas_);
  list1_ = new QListWidget(canvas_);
  edit_ = new QLineEdit(this);
  for (QListWidget* l : {list1_, list2_}) {
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    l->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setTextElideMode(Qt::ElideNone);
    l->setFocusPolicy(Qt::NoFocus);
    l->hide();
  }
  // Digits only, 22 at most; the prompt is the field's own text.
  edit_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,22}"), edit_));
  edit_->installEventFilter(this);

  AppWindow* e = &engine_;
  connect(buttons_[0], &QPushButton::clicked, this, [e] { e->Modif_Action(); });
  connect(buttons_[1], &QPushButton::clicked, this, [e] { e->Rot_Action(); });
  connect(buttons_[2], &QPushButton::clicked, this, [e] { e->Ret_Action(); });
  connect(buttons_[3], &QPushButton::clicked, this, [e] { e->Zoo_Action(); });
  connect(buttons_[4], &QPushButton::clicked, this, [e] { e->Glis_Action(); });
  connect(buttons_[5], &QPushButton::clicked, this, [e] { e->Fig_Action(); });
  connect(buttons_[6], &QPushButton::clicked, this, [e] { e->Anim_Action(); });
  connect(list1_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* it) { engine_.Listbox1_CellClick(list1_->row(it), 0, 0, 0); });
  connect(list2_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* it) { engine_.Listbox2_CellClick(list2_->row(it), 0, 0, 0); });
  connect(edit_, &QLineEdit::textEdited, this, [this](const QString& t) { engine_.EditF().Caption = t.toStdString(); });
  // The views follow no link themselves: the engine says which pages they
  // may show.
  for (QTextBrowser* view : {html1_, html2_}) {
    view->setOpenLinks(false);
    CustomHTML& pane = view == html1_ ? engine_.HTML1View() : engine_.HTML2View();
    connect(view, &QTextBrowser::anchorClicked, this,
            [this, view, &pane](const QUrl& url) { LinkClicked(view, pane, url); });
    connect(view, &QTextBrowser::sourceChanged, this,
            [this, view, &pane](const QUrl& url) { PageShown(view, pane, url); });
  }

  resize(engine_.Width, engine_.Height);
  setMinimumSize(595, 595);
  setMaximumSize(10000, 10000);
  engine_.SetHost(this);
  if (engine_.Maximized) setWindowState(windowState() | Qt::WindowMaximized);
}

QtMainWindow::~QtMainWindow() { engine_.SetHost(nullptr); }

QPushButton* QtMainWindow::Button(const std::string& name) const {
  for (int i = 0; i < 7; ++i)
    if (name == kButtonNames[i]) return buttons_[static_cast<std::size_t>(i)];
  return nullptr;
}

void QtMainWindow::Restore() {
  setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  show();
  raise();
  activateWindow();
}

void QtMainWindow::Sync() {
  if (syncing_) {
    resync_ = true;
    return;
  }
  syncing_ = true;
  // A page shown on the way may lay the window out anew: shown again then.
  for (int pass = 0; pass < 4; ++pass) {
    resync_ = false;
    SyncOnce();
    if (!resync_) break;
  }
  syncing_ = false;
}

void QtMainWindow::SyncOnce() {
  auto place = [](QWidget* w, const WindowControl& c, QWidget* parent) {
    // Children are placed in window pixels; Qt wants their parent's.
    QPoint origin = parent ? parent->mapTo(parent->window(), QPoint(0, 0)) : QPoint(0, 0);
    w->setGeometry(c.Left - origin.x(), c.Top - origin.y(), c.Width, c.Height);
    w->setVisible(c.Visible);
    w->setEnabled(c.Enabled);
  };
  setWindowTitle(QString::fromStdString(engine_.Title));
  QPalette pal = palette();
  const Color bg = engine_.BackColor;
  pal.setColor(QPalette::Window, QColor(bg.Red(), bg.Green(), bg.Blue()));
  setPalette(pal);
  setAutoFillBackground(true);

  const WindowControl& h1 = engine_.HTML1();
  place(html1_, h1, nullptr);
  const WindowControl& h2 = engine_.HTML2();
  place(html2_, h2, html1_);
  for (auto [view, c] : {std::pair{html1_, &h1}, {html2_, &h2}}) {
    const QUrl want = c->Page.empty() ? QUrl() : QUrl::fromLocalFile(QString::fromStdString(c->Page));
    if (view->source() != want) view->setSource(want);
  }
  // The row shows its captions in one size: the largest that fits every
  // caption shown in its button.
  std::array<QFont, 7> fonts;
  qreal rowSize = 0;
  for (int i = 0; i < 7; ++i) {
    QPushButton* b = buttons_[static_cast<std::size_t>(i)];
    const WindowControl& c = *engine_.Control(kButtonNames[i]);
    place(b, c, nullptr);
    b->setText(QString::fromStdString(c.Caption));
    b->setToolTip(QString::fromStdString(c.HelpTag));
    fonts[static_cast<std::size_t>(i)] = FittingFont(*b, c, fitted_[static_cast<std::size_t>(i)]);
    const qreal size = fonts[static_cast<std::size_t>(i)].pointSizeF();
    if (c.Visible && !c.Caption.empty() && (rowSize == 0 || size < rowSize)) rowSize = size;
  }
  for (int i = 0; i < 7; ++i) {
    QFont f = fonts[static_cast<std::size_t>(i)];
    if (rowSize > 0) f.setPointSizeF(rowSize);
    buttons_[static_cast<std::size_t>(i)]->setFont(f);
  }
  place(canvas_, engine_.MyCanvas1(), nullptr);
  for (auto [l, c] : {std::pair{list1_, &engine_.Listbox1()}, {list2_, &engine_.Listbox2()}}) {
    l->setFont(FontOf(*c));
    QStringList rows;
    for (const std::string& r : c->Rows) rows << QString::fromStdString(r);
    QStringList shown;
    for (int i = 0; i < l->count(); ++i) shown << l->item(i)->text();
    if (shown != rows) {
      l->clear();
      l->addItems(rows);
    }
    place(l, *c, canvas_);
    // Every row whole: the list grows past its own size when its rows
    // need more room.
    l->resize(ListSize(*l, *c));
    l->raise();
  }
  const WindowControl& ef = engine_.EditF();
  place(edit_, ef, nullptr);
  edit_->setFont(FontOf(ef));
  if (edit_->text().toStdString() != ef.Caption) edit_->setText(QString::fromStdString(ef.Caption));
  edit_->raise();
}

void QtMainWindow::PageShown(QTextBrowser* view, CustomHTML& pane, const QUrl& url) {
  if (url.isEmpty()) return;
  const std::string path = url.isLocalFile() ? url.toLocalFile().toStdString() : std::string();
  // The view's own history may lead elsewhere: the engine follows it to its
  // own pages only, and shows its page again otherwise.
  if (path.empty() || FolderItem(path).Path() != pane.Control().Page) {
    if (path.empty() || !pane.Follow(path)) {
      // The view is still on its way to that page: it is sent back once it
      // has arrived.
      sentBack_ = view;
      QMetaObject::invokeMethod(this, [this] { Sync(); }, Qt::QueuedConnection);
      return;
    }
  } else if (sentBack_ == view) {
    // Back on the page the engine shows: nothing changed there.
    sentBack_ = nullptr;
    return;
  }
  sentBack_ = nullptr;
  pane.Event_TitleChanged(view->documentTitle().toStdString());
}

void QtMainWindow::LinkClicked(QTextBrowser* view, CustomHTML& pane, const QUrl& url) {
  const QUrl target = view->source().resolved(url);
  if (!target.isLocalFile()) return;
  pane.Follow(target.toLocalFile().toStdString());
}

void QtMainWindow::FocusAnswerField() { edit_->setFocus(); }

void QtMainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  engine_.Width = width();
  engine_.Height = height();
  engine_.Event_Resized();
}

void QtMainWindow::closeEvent(QCloseEvent* event) {
  if (engine_.Event_CancelClose(false)) {
    event->ignore();
    return;
  }
  event->accept();
  engine_.Event_Close();
}

void QtMainWindow::keyPressEvent(QKeyEvent* event) {
  std::string key = event->text().toStdString();
  // Control letters as their control characters, whatever the platform's
  // text for them.
  if (event->modifiers() & Qt::ControlModifier) {
    if (event->key() == Qt::Key_G) key = "\x07";
    if (event->key() == Qt::Key_U) key = "\x15";
  }
  if (key.empty()) {
    QWidget::keyPressEvent(event);
    return;
  }
  setFocus();
  engine_.Event_KeyDown(key);
}

void QtMainWindow::mousePressEvent(QMouseEvent* event) {
  engine_.Event_MouseDown(0, 0);
  event->accept();
}

void QtMainWindow::dragEnterEvent(QDragEnterEvent* event) { event->acceptProposedAction(); }

void QtMainWindow::dropEvent(QDropEvent* event) {
  event->acceptProposedAction();
  Drop(*event->mimeData());
}

void QtMainWindow::Drop(const QMimeData& data) {
  std::vector<FolderItem> files;
  for (const QUrl& u : data.urls())
    if (u.isLocalFile()) files.emplace_back(u.toLocalFile().toStdString());
  engine_.Event_DropObject(files);
}

void QtMainWindow::WhenShown(std::function<void()> then) {
  QWindow* w = windowHandle();
  if (!w || w->isExposed()) {
    // Queued: the resize that came with the exposure is handled first.
    QMetaObject::invokeMethod(this, std::move(then), Qt::QueuedConnection);
    return;
  }
  if (whenShown_.empty()) w->installEventFilter(this);
  whenShown_.push_back(std::move(then));
}

bool QtMainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (QWindow* w = windowHandle(); w && watched == w && event->type() == QEvent::Expose && w->isExposed()) {
    w->removeEventFilter(this);
    for (std::function<void()>& then : whenShown_) QMetaObject::invokeMethod(this, std::move(then), Qt::QueuedConnection);
    whenShown_.clear();
  }
  if (watched == edit_) {
    if (event->type() == QEvent::Enter) {
      engine_.EditF_MouseEnter();
    } else if (event->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(event);
      std::string key = (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) ? std::string("\r")
                                                                                   : k->text().toStdString();
      if (engine_.EditF_KeyDown(key)) return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}
