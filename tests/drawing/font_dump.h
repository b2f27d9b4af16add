// The widths and metrics of a few fonts as text, the same in the test and in the font probe.
#pragma once

#include <string>

#include "platform/font.h"

inline std::string DumpFonts()
{
    std::string out;
    const struct { const char* face; int height; int weight; bool italic; } fonts[] = {
        { "Times New Roman", -16, FW_NORMAL, false }, { "Times New Roman", -13, FW_BOLD, true },
        { "MS Sans Serif", -11, FW_NORMAL, false }, { "Courier New", -16, FW_NORMAL, false },
        { "DejaVu Serif", -16, FW_BOLD, false },
    };
    for (const auto& f : fonts) {
        TFont font(f.face, f.height, f.weight, f.italic);
        const TEXTMETRIC& tm = font.GetTextMetrics();
        out += std::string(f.face) + " " + std::to_string(f.height) + ": " + std::to_string(tm.tmHeight) + " "
            + std::to_string(tm.tmAscent) + " " + std::to_string(tm.tmDescent) + " "
            + std::to_string(tm.tmAveCharWidth) + " |";
        for (int c = 0; c < 256; ++c)
            out += " " + std::to_string(font.GetCharWidth(uint8_t(c)));
        out += "\n";
    }
    return out;
}
