// The view's command table: the rows, the small handlers of the commands the view answers with
// more than one call, the enablers and the submenu states.
#include "view/command_table.h"

#include <algorithm>

#include "model/so_cell.h"
#include "model/so_table.h"
#include "model/storage_object_main.h"
#include "platform/message_box.h"
#include "platform/tool_button.h"
#include "platform/virtual_keys.h"
#include "resources/command_ids.h"
#include "settings/app_data.h"
#include "text/storage_object_list_item.h"
#include "text/storage_object_text.h"
#include "view/window_view.h"

namespace {

using namespace CommandId;

// The marker style of a list item whose bullet is a picture.
constexpr int PictureBulletStyle = 9;

// Null gives -1 instead of being dereferenced, which lets the handlers and enablers below compare
// the kind of a pointer that may be null without a test of their own.
int KindOf(const TStorageObject* element)
{
    return element ? element->GetKind() : -1;
}

// The reported kind is tested before the cast, so an object counts as text only when both its kind
// and its C++ type say so. Null, another kind and a failed cast all come back as null, and callers
// need just one test.
TStorageObjectText* AsText(TStorageObject* element)
{
    return KindOf(element) == ElementKind::Text ? dynamic_cast<TStorageObjectText*>(element) : nullptr;
}

// False for null and for elements that are not text, so a negated test also passes when nothing is
// current. Enablers that need an element have to test for it separately.
bool IsRawHtml(TStorageObject* element)
{
    TStorageObjectText* text = AsText(element);
    return text && text->GetStyle() == TextKind::RawHtml;
}

// The element embedded at the text's selection start, or null.
TStorageObject* ElementAtSelectionStart(TStorageObjectText* text)
{
    const auto& records = text->GetCharData();
    const int at = text->GetSelStart();
    // The position is checked at both ends before it becomes an index. With 5 records, 0 to 4 are
    // looked up, while -1 and 5 give null.
    return at >= 0 && at < int(records.size()) ? records[size_t(at)].element : nullptr;
}

// The null test has to come first, because ElementAtSelectionStart dereferences its argument. A
// true result therefore proves that the element is text and that an embedded element stands at the
// selection start; CmFormItemProperties relies on both.
bool HoldsFormField(TStorageObject* element)
{
    TStorageObjectText* text = AsText(element);
    return text && KindOf(ElementAtSelectionStart(text)) == ElementKind::FormField;
}

// The ends are compared for inequality, not order, so a selection held backwards, say from 7 to 3,
// counts as well. A mere caret has equal ends and does not.
bool HasSelection(TStorageObject* element)
{
    return element && element->GetSelStart() != element->GetSelEnd();
}

// The table of Delete Last Row and Column: the current element when it is a table, else the table
// around the cell that holds it. Only a table (kind 9) is taken as one.
TSOTable* TableOfCurrent(TStorageObject* current)
{
    if (KindOf(current) == ElementKind::Table)
        return dynamic_cast<TSOTable*>(current);
    // Each link is tested before the next is followed, since the parent is dereferenced below.
    if (!current || !current->IsInTable() || !current->GetParent())
        return nullptr;
    // The way up is exactly two steps, from the element to its cell and from the cell to the
    // table. For an element one level deeper, such as one in a list inside the cell, the second
    // step ends at the cell and the result is null.
    TSOLayout* grandparent = current->GetParent()->GetParent();
    return KindOf(grandparent) == ElementKind::Table ? dynamic_cast<TSOTable*>(grandparent) : nullptr;
}

// Cells are counted as one flat collection, so the rows follow by division: 12 cells in 4 columns
// make 3 rows. The division drops an incomplete row, so 13 cells still make 3, and the column test
// avoids dividing by zero.
int RowsOf(const TSOTable& table)
{
    const int columns = table.GetColumns();
    return columns > 0 ? int(table.GetCells().size()) / columns : 0;
}

// Handlers.

template <void (TStorageObject::*Operation)()> void Forward(zarnWindowView& view)
{
    // The operation is a template argument, so each instance is a plain function that fits a table
    // row. Many of these rows have no enabler and stay enabled with nothing current; this test
    // then turns the command into no action.
    if (TStorageObject* current = view.CurrentElement())
        (current->*Operation)();
}

// Several rows share this handler and differ only in their enablers. The kind of element is not
// checked here, so a command meant for rules or lists opens the properties of whatever is current.
void CmEditElementProperties(zarnWindowView& view)
{
    if (TStorageObject* current = view.CurrentElement())
        current->EditProperties();
}

void CmImageCommandC(zarnWindowView& view)
{
    if (TStorageObject* current = view.CurrentElement())
        current->ImageCommandC();
}

// The tool-bar toggles: the button's state after the click says which way (down, or no button:
// set).
template <void (TStorageObject::*Set)(), void (TStorageObject::*Clear)(), TToolButton** Button>
void CmToggle(zarnWindowView& view)
{
    TStorageObject* current = view.CurrentElement();
    if (!current)
        return;
    // The template takes the address of the button pointer, so the button is looked up at each
    // click and not when the table is built. While the pointer is null the command can only set
    // the style, never clear it.
    if (!*Button || (*Button)->IsDown())
        (current->*Set)();
    else
        (current->*Clear)();
}

void CmFormProperties(zarnWindowView& view)
{
    TStorageObject* current = view.CurrentElement();
    // Either step can come up empty: there may be no current element, or the element may have no
    // form. In both cases nothing opens.
    if (TSOLayout* form = current ? current->GetForm() : nullptr)
        form->EditProperties();
}

void CmFormItemProperties(zarnWindowView& view)
{
    TStorageObject* current = view.CurrentElement();
    // HoldsFormField has already proved that the element is text and that something is embedded at
    // its selection start, which is why this chain goes without null tests. Keep the two together
    // when changing either.
    if (HoldsFormField(current))
        ElementAtSelectionStart(AsText(current))->EditProperties();
}

// Finds the table in one of three places, makes it the current element if it is not yet, and then
// edits whatever is current. CeTableProperties tests the same three cases, so a change to one
// belongs in the other.
void CmTableProperties(zarnWindowView& view)
{
    TSOLayout* active = view.CurrentContainer();
    if (KindOf(active) == ElementKind::Table) {
        // The container is looked at before the current element, so when the container is a table,
        // that table wins over a table current inside it.
        active->Select();
    } else if (KindOf(view.CurrentElement()) == ElementKind::Table) {
        // already current
    } else if (KindOf(active) == ElementKind::Cell && KindOf(active->GetParent()) == ElementKind::Table) {
        // This is the case of working inside a cell. The kind test has shown the container to be
        // non-null, and the second test has done the same for its parent.
        active->GetParent()->Select();
    } else {
        // Without this return the lines below would open the properties of an unrelated current
        // element.
        return;
    }
    // The current element is read only now, because the Select calls above are expected to have
    // changed it to the table.
    if (TStorageObject* table = view.CurrentElement())
        table->EditProperties();
}

void CmCellProperties(zarnWindowView& view)
{
    TSOLayout* active = view.CurrentContainer();
    TStorageObject* current = view.CurrentElement();
    // The container has precedence: with a cell open and another cell current, the open one is
    // edited.
    if (KindOf(active) == ElementKind::Cell)
        active->EditProperties();
    else if (KindOf(current) == ElementKind::Cell)
        current->EditProperties();
}

// Acts on the open container only. A cell that is merely the current element is left alone, unlike
// in CmCellProperties, which accepts both.
template <void (TSOCell::*Align)()> void CmCellVAlign(zarnWindowView& view)
{
    TSOLayout* active = view.CurrentContainer();
    if (KindOf(active) != ElementKind::Cell)
        return;
    if (auto* cell = dynamic_cast<TSOCell*>(active))
        (cell->*Align)();
}

// Shared by the last row and the last column; the template argument picks which. The table is
// found by the same helper the enablers use, but their minimum size is not tested again here.
template <void (TSOTable::*Delete)()> void CmDeleteLast(zarnWindowView& view)
{
    TStorageObject* current = view.CurrentElement();
    TSOTable* table = TableOfCurrent(current);
    if (!table)
        return;
    // The current element may lie in the very row or column that is about to go, so the selection
    // moves up to the table before the deletion.
    if (table != current)
        table->Select();
    (table->*Delete)();
    // The refresh starts at the root, not at the table, because a smaller table can shift what
    // surrounds it on the page.
    view.GetRoot()->Refresh(true);
}

// Only a text element takes a paste, whereas cut and copy are forwarded to any current element.
// Whether the clipboard holds text is tested in CePaste and not here.
void CmEditPaste(zarnWindowView& view)
{
    if (TStorageObjectText* text = AsText(view.CurrentElement()))
        text->Paste();
}

// The colours are chosen on the root, so these commands work without a current element.
template <void (TStorageObjectMain::*Choose)()> void CmColor(zarnWindowView& view)
{
    (view.GetRoot()->*Choose)();
}

void CmShowBackgroundImage(zarnWindowView& view)
{
    // Flips the flag without asking whether a picture is loaded; CeShowBackgroundImage is what
    // ties the command to a loaded bitmap.
    view.SetBackgroundShown(!view.GetBackgroundShown());
    view.Invalidate(false);
    view.UpdateWindow();
}

void CmRemoveBackgroundImage(zarnWindowView& view)
{
    // Any answer but yes leaves here, before the path, the bitmap or the dirty mark has been
    // touched.
    if (MessageBox("This will remove the background image from this page.\rIs this okay?", "Warning!",
                   MB_YESNO | MB_ICONINFORMATION) != IDYES)
        return;
    TStorageObjectMain& root = *view.GetRoot();
    root.GetBackgroundImage().SetPath("");
    view.SetDirty();
    // The load comes after the path change so that it works from the new path, and before the
    // repaint so that the window is not drawn with the old bitmap.
    root.LoadBackgroundBitmap();
    view.SetBackgroundShown(false);
    view.Invalidate(false);
    view.UpdateWindow();
}

void CmDisplayHtmlText(zarnWindowView& view)
{
    // The choice is kept in the application settings, not in the view. Any value other than 0
    // counts as on and becomes 0; 0 becomes 1. CeDisplayHtmlText reads the same key for its
    // caption.
    AppData.SetInt(AppKey::DisplayRawText, AppData.GetInt(AppKey::DisplayRawText) ? 0 : 1);
    view.RequestRelayout();
    view.Invalidate(true);
    view.UpdateWindow();
    TStorageObjectMain& root = *view.GetRoot();
    // A raw HTML block that is current may just have been hidden, so the selection moves to the
    // next child, or to the previous one when there is no next. The move is made in both
    // directions of the toggle, since the new setting is not looked at.
    if (IsRawHtml(root.GetCurrent()) && !root.SelectNextChild())
        root.SelectPreviousChild();
}

// An empty handler differs from a null one: a row without an enabler is enabled exactly when it
// has a handler, so DocOptions stays enabled although it does nothing.
void Nothing(zarnWindowView&) { }

// Enablers.

TCommandState Enabled(bool enabled)
{
    // Starts from the default state and changes only the enabled flag, so enablers that also need
    // a caption or a check mark can add them to the result.
    TCommandState state;
    state.enabled = enabled;
    return state;
}

// Needs a current element; with none the command is disabled, not treated as being outside a
// table.
TCommandState CeNotInTable(const TCommandContext& c)
{
    return Enabled(c.current && !c.current->IsInTable());
}

// Having no current element leaves this enabled, because IsRawHtml is false for null.
// CeHeadingPicture is the stricter form that also demands an element.
TCommandState CeNoRawHtml(const TCommandContext& c)
{
    return Enabled(!IsRawHtml(c.current));
}

TCommandState CeHeadingPicture(const TCommandContext& c)
{
    return Enabled(c.current && !IsRawHtml(c.current));
}

TCommandState CeFormField(const TCommandContext& c)
{
    // AsText comes first and is null for a null element, which allows the GetForm call after it.
    return Enabled(AsText(c.current) && c.current->GetForm() && !IsRawHtml(c.current));
}

TCommandState CeInsertListItem(const TCommandContext& c)
{
    const int kind = KindOf(c.active);
    // A list can be reached from inside, when it or one of its items is the open container, or
    // from outside, when it is the current child of that container.
    return Enabled(kind == ElementKind::List || kind == ElementKind::ListItem
                   || (c.active && KindOf(c.active->GetCurrent()) == ElementKind::List));
}

TCommandState CeDeleteElement(const TCommandContext& c)
{
    TStorageObject* root_current = c.root ? c.root->GetCurrent() : nullptr;
    // A cell cannot be deleted on its own while it is the open container. A root that is its own
    // current element disables the command too, as in CeUnselectAll, but a root with no current
    // element does not.
    return Enabled(c.active && KindOf(c.active) != ElementKind::Cell
                   && (!root_current || root_current != c.root));
}

TCommandState CeUndelete(const TCommandContext& c)
{
    // UndeleteTarget is called without a view, with only the root and the container from the
    // context. The command is enabled when it finds a place to put the element back.
    return Enabled(zarnWindowView::UndeleteTarget(c.root, c.active) != nullptr);
}

template <int Kind> TCommandState CeCurrentIs(const TCommandContext& c)
{
    return Enabled(KindOf(c.current) == Kind);
}

TCommandState CeListProperties(const TCommandContext& c)
{
    const int kind = KindOf(c.current);
    return Enabled(kind == ElementKind::List || kind == ElementKind::ListItem);
}

TCommandState CeFormProperties(const TCommandContext& c)
{
    // Accepts the form itself as well as an element that belongs to one; with nothing current both
    // halves are false.
    return Enabled(KindOf(c.current) == ElementKind::Form || (c.current && c.current->GetForm()));
}

TCommandState CeFormItemProperties(const TCommandContext& c)
{
    return Enabled(HoldsFormField(c.current));
}

// Must accept the same three cases as CmTableProperties, otherwise the command would be enabled
// and do nothing, or be disabled where it could work. The parent is read only once the container
// is known to be a cell.
TCommandState CeTableProperties(const TCommandContext& c)
{
    const int active = KindOf(c.active);
    return Enabled(active == ElementKind::Table || KindOf(c.current) == ElementKind::Table
                   || (active == ElementKind::Cell && KindOf(c.active->GetParent()) == ElementKind::Table));
}

TCommandState CeCellProperties(const TCommandContext& c)
{
    return Enabled(KindOf(c.active) == ElementKind::Cell || KindOf(c.current) == ElementKind::Cell);
}

TCommandState CeDeleteLastColumn(const TCommandContext& c)
{
    const TSOTable* table = TableOfCurrent(c.current);
    // The last remaining column cannot be taken: 2 columns enable the command, 1 does not.
    return Enabled(table && table->GetColumns() > 1);
}

// A table without columns has no rows to take either.
TCommandState CeDeleteLastRow(const TCommandContext& c)
{
    const TSOTable* table = TableOfCurrent(c.current);
    // With 6 cells in 3 columns there are 2 rows, 2 - 1 is 1 and the command is enabled. With 3
    // cells there is 1 row, the difference is 0 and that row stays.
    return Enabled(table && RowsOf(*table) - 1 != 0 && table->GetColumns() > 0);
}

TCommandState CeHasSelection(const TCommandContext& c)
{
    return Enabled(HasSelection(c.current));
}

TCommandState CePaste(const TCommandContext& c)
{
    return Enabled(AsText(c.current) && c.clipboard_has_text);
}

template <bool (TStorageObject::*Holds)()> TCommandState CeStyleButton(const TCommandContext& c)
{
    TCommandState state = Enabled(AsText(c.current) && !IsRawHtml(c.current));
    // The style is asked of any current element, even one for which the command has just been
    // disabled, so a button can be down and disabled at once.
    state.button_down = c.current && (c.current->*Holds)();
    return state;
}

TCommandState CeCenter(const TCommandContext& c)
{
    const TSOLayout* parent = c.current ? c.current->GetParent() : nullptr;
    const int kind = KindOf(parent);
    // Only the parent decides: direct children of a list or list item cannot be centred. No
    // current element or no parent gives kind -1, which leaves the command enabled.
    TCommandState state = Enabled(kind != ElementKind::List && kind != ElementKind::ListItem);
    const bool centred = c.current && c.current->IsCentered();
    state.checked = centred;
    // The same value goes to the check mark and to the button, so menu and tool bar agree.
    state.button_down = centred;
    return state;
}

// The style of the current text block; -1 when no text block is current.
int TextStyle(const TCommandContext& c)
{
    TStorageObjectText* text = AsText(c.current);
    return text ? text->GetStyle() : -1;
}

template <int Heading> TCommandState CeHeading(const TCommandContext& c)
{
    TCommandState state;
    // Relies on the six heading styles being consecutive values: heading 3 is tested as Heading1 +
    // 2. With no text block current the style is -1. Nothing is disabled here; only the check mark
    // is set.
    state.checked = TextStyle(c) == TextKind::Heading1 + Heading - 1;
    return state;
}

TCommandState CePlainText(const TCommandContext& c)
{
    const int style = TextStyle(c);
    TCommandState state;
    // Bare text and paragraphs both count as plain, so the check mark does not tell them apart.
    state.checked = style == TextKind::Bare || style == TextKind::Paragraph;
    return state;
}

// A block toggle: enabled on bare text, paragraphs and its own style, checked on its own style.
template <int Style> TCommandState CeBlockToggle(const TCommandContext& c)
{
    const int style = TextStyle(c);
    TCommandState state = Enabled(style == TextKind::Bare || style == TextKind::Paragraph || style == Style);
    state.checked = style == Style;
    return state;
}

TCommandState CeShowBackgroundImage(const TCommandContext& c)
{
    const bool picture = c.root && c.root->GetBackgroundBitmap();
    TCommandState state = Enabled(picture);
    // The caption names what the next click will do, and without a picture it is always the
    // showing one. The ampersand marks the menu's access key, which is H in both wordings.
    state.text = picture && c.root->GetShowBackground() ? "&Hide background image" : "S&how background image";
    return state;
}

TCommandState CeRemoveBackgroundImage(const TCommandContext& c)
{
    return Enabled(c.root && c.root->GetBackgroundBitmap());
}

TCommandState CeDisplayHtmlText(const TCommandContext&)
{
    TCommandState state;
    // The caption states the action to come, so it is the reverse of the present setting.
    state.text = AppData.GetInt(AppKey::DisplayRawText) ? "Hide Raw HTML" : "Show Raw HTML";
    return state;
}

// The context carries this and the following flags ready made, so their enablers need no view.
TCommandState CeDirty(const TCommandContext& c)
{
    return Enabled(c.dirty);
}

TCommandState CeHasFile(const TCommandContext& c)
{
    return Enabled(c.has_file);
}

TCommandState CeMayFind(const TCommandContext& c)
{
    return Enabled(c.may_find);
}

TCommandState CeFindOpen(const TCommandContext& c)
{
    return Enabled(c.find_open);
}

TCommandState CePublished(const TCommandContext& c)
{
    return Enabled(c.published);
}

TCommandState CeNotPublished(const TCommandContext& c)
{
    return Enabled(!c.published);
}

TCommandState CeSiteNamed(const TCommandContext& c)
{
    return Enabled(c.site_named);
}

TCommandState CeUnselectAll(const TCommandContext& c)
{
    // A root that is its own current element is taken as nothing being selected. A null current
    // element differs from the root and therefore leaves the command enabled.
    return Enabled(c.root && c.root->GetCurrent() != c.root);
}

// Returns the default state without a look at the context. A null enabler is not the same, as it
// makes the state depend on the handler.
TCommandState CeAlways(const TCommandContext&)
{
    return {};
}

// A lambda without captures converts to a plain function pointer, which lets view methods stand in
// the table beside the free functions. A return value of the method is dropped.
#define VIEW(member) [](zarnWindowView& v) { v.member(); }
// Binds the field type into the handler, so that one view method serves all the form field
// commands.
#define FIELD(type) [](zarnWindowView& v) { v.CmInsertFormField(type); }

// The table. Commands that are not built yet have no handler.
const TCommandRow Rows[] = {
    // Forwarded to the current element.
    { CreateHyperlink, Forward<&TStorageObject::CreateAnchor>, nullptr },
    { ImageResize, Forward<&TStorageObject::ResizeImage>, nullptr },
    { StyleEm, Forward<&TStorageObject::SetEmphasis>, nullptr },
    { StyleStrong, Forward<&TStorageObject::SetStrong>, nullptr },
    { StyleCode, Forward<&TStorageObject::SetCode>, nullptr },
    { StyleKbd, Forward<&TStorageObject::SetKeyboard>, nullptr },
    { StyleVar, Forward<&TStorageObject::SetVariable>, nullptr },
    { StyleSamp, Forward<&TStorageObject::SetSample>, nullptr },
    { StyleCite, Forward<&TStorageObject::SetCitation>, nullptr },
    { StyleDfn, Forward<&TStorageObject::SetDefinition>, nullptr },
    { Bold, Forward<&TStorageObject::SetBold>, nullptr },
    { Italic, Forward<&TStorageObject::SetItalic>, nullptr },
    { StyleTt, Forward<&TStorageObject::SetTeletype>, nullptr },
    { StyleUnderline, Forward<&TStorageObject::SetUnderline>, nullptr },
    { PlainSelection, Forward<&TStorageObject::MakePlain>, nullptr },
    { CombineStylesOn, Forward<&TStorageObject::CombineStylesOn>, nullptr },
    { CombineStylesOff, Forward<&TStorageObject::CombineStylesOff>, nullptr },
    { FormElementProperties, CmEditElementProperties, CeAlways },
    { ElementProperties, CmEditElementProperties, CeAlways },
    { RuleProperties, CmEditElementProperties, CeCurrentIs<ElementKind::Rule> },
    { ListProperties, CmEditElementProperties, CeListProperties },
    { TableElementProperties, CmEditElementProperties, CeCurrentIs<ElementKind::Table> },
    { CenterElement, Forward<&TStorageObject::ToggleCenter>, CeCenter },
    { CenterElement2, Forward<&TStorageObject::ToggleCenter>, nullptr },
    { CenterElement3, Forward<&TStorageObject::ToggleCenter>, nullptr },
    { CenterElement4, Forward<&TStorageObject::ToggleCenter>, nullptr },
    { CenterElement5, Forward<&TStorageObject::ToggleCenter>, nullptr },
    { CenterElement6, Forward<&TStorageObject::ToggleCenter>, nullptr },
    { MoveElement, Forward<&TStorageObject::BeginMove>, nullptr },
    { MoveElement2, Forward<&TStorageObject::BeginMove>, nullptr },
    { MoveElement3, Forward<&TStorageObject::BeginMove>, nullptr },
    { MoveElement4, Forward<&TStorageObject::BeginMove>, nullptr },
    { MoveElement5, Forward<&TStorageObject::BeginMove>, nullptr },
    { MoveElement6, Forward<&TStorageObject::BeginMove>, nullptr },
    { Heading1, Forward<&TStorageObject::MakeHeading1>, CeHeading<1> },
    { Heading2, Forward<&TStorageObject::MakeHeading2>, CeHeading<2> },
    { Heading3, Forward<&TStorageObject::MakeHeading3>, CeHeading<3> },
    { Heading4, Forward<&TStorageObject::MakeHeading4>, CeHeading<4> },
    { Heading5, Forward<&TStorageObject::MakeHeading5>, CeHeading<5> },
    { Heading6, Forward<&TStorageObject::MakeHeading6>, CeHeading<6> },
    { HeadingToPlain, Forward<&TStorageObject::MakeHeadingPlain>, nullptr },
    { SetFontSize, Forward<&TStorageObject::SetFontSize>, nullptr },
    { Blink, Forward<&TStorageObject::SetBlink>, nullptr },
    { CommandSpareB, Forward<&TStorageObject::CommandSpareB>, nullptr },
    { ListUnordered, Forward<&TStorageObject::RenderUnordered>, nullptr },
    { ListOrdered, Forward<&TStorageObject::RenderOrdered>, nullptr },
    { ListDefinition, Forward<&TStorageObject::RenderDefinitionList>, nullptr },
    { AddressBlock, Forward<&TStorageObject::MakeAddressBlock>, nullptr },
    { FormatWholeElement, Forward<&TStorageObject::FormatAllText>, nullptr },
    { PlainText, Forward<&TStorageObject::MakeNormalText>, CePlainText },
    { Monospace, Forward<&TStorageObject::ToggleMonospace>, CeBlockToggle<TextKind::Preformatted> },
    { Indent, Forward<&TStorageObject::ToggleIndent>, CeBlockToggle<TextKind::Indented> },
    { NewParagraph, Forward<&TStorageObject::MakeParagraph>, nullptr },
    { ImageLayout, Forward<&TStorageObject::ImageLayout>, nullptr },
    { AlignBottom, Forward<&TStorageObject::AlignBottom>, nullptr },
    { ImageCommandA, Forward<&TStorageObject::ImageCommandA>, nullptr },
    { AlignMiddle, Forward<&TStorageObject::AlignMiddle>, nullptr },
    { ImageFlagOn, Forward<&TStorageObject::ImageFlagOn>, nullptr },
    { ImageFlagOnAlt, Forward<&TStorageObject::ImageFlagOnAlt>, nullptr },
    { AlignTextTop, Forward<&TStorageObject::AlignTextTop>, nullptr },
    { AlignBaseline, Forward<&TStorageObject::AlignBaseline>, nullptr },
    { AlignTop, Forward<&TStorageObject::AlignTop>, nullptr },
    { AlignAbsMiddle, Forward<&TStorageObject::AlignAbsMiddle>, nullptr },
    { AlignAbsBottom, Forward<&TStorageObject::AlignAbsBottom>, nullptr },
    { AlignRight, Forward<&TStorageObject::AlignRight>, nullptr },
    { AlignLeft, Forward<&TStorageObject::AlignLeft>, nullptr },
    { AlignDefault, Forward<&TStorageObject::AlignDefault>, nullptr },
    { ImageCommandB, Forward<&TStorageObject::ImageCommandB>, nullptr },
    { ChangeImage, Forward<&TStorageObject::ChangeImage>, nullptr },
    { MakeDefinitionTerm, Forward<&TStorageObject::MakeDefinitionTerm>, nullptr },
    { MakeDefinitionItem, Forward<&TStorageObject::MakeDefinitionItem>, nullptr },
    { DeleteInlineElement, Forward<&TStorageObject::DeleteInlineElement>, nullptr },
    { MakeListItem, Forward<&TStorageObject::MakeListItem>, nullptr },
    { CreateTarget, Forward<&TStorageObject::CreateTarget>, nullptr },
    { LinkWithinPage, Forward<&TStorageObject::LinkWithinPage>, nullptr },
    { LinkToPage, Forward<&TStorageObject::LinkToPage>, nullptr },
    { LinkToUrl, Forward<&TStorageObject::LinkToUrl>, nullptr },
    { LinkToEmail, Forward<&TStorageObject::LinkToEmail>, nullptr },
    { Unlink, Forward<&TStorageObject::Unlink>, nullptr },
    { ImageCommandC, CmImageCommandC, nullptr },
    { EditButtonImage, Forward<&TStorageObject::ReplaceFromImageFolderAlt>, nullptr },
    { EditHeadingImage, Forward<&TStorageObject::ReplaceFromImageFolder>, nullptr },

    // Answered with more than one call.
    { ToggleBold, CmToggle<&TStorageObject::SetBold, &TStorageObject::ClearBold, &BoldButton>,
      CeStyleButton<&TStorageObject::IsSelectionBold> },
    { ToggleItalic, CmToggle<&TStorageObject::SetItalic, &TStorageObject::ClearItalic, &ItalicButton>,
      CeStyleButton<&TStorageObject::IsSelectionItalic> },
    { FormProperties, CmFormProperties, CeFormProperties },
    { FormItemProperties, CmFormItemProperties, CeFormItemProperties },
    { TableProperties, CmTableProperties, CeTableProperties },
    { CellProperties, CmCellProperties, CeCellProperties },
    { CellVAlignTop, CmCellVAlign<&TSOCell::VAlignTop>, nullptr },
    { CellVAlignMiddle, CmCellVAlign<&TSOCell::VAlignMiddle>, nullptr },
    { CellVAlignBottom, CmCellVAlign<&TSOCell::VAlignBottom>, nullptr },
    { DeleteLastColumn, CmDeleteLast<&TSOTable::DeleteLastColumn>, CeDeleteLastColumn },
    { DeleteLastRow, CmDeleteLast<&TSOTable::DeleteLastRow>, CeDeleteLastRow },
    { EditCut, Forward<&TStorageObject::Cut>, CeHasSelection },
    { EditCopy, Forward<&TStorageObject::Copy>, CeHasSelection },
    { EditPaste, CmEditPaste, CePaste },
    { UnselectAll, VIEW(CmUnselectAll), CeUnselectAll },
    { DeleteSelection, VIEW(CmDeleteSelection), CeHasSelection },
    { ColorText, CmColor<&TStorageObjectMain::CmTextColor>, CeAlways },
    { ColorBackground, CmColor<&TStorageObjectMain::CmBackgroundColor>, CeAlways },
    { ColorLink, CmColor<&TStorageObjectMain::CmLinkColor>, CeAlways },
    { ColorVisitedLink, CmColor<&TStorageObjectMain::CmVisitedLinkColor>, nullptr },
    { ColorActiveLink, CmColor<&TStorageObjectMain::CmActiveLinkColor>, nullptr },
    { ColorBlink, CmColor<&TStorageObjectMain::CmBlinkColor>, CeAlways },
    { ColorTarget, CmColor<&TStorageObjectMain::CmTargetColor>, nullptr },
    { ShowBackgroundImage, CmShowBackgroundImage, CeShowBackgroundImage },
    { SetBackgroundImage, VIEW(CmSetBackgroundImage), nullptr },
    { RemoveBackgroundImage, CmRemoveBackgroundImage, CeRemoveBackgroundImage },
    { DisplayHtmlText, CmDisplayHtmlText, CeDisplayHtmlText },
    { DocOptions, Nothing, nullptr },
    { NoOp19149, Nothing, CeAlways },

    // Load and save.
    { FileSave, VIEW(CmFileSave), CeDirty },
    { FileSaveAs, VIEW(CmFileSaveAs), nullptr },
    { SaveTextOnly, VIEW(CmSaveTextOnly), nullptr },
    { Reload, VIEW(CmReload), CeHasFile },
    { FileClose, nullptr, nullptr },
    { WebPageTitle, VIEW(CmWebPageTitle), CeAlways },

    // Inserting and deleting elements.
    { InsertText, VIEW(InsertTextElement), CeNotInTable },
    { InsertHeader, VIEW(CmInsertHeader), CeAlways },
    { InsertPlainRule, VIEW(CmInsertPlainRule), CeNotInTable },
    { InsertLibraryRule, VIEW(CmInsertLibraryRule), CeNotInTable },
    { InsertRawHtml, VIEW(CmInsertRawHtml), CeNotInTable },
    { InsertList, VIEW(CmInsertList), CeNotInTable },
    { InsertListItem, VIEW(CmInsertListItem), CeInsertListItem },
    { InsertTable, VIEW(CmInsertTable), CeNotInTable },
    { InsertForm, VIEW(CmInsertForm), CeNotInTable },
    { InsertImage, VIEW(CmInsertImage), CeNoRawHtml },
    { InsertBullet, VIEW(CmInsertBullet), CeNoRawHtml },
    { InsertLibraryButton, VIEW(CmInsertLibraryButton), CeNoRawHtml },
    { InsertCustomButton, VIEW(CmInsertCustomButton), CeNoRawHtml },
    { InsertLibraryHeading, VIEW(CmInsertLibraryHeading), CeHeadingPicture },
    { InsertCustomHeading, VIEW(CmInsertCustomHeading), CeHeadingPicture },
    { InsertCounter, VIEW(CmInsertCounter), CeAlways },
    { InsertCheckbox, FIELD(1), CeFormField },
    { InsertHiddenField, FIELD(7), CeFormField },
    { InsertMultilineField, FIELD(6), CeFormField },
    { InsertPasswordField, FIELD(8), CeFormField },
    { InsertRadioButton, FIELD(2), CeFormField },
    { InsertResetButton, FIELD(4), CeFormField },
    { InsertSubmitButton, FIELD(3), CeFormField },
    { InsertTextField, FIELD(5), CeFormField },
    { InsertField, FIELD(0), CeFormField },
    { DeleteElement, VIEW(CmDeleteElement), CeDeleteElement },
    { DeleteElement2, VIEW(CmDeleteElement), CeDeleteElement },
    { DeleteList, VIEW(CmDeleteElement), CeDeleteElement },
    { DeleteElement4, VIEW(CmDeleteElement), CeDeleteElement },
    { DeleteElement5, nullptr, CeDeleteElement },
    { DeleteThisElement, VIEW(CmDeleteElement), CeDeleteElement },
    { DeleteListItem, VIEW(CmDeleteElement), CeDeleteElement },
    { Undelete, VIEW(CmUndelete), CeUndelete },

    // Find, spelling and thesaurus.
    { EditFind, VIEW(CmEditFind), CeMayFind },
    { EditReplace, VIEW(CmEditReplace), CeMayFind },
    { EditFindNext, VIEW(CmEditFindNext), CeFindOpen },
    { Spelling, VIEW(CmSpelling), CeMayFind },
    { Thesaurus, VIEW(CmThesaurus), CeAlways },

    // Browser, editor, keywords, publishing and links.
    { ViewInBrowser, VIEW(CmViewInBrowser), nullptr },
    { FilePrint, VIEW(CmFilePrint), CeAlways },
    { LaunchHomePage, VIEW(CmLaunchHomePage), nullptr },
    { LaunchWhatsNew, VIEW(CmLaunchWhatsNew), nullptr },
    { LaunchTechSupport, VIEW(CmLaunchTechSupport), nullptr },
    { ViewHtmlText, VIEW(CmViewHtmlText), nullptr },
    { SearchKeywords, VIEW(CmSearchKeywords), CeAlways },
    { PublishFirstTime, VIEW(CmPublishFirstTime), CeNotPublished },
    { PublishTrial, VIEW(CmPublishTrial), CeNotPublished },
    { UpdateWebSite, VIEW(CmUpdateWebSite), CePublished },
    { ChangeAccountInfo, VIEW(CmChangeAccountInfo), CePublished },
    { CloseAccount, VIEW(CmCloseAccount), CePublished },
    { ViewSiteUrl, VIEW(CmViewSiteUrl), CeSiteNamed },
    { WebPagePassword, VIEW(CmWebPagePassword), CeHasFile },
    { ValidateLinks, VIEW(CmValidateLinks), nullptr },
};

#undef VIEW

} // namespace

// The rows are a constant array with static lifetime, so the span may be kept.
std::span<const TCommandRow> CommandTable()
{
    return Rows;
}

const TCommandRow* FindCommand(int id)
{
    // A linear search in table order: if an id were entered twice, only its first row would ever
    // be found. The pointer returned refers into the constant array and stays valid.
    const auto row = std::find_if(std::begin(Rows), std::end(Rows), [id](const TCommandRow& r) { return r.id == id; });
    return row == std::end(Rows) ? nullptr : &*row;
}

// An empty result means the table does not know the id, which is different from a known command
// that is disabled. Callers have to keep the two apart.
std::optional<TCommandState> CommandStateIn(int id, const TCommandContext& context)
{
    const TCommandRow* row = FindCommand(id);
    if (!row)
        return std::nullopt;
    // The enabler has the last word, and the handler is not consulted when there is one.
    if (row->enabler)
        return row->enabler(context);
    // Without an enabler the handler decides: ImageResize has one and is enabled, FileClose has
    // none and is disabled.
    return Enabled(row->handler != nullptr);
}

std::vector<TSubmenuState> SubmenuStates(const TCommandContext& c)
{
    // No container or no current child gives an empty list, not four disabled entries, so callers
    // must not count on finding each submenu.
    if (!c.active || !c.active->GetCurrent())
        return {};
    TStorageObject* current = c.active->GetCurrent();
    // At most one of these three ends up true, and all stay false when the current child is not
    // text.
    bool entire = false, selected = false, image = false;
    if (TStorageObjectText* text = AsText(current)) {
        const auto* item = dynamic_cast<const TStorageObjectListItem*>(text->GetParent());
        // The cast alone is not enough; the parent must also report the list item kind. Text
        // beside a picture bullet gets none of the three text submenus, and neither does raw HTML.
        const bool picture_bullet = item && item->GetKind() == ElementKind::ListItem
            && item->GetBulletStyle() == PictureBulletStyle;
        if (!picture_bullet && text->GetStyle() != TextKind::RawHtml) {
            int a = text->GetSelStart();
            int b = text->GetSelEnd();
            // A selection made backwards, say 7 to 3, is put in order here; the tests for the
            // whole block and for a single record below depend on a not exceeding b.
            TStorageObjectText::OrderRange(a, b);
            const auto& records = text->GetCharData();
            const TStorageObject* at = a >= 0 && a < int(records.size()) ? records[size_t(a)].element : nullptr;
            // The end is compared with the last index, not with the number of records: with 6
            // records the whole block is 0 to 5.
            const bool whole = a == 0 && b == int(records.size()) - 1;
            // Tested before the whole block, because a picture alone in a block of 2 records is
            // selected as 0 to 1, which is the whole block too. The selection must cover exactly
            // the one record.
            if (KindOf(at) == ElementKind::Image && b == a + 1) {
                image = true;
            } else {
                // With 6 records, 2 to 4 is a partial selection, while a caret at 2 and the full
                // range 0 to 5 both count as the entire element.
                selected = a != b && !whole;
                entire = a == b || whole;
            }
        }
    }
    // The form entry depends only on the current child having a form, so it can be enabled
    // together with one of the three others.
    return { { SubmenuId::FormItem, current->GetForm() != nullptr },
             { SubmenuId::EntireTextElement, entire },
             { SubmenuId::SelectedText, selected },
             { SubmenuId::Image, image } };
}
