// Fonts made from a LOGFONT-like record, with text metrics and character widths that follow the
// Windows rules. fontconfig only chooses the font file (and a bold or italic file of the face);
// FreeType, in a library of our own with its TrueType interpreter set explicitly, does the rest, so
// neither a user's fontconfig settings nor FREETYPE_PROPERTIES can change a width. Widths are the
// hinted integer advances of the 256 Windows-1252 characters, and text is drawn glyph by glyph at
// exactly those advances (platform/dc.h), so painting, hit testing and the caret agree.
//
// Ownership: a TFont is owned by whoever made it. Copies share one underlying font, and so does a
// device context that has it selected: destroying a TFont while it is selected is harmless. A font
// of a record made lately is a quick copy of the font made then (still a font of its own).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

inline constexpr int LF_FACESIZE = 32;

inline constexpr int FW_DONTCARE = 0;
inline constexpr int FW_THIN = 100;
inline constexpr int FW_EXTRALIGHT = 200;
inline constexpr int FW_LIGHT = 300;
inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_MEDIUM = 500;
inline constexpr int FW_SEMIBOLD = 600;
inline constexpr int FW_BOLD = 700;
inline constexpr int FW_EXTRABOLD = 800;
inline constexpr int FW_HEAVY = 900;

inline constexpr uint8_t ANSI_CHARSET = 0;
inline constexpr uint8_t DEFAULT_CHARSET = 1;
inline constexpr uint8_t OUT_DEFAULT_PRECIS = 0;
inline constexpr uint8_t OUT_TT_PRECIS = 4;
inline constexpr uint8_t CLIP_DEFAULT_PRECIS = 0;
inline constexpr uint8_t CLIP_TT_ALWAYS = 2 << 4;
inline constexpr uint8_t DEFAULT_QUALITY = 0;
inline constexpr uint8_t PROOF_QUALITY = 2;
inline constexpr uint8_t DEFAULT_PITCH = 0;
inline constexpr uint8_t FIXED_PITCH = 1;
inline constexpr uint8_t VARIABLE_PITCH = 2;
inline constexpr uint8_t FF_DONTCARE = 0x00;
inline constexpr uint8_t FF_ROMAN = 0x10;
inline constexpr uint8_t FF_SWISS = 0x20;
inline constexpr uint8_t FF_MODERN = 0x30;

// Bits of TEXTMETRIC::tmPitchAndFamily. TMPF_FIXED_PITCH set means a proportional font.
inline constexpr uint8_t TMPF_FIXED_PITCH = 0x01;
inline constexpr uint8_t TMPF_VECTOR = 0x02;
inline constexpr uint8_t TMPF_TRUETYPE = 0x04;

struct LOGFONT {
    // < 0: character height (em) in pixels; > 0: cell height (ascent + descent); 0: a default size.
    int32_t lfHeight = 0;
    int32_t lfWidth = 0;        // ignored: glyphs keep their own proportions
    int32_t lfEscapement = 0;   // ignored
    int32_t lfOrientation = 0;  // ignored
    int32_t lfWeight = FW_NORMAL;
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = ANSI_CHARSET;
    uint8_t lfOutPrecision = OUT_DEFAULT_PRECIS;
    uint8_t lfClipPrecision = CLIP_DEFAULT_PRECIS;
    uint8_t lfQuality = DEFAULT_QUALITY;
    uint8_t lfPitchAndFamily = DEFAULT_PITCH;
    char lfFaceName[LF_FACESIZE] = {};  // NUL-terminated, at most 31 characters

    // Copies a face name, cut to 31 characters.
    void SetFaceName(std::string_view face);
};

struct TEXTMETRIC {
    int32_t tmHeight = 0;           // tmAscent + tmDescent
    int32_t tmAscent = 0;           // OS/2 winAscent, scaled and rounded
    int32_t tmDescent = 0;          // OS/2 winDescent, scaled and rounded
    int32_t tmInternalLeading = 0;  // tmHeight - the character height
    int32_t tmExternalLeading = 0;  // the extra line gap the face asks for
    int32_t tmAveCharWidth = 0;     // OS/2 xAvgCharWidth, scaled and rounded
    int32_t tmMaxCharWidth = 0;
    int32_t tmWeight = 0;
    int32_t tmOverhang = 0;
    int32_t tmDigitizedAspectX = 96;
    int32_t tmDigitizedAspectY = 96;
    uint8_t tmFirstChar = 0x20;
    uint8_t tmLastChar = 0xFF;
    uint8_t tmDefaultChar = 0x1F;
    uint8_t tmBreakChar = 0x20;
    uint8_t tmItalic = 0;
    uint8_t tmUnderlined = 0;
    uint8_t tmStruckOut = 0;
    uint8_t tmPitchAndFamily = 0;
    uint8_t tmCharSet = ANSI_CHARSET;
};

class TFontFace;  // the realised font, shared by copies and by device contexts

class TFont {
public:
    explicit TFont(const LOGFONT& logFont);
    TFont(std::string_view face, int height, int weight = FW_NORMAL, bool italic = false,
          bool underline = false, bool strikeOut = false);

    // The record the font was made from.
    const LOGFONT& GetLogFont() const;
    const TEXTMETRIC& GetTextMetrics() const;
    // Advance of one Windows-1252 character in pixels.
    int GetCharWidth(uint8_t c) const;
    // Sum of the advances of the characters.
    int GetTextWidth(std::string_view text) const;
    // The family of the file that fontconfig chose, e.g. "Liberation Serif".
    std::string GetFileFamily() const;
    // The path of the chosen font file.
    std::string GetFilePath() const;
    // True when bold or italic is drawn by emboldening or slanting a regular file.
    bool IsSyntheticBold() const;
    bool IsSyntheticItalic() const;

    // Two TFonts are equal when they share one underlying font (one is a copy of the other).
    bool operator==(const TFont& other) const { return face_ == other.face_; }

    const std::shared_ptr<const TFontFace>& Face() const { return face_; }

private:
    std::shared_ptr<const TFontFace> face_;
};

// Frees fontconfig's configuration, as the program does at its end. Fonts already made stay
// usable; a later match loads the configuration again.
void ReleaseFontConfig();
