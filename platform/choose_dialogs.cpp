// The colour and font dialogs, shown through the backend.
#include "platform/choose_dialogs.h"

#include "platform/backend.h"

// Both dialogs hand themselves to the backend, which reaches parent, data and title through their
// getters.
std::array<TColor, 16>& CustomColors()
{
    // Filled on the first call, so even a TData built during static initialization points at white
    // entries.
    static std::array<TColor, 16> colors = [] {
        std::array<TColor, 16> white;
        white.fill(TColor::White);
        return white;
    }();
    return colors;
}

TChooseColorDialog::TChooseColorDialog(TWindow* parent, TData& data, std::string title)
    : parent_(parent), data_(data), title_(std::move(title))
{
}

int TChooseColorDialog::Execute()
{
    return Backend().ChooseColor(*this);
}

TChooseFontDialog::TChooseFontDialog(TWindow* parent, TData& data, std::string title)
    : parent_(parent), data_(data), title_(std::move(title))
{
}

// Blocks or not as the backend does; its result is returned unchanged.
int TChooseFontDialog::Execute()
{
    return Backend().ChooseFont(*this);
}
