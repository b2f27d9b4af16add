#include "platform/backend.h"

#include "platform/headless/headless_backend.h"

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
