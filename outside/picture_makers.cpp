/*
 * Passes the two picture calls on to the installed makers, or answers 0 and leaves the strings
 * alone while none are set. The makers are borrowed and must outlive their use here.
 */
#include "outside/picture_makers.h"

namespace {

TPictureMakers* installed = nullptr;

} // namespace

int UtilInsertHeading(std::string& path, std::string& text, int style, int options)
{
    return installed ? installed->InsertHeading(path, text, style, options) : 0;
}

int UtilInsertHotButton(std::string& name, std::string& text, const std::string& folder, int style)
{
    return installed ? installed->InsertHotButton(name, text, folder, style) : 0;
}

void SetPictureMakers(TPictureMakers* makers)
{
    installed = makers;
}
