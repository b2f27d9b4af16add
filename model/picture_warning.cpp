// The placeholder warning of pictures.
#include "model/picture_warning.h"

#include <string>

#include "model/my_image.h"
#include "model/process_flags.h"
#include "platform/message_box.h"
#include "platform/path.h"

void ShowPictureWarning(TPageView* view, int status, std::string_view path, std::string_view what)
{
    if (QuietLoading || !view)
        return;
    if (status != ImageMode::EmptyStandIn && status != ImageMode::UnknownStandIn)
        return;
    // A file that is there but does not decode is no picture; one that is not there could not be
    // opened, whatever the placeholder.
    const char* reason = status == ImageMode::UnknownStandIn && FileExists(path)
        ? "\" is not a recognized image format.\rThis "
        : "\" could not be opened.\rThis ";
    std::string text = "The file \"";
    text.append(path).append(reason).append(what).append(" will be represented by a stand in.");
    MessageBox(text, "Warning!", MB_OK | MB_ICONEXCLAMATION);
}
