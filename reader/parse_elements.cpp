// The element builders: each reads the attributes of one tag into the element it makes. Container
// builders run a nested level for the container's content.
#include <algorithm>
#include <initializer_list>

#include "model/column_widths.h"
#include "model/page_view.h"
#include "model/so_cell.h"
#include "model/so_table.h"
#include "model/storage_object_anchor.h"
#include "model/storage_object_eol.h"
#include "model/storage_object_form.h"
#include "model/storage_object_hr.h"
#include "model/storage_object_image.h"
#include "model/storage_object_input.h"
#include "model/storage_object_main.h"
#include "platform/charset.h"
#include "reader/html_codes.h"
#include "reader/parse.h"
#include "reader/recognizers.h"
#include "settings/app_data.h"
#include "text/storage_object_list.h"
#include "text/storage_object_list_item.h"
#include "text/storage_object_text.h"

namespace {

struct NamedColor {
    std::string_view name;
    TColor color;
};

// The colour names of HTML 3.2, which old pages use as often as numbers.
constexpr NamedColor named_colors[] = {
    {"BLACK", TColor(0, 0, 0)},        {"SILVER", TColor(192, 192, 192)},
    {"GRAY", TColor(128, 128, 128)},   {"WHITE", TColor(255, 255, 255)},
    {"MAROON", TColor(128, 0, 0)},     {"RED", TColor(255, 0, 0)},
    {"PURPLE", TColor(128, 0, 128)},   {"FUCHSIA", TColor(255, 0, 255)},
    {"GREEN", TColor(0, 128, 0)},      {"LIME", TColor(0, 255, 0)},
    {"OLIVE", TColor(128, 128, 0)},    {"YELLOW", TColor(255, 255, 0)},
    {"NAVY", TColor(0, 0, 128)},       {"BLUE", TColor(0, 0, 255)},
    {"TEAL", TColor(0, 128, 128)},     {"AQUA", TColor(0, 255, 255)},
};

// The table is tried first, without regard to case, so "Navy" gives (0, 0, 128). A value that
// matches no name, an empty one included, goes to ParseHexColor, whose answer stands unchecked.
TColor PageColor(std::string_view value)
{
    for (const NamedColor& c : named_colors) {
        if (EqualsNoCase(value, c.name))
            return c.color;
    }
    return TAppData::ParseHexColor(value);
}

// A WIDTH value, decoded: a number of pixels, or of percent when it ends in "%"; an empty value
// is 0 pixels. Rules, tables and columns share the two unit codes.
void ReadWidth(std::string value, int& width, int& unit)
{
    unit = WidthUnit::Pixels;
    // Just the last character decides the unit: "50%" loses its sign and gives 50 with Percent,
    // while "50" gives 50 with Pixels. The string is the function's own copy, so cutting it leaves
    // the caller's text whole.
    if (!value.empty() && value.back() == '%') {
        unit = WidthUnit::Percent;
        value.pop_back();
    }
    width = Parse::ParseNumber(value);
}

bool IsRowOrCell(int tag_code)
{
    return tag_code == tag::TR || tag_code == tag::TD || tag_code == tag::TH;
}

} // namespace

// Picks the builder for a start tag, after two checks that may keep the tag as raw HTML instead.
// The first check also carries a promise: ReadTableRow and ReadTableCell use the result of
// AsTable(container_) without testing it, so they must be reached through here.
void Parse::ReadElement(int tag_code, std::string_view name)
{
    // Rows and cells belong to the table that a table level reads into.
    if (IsRowOrCell(tag_code) && !TStorageObject::AsTable(container_)) {
        KeepRawTag(name, false);
        return;
    }
    // The levels a tag needs before it may open: none for a rule, which has no content, three for
    // a table (itself, a row, a cell), two for a row with its cell. With depth_ at MaxDepth - 2 a
    // list is still read, but a table is kept raw, so no table opens without room for its cells.
    const int levels = tag_code == tag::HR ? 0 : tag_code == tag::TABLE ? 3 : tag_code == tag::TR ? 2 : 1;
    if (depth_ + levels > MaxDepth) {
        // Remembered so that InRawContainer can match the tags that follow against this container.
        // TH is stored as TD because that function looks for cells under TD.
        state_->raw_containers.push_back(tag_code == tag::TH ? tag::TD : tag_code);
        KeepRawTag(name, false);
        return;
    }
    switch (tag_code) {
    case tag::HR: ReadRule(); break;
    case tag::UL: case tag::OL: case tag::DL: ReadList(tag_code); break;
    case tag::LI: case tag::DT: case tag::DD: ReadListItem(tag_code); break;
    case tag::TABLE: ReadTable(); break;
    case tag::TR: ReadTableRow(); break;
    case tag::TD: case tag::TH: ReadTableCell(); break;
    case tag::FORM: ReadForm(); break;
    default: KeepRawTag(name, false); break;
    }
}

// Tells whether a tag belongs to a container kept raw, and updates the stack of such containers
// while answering. Ask once for a tag: a second call with the same start tag would push it twice,
// and a second call with an end tag could close another container.
bool Parse::InRawContainer(int code)
{
    std::vector<int>& open = state_->raw_containers;
    // Without a container kept raw no tag is part of one (nearly every page).
    if (open.empty())
        return false;
    const bool end = tag::IsEnd(code);
    // End codes lie EndOffset above their start codes, so both kinds of tag are compared by the
    // start code.
    int start = end ? code - tag::EndOffset : code;
    if (start == tag::TH)
        start = tag::TD;
    switch (start) {
    case tag::UL: case tag::OL: case tag::DL: case tag::LI: case tag::DT: case tag::DD:
    case tag::TABLE: case tag::TR: case tag::TD: case tag::CAPTION: case tag::FORM:
        break;
    default:
        return false;
    }
    if (end) {
        // An end tag closes the innermost raw container of its kind and those inside it.
        auto kept = std::find(open.rbegin(), open.rend(), start);
        // No raw container of this kind is open, so the end tag is not part of one; the stack
        // stays as it was.
        if (kept == open.rend())
            return false;
        // The base of a reverse iterator points one past its element, hence the step back. With
        // TABLE, TR, TD open, an end tag of TR removes TR and TD and leaves TABLE.
        open.erase(kept.base() - 1, open.end());
        return true;
    }
    // A CAPTION counts as part of the raw container around it, but gets no entry of its own here.
    if (start != tag::CAPTION)
        open.push_back(start);
    return true;
}

// Common start of the block builders: the element joins the container before its attributes are
// read, and the builder fills it in afterwards through the returned pointer. The container owns it
// from then on.
template <class T> T* Parse::AppendBlock(std::unique_ptr<T> element, bool centre)
{
    // Raw HTML gathered so far has to go in ahead of the new block, or the page order would
    // change.
    FlushRawHtml();
    element->SetForm(state_->CurrentForm);
    if (centre)
        element->SetCentered(pending_centre_);
    // Taken before the move, which leaves element empty.
    T* block = element.get();
    Append(std::move(element));
    return block;
}

// Reads the content of container with a second Parse that lives for this call. The builders use up
// the attributes of the tag first, since the content starts where the tag ends.
void Parse::ReadNested(TSOLayout* container, int end_code)
{
    Parse level(*this, container, end_code);
    level.ReadContent();
}

namespace {

// Reads an alignment word into code, when code is unset and the word is one the element writes
// back (known); any other word is kept as written, a repeated attribute under canonical.
void ReadAlignOf(Parse& level, std::string& extra, int32_t& code, const std::string& name,
                 std::string_view canonical, std::initializer_list<int> known)
{
    // Here -1 means that no word was taken yet. An unknown word leaves it at -1, so with ALIGN=FOO
    // ALIGN=LEFT the first goes to extra as written and the second still sets the code.
    if (code != -1) {
        level.KeepExtraAttr(extra, canonical);
        return;
    }
    // The source form is read rather than the decoded value, because an unknown word must go back
    // just as the page had it. Decoding serves the comparison alone.
    const TAttrSource value = level.ReadAttrSource();
    const int word = AlignmentCode(level.DecodeReferences(value.raw));
    if (std::find(known.begin(), known.end(), word) != known.end())
        code = word;
    else
        Parse::AddExtraAttr(extra, name, value);
}

} // namespace

// Reads a rule from its tag alone, with no nested level. An attribute either sets a field of the
// rule or lands in extra, which the rule receives at the end; the other builders follow the same
// pattern.
void Parse::ReadRule()
{
    // A pending CENTER does not centre a rule; its ALIGN does.
    TStorageObjectHR* rule = AppendBlock(std::make_unique<TStorageObjectHR>(container_, view_), false);
    std::string extra;
    for (std::string name; NextAttrName(name); name.clear()) {
        int32_t value;
        switch (AttributeCode(name)) {
        case attr::ALIGN:
            // The present value goes in and the result is stored back. That is how ReadAlignOf
            // learns that an earlier ALIGN was taken and keeps a repeated one in extra.
            value = rule->GetAlign();
            ReadAlignOf(*this, extra, value, name, "ALIGN", {RuleValue::Left, RuleValue::Right, RuleValue::Center});
            rule->SetAlign(value);
            break;
        case attr::SIZE:
            value = rule->GetRuleSize();
            ReadIntAttr(extra, value, "SIZE");
            rule->SetRuleSize(value);
            break;
        case attr::WIDTH: {
            // The first WIDTH wins for a rule and later ones are kept as extra attributes. Tables
            // and cells differ: there a later WIDTH replaces the earlier one.
            if (rule->GetRuleWidth() != RuleValue::Unset) {
                KeepExtraAttr(extra, "WIDTH");
                break;
            }
            std::string text;
            ReadAttrValue(text);
            int width, unit;
            ReadWidth(text, width, unit);
            rule->SetWidthUnit(unit);
            rule->SetRuleWidth(width);
            break;
        }
        case attr::NOSHADE:
            if (rule->GetShade() != RuleValue::Unset) {
                KeepExtraAttr(extra, "NOSHADE");
                break;
            }
            ReadAttrSource(); // a value means nothing
            rule->SetShade(RuleValue::Solid);
            break;
        default:
            KeepExtraAttr(extra, name);
            break;
        }
    }
    rule->SetExtraAttributes(std::move(extra));
}

// Fills the list from its tag, reads its items in a nested level, and then makes one more pass
// over the children if it is a definition list with a picture bullet.
void Parse::ReadList(int tag_code)
{
    TStorageObjectList* list = AppendBlock(std::make_unique<TStorageObjectList>(container_, view_));
    list->SetListType(ListKindOfTag(tag_code));
    std::string extra;
    for (std::string name; NextAttrName(name); name.clear()) {
        const int code = AttributeCode(name);
        switch (code) {
        case attr::TYPE: {
            // The last TYPE the list knows wins; a word it does not know stays as written.
            const TAttrSource value = ReadAttrSource();
            // A style code of 0 means that the word is unknown, and the style set before then
            // stays.
            if (int style = ListStyleCode(DecodeReferences(value.raw)))
                list->SetBulletStyle(style);
            else
                AddExtraAttr(extra, name, value);
            break;
        }
        case attr::START: {
            int32_t start = list->GetStart();
            ReadIntAttr(extra, start, "START");
            list->SetStart(start);
            break;
        }
        case attr::QVAT_FANCYBULLET: {
            std::string file;
            ReadAttrValueRaw(file);
            list->SetBulletFile(PageFile(file));
            // This and a known TYPE set the same field, so whichever comes later in the tag
            // decides the bullet style. The file name stays set in either case.
            list->SetBulletStyle(ListValue::LibraryBullet);
            break;
        }
        case attr::QVAT_FANCYBULLET_VSPACE:
        case attr::QVAT_FANCYBULLET_HSPACE: {
            std::string number;
            ReadAttrValue(number);
            if (code == attr::QVAT_FANCYBULLET_VSPACE)
                list->SetBulletVSpace(ParseNumber(number));
            else
                list->SetBulletHSpace(ParseNumber(number));
            break;
        }
        default:
            KeepExtraAttr(extra, name);
            break;
        }
    }
    list->SetExtraAttributes(std::move(extra));
    // The end code is the list's own tag code, so a UL level looks for the end of UL and not of
    // OL. The children examined below exist once this call has returned.
    ReadNested(list, tag_code);
    // The terms and definitions of a picture-bullet list show its picture.
    if (list->GetListType() == ListValue::Definition && !list->GetBulletFile().empty()) {
        // Just the direct children are visited, and those that are not list items are passed over.
        for (auto& child : list->GetChildren()) {
            if (auto* item = TStorageObject::AsListItem(child.get()))
                item->SetBulletStyle(ListValue::LibraryBullet);
        }
    }
}

// Reads one item of any list kind; the tag code decides both the item type and the end tag that
// its nested level looks for.
void Parse::ReadListItem(int tag_code)
{
    TStorageObjectListItem* item = AppendBlock(std::make_unique<TStorageObjectListItem>(container_, view_));
    item->SetItemType(ListItemKindOfTag(tag_code));
    std::string extra;
    for (std::string name; NextAttrName(name); name.clear()) {
        switch (AttributeCode(name)) {
        case attr::TYPE: {
            // The item's marker until its list gives it one; the item writes no TYPE of its own,
            // so the attribute is also kept as written.
            const TAttrSource value = ReadAttrSource();
            const int style = ListStyleCode(DecodeReferences(value.raw));
            // The first known TYPE sets the marker, as the style is no longer Unset when a second
            // one comes. Both are still kept in extra, unlike a list's TYPE, which goes there just
            // when its word is unknown.
            if (style && item->GetBulletStyle() == ListValue::Unset) {
                item->SetBulletStyle(style);
                item->SetShownStyle(style);
            }
            AddExtraAttr(extra, name, value);
            break;
        }
        case attr::VALUE: {
            int32_t value = item->GetValue();
            ReadIntAttr(extra, value, "VALUE");
            item->SetValue(value);
            break;
        }
        default:
            KeepExtraAttr(extra, name);
            break;
        }
    }
    item->SetExtraAttributes(std::move(extra));
    ReadNested(item, tag_code);
}

// Works in three steps that must keep their order: the attributes, then the nested level that
// brings in the rows and cells, then the columns, which are built from those cells.
void Parse::ReadTable()
{
    TSOTable* table = AppendBlock(std::make_unique<TSOTable>(container_, view_));
    // Type and renderer get their defaults before the loop, so that the attributes for them can
    // replace these. Set after it, they would wipe out what the page says.
    table->SetTableType(TableType::FreeForm);
    table->SetRenderer(TableRenderer::NNav);
    std::string extra;
    for (std::string name; NextAttrName(name); name.clear()) {
        const int code = AttributeCode(name);
        int32_t value;
        switch (code) {
        // Unit and number are replaced together: WIDTH=300 WIDTH=50% ends as 50 with Percent.
        case attr::WIDTH: {
            std::string text;
            ReadAttrValue(text);
            int width, unit;
            ReadWidth(text, width, unit);
            table->SetWidthUnit(unit);
            table->SetTableWidth(width);
            break;
        }
        case attr::BORDER:
            value = table->GetBorder();
            ReadIntAttr(extra, value, "BORDER");
            table->SetBorder(value);
            break;
        case attr::CELLSPACING:
            value = table->GetCellSpacing();
            ReadIntAttr(extra, value, "CELLSPACING");
            table->SetCellSpacing(value);
            break;
        case attr::CELLPADDING:
            value = table->GetCellPadding();
            ReadIntAttr(extra, value, "CELLPADDING");
            table->SetCellPadding(value);
            break;
        case attr::QVAT_TABLETYPE:
        case attr::QVAT_TABLEREN: {
            std::string word;
            ReadAttrValue(word);
            // The word is not kept when it is unknown: whatever code the lookup gives is stored.
            if (code == attr::QVAT_TABLETYPE)
                table->SetTableType(TableTypeCode(word));
            else
                table->SetRenderer(TableRendererCode(word));
            break;
        }
        default:
            KeepExtraAttr(extra, name);
            break;
        }
    }
    table->SetExtraAttributes(std::move(extra));
    ReadNested(table, tag::TABLE);
    table->BuildColumns();
}

void Parse::ReadTableRow()
{
    // The table has no row elements: a row is where its cells begin. Its attributes have no place.
    auto* table = TStorageObject::AsTable(container_);
    // A row adds no block, so the flush that AppendBlock does for other elements is done by hand.
    // It must come before the row is counted, or raw HTML from before the row would go in after
    // its start.
    FlushRawHtml();
    SkipTag();
    // Has to come before the nested level, so that the cells read there fall into the new row.
    table->IncColumns();
    // The nested level gets the table itself as its container, not a row object. Its cells
    // therefore find their table through container_, as cells directly inside a table do.
    ReadNested(table, tag::TR);
}

void Parse::ReadTableCell()
{
    // TH is read as a cell like TD.
    auto* table = TStorageObject::AsTable(container_);
    TSOCell* cell = AppendBlock(std::make_unique<TSOCell>(table, view_));
    std::string extra;
    // The width -1 with CW_NONE stands for a cell without WIDTH. An empty WIDTH is something else:
    // ReadWidth turns it into 0 pixels.
    int width = -1;
    int width_type = CW_NONE;
    int32_t valign = -1;
    bool unknown_valign = false;
    for (std::string name; NextAttrName(name); name.clear()) {
        int32_t value;
        switch (AttributeCode(name)) {
        case attr::WIDTH: {
            std::string text;
            ReadAttrValue(text);
            // Overwrites both values, so the last WIDTH of the cell counts.
            ReadWidth(text, width, width_type);
            break;
        }
        case attr::COLSPAN:
            value = cell->GetColSpan();
            ReadIntAttr(extra, value, "COLSPAN");
            cell->SetColSpan(value);
            break;
        case attr::ROWSPAN:
            value = cell->GetRowSpan();
            ReadIntAttr(extra, value, "ROWSPAN");
            cell->SetRowSpan(value);
            break;
        case attr::VALIGN:
            ReadAlignOf(*this, extra, valign, name, "VALIGN",
                        {CellAlign::Top, CellAlign::ReadMiddle, CellAlign::Bottom, CellAlign::Middle});
            // Remembers that an unknown word was met, which valign alone cannot show, since -1
            // also means that there was no VALIGN. FOO alone ends in SetVAlign(-1); FOO followed
            // by TOP ends in Top, with FOO in extra; without the attribute SetVAlign is not called
            // and the cell keeps its default.
            unknown_valign = unknown_valign || valign == -1;
            break;
        default:
            KeepExtraAttr(extra, name);
            break;
        }
    }
    cell->SetExtraAttributes(std::move(extra));
    // The WIDTH of the first cell of a column is the column's.
    cell->SetColumnWidthType(width_type);
    cell->SetColumnWidth(width);
    // A VALIGN the cell cannot write stays as written, and the cell then writes none of its own.
    if (valign != -1 || unknown_valign)
        cell->SetVAlign(valign);
    // The end code is TD for a TH as well, in line with how both are read.
    ReadNested(cell, tag::TD);
}

void Parse::ReadForm()
{
    TStorageObjectForm* form = AppendBlock(std::make_unique<TStorageObjectForm>(container_, view_));
    std::string extra;
    for (std::string name; NextAttrName(name); name.clear()) {
        switch (AttributeCode(name)) {
        case attr::ACTION:
            ReadUrlAttr(extra, *form->GetAction(), "ACTION");
            break;
        case attr::ENCTYPE:
            // Emptied first, so that nothing the string held before, such as an earlier ENCTYPE,
            // can remain beside the new value.
            form->GetEncType()->clear();
            ReadAttrValue(*form->GetEncType());
            break;
        case attr::METHOD: {
            std::string word;
            ReadAttrValue(word);
            // An unknown word is dropped, not kept in extra, and the method stays what it was.
            if (int method = FormMethodCode(word))
                form->SetMethod(method);
            break;
        }
        default:
            KeepExtraAttr(extra, name);
            break;
        }
    }
    form->SetExtraAttributes(std::move(extra));
    // A form read inside another leaves the outer one current again when it ends.
    TSOLayout* outer_form = state_->CurrentForm;
    // Set after AppendBlock, so the form element itself is marked with the form around it, while
    // the blocks and fields in its content get this one.
    state_->CurrentForm = form;
    ReadNested(form, tag::FORM);
    state_->CurrentForm = outer_form;
}

// Makes the elements that stand in text as one character. Unlike the block builders it appends
// nothing: the caller owns the result and inserts it. Null means that there is nothing to insert,
// either because the tag is no inline element or because ReadImage dropped a bullet picture.
std::unique_ptr<TStorageObject> Parse::ReadInlineElement(int tag_code, TStorageObjectText& text)
{
    switch (tag_code) {
    case tag::BR: return ReadLineBreak(text);
    case tag::IMG: return ReadImage(text);
    case tag::INPUT: return ReadInput(text);
    case tag::TEXTAREA: return ReadTextArea(text);
    default: return nullptr;
    }
}

// Builds the anchor for OpenLink, which lays it over an empty stretch of the text; the characters
// read afterwards refer to it through CurrentLink.
std::unique_ptr<TStorageObject> Parse::ReadAnchor(TStorageObjectText& text)
{
    auto anchor = std::make_unique<TStorageObjectAnchor>(&text, view_);
    std::string extra;
    for (std::string name; NextAttrName(name); name.clear()) {
        switch (AttributeCode(name)) {
        case attr::NAME: {
            // The last NAME wins.
            std::string target;
            ReadAttrValue(target);
            if (view_)
                anchor->TakeName(std::move(target));
            else
                anchor->GetName() = std::move(target);
            break;
        }
        case attr::HREF:
            ReadUrlAttr(extra, *anchor, "HREF");
            break;
        default:
            KeepExtraAttr(extra, name);
            break;
        }
    }
    anchor->SetExtraAttributes(std::move(extra));
    return anchor;
}

std::unique_ptr<TStorageObject> Parse::ReadLineBreak(TStorageObjectText& text)
{
    auto line_break = std::make_unique<TStorageObjectEOL>(&text, view_);
    line_break->SetForm(state_->CurrentForm);
    std::string extra;
    for (std::string name; NextAttrName(name); name.clear()) {
        // The first known CLEAR wins. A repeated one is kept under the capital spelling, other
        // attributes under the name as written. After an unknown word GetClear is still None, so a
        // later CLEAR can still be taken.
        if (AttributeCode(name) != attr::CLEAR || line_break->GetClear() != ClearCode::None) {
            KeepExtraAttr(extra, AttributeCode(name) == attr::CLEAR ? std::string("CLEAR") : name);
            continue;
        }
        // A word the line break does not know stays as it was written.
        const TAttrSource value = ReadAttrSource();
        if (int code = LineBreakClearCode(DecodeReferences(value.raw)))
            line_break->SetClear(code);
        else
            AddExtraAttr(extra, name, value);
    }
    line_break->SetExtraAttributes(std::move(extra));
    return line_break;
}

std::unique_ptr<TStorageObject> Parse::ReadImage(TStorageObjectText& text)
{
    auto image = std::make_unique<TStorageObjectImage>(&text, view_);
    std::string extra;
    for (std::string name; NextAttrName(name); name.clear()) {
        const int code = AttributeCode(name);
        // A kind of 0 means an ordinary attribute. A marker sets the image kind and leaves no
        // trace in extra; with several markers the last one decides.
        if (const int kind = ImageKindOfAttribute(code)) {
            // The markers of the program's own pictures carry no value.
            image->SetImageKind(TImageKind(kind));
            // Counters are counted in the view, so reading a page without one skips this.
            if (kind == ikCounter && view_)
                view_->AddCounter();
            continue;
        }
        int32_t value;
        switch (code) {
        case attr::SRC: {
            std::string file;
            ReadAttrValueRaw(file);
            image->GetURL().Parse(PageFile(file));
            break;
        }
        case attr::ALIGN:
            value = image->GetAlign();
            ReadAlign(extra, value, "ALIGN");
            image->SetAlign(value);
            break;
        case attr::ALT:
            ReadStringAttr(extra, image->GetAltText(), "ALT");
            break;
        case attr::ISMAP:
            image->SetIsMap(1);
            break;
        case attr::WIDTH:
        case attr::HEIGHT: {
            // A size in percent is no size of the image's own: it stays as it was written.
            const TAttrSource source = ReadAttrSource();
            const std::string number = DecodeReferences(source.raw);
            value = code == attr::WIDTH ? image->GetWidth() : image->GetHeight();
            // The value -1 means that the size is not set. WIDTH=50% goes to extra and leaves it
            // at -1, so a later WIDTH=80 is still taken, and a third WIDTH then goes to extra.
            if (value != -1 || number.find('%') != std::string::npos) {
                // A repeated size is kept under its capital name, a percentage under the name the
                // page used.
                AddExtraAttr(extra, value != -1 ? std::string(code == attr::WIDTH ? "WIDTH" : "HEIGHT") : name, source);
            } else if (code == attr::WIDTH) {
                image->SetWidth(ParseNumber(number));
            } else {
                image->SetHeight(ParseNumber(number));
            }
            break;
        }
        case attr::BORDER:
            value = image->GetBorder();
            ReadIntAttr(extra, value, "BORDER");
            image->SetBorder(value);
            break;
        case attr::VSPACE:
            value = image->GetVSpace();
            ReadIntAttr(extra, value, "VSPACE");
            image->SetVSpace(value);
            break;
        case attr::HSPACE:
            value = image->GetHSpace();
            ReadIntAttr(extra, value, "HSPACE");
            image->SetHSpace(value);
            break;
        default:
            KeepExtraAttr(extra, name);
            break;
        }
    }
    image->SetExtraAttributes(std::move(extra));
    // Tested after the loop, so the whole tag has been consumed when the image is thrown away and
    // reading goes on behind it.
    if (image->GetImageKind() == ikFancyBullet)
        return nullptr; // a list item writes its bullet picture anew
    // The picture takes its flag from the link open around it, so the link must have been opened
    // before the picture is read. Without one the flag is left alone.
    if (auto* link = TStorageObject::AsAnchor(state_->CurrentLink))
        image->SetImageFlagA(link->IsTarget() ? ImageAnchor::Target : ImageAnchor::Link);
    return image;
}

// Looks ahead at an INPUT tag and leaves the source as it found it, so that ReadInput, or the
// level that keeps the tag raw, can read the same attributes from the start. A tag without TYPE
// counts as known; a single unknown TYPE makes the answer false, even beside a known one.
bool Parse::PeekInputType(std::string& rest)
{
    ReadTagRest(rest);
    // The attribute loop consumes the text put back here, which is why the same text is put back
    // once more after it.
    state_->source.Unget(rest);
    bool known = true;
    for (std::string name; NextAttrName(name); name.clear()) {
        const TAttrSource value = ReadAttrSource();
        if (AttributeCode(name) == attr::TYPE && !InputTypeCode(DecodeReferences(value.raw)))
            known = false;
    }
    state_->source.Unget(rest);
    return known;
}

// ReadText calls PeekInputType before this builder and hands on a field of unknown type, so the
// type code is stored below without a test.
std::unique_ptr<TStorageObject> Parse::ReadInput(TStorageObjectText& text)
{
    auto field = std::make_unique<TStorageObjectInput>(TStorageObject::AsForm(state_->CurrentForm), &text, view_);
    std::string extra;
    for (std::string name; NextAttrName(name); name.clear()) {
        const int code = AttributeCode(name);
        if (code == attr::SRC) {
            ReadUrlAttr(extra, *field->GetSrc(), "SRC");
            continue;
        }
        if (code == attr::CHECKED && field->GetChecked() != -1) {
            KeepExtraAttr(extra, "CHECKED");
            continue;
        }
        // Text also serves as the mark for a type not yet set. After TYPE=password a second TYPE
        // goes to extra, but after TYPE=text it still replaces the first.
        if (code == attr::TYPE && field->GetInputType() != FieldType::Text) {
            KeepExtraAttr(extra, "TYPE");
            continue;
        }
        // This list and the switch below belong together. An attribute missing here ends in extra
        // before the switch sees it, and one added here without a case would fall into the default
        // and check the field.
        if (code != attr::TYPE && code != attr::NAME && code != attr::VALUE && code != attr::ALIGN
            && code != attr::SIZE && code != attr::MAXLENGTH && code != attr::CHECKED) {
            KeepExtraAttr(extra, name);
            continue;
        }
        std::string value;
        ReadAttrValue(value);
        switch (code) {
        case attr::TYPE: field->SetInputType(InputTypeCode(value)); break;
        case attr::NAME: field->SetName(std::move(value)); break;
        case attr::VALUE: field->SetValue(std::move(value)); break;
        case attr::ALIGN:
            // An unknown word gives 0 and is dropped; the alignment stays as it was.
            if (int align = AlignmentCode(value))
                field->SetAlign(align);
            break;
        case attr::SIZE: field->SetFieldSize(ParseNumber(value)); break;
        case attr::MAXLENGTH: field->SetMaxLength(ParseNumber(value)); break;
        // Reached for CHECKED alone, whose value has been read past and does not matter.
        default: field->SetChecked(1); break;
        }
    }
    field->SetExtraAttributes(std::move(extra));
    return field;
}

// Builds the same element class as ReadInput, with the type fixed in advance. A TYPE attribute
// therefore has no effect on the field and is kept as an extra one.
std::unique_ptr<TStorageObject> Parse::ReadTextArea(TStorageObjectText& text)
{
    auto field = std::make_unique<TStorageObjectInput>(TStorageObject::AsForm(state_->CurrentForm), &text, view_);
    field->SetInputType(FieldType::TextArea);
    std::string extra;
    for (std::string name; NextAttrName(name); name.clear()) {
        const int code = AttributeCode(name);
        if (code != attr::NAME && code != attr::COLS && code != attr::ROWS) {
            KeepExtraAttr(extra, name);
            continue;
        }
        std::string value;
        ReadAttrValue(value);
        // The field has no members of its own for columns and rows: COLS is stored as the maximum
        // length, ROWS as the field size.
        if (code == attr::NAME)
            field->SetName(std::move(value));
        else if (code == attr::COLS)
            field->SetMaxLength(ParseNumber(value));
        else
            field->SetFieldSize(ParseNumber(value));
    }
    field->SetExtraAttributes(std::move(extra));
    // The content as it stands, its lines ended as the field holds them.
    std::string raw, content;
    // The attributes have to be used up before this, since the content begins right after the tag.
    ReadRawUntil(raw, "TEXTAREA");
    // A carriage return is put before each line feed, so "a\nb" is stored as "a\r\nb".
    for (char c : TStorageObjectInput::TextAreaValue(raw)) {
        if (c == '\n')
            content += '\r';
        content += c;
    }
    field->SetValue(std::move(content));
    return field;
}

// AddText uses this for a line end in preformatted text, where no BR tag stands and so there are
// no attributes to read.
std::unique_ptr<TStorageObject> Parse::MakeLineBreak(TStorageObjectText& text)
{
    return std::make_unique<TStorageObjectEOL>(&text, view_);
}

// Puts the attributes of BODY on the root of the document and makes no element. A colour or
// background given twice ends with the later value.
void Parse::ReadBody()
{
    TStorageObjectMain* root = GetRoot();
    root->GetDocumentPath() = state_->page_path;
    for (std::string name; NextAttrName(name); name.clear()) {
        const int code = AttributeCode(name);
        // The switch below relies on this filter: its default case takes whatever is left to be
        // BACKGROUND.
        if (code != attr::BGCOLOR && code != attr::TEXT && code != attr::LINK && code != attr::VLINK
            && code != attr::ALINK && code != attr::BACKGROUND) {
            // Goes straight into the root's own string, with no local one set at the end as in the
            // other builders, so what the root already holds is not replaced.
            KeepExtraAttr(root->GetExtraAttributes(), name);
            continue;
        }
        std::string value;
        ReadAttrValue(value);
        switch (code) {
        case attr::BGCOLOR: root->SetBackgroundColor(PageColor(value)); break;
        case attr::TEXT: root->SetTextColor(PageColor(value)); break;
        case attr::LINK: root->SetLinkColor(PageColor(value)); break;
        case attr::VLINK: root->SetVisitedLinkColor(PageColor(value)); break;
        case attr::ALINK: root->SetActiveLinkColor(PageColor(value)); break;
        default:
            // The address has to be set before the bitmap is loaded from it, and loading is left
            // out when there is no view.
            root->GetBackgroundImage().Parse(PageFile(value));
            if (view_)
                root->LoadBackgroundBitmap();
            break;
        }
    }
}
