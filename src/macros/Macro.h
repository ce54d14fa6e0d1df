#pragma once
// A recorded construction replayed on new initial objects: its name, its
// recorded history, and the part the construction graph calls.  The steps
// and their replay belong to the macros' own code.
#include <stdexcept>
#include <string>

#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"

class MacConstructionInfo;

class Macro {
public:
    Macro() = default;
    // The macro a macro document holds: its root is the recorded history,
    // the root's "Name" the caption.  A document without root makes none.
    explicit Macro(const XmlDocument& doc) : Histo(doc.DocumentElement()) {
        if (Histo.IsNull()) throw std::invalid_argument("a macro document without root element");
        Caption = Histo.GetAttribute("Name");
        holder_ = doc;
    }
    Macro(const Macro&) = delete;
    Macro& operator=(const Macro&) = delete;
    virtual ~Macro() = default;

    std::string Caption;
    // The recorded construction; null for a macro made without one.
    XmlElement Histo;

    // Replays the application described by info on the current state of its
    // initial objects and marks its real final shapes valid or invalid.
    virtual void MacExe(MacConstructionInfo& info) { (void)info; }
    // Appends to element the descriptions of the initial, final and
    // intermediate objects; the base has none to give.
    virtual void ToXML(XmlDocument& doc, XmlElement& element) {
        (void)doc;
        (void)element;
    }

private:
    // Keeps the document that Histo lives in.
    XmlDocument holder_;
};
