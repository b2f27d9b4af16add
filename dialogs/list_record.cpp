/*
 * Translates a list's marker style, list type and start into a button with edit texts, and back.
 * The constructor reads the list once and remembers the style and button it found, so that Store
 * can leave an unstyled list unstyled. Between the two, Choose carries the start from one kind of
 * numbering to another. The texts are public and hold what the user typed; they become numbers
 * only in StartValue and Store.
 */
#include "dialogs/list_record.h"

#include "dialogs/picture_path.h"
#include "dialogs/table_record.h"
#include "platform/message_box.h"
#include "platform/path.h"
#include "text/storage_object_list.h"
#include "text/storage_object_list_item.h"

namespace {

std::string NumberText(int n)
{
    // An unset start of -1 is shown as 1, where counting begins.
    return std::to_string(n == -1 ? 1 : n);
}

} // namespace

TListRecord::TListRecord(TStorageObjectList* list)
    : list_(list)
{
    // Without a list the member defaults stand, and Store later succeeds without writing.
    if (!list)
        return;
    start_ = list->GetStart();
    style_ = list->GetBulletStyle();
    // Remembered whatever the style is, so that choosing From Library can offer it.
    file_ = list->GetBulletFile();
    const bool has_start = start_ != ListValue::Unset;
    switch (style_) {
    case ListValue::Disc:
    case ListValue::Circle: button_ = ListControl::Circle; break;
    case ListValue::Square: button_ = ListControl::Square; break;
    case ListValue::UpperAlpha:
    case ListValue::LowerAlpha:
        button_ = ListControl::Alphabetic;
        // Must be set before LetterOf, which picks the letter's case from it.
        capitalize_ = style_ == ListValue::UpperAlpha;
        if (has_start)
            letter = LetterOf(start_);
        break;
    case ListValue::UpperRoman:
    case ListValue::LowerRoman:
        button_ = ListControl::Roman;
        capitalize_ = style_ == ListValue::UpperRoman;
        if (has_start)
            roman = std::to_string(start_);
        break;
    case ListValue::Arabic:
        button_ = ListControl::Numbers;
        if (has_start)
            number = std::to_string(start_);
        break;
    case ListValue::LibraryBullet:
    case ListValue::CustomBullet:
        // Both picture bullets fill the same edits, but a custom one leaves no radio to check.
        button_ = style_ == ListValue::LibraryBullet ? ListControl::FromLibrary : 0;
        bullet = file_;
        if (list->GetBulletHSpace() != -1)
            hspace = std::to_string(list->GetBulletHSpace());
        break;
    default:
        // A list without a marker style of its own shows the marker its list type draws.
        switch (list->GetListType()) {
        case ListValue::Ordered:
            button_ = ListControl::Numbers;
            if (has_start)
                number = std::to_string(start_);
            break;
        case ListValue::Unordered: button_ = ListControl::Circle; break;
        default: button_ = ListControl::NoBullet; break;
        }
        break;
    }
    shown_ = button_;
}

bool TListRecord::Unstyled(int button) const
{
    return style_ == ListValue::Unset && shown_ == button;
}

std::string TListRecord::LetterOf(int start) const
{
    // The alphabet wraps around: start 3 gives place 2, "c", and start 28 gives 27 % 26 = 1, "b".
    const int place = (start < 1 ? 0 : start - 1) % 26;
    return std::string(1, char((capitalize_ ? 'A' : 'a') + place));
}

// Reads the start from the text of the button now set, so its result depends on button_. Texts
// that give no start fall back to start_: an empty edit, or a character that is no letter.
int TListRecord::StartValue() const
{
    if (LetterEnabled()) {
        if (letter.empty())
            return start_;
        const char c = letter[0];
        // Either case counts, so "c" and "C" both give 3.
        if (c >= 'a' && c <= 'z')
            return c - 'a' + 1;
        if (c >= 'A' && c <= 'Z')
            return c - 'A' + 1;
        return start_;
    }
    if (RomanEnabled() || NumberEnabled()) {
        const std::string& text = RomanEnabled() ? roman : number;
        return text.empty() ? start_ : LeadingNumber(text);
    }
    return start_;
}

void TListRecord::Clear()
{
    letter.clear();
    roman.clear();
    number.clear();
    bullet.clear();
    hspace.clear();
}

void TListRecord::Choose(int choice)
{
    // The order matters: the start is taken while the old button and its text are still there,
    // then the texts are emptied and the button changes.
    start_ = StartValue();
    Clear();
    button_ = choice;
    switch (choice) {
    case ListControl::Alphabetic: letter = LetterOf(start_); break;
    case ListControl::Roman: roman = NumberText(start_); break;
    case ListControl::Numbers: number = NumberText(start_); break;
    case ListControl::FromLibrary:
        bullet = file_;
        // The offset comes from the list, not from an earlier edit; -1 leaves the edit empty.
        if (list_ && list_->GetBulletHSpace() != -1)
            hspace = std::to_string(list_->GetBulletHSpace());
        break;
    default: break;
    }
}

void TListRecord::SetCapitalizeAlpha(bool on)
{
    capitalize_ = on;
    // The letter changes case but keeps its place, so the start is unaffected.
    if (!letter.empty()) {
        char& c = letter[0];
        if (on && c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        else if (!on && c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
}

bool TListRecord::Store()
{
    if (!list_)
        return true;
    // Sets style, type, start and item type together, so nothing of the list's former kind remains
    // in them.
    auto ordered = [this](int style, int start) {
        list_->SetBulletStyle(style);
        list_->SetListType(ListValue::Ordered);
        list_->SetStart(start);
        list_->SetItemsType(ListItemType::Item);
    };
    auto unordered = [this](int style) {
        list_->SetBulletStyle(style);
        list_->SetListType(ListValue::Unordered);
        // Bulleted lists have no numbering, so a former start is dropped.
        list_->SetStart(-1);
        list_->SetItemsType(ListItemType::Item);
    };
    switch (button_) {
    case ListControl::Circle:
        // The button stands for both round markers: a list read as CIRCLE keeps its circles, one
        // read without a style keeps having none.
        unordered(style_ == ListValue::Circle || Unstyled(ListControl::Circle) ? style_ : ListValue::Disc);
        break;
    case ListControl::Square: unordered(ListValue::Square); break;
    case ListControl::Alphabetic:
        // An emptied letter edit keeps the known start, whereas empty roman and number edits store
        // -1.
        ordered(capitalize_ ? ListValue::UpperAlpha : ListValue::LowerAlpha, StartValue());
        break;
    case ListControl::Roman:
        ordered(capitalize_ ? ListValue::UpperRoman : ListValue::LowerRoman, roman.empty() ? -1 : LeadingNumber(roman));
        break;
    case ListControl::Numbers:
        // Numbers that were shown only because of the list type stay without a style; after a
        // switch from another button the style becomes Arabic.
        ordered(Unstyled(ListControl::Numbers) ? ListValue::Unset : ListValue::Arabic,
                number.empty() ? -1 : LeadingNumber(number));
        break;
    case ListControl::NoBullet:
        list_->SetBulletStyle(ListValue::Unset);
        list_->SetListType(ListValue::Definition);
        list_->SetStart(-1);
        list_->SetItemsType(ListItemType::Term);
        break;
    case ListControl::FromLibrary: {
        const std::string path = PicturePath(bullet.substr(0, 259), list_->GetView());
        // Tested before the first setter, so a missing file leaves the list unchanged.
        if (!FileExists(path)) {
            MessageBox("Unable to find bullet image file.", "List Properties", MB_OK | MB_ICONWARNING);
            return false;
        }
        // Updates the remembered file too, so a later Choose shows the stored path.
        file_ = path;
        list_->SetBulletFile(path);
        list_->SetBulletHSpace(hspace.empty() ? 0 : LeadingNumber(hspace));
        list_->SetBulletStyle(ListValue::LibraryBullet);
        list_->SetListType(ListValue::Definition);
        list_->SetStart(-1);
        break;
    }
    // Button 0 ends here: a custom bullet is left exactly as it was read.
    default: break;
    }
    return true;
}
