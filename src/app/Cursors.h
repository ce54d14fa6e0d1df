#pragma once
// The program's two named cursors.  Neither holds an image, so both hand
// out no cursor, and a canvas given none shows the platform's standard
// cursor.  Each notes its first use, like a resource loaded on demand.
class MouseCursor;

namespace Cursors {

inline bool crossLoaded = false;
inline bool whitecrossLoaded = false;

inline const MouseCursor* cross() {
  crossLoaded = true;
  return nullptr;
}
inline const MouseCursor* whitecross() {
  whitecrossLoaded = true;
  return nullptr;
}

}  // namespace Cursors
