// The rule dialogs' record logic: the texts and choices of the plain rule's dialog (thickness,
// length, fill, alignment) and of the picture rule's dialog (size, alignment, picture file), read
// from a rule and written back into it on OK.
#pragma once

#include <string>

class TStorageObjectHR;

namespace RuleControl {
inline constexpr int Thickness = 102;
inline constexpr int Length = 104;
inline constexpr int Solid = 106;
inline constexpr int Engraved = 107;
inline constexpr int Left = 109;
inline constexpr int Center = 110;
inline constexpr int Right = 111;
inline constexpr int Browse = 105;
inline constexpr int File = 117;
inline constexpr int Width = 134;
inline constexpr int Height = 135;
} // namespace RuleControl

// The alignment radio of a rule's alignment, and the alignment of a radio.
int RuleAlignRadio(int align);
int RuleAlignOfRadio(int radio);

struct TRuleRecord {
    std::string thickness;  // 102; empty for a rule without SIZE
    std::string length;     // 104; empty for a rule without WIDTH
    int fill = RuleControl::Engraved;
    int align = RuleControl::Left;

    static TRuleRecord Of(const TStorageObjectHR& rule);
    // The size and width become the numbers (-1 for an empty edit); the width unit stays.
    void Store(TStorageObjectHR& rule) const;
};

struct TRuleImageRecord {
    std::string file;    // 117, the picture's path
    std::string width;   // 134
    std::string height;  // 135
    int align = RuleControl::Left;

    static TRuleImageRecord Of(const TStorageObjectHR& rule);
    // The picture link becomes the typed file, taken from the page's folder when it is relative.
    void Store(TStorageObjectHR& rule) const;
};
