// Logical palettes. The display is always true colour, so a palette only holds its entries:
// selecting and realising one changes no pixel. A TPalette is a value owned by whoever made it.
#pragma once

#include <utility>
#include <vector>

#include "platform/color.h"

class TPalette {
public:
    TPalette() = default;
    explicit TPalette(std::vector<TColor> entries) : entries_(std::move(entries)) { }

    int GetNumEntries() const { return int(entries_.size()); }
    const std::vector<TColor>& GetEntries() const { return entries_; }

private:
    std::vector<TColor> entries_;
};
