// Until the chooser's pictures can be shown, every run answers that the user cancelled.
#include "outside/image_chooser.h"

int ImageChooser(std::string&, std::string_view, TWindow*)
{
    return 0;
}
