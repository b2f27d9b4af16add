/*
 * Passes a request to the installed chooser, or answers zero when there is none.
 */
#include "outside/image_chooser.h"

namespace {

TImageChooser* installed = nullptr;

} // namespace

int ImageChooser(std::string& fileName, std::string_view extension, TWindow* parent)
{
    return installed ? installed->Choose(fileName, extension, parent) : 0;
}

void SetImageChooser(TImageChooser* chooser)
{
    installed = chooser;
}
