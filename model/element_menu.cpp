// The context menu of an element.
#include "model/element_menu.h"

#include "model/page_view.h"

void TrackElementMenu(TPageView* view, const std::vector<TMenuItem>& items, const TPoint& page_point)
{
    if (!view)
        return;
    TPopupMenu menu;
    for (const TMenuItem& item : items)
        menu.AppendMenu(item.flags, item.id, item.text);
    TPoint scroll = view->GetScrollPos();
    TSize unit = view->GetScrollUnit();
    // The scroll position counts units, not pixels, so each axis is multiplied by its unit first:
    // y 500 with 3 units of 100 scrolled gives 200.
    TPoint client(page_point.x - scroll.x * unit.cx, page_point.y - scroll.y * unit.cy);
    int command = menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, view->ClientToScreen(client));
    // Zero stands for no choice, so an item with id 0 could never send its command.
    if (command != 0)
        view->SendCommand(command);
}
