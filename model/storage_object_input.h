// A form field: a check box, radio button, submit or reset button, one-line text field, multi-line
// text area, hidden or password field. It sits in a text as an embedded character (the text is its
// parent and owns it) and keeps its form's NAME and VALUE registries informed. Its one screen
// object, TMOInput, measures and paints an imitation of the browser's widget in the line of text.
//
// Ownership: the form is not owned and outlives the field (a form deletes the elements inside it
// before its registries); the field takes itself out of the form's registries when it is deleted.
#pragma once

#include <string>
#include <string_view>

#include "model/manipulation_object.h"
#include "model/so_layout.h"
#include "model/url.h"

class TStorageObjectForm;

// Field types (TStorageObjectInput::GetInputType); a field whose type was never set is a text field.
namespace FieldType {
inline constexpr int Unset = -1;
inline constexpr int Checkbox = 1;
inline constexpr int Radio = 2;
inline constexpr int Submit = 3;
inline constexpr int Reset = 4;
inline constexpr int Text = 5;
inline constexpr int TextArea = 6;
inline constexpr int Hidden = 7;
inline constexpr int Password = 8;
} // namespace FieldType

class TStorageObjectInput : public TSOLayout {
public:
    // form may be null: a field outside any form keeps its NAME and VALUE but registers nothing.
    TStorageObjectInput(TStorageObjectForm* form, TSOLayout* parentText, TPageView* view);
    ~TStorageObjectInput() override;

    int GetKind() const override { return ElementKind::FormField; }
    int WriteHtml(std::ostream& os, const std::string& folder, int& column) override;
    // The text places the screen object; nothing to do here.
    void Format(int, int) override { }
    void Paint(TDC& dc, const TRect& clip) override;
    TSize GetSize() override;
    bool EvLButtonDblClk(unsigned keys, const TPoint& point) override;
    bool EvLButtonDown(unsigned keys, const TPoint& point) override;
    bool EvRButtonDown(unsigned keys, const TPoint& point) override;
    bool EditProperties() override;
    // Moves the field's registration to the new form (null or a container that is no form: none).
    void SetForm(TSOLayout* form) override;
    // The form the field is registered with, which the element base keeps no second copy of.
    TSOLayout* GetForm() const override;

    // The type, 5 (text) when it was never set.
    int GetInputType() override;
    const std::string& GetName() const { return name_; }
    // The VALUE text (a text area's content). The property dialogs change it in place; such a
    // change is not registered with the form, SetValue's is.
    std::string& GetValue() { return value_; }
    const std::string& GetValue() const { return value_; }
    TURL* GetSrc() { return &picture_; }
    int GetChecked() const { return checked_; }
    int GetFieldSize() const { return size_; }
    int GetMaxLength() const { return max_length_; }
    int GetAlign() override { return align_; }
    TStorageObjectForm* GetFieldForm() const { return field_form_; }

    // Renames the field: nothing happens when the new NAME equals the old one without regard to
    // case; otherwise the field leaves its form's name registers, takes the NAME and registers it
    // again (the form may change it while resolving a duplicate).
    void SetName(std::string name);
    // A check box just takes the VALUE; any other field that gets a different VALUE leaves the
    // value registers, takes it and registers it again.
    void SetValue(std::string value);
    // A change of type registers NAME and VALUE again under the new type.
    void SetInputType(int type);
    void SetChecked(int checked) { checked_ = checked; }
    void SetFieldSize(int size) { size_ = size; }
    void SetMaxLength(int length) { max_length_ = length; }
    void SetAlign(int align) { align_ = align; }

    // The value of a text area whose content was written as content: the writer's references for
    // an end tag of the element inside the value are taken back.
    static std::string TextAreaValue(std::string_view content);

    // The field's label in menus and dialogs ("Checkbox", "Text field", ...).
    const char* GetTypeLabel();

private:
    friend class TStorageObjectForm;  // renames a duplicate in place

    void Register();
    void Unregister();
    int WriteTextArea(std::ostream& os, int& column);

    TStorageObjectForm* field_form_;
    int type_ = FieldType::Unset;
    std::string name_;
    std::string value_;
    TURL picture_;
    int checked_ = -1;
    int size_ = -1;        // SIZE; ROWS of a text area
    int max_length_ = -1;  // MAXLENGTH; COLS of a text area
    int align_ = -1;       // ALIGN code 1-9
};

// The screen object of a form field: the widget's rectangle is (0, 0, width, height); the piece is
// one pixel higher, and its baseline is the widget's bottom, so the widget stands on the text's
// baseline.
class TMOInput : public TMeasuredPiece {
public:
    explicit TMOInput(TStorageObjectInput* field);
    ~TMOInput() override = default;

    // Paints at the device context's current position and moves it past the widget.
    void Paint(TDC& dc) override;
    // A form field leaves nothing on paper.
    void PaintForPrinter(TDC&) override { }
    int GetKind() const override { return PieceKind::Input; }
    // The widget's bottom, set by measuring.
    int GetBaseline() const override { return baseline_; }
    TSize GetSize() override;
    // Measures the widget with the stock fonts and the fixed system metrics.
    void Measure() override;

    const TRect& GetWidgetRect() const { return widget_; }

private:
    // Rows and columns of a text area as measured: 1 and 20 when unset, each at most 256.
    int Rows() const;
    int Columns() const;
    // The label of a submit or reset button: its VALUE, or the browser's default.
    std::string ButtonLabel() const;
    void PaintButton(TDC& dc, TRect box);
    void PaintTextArea(TDC& dc, const TRect& box);
    // The owner, a form field.
    TStorageObjectInput* Field() const;

    TRect widget_;
    int baseline_ = 0;
};
