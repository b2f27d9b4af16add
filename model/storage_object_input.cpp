/*
 * Writes, measures and draws one field of a form, from check boxes and buttons to text areas and
 * passwords. The element enters its name and, except for a check box, its value in the registries
 * of its form, and takes an old entry out before it stores a new name or value. WriteHtml builds
 * the tag and hands text areas to WriteTextArea, whose escaping TextAreaValue undoes. The screen
 * object TMOInput reads the field's data when it measures and paints, so a change that affects the
 * size must invalidate its measure, as EditProperties does.
 */
#include "model/storage_object_input.h"

#include <algorithm>
#include <ostream>
#include <string_view>
#include <vector>

#include "model/dialog_factory.h"
#include "model/element_menu.h"
#include "model/html_attributes.h"
#include "model/page_out.h"
#include "model/page_view.h"
#include "model/process_flags.h"
#include "model/storage_object_form.h"
#include "platform/charset.h"
#include "platform/dc.h"
#include "platform/menu.h"
#include "platform/message_box.h"
#include "platform/system_metrics.h"

namespace {

// Commands of the field's context menu; the view hands them to the text that holds the field.
constexpr int CmFieldProperties = 10400;
constexpr int CmDeleteInline = 10415;

// By field type 1-8.
constexpr const char* kTypeWords[] = { "CHECKBOX", "RADIO", "SUBMIT", "RESET", "TEXT", "TEXTAREA", "HIDDEN", "PASSWORD" };
constexpr const char* kTypeLabels[] = { "Checkbox",   "Radio button",         "Submit button", "Reset button",
                                        "Text field", "Multiline text field", "Hidden field",  "Password field" };
// By ALIGN code 1-9.
constexpr const char* kAlignWords[] = { "TOP", "MIDDLE", "BOTTOM", "LEFT", "RIGHT", "TEXTTOP", "ABSMIDDLE", "BASELINE", "ABSBOTTOM" };

constexpr int kMaxColumns = 256;  // the widest field measured, in characters; also the most rows

const TFont& FixedFont() { return GetStockFont(SYSTEM_FIXED_FONT); }
const TFont& SystemFont() { return GetStockFont(SYSTEM_FONT); }

// Whether the text at pos is the name of the TEXTAREA end tag: "/TEXTAREA" followed by the end,
// ">", "/" or a blank.
bool IsEndTagName(std::string_view text, size_t pos)
{
    constexpr std::string_view name = "/TEXTAREA";
    if (pos > text.size() || !StartsWithNoCase(text.substr(pos), name))
        return false;
    size_t after = pos + name.size();
    // "/TEXTAREA" at the very end counts, and so does "/textarea" followed by a blank;
    // "/TEXTAREAS" does not, because the S makes it another name.
    return after == text.size() || std::string_view(">/ \t\r\n\f").find(text[after]) != std::string_view::npos;
}

// Whether the text at pos would end a TEXTAREA element.
bool IsEndTag(std::string_view text, size_t pos)
{
    return text[pos] == '<' && IsEndTagName(text, pos + 1);
}

// The reference the writer makes of such an end tag at pos: "&", any number of "amp;", "lt;" and
// the tag's name. Answers the number of "amp;", or -1 when the text at pos is no such reference.
int EscapedEndTag(std::string_view text, size_t pos)
{
    if (text[pos] != '&')
        return -1;
    // For "&amp;amp;lt;/TEXTAREA" two "amp;" are counted and the answer is 2, for "&lt;/TEXTAREA"
    // it is 0, and for "&lt;b" it is -1, because no end tag name follows.
    size_t at = pos + 1;
    int amps = 0;
    for (; text.substr(at).starts_with("amp;"); at += 4)
        ++amps;
    return text.substr(at).starts_with("lt;") && IsEndTagName(text, at + 3) ? amps : -1;
}

// Writes a text area's content. Line ends are written as the page file's line feeds (the reader
// makes every line feed a carriage return and a line feed again), and the "<" of an end tag of
// the element is written as a reference, so that the content cannot end the element early. The
// "&" of such a reference already in the content is written as "&amp;", so that the reader can
// tell the two apart.
void WriteTextAreaContent(TPageOut& out, std::string_view text)
{
    size_t plain = 0; // the first character not handed on yet
    // Characters are not copied one by one: plain marks where the pending run starts, and the run
    // goes out when a character needs replacing or the text ends. A lone line feed stays in the
    // run.
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        std::string_view written;
        if (c == '\r')
            written = "\n";
        else if (c == '<' && IsEndTag(text, i))
            written = "&lt;";
        else if (c == '&' && EscapedEndTag(text, i) >= 0)
            written = "&amp;";
        else
            continue;
        out += text.substr(plain, i - plain);
        out += written;
        // A carriage return and its line feed are one line end, so "a\r\nb" goes out with a single
        // line feed. The skip must come before plain is set, or the line feed would be written a
        // second time.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        plain = i + 1;
    }
    out += text.substr(plain);
}

// The lines of a text area's content, split at any line end.
std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    // Runs one step past the text so that the last line is closed too: "a\r\nb\n" gives "a", "b"
    // and an empty line, and an empty text gives one empty line. The views point into text, which
    // has to outlive them.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\r' || text[i] == '\n') {
            lines.push_back(text.substr(start, i - start));
            if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    return lines;
}

}

TStorageObjectInput::TStorageObjectInput(TStorageObjectForm* form, TSOLayout* parentText, TPageView* view)
    : TSOLayout(parentText, view), field_form_(form)
{
    // EditProperties uses pieces_[0] without a check and relies on this piece. The form is stored
    // here without registering the field; the setters make the entries.
    AddPiece(std::make_unique<TMOInput>(this));
}

TStorageObjectInput::~TStorageObjectInput()
{
    // The form is handed this object's address on registering, so the entries must go before the
    // field does.
    Unregister();
}

int TStorageObjectInput::GetInputType()
{
    // A number outside 1 to 8 counts as a text field, which keeps type - 1 a valid index into the
    // word and label tables.
    return type_ >= FieldType::Checkbox && type_ <= FieldType::Password ? type_ : FieldType::Text;
}

const char* TStorageObjectInput::GetTypeLabel()
{
    return kTypeLabels[GetInputType() - 1];
}

void TStorageObjectInput::Register()
{
    if (!field_form_)
        return;
    const int typeIndex = GetInputType() - 1;
    field_form_->AddInputName(this, typeIndex);
    // A check box enters just its name. SetValue follows the same rule, and the two must agree.
    if (GetInputType() != FieldType::Checkbox)
        field_form_->AddInputValue(this, typeIndex);
}

void TStorageObjectInput::Unregister()
{
    if (!field_form_)
        return;
    // Both removals are asked for whatever the type, because SetInputType has already stored the
    // new type by then. A check box has no value entry, so the form must cope with removing one
    // that is missing.
    field_form_->RemoveInputName(this);
    field_form_->RemoveInputValue(this);
}

void TStorageObjectInput::SetName(std::string name)
{
    if (EqualsNoCase(name, name_))
        return;
    // Must run while name_ still holds the old name: the form receives the field alone and can
    // read no other name from it.
    if (field_form_)
        field_form_->RemoveInputName(this);
    name_ = std::move(name);
    if (field_form_)
        field_form_->AddInputName(this, GetInputType() - 1);
}

void TStorageObjectInput::SetValue(std::string value)
{
    if (GetInputType() == FieldType::Checkbox) {
        value_ = std::move(value);
        return;
    }
    if (value == value_)
        return;
    if (field_form_)
        field_form_->RemoveInputValue(this);
    value_ = std::move(value);
    if (field_form_)
        field_form_->AddInputValue(this, GetInputType() - 1);
}

void TStorageObjectInput::SetInputType(int type)
{
    // Compares the types as read, not as stored: going from 0 to 5 is no change, since both read
    // as a text field.
    const int before = GetInputType();
    type_ = type;
    // The registries treat radio buttons and check boxes apart, so a field whose NAME came before
    // its type registers again.
    if (GetInputType() != before) {
        Unregister();
        Register();
    }
}

void TStorageObjectInput::SetForm(TSOLayout* form)
{
    TStorageObjectForm* next = AsForm(form);
    if (next != field_form_) {
        // Unregister works on the old form and Register on the new one, so the assignment has to
        // sit between them. If next is null, the field just leaves the old form.
        Unregister();
        field_form_ = next;
        Register();
    }
}

TSOLayout* TStorageObjectInput::GetForm() const
{
    return field_form_;
}

int TStorageObjectInput::WriteHtml(std::ostream& os, const std::string& folder, int& column)
{
    const int type = GetInputType();
    if (type == FieldType::TextArea)
        return WriteTextArea(os, column);
    TPageOut out(os);
    out += "<INPUT TYPE = \"";
    out += kTypeWords[type - 1];
    out += '"';
    if (!name_.empty()) {
        out += " NAME = \"";
        AppendEscaped(out, name_, column);
        out += '"';
    }
    if (!value_.empty()) {
        out += " VALUE = \"";
        AppendEscaped(out, value_, column);
        out += '"';
    }
    std::string src;
    picture_.Format(src, folder);
    if (!src.empty()) {
        // The link's own quotes become references there; the column does not count the link.
        out += " SRC = \"";
        picture_.Write(out, folder, 0);
        out += '"';
    }
    if (checked_ == 1)
        out += " CHECKED";
    if (size_ >= 0)
        WriteAttribute(out, "SIZE", std::to_string(size_));
    if (max_length_ >= 0)
        WriteAttribute(out, "MAXLENGTH", std::to_string(max_length_));
    if (align_ >= 1 && align_ <= 9) {
        const std::string align = std::string(" ALIGN = \"") + kAlignWords[align_ - 1] + '"';
        out += align;
        column += int(align.size()) - 1;
    }
    if (!ExtraAttributes().empty()) {
        out += ' ';
        ++column;
        WriteExtraAttributes(out, ExtraAttributes(), column);
    }
    out += '>';
    return column;
}

std::string TStorageObjectInput::TextAreaValue(std::string_view content)
{
    std::string value;
    for (size_t i = 0; i < content.size(); ++i) {
        // Undoes one step of the writer's escaping. "&lt;/TEXTAREA" gets its opening bracket back;
        // "&amp;lt;/TEXTAREA" becomes "&lt;/TEXTAREA", its remainder copied by the next turns.
        // Other references stay as they are, so "&lt;b" is not touched.
        const int amps = EscapedEndTag(content, i);
        if (amps < 0) {
            value += content[i];
        } else if (amps == 0) {
            value += '<';
            i += 3; // "&lt;"
        } else {
            value += '&';
            i += 4; // "&amp;"
        }
    }
    return value;
}

int TStorageObjectInput::WriteTextArea(std::ostream& os, int& column)
{
    TPageOut out(os);
    out += "<TEXTAREA";
    if (!name_.empty()) {
        out += " NAME = \"";
        AppendEscaped(out, name_, column);
        out += '"';
    }
    // A text area keeps its rows in size_ and its columns in max_length_; Rows and Columns read
    // them the same way.
    if (size_ >= 0)
        WriteAttribute(out, "ROWS", std::to_string(size_));
    if (max_length_ >= 0)
        WriteAttribute(out, "COLS", std::to_string(max_length_));
    if (!ExtraAttributes().empty()) {
        out += ' ';
        ++column;
        WriteExtraAttributes(out, ExtraAttributes(), column);
    }
    out += '>';
    WriteTextAreaContent(out, value_);
    out += "</TEXTAREA>";
    return column;
}

void TStorageObjectInput::Paint(TDC& dc, const TRect&)
{
    if (!pieces_.empty())
        pieces_[0]->Paint(dc);
}

TSize TStorageObjectInput::GetSize()
{
    return pieces_.empty() ? TSize() : pieces_[0]->GetSize();
}

bool TStorageObjectInput::EvLButtonDblClk(unsigned, const TPoint&)
{
    EditProperties();
    return true;
}

bool TStorageObjectInput::EvLButtonDown(unsigned, const TPoint&)
{
    if (parent_)
        parent_->Select();
    return true;
}

bool TStorageObjectInput::EvRButtonDown(unsigned, const TPoint& point)
{
    if (parent_)
        parent_->Select();
    const std::string label = GetTypeLabel();
    TrackElementMenu(view_,
                     { { MF_STRING, CmFieldProperties, "Edit " + label + " properties..." },
                       { MF_SEPARATOR, 0, {} },
                       { MF_STRING, CmDeleteInline, "Delete this " + label } },
                     point);
    return true;
}

bool TStorageObjectInput::EditProperties()
{
    // The flag is shared state: it is on while the dialog runs and then returns to its former
    // value, so a call made during an insertion leaves it on.
    const bool inserting = InsertionFlag;
    InsertionFlag = true;
    const int answer = DialogFactory().ExecuteInputDlg(view_, this);
    InsertionFlag = inserting;
    if (answer != IDOK)
        return false;
    // For a password the size sets the length too: a size of 12 writes SIZE and MAXLENGTH as 12,
    // and an earlier limit is lost.
    if (GetInputType() == FieldType::Password)
        max_length_ = size_;
    // Must come before the new layout, because GetSize measures again only when the old measure
    // has been dropped.
    pieces_[0]->InvalidateSize();
    if (TSOLayout* block = parent_ ? parent_->GetParent() : nullptr) {
        if (block->GetKind() == ElementKind::Cell)
            Refresh(true);
        else
            block->ChildChanged(parent_);
    }
    return true;
}

// The screen object.

TMOInput::TMOInput(TStorageObjectInput* field) : TMeasuredPiece(field) { }

TStorageObjectInput* TMOInput::Field() const { return static_cast<TStorageObjectInput*>(owner_); }

int TMOInput::Rows() const
{
    return std::clamp(Field()->GetFieldSize(), 1, kMaxColumns);
}

int TMOInput::Columns() const
{
    int columns = Field()->GetMaxLength();
    // COLS lives in the maximum length: not set or 0 gives 20 columns, 300 gives 256.
    return columns < 1 ? 20 : std::min(columns, kMaxColumns);
}

std::string TMOInput::ButtonLabel() const
{
    const std::string& value = Field()->GetValue();
    if (!value.empty())
        return value;
    // This label is for the screen alone: the field's value stays empty, and no VALUE is written.
    return Field()->GetInputType() == FieldType::Submit ? "Submit Query" : "Reset";
}

void TMOInput::Measure()
{
    const TEXTMETRIC& fixed = FixedFont().GetTextMetrics();
    int width = 0;
    int height = 0;
    switch (Field()->GetInputType()) {
    case FieldType::Checkbox:
    case FieldType::Radio:
        width = height = fixed.tmHeight;  // as high as a blank
        break;
    case FieldType::Submit:
    case FieldType::Reset: {
        const TFont& font = SystemFont();
        const std::string label = ButtonLabel();
        // With a font 16 high and an ascent of 13 the button is 16 + 6 + 5 = 27 high. The width
        // adds three pixels a character and one more, so a five-letter label has 16 pixels to
        // spare.
        height = font.GetTextMetrics().tmHeight + font.GetTextMetrics().tmAscent / 2 + 5;
        width = font.GetTextWidth(label) + 3 * int(label.size()) + 1;
        break;
    }
    case FieldType::TextArea:
        // PaintTextArea works out the same sums again, so a change here has to be made there too.
        // The height has room for one line more than the rows.
        width = GetSystemMetrics(SM_CXVSCROLL) + Columns() * fixed.tmAveCharWidth + 11;
        height = GetSystemMetrics(SM_CYHSCROLL) + (fixed.tmHeight + fixed.tmExternalLeading) * (Rows() + 1);
        break;
    default: {
        int columns = Field()->GetFieldSize() < 0 ? 20 : Field()->GetFieldSize();
        if (Field()->GetInputType() == FieldType::Hidden)
            columns = 1;
        height = fixed.tmHeight + fixed.tmAscent / 2 + 2;
        width = std::min(columns, kMaxColumns) * fixed.tmAveCharWidth + 8;
        break;
    }
    }
    // rect_ is one pixel higher than the widget. Paint leaves that bottom row out of the box, and
    // a button is drawn one pixel lower, into it.
    widget_ = TRect(0, 0, width, height);
    rect_.right = rect_.left + width;
    rect_.bottom = rect_.top + height + 1;
    baseline_ = height;
    needs_measuring_ = false;
}

TSize TMOInput::GetSize()
{
    if (needs_measuring_)
        Measure();
    return rect_.Size();
}

void TMOInput::Paint(TDC& dc)
{
    if (dc.GetDeviceCaps(TECHNOLOGY) == DT_RASPRINTER)
        return;
    if (needs_measuring_)
        Measure();
    const TPoint start = dc.GetCurrentPosition();
    rect_.MoveTo(start.x, rect_.top);
    const TRect box(start.x, rect_.bottom - 1 - widget_.Height(), start.x + widget_.Width(), rect_.bottom - 1);

    const int saved = dc.SaveDC();
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    dc.SelectStockObject(SYSTEM_FIXED_FONT);
    dc.SelectStockObject(BLACK_PEN);
    dc.SelectStockObject(WHITE_BRUSH);
    const TRect inset = box.InflatedBy(-1, -1);
    switch (Field()->GetInputType()) {
    case FieldType::Checkbox:
        dc.Rectangle(inset);
        if (Field()->GetChecked() == 1) {
            // LineTo leaves out its end point, so the second stroke aims one pixel left of the
            // square: going from 14 to 0 it draws columns 14 to 1.
            dc.MoveTo(inset.left, inset.top);
            dc.LineTo(inset.right, inset.bottom);
            dc.MoveTo(inset.right - 1, inset.top);
            dc.LineTo(inset.left - 1, inset.bottom);
        }
        break;
    case FieldType::Radio:
        dc.Ellipse(inset);
        if (Field()->GetChecked() == 1) {
            const int quarter = FixedFont().GetTextMetrics().tmHeight / 4;
            dc.SelectStockObject(BLACK_BRUSH);
            dc.Ellipse(inset.InflatedBy(-quarter, -quarter));
        }
        break;
    case FieldType::Submit:
    case FieldType::Reset:
        PaintButton(dc, box.OffsetBy(0, 1));
        break;
    case FieldType::TextArea:
        PaintTextArea(dc, box);
        break;
    case FieldType::Hidden:
        dc.SelectStockObject(GRAY_BRUSH);
        dc.Rectangle(inset);
        break;
    default: {
        const TRect frame(box.left + 1, box.top, box.right, box.bottom);
        dc.Rectangle(frame);
        const std::string& value = Field()->GetValue();
        if (!value.empty()) {
            dc.IntersectClipRect(frame.InflatedBy(-1, -1));
            dc.SetTextColor(TColor::Black);
            dc.SetBkColor(TColor::White);
            // Both start three pixels in, so that the first character clears the frame.
            const bool password = Field()->GetInputType() == FieldType::Password;
            dc.TextOut(rect_.left + 3, box.top + 4, password ? std::string(value.size(), '*') : value);
        }
        break;
    }
    }
    dc.RestoreDC(saved);
    // RestoreDC brings the old position back too, so the move has to come after it. It leaves the
    // position at the field's right edge, for whatever is painted next on the line.
    dc.MoveTo(start.x + widget_.Width(), start.y);
}

void TMOInput::PaintButton(TDC& dc, TRect box)
{
    const TColor face = GetSysColor(COLOR_BTNFACE);
    dc.SelectStockObject(SYSTEM_FONT);
    dc.SelectObject(TBrush(face));
    dc.Rectangle(box);
    // A raised bevel two pixels wide inside the black outline.
    const TPen highlight(GetSysColor(COLOR_BTNHIGHLIGHT));
    const TPen shadow(GetSysColor(COLOR_BTNSHADOW));
    // The ends lie one pixel further on because LineTo stops short of them. In a box 60 by 27 the
    // first turn lights column 1 and row 1, then shades row 25 and column 58; the second turn does
    // the same one pixel further in.
    for (int i = 1; i <= 2; ++i) {
        dc.SelectObject(highlight);
        dc.MoveTo(box.left + i, box.bottom - 1 - i);
        dc.LineTo(box.left + i, box.top + i);
        dc.LineTo(box.right - i, box.top + i);
        dc.SelectObject(shadow);
        dc.MoveTo(box.left + i, box.bottom - 1 - i);
        dc.LineTo(box.right - 1 - i, box.bottom - 1 - i);
        dc.LineTo(box.right - 1 - i, box.top + i - 1);
    }
    // Rounded corners.
    dc.SetPixel(box.left, box.top, TColor::White);
    dc.SetPixel(box.right - 1, box.top, TColor::White);
    dc.SetPixel(box.left, box.bottom - 1, TColor::White);
    dc.SetPixel(box.right - 1, box.bottom - 1, TColor::White);
    dc.SetPixel(box.right - 2, box.top + 1, TColor::LtGray);
    dc.SetPixel(box.left + 1, box.bottom - 2, TColor::LtGray);

    const std::string label = ButtonLabel();
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    dc.SetBkColor(face);
    dc.SetBkMode(OPAQUE);
    dc.TextOut(box.left + (box.Width() - dc.GetTextExtent(label).cx) / 2, box.top + 5, label);
}

void TMOInput::PaintTextArea(TDC& dc, const TRect& box)
{
    const TEXTMETRIC& metrics = FixedFont().GetTextMetrics();
    const int line = metrics.tmHeight + metrics.tmExternalLeading;
    const int rows = Rows();
    // Repeats the sums of Measure without the bars. With 20 columns of 8 pixels and 4 rows of 16
    // the area is 171 by 80; bars of 17 pixels bring the whole to 188 by 97, the size of the
    // widget.
    const TRect area(box.left, box.top, box.left + metrics.tmAveCharWidth * Columns() + 11, box.top + line * (rows + 1));
    const TRect vertical(area.right, area.top, area.right + GetSystemMetrics(SM_CXVSCROLL), area.bottom);
    const TRect horizontal(area.left, area.bottom, area.right, area.bottom + GetSystemMetrics(SM_CYHSCROLL));

    dc.SelectStockObject(WHITE_PEN);
    dc.Rectangle(area);
    // The bars draw their outline one pixel around the rectangle they are given.
    DrawScrollBars(dc, vertical.InflatedBy(-1, -1), ScrollBarVertical | ScrollBarActive);
    DrawScrollBars(dc, horizontal.InflatedBy(-1, -1), ScrollBarHorizontal | ScrollBarActive);
    dc.FillRect(TRect(area.right, area.bottom, vertical.right, horizontal.bottom), TBrush(GetSysColor(COLOR_BTNFACE)));

    // A sunken frame two pixels wide around the area and the bars.
    const TRect outer(box.left, box.top, vertical.right, horizontal.bottom);
    // Draws two joined lines through three points, without the last point. The calls below need
    // the area and the bars to be painted already, since the frame goes over their outer pixels.
    auto corner = [&dc](const TPen& pen, int x0, int y0, int x1, int y1, int x2, int y2) {
        dc.SelectObject(pen);
        dc.MoveTo(x0, y0);
        dc.LineTo(x1, y1);
        dc.LineTo(x2, y2);
    };
    corner(TPen(GetSysColor(COLOR_BTNSHADOW)), outer.left, outer.bottom - 1, outer.left, outer.top, outer.right, outer.top);
    corner(TPen(TColor::Black), outer.left + 1, outer.bottom - 2, outer.left + 1, outer.top + 1, outer.right - 1, outer.top + 1);
    corner(TPen(GetSysColor(COLOR_SCROLLBAR)), outer.left, outer.bottom - 1, outer.right - 1, outer.bottom - 1, outer.right - 1,
           outer.top - 1);
    corner(TPen(GetSysColor(COLOR_BTNFACE)), outer.left + 1, outer.bottom - 2, outer.right - 2, outer.bottom - 2, outer.right - 2,
           outer.top);

    const std::string& value = Field()->GetValue();
    if (value.empty())
        return;
    dc.IntersectClipRect(area.InflatedBy(-2, -2));
    dc.SetTextColor(TColor::Black);
    dc.SetBkColor(TColor::White);
    const int x = area.left + 4;
    int y = area.top + 3;
    for (std::string_view text : SplitLines(value)) {
        // In an area 80 high with lines of 16 the tops are 3, 19, 35, 51 and 67, so a fifth line
        // is begun and cut by the clipping.
        if (y >= area.bottom)
            break;
        // The last x makes the tab stops count from the text's left edge, so a tab lines up the
        // same wherever the field stands.
        dc.TabbedTextOut(TPoint(x, y), text, 0, nullptr, x);
        y += line;
    }
}
