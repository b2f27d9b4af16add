// The reader's recognisers: tag names, attribute names and character references become codes
// (reader/html_codes.h) and characters, and the words of enumerated attribute values become the
// small integers the elements hold. They keep no state and read no input.
// Names and words are compared without regard to ASCII case unless a function says otherwise.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The code of a tag name as read after "<" up to the first blank or ">": "td", "/TD", "!--", "--".
// Whole names only ("BR/" and "!DOCTYPE" are unknown); 0 for every name the reader does not know.
int RecognizeTag(std::string_view name);

// The code of an attribute name (attr:: in reader/html_codes.h), or 0.
int AttributeCode(std::string_view name);

// The characters of a reference: its text from the ampersand up to, without, the closing semicolon.
// - Named: every named reference of HTML, with exact case ("&lArr" and "&larr" differ); besides,
//   the program's first names (amp, lt, gt, quot, copy, reg, nbsp and the Latin-1 letters of
//   model/html_entities.h) with the first letter exact and the rest in any case ("&eACUTE" 233).
//   Whole names only.
// - Numeric, "&#" then decimal digits or "x" and hexadecimal digits, anything after the digits
//   ignored ("&#65x" is "A"), as ReferenceCharacters (platform/charset.h) reads the number.
// "&" for a lone "&" and for "&#" with nothing after it; empty when unknown.
std::u32string RecognizeEntity(std::string_view text);
// The reference such a text starts with, read once: how much of the text after the ampersand
// names it (the whole name, or "#" and the digits; 0 when the text is no reference) and its
// characters as RecognizeEntity gives them (empty for a number that stands for no character).
struct TReference {
    size_t name_length = 0;
    std::u32string chars;
};
TReference RecognizeReference(std::string_view text);

// Word tables of enumerated attribute values. Those that answer 0 for an unknown word leave the
// element's field as it was; the others name the value the element takes instead.
// ALIGN and VALIGN: TOP 1, MIDDLE 2, BOTTOM 3, LEFT 4, RIGHT 5, TEXTTOP 6, ABSMIDDLE 7,
// BASELINE 8, ABSBOTTOM 9, CENTER 10; else 0.
int AlignmentCode(std::string_view word);
// TYPE of a list or list item. With case: 1 is 8, A 4, a 5, I 6, i 7; then in any case: DISC 1,
// CIRCLE 2, SQUARE 3; else 0.
int ListStyleCode(std::string_view word);
// QVAT_TABLETYPE: TT_FLOAT 1, TT_PIXEL 2, TT_PERCENT 3, TT_PIXELCOL 4, TT_PERCENTCOL 5; else 6,
// the free-form table the writer writes as TT_FREEFORM.
int TableTypeCode(std::string_view word);
// QVAT_TABLEREN: RT_CERN 2, RT_MSIE 3; else 1, the renderer the writer writes as RT_NNAV.
int TableRendererCode(std::string_view word);
// METHOD of a form: GET 1, POST 2; else 0.
int FormMethodCode(std::string_view word);
// TYPE of an INPUT: CHECKBOX 1, RADIO 2, SUBMIT 3, RESET 4, TEXT 5, HIDDEN 7, PASSWORD 8; else 0.
// (Type 6 is a TEXTAREA, which is known by its tag.)
int InputTypeCode(std::string_view word);
// CLEAR of a BR: LEFT 1, RIGHT 2, ALL 3; else 0 (the line break stays unset).
int LineBreakClearCode(std::string_view word);

// The list type of a list tag code: OL 1, UL (also DIR and MENU) 2, DL 3; else 0.
int ListKindOfTag(int tagCode);
// The item type of a list item tag code: LI 1, DD 2, DT 3; else 0.
int ListItemKindOfTag(int tagCode);
// The image kind an IMG marker attribute stands for: QVAT_FANCYRULE 1, QVAT_CUSTOMRULE 2,
// QVAT_FANCYBUTTON 3, QVAT_CUSTOMBUTTON 4, QVAT_CUSTOMHEADING 5, QVAT_PLAINHEADING 6,
// QVAT_FANCYBULLET 7, QVAT_CUSTOMBULLET 8, QVAT_COUNTER 9, QVAT_PLAINBULLET 10; else 0.
int ImageKindOfAttribute(int attrCode);

// The size code of a FONT SIZE value: "-n" 0x20 + n, "+n" 0x40 + n, "n" 0x80 + n, where n is the
// decimal number after the sign (digits up to the first other character) and becomes 1 unless it
// is 1-7. An empty value or a lone sign gives the current code back.
uint8_t FontSizeCode(std::string_view value, uint8_t current);
