#pragma once
// The program's QApplication: an exception that escapes an event handler
// goes to the application's unhandled-exception event, and unless that
// takes it, to the default report (a message with the exception's text and
// trace).  The program then goes on.  The toolkit's own dialogs speak
// French when its French translations are installed.
#include <QApplication>
#include <QTranslator>
#include <memory>

class QtApplication : public QApplication {
public:
  QtApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;

  // The default report of an exception that nothing took.
  static void Report(const char* what);

  // The toolkit's French texts (its dialogs' buttons and labels), installed
  // in the running application; none when the system holds no French
  // translation of the toolkit, and the toolkit then keeps its own words.
  static std::unique_ptr<QTranslator> InstallFrench();

private:
  std::unique_ptr<QTranslator> french_;
};
