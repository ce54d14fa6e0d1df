#pragma once
// The program's life around its main window, shared by the program and the
// tools that time it: the platform installed, the start-up, the
// single-instance guard, then the main window shown and run, and the end.
// The Qt application object exists already.
#include <functional>
#include <string>

class QtMainWindow;

// Runs the program: when another instance of the user runs, handOver()
// (whose status is returned) instead of a window of its own; otherwise
// run(window) with the main window shown.  A failure is told on one line
// beginning with name.
int RunQtProgram(const char* name, const std::function<int()>& handOver,
                 const std::function<int(QtMainWindow&)>& run);

// Shows the figure document named on the command line in the shown window,
// once the window is on screen at its laid-out size: the figure is scaled
// to the canvas the user sees.
void OpenFromCommandLine(QtMainWindow& window, const std::string& file);
