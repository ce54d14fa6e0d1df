#include "activities/Data.h"

#include "app/Application.h"
#include "app/CaseFold.h"

namespace Data {

bool GraphActivity() {
  if (!App) return false;
  const std::string& page = App->FileName;
  return EqualsNoCase(page.substr(0, 7), "Vorlas9");
}

void Circuit1(double) {}

}  // namespace Data
