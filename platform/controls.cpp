/*
 * Keeps the state of dialog controls in memory and tells the owning dialog about it by two routes:
 * Changed says that the control differs, Notify sends a code under the control's id. State is
 * updated before Notify runs, so a handler that reads the control sees the new value. Typing into
 * an edit builds the resulting text, checks it and then commits it; a refusal leaves text and
 * selection as they were. Lists move the selected index along with insertions and removals, and
 * combo boxes keep a field text beside it.
 */
#include "platform/controls.h"

#include <algorithm>

#include "platform/backend.h"
#include "platform/charset.h"
#include "platform/clipboard.h"
#include "platform/dialog.h"

TControl::TControl(TDialog& parent, const TControlTemplate& resource)
    : text_(resource.Text),
      parent_(parent),
      resource_(resource),
      enabled_((resource.Style & WS_DISABLED) == 0),
      visible_((resource.Style & WS_HIDDEN) == 0)
{
}

void TControl::SetText(std::string_view text)
{
    text_ = text;
    Changed();
}

// A negative maxChars counts as 0; cast straight to size_t it would become huge and return the
// whole text.
std::string TControl::GetText(int maxChars) const
{
    return text_.substr(0, static_cast<size_t>(std::max(maxChars, 0)));
}

void TControl::EnableWindow(bool enable)
{
    enabled_ = enable;
    Changed();
}

void TControl::ShowWindow(int command)
{
    visible_ = command != SW_HIDE;
    Changed();
}

void TControl::SetFocus()
{
    if (enabled_ && visible_)
        parent_.SetFocus(*this);
}

bool TControl::HasFocus() const
{
    return parent_.GetFocus() == this;
}

void TControl::Changed()
{
    parent_.ControlChanged(*this);
}

void TControl::Notify(int code)
{
    parent_.Notify(GetId(), code);
}

void TStatic::SetBitmap(const TBitmap* bitmap)
{
    bitmap_ = bitmap;
    Changed();
}

TEdit::TEdit(TDialog& parent, const TControlTemplate& resource)
    : TControl(parent, resource), read_only_((resource.Style & ES_READONLY) != 0)
{
}

void TEdit::SetText(std::string_view text)
{
    text_ = text;
    // The old selection may reach past the new text, and GetSelectedText would then make substr
    // throw, so it is reset before anyone is told.
    sel_start_ = sel_end_ = 0;
    Changed();
    Notify(EN_CHANGE);
}

void TEdit::SetReadOnly(bool readOnly)
{
    read_only_ = readOnly;
    Changed();
}

void TEdit::SetSelection(int start, int end)
{
    int length = static_cast<int>(text_.size());
    // Positions out of range go to the text's end. With 5 characters, (2, -1) selects 2 to 5; (-1,
    // 2) becomes 5 to 2 and is swapped below.
    auto clamp = [length](int pos) { return pos < 0 || pos > length ? length : pos; };
    sel_start_ = clamp(start);
    sel_end_ = clamp(end);
    if (sel_end_ < sel_start_)
        std::swap(sel_start_, sel_end_);
    Changed();
}

std::string TEdit::GetSelectedText() const
{
    return text_.substr(static_cast<size_t>(sel_start_), static_cast<size_t>(sel_end_ - sel_start_));
}

void TEdit::Copy() const
{
    if (sel_end_ > sel_start_)
        SetClipboard({}, GetSelectedText());
}

bool TEdit::IsValid(bool reportError) const
{
    if (!validator_ || validator_->IsValid(text_))
        return true;
    if (reportError)
        validator_->Error(&GetParent());
    return false;
}

// The character rules look at the typed text alone, while the limit and the validator judge the
// whole text that would result.
bool TEdit::Accepts(std::string_view typed, const std::string& result) const
{
    if (read_only_ || (limit_ > 0 && static_cast<int>(result.size()) > limit_))
        return false;
    for (char c : typed) {
        if ((c == '\n' && !IsMultiLine()) || ((GetTemplate().Style & ES_NUMBER) && (c < '0' || c > '9')))
            return false;
    }
    return !validator_ || validator_->IsValidInput(result);
}

bool TEdit::UserType(std::string_view text)
{
    // Built aside so that a refusal leaves text_ untouched. With "abcd", selection 1 to 3 and "X"
    // typed, the result is "aXd" and the caret lands at 2.
    std::string result = text_.substr(0, static_cast<size_t>(sel_start_));
    result += text;
    result += text_.substr(static_cast<size_t>(sel_end_));
    if (!Accepts(text, result)) {
        Backend().Beep();
        return false;
    }
    text_ = std::move(result);
    sel_start_ = sel_end_ = sel_start_ + static_cast<int>(text.size());
    Changed();
    Notify(EN_CHANGE);
    return true;
}

bool TEdit::UserReplaceAll(std::string_view text)
{
    // The selection is widened so that UserType replaces the whole text, and put back when the
    // typing is refused.
    int start = sel_start_, end = sel_end_;
    sel_start_ = 0;
    sel_end_ = static_cast<int>(text_.size());
    if (UserType(text))
        return true;
    sel_start_ = start;
    sel_end_ = end;
    return false;
}

void TButton::DrawItem(TDC& dc, const TRect& rect) const
{
    if (draw_)
        draw_(dc, rect);
}

void TButton::SetBitmap(const TBitmap* bitmap)
{
    bitmap_ = bitmap;
    Changed();
}

void TButton::UserClick()
{
    Notify(BN_CLICKED);
}

void TCheckBox::SetCheck(int state)
{
    check_ = state;
    Changed();
}

void TCheckBox::UserClick()
{
    // A grayed box becomes checked, as an unchecked one does.
    SetCheck(check_ == BF_CHECKED ? BF_UNCHECKED : BF_CHECKED);
    Notify(BN_CLICKED);
}

void TRadioButton::UserClick()
{
    // The others are cleared through SetCheck, which sends no notification, so the dialog gets a
    // single BN_CLICKED once the group is settled.
    for (TRadioButton* other : GetParent().RadioGroup(*this)) {
        if (other != this && other->GetCheck() != BF_UNCHECKED)
            other->SetCheck(BF_UNCHECKED);
    }
    SetCheck(BF_CHECKED);
    Notify(BN_CLICKED);
}

bool TListControl::IsSorted() const
{
    unsigned style = GetTemplate().Style;
    return GetKind() == TControlKind::ComboBox ? (style & CBS_SORT) != 0 : (style & LBS_SORT) != 0;
}

int TListControl::AddString(std::string_view item)
{
    auto at = items_.end();
    if (IsSorted()) {
        // upper_bound places a new item after those that compare equal, so equal items keep their
        // order of arrival.
        at = std::upper_bound(items_.begin(), items_.end(), item,
                              [](std::string_view a, const std::string& b) { return CompareNoCase(a, b) < 0; });
    }
    return InsertString(item, static_cast<int>(at - items_.begin()));
}

int TListControl::InsertString(std::string_view item, int index)
{
    if (index == -1)
        index = GetCount();
    if (index < 0 || index > GetCount())
        return -1;
    items_.insert(items_.begin() + index, std::string(item));
    // The selection follows its item: with item 2 selected, an insertion at 1 makes it 3. A
    // selection of -1 stays, since index is at least 0 here.
    if (sel_ >= index)
        ++sel_;
    Changed();
    return index;
}

int TListControl::DeleteString(int index)
{
    if (index < 0 || index >= GetCount())
        return -1;
    items_.erase(items_.begin() + index);
    if (sel_ == index)
        sel_ = -1;
    else if (sel_ > index)
        --sel_;
    Changed();
    return GetCount();
}

void TListControl::ClearList()
{
    items_.clear();
    sel_ = -1;
    Changed();
}

std::string TListControl::GetString(int index) const
{
    return index >= 0 && index < GetCount() ? items_[static_cast<size_t>(index)] : std::string();
}

int TListControl::Find(std::string_view text, int start, bool exact) const
{
    int count = GetCount();
    for (int n = 1; n <= count; ++n) {
        // With 4 items and start 2 the order is 3, 0, 1, 2, so the start item is tried last. An
        // empty list skips the loop and the division by zero.
        int i = ((start < 0 ? -1 : start) + n) % count;
        const std::string& item = items_[static_cast<size_t>(i)];
        if (exact ? EqualsNoCase(item, text) : StartsWithNoCase(item, text))
            return i;
    }
    return -1;
}

void TListControl::SetSelIndex(int index)
{
    sel_ = index >= 0 && index < GetCount() ? index : -1;
    Changed();
}

void TComboBox::SetSelIndex(int index)
{
    TListControl::SetSelIndex(index);
    text_ = GetSelString();
    Changed();
}

void TComboBox::SetText(std::string_view text)
{
    int match = FindStringExact(text);
    // The base version is called because the override would put the item's text in the field. The
    // match ignores ASCII case, so the field may differ from the selected item in case.
    TListControl::SetSelIndex(match);
    text_ = text;
    Changed();
}

void TComboBox::UserSelect(int index)
{
    SetSelIndex(index);
    Notify(CBN_SELCHANGE);
}

bool TComboBox::UserReplaceAll(std::string_view text)
{
    if (!IsEditable() || (limit_ > 0 && static_cast<int>(text.size()) > limit_)) {
        Backend().Beep();
        return false;
    }
    TListControl::SetSelIndex(-1);
    text_ = text;
    Changed();
    Notify(CBN_EDITCHANGE);
    return true;
}

void TListBox::UserSelect(int index)
{
    SetSelIndex(index);
    Notify(LBN_SELCHANGE);
}

void TListBox::UserDoubleClick(int index)
{
    UserSelect(index);
    Notify(LBN_DBLCLK);
}
