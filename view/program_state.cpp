/*
 * Starts the process-wide services in dependency order, settings first because the font names,
 * font size and ini path come from them, and on stopping shuts down imaging before releasing
 * fontconfig.
 */
#include "view/program_state.h"

#include <string>

#include "model/my_image.h"
#include "platform/folders.h"
#include "platform/font.h"
#include "settings/app_data.h"
#include "text/font_builder.h"

void StartProgramState()
{
    AppData.Load(ProgramPath());
    std::string proportional, fixed;
    AppData.GetString(AppKey::PropFontName, proportional);
    AppData.GetString(AppKey::FixedFontName, fixed);
    FontBuilder.Init(proportional, fixed, AppData.GetInt(AppKey::FontSize));
    CMyImage::Startup(AppData.IniPath());
}

void StopProgramState()
{
    CMyImage::Shutdown();
    ReleaseFontConfig();
}
