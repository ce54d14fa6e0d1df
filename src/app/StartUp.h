#pragma once
// The program's start, the steps the engine takes.  The front end runs, in
// this order: InitModule; its own exception hook; Early; the application's
// open handler (App->Event_Open); then it makes the main window and runs
// the event loop.
namespace StartUp {

// The module state at its start values, no dictionary.
void InitModule();
// The document file types, the window's movement tools, then the
// application object with its version data, registered as App.
void Early();

}  // namespace StartUp
