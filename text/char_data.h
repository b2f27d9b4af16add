// The style record of one character position of a text block: the element the character stands
// for, the link or target covering it, its FONT size, the block's height change and its style bits.
#pragma once

#include <cstdint>

class TStorageObject;

// Style bits. Bits 0 to 24 and 29 are character styles, each written as its own HTML tag; bits 26
// to 28 repeat the block kind on every character; bit 31 marks a character shown selected.
namespace CharStyle {
inline constexpr uint32_t Bold = 0x1;              // B
inline constexpr uint32_t Italic = 0x2;            // I
inline constexpr uint32_t Underline = 0x4;         // U
inline constexpr uint32_t Teletype = 0x8;          // TT
inline constexpr uint32_t Strike = 0x10;           // S
inline constexpr uint32_t Big = 0x20;              // BIG
inline constexpr uint32_t Small = 0x40;            // SMALL
inline constexpr uint32_t Sub = 0x80;              // SUB
inline constexpr uint32_t Sup = 0x100;             // SUP
inline constexpr uint32_t Emphasis = 0x200;        // EM
inline constexpr uint32_t Citation = 0x400;        // CITE
inline constexpr uint32_t Strong = 0x800;          // STRONG
inline constexpr uint32_t Code = 0x1000;           // CODE
inline constexpr uint32_t Sample = 0x2000;         // SAMP
inline constexpr uint32_t Keyboard = 0x4000;       // KBD
inline constexpr uint32_t Variable = 0x8000;       // VAR
inline constexpr uint32_t Definition = 0x10000;    // DFN
inline constexpr uint32_t Quote = 0x20000;         // Q
inline constexpr uint32_t Lang = 0x40000;          // LANG
inline constexpr uint32_t Author = 0x80000;        // AU
inline constexpr uint32_t Person = 0x100000;       // PERSON
inline constexpr uint32_t Acronym = 0x200000;      // ACRONYM
inline constexpr uint32_t Abbrev = 0x400000;       // ABBREV
inline constexpr uint32_t Inserted = 0x800000;     // INS
inline constexpr uint32_t Deleted = 0x1000000;     // DEL
inline constexpr uint32_t AddressBlock = 0x4000000;   // block kind 4
inline constexpr uint32_t IndentedBlock = 0x8000000;  // block kind 2
inline constexpr uint32_t PreformattedBlock = 0x10000000; // block kind 3
inline constexpr uint32_t Blink = 0x20000000;      // BLINK
inline constexpr uint32_t Selected = 0x80000000;   // shown selected, never written

inline constexpr uint32_t BlockBits = AddressBlock | IndentedBlock | PreformattedBlock;
} // namespace CharStyle

// Size codes: 0 none, 128 + n absolute size n, 64 + n relative +n, 32 + n relative -n (n 1 to 7).
namespace SizeCode {
inline constexpr uint8_t None = 0;
inline constexpr uint8_t Absolute = 128;
inline constexpr uint8_t Larger = 64;
inline constexpr uint8_t Smaller = 32;
} // namespace SizeCode

// The characters that stand for embedded elements.
namespace TextChar {
inline constexpr char Embedded = 27;  // an image or a form field
inline constexpr char LineBreak = 13; // a line break element
} // namespace TextChar

class TCharData {
public:
    TStorageObject* element = nullptr;         // image or form field at character 27, line break at 13; not owned here
    // The link or target (a TStorageObjectAnchor, kind 16) over the character, shared by every
    // character of its runs; not owned here.
    TStorageObject* anchor = nullptr;
    uint8_t sizeCode = 0;
    int8_t sizeDelta = 0;
    uint32_t styleFlags = 0;

    TCharData() = default;
    TCharData(TStorageObject* elem, TStorageObject* anch, uint8_t size, int8_t delta, uint32_t flags)
        : element(elem), anchor(anch), sizeCode(size), sizeDelta(delta), styleFlags(flags) { }
    TCharData(const TCharData&) = default;
    // A copy of the pointed-to record; all zero for null.
    explicit TCharData(const TCharData* other) { if (other) *this = *other; }
    TCharData& operator=(const TCharData&) = default;
    TCharData& operator=(const TCharData* other) { *this = other ? *other : TCharData(); return *this; }

    bool operator==(const TCharData&) const = default;
    // Same size code, size delta and style flags; the pointers are not compared.
    bool SameStyle(const TCharData& other) const
    {
        return sizeCode == other.sizeCode && sizeDelta == other.sizeDelta && styleFlags == other.styleFlags;
    }
};
