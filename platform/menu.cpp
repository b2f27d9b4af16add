/*
 * Gathers menu items in call order, giving separators id 0, and leaves showing the menu to the
 * installed backend.
 */
#include "platform/menu.h"

#include "platform/backend.h"

void TPopupMenu::AppendMenu(unsigned flags, int id, std::string_view text)
{
    items_.push_back({ flags, (flags & MF_SEPARATOR) ? 0 : id, std::string(text) });
}

int TPopupMenu::TrackPopupMenu(unsigned flags, const TPoint& screen) const
{
    return Backend().TrackPopupMenu(*this, flags, screen);
}
