// The controls of a dialog. Each holds its own state (text, check state, items, selection, enabled,
// shown), so a dialog's logic runs and is tested without a screen. A TDialog (platform/dialog.h)
// makes one control object per entry of its template and owns them; the dialog's code reaches them
// by id (Edit(152), CheckBox(158), ...). The headless backend shows nothing
// (platform/headless/headless_dialog.h drives the controls as a user would); the wx backend
// (platform/wx/wx_dialog.h) mirrors every change on screen and reports the user's changes back.
//
// Two ways in. The program's calls (SetText, SetCheck, SetSelIndex, ...) change the state as the
// Windows messages of the same names do: SetText of an edit notifies EN_CHANGE like WM_SETTEXT,
// SetCheck and SetSelIndex notify nothing. The user's calls (User...) are what a person does: they
// respect read-only, the text limit and the validator, and notify the dialog (BN_CLICKED,
// EN_CHANGE, CBN_SELCHANGE, ...), whose response table runs the handler.
//
// Texts are Windows-1252. A multi-line edit holds its line ends as "\n".
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog_template.h"
#include "platform/geometry.h"
#include "platform/validator.h"

class TBitmap;
class TDC;
class TDialog;

// Notification codes, as a control's parent receives them.
inline constexpr int BN_CLICKED = 0;
inline constexpr int EN_CHANGE = 0x0300;
inline constexpr int CBN_SELCHANGE = 1;
inline constexpr int CBN_EDITCHANGE = 5;
inline constexpr int LBN_SELCHANGE = 1;
inline constexpr int LBN_DBLCLK = 2;

// ShowWindow commands.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOW = 5;

// Check states.
inline constexpr int BF_UNCHECKED = 0;
inline constexpr int BF_CHECKED = 1;
inline constexpr int BF_GRAYED = 2;

class TControl {
public:
    TControl(TDialog& parent, const TControlTemplate& resource);
    virtual ~TControl() = default;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    int GetId() const { return resource_.Id; }
    TControlKind GetKind() const { return resource_.Kind; }
    const TControlTemplate& GetTemplate() const { return resource_; }
    TDialog& GetParent() const { return parent_; }

    // The control's text (a label's, a button's caption, an edit's content). A plain control just
    // keeps it; an edit notifies EN_CHANGE.
    virtual void SetText(std::string_view text);
    const std::string& GetText() const { return text_; }
    // At most maxChars characters of the text (the Windows buffer of maxChars + 1 bytes).
    std::string GetText(int maxChars) const;

    void EnableWindow(bool enable);
    bool IsWindowEnabled() const { return enabled_; }
    void ShowWindow(int command);
    bool IsWindowVisible() const { return visible_; }
    // Gives the control the focus; a disabled or hidden control does not take it.
    void SetFocus();
    bool HasFocus() const;
    // Whether the user can give it the focus (labels, icons and group boxes cannot).
    virtual bool CanTakeFocus() const { return false; }

protected:
    // The state changed: the screen shows it.
    void Changed();
    // Tells the dialog's response table.
    void Notify(int code);
    std::string text_;

private:
    TDialog& parent_;
    const TControlTemplate& resource_;
    bool enabled_;
    bool visible_;
};

// A label, or a picture (kind Icon). The bitmap is not owned and outlives the control.
class TStatic : public TControl {
public:
    using TControl::TControl;
    void SetBitmap(const TBitmap* bitmap);
    const TBitmap* GetBitmap() const { return bitmap_; }

private:
    const TBitmap* bitmap_ = nullptr;
};

class TEdit : public TControl {
public:
    TEdit(TDialog& parent, const TControlTemplate& resource);

    // Replaces the text, leaves the caret at its start and notifies EN_CHANGE (the limit and the
    // validator are the user's, not the program's).
    void SetText(std::string_view text) override;
    bool IsMultiLine() const { return (GetTemplate().Style & ES_MULTILINE) != 0; }
    bool IsReadOnly() const { return read_only_; }
    void SetReadOnly(bool readOnly);
    // The most characters the user may type; 0 for no limit.
    void SetTextLimit(int maxChars) { limit_ = maxChars; }
    int GetTextLimit() const { return limit_; }
    // The selection, a half-open range of character positions; end -1 stands for the text's end.
    void SetSelection(int start, int end);
    int GetSelStart() const { return sel_start_; }
    int GetSelEnd() const { return sel_end_; }
    std::string GetSelectedText() const;
    // Puts the selected text on the clipboard (platform/clipboard.h), as WM_COPY does; nothing when
    // the selection is empty.
    void Copy() const;

    // The edit owns its validator; null removes it.
    void SetValidator(std::unique_ptr<TValidator> validator) { validator_ = std::move(validator); }
    TValidator* GetValidator() const { return validator_.get(); }
    // Whether the text passes the validator (true without one); with reportError a failing text
    // shows the validator's message.
    bool IsValid(bool reportError) const;

    // The user types text over the selection. Refused (false, nothing changes, the backend beeps)
    // when the edit is read-only, the text would pass the limit, a character is no digit in an
    // ES_NUMBER edit or a new line in a one-line edit, or the validator refuses the new text.
    bool UserType(std::string_view text);
    // The user selects everything and types text.
    bool UserReplaceAll(std::string_view text);
    bool CanTakeFocus() const override { return true; }

private:
    bool Accepts(std::string_view text, const std::string& result) const;
    std::unique_ptr<TValidator> validator_;
    bool read_only_;
    int limit_ = 0;
    int sel_start_ = 0;
    int sel_end_ = 0;
};

// A push button: the default button (kind DefPushButton), an owner-drawn one (BS_OWNERDRAW, drawn
// by the dialog's DrawItem function) or one that shows a bitmap (not owned, outlives the button).
class TButton : public TControl {
public:
    using TControl::TControl;
    bool IsDefault() const { return GetKind() == TControlKind::DefPushButton; }
    bool IsOwnerDrawn() const { return (GetTemplate().Style & 0xF) == BS_OWNERDRAW; }
    // Draws the face of an owner-drawn button: dc and rect are the button's, in pixels.
    using TDrawItem = std::function<void(TDC& dc, const TRect& rect)>;
    void SetDrawItem(TDrawItem draw) { draw_ = std::move(draw); Changed(); }
    // Draws the face (nothing without a DrawItem function); the screen calls it when it paints.
    void DrawItem(TDC& dc, const TRect& rect) const;
    void SetBitmap(const TBitmap* bitmap);
    const TBitmap* GetBitmap() const { return bitmap_; }
    // The user presses the button: BN_CLICKED.
    void UserClick();
    bool CanTakeFocus() const override { return true; }

private:
    TDrawItem draw_;
    const TBitmap* bitmap_ = nullptr;
};

// An automatic check box: a click toggles it.
class TCheckBox : public TControl {
public:
    using TControl::TControl;
    void SetCheck(int state);
    int GetCheck() const { return check_; }
    void Check() { SetCheck(BF_CHECKED); }
    void Uncheck() { SetCheck(BF_UNCHECKED); }
    bool IsChecked() const { return check_ == BF_CHECKED; }
    // The user clicks it: the state changes, then BN_CLICKED.
    virtual void UserClick();
    bool CanTakeFocus() const override { return true; }

private:
    int check_ = BF_UNCHECKED;
};

// An automatic radio button. Its group runs from the nearest control at or before it whose template
// has WS_GROUP to the control before the next such one, in template order. SetCheck changes this
// button only; the user's click checks it and clears the other radio buttons of its group.
class TRadioButton : public TCheckBox {
public:
    using TCheckBox::TCheckBox;
    void UserClick() override;
};

class TGroupBox : public TControl {
public:
    using TControl::TControl;
};

// What list boxes and combo boxes share: a list of items (kept sorted when the template asks, with
// LBS_SORT or CBS_SORT) and the selected item's index (-1 for none).
class TListControl : public TControl {
public:
    using TControl::TControl;

    // Adds an item (in sorted place when sorted, else at the end); answers its index.
    int AddString(std::string_view item);
    // Inserts an item at index (-1: at the end), even in a sorted list; answers its index, -1 for a
    // bad index.
    int InsertString(std::string_view item, int index);
    // Removes the item at index; answers how many are left, -1 for a bad index. Removing the
    // selected item leaves nothing selected.
    int DeleteString(int index);
    void ClearList();
    int GetCount() const { return static_cast<int>(items_.size()); }
    // The item at index; empty for a bad index.
    std::string GetString(int index) const;
    const std::vector<std::string>& GetItems() const { return items_; }
    // The first item after index start (wrapping; -1 searches from the first) that begins with
    // prefix, or that equals item, ignoring ASCII case; -1 when none does.
    int FindString(std::string_view prefix, int start = -1) const { return Find(prefix, start, false); }
    int FindStringExact(std::string_view item, int start = -1) const { return Find(item, start, true); }
    // Selects an item (-1: none), without notification.
    virtual void SetSelIndex(int index);
    int GetSelIndex() const { return sel_; }
    std::string GetSelString() const { return GetString(sel_); }
    bool CanTakeFocus() const override { return true; }

protected:
    bool IsSorted() const;

private:
    int Find(std::string_view text, int start, bool exact) const;
    std::vector<std::string> items_;
    int sel_ = -1;
};

// A combo box: an edit field (CBS_SIMPLE, CBS_DROPDOWN) or a fixed field (CBS_DROPDOWNLIST) over its
// list. The text is the field's; selecting an item puts its text in the field.
class TComboBox : public TListControl {
public:
    using TListControl::TListControl;
    bool IsEditable() const { return (GetTemplate().Style & CBS_TYPEMASK) != CBS_DROPDOWNLIST; }
    // Also shows the item's text (-1 empties the field).
    void SetSelIndex(int index) override;
    // Sets the field's text; the item with exactly that text, if any, becomes the selection.
    void SetText(std::string_view text) override;
    // The most characters the user may type into the field; 0 for no limit.
    void SetTextLimit(int maxChars) { limit_ = maxChars; }
    int GetTextLimit() const { return limit_; }

    // The user picks an item: CBN_SELCHANGE.
    void UserSelect(int index);
    // The user types a new text into the field: CBN_EDITCHANGE. Refused (false, the backend beeps)
    // when the field is fixed or the text is longer than the limit.
    bool UserReplaceAll(std::string_view text);

private:
    int limit_ = 0;
};

// A single-selection list box.
class TListBox : public TListControl {
public:
    using TListControl::TListControl;
    // The user selects an item: LBN_SELCHANGE.
    void UserSelect(int index);
    // The user double-clicks an item: it is selected (LBN_SELCHANGE), then LBN_DBLCLK.
    void UserDoubleClick(int index);
};
