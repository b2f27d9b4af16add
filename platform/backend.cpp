#include "platform/backend.h"

#include "platform/headless/headless_backend.h"
#include "platform/message_box.h"

namespace {
TBackend* installed = nullptr;
}

TBackend& Backend()
{
    return installed ? *installed : THeadlessBackend::Instance();
}

void SetBackend(TBackend* backend)
{
    installed = backend;
}

int TBackend::FileSaveDialog(TFileSaveDialog&)
{
    return IDCANCEL;
}

int TBackend::ExecuteDialog(TDialog&)
{
    return IDCANCEL;
}

int TBackend::ExecutePropertySheet(TPropertySheet&)
{
    return IDCANCEL;
}
