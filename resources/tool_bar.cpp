// The tool bar's buttons and our pictures for the buttons without a standard one.
#include "resources/tool_bar.h"

#include "resources/app_command_ids.h"
#include "resources/command_ids.h"

namespace {

// Pictures of ours: 16 by 16 units, whole-unit strokes and shapes so they stay sharp when scaled
// by 1 or 1.5.
constexpr std::string_view kBrowser =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">)"
    R"(<circle cx="8" cy="8" r="6.5" fill="#dbe9f7" stroke="#2a5d9f"/>)"
    R"(<path d="M1.5 8h13M8 1.5v13M3 4.5h10M3 11.5h10" stroke="#2a5d9f" fill="none"/>)"
    R"(<ellipse cx="8" cy="8" rx="3" ry="6.5" fill="none" stroke="#2a5d9f"/></svg>)";
constexpr std::string_view kText =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">)"
    R"(<rect x="2" y="1" width="12" height="14" fill="#fff" stroke="#555"/>)"
    R"(<path d="M4 4h8M4 6h8M4 8h8M4 10h8M4 12h5" stroke="#333"/></svg>)";
// The white line is drawn last, along the bar's lower edge at 9, and gives it an engraved look.
// SVG paints in order, so it must stay after the bar.
constexpr std::string_view kRule =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">)"
    R"(<path d="M1 4h10M1 12h8" stroke="#888"/>)"
    R"(<rect x="1" y="7" width="14" height="2" fill="#777"/><path d="M1 9h14" stroke="#fff"/></svg>)";
constexpr std::string_view kImage =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">)"
    R"(<rect x="1" y="2" width="14" height="12" fill="#cfe6ff" stroke="#444"/>)"
    R"(<path d="M2 13l4-5 3 3 2-2 3 4z" fill="#3c8d3c"/><circle cx="11.5" cy="5.5" r="1.5" fill="#f2c200"/></svg>)";
// Each square is 3 high and its line runs through the middle: squares at 2, 7 and 12 have lines at
// 3.5, 8.5 and 13.5.
constexpr std::string_view kList =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">)"
    R"(<rect x="1" y="2" width="3" height="3" fill="#2a5d9f"/><rect x="1" y="7" width="3" height="3" fill="#2a5d9f"/>)"
    R"(<rect x="1" y="12" width="3" height="3" fill="#2a5d9f"/>)"
    R"(<path d="M6 3.5h9M6 8.5h9M6 13.5h9" stroke="#333"/></svg>)";
// The grey row stands for an item already there; the blue row with the green plus is the one being
// added.
constexpr std::string_view kListItem =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">)"
    R"(<rect x="1" y="2" width="3" height="3" fill="#999"/><path d="M6 3.5h9" stroke="#999"/>)"
    R"(<rect x="1" y="8" width="3" height="3" fill="#2a5d9f"/><path d="M6 9.5h9" stroke="#333"/>)"
    R"(<path d="M12 11v4M10 13h4" stroke="#2f8f2f" stroke-width="2"/></svg>)";
// The header band comes before the grid path so that the grid lines stay visible on top of it.
constexpr std::string_view kTable =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">)"
    R"(<rect x="1.5" y="2.5" width="13" height="11" fill="#fff" stroke="#444"/>)"
    R"(<rect x="2" y="3" width="12" height="3" fill="#cfe6ff"/>)"
    R"(<path d="M1.5 6.5h13M1.5 10h13M6 2.5v11M10.5 2.5v11" stroke="#444"/></svg>)";
// The letter is two outlined bowls that share the edge at 8. Each ends in a half circle of radius
// 3, from 2 to 8 and from 8 to 14.
constexpr std::string_view kBold =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">)"
    R"(<path d="M4 2h5a3 3 0 0 1 0 6H4zM4 8h6a3 3 0 0 1 0 6H4z" fill="none" stroke="#000" stroke-width="2.5"/></svg>)";
constexpr std::string_view kItalic =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">)"
    R"(<path d="M7 2h6M3 14h6M10 2L6 14" stroke="#000" stroke-width="2" fill="none"/></svg>)";
constexpr std::string_view kCenter =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">)"
    R"(<path d="M1 3h14M4 6h8M2 9h12M5 12h6" stroke="#000" stroke-width="2"/></svg>)";
constexpr std::string_view kUpdate =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">)"
    R"(<circle cx="8" cy="9" r="5.5" fill="#dbe9f7" stroke="#2a5d9f"/>)"
    R"(<path d="M8 12V3M4.5 6.5L8 3l3.5 3.5" stroke="#2f8f2f" stroke-width="2" fill="none"/></svg>)";

using namespace CommandId;

// Give either the name of a stock picture in art or an SVG of ours in picture, and leave the other
// empty; each call below fills exactly one. Both are views, so they must point at text that
// outlives the list, as literals and the constants above do.
TToolBarItem Button(int command, std::string_view art, std::string_view picture = {})
{
    return { TToolBarItem::Button, command, art, picture };
}

// Takes no stock name, since the toggles below all use pictures of ours. The kind is written with
// its type because Button and Toggle are also functions here.
TToolBarItem Toggle(int command, std::string_view picture)
{
    return { TToolBarItem::Toggle, command, {}, picture };
}

// Carries command 0 and no picture, so code that walks the list must look at the kind before using
// the command.
TToolBarItem Gap()
{
    return { TToolBarItem::Separator, 0, {}, {} };
}

} // namespace

// Hands out the same list on every call. The reference stays good until the program's static
// objects are destroyed, and callers can't change the list through it.
const std::vector<TToolBarItem>& ToolBarItems()
{
    // Built on the first call, not at program start, and only once even if several threads call
    // together. The order of the entries is the order of the list, with gaps marking the groups. A
    // new button needs a command number and one kind of picture.
    static const std::vector<TToolBarItem> items = {
        Button(AppCommand::FileNew, "wxART_NEW"),
        Button(AppCommand::FileOpen, "wxART_FILE_OPEN"),
        Button(FileSave, "wxART_FILE_SAVE"),
        Gap(),
        Button(EditCut, "wxART_CUT"),
        Button(EditCopy, "wxART_COPY"),
        Button(EditPaste, "wxART_PASTE"),
        Gap(),
        Button(ViewInBrowser, {}, kBrowser),
        Gap(),
        Button(InsertText, {}, kText),
        Button(InsertPlainRule, {}, kRule),
        Button(InsertImage, {}, kImage),
        Button(InsertList, {}, kList),
        Button(InsertListItem, {}, kListItem),
        Button(InsertTable, {}, kTable),
        Gap(),
        Toggle(ToggleBold, kBold),
        Toggle(ToggleItalic, kItalic),
        Toggle(CenterElement, kCenter),
        Gap(),
        Button(Spelling, "tools-check-spelling"),
        Button(UpdateWebSite, {}, kUpdate),
        Gap(),
        Button(AppCommand::HelpContents, "wxART_HELP"),
    };
    return items;
}
