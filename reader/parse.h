// One level of the HTML reader: it reads the page's characters into one container element until
// the container's end tag or the end of the input. The top level reads into the page root; every
// container tag builds its element and runs a nested level on the same characters. All levels of
// one reading share the character source and the reading state (styles in force, the page root,
// the page's folder), which the top level owns.
#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <string_view>

#include "reader/char_source.h"

class TPageView;
class TSOLayout;
class TStorageObject;
class TStorageObjectForm;
class TStorageObjectMain;
class TStorageObjectText;
class TURL;

// What every level of one reading shares. Owned by the top level.
struct TParseState {
    TParseState(std::istream& stream, std::string_view page_path, TStorageObjectMain* page_root);

    TCharSource source;
    std::string page_path;          // the page file's path; may be empty
    std::string page_folder;        // its folder with a trailing "/"; empty without a path
    TStorageObjectMain* root;       // the page root every level fills (not owned)
    uint32_t StyleFlags = 0;        // inline style bits of the characters being read
    int8_t HeadingDelta = 0;        // size delta of the heading being read
    uint8_t FontSize = 0;           // FONT size code, 0 when none
    TStorageObjectForm* CurrentForm = nullptr; // the form being read, null outside a FORM
    bool utf8 = false;              // the page's bytes are UTF-8 (mark or META charset)
};

// An attribute value as the page wrote it.
struct TAttrSource {
    std::string raw;     // the characters of the value, references not decoded
    bool assigned = false; // an "=" followed the name (so "" is an empty value, not none)
};

class Parse {
public:
    static constexpr int EndOfInput = TCharSource::EndOfInput;

    // The top level of a reading: reads the stream (whose page file is page_path, empty when it
    // has none) into the page root. The view may be null.
    Parse(std::istream& stream, std::string_view page_path, TStorageObjectMain* root, TPageView* view);
    // A nested level on the same characters: reads into container until the end tag of end_code.
    Parse(Parse& outer, TSOLayout* container, int end_code);
    ~Parse();
    Parse(const Parse&) = delete;
    Parse& operator=(const Parse&) = delete;

    TParseState& State() { return *state_; }
    TSOLayout* GetContainer() const { return container_; }
    TPageView* GetView() const { return view_; }
    TStorageObjectMain* GetRoot() const { return state_->root; }
    int GetEndCode() const { return end_code_; }

    // Characters.
    static bool IsSpace(int c) { return (c >= 9 && c <= 13) || c == ' '; }
    int GetChar() { return state_->source.Get(); }
    void UngetChar(int c) { state_->source.Unget(c); }
    // Reads whitespace and puts the first other character back.
    void SkipSpace();
    // Puts "<" and the name back, so the tag is read again.
    void PushBackTag(std::string_view name);

    // Tokens.
    // Appends to name up to whitespace, ">" or the end of the input (left in the input).
    void ReadTagName(std::string& name);
    // Appends to name up to whitespace, "=", ">" or the end of the input (left in the input).
    void ReadAttrName(std::string& name);
    // The value of the attribute just named: after "=" (blanks allowed around it) a value quoted
    // with " or ', or one up to whitespace. A quoted value ends at its quote or at ">"; a value
    // never takes the ">" that ends the tag. Without "=" the value is empty and unassigned.
    TAttrSource ReadAttrSource();
    // Appends the value with its character references decoded.
    void ReadAttrValue(std::string& value);
    // Appends the value as written; for links and file names.
    void ReadAttrValueRaw(std::string& value);
    // After an ampersand: text becomes "&" and the reference's name or "#" and number; a closing
    // ";" is consumed (answered true), any other character stays in the input.
    bool ReadEntity(std::string& text);
    // What a reference read by ReadEntity stands for: its character (its UTF-8 bytes in a UTF-8
    // page), or, for a reference no character answers to, its own text, so "AT&T" stays "AT&T".
    std::string ReferenceText(std::string_view text, bool semicolon) const;
    // The raw value of an attribute with its references decoded.
    std::string DecodeReferences(std::string_view raw) const;
    // Skips blanks, then reads up to and including ">" or to the end of the input; the
    // characters before ">" are appended to collect when it is given.
    void SkipTag(std::string* collect = nullptr);
    // Appends the characters up to ">" or the end of the input, then ">".
    void ReadTagRest(std::string& text);
    // Appends the characters up to the end tag "</" + name (any case, ended by whitespace, ">"
    // or the end of the input), taken as they stand. The end tag is read too; when end_tag is
    // given it receives it as written. The end of the input ends the text.
    void ReadRawUntil(std::string& text, std::string_view name, std::string* end_tag = nullptr);
    // Removes every whitespace character other than the blank.
    static void StripControls(std::string& text);

    // Attributes. extra is the element's extra-attribute text; name the attribute's name, as
    // written or, for a repeated attribute a builder takes once, in its canonical capitals.
    // Keeps the attribute as written: a blank when extra is not empty, the name, and for a value
    // " = " and the value undecoded in double quotes (single quotes when it holds a double quote).
    void KeepExtraAttr(std::string& extra, std::string_view name);
    // Each reader takes the value when the field is unset (-1, empty) and answers true; a field
    // already set keeps its value and the attribute goes to extra (answer false).
    bool ReadIntAttr(std::string& extra, int32_t& number, std::string_view name);
    bool ReadStringAttr(std::string& extra, std::string& text, std::string_view name);
    bool ReadUrlAttr(std::string& extra, TURL& url, std::string_view name);
    // An unknown word leaves the code unset, but the attribute counts as taken.
    bool ReadAlign(std::string& extra, int32_t& code, std::string_view name);
    bool ReadListType(std::string& extra, int32_t& code, std::string_view name);
    // A decimal number as attribute values hold one: leading blanks and a sign, digits up to the
    // first other character; 0 when there are none. Clamped to the 32-bit range.
    static int32_t ParseNumber(std::string_view text);
    // A file named by an attribute, made absolute against the page's folder. A value that is
    // already absolute (a scheme, a drive, a leading "/") or empty is kept as written.
    std::string PageFile(std::string_view raw) const;

private:
    std::unique_ptr<TParseState> owned_state_; // the top level's
    TParseState* state_;
    TSOLayout* container_;
    TPageView* view_;
    int end_code_;
};
