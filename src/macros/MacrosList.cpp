/*
 * Keeps macros in insertion order and looks them up by caption or by object identity. Loading
 * turns the child elements of the first macros node into Macro objects and passes them through
 * AddMac, so they meet the same caption rule as a macro added directly. That rule depends on the
 * recording flag of the current document, read from a global at each call.
 */
#include "macros/MacrosList.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "app/Globals.h"
#include "app/XmlNames.h"
#include "document/WindContent.h"
#include "platform/XmlDocument.h"
#include "platform/XmlNodeList.h"

bool MacrosList::SameName(const std::string& a, const std::string& b) {
  // The size test must come first: this form of std::equal reads b for the full length of a and
  // would run past a shorter b.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The casts matter because std::tolower is undefined for negative char values other
           // than EOF.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::shared_ptr<Macro> MacrosList::GetMacro(const std::string& name) const {
  for (const auto& m : macs)
    if (m && SameName(m->Caption, name)) return m;
  return nullptr;
}

std::int64_t MacrosList::GetPosition(const Macro* m) const {
  for (std::size_t i = 0; i < macs.size(); ++i)
    if (macs[i].get() == m) return static_cast<std::int64_t>(i);
  return -1;
}

void MacrosList::AddMac(std::shared_ptr<Macro> m) {
  if (!m) return;
  const WindContent* doc = Globals::CurrentContent;
  const bool recording = doc && doc->MacroCreation;
  for (std::size_t i = 0; i < macs.size();) {
    if (macs[i] && macs[i] != m && SameName(macs[i]->Caption, m->Caption)) {
      if (!recording) return;
      macs.erase(macs.begin() + static_cast<std::ptrdiff_t>(i));
      // After the erase the next macro sits at index i, so i must not advance.
      continue;
    }
    // The very macro is listed once.
    if (macs[i] == m) return;
    ++i;
  }
  macs.push_back(std::move(m));
}

void MacrosList::RemoveMac(const Macro* m) {
  const std::int64_t i = GetPosition(m);
  if (i >= 0) macs.erase(macs.begin() + i);
}

void MacrosList::XMLLoadMacros(const XmlElement& root) {
  if (root.IsNull()) return;
  XmlNodeList found = root.Xql("Macros");
  if (found.Length() == 0) found = root.Xql(XmlName("Macros"));
  if (found.Length() == 0) return;
  const XmlNode macros = found.Item(0);
  for (std::int64_t i = 0; i < macros.ChildCount(); ++i) {
    const XmlNode c = macros.Child(i);
    if (c.Type() != XmlNodeType::Element) continue;
    // Each macro becomes the root of a document of its own.
    XmlDocument own;
    const XmlNode copy = own.ImportNode(c, true);
    if (copy.IsNull() || !own.AppendChild(copy)) continue;
    AddMac(std::make_shared<Macro>(own));
  }
}
