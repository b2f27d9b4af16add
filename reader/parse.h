// One level of the HTML reader: it reads the page's characters into one container element until
// the container's end tag or the end of the input. The top level reads into the page root; every
// container tag builds its element and runs a nested level on the same characters. All levels of
// one reading share the character source and the reading state (styles in force, the page root,
// the page's folder), which the top level owns.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/compact_list.h"
#include "model/quiet_loading.h"
#include "reader/char_source.h"
#include "text/char_data.h"

class TPageView;
class TSOLayout;
class TStorageObject;
class TStorageObjectMain;
class TStorageObjectText;
class TURL;

// The characters of running text that wait to go into their text together. While they are one
// stretch of the page's characters, which stay where they lie while the page is read, they are
// only pointed at; they are copied once characters from elsewhere join them.
class TWaitingText {
public:
    std::string_view Chars() const { return copy_.empty() ? stretch_ : std::string_view(copy_); }
    size_t size() const { return Chars().size(); }
    // Characters of the page's text, where they lie.
    void AddInPlace(std::string_view chars)
    {
        if (!copy_.empty() || (!stretch_.empty() && stretch_.data() + stretch_.size() != chars.data()))
            Add(chars);
        else if (stretch_.empty())
            stretch_ = chars;
        else
            stretch_ = std::string_view(stretch_.data(), stretch_.size() + chars.size());
    }
    // Characters from anywhere: they are copied.
    void Add(std::string_view chars)
    {
        if (copy_.empty()) {
            copy_.append(stretch_);
            stretch_ = {};
        }
        copy_.append(chars);
    }
    // Leaves out the last character when it is a blank; answers whether it was.
    bool DropLastBlank()
    {
        if (!Chars().ends_with(' '))
            return false;
        if (copy_.empty())
            stretch_.remove_suffix(1);
        else
            copy_.pop_back();
        return true;
    }
    void Clear()
    {
        stretch_ = {};
        copy_.clear();
    }

private:
    // At most one of them holds characters.
    std::string_view stretch_;
    std::string copy_;
};

// What every level of one reading shares. Owned by the top level.
struct TParseState {
    TParseState(std::string text, std::string_view page_path, TStorageObjectMain* page_root);

    TCharSource source;
    std::string page_path;          // the page file's path; may be empty
    std::string page_folder;        // its folder with a trailing "/"; empty without a path
    TStorageObjectMain* root;       // the page root every level fills (not owned)
    uint32_t StyleFlags = 0;        // inline style bits of the characters being read
    int8_t HeadingDelta = 0;        // size delta of the heading being read
    uint8_t FontSize = 0;           // FONT size code, 0 when none
    TSOLayout* CurrentForm = nullptr; // the form element being read, null outside a FORM
    // The container tags kept as raw HTML because the levels were nested too deep, innermost
    // last: while one is open, the container tags inside it, and its end tag, are raw HTML too.
    std::vector<int> raw_containers;
    TStorageObject* CurrentLink = nullptr; // the link the characters being read belong to

    // The FONT tags open: a FONT that only sets the size changes FontSize (restored by its end
    // tag); any other FONT is kept as raw HTML, and so is its end tag.
    struct TOpenFont {
        bool raw;
        uint8_t size_before;
    };
    std::vector<TOpenFont> fonts;
    // A tag that a text or level read but leaves to the level that deals with it: the next reader
    // of a tag takes it instead of reading one. The rest of the tag stays in the input.
    struct TWaitingTag {
        std::string name; // as read after "<"
        int code = 0;     // RecognizeTag's
        bool waits = false;
    };
    TWaitingTag waiting_tag;
    // The characters of running text that wait to go into their text together, with the styles
    // in force; empty between texts, and put in before a tag that changes those styles is read
    // further than its name.
    TWaitingText text_run;
    // What references read so far stand for (ReferenceText), by their text after the ampersand
    // with the semicolon: a page repeats its references, and each is worked out once. A slot
    // found by a hash of that text keeps the last one read of those that share it.
    struct TKnownReference {
        std::string key;
        std::string chars;
        bool known = false;
    };
    static constexpr size_t KnownReferenceSlots = 256;
    std::array<TKnownReference, KnownReferenceSlots> known_references;
    // The characters of the attribute value last read, where they were put back (TAttrSource).
    std::string attr_spill;
};

// An attribute value as the page wrote it: a view of the page's characters, or of the reading
// state's spill when they were put back, which holds them until the next value is read.
struct TAttrSource {
    std::string_view raw;  // the characters of the value, references not decoded
    bool assigned = false; // an "=" followed the name (so "" is an empty value, not none)
};

class Parse {
public:
    static constexpr int EndOfInput = TCharSource::EndOfInput;

    // The top level of a reading: reads the text (of the page file page_path, empty when it has
    // none) into the page root. The view may be null.
    Parse(std::string text, std::string_view page_path, TStorageObjectMain* root, TPageView* view);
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
    // Leaves a tag read up to its name, with its code, to the next reader of a tag (TakeTag).
    void HandOnTag(std::string_view name, int code);
    // Takes the tag handed on, when one waits: its name in spill and its code.
    bool TakeTag(std::string& spill, int& code)
    {
        TParseState::TWaitingTag& tag = state_->waiting_tag;
        if (!tag.waits)
            return false;
        tag.waits = false;
        spill.swap(tag.name);
        code = tag.code;
        return true;
    }

    // Tokens.
    // Reads a tag's name up to whitespace, ">" or the end of the input (left in the input): a view
    // of the page's characters, or of spill when they were put back. Inline: every tag asks.
    std::string_view ReadTagName(std::string& spill)
    {
        const auto ends_name = [](int c) { return c == '>' || IsSpace(c); };
        // Where the page's characters stand the name is found among them at once.
        if (const std::string_view ahead = state_->source.Ahead(); !ahead.empty()) {
            size_t end = 0;
            while (end < ahead.size() && !ends_name(static_cast<unsigned char>(ahead[end])))
                ++end;
            state_->source.Skip(end);
            return ahead.substr(0, end);
        }
        return state_->source.ReadUntil(spill, ends_name);
    }
    // Appends to name up to whitespace, "=", ">" or the end of the input (left in the input).
    void ReadAttrName(std::string& name);
    // The next attribute's name of a tag whose attributes are read one by one: skips blanks and
    // answers false, with the tag's ">" read, when the tag ends.
    bool NextAttrName(std::string& name);
    // The value of the attribute just named: after "=" (blanks allowed around it) a value quoted
    // with " or ', or one up to whitespace. A quoted value ends at its quote or at ">"; a value
    // never takes the ">" that ends the tag. Without "=" the value is empty and unassigned.
    TAttrSource ReadAttrSource();
    // Appends the value with its character references decoded.
    void ReadAttrValue(std::string& value);
    // Appends the value as written; for links and file names.
    void ReadAttrValueRaw(std::string& value);
    // The value as ReadAttrValue decodes it: a view of the page's characters when it holds no
    // reference and they stand where it was read, otherwise decoded into decoded, which the
    // answer views.
    std::string_view ReadAttrValueView(std::string& decoded);
    // After an ampersand: text becomes "&" and the reference's name or "#" and number; a closing
    // ";" is consumed (answered true), any other character stays in the input.
    bool ReadEntity(std::string& text);
    // What a reference read by ReadEntity stands for: its characters where the text holds them as
    // bytes (platform/charset.h, IsPlainCharacter); else the reference itself after the kept-
    // reference mark, as the page wrote it and with its semicolon, so that it is written back as
    // it came; for a reference no character answers to, its own text, so "AT&T" stays "AT&T".
    static std::string ReferenceText(std::string_view text, bool semicolon);
    // After an ampersand: reads the reference (as ReadEntity does) and answers its ReferenceText,
    // which stays until the next reference is read.
    std::string_view ReadReference();
    // After the kept-reference mark of text decoded from the page's charset: the mark and the
    // reference that follows it, read as they are, not decoded again. A mark that no "&" follows
    // is itself (and shows nothing).
    std::string ReadKeptReference();
    // The raw value of an attribute with its references decoded; kept references stay as they are.
    static std::string DecodeReferences(std::string_view raw);
    // The same, appended to out.
    static void AppendDecoded(std::string& out, std::string_view raw);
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
    // The same for a value already read.
    static void AddExtraAttr(std::string& extra, std::string_view name, const TAttrSource& value);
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

    // The level's loop: reads until the end of the input or a tag that ends the level.
    void ReadContent();
    // Reads the whole input as plain text into paragraphs of the level's container: the "Paragraph
    // break" setting separates paragraphs, every other line end becomes a line break, and no
    // markup is interpreted.
    void ImportPlainText();

    // What the level builds goes here: the container's children, except at a table or row level,
    // where everything but a cell is put before the table when the table ends.
    void Append(std::unique_ptr<TStorageObject> element);
    // A text takes this many characters; the rest of a longer block continues in a block of its own.
    static constexpr int MaxTextLength = 15000;
    // Turns the raw HTML collected so far into a raw HTML text element.
    void FlushRawHtml();

    // The kind of level, by its end code.
    bool InListItem() const;
    bool InList() const;
    bool InForm() const;
    bool InTable() const;   // a table level: its container is the table
    bool InRow() const;     // a row level: its container is the table too
    bool InCell() const;
    bool InsideTable() const { return inside_table_; }

    // Text builder.
    // Reads one block of the tag (0: plain text) and the plain text that follows it.
    void ReadBlock(int tag_code);
    // Sets or clears the style bit of an inline style tag (an end tag clears it).
    void SetInlineStyle(int tag_code);
    // The style bit of an inline style tag or its end tag; 0 for every other code.
    static uint32_t StyleBitOf(int tag_code);

    // The element builders.
    // The deepest a level may lie below the top level: a container tag whose levels would lie
    // deeper is kept as raw HTML, with what it contains and its end tag, so that no page can
    // exhaust the stack. A table takes three levels (table, row, cell), a row two.
    static constexpr int MaxDepth = 200;
    int GetDepth() const { return depth_; }
    // Builds the element of a block-level tag (list, list item, rule, table, row, cell, form) at
    // this level, with the nested level that reads its content; beyond MaxDepth, and for a row or
    // cell whose level holds no table, the tag is kept as raw HTML instead.
    void ReadElement(int tag_code, std::string_view name);
    // Builds an element that lives in a text (image, line break, form field) with the text as its
    // parent; null when there is nothing to embed. The text embeds it as one character.
    std::unique_ptr<TStorageObject> ReadInlineElement(int tag_code, TStorageObjectText& text);
    // Builds the link or target of an A tag, with the text as its parent, which OpenLink gives it to.
    std::unique_ptr<TStorageObject> ReadAnchor(TStorageObjectText& text);
    // The line break of a BR tag, with the text as its parent.
    std::unique_ptr<TStorageObject> ReadLineBreak(TStorageObjectText& text);
    // The image of an IMG tag, with the text as its parent; null for a list item's bullet
    // picture, which its item writes anew.
    std::unique_ptr<TStorageObject> ReadImage(TStorageObjectText& text);
    // After the name INPUT: whether the program knows the field's type (every TYPE is a word of
    // its field types). The rest of the tag is read into rest and left in the input.
    bool PeekInputType(std::string& rest);
    // The form fields of INPUT and TEXTAREA (with its content), with the text as their parent.
    std::unique_ptr<TStorageObject> ReadInput(TStorageObjectText& text);
    std::unique_ptr<TStorageObject> ReadTextArea(TStorageObjectText& text);
    // The line break element of a line end of preformatted text.
    std::unique_ptr<TStorageObject> MakeLineBreak(TStorageObjectText& text);

private:
    // How a text ended.
    enum class TextEnd { Tag, Full, Input };
    // The state of the text being built that outlives one character.
    struct TTextFlow {
        int last = -1;                 // the character before; -1 at the start of a text
        bool last_is_element = false;  // it stands for an element
        bool continued = false;        // the text goes on where a full one ended
        // No character of the text refers to the link of the last A yet.
        bool link_uncovered = false;

        // Whether a blank that came next would be dropped: at the start of a text, and after a
        // blank or a line break that stands for no element.
        bool BlankDrops() const
        {
            return last == -1 || ((last == ' ' || last == TextChar::LineBreak) && !last_is_element);
        }
        // The character c went in last; it stands for an element when element is true.
        void Took(char c, bool element = false)
        {
            last = static_cast<unsigned char>(c);
            last_is_element = element;
            link_uncovered = false;
        }
    };

    void KeepRawTag(std::string_view name, bool head);
    // Adds kept markup to the pending raw HTML, after the blank a text gave it.
    void KeepRaw(std::string_view kept);
    // Puts that blank into the pending raw HTML, for markup that follows.
    void StartRaw();
    // Ends the pending raw HTML with the blank that separates it from the text that follows.
    void KeepBlankBeforeText();
    void ReadComment(std::string_view name, bool head);
    // Appends a piece of the head with the line that separates pieces.
    void AddHeadText(const std::string& piece);
    // The text of a head run up to the next tag.
    void ReadHeadText(int first);
    void ReadTitle();
    void ReadBody();
    // The block-level builders; each reads its tag's attributes and, for a container, runs the
    // nested level of its content.
    void ReadRule();
    void ReadList(int tag_code);
    void ReadListItem(int tag_code);
    void ReadTable();
    void ReadTableRow();
    void ReadTableCell();
    void ReadForm();
    // What every block-level element gets: the pending raw HTML goes first, the element takes the
    // current form (and the pending centre, unless it is a rule) and is appended. Answers it.
    template <class T> T* AppendBlock(std::unique_ptr<T> element, bool centre = true);
    // Runs a nested level on the container up to the end tag of end_code.
    void ReadNested(TSOLayout* container, int end_code);
    // Whether a container tag or its end tag is raw HTML, being part of a container kept raw;
    // keeps the account of the containers open.
    bool InRawContainer(int code);
    // The level's answer to a table tag; true when the level ends.
    bool DispatchTableTag(int code, std::string_view name);
    // Puts the pieces met between rows and cells before the table.
    void PlaceStrays();
    // The table level that keeps what this level builds besides cells: this one at a table level,
    // the outer one at a row level; null elsewhere.
    Parse* StrayHolder();

    // After the name FONT: reads the rest of the tag into rest. True when the tag sets nothing
    // but the size, which is then in force until its end tag; false when it must be kept as raw
    // HTML (rest then holds the tag's text after its name).
    bool ReadFontTag(std::string& rest);
    // Whether the FONT that a /FONT closes was kept as raw HTML.
    bool FontEndIsRaw() const;
    // Skips a /FONT and puts the size before its FONT back in force.
    void EndSizedFont();
    void OpenLink(TStorageObjectText& text, TTextFlow& flow);
    void CloseLink(TStorageObjectText& text, TTextFlow& flow);

    void ReadTextRun(int end_code, int kind);
    TextEnd ReadText(int end_code, int kind, TTextFlow& flow);
    // Reads the attributes of P into the paragraph's extra text; answers the rule when the
    // paragraph is a picture rule (QVAT_FANCYRULE), whose picture tag is read with it.
    std::unique_ptr<TStorageObject> ReadParagraphAttributes(TStorageObjectText& text);
    // Inserts one character before the text's trailing blank, with the styles in force.
    void InsertChar(TStorageObjectText& text, char c, std::unique_ptr<TStorageObject> element, TTextFlow& flow);
    // Adds characters of running text by the whitespace rules; plain characters wait in the
    // reading state until PutWaitingText.
    void AddText(TStorageObjectText& text, std::string_view chars, bool pre, TTextFlow& flow);
    // Appends the waiting characters to the text.
    void PutWaitingText(TStorageObjectText& text);
    static void TrimEnd(TStorageObjectText& text);
    // When the level's last element is loose text, it ends with a blank again: the blank before a
    // tag that left nothing behind separates that text from the text after the tag.
    void EndLastTextWithBlank();
    // The level's last element when it is loose text (a text outside any block), else null.
    TStorageObjectText* LastLooseText();
    // Loose text that follows loose text with nothing between them (a stray end tag ended the
    // first) is written as one run and reads back as one text: it joins the last one from the
    // start. True when the element was joined (its characters and elements moved out).
    bool JoinLooseText(TStorageObject& element);
    static int Length(TStorageObjectText& text);

    std::unique_ptr<TParseState> owned_state_; // the top level's
    TParseState* state_;
    Parse* outer_;
    TSOLayout* container_;
    TPageView* view_;
    int end_code_;
    int depth_ = 0;             // 0 at the top level, one more at each nested level
    TQuietScope quiet_;
    std::string pending_raw_;   // raw HTML of this level not yet made an element
    int pending_centre_ = 0;    // 1 after CENTER: what the level builds is centred
    bool inside_table_ = false; // a level around this one is a table, row or cell level
    bool text_ended_with_blank_ = false; // the last text ended in whitespace before a tag
    bool blank_before_raw_ = false;      // so raw HTML kept for that tag starts with a blank
    bool keep_blank_ = false;            // that blank waits behind a style tag
    // At a table level: what was met between its rows and cells, in order.
    TCompactList<std::unique_ptr<TStorageObject>> strays_;
};
