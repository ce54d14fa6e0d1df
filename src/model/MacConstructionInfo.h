#pragma once
// The record of one application of a macro: the identifiers of the real
// shapes matched to the macro's initial objects, in the macro's order, and
// the macro that the application replays.  The record is shared by every
// real final shape of the application.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/XmlDocument.h"

class Macro;

class MacConstructionInfo {
public:
    MacConstructionInfo() = default;
    explicit MacConstructionInfo(std::shared_ptr<Macro> mac) : Mac(std::move(mac)) {}

    std::vector<std::int64_t> RealInit;
    // Shared: a macro removed from the document's list stays alive for the
    // results that still name it.
    std::shared_ptr<Macro> Mac;
    // The record's element as a document gave it, while no macro replays
    // it: written back unchanged, so that a save loses nothing.
    std::optional<XmlDocument> Read;
};
