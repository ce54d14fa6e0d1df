/*
 * Passes events to QApplication and stops the exceptions they let out: the application object
 * hears of them first, and Report takes those it declines or those that come while App is null.
 * Construction also sets the French default locale and installs Qt's French texts, whose
 * translator the object then owns.
 */
#include "qt/QtApplication.h"

#include <QLibraryInfo>
#include <QLocale>
#include <cstdio>
#include <exception>
#include <stdexcept>

#include "app/Application.h"
#include "platform/Platform.h"

QtApplication::QtApplication(int& argc, char** argv) : QApplication(argc, argv), french_(InstallFrench()) {}

std::unique_ptr<QTranslator> QtApplication::InstallFrench() {
  const QLocale french(QLocale::French, QLocale::France);
  // The dialogs' dates and sizes read as French ones too.
  QLocale::setDefault(french);
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(french, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(translator.get()))
    return nullptr;
  return translator;
}

bool QtApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    if (!App || !App->Event_UnhandledException(e)) Report(e.what());
  } catch (...) {
    // An exception of any other type is wrapped in a runtime_error, since the application's event
    // takes a std::exception.
    const std::runtime_error e("unknown exception");
    if (!App || !App->Event_UnhandledException(e)) Report(e.what());
  }
  return false;
}

void QtApplication::Report(const char* what) {
  // The pupil reads French; the trace is for whoever looks at the program's
  // error output.
  std::fprintf(stderr, "animvorlas: %s\n", what);
  Platform::Current().MsgBox("Une erreur inattendue s'est produite. Le programme continue.");
}
