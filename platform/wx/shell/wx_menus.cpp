// The program's menus and tool bar on wx.
#include "platform/wx/shell/wx_menus.h"

#include <cctype>

#include <wx/artprov.h>
#include <wx/bmpbndl.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

#include "platform/charset.h"
#include "platform/events.h"
#include "platform/recent_files.h"
#include "platform/virtual_keys.h"

namespace {

// The separator between the recent files and Exit, and the most entries a list may have.
constexpr int RecentSeparator = CM_RECENT_FILE_FIRST - 1;
constexpr int MostRecentFiles = 16;

// The key of a label's shortcut ("\tAlt+Ctrl+R") with MK_SHIFT, MK_CONTROL and MK_ALT; false for
// a label without one or a shortcut that names no key of ours.
bool ShortcutKey(std::string_view label, unsigned& key, unsigned& modifiers)
{
    const size_t tab = label.find('\t');
    if (tab == std::string_view::npos)
        return false;
    std::string_view keys = label.substr(tab + 1);
    modifiers = 0;
    for (size_t plus; (plus = keys.find('+')) != std::string_view::npos && plus + 1 < keys.size();) {
        const std::string_view name = keys.substr(0, plus);
        if (EqualsNoCase(name, "Ctrl"))
            modifiers |= MK_CONTROL;
        else if (EqualsNoCase(name, "Alt"))
            modifiers |= MK_ALT;
        else if (EqualsNoCase(name, "Shift"))
            modifiers |= MK_SHIFT;
        else
            return false;
        keys.remove_prefix(plus + 1);
    }
    if (keys.size() == 1) {
        key = unsigned(std::toupper(static_cast<unsigned char>(keys[0])));
    } else if (keys.size() <= 3 && (keys[0] == 'F' || keys[0] == 'f') && std::isdigit(static_cast<unsigned char>(keys[1]))) {
        key = VK_F1 + unsigned(std::atoi(std::string(keys.substr(1)).c_str()) - 1);
    } else if (EqualsNoCase(keys, "Del")) {
        key = VK_DELETE;
    } else if (EqualsNoCase(keys, "Ins")) {
        key = VK_INSERT;
    } else {
        return false;
    }
    return true;
}

// An item's label as wx takes it. GTK makes a label's shortcut a key of its own, which runs after
// the page has seen the key: a shortcut the accelerator tables do not name (Delete, which the page
// answers itself) would run its command a second time, so such a label shows no shortcut.
wxString MenuLabel(const std::string& text, const TFrameHost& host)
{
    unsigned key = 0, modifiers = 0;
    if (ShortcutKey(text, key, modifiers) && host.IsShortcutKey(key, modifiers))
        return WxText(text);
    return WxText(text.substr(0, text.find('\t')));
}

wxMenu* BuildMenu(const std::vector<TMenuNode>& items, const TFrameHost& host, const std::function<bool(int)>& checkable)
{
    auto* menu = new wxMenu;
    for (const TMenuNode& node : items) {
        if (node.IsSeparator())
            menu->AppendSeparator();
        else if (node.IsSubmenu())
            menu->Append(node.id ? node.id : wxID_ANY, WxText(node.text), BuildMenu(node.items, host, checkable));
        else
            menu->Append(node.id, MenuLabel(node.text, host), wxString(), checkable(node.id) ? wxITEM_CHECK : wxITEM_NORMAL);
    }
    return menu;
}

void UpdateItems(wxMenu& menu, TFrameHost& host, const std::vector<std::pair<int, bool>>& submenus)
{
    for (wxMenuItem* item : menu.GetMenuItems()) {
        const int id = item->GetId();
        if (item->IsSeparator() || (id >= WxWindowItemFirst && id < WxWindowItemFirst + WxWindowItemCount))
            continue;
        if (wxMenu* sub = item->GetSubMenu()) {
            for (const auto& [submenu, enabled] : submenus)
                if (submenu == id)
                    item->Enable(enabled);
            UpdateItems(*sub, host, submenus);
            continue;
        }
        const TMenuItemState state = host.MenuState(id);
        item->Enable(state.enabled);
        if (item->IsCheckable() && state.checked)
            item->Check(*state.checked);
        if (state.text)
            item->SetItemLabel(WxText(*state.text));
    }
}

// "&" shows as itself in a label.
wxString Literal(const std::string& text)
{
    wxString shown = WxText(text);
    shown.Replace("&", "&&");
    return shown;
}

// Removes the items with ids in [first, first + count) from a menu.
void RemoveItems(wxMenu& menu, int first, int count)
{
    for (int id = first; id < first + count; ++id)
        if (menu.FindChildItem(id))
            menu.Destroy(id);
}

} // namespace

wxMenuBar* WxBuildMenuBar(const std::vector<TMenuNode>& menus, TFrameHost& host, const std::function<bool(int)>& checkable)
{
    auto* bar = new wxMenuBar;
    for (const TMenuNode& top : menus)
        bar->Append(BuildMenu(top.items, host, checkable), WxText(top.text));
    WxShowRecentFiles(*bar, host);
    return bar;
}

void WxUpdateMenu(wxMenu& menu, TFrameHost& host)
{
    UpdateItems(menu, host, host.SubmenuStates());
}

void WxShowRecentFiles(wxMenuBar& bar, TFrameHost& host)
{
    const std::vector<std::string> entries = host.RecentFiles();
    const int below = host.RecentFilesBefore();
    wxMenu* file = nullptr;
    if (!bar.FindItem(below, &file) || !file)
        return;
    RemoveItems(*file, RecentSeparator, 1 + MostRecentFiles);
    if (entries.empty())
        return;
    size_t exit = 0;
    file->FindChildItem(below, &exit);
    for (size_t i = 0; i < entries.size(); ++i)
        file->Insert(exit + i, TRecentFiles::RecentFileCommand(int(i)), "&" + std::to_string(i + 1) + " " + Literal(entries[i]));
    file->Insert(exit + entries.size(), new wxMenuItem(file, RecentSeparator, wxString(), wxString(), wxITEM_SEPARATOR));
}

void WxShowPages(wxMenuBar& bar, TFrameHost& host, const std::vector<std::string>& titles, int active)
{
    // The page list is a menu of the bar itself, found by its title.
    wxMenu* menu = nullptr;
    for (const TMenuNode& top : host.PageMenu())
        if (top.id == host.PageListMenu())
            for (size_t i = 0; i < bar.GetMenuCount(); ++i)
                if (bar.GetMenuLabel(i) == WxText(top.text))
                    menu = bar.GetMenu(i);
    if (!menu)
        return;
    RemoveItems(*menu, WxWindowItemFirst, WxWindowItemCount);
    for (size_t i = 0; i < titles.size() && i < size_t(WxWindowItemCount); ++i) {
        wxMenuItem* item = menu->AppendCheckItem(WxWindowItem(int(i)), "&" + std::to_string(i + 1) + " " + Literal(titles[i]));
        item->Check(int(i) == active);
    }
}

void WxBuildToolBar(wxFrame& frame, TFrameHost& host)
{
    const bool tips = host.ToolTips();
    wxToolBar* bar = frame.CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT);
    wxSize size = wxArtProvider::GetNativeSizeHint(wxART_TOOLBAR);
    if (!size.IsFullySpecified() || size.x <= 0)
        size = wxSize(24, 24);
    for (const TToolBarItem& item : host.ToolBar()) {
        if (item.kind == TToolBarItem::Separator) {
            bar->AddSeparator();
            continue;
        }
        wxBitmapBundle picture;
        if (!item.art.empty())
            picture = wxArtProvider::GetBitmapBundle(wxString::FromUTF8(item.art.data(), item.art.size()), wxART_TOOLBAR, size);
        if (!picture.IsOk() && !item.picture.empty())
            picture = wxBitmapBundle::FromSVG(reinterpret_cast<const wxByte*>(item.picture.data()), item.picture.size(), size);
        if (!picture.IsOk())
            picture = wxArtProvider::GetBitmapBundle(wxART_MISSING_IMAGE, wxART_TOOLBAR, size);
        const auto [status, tip] = host.Hint(item.command);
        wxToolBarToolBase* tool = bar->AddTool(item.command, wxString(), picture, tips ? WxText(tip) : wxString(),
                                               item.kind == TToolBarItem::Toggle ? wxITEM_CHECK : wxITEM_NORMAL);
        tool->SetLongHelp(WxText(status));
        tool->Enable(false);
    }
    bar->Realize();
}
