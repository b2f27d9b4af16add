/*
 * Puts the program's dialogs and property sheets on screen as wx windows built from their
 * templates. The program's controls hold the state and the widgets mirror it: TControlsPeer makes
 * the widgets, has TLayout place them, and pushes each control's state to its widget. What the
 * user does goes the other way, through the control's User calls, and a flag keeps the pushes from
 * being taken for user input. TWxDialog gives one peer a top-level window, while a property sheet
 * has a peer for each page. A table of the dialogs on screen lets a nested dialog find its owner.
 */
#include "platform/wx/wx_dialog.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/propdlg.h>
#include <wx/radiobut.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/backend.h"
#include "platform/bitmap.h"
#include "platform/charset.h"
#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/property_sheet.h"
#include "platform/wx/wx_text.h"

namespace {

// The screen's text in Windows-1252; false when a character has no byte there.
bool FromScreen(const wxString& text, std::string& bytes)
{
    // On failure the bytes hold the part converted so far, so a caller must look at the result
    // before using them.
    bytes.clear();
    for (wxUniChar c : text) {
        int byte = UnicodeToCp1252(static_cast<char32_t>(c.GetValue()));
        if (byte < 0)
            return false;
        bytes += static_cast<char>(byte);
    }
    return true;
}

// An independent, opaque copy of the pixels; the program's bitmap may change or go afterwards.
wxBitmap ToWx(const TBitmap& bitmap)
{
    wxImage image(bitmap.Width(), bitmap.Height());
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            TColor c = bitmap.GetPixel(x, y);
            image.SetRGB(x, y, c.Red(), c.Green(), c.Blue());
        }
    }
    return wxBitmap(image);
}

// The face of an owner-drawn button, drawn by the dialog at the button's size.
wxBitmap DrawnFace(const TButton& button, const wxSize& size)
{
    // At least one pixel each way, because a widget that has not been placed yet can have no size.
    TBitmap face(std::max(size.x, 1), std::max(size.y, 1));
    {
        TMemoryDC dc;
        dc.SelectObject(face);
        button.DrawItem(dc, TRect(0, 0, face.Width(), face.Height()));
        // The bitmap is taken out of the DC before the DC goes and before the pixels are read
        // below.
        dc.RestoreBitmap();
    }
    return ToWx(face);
}

// Shared edges count as inside, so two equal rectangles contain each other.
bool Contains(const TDialogRect& outer, const TDialogRect& inner)
{
    return outer.x <= inner.x && inner.x + inner.cx <= outer.x + outer.cx && outer.y <= inner.y &&
           inner.y + inner.cy <= outer.y + outer.cy;
}

// Ranges that only touch do not overlap: 0 to 10 and a range starting at 10 are apart.
bool Overlap(int a, int alen, int b, int blen)
{
    return a < b + blen && b < a + alen;
}

// Places controls: from dialog units to pixels, each at least its best size, stretched apart just
// enough that none overlaps a neighbour or leaves its group box or the dialog.
class TLayout {
public:
    struct TItem {
        TDialogRect du;
        wxSize best;       // what the control needs; 0 in a direction it does not grow in
        bool box = false;  // a group box: holds others, grows only with the units
    };

    // A dialog unit is a quarter of the base width and an eighth of the base height. With base
    // units of 7 by 16 pixels, kx_ is 1.75 and ky_ is 2, so a control 40 units wide takes 70
    // pixels before any stretch.
    TLayout(const TDialogRect& dialog, double baseX, double baseY) : dialog_(dialog), kx_(baseX / 4), ky_(baseY / 8) { }

    // Chooses the stretch; answers the pixel rectangle of each item.
    std::vector<wxRect> Place(const std::vector<TItem>& items)
    {
        // Points at the caller's vector, which must stay alive while Place runs. Place can be
        // called again with changed items, as both stretches are worked out afresh.
        items_ = &items;
        sx_ = StretchAcross();
        // Down comes after across: FitsDown asks which items stand above one another with their
        // final left sides and widths, and those depend on sx_.
        sy_ = StretchDown();
        std::vector<wxRect> rects;
        for (const TItem& item : items)
            rects.push_back(Rect(item));
        return rects;
    }
    // Meaningful after Place; before it both stretches are still 1.
    wxSize DialogSize() const
    {
        return { static_cast<int>(std::lround(dialog_.cx * kx_ * sx_)), static_cast<int>(std::lround(dialog_.cy * ky_ * sy_)) };
    }

private:
    int Left(const TItem& item) const { return static_cast<int>(std::lround(item.du.x * kx_ * sx_)); }
    int Width(const TItem& item) const { return std::max(static_cast<int>(std::lround(item.du.cx * kx_ * sx_)), item.best.x); }
    int Height(const TItem& item, double sy) const
    {
        return std::max(static_cast<int>(std::lround(item.du.cy * ky_ * sy)), item.best.y);
    }
    // The middle scales with the units whatever the height, so an item that needs more height
    // grows equally up and down.
    double Centre(const TItem& item, double sy) const { return (item.du.y + item.du.cy / 2.0) * ky_ * sy; }
    wxRect Rect(const TItem& item) const
    {
        // With ky_ at 2 and no stretch, an item at 10 units, 14 high, has its middle at 34 pixels.
        // If it needs 34 pixels instead of 28, it runs from 17 to 51 rather than from 20 to 48.
        int h = Height(item, sy_);
        return { Left(item), static_cast<int>(std::lround(Centre(item, sy_) - h / 2.0)), Width(item), h };
    }

    // Items grow to the right: each needs room up to the next thing on its right (a neighbour on
    // the same rows, the right side of its group box, the dialog's side).
    double StretchAcross() const
    {
        // Left sides and room grow by the same factor, so one pass finds the stretch directly: the
        // largest that some item needs, and never below 1.
        double s = 1;
        for (const TItem& a : *items_) {
            if (a.best.x <= 0)
                continue;
            // What lies on the right, less the gap kept to it (up to kGap units).
            int right = a.du.x + a.du.cx;
            // Keeps the template's own gap up to kGap units. For an item ending at 50, an edge at
            // 60 gives the limit 58 and one at 51 gives 50; an edge left of the item's end is
            // taken as it is.
            auto limitAt = [right](int edge) { return edge - std::min(kGap, std::max(edge - right, 0)); };
            int limit = limitAt(dialog_.cx);
            for (const TItem& b : *items_) {
                if (&a == &b)
                    continue;
                // A group box around the item limits it by its right side. Other things count only
                // if they share rows with the item, start at or beyond its right side, and neither
                // holds the other.
                if (b.box && Contains(b.du, a.du))
                    limit = std::min(limit, limitAt(b.du.x + b.du.cx));
                else if (!Contains(a.du, b.du) && !Contains(b.du, a.du) && Overlap(a.du.y, a.du.cy, b.du.y, b.du.cy) &&
                         b.du.x >= right)
                    limit = std::min(limit, limitAt(b.du.x));
            }
            // Skips an item with no room at all, which would divide by zero or give a negative
            // stretch. Otherwise, an item at 10 units with its limit at 50 has 70 pixels at 1.75
            // per unit; if it needs 84, the stretch is 1.2.
            if (limit > a.du.x)
                s = std::max(s, a.best.x / ((limit - a.du.x) * kx_));
        }
        return s;
    }

    // Items grow about their middle: rows that follow each other must not meet where they stand
    // across (as grown), nor leave the dialog or their group box.
    bool FitsDown(double sy) const
    {
        // Checks one candidate stretch against the dialog's height, the group boxes and the rows
        // below. It changes nothing, so StretchDown can try one value after another.
        double height = dialog_.cy * ky_ * sy;
        for (const TItem& a : *items_) {
            double ca = Centre(a, sy), ha = Height(a, sy) / 2.0;
            if (ca - ha < 0 || ca + ha > height)
                return false;
            // Both orders of a pair come round, so it is enough to test the items that lie below
            // this one. Pairs that already share rows in the template are not compared, and group
            // boxes count as containers, not as neighbours.
            for (const TItem& b : *items_) {
                if (&a == &b)
                    continue;
                // A group box's own edges scale purely with the units, without growing about the
                // middle, so its room is taken from the template rectangle.
                if (b.box && Contains(b.du, a.du)) {
                    double top = b.du.y * ky_ * sy, bottom = (b.du.y + b.du.cy) * ky_ * sy;
                    if (ca - ha < top || ca + ha > bottom)
                        return false;
                } else if (!a.box && !b.box && b.du.y >= a.du.y + a.du.cy && Overlap(Left(a), Width(a), Left(b), Width(b))) {
                    if (Centre(b, sy) - Height(b, sy) / 2.0 < ca + ha)
                        return false;
                }
            }
        }
        return true;
    }

    double StretchDown() const
    {
        // Searched in steps of 2 per cent rather than computed, since the heights change between
        // their scaled size and their needed one as the stretch grows. The search gives up at
        // about 4, and the last value is used even if something still does not fit.
        double s = 1;
        while (s < 4 && !FitsDown(s))
            s += 0.02;
        return s;
    }

    static constexpr int kGap = 2;  // dialog units kept between neighbours that had as much
    TDialogRect dialog_;
    double kx_;
    double ky_;
    double sx_ = 1;
    double sy_ = 1;
    const std::vector<TItem>* items_ = nullptr;
};

// The height of a combo box's field, in dialog units.
constexpr int kComboHeight = 14;

// An owner-drawn button: the dialog draws all of its face.
class TDrawnButton : public wxWindow {
public:
    // Holds the program's button by reference, so the button must outlive this widget.
    TDrawnButton(wxWindow* parent, wxWindowID id, TButton& model) : wxWindow(parent, id), model_(model)
    {
        // The paint handler covers the whole area itself; this style tells wx not to erase the
        // background first.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxPaintDC dc(this);
            // The face is drawn anew at each paint from the button's current state, so a Refresh
            // is all that Push needs to show a change.
            dc.DrawBitmap(DrawnFace(model_, GetClientSize()), 0, 0);
        });
    }
    bool AcceptsFocus() const override { return true; }

private:
    TButton& model_;
};

// The controls of one dialog (or property page) on screen, in container.
class TControlsPeer : public TDialogPeer {
public:
    TControlsPeer(TDialog& dialog, wxWindow* container) : dialog_(dialog), container_(container)
    {
        // Set before the widgets are made: they take the container's font, and both the base units
        // and the best sizes are measured in it.
        wxFont font(wxFontInfo(dialog.GetTemplate().FontPoints).FaceName(WxText(dialog.GetTemplate().FontFace)));
        container_->SetFont(font);
        for (auto& control : dialog.GetControls())
            Make(*control);
        // Every widget must exist by now, as the layout weighs them against each other. The states
        // are pushed afterwards, because labels wrap to the width they were given here.
        Layout();
        for (auto& control : dialog.GetControls())
            Push(*control);
        // Attached last, so that changes are reported only to a peer with its widgets complete.
        // The focus chosen before this point was not reported and is applied by hand below.
        dialog.SetPeer(this);
        if (TControl* focus = dialog.GetFocus())
            FocusChanged(*focus);
    }
    ~TControlsPeer() override
    {
        // Another peer may have taken over the dialog meanwhile, or this one been detached
        // already; then there is nothing to undo.
        if (dialog_.GetPeer() == this)
            dialog_.SetPeer(nullptr);
    }

    wxSize Size() const { return size_; }
    wxWindow* Widget(const TControl& control) const
    {
        // Answers null for a control that has no widget in this peer, which callers use as a test.
        auto found = widgets_.find(&control);
        return found == widgets_.end() ? nullptr : found->second;
    }
    // What the control's widget needed when it was placed (0 where it need not grow).
    wxSize Needed(const TControl& control) const
    {
        auto found = needs_.find(&control);
        return found == needs_.end() ? wxSize() : found->second;
    }
    // Set by the window around this peer, after the constructor has run. The pages of a property
    // sheet leave both callbacks empty, since the sheet's window handles its own end.
    std::function<void()> on_end;
    std::function<void()> on_changed;

    void ControlChanged(TControl& control) override { Push(control); }
    void FocusChanged(TControl& control) override
    {
        if (wxWindow* widget = Widget(control))
            widget->SetFocus();
    }
    void DialogChanged() override
    {
        if (on_changed)
            on_changed();
    }
    void DialogEnded() override
    {
        if (on_end)
            on_end();
    }

private:
    // Makes the widget for one control and connects its events to the control's User calls. Most
    // of the state, such as the text of an edit or the items of a list, is not set here but comes
    // with the first Push.
    void Make(TControl& control)
    {
        const TControlTemplate& t = control.GetTemplate();
        // Labels share IDC_STATIC, which therefore cannot identify a widget; wx picks an id of its
        // own for them.
        wxWindowID id = t.Id == IDC_STATIC ? wxID_ANY : t.Id;
        wxWindow* widget = nullptr;
        switch (t.Kind) {
        case TControlKind::Static: {
            // The low two bits of the style hold the alignment; anything but centred or right is
            // left-aligned. Without automatic resizing a label keeps the rectangle from the layout
            // when its text changes.
            long align = (t.Style & 3) == SS_CENTER ? wxALIGN_CENTRE_HORIZONTAL : (t.Style & 3) == SS_RIGHT ? wxALIGN_RIGHT : 0;
            widget = new wxStaticText(container_, id, WxText(t.Text), wxDefaultPosition, wxDefaultSize, align | wxST_NO_AUTORESIZE);
            break;
        }
        case TControlKind::Icon:
            widget = new wxStaticBitmap(container_, id, wxNullBitmap);
            break;
        case TControlKind::Edit: {
            long style = (t.Style & ES_MULTILINE) ? wxTE_MULTILINE : 0;
            auto* edit = new wxTextCtrl(container_, id, wxString(), wxDefaultPosition, wxDefaultSize, style);
            auto& model = static_cast<TEdit&>(control);
            edit->Bind(wxEVT_TEXT, [this, edit, &model](wxCommandEvent&) { EditTyped(*edit, model); });
            widget = edit;
            break;
        }
        case TControlKind::PushButton:
        case TControlKind::DefPushButton: {
            auto& model = static_cast<TButton&>(control);
            if (model.IsOwnerDrawn()) {
                widget = new TDrawnButton(container_, id, model);
                widget->Bind(wxEVT_LEFT_UP, [this, &model](wxMouseEvent&) { User([&] { model.UserClick(); }); });
                break;
            }
            wxButton* button = nullptr;
            // Starts with a one-pixel picture, as wx wants some bitmap; Push sets the real one if
            // the button has it.
            if (t.Style & BS_BITMAP)
                button = new wxBitmapButton(container_, id, wxBitmap(1, 1));
            else
                // Exact fit: the template decides the width; wx's default width would only add to it.
                button = new wxButton(container_, id, WxText(t.Text), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
            if (model.IsDefault())
                button->SetDefault();
            button->Bind(wxEVT_BUTTON, [this, &model](wxCommandEvent&) { User([&] { model.UserClick(); }); });
            widget = button;
            break;
        }
        case TControlKind::CheckBox: {
            auto* box = new wxCheckBox(container_, id, WxText(t.Text));
            auto& model = static_cast<TCheckBox&>(control);
            box->Bind(wxEVT_CHECKBOX, [this, &model](wxCommandEvent&) { User([&] { model.UserClick(); }); });
            widget = box;
            break;
        }
        case TControlKind::RadioButton: {
            auto& model = static_cast<TRadioButton&>(control);
            // wxRB_GROUP starts a new group and the radio buttons created after it join that
            // group. The grouping on screen thus follows the order of the dialog's controls, and
            // the hidden button belongs to the group because it is made right after the first.
            bool first = dialog_.RadioGroup(model).front() == &model;
            auto* radio = new wxRadioButton(container_, id, WxText(t.Text), wxDefaultPosition, wxDefaultSize, first ? wxRB_GROUP : 0);
            if (first) {
                // GTK always keeps one button of a group on; this hidden one is on when none of the
                // program's is.
                auto* none = new wxRadioButton(container_, wxID_ANY, wxString());
                none->Hide();
                none_[&model] = none;
            }
            radio->Bind(wxEVT_RADIOBUTTON, [this, &model](wxCommandEvent&) { User([&] { model.UserClick(); }); });
            widget = radio;
            break;
        }
        case TControlKind::GroupBox:
            widget = new wxStaticBox(container_, id, WxText(t.Text));
            break;
        case TControlKind::ComboBox: {
            auto& model = static_cast<TComboBox&>(control);
            if (model.IsEditable()) {
                auto* combo = new wxComboBox(container_, id);
                // An editable combo box reports twice: a pick from its list arrives here as an
                // index, a change of its text goes to ComboTyped.
                combo->Bind(wxEVT_COMBOBOX, [this, &model, combo](wxCommandEvent&) {
                    User([&] { model.UserSelect(combo->GetSelection()); });
                });
                combo->Bind(wxEVT_TEXT, [this, &model, combo](wxCommandEvent&) { ComboTyped(*combo, model); });
                widget = combo;
            } else {
                auto* choice = new wxChoice(container_, id);
                choice->Bind(wxEVT_CHOICE, [this, &model, choice](wxCommandEvent&) {
                    User([&] { model.UserSelect(choice->GetSelection()); });
                });
                widget = choice;
            }
            break;
        }
        case TControlKind::ListBox: {
            auto& model = static_cast<TListBox&>(control);
            auto* list = new wxListBox(container_, id);
            list->Bind(wxEVT_LISTBOX, [this, &model, list](wxCommandEvent&) { User([&] { model.UserSelect(list->GetSelection()); }); });
            list->Bind(wxEVT_LISTBOX_DCLICK, [this, &model, list](wxCommandEvent&) {
                User([&] { model.UserDoubleClick(list->GetSelection()); });
            });
            widget = list;
            break;
        }
        }
        // Focus moved by the user is passed to the dialog. When the dialog itself moved it, the
        // control is already the dialog's focus and the test ends the round trip. The event is
        // skipped so that wx still does its own focus handling.
        widget->Bind(wxEVT_SET_FOCUS, [this, &control](wxFocusEvent& event) {
            if (!pushing_ && control.CanTakeFocus() && dialog_.GetFocus() != &control)
                User([&] { dialog_.SetFocus(control); });
            event.Skip();
        });
        widgets_[&control] = widget;
    }

    // Runs what the user did, without mirroring the widget that reported it back to itself.
    void User(const std::function<void()>& action)
    {
        // Events set off by Push itself are dropped. The control's answer to a real action may
        // come back through ControlChanged, which pushes its state to the widget again.
        if (!pushing_)
            action();
    }

    void EditTyped(wxTextCtrl& edit, TEdit& model)
    {
        if (pushing_)
            return;
        std::string text;
        long from = 0, to = 0;
        // Read before the model gets the text, since a push in reply would set the widget's
        // selection from the model.
        edit.GetSelection(&from, &to);
        // A character Windows-1252 cannot hold is refused here, anything else by the edit; both beep.
        bool held = FromScreen(edit.GetValue(), text);
        if (!held)
            Backend().Beep();
        // When the text is refused, Push puts the model's old text and selection back. A Greek
        // alpha, for example, has no byte in Windows-1252: it beeps and disappears, and the model
        // never sees it.
        if (!held || !model.UserReplaceAll(text)) {
            Push(model);
            return;
        }
        // Replacing the text as a whole does not tell the model where the caret stands, so the
        // widget's selection is handed over separately.
        model.SetSelection(static_cast<int>(from), static_cast<int>(to));
    }

    void ComboTyped(wxComboBox& combo, TComboBox& model)
    {
        std::string text;
        if (pushing_)
            return;
        // As with an edit, a character without a byte in Windows-1252 beeps, and the widget gets
        // the model's text back.
        if (!FromScreen(combo.GetValue(), text)) {
            Backend().Beep();
            Push(model);
            return;
        }
        // Picking an item changes the text first; the pick itself arrives next.
        if (text == model.GetText() || (combo.GetSelection() != wxNOT_FOUND && model.GetString(combo.GetSelection()) == text))
            return;
        // A refusal by the model restores the text it still holds.
        if (!model.UserReplaceAll(text))
            Push(model);
    }

    // Shows the control's state.
    void Push(TControl& control)
    {
        wxWindow* widget = Widget(control);
        if (!widget)
            return;
        // A plain flag, not a count: a Push started inside another would clear it too early and
        // let the rest of the outer one's events through as user input.
        pushing_ = true;
        widget->Enable(control.IsWindowEnabled());
        widget->Show(control.IsWindowVisible());
        wxString text = WxText(control.GetText());
        // The order of these tests matters: a wxBitmapButton is also a wxButton, and under GTK a
        // wxComboBox is also a wxChoice, so the more special class must be asked first.
        if (auto* edit = dynamic_cast<wxTextCtrl*>(widget)) {
            auto& model = static_cast<TEdit&>(control);
            // Rewriting equal text would needlessly disturb the caret while the user types.
            // ChangeValue, unlike SetValue, sends no text event.
            if (edit->GetValue() != text)
                edit->ChangeValue(text);
            edit->SetEditable(!model.IsReadOnly());
            // Comes after the text, because changing the value moves the caret and drops the
            // selection.
            edit->SetSelection(model.GetSelStart(), model.GetSelEnd());
        } else if (dynamic_cast<TDrawnButton*>(widget)) {
            widget->Refresh();
        } else if (auto* bitmapButton = dynamic_cast<wxBitmapButton*>(widget)) {
            // Without a bitmap in the control, the widget keeps the picture it has.
            if (const TBitmap* bitmap = static_cast<TButton&>(control).GetBitmap())
                bitmapButton->SetBitmapLabel(ToWx(*bitmap));
        } else if (auto* button = dynamic_cast<wxButton*>(widget)) {
            button->SetLabel(text);
        } else if (dynamic_cast<wxRadioButton*>(widget)) {
            PushRadio(static_cast<TRadioButton&>(control));
        } else if (auto* box = dynamic_cast<wxCheckBox*>(widget)) {
            box->SetValue(static_cast<TCheckBox&>(control).IsChecked());
        } else if (auto* combo = dynamic_cast<wxComboBox*>(widget)) {
            auto& model = static_cast<TComboBox&>(control);
            // The items go first, since replacing them can clear the field; the text is then
            // compared with what is left in it.
            PushItems(*combo, model);
            if (combo->GetValue() != text)
                combo->ChangeValue(text);
        } else if (auto* choice = dynamic_cast<wxChoice*>(widget)) {
            auto& model = static_cast<TListControl&>(control);
            PushItems(*choice, model);
            choice->SetSelection(model.GetSelIndex());
        } else if (auto* list = dynamic_cast<wxListBox*>(widget)) {
            auto& model = static_cast<TListControl&>(control);
            PushItems(*list, model);
            // wx has its own value for no selection, so a negative index from the model is
            // translated rather than passed on.
            if (model.GetSelIndex() < 0)
                list->SetSelection(wxNOT_FOUND);
            else
                list->SetSelection(model.GetSelIndex());
        } else if (auto* bitmap = dynamic_cast<wxStaticBitmap*>(widget)) {
            if (const TBitmap* picture = static_cast<TStatic&>(control).GetBitmap())
                bitmap->SetBitmap(ToWx(*picture));
        } else if (auto* label = dynamic_cast<wxStaticText*>(widget)) {
            // Wrapping puts line breaks into the widget's label, so a wrapped label differs from
            // the control's text. Setting it again restores the unbroken text, which is then
            // wrapped afresh to the present width.
            if (label->GetLabel() != text)
                label->SetLabel(text);
            if (label->GetSize().x > 0)
                label->Wrap(label->GetSize().x);
        } else if (auto* group = dynamic_cast<wxStaticBox*>(widget)) {
            group->SetLabel(text);
        }
        pushing_ = false;
    }

    void PushItems(wxItemContainer& widget, const TListControl& model)
    {
        wxArrayString items;
        for (const std::string& item : model.GetItems())
            items.Add(WxText(item));
        // Replacing the list loses its selection and scroll position, so it is done only when the
        // items really differ.
        if (widget.GetStrings() != items)
            widget.Set(items);
    }

    // Shows the state of the whole group, whichever of its buttons changed. The widgets of the
    // group must all exist, which the constructor sees to by making them before the first Push.
    void PushRadio(TRadioButton& model)
    {
        std::vector<TRadioButton*> group = dialog_.RadioGroup(model);
        // The hidden button to switch on, or null when some button of the group is checked.
        auto* on = std::find_if(group.begin(), group.end(), [](TRadioButton* r) { return r->IsChecked(); }) != group.end()
                       ? static_cast<wxRadioButton*>(nullptr)
                       : none_[group.front()];
        for (TRadioButton* radio : group) {
            if (radio->IsChecked())
                static_cast<wxRadioButton*>(Widget(*radio))->SetValue(true);
        }
        // Switching on the hidden button makes GTK switch off the visible one that was on.
        if (on)
            on->SetValue(true);
    }

    // The base units of the dialog font as this screen draws it.
    wxSize BaseUnits() const
    {
        wxClientDC dc(container_);
        dc.SetFont(container_->GetFont());
        wxCoord w = 0, h = 0;
        // The average width over the 52 letters, rounded: 364 pixels give 364 / 26 = 14, then (14
        // + 1) / 2 = 7. A width of 390 gives 15 and so 8. The height is that of the font's line.
        dc.GetTextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", &w, &h);
        return { static_cast<int>((w / 26 + 1) / 2), static_cast<int>(h) };
    }

    // What a control needs on this screen; 0 where it need not grow (edits and lists scroll, group
    // boxes, pictures and owner-drawn buttons keep their place).
    static wxSize Needs(const TControl& control, wxWindow* widget)
    {
        wxSize best = widget->GetBestSize();
        switch (control.GetKind()) {
        case TControlKind::Edit:
            // A single-line edit has to show its line in full height, while its width stays as the
            // template has it, since the text scrolls.
            return { 0, (control.GetTemplate().Style & ES_MULTILINE) ? 0 : best.y };
        case TControlKind::ComboBox:
            return best;  // the longest item beside GTK's wide arrow
        case TControlKind::ListBox:
        case TControlKind::GroupBox:
        case TControlKind::Icon:
            return { 0, 0 };
        case TControlKind::PushButton:
        case TControlKind::DefPushButton:
            // The program draws these at whatever size they get, so wx's best size says nothing
            // about them.
            if (static_cast<const TButton&>(control).IsOwnerDrawn())
                return { 0, 0 };
            return best;
        default:
            return best;
        }
    }

    // Places the widgets in up to two passes: first with labels at the template's width, then
    // again if wrapped labels turned out to need more height.
    void Layout()
    {
        wxSize base = BaseUnits();
        const TDialogTemplate& resource = dialog_.GetTemplate();
        std::vector<TLayout::TItem> items;
        std::vector<TControl*> controls;
        for (auto& control : dialog_.GetControls()) {
            wxWindow* widget = Widget(*control);
            TLayout::TItem item{ control->GetTemplate().Place, Needs(*control, widget),
                                 control->GetKind() == TControlKind::GroupBox };
            // A combo box's height in the template includes its open list; the field is one line.
            if (control->GetKind() == TControlKind::ComboBox)
                item.du.cy = std::min(item.du.cy, kComboHeight);
            // A label wraps within its width rather than pushing its neighbours apart.
            if (control->GetKind() == TControlKind::Static)
                item.best.x = 0;
            // Both lists are filled side by side, so an index means the same control in items,
            // controls and the rectangles that come back.
            items.push_back(item);
            controls.push_back(control.get());
        }
        TLayout layout(resource.Place, base.x, base.y);
        std::vector<wxRect> rects = layout.Place(items);
        // Labels too long for their width wrap; where that needs more lines, place again.
        bool wrapped = false;
        for (size_t i = 0; i < controls.size(); ++i) {
            if (auto* label = dynamic_cast<wxStaticText*>(Widget(*controls[i]))) {
                // Wrapped to the width from the first pass; the best size read next is that of the
                // wrapped text.
                label->Wrap(rects[i].width);
                wxSize best = label->GetBestSize();
                if (best.x > rects[i].width || best.y > rects[i].height) {
                    // A label of 100 by 16 pixels whose wrapped text measures 96 by 32 now asks
                    // for 32 in height. The width is capped at what the label already has, so one
                    // overlong word does not widen the dialog.
                    items[i].best = { std::min(best.x, rects[i].width), best.y };
                    wrapped = true;
                }
            }
        }
        if (wrapped)
            rects = layout.Place(items);
        for (size_t i = 0; i < controls.size(); ++i) {
            Widget(*controls[i])->SetSize(rects[i]);
            // Kept for WxControlNeeds, as the needs the final layout worked with.
            needs_[controls[i]] = items[i].best;
        }
        size_ = layout.DialogSize();
        // Rounding, or a vertical stretch that ran into its limit, can leave an item past the
        // dialog's edge; the size then grows to cover it. GetRight is the last pixel inside: x 10
        // and width 50 give 59, so 60 are needed.
        for (const wxRect& rect : rects)
            size_.IncTo(wxSize(rect.GetRight() + 1, rect.GetBottom() + 1));
    }

    TDialog& dialog_;
    wxWindow* container_;
    // The widgets belong to their wx container, which destroys them; this only finds them by
    // control.
    std::map<const TControl*, wxWindow*> widgets_;
    // Keyed by the first radio button of each group, as RadioGroup returns it.
    std::map<const TRadioButton*, wxRadioButton*> none_;
    std::map<const TControl*, wxSize> needs_;
    wxSize size_;
    bool pushing_ = false;
};

// A dialog's top-level window with its peer.
class TWxDialog : public wxDialog {
public:
    TWxDialog(TDialog& dialog, wxWindow* owner)
        : wxDialog(owner, wxID_ANY, WxText(dialog.GetCaption())), dialog_(dialog)
    {
        // Stops wx from treating Esc as a press of a Cancel button by itself; the key is handled
        // below.
        SetEscapeId(wxID_NONE);
        peer_ = std::make_unique<TControlsPeer>(dialog, this);
        // The client size, since the layout knows nothing of the title bar and the frame around
        // it.
        SetClientSize(peer_->Size());
        peer_->on_changed = [this] { Place(); };
        // Esc reaches the dialog as a click on Cancel, whether or not it has such a button, so the
        // dialog's own handling decides what happens.
        Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
            if (event.GetKeyCode() == WXK_ESCAPE)
                dialog_.Notify(IDCANCEL, BN_CLICKED);
            else
                event.Skip();
        });
        Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
            dialog_.Notify(IDCANCEL, BN_CLICKED);
            // A dialog that did not accept the cancelling stays open: the close is vetoed while it
            // is still a window and has not ended, as far as wx permits a veto.
            if (dialog_.IsWindow() && !dialog_.HasEnded() && event.CanVeto())
                event.Veto();
        });
        // The focus the dialog chose, once the window can take it.
        Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
            if (event.IsShown()) {
                CallAfter([this] {
                    if (TControl* focus = dialog_.GetFocus())
                        peer_->FocusChanged(*focus);
                });
            }
            event.Skip();
        });
        Bind(wxEVT_MOVE, [this](wxMoveEvent& event) {
            // Where the user drags the window is written back, so the program's dialog knows its
            // place on screen.
            dialog_.SetWindowRect(Rect());
            event.Skip();
        });
        // Comes after the size is set, as centring depends on it.
        Place();
    }
    // The peer detaches from the dialog before wx destroys the widgets it points to.
    ~TWxDialog() override { peer_.reset(); }

    TControlsPeer& Peer() { return *peer_; }
    TDialog& Dialog() const { return dialog_; }
    // The controls keep their places: a lone control is not stretched over the whole dialog.
    bool Layout() override { return true; }

private:
    TRect Rect() const
    {
        wxRect r = GetScreenRect();
        return TRect(r.x, r.y, r.x + r.width, r.y + r.height);
    }
    // Also run when the program reports a change of the dialog, so it takes over the caption as
    // well as the position.
    void Place()
    {
        SetTitle(WxText(dialog_.GetCaption()));
        if (dialog_.IsCentred())
            CentreOnParent();
        else
            Move(dialog_.GetWindowRect().left, dialog_.GetWindowRect().top);
        // A centred window's position is known only now; the dialog gets the rectangle the window
        // really has.
        dialog_.SetWindowRect(Rect());
    }

    TDialog& dialog_;
    std::unique_ptr<TControlsPeer> peer_;
};

// The dialogs and property pages on screen with their top-level windows. It owns neither, so
// whoever adds an entry must remove it before the window or the dialog goes.
std::map<const TDialog*, wxWindow*>& shown()
{
    static std::map<const TDialog*, wxWindow*> windows;
    return windows;
}

// The owner on screen: the window of the nearest dialog up the parent chain that is shown (a dialog
// opened from a dialog, or from a page of a sheet), else the one given.
wxWindow* OwnerOf(const TWindow* parent, wxWindow* given)
{
    for (; parent; parent = parent->GetParent()) {
        // A page of a sheet is entered with the sheet's window, so the search also works for
        // dialogs opened from a page.
        if (auto* dialog = dynamic_cast<const TDialog*>(parent); dialog && shown().count(dialog))
            return shown()[dialog];
    }
    return given;
}

}  // namespace

int WxExecuteDialog(TDialog& dialog, wxWindow* owner)
{
    TWxDialog window(dialog, OwnerOf(dialog.GetParent(), owner));
    // Connected only after the window is built, so an end that came while it was being built has
    // not been reported here.
    window.Peer().on_end = [&window, &dialog] { window.EndModal(dialog.GetResult()); };
    shown()[&dialog] = &window;
    // A dialog that has already ended must not be shown: nothing would call EndModal any more and
    // the modal loop would not return.
    if (!dialog.HasEnded())
        window.ShowModal();
    shown().erase(&dialog);
    return dialog.GetResult();
}

// Returns at once. The window lives on the heap and ends itself through on_end.
void WxShowModelessDialog(TDialog& dialog, wxWindow* owner)
{
    auto* window = new TWxDialog(dialog, OwnerOf(dialog.GetParent(), owner));
    window->Peer().on_end = [window, &dialog] {
        shown().erase(&dialog);
        // Detached at once, as the window outlives this call for a moment and should hear no more
        // from the dialog.
        dialog.SetPeer(nullptr);
        window->Destroy();  // deferred until the event that ended it is over
    };
    shown()[&dialog] = window;
    window->Show();
}

int WxExecutePropertySheet(TPropertySheet& sheet, wxWindow* owner)
{
    wxPropertySheetDialog window(OwnerOf(sheet.GetParent(), owner), wxID_ANY, WxText(sheet.GetTitle()));
    window.CreateButtons(wxOK | wxCANCEL);
    wxBookCtrlBase* book = window.GetBookCtrl();
    // Declared after the window and so destroyed before it: the peers leave their pages while the
    // widgets still exist.
    std::vector<std::unique_ptr<TControlsPeer>> peers;
    for (int i = 0; i < sheet.GetPageCount(); ++i) {
        TPropertyPage& page = sheet.GetPage(i);
        auto* panel = new wxPanel(book);
        peers.push_back(std::make_unique<TControlsPeer>(page, panel));
        // The book takes the room of its largest page from these sizes when LayoutDialog runs.
        panel->SetMinSize(peers.back()->Size());
        book->AddPage(panel, WxText(page.GetTitle()));
        // Lets OwnerOf find the sheet's window for a dialog opened from this page.
        shown()[&page] = &window;
    }
    // Done before the handler for page changes is bound, so the first selection does not ask the
    // sheet for permission.
    book->SetSelection(static_cast<size_t>(sheet.GetCurrentPage()));
    window.LayoutDialog();
    // Follows each press of OK or Cancel. If the sheet did not end, for instance because a page
    // refused, the book turns to the page the sheet now stands on. ChangeSelection sends no event,
    // so SelectPage is not asked again.
    auto finish = [&] {
        if (sheet.HasEnded())
            window.EndModal(sheet.GetResult());
        else
            book->ChangeSelection(static_cast<size_t>(sheet.GetCurrentPage()));
    };
    book->Bind(wxEVT_BOOKCTRL_PAGE_CHANGING, [&](wxBookCtrlEvent& event) {
        // The event may also come up from a book inside a page, hence the test of its sender. If
        // the sheet does not allow the change, the veto keeps the old tab in front.
        if (event.GetEventObject() == book && !sheet.SelectPage(event.GetSelection()))
            event.Veto();
    });
    // Clicks in the pages can travel up to this window too; those with other ids are skipped, so
    // that only OK and Cancel are handled here.
    window.Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) {
        if (event.GetId() == wxID_OK)
            sheet.PressOk();
        else if (event.GetId() == wxID_CANCEL)
            sheet.PressCancel();
        else
            return event.Skip();
        finish();
    });
    // The close box counts as Cancel. The window closes only through finish, once the sheet has
    // ended.
    window.Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent&) {
        sheet.PressCancel();
        finish();
    });
    // As in TWxDialog, wx's own Esc handling is turned off and the key is led to Cancel by hand.
    window.SetEscapeId(wxID_NONE);
    window.Bind(wxEVT_CHAR_HOOK, [&](wxKeyEvent& event) {
        if (event.GetKeyCode() != WXK_ESCAPE)
            return event.Skip();
        sheet.PressCancel();
        finish();
    });
    window.CentreOnParent();
    window.ShowModal();
    // The entries must go before the window does, as it lives on this function's stack.
    for (int i = 0; i < sheet.GetPageCount(); ++i)
        shown().erase(&sheet.GetPage(i));
    return sheet.GetResult();
}

// Null for a dialog that is not on screen. For a page of a property sheet it is the window of the
// whole sheet.
wxWindow* WxDialogWindow(const TDialog& dialog)
{
    auto found = shown().find(&dialog);
    return found == shown().end() ? nullptr : found->second;
}

wxWindow* WxControlWindow(const TControl& control)
{
    // The cast gives null when the dialog has no peer or one of another kind, so asking for the
    // widget of a dialog not shown is allowed.
    auto* peer = dynamic_cast<TControlsPeer*>(control.GetParent().GetPeer());
    return peer ? peer->Widget(control) : nullptr;
}

// The size is 0 by 0 both for a control that need not grow and for one whose dialog has no such
// peer; the two cannot be told apart here.
wxSize WxControlNeeds(const TControl& control)
{
    auto* peer = dynamic_cast<TControlsPeer*>(control.GetParent().GetPeer());
    return peer ? peer->Needed(control) : wxSize();
}
