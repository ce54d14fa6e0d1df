/*
 * Answers the portable layer's requests with Qt: modifier keys, time, modal dialogs, pictures,
 * timers, sockets and the event loop. The dialog methods hold a ModalScope for as long as their
 * dialog is up, then turn Qt's outcome into plain C++ values. Drivers and surfaces are handed out
 * as unique_ptrs, so the caller owns them. The state kept between calls is the clock started at
 * construction, from which both time readings come.
 */
#include "qt/QtPlatform.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QImageReader>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "platform/FileLockMutexDriver.h"
#include "platform/Picture.h"
#include "platform/Timer.h"
#include "platform/TimerDriver.h"
#include "qt/QtGraphics.h"
#include "qt/QtLocalSocketDriver.h"

namespace {
// Holds the Timer by reference, so the Timer must outlive it. The QTimer is a raw pointer because
// its deletion may have to wait for the event loop.
class QtTimerDriver : public TimerDriver {
public:
  explicit QtTimerDriver(Timer& timer) : timer_(timer), qtimer_(new QTimer) {
    qtimer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(qtimer_, &QTimer::timeout, [this] { timer_.Fire(); });
    // A timer that is already running starts ticking here.
    Changed();
  }
  ~QtTimerDriver() override {
    qtimer_->stop();
    // The lambda captured this, and the QTimer may live on until the event loop deletes it: no
    // timeout may reach the lambda after this point.
    QObject::disconnect(qtimer_, nullptr, nullptr, nullptr);
    // The timer may be dropped from inside its own tick: let Qt delete it.
    if (QCoreApplication::instance()) qtimer_->deleteLater();
    else delete qtimer_;
  }
  void Changed() override {
    if (!timer_.Running()) {
      qtimer_->stop();
    } else if (!qtimer_->isActive() || qtimer_->interval() != timer_.Period()) {
      // Starting an active QTimer begins its interval anew, so a call that changed nothing must
      // not get here, or it would put off the next tick.
      qtimer_->start(timer_.Period());
    }
  }

private:
  Timer& timer_;
  QTimer* qtimer_;
};

// Null when no window of the application is active; the dialog then opens without a parent.
QWidget* DialogParent() { return QApplication::activeWindow(); }
}  // namespace

QtPlatform::QtPlatform() { clock_.start(); }
QtPlatform::~QtPlatform() = default;

// Asks the window system for the keys held now, not those of the last event handled.
bool QtPlatform::ShiftKey() {
  return QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
}
bool QtPlatform::OptionKey() {
  return QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier;
}
bool QtPlatform::ControlKey() {
  return QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier;
}

// Sixtieths of a second, rounded down: 1500 ms give 90. Multiplying first keeps short times, as 50
// ms give 3 and not 0.
std::int64_t QtPlatform::TickCount() { return clock_.elapsed() * 60 / 1000; }
std::int64_t QtPlatform::Microseconds() { return clock_.nsecsElapsed() / 1000; }

void QtPlatform::MsgBox(const std::string& text) {
  const ModalScope modal(*this);
  QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(),
                  QString::fromStdString(text), QMessageBox::Ok, DialogParent());
  box.exec();
}

// Returns the clicked button's index in `buttons`. An empty label shows no button but keeps its
// place: with "Save", "", "Cancel", the last returns 2.
int QtPlatform::Ask(const std::string& message, const std::string& explanation,
                    const std::vector<std::string>& buttons, int icon) {
  const ModalScope modal(*this);
  QMessageBox box(DialogParent());
  box.setWindowTitle(QGuiApplication::applicationDisplayName());
  box.setText(QString::fromStdString(message));
  box.setInformativeText(QString::fromStdString(explanation));
  switch (icon) {
    case 1: box.setIcon(QMessageBox::Information); break;
    case 2: box.setIcon(QMessageBox::Warning); break;
    case 3: box.setIcon(QMessageBox::Question); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
  }
  // Roles go by position, the third serving all later buttons too. Qt may lay buttons out by role,
  // so the answer is found by pointer, not by place on screen.
  static const QMessageBox::ButtonRole roles[] = {QMessageBox::AcceptRole, QMessageBox::DestructiveRole,
                                                  QMessageBox::RejectRole};
  std::vector<QAbstractButton*> made;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (buttons[i].empty()) {
      made.push_back(nullptr);
      continue;
    }
    QPushButton* b = box.addButton(QString::fromStdString(buttons[i]), roles[std::min<std::size_t>(i, 2)]);
    if (i == 0) box.setDefaultButton(b);
    made.push_back(b);
  }
  box.exec();
  // clickedButton() may be null, which an empty slot would match without the first test.
  for (std::size_t i = 0; i < made.size(); ++i)
    if (made[i] && box.clickedButton() == made[i]) return static_cast<int>(i);
  return -1;
}

std::optional<std::string> QtPlatform::SaveFileDialog(const std::string& prompt,
                                                      const std::string& defaultName,
                                                      const std::vector<FileTypeFilter>& fileTypes) {
  const ModalScope modal(*this);
  QStringList filters;
  for (const auto& t : fileTypes) {
    QStringList patterns;
    // Extensions come without a dot: "Images" with png and jpg becomes "Images (*.png *.jpg)".
    for (const auto& e : t.extensions) patterns << "*." + QString::fromStdString(e);
    filters << QString::fromStdString(t.name) + " (" + patterns.join(' ') + ")";
  }
  const QString path = QFileDialog::getSaveFileName(DialogParent(), QString::fromStdString(prompt),
                                                    QString::fromStdString(defaultName), filters.join(";;"));
  if (path.isEmpty()) return std::nullopt;
  return path.toStdString();
}

// On cancel Qt returns an invalid colour, and inout stays as it was.
bool QtPlatform::SelectColor(const std::string& prompt, Color& inout) {
  const ModalScope modal(*this);
  const QColor chosen = QColorDialog::getColor(QColor(inout.Red(), inout.Green(), inout.Blue()),
                                               DialogParent(), QString::fromStdString(prompt));
  if (!chosen.isValid()) return false;
  inout = Color::RGB(chosen.red(), chosen.green(), chosen.blue());
  return true;
}

std::unique_ptr<Graphics> QtPlatform::NewSurface(int width, int height) {
  return std::make_unique<QtGraphics>(width, height);
}

std::unique_ptr<Graphics> QtPlatform::LoadSurface(const std::string& path) {
  QImageReader reader(QString::fromStdString(path));
  const QSize size = reader.size();
  // Refuse what is not an image, and sizes no picture may have, before decoding.
  if (!reader.canRead() || (size.isValid() && (size.width() > Picture::kMaxSide ||
                                               size.height() > Picture::kMaxSide))) {
    return nullptr;
  }
  const QImage img = reader.read();
  // Checked again because a format may not tell its size before decoding.
  if (img.isNull() || img.width() > Picture::kMaxSide || img.height() > Picture::kMaxSide) return nullptr;
  return std::make_unique<QtGraphics>(img);
}

std::unique_ptr<TimerDriver> QtPlatform::NewTimerDriver(Timer& timer) {
  return std::make_unique<QtTimerDriver>(timer);
}

std::unique_ptr<LocalSocketDriver> QtPlatform::NewLocalSocketDriver(LocalSocket& socket) {
  return std::make_unique<QtLocalSocketDriver>(socket);
}

std::unique_ptr<NamedMutexDriver> QtPlatform::NewNamedMutexDriver(const std::string& lockFile) {
  return std::make_unique<FileLockMutexDriver>(lockFile);
}

// Handlers run before this returns, so the caller's state may have changed.
void QtPlatform::DoEvents() { QCoreApplication::processEvents(); }

// Makes the event loop return `status`; the code after this call still runs.
void QtPlatform::Quit(int status) { QCoreApplication::exit(status); }

void QtPlatform::QuitOnLastWindowClosed(bool on) { QGuiApplication::setQuitOnLastWindowClosed(on); }
