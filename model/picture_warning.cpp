// The placeholder warning of pictures.
#include "model/picture_warning.h"

#include <string>

#include "model/my_image.h"
#include "model/process_flags.h"
#include "platform/message_box.h"

void ShowPictureWarning(TPageView* view, int status, std::string_view path, std::string_view what)
{
    if (QuietLoading || !view)
        return;
    const char* reason;
    if (status == ImageMode::EmptyStandIn)
        reason = "\" could not be opened.\rThis ";
    else if (status == ImageMode::UnknownStandIn)
        reason = "\" is not a recognized image format.\rThis ";
    else
        return;
    std::string text = "The file \"";
    text.append(path).append(reason).append(what).append(" will be represented by a stand in.");
    MessageBox(text, "Warning!", MB_OK | MB_ICONEXCLAMATION);
}
