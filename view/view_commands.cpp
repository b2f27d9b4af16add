// The editor view's command dispatch and the element commands it answers itself: new paragraphs
// and list items, Delete Element with the containers it empties, Undelete, the page title and the
// background picture.
#include <memory>

#include "model/dialog_factory.h"
#include "model/editor_app.h"
#include "platform/file_document.h"
#include "platform/message_box.h"
#include "platform/tool_button.h"
#include "resources/command_ids.h"
#include "settings/app_data.h"
#include "text/storage_object_list.h"
#include "text/storage_object_list_item.h"
#include "text/storage_object_text.h"
#include "text/text_clipboard.h"
#include "view/window_view.h"

namespace {

// Marker styles of lists whose items show a picture bullet, and of such an item.
constexpr int FancyBulletStyle = 9;
constexpr int CustomBulletStyle = 10;
// The list type and item type of definition lists.
constexpr int DefinitionListType = 3;
constexpr int DefinitionItemType = 3;

int KindOf(const TStorageObject* element)
{
    // Null gives -1, so callers can compare the kind of a parent or current child without testing
    // the pointer first.
    return element ? element->GetKind() : -1;
}

// A new list item's text: a paragraph or bare text, as the setting says.
int ListTextKind()
{
    return AppData.GetInt(AppKey::AddListItemParagraphs) ? TextKind::Paragraph : TextKind::Bare;
}

} // namespace

// Returns false both for a number without a row and for a row without a handler; true says that a
// handler ran, not that it changed anything.
bool zarnWindowView::Command(int id)
{
    const TCommandRow* row = FindCommand(id);
    if (!row || !row->handler)
        return false;
    // A count and not a flag, because handlers can nest: CmDeleteElement raises it as well, so run
    // from here it goes 0, 1, 2 and back, and the outer command still counts as running.
    ++handling_;
    row->handler(*this);
    --handling_;
    return true;
}

TCommandContext zarnWindowView::CommandContext()
{
    TCommandContext context;
    context.root = root_.get();
    context.active = CurrentContainer();
    context.current = CurrentElement();
    context.dirty = dirty_ != 0;
    context.has_file = !document_.GetDocPath().empty();
    // Without an application or a jar the page simply has no clipboard text, which the enablers
    // see as nothing to paste.
    TTextClipboard* jar = app_ ? app_->GetPasteJar() : nullptr;
    context.clipboard_has_text = jar && jar->CanPaste();
    context.published = !CePublishFirstTime();
    context.site_named = CeViewSiteUrl();
    context.may_find = CeEditFind();
    context.find_open = CeEditFindNext();
    return context;
}

// Asks the pure enabler first, then mirrors button_down on the tool bar. The state is returned
// unchanged, so the caller still applies the menu part.
std::optional<TCommandState> zarnWindowView::CommandState(int id)
{
    std::optional<TCommandState> state = CommandStateIn(id, CommandContext());
    if (!state || !state->button_down)
        return state;
    TToolButton* button = id == CommandId::ToggleBold ? BoldButton
        : id == CommandId::ToggleItalic               ? ItalicButton
        : id == CommandId::CenterElement              ? CenterButton
                                                      : nullptr;
    // A command outside the three, or a button that does not exist, leaves the tool bar alone.
    if (button)
        button->SetDown(*state->button_down);
    return state;
}

std::vector<TSubmenuState> zarnWindowView::SubmenuStates()
{
    return ::SubmenuStates(CommandContext());
}

int zarnWindowView::InsertTextElement()
{
    TSOLayout* container = GetInsertionContainer();
    if (!container)
        return 0;
    std::unique_ptr<TStorageObject> text = std::make_unique<TStorageObjectText>(container, this, TextKind::Paragraph);
    // InsertChild gets the owning pointer by reference and may empty it, so the plain pointer
    // needed for Select is taken beforehand.
    TStorageObject* made = text.get();
    if (!container->InsertChild(text, true, true))
        return 0;
    made->Select();
    return 1;
}

void zarnWindowView::CmUnselectAll()
{
    root_->Select();
}

// Repeats while a deletion sets delete_requested_, as when a container is left empty and has to go
// too. The flag is cleared before each round, so only a request made during that round causes
// another, and the active container is fetched anew because the deletion may have changed it.
void zarnWindowView::CmDeleteElement()
{
    ++handling_;
    do {
        delete_requested_ = 0;
        if (TSOLayout* active = CurrentContainer())
            active->DeleteCurrentChild();
    } while (delete_requested_);
    // A container emptied on the way went without its own question; the next deletion asks again.
    TSOLayout::SetDeleteWithoutAsking(false);
    --handling_;
}

// Finds the list in three ways: the active container is the list, it is an item directly inside
// one, or its current child is a list. In any other place the command does nothing.
void zarnWindowView::CmInsertListItem()
{
    TSOLayout* active = CurrentContainer();
    if (!active)
        return;
    TSOLayout* list = nullptr;
    if (active->GetKind() == ElementKind::List) {
        list = active;
    } else if (active->GetKind() == ElementKind::ListItem && KindOf(active->GetParent()) == ElementKind::List) {
        list = active->GetParent();
        active->Select();
    } else if (KindOf(active->GetCurrent()) == ElementKind::List) {
        list = dynamic_cast<TSOLayout*>(active->GetCurrent());
    }
    if (!list)
        return;
    auto made = std::make_unique<TStorageObjectListItem>(list, this);
    // Keeps the item under its own type, since ownership passes to InsertChild as a TStorageObject
    // and the item is still configured afterwards.
    TStorageObjectListItem* item = made.get();
    std::unique_ptr<TStorageObject> child = std::move(made);
    if (!list->InsertChild(child, false, true))
        return;
    std::unique_ptr<TStorageObject> text = std::make_unique<TStorageObjectText>(item, this, ListTextKind());
    TStorageObject* paragraph = text.get();
    // The item's type and bullet are set before its text goes in. If that last insertion fails,
    // the item stays in the list without text and the selection is not moved to it.
    if (list->GetListType() == DefinitionListType)
        item->SetItemType(DefinitionItemType);
    const auto* typed = dynamic_cast<const TStorageObjectList*>(list);
    // List styles 9 and 10 both give the item style 9; with any other list style the item keeps
    // the style it was made with.
    if (typed && (typed->GetBulletStyle() == FancyBulletStyle || typed->GetBulletStyle() == CustomBulletStyle))
        item->SetBulletStyle(FancyBulletStyle);
    if (item->InsertChild(text, true, true))
        paragraph->Select();
}

// Answers the container around the list, not the list itself. In a page holding a list holding an
// item, an active item gives the page (two levels up), an active list gives the page (one level
// up), and any other container gives itself. The result is null when the list has no parent.
TSOLayout* zarnWindowView::CurrentListOf(TSOLayout* active)
{
    if (!active)
        return nullptr;
    if (active->GetKind() == ElementKind::ListItem && active->GetParent())
        return active->GetParent()->GetParent();
    if (active->GetKind() == ElementKind::List)
        return active->GetParent();
    return active;
}

// Prefers the container found by CurrentListOf. Only if that one has nothing deleted is the root's
// current child tried, and then only if it is a list. Null means there is nothing to undelete.
TSOLayout* zarnWindowView::UndeleteTarget(TSOLayout* root, TSOLayout* active)
{
    TSOLayout* container = CurrentListOf(active);
    if (container && container->GetDeleted())
        return container;
    TStorageObject* current = root ? root->GetCurrent() : nullptr;
    if (KindOf(current) == ElementKind::List) {
        auto* list = dynamic_cast<TSOLayout*>(current);
        if (list && list->GetDeleted())
            return list;
    }
    return nullptr;
}

void zarnWindowView::CmUndelete()
{
    if (TSOLayout* container = UndeleteTarget(root_.get(), CurrentContainer()))
        container->Undelete();
}

void zarnWindowView::CmWebPageTitle()
{
    if (DialogFactory().ExecuteTitleDlg(this, root_.get()) == IDOK)
        SetDirty();
}

void zarnWindowView::CmSetBackgroundImage()
{
    TURL& picture = root_->GetBackgroundImage();
    // The dialog edits a copy of the path, so cancelling leaves the page's own picture untouched.
    std::string name = picture.GetPath();
    if (DialogFactory().ExecuteBackgroundDlg(this, name) != IDOK)
        return;
    picture.SetPath(name);
    SetDirty();
    root_->LoadBackgroundBitmap();
    // Follows the loaded bitmap and not the path, so a name that yields no bitmap turns the
    // background off. It must therefore come after LoadBackgroundBitmap.
    SetBackgroundShown(root_->GetBackgroundBitmap() != nullptr);
    Invalidate(false);
    UpdateWindow();
}
