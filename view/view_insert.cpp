// The view's insert commands: new block elements in the insertion container and new inline
// elements (pictures, the hit counter, form fields) at the caret of the current text.
#include <memory>
#include <string>

#include "model/dialog_factory.h"
#include "model/process_flags.h"
#include "model/so_table.h"
#include "model/storage_object_form.h"
#include "model/storage_object_hr.h"
#include "model/storage_object_image.h"
#include "model/storage_object_input.h"
#include "outside/image_chooser.h"
#include "outside/picture_makers.h"
#include "platform/message_box.h"
#include "platform/path.h"
#include "resources/string_table.h"
#include "settings/app_data.h"
#include "text/storage_object_list.h"
#include "text/storage_object_list_item.h"
#include "text/storage_object_text.h"
#include "view/window_view.h"

namespace {

constexpr int OneCounterPerPage = 65;
constexpr int ProductName = 1;
constexpr int PictureRule = 2;

// Set while an inline element goes in (so that the text keeps its selection), and the working
// folder of the start given back, however the command ends.
class TInsertScope {
public:
    // The flag is set and cleared, not counted, so two scopes must not overlap: the inner one
    // would clear it for the outer.
    explicit TInsertScope(std::string folder) : folder_(std::move(folder)) { InsertionFlag = true; }
    ~TInsertScope()
    {
        InsertionFlag = false;
        SetCurrentFolder(folder_);
    }
    // A copy would clear the flag and switch the folder when it ended, while the first scope was
    // still in use.
    TInsertScope(const TInsertScope&) = delete;
    TInsertScope& operator=(const TInsertScope&) = delete;

private:
    std::string folder_;
};

// Enters the folder of the setting; false when it cannot be entered.
bool EnterFolder(int folderKey)
{
    std::string folder;
    AppData.GetString(folderKey, folder);
    // This changes the working folder of the whole process, so callers create a TInsertScope
    // before the call; it puts the folder back on every return. An empty setting counts as a
    // folder that cannot be entered.
    return !folder.empty() && SetCurrentFolder(folder);
}

// The picture chosen in the working folder, as an absolute path with its letter case kept; empty
// when the chooser was cancelled.
std::string ChoosePicture(TWindow* parent)
{
    std::string chosen;
    if (!ImageChooser(chosen, "gif", parent) || chosen.empty())
        return {};
    // A relative answer is resolved against the working folder, so this has to happen while the
    // entered folder is still in force.
    return MakeAbsolute(chosen);
}

// The list type and marker style of a new list for the "Bullit" setting.
struct TListLook {
    // A start_override of 0 leaves the list's start to the settings; any other value replaces it.
    int type, style, start_override;
};

// Capitals matter only for settings 2 and 3: setting 2 gives type 1 with style 4 when they are on
// and style 5 when they are off. Values without a case of their own get type 2 with style 1.
TListLook ListLook(int bullet, bool capitals)
{
    constexpr int Keep = 0;
    switch (bullet) {
    case 1: return { 2, 3, Keep };
    case 2: return { 1, capitals ? 4 : 5, Keep };
    case 3: return { 1, capitals ? 6 : 7, Keep };
    case 4: return { 1, 8, Keep };
    case 5: return { 3, 9, -1 };
    case 7: return { 3, -1, Keep };
    default: return { 2, 1, Keep };
    }
}

} // namespace

bool zarnWindowView::InsertBlock(std::unique_ptr<TStorageObject> element, bool redraw)
{
    TSOLayout* container = GetInsertionContainer();
    if (!container)
        return false;
    // InsertChild takes the owning pointer by reference and may empty it, so the plain pointer is
    // kept for the selection. It is used only after success, when the container holds the element;
    // one that was not taken goes with this function.
    TStorageObject* made = element.get();
    if (!container->InsertChild(element, redraw, true))
        return false;
    // Callers that pass redraw as false, the list and the form, still have to fill their element.
    // They draw and select through the paragraph they put in last.
    if (redraw)
        made->Select();
    return true;
}

void zarnWindowView::CmInsertHeader()
{
    if (TSOLayout* container = GetInsertionContainer())
        InsertBlock(std::make_unique<TStorageObjectText>(container, this, TextKind::Heading1), true);
}

void zarnWindowView::CmInsertPlainRule()
{
    TSOLayout* container = GetInsertionContainer();
    if (!container)
        return;
    auto rule = std::make_unique<TStorageObjectHR>(container, this);
    // The settings are applied before the insertion, so the first drawing already shows the
    // finished rule.
    rule->SetRuleSize(AppData.GetInt(AppKey::RuleThickness));
    rule->SetRuleWidth(AppData.GetInt(AppKey::RuleLength));
    rule->SetAlign(AppData.GetInt(AppKey::RuleAlignment));
    rule->SetShade(AppData.GetInt(AppKey::RuleFill));
    InsertBlock(std::move(rule), true);
}

void zarnWindowView::CmInsertLibraryRule()
{
    TSOLayout* container = GetInsertionContainer();
    const std::string start = CurrentFolder();
    // Without a known starting folder there would be nothing to return to, so the working folder
    // is not changed at all.
    if (!container || start.empty())
        return;
    // The scope is opened before the folder is entered, so a failed entry and a cancelled chooser
    // restore the folder too.
    TInsertScope scope(start);
    if (!EnterFolder(AppKey::RulesFolder))
        return;
    const std::string path = ChoosePicture(GetParent());
    if (path.empty())
        return;
    auto rule = std::make_unique<TStorageObjectHR>(container, this);
    rule->SetAlign(AppData.GetInt(AppKey::RuleAlignment));
    rule->SetRuleType(PictureRule);
    rule->SetImagePath(path);
    InsertBlock(std::move(rule), true);
}

void zarnWindowView::CmInsertRawHtml()
{
    TSOLayout* container = GetInsertionContainer();
    if (!container)
        return;
    // The setting is switched on for the application and is not put back afterwards, even if the
    // insertion fails.
    AppData.SetInt(AppKey::DisplayRawText, 1);
    auto text = std::make_unique<TStorageObjectText>(container, this, TextKind::RawHtml);
    TStorageObjectText* made = text.get();
    // An empty comment for the markup, before the text's trailing blank.
    made->AppendChars("<!---->", TCharData {});
    // Position 4 lies just behind the opening "<!--" and before the closing "-->", so what is
    // typed next ends up inside the comment.
    if (InsertBlock(std::move(text), true))
        made->SetCaretPos(4, true);
}

void zarnWindowView::CmInsertList()
{
    TSOLayout* container = GetInsertionContainer();
    if (!container)
        return;
    auto made = std::make_unique<TStorageObjectList>(container, this);
    TStorageObjectList* list = made.get();
    // The list and its item go in without drawing; only the last insertion, the text in the item,
    // draws the result. The plain pointer stays valid because the container owns the list once
    // this succeeds.
    if (!InsertBlock(std::move(made), false))
        return;
    const int bullet = AppData.GetInt(AppKey::ListBullet);
    const TListLook look = ListLook(bullet, AppData.GetInt(AppKey::ListCapitalize) != 0);
    // Setting 5 carries an override of -1, which is used in place of the stored start.
    list->SetStart(look.start_override ? look.start_override : AppData.GetInt(AppKey::ListStart));
    list->SetListType(look.type);
    list->SetBulletStyle(look.style);

    auto made_item = std::make_unique<TStorageObjectListItem>(list, this);
    TStorageObjectListItem* item = made_item.get();
    // InsertChild wants a reference to an owning pointer of the base type, so the item is moved
    // into one first; item keeps the typed access needed below.
    std::unique_ptr<TStorageObject> child = std::move(made_item);
    if (!list->InsertChild(child, false, true))
        return;
    const int kind = AppData.GetInt(AppKey::AddListItemParagraphs) ? TextKind::Paragraph : TextKind::Bare;
    std::unique_ptr<TStorageObject> text = std::make_unique<TStorageObjectText>(item, this, kind);
    TStorageObject* paragraph = text.get();
    // Both of these settings use a picture as the bullet. The file name has to be set on the list
    // before LoadBullet, which is given no name of its own.
    if (bullet == 5 || bullet == 6) {
        item->SetItemType(3);
        item->SetBulletStyle(9);
        std::string file;
        AppData.GetString(AppKey::ListBulletImage, file);
        list->SetBulletFile(file);
        list->LoadBullet();
    }
    // The cursor should end up in the paragraph, not on the list, so it is the text that gets
    // selected.
    if (item->InsertChild(text, true, true))
        paragraph->Select();
}

void zarnWindowView::CmInsertTable()
{
    TSOLayout* container = GetInsertionContainer();
    if (!container)
        return;
    // The table has no parent while the sheet is open, as it may still be cancelled. It is tied to
    // the container only after OK, and the grid is then built from the row and column counts the
    // sheet filled in.
    auto table = std::make_unique<TSOTable>(nullptr, this);
    table->SetBorder(AppData.GetInt(AppKey::TableBorder));
    table->SetCellPadding(AppData.GetInt(AppKey::TablePadding));
    table->SetCellSpacing(AppData.GetInt(AppKey::TableSpacing));
    int rows = -1, columns = -1;
    // A cancelled sheet leaves the table with us, and it goes with this function.
    if (DialogFactory().ExecuteTableSheet(this, table.get(), rows, columns) != IDOK)
        return;
    table->SetParent(container);
    table->CreateGrid(rows, columns);
    InsertBlock(std::move(table), true);
}

void zarnWindowView::CmInsertForm()
{
    TSOLayout* container = GetInsertionContainer();
    if (!container)
        return;
    auto made = std::make_unique<TStorageObjectForm>(container, this);
    TStorageObjectForm* form = made.get();
    // The setting is written straight into the form's own string. The action takes a detour
    // through Parse, because the form keeps it as a parsed address.
    AppData.GetString(AppKey::FormEncType, *form->GetEncType());
    std::string action;
    AppData.GetString(AppKey::FormAction, action);
    form->GetAction()->Parse(action);
    // The form is placed first without drawing, then given an empty paragraph to type in, whose
    // insertion draws and selects it.
    if (!InsertBlock(std::move(made), false))
        return;
    std::unique_ptr<TStorageObject> text = std::make_unique<TStorageObjectText>(form, this, TextKind::Paragraph);
    TStorageObject* paragraph = text.get();
    if (form->InsertChild(text, true, true))
        paragraph->Select();
}

TStorageObjectText* zarnWindowView::InlineText(bool wantsEmpty)
{
    // Answers the current text if it can take the element, otherwise a new paragraph. Null means
    // that neither was possible, and callers must then insert nothing.
    auto* text = dynamic_cast<TStorageObjectText*>(CurrentElement());
    if (text && wantsEmpty) {
        // The text's own trailing blank, and at most one typed.
        const std::string& chars = text->GetString();
        // One or two blanks pass as empty. A text of three blanks, or one such as "a " with a
        // letter, is left alone, and the element gets a paragraph of its own.
        if (chars.size() > 2 || chars.find_first_not_of(' ') != std::string::npos)
            text = nullptr;
    }
    if (text)
        return text;
    TSOLayout* container = GetInsertionContainer();
    if (!container || !InsertBlock(std::make_unique<TStorageObjectText>(container, this, TextKind::Paragraph), true))
        return nullptr;
    // InsertBlock selected the new paragraph because it was asked to redraw, which is why it is
    // now found as the current element.
    return dynamic_cast<TStorageObjectText*>(CurrentElement());
}

void zarnWindowView::InsertInline(TStorageObjectText& text, std::unique_ptr<TStorageObject> element)
{
    // The text takes the element over through the reference, as blocks do with their container,
    // but with the last argument false where block insertions pass true.
    text.InsertChild(element, true, false);
}

std::unique_ptr<TStorageObjectImage> zarnWindowView::NewPicture(TStorageObjectText& text, const std::string& path,
                                                                const std::string& alt, TImageKind kind)
{
    // The picture only knows its text as parent at this point; it becomes part of it when the
    // caller passes it to InsertInline.
    auto image = std::make_unique<TStorageObjectImage>(&text, this);
    image->GetAltText() = alt;
    image->SetAlign(AppData.GetInt(AppKey::ImageAlignment));
    // Plain bullets sit tight in the line: border and spacing are 0 whatever the image settings
    // say.
    const bool bullet = kind == ikPlainBullet;
    image->SetBorder(bullet ? 0 : AppData.GetInt(AppKey::ImageBorder));
    image->SetVSpace(bullet ? 0 : AppData.GetInt(AppKey::ImageVSpace));
    image->SetHSpace(bullet ? 0 : AppData.GetInt(AppKey::ImageHSpace));
    image->GetURL().Parse(path);
    image->SetImageKind(kind);
    return image;
}

void zarnWindowView::InsertChosenPicture(int folderKey, TImageKind kind)
{
    const std::string start = CurrentFolder();
    if (start.empty())
        return;
    TInsertScope scope(start);
    if (!EnterFolder(folderKey))
        return;
    const std::string path = ChoosePicture(GetParent());
    if (path.empty())
        return;
    // The text is sought only after a picture was chosen, so cancelling the chooser leaves no
    // empty paragraph behind. Headings ask for an empty text and so get a line to themselves.
    TStorageObjectText* text = InlineText(kind == ikPlainHeading);
    if (!text)
        return;
    InsertInline(*text, NewPicture(*text, path, SplitPath(path).name, kind));
    // The next choice starts in this picture's folder. It is remembered only after an insertion,
    // so a cancelled command keeps the old one.
    AppData.SetFolderFromPath(folderKey, path);
}

void zarnWindowView::CmInsertImage() { InsertChosenPicture(AppKey::ImagesFolder, ikPlain); }
void zarnWindowView::CmInsertBullet() { InsertChosenPicture(AppKey::BulletsFolder, ikPlainBullet); }
void zarnWindowView::CmInsertLibraryButton() { InsertChosenPicture(AppKey::ButtonsFolder, ikFancyButton); }
void zarnWindowView::CmInsertLibraryHeading() { InsertChosenPicture(AppKey::HeadingsFolder, ikPlainHeading); }

void zarnWindowView::CmInsertCustomButton()
{
    const std::string start = CurrentFolder();
    if (start.empty())
        return;
    TInsertScope scope(start);
    std::string folder;
    // The folder's text is needed here as well as in EnterFolder, because the maker is given it
    // and the picture's path is built on it afterwards.
    AppData.GetString(AppKey::ButtonsFolder, folder);
    if (!EnterFolder(AppKey::ButtonsFolder))
        return;
    std::string name, caption;
    if (!UtilInsertHotButton(name, caption, folder, 2) || name.empty())
        return;
    // The maker answers the file's name in the folder it was given.
    const std::string path = JoinPath(WithTrailingSlash(folder), PathFileName(name));
    TStorageObjectText* text = InlineText(false);
    if (!text)
        return;
    InsertInline(*text, NewPicture(*text, path, caption, ikCustomButton));
    AppData.SetFolderFromPath(AppKey::ButtonsFolder, path);
}

void zarnWindowView::CmInsertCustomHeading()
{
    const std::string start = CurrentFolder();
    if (start.empty())
        return;
    TInsertScope scope(start);
    if (!EnterFolder(AppKey::HeadingsFolder))
        return;
    std::string path, caption;
    if (!UtilInsertHeading(path, caption, 0, 0) || path.empty())
        return;
    // The answer may be relative to the headings folder, which is the working folder only until
    // the scope ends.
    path = MakeAbsolute(path);
    TStorageObjectText* text = InlineText(true);
    if (!text)
        return;
    InsertInline(*text, NewPicture(*text, path, caption, ikCustomHeading));
    AppData.SetFolderFromPath(AppKey::HeadingsFolder, path);
}

void zarnWindowView::CmInsertCounter()
{
    // The count guards the limit of one counter for a page. It is raised by AddCounter after the
    // insertion, so a command that finds no text leaves the next attempt open.
    if (GetCounterCount() > 0) {
        MessageBox(LoadString(OneCounterPerPage), LoadString(ProductName), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // No folder is entered here; the scope is wanted for the insertion flag, which keeps the
    // text's selection.
    TInsertScope scope(CurrentFolder());
    TStorageObjectText* text = InlineText(false);
    if (!text)
        return;
    auto counter = std::make_unique<TStorageObjectImage>(text, this);
    counter->SetImageKind(ikCounter);
    InsertInline(*text, std::move(counter));
    AddCounter();
}

void zarnWindowView::CmInsertFormField(int type)
{
    auto* text = dynamic_cast<TStorageObjectText*>(CurrentElement());
    // A field needs a current text that lies inside a form. Anywhere else the command ends without
    // a message.
    auto* form = text ? dynamic_cast<TStorageObjectForm*>(text->GetForm()) : nullptr;
    if (!form)
        return;
    TInsertScope scope(CurrentFolder());
    auto field = std::make_unique<TStorageObjectInput>(form, text, this);
    TStorageObjectInput* made = field.get();
    // Type 0 goes into the page before its properties are shown, so closing them without OK leaves
    // the field there. The other types are completed first and inserted last.
    if (type == 0) {
        InsertInline(*text, std::move(field));
        made->EditProperties();
        return;
    }
    made->SetInputType(type);
    if (type == 6) {
        made->SetFieldSize(3);
        made->SetMaxLength(20);
    }
    // These two types get a fixed caption and skip the dialog. The others must be confirmed; on
    // cancel the field was never inserted and goes with its owning pointer.
    if (type == 3 || type == 4) {
        made->GetValue() += type == 3 ? "Submit" : "Reset";
    } else if (!made->EditProperties()) {
        return;
    }
    InsertInline(*text, std::move(field));
}
