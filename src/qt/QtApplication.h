#pragma once
// The program's QApplication: an exception that escapes an event handler
// goes to the application's unhandled-exception event, and unless that
// takes it, to the default report (a message with the exception's text and
// trace).  The program then goes on.
#include <QApplication>

class QtApplication : public QApplication {
public:
  QtApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;

  // The default report of an exception that nothing took.
  static void Report(const char* what);
};
