/*
 * Writes a FORM element, lays its children out between two empty bands and keeps registries of its
 * fields' names and values. The public name and value methods pick a registry through TWhich and
 * share one implementation. A registry has a numbered list for each field type, where slot n - 1
 * holds the field registered under default text n, and a list of other fields. Add settles
 * duplicate texts and then calls Reserve, which picks the list. The registries hold plain
 * pointers, so a field must be removed before it is deleted.
 */
#include "model/storage_object_form.h"

#include <algorithm>
#include <ostream>

#include "model/dialog_factory.h"
#include "model/element_menu.h"
#include "model/html_attributes.h"
#include "model/page_out.h"
#include "model/manipulation_object.h"
#include "model/page_view.h"
#include "model/process_flags.h"
#include "model/storage_object_input.h"
#include "platform/charset.h"
#include "platform/menu.h"
#include "platform/message_box.h"
#include "settings/app_data.h"

namespace {

// The default texts of the registries by type index: the text itself, followed by the number when
// it is numbered. A text counts as a numbered default text when it is the prefix (in any case)
// followed by the decimal number without leading zeros.
struct TDefaultText {
    const char* prefix;
    bool numbered;
};

// Both tables are read by FieldIndex value, so the order of their rows is fixed and a new field
// type needs a row in each.
constexpr TDefaultText kDefaultNames[FieldIndex::Count] = {
    { "Checkbox", true }, { "ButtonGroup", true }, { "Submit", true },    { "Reset", true },
    { "Text", true },     { "Multiline", true },   { "Hidden", true },    { "Password", true },
};

// A check box has one value, "Checked", without a number.
constexpr TDefaultText kDefaultValues[FieldIndex::Count] = {
    { "Checked", false },    { "Button_Name", true },     { "Submit_Value", true }, { "Reset_Value", true },
    { "Text_Value", true },  { "Multiline_Value", true }, { "Hidden_Value", true }, { "Password_Value", true },
};

// Commands of the form's context menu, handled by the view.
constexpr int CmFormProperties = 10030;
constexpr int CmDeleteForm = 10025;
constexpr int CmMoveForm = 10038;

bool ValidIndex(int typeIndex)
{
    return typeIndex >= 0 && typeIndex < FieldIndex::Count;
}

// Number 3 gives "Reset3" for a numbered text; "Checked" ignores the number.
std::string FormatDefault(const TDefaultText& text, int number)
{
    std::string out = text.prefix;
    if (text.numbered)
        out += std::to_string(number);
    return out;
}

void Erase(std::vector<TStorageObjectInput*>& list, const TStorageObjectInput* field, bool& found)
{
    auto end = std::remove(list.begin(), list.end(), field);
    // found can be raised here but is not cleared, so a hit that Remove had earlier in the
    // numbered lists survives.
    found = found || end != list.end();
    list.erase(end, list.end());
}

}

TStorageObjectForm::TStorageObjectForm(TSOLayout* parent, TPageView* view) : TSOLayout(parent, view)
{
    StoreForm(this);
    // Layout and the position methods rely on this order: pieces_[0] is the top band and
    // pieces_[1] the bottom one.
    AddPiece(std::make_unique<TManipulationObject>(this));  // top band
    AddPiece(std::make_unique<TManipulationObject>(this));  // bottom band
}

TStorageObjectForm::~TStorageObjectForm()
{
    // The fields inside take themselves out of the registries as they are deleted, so everything
    // inside the form goes while the registries still exist.
    DropDeleted();
    // Leaving this to the base class would be too late, since the members of this class are
    // destroyed before the base destructor runs. reset() empties the slot before it deletes the
    // child, so a child being deleted is no longer found in children_.
    for (auto& child : children_)
        child.reset();
    children_.clear();
}

int TStorageObjectForm::WriteHtml(std::ostream& os, const std::string& folder, int& column)
{
    const bool centred = IsCentered();
    TPageOut out(os);
    if (centred)
        out += "<CENTER>";
    // A method that is neither GET nor POST is sent as a browser sends it by default.
    out += "\n<FORM METHOD = \"";
    out += method_ == FormMethodGet ? "GET" : "POST";
    out += '"';
    // A port alone does not count as an address, the same rule as TStorageObjectAnchor::IsLink.
    if (!action_.GetScheme().empty() || !action_.GetHost().empty() || !action_.GetPath().empty()) {
        out += " ACTION = \"";
        action_.Write(out, folder, column);
        out += '"';
    }
    if (!encoding_.empty()) {
        out += " ENCTYPE = \"";
        AppendEscaped(out, encoding_, column);
        out += '"';
    }
    if (!ExtraAttributes().empty()) {
        out += ' ';
        ++column;
        WriteExtraAttributes(out, ExtraAttributes(), column);
    }
    out += ">\n";
    // The tag ended with a newline, so whatever the attributes added to column no longer matters.
    column = 0;
    for (auto& child : children_)
        child->WriteHtml(out.Stream(), folder, column);
    out += "\n</FORM>\n";
    column = 0;
    if (centred)
        out += "</CENTER>";
    return column;
}

void TStorageObjectForm::Format(int left, int right)
{
    TSOLayout::Format(left, right);
    const int startY = parent_ ? parent_->GetCurrentY() : current_y_;
    const int margin = AppData.GetInt(AppKey::ListMargin);
    // With current_y_ at 100, a margin of 20 and children that bring it to 170, the top band
    // covers 100 to 120, the bottom band 170 to 190, and the parent goes on at 190.
    pieces_[0]->SetRect(TRect(left_edge_, current_y_, right_edge_, current_y_ + margin));
    current_y_ += margin;
    for (auto& child : children_) {
        child->InvalidateSizes();
        child->Format(left_edge_, right_edge_);
    }
    pieces_[1]->SetRect(TRect(left_edge_, current_y_, right_edge_, current_y_ + margin));
    current_y_ += margin;
    // The frame lies one unit outside the bands on the left and right.
    SetFrameRect(left_edge_ - 1, startY, right_edge_ + 1, current_y_);
    if (parent_)
        parent_->SetCurrentY(current_y_);
}

int TStorageObjectForm::GetBottom() { return pieces_[1]->GetRect().bottom; }
int TStorageObjectForm::GetTop() { return pieces_[0]->GetRect().top; }
// These two give the inner edges of the bands: GetFlowTop answers where the bottom band starts and
// GetFlowBottom where the top band ends.
int TStorageObjectForm::GetFlowTop() { return pieces_[1]->GetRect().top; }
int TStorageObjectForm::GetFlowBottom() { return pieces_[0]->GetRect().bottom; }

TSize TStorageObjectForm::GetSize()
{
    TSize size = ChildrenSize();
    size.cy += pieces_[0]->GetRect().Height() + pieces_[1]->GetRect().Height();
    return size;
}

void TStorageObjectForm::GrowChild(TStorageObject* child, int dx, int dy)
{
    if (IndexOf(child) < 0)
        return;
    TSOLayout::GrowChild(child, dx, dy);
    // The bottom band is a piece and not a child, so it is moved here by the same amount to stay
    // below the children.
    pieces_[1]->Offset(dx, dy);
}

void TStorageObjectForm::ShowContextMenu(const TPoint& point)
{
    const TMenuItem separator{ MF_SEPARATOR, 0, {} };
    TrackElementMenu(view_,
                     { { MF_STRING, CmFormProperties, "Edit Form Properties..." }, separator,
                       { MF_STRING, CmDeleteForm, "Delete this Form\tDel" }, separator,
                       { MF_STRING, CmMoveForm, "Move this form" } },
                     point);
}

bool TStorageObjectForm::EditProperties()
{
    // The dialog works on the form itself, and its choices are read back from method_ and
    // encoding_. Without OK neither the defaults nor the view's dirty mark are touched.
    if (DialogFactory().ExecuteFormSetupDlg(view_, this) != IDOK)
        return false;
    // The form's choices become the defaults of new forms.
    AppData.SetInt(AppKey::FormMethod, method_);
    AppData.SetString(AppKey::FormEncType, encoding_);
    if (view_)
        view_->SetDirty();
    return true;
}

// The registries.

bool TStorageObjectForm::AddInputName(TStorageObjectInput* field, int typeIndex, int)
{
    return Add(TWhich::Name, field, typeIndex);
}

bool TStorageObjectForm::RemoveInputName(TStorageObjectInput* field)
{
    return Remove(TWhich::Name, field);
}

bool TStorageObjectForm::ReserveDefaultName(TStorageObjectInput* field)
{
    return Reserve(TWhich::Name, field);
}

bool TStorageObjectForm::MakeDefaultName(std::string& out, int typeIndex) const
{
    return MakeDefault(TWhich::Name, out, typeIndex);
}

bool TStorageObjectForm::FormatDefaultName(std::string& out, int number, int typeIndex)
{
    if (!ValidIndex(typeIndex))
        return false;
    out = FormatDefault(kDefaultNames[typeIndex], number);
    return true;
}

bool TStorageObjectForm::AddInputValue(TStorageObjectInput* field, int typeIndex, int)
{
    return Add(TWhich::Value, field, typeIndex);
}

bool TStorageObjectForm::RemoveInputValue(TStorageObjectInput* field)
{
    return Remove(TWhich::Value, field);
}

bool TStorageObjectForm::ReserveDefaultValue(TStorageObjectInput* field)
{
    return Reserve(TWhich::Value, field);
}

bool TStorageObjectForm::MakeDefaultValue(std::string& out, int typeIndex) const
{
    return MakeDefault(TWhich::Value, out, typeIndex);
}

bool TStorageObjectForm::FormatDefaultValue(std::string& out, int number, int typeIndex)
{
    if (!ValidIndex(typeIndex))
        return false;
    out = FormatDefault(kDefaultValues[typeIndex], number);
    return true;
}

bool TStorageObjectForm::ParseDefaultName(const std::string& text, int& typeIndex, int& number) const
{
    return ParseDefault(TWhich::Name, text, typeIndex, number);
}

bool TStorageObjectForm::ParseDefaultValue(const std::string& text, int& typeIndex, int& number) const
{
    return ParseDefault(TWhich::Value, text, typeIndex, number);
}

bool TStorageObjectForm::FillRadioGroupNames(std::vector<std::string>* names, const std::string& except) const
{
    if (!names)
        return false;
    // Reading names_.others is enough because Reserve puts radio buttons there even when they also
    // hold a number. Going backwards lists the group registered last first. Names already in the
    // caller's vector are not added twice, whatever their case.
    for (auto it = names_.others.rbegin(); it != names_.others.rend(); ++it) {
        const std::string& name = (*it)->GetName();
        if ((*it)->GetInputType() != FieldType::Radio || EqualsNoCase(name, except))
            continue;
        bool listed = std::any_of(names->begin(), names->end(),
                                  [&](const std::string& n) { return EqualsNoCase(n, name); });
        if (!listed)
            names->push_back(name);
    }
    return true;
}

// The reference is to the field's own string, so an assignment in Add renames the field itself.
std::string& TStorageObjectForm::TextOf(TStorageObjectInput& field, TWhich which)
{
    return which == TWhich::Name ? field.name_ : field.value_;
}

bool TStorageObjectForm::IsRegistered(TWhich which, const TStorageObjectInput* field) const
{
    const TRegisters& regs = RegistersOf(which);
    auto holds = [field](const std::vector<TStorageObjectInput*>& list) {
        return std::find(list.begin(), list.end(), field) != list.end();
    };
    // A null field would match a gap in a numbered list, so Add and Reserve rule out null before
    // they ask.
    return holds(regs.others) || std::any_of(regs.numbered.begin(), regs.numbered.end(), holds);
}

TStorageObjectInput* TStorageObjectForm::FindText(TWhich which, const std::string& text,
                                                  const TStorageObjectInput* field) const
{
    const TRegisters& regs = RegistersOf(which);
    auto match = [&](TStorageObjectInput* other) {
        // Gaps in the numbered lists are null and have to be skipped. With a null field nothing is
        // left out, which is how MakeDefault compares a candidate with all registered texts.
        return other && other != field && EqualsNoCase(TextOf(*other, which), text);
    };
    for (const auto& list : regs.numbered) {
        auto it = std::find_if(list.begin(), list.end(), match);
        if (it != list.end())
            return *it;
    }
    auto it = std::find_if(regs.others.begin(), regs.others.end(), match);
    return it != regs.others.end() ? *it : nullptr;
}

int TStorageObjectForm::HeldCount(TWhich which) const
{
    const TRegisters& regs = RegistersOf(which);
    size_t held = regs.others.size();
    // Gaps do not count. A radio button that holds a number is in both lists and counts twice,
    // which merely raises the limit in ParseDefault.
    for (const auto& list : regs.numbered)
        held += size_t(std::count_if(list.begin(), list.end(), [](auto* f) { return f != nullptr; }));
    return int(held);
}

bool TStorageObjectForm::ParseDefault(TWhich which, const std::string& text, int& typeIndex, int& number) const
{
    const TDefaultText* table = which == TWhich::Name ? kDefaultNames : kDefaultValues;
    // The number decides how far Reserve stretches a list, so it is tied to the fields held.
    // Otherwise a single field called "Text999999999" would ask for that many slots.
    const long long limit = HeldCount(which) + SpareDefaultNumbers;
    for (int t = 0; t < FieldIndex::Count; ++t) {
        if (!table[t].numbered || !StartsWithNoCase(text, table[t].prefix))
            continue;
        std::string_view digits = std::string_view(text).substr(std::char_traits<char>::length(table[t].prefix));
        // "Text12" passes as number 12, while "Text", "Text012" and "Text1a" are ordinary texts.
        // Nine digits at most keep the number within an int.
        if (digits.empty() || digits.front() == '0' || digits.size() > 9
            || digits.find_first_not_of("0123456789") != std::string_view::npos)
            continue;
        long long n = 0;
        for (char c : digits)
            n = n * 10 + (c - '0');
        // No prefix in a table is the start of another, so a later row could not match and the
        // search can end. The text is then treated as an ordinary one.
        if (n > limit)
            return false;
        typeIndex = t;
        number = int(n);
        return true;
    }
    return false;
}

bool TStorageObjectForm::Add(TWhich which, TStorageObjectInput* field, int typeIndex)
{
    // An empty text is refused, so a field without a name or value does not enter that registry
    // through here.
    if (!field || !ValidIndex(typeIndex) || TextOf(*field, which).empty() || IsRegistered(which, field))
        return false;
    std::string& text = TextOf(*field, which);
    // Each new text goes through the search again, because the user may type one that is taken as
    // well.
    while (FindText(which, text, field)) {
        // Radio buttons of one group share their NAME; the first of the group stands for it.
        if (which == TWhich::Name && typeIndex == FieldIndex::Radio)
            return true;
        // No dialog is shown while QuietLoading is set; the duplicate text is kept, as it is after
        // Ignore.
        if (QuietLoading)
            break;
        std::string proposal;
        // This cannot fail, since typeIndex was checked on entry.
        MakeDefault(which, proposal, typeIndex);
        std::string edited = text;
        int answer = DialogFactory().ExecuteDuplicateNameDlg(view_, proposal, edited);
        if (answer == IDIGNORE)
            break;
        // Any other answer checks the text again; an empty one is refused and the text stays.
        if (answer == IDOK && !edited.empty())
            text = edited;
    }
    // A duplicate that was kept finds its number taken here: a second "Text1" goes to the others,
    // where FindText still sees it.
    return Reserve(which, field);
}

bool TStorageObjectForm::Remove(TWhich which, TStorageObjectInput* field)
{
    // The field is looked up by pointer and not by text, so it is found even if its text has
    // changed since it was registered.
    TRegisters& regs = RegistersOf(which);
    bool found = false;
    for (auto& list : regs.numbered) {
        for (auto& entry : list) {
            if (entry == field) {
                // The slot is emptied rather than erased, because the position is the number. With
                // Text1 to Text3 held, removing Text2 leaves a gap between the others; removing
                // Text3 after that drops both empty slots and leaves one entry.
                entry = nullptr;
                found = true;
            }
        }
        while (!list.empty() && !list.back())
            list.pop_back();
    }
    // Searched even after a hit above, since a numbered radio button is in both lists.
    Erase(regs.others, field, found);
    return found;
}

bool TStorageObjectForm::Reserve(TWhich which, TStorageObjectInput* field)
{
    if (!field || IsRegistered(which, field))
        return false;
    TRegisters& regs = RegistersOf(which);
    int typeIndex = 0;
    int number = 0;
    // The list follows from the text, not from the field's own type: a hidden field named "Text3"
    // takes number 3 of the text fields, and that number is then not proposed to them.
    if (ParseDefault(which, TextOf(*field, which), typeIndex, number)) {
        auto& list = regs.numbered[typeIndex];
        // "Text5" in a list of two makes it five long, with 3 and 4 as gaps that MakeDefault can
        // still hand out.
        if (list.size() < size_t(number))
            list.resize(size_t(number), nullptr);
        bool placed = !list[number - 1];
        if (placed)
            list[number - 1] = field;
        // A radio group's name is also listed with the others, where the radio dialog finds the
        // groups. A field whose number is taken is listed there too, so that its text still counts
        // when duplicates are looked for.
        if (placed && !(which == TWhich::Name && typeIndex == FieldIndex::Radio))
            return true;
    }
    if (std::find(regs.others.begin(), regs.others.end(), field) == regs.others.end())
        regs.others.push_back(field);
    return true;
}

bool TStorageObjectForm::MakeDefault(TWhich which, std::string& out, int typeIndex) const
{
    if (!ValidIndex(typeIndex))
        return false;
    const TDefaultText& text = (which == TWhich::Name ? kDefaultNames : kDefaultValues)[typeIndex];
    // A text without a number is given out as it is, with no search for duplicates, so several
    // check boxes can have the value "Checked".
    if (!text.numbered) {
        out = FormatDefault(text, 0);
        return true;
    }
    // The lowest free number whose text no registered field uses (a duplicate kept by Ignore may
    // use a free number's text).
    const auto& list = RegistersOf(which).numbered[typeIndex];
    // If Text1 and Text3 hold their slots and a kept duplicate among the others is called "text2",
    // then 1 and 3 are skipped as taken, 2 fails the text search, and the answer is "Text4". The
    // loop ends because a finite number of fields can block only so many numbers. Nothing is
    // reserved here: until a field is registered, the next call gives the same text.
    for (size_t n = 1;; ++n) {
        if (n <= list.size() && list[n - 1])
            continue;
        std::string candidate = FormatDefault(text, int(n));
        if (!FindText(which, candidate, nullptr)) {
            out = candidate;
            return true;
        }
    }
}
