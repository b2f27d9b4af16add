// The menus and accelerator tables of the frame (100) and of the page windows (10200).
#include "resources/menus.h"

#include "platform/virtual_keys.h"
#include "resources/app_command_ids.h"
#include "resources/command_ids.h"

namespace {

using namespace CommandId;
using Items = std::vector<TMenuNode>;

// Function keys have consecutive virtual key codes, so each is an offset from F1: with the Windows
// value 0x70 for VK_F1, F3 is 0x72, F4 is 0x73 and F7 is 0x76.
constexpr unsigned VK_F3 = VK_F1 + 2;
constexpr unsigned VK_F4 = VK_F1 + 3;
constexpr unsigned VK_F7 = VK_F1 + 6;

// The part of the text after \t is just the shortcut shown beside the caption. The key itself
// works through the accelerator tables below, so a changed shortcut has to be changed in both
// places.
TMenuNode Item(int id, const char* text)
{
    return { id, text, {} };
}

// A node with nothing filled in stands for the dividing line; Find tells it from a command through
// IsSeparator.
TMenuNode Separator()
{
    return {};
}

// The id stays 0 unless the submenu has to be found later, as with SubmenuId::Image. The items are
// taken by value and moved into the node, so nested calls build the tree from the inside out.
TMenuNode Submenu(const char* text, Items items, int id = 0)
{
    return { id, text, std::move(items) };
}

// The File menu of both bars; the page bar has more page commands in it. The recent files are
// added below it by the frame.
TMenuNode FileMenu()
{
    // Names without a prefix come from CommandId through the using directive; application-wide
    // commands carry the AppCommand prefix. Both bars call this function, so an item added here
    // shows up in both.
    return Submenu("&File", {
        Item(AppCommand::FileNew, "&New\tCtrl+N"),
        Item(AppCommand::FileOpen, "&Open...\tCtrl+O"),
        Item(AppCommand::OpenTemplate, "Open Te&mplate..."),
        Item(AppCommand::OpenForm, "Open &Form..."),
        Item(FileClose, "&Close"),
        Separator(),
        Item(FileSave, "&Save\tCtrl+S"),
        Item(FileSaveAs, "Save &As..."),
        Item(SaveTextOnly, "Save &text only..."),
        Item(AppCommand::ImportTextFile, "Import text file..."),
        Item(Reload, "&Reload\tCtrl+R"),
        Separator(),
        Item(FilePrint, "&Print..."),
        Separator(),
        Item(WebPageTitle, "Web page title..."),
        Item(WebPagePassword, "Web page password..."),
        Separator(),
        Item(AppCommand::Exit, "E&xit\tF4"),
    });
}

// Built separately for each bar, like the File menu, so the two bars hold equal but independent
// nodes.
TMenuNode HelpMenu()
{
    return Submenu("&Help", {
        Item(AppCommand::HelpContents, "&Contents"),
        Item(AppCommand::HelpSearch, "Search for Help on"),
        Item(AppCommand::HelpUsing, "&How to Use Help"),
        Separator(),
        Item(AppCommand::ResumeTips, "&Resume Tips..."),
        Separator(),
        Item(AppCommand::HelpAbout, "&About Zoredadadozu Curvanta..."),
    });
}

Items FrameMenu()
{
    return { FileMenu(), HelpMenu() };
}

// The submenus given an id are Form item, Entire Text Element, Selected Text, Image and Window;
// the others keep 0. Moving one of these five is harmless to a lookup by id, but dropping its last
// argument is not. The Window menu holds a lone separator here.
Items PageMenu()
{
    return {
        FileMenu(),
        Submenu("&Edit", {
            Item(Undelete, "&Undelete Element\tCtrl+Z"),
            Separator(),
            Item(EditCut, "Cu&t\tCtrl+X"),
            Item(EditCopy, "&Copy\tCtrl+C"),
            Item(EditPaste, "&Paste\tCtrl+V"),
            Item(DeleteSelection, "&Delete\tDel"),
            Item(UnselectAll, "U&nselect all elements"),
            Separator(),
            Item(DeleteElement, "Delete &Element\tCtrl+Del"),
            Separator(),
            Item(EditFind, "&Find...\tCtrl+F"),
            Item(EditReplace, "R&eplace...\tCtrl+Q"),
            Item(EditFindNext, "Find &Next\tF3"),
        }),
        Submenu("&View", {
            Item(ViewInBrowser, "In &Browser..."),
            Item(ViewHtmlText, "HTML &Text..."),
            Item(DisplayHtmlText, "Display HTML Text"),
            Separator(),
            Item(ShowBackgroundImage, "S&how background image"),
            Separator(),
            Item(AppCommand::Preferences, "Set &Preferences..."),
        }),
        Submenu("&Insert", {
            Item(InsertText, "&Text\tCtrl+T"),
            Submenu("&Rule", {
                Item(InsertPlainRule, "&Plain Rule\tCtrl+R"),
                Item(InsertLibraryRule, "&From Library...\tAlt+Ctrl+R"),
            }),
            Item(InsertImage, "&Image...\tCtrl+I"),
            Submenu("&Button", {
                Item(InsertLibraryButton, "From &Library...\tCtrl+B"),
                Item(InsertCustomButton, "&Custom Button...\tAlt+Ctrl+B"),
            }),
            Submenu("&Heading", {
                Item(InsertLibraryHeading, "From Library...\tCtrl+H"),
                Item(InsertCustomHeading, "Custom...\tAlt+Ctrl+H"),
            }),
            Item(InsertBullet, "Bullet..."),
            Separator(),
            Item(InsertList, "New &list\tShift+Ctrl+L"),
            Item(InsertListItem, "List ite&m\tCtrl+L"),
            Item(InsertTable, "Table..."),
            Separator(),
            Item(CreateHyperlink, "Hyperlink..."),
            Item(CreateTarget, "Target..."),
            Item(InsertCounter, "Co&unter"),
            Item(InsertRawHtml, "Raw HTML Field"),
            Item(AppCommand::InternationalChars, "International Character(s)...\tCtrl+K"),
            Separator(),
            Item(InsertForm, "New f&orm\tCtrl+M"),
            Submenu("&Form item", {
                Item(InsertCheckbox, "Checkbox..."),
                Item(InsertHiddenField, "Hidden field..."),
                Item(InsertMultilineField, "Multiline text field..."),
                Item(InsertPasswordField, "Password field..."),
                Item(InsertRadioButton, "Radio button..."),
                Item(InsertResetButton, "Reset button"),
                Item(InsertSubmitButton, "Submit button"),
                Item(InsertTextField, "Text field..."),
            }, SubmenuId::FormItem),
        }),
        Submenu("F&ormat", {
            Submenu("Entire Text &Element", {
                Item(PlainText, "12 Point"),
                Item(Heading1, "24 Point Bold  (H1)"),
                Item(Heading2, "20 Point Bold  (H2)"),
                Item(Heading3, "18 Point Bold  (H3)"),
                Item(Heading4, "14 Point Bold  (H4)"),
                Item(Heading5, "10 Point Bold  (H5)"),
                Item(Heading6, " 9 Point Bold  (H6)"),
                Item(HeadingToPlain, "Convert header to plain text"),
                Separator(),
                Item(Monospace, "Monospace"),
                Item(Indent, "Indent"),
                Item(AddressBlock, "Make address block"),
                Item(NewParagraph, "Start a new paragraph"),
            }, SubmenuId::EntireTextElement),
            Submenu("Selected &Text", {
                Item(Bold, "Bold"),
                Item(Italic, "Italic"),
                Item(StyleUnderline, "Underline"),
                Item(StyleTt, "Typewriter"),
                Item(Blink, "Blink"),
                Item(PlainSelection, "Plain"),
            }, SubmenuId::SelectedText),
            Item(CenterElement, "Center"),
            Submenu("&Image", {
                Item(AlignTop, "Align Top"),
                Item(AlignMiddle, "Align Middle"),
                Item(AlignBottom, "Align Bottom"),
                Item(AlignLeft, "Align Left"),
                Item(AlignRight, "Align Right"),
                Item(ImageResize, "Resize..."),
                Item(ChangeImage, "Change Image..."),
            }, SubmenuId::Image),
            Separator(),
            Submenu("&Colors", {
                Item(ColorText, "&Text..."),
                Item(ColorBackground, "&Background..."),
                Item(ColorLink, "&Link..."),
                Item(ColorVisitedLink, "&Visited Link..."),
                Item(ColorTarget, "T&arget..."),
            }),
            Item(SetBackgroundImage, "&Set background image..."),
            Item(RemoveBackgroundImage, "&Remove background image"),
            Separator(),
            Item(FormProperties, "&Form..."),
            Item(FormItemProperties, "Form I&tem..."),
        }),
        Submenu("T&able", {
            Item(TableProperties, "Edit Table Properties..."),
            Item(CellProperties, "Edit Cell Properties..."),
            Separator(),
            Item(DeleteLastColumn, "Delete last column"),
            Item(DeleteLastRow, "Delete last row"),
        }),
        Submenu("&Tools", {
            Item(Spelling, "&Spelling...\tF7"),
            Item(Thesaurus, "T&hesaurus...\tShift+F7"),
            Separator(),
            Item(ValidateLinks, "&Validate Links"),
            Item(SearchKeywords, "Search Engine Keywords..."),
        }),
        Submenu("&Web Services", {
            Item(PublishFirstTime, "Web Publish First Time (Free for 3 months)..."),
            Item(UpdateWebSite, "Update Web Site..."),
            Item(ViewSiteUrl, "View web site address (URL)..."),
            Item(ChangeAccountInfo, "Change Web Publishing Plan..."),
            Item(CloseAccount, "Close Web Publishing Account..."),
            Separator(),
            Item(AppCommand::CareerSitesWizard, "National Career Sites Wizard..."),
        }),
        Submenu("W&indow", { Separator() }, AppCommand::WindowMenu),
        HelpMenu(),
    };
}

// Cut, copy, paste and undelete each have two keys, such as Ctrl+X and Shift+Del for EditCut.
// Plain Del has no entry, so TranslateAccelerator gives 0 for it. The tables are filled during
// static initialisation, so they must not be read from the static initialiser of another source
// file, which may run earlier.
const std::vector<TAccel> kFrameAccelerators = {
    { FCONTROL, 'X', EditCut },
    { FSHIFT, VK_DELETE, EditCut },
    { FCONTROL, 'C', EditCopy },
    { FCONTROL, VK_INSERT, EditCopy },
    { FCONTROL, 'V', EditPaste },
    { FSHIFT, VK_INSERT, EditPaste },
    { FCONTROL, VK_DELETE, AppCommand::FrameDelete },
    { FCONTROL, 'Z', Undelete },
    { FALT, VK_BACK, Undelete },
    { 0, VK_F3, EditFindNext },
    { 0, VK_F4, AppCommand::Exit },
    { FCONTROL, 'N', AppCommand::FileNew },
    { FCONTROL, 'O', AppCommand::FileOpen },
    { FCONTROL, 'S', FileSave },
    { FCONTROL, 'F', EditFind },
    { FCONTROL, 'Q', EditReplace },
    { FCONTROL, 'R', Reload },
};

// Two keys also stand in the frame's table with other commands: Ctrl+R is InsertPlainRule here and
// Reload there, and Ctrl+Del is DeleteElement here and FrameDelete there. Which one wins depends
// on the order of the tables given to TranslateAccelerator. Within this table each pair of key and
// modifiers occurs once, so the order of the rows has no effect; keep it so when adding one.
const std::vector<TAccel> kPageAccelerators = {
    { FCONTROL, 'B', InsertLibraryButton },
    { FCONTROL | FALT, 'B', InsertCustomButton },
    { FCONTROL, 'H', InsertLibraryHeading },
    { FCONTROL | FALT, 'H', InsertCustomHeading },
    { FCONTROL, 'I', InsertImage },
    { FCONTROL, 'T', InsertText },
    { FCONTROL, 'R', InsertPlainRule },
    { FCONTROL | FALT, 'R', InsertLibraryRule },
    { FALT | FSHIFT, 'R', 30002 }, // a rule from a picture of the user's
    { FCONTROL | FSHIFT, 'L', InsertList },
    { FCONTROL, 'M', InsertForm },
    { FCONTROL, 'L', InsertListItem },
    { FALT | FSHIFT, 'I', InsertField },
    { FALT | FSHIFT, 'T', 30200 }, // a text area
    { FCONTROL | FSHIFT, 'S', 30020 }, // a selection list
    { FCONTROL | FSHIFT, 'R', InsertRawHtml },
    { 0, VK_F7, Spelling },
    { FSHIFT, VK_F7, Thesaurus },
    { FCONTROL, 'K', AppCommand::InternationalChars },
    { FCONTROL, VK_DELETE, DeleteElement },
};

// LoadAccelerators returns a reference, so an unknown number needs a lasting empty table to refer
// to; a temporary would be gone by the time the caller looked at it.
const std::vector<TAccel> kNoAccelerators;

// Searches depth first in menu order, so if a command stood in two menus the earlier one would be
// returned.
const TMenuNode* Find(const Items& items, int command)
{
    for (const TMenuNode& node : items) {
        // A submenu is searched but its own id is not compared, so passing a SubmenuId does not
        // yield the submenu node.
        if (node.IsSubmenu()) {
            // A null result from one submenu must not end the search; the loop goes on to the next
            // sibling.
            if (const TMenuNode* found = Find(node.items, command))
                return found;
        } else if (node.id == command && !node.IsSeparator()) {
            // The separator test in the condition keeps a command number that equals a separator's
            // id from matching a dividing line. The address is that of the node inside the
            // caller's vector, not of a copy.
            return &node;
        }
    }
    return nullptr;
}

} // namespace

// The bar is built anew on each call and belongs to the caller, who may add to it or change it
// without affecting a later load.
std::vector<TMenuNode> LoadMenu(int id)
{
    switch (id) {
    case 100: return FrameMenu();
    case 10200: return PageMenu();
    default: return {};
    }
}

// The result points into the bar passed in, so it holds only while that vector lives and its nodes
// are not moved by insertions or removals. Passing LoadMenu(100) directly would leave a dangling
// pointer once the statement ends; keep the bar in a variable first.
const TMenuNode* FindMenuItem(const std::vector<TMenuNode>& bar, int command)
{
    return Find(bar, command);
}

// Unlike LoadMenu this hands out the shared constant table itself, so nothing is copied per key
// press and the caller must not expect a private copy.
const std::vector<TAccel>& LoadAccelerators(int id)
{
    switch (id) {
    case 100: return kFrameAccelerators;
    case 10200: return kPageAccelerators;
    default: return kNoAccelerators;
    }
}

// Modifiers are compared as a whole, not bit by bit: Ctrl+Alt+B is 0x08 | 0x10 = 0x18 and does not
// match the Ctrl+B row with 0x08. The caller must therefore pass just the three modifier flags and
// no other bits, and letters in upper case.
int TranslateAccelerator(const std::vector<int>& tables, unsigned key, unsigned modifiers)
{
    // The first match ends the search, so the more specific table belongs in front. With tables
    // {10200, 100}, Ctrl+R gives InsertPlainRule; with {100} it gives Reload. An unknown table
    // number adds no rows and the search continues with the next.
    for (int table : tables)
        for (const TAccel& accel : LoadAccelerators(table))
            if (accel.key == key && accel.modifiers == modifiers)
                return accel.command;
    // Also the result for an empty list of tables. Since 0 means no match, no accelerator may use
    // 0 as its command.
    return 0;
}
