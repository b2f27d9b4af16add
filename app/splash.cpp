// The splash settings of "bmp.ini".
#include "app/splash.h"

#include "outside/imaging.h"
#include "platform/folders.h"
#include "platform/path.h"
#include "platform/profile.h"

// Reads the splash settings and gives up at the first value that cannot be used. The picture is
// opened and closed again just to prove that it loads.
std::optional<TSplash> ReadSplash()
{
    TSplash splash;
    splash.time_ms = ProfileGetInt("bmp.ini", "Splash Screen", "Time", 0);
    if (splash.time_ms <= 0)
        return std::nullopt;
    std::string file = ProfileGetString("bmp.ini", "Splash Screen", "File", {}, 256);
    if (file.empty())
        return std::nullopt;
    splash.file = MakeAbsolute(file, ProgramFolder());
    ImgImage* image = ImgOpenSolo(splash.file);
    if (!image)
        return std::nullopt;
    ImgClose(image);
    return splash;
}
