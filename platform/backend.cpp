/*
 * Keeps the process's one backend pointer and supplies the base class's default answers. Dialog
 * defaults cancel at once, and the peer default gives none. Timers, posted calls and the clipboard
 * are forwarded to the headless instance, so a backend may override only what it handles itself.
 */
#include "platform/backend.h"

#include "platform/headless/headless_backend.h"
#include "platform/message_box.h"
#include "platform/window.h"

namespace {
TBackend* installed = nullptr;
}

TBackend& Backend()
{
    return installed ? *installed : THeadlessBackend::Instance();
}

void SetBackend(TBackend* backend)
{
    // Only the pointer is kept: the backend must outlive its installation, or be replaced before
    // it is destroyed.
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

int TBackend::FileOpenDialog(TFileOpenDialog&)
{
    return IDCANCEL;
}

int TBackend::ChooseColor(TChooseColorDialog&)
{
    return IDCANCEL;
}

int TBackend::ChooseFont(TChooseFontDialog&)
{
    return IDCANCEL;
}

std::unique_ptr<TWindowPeer> TBackend::CreatePeer(TWindow&)
{
    return nullptr;
}

void TBackend::TimerStarted(TTimer& timer)
{
    // The forwarding defaults need the headless backend's own overrides; without them the call
    // would come straight back here.
    THeadlessBackend::Instance().TimerStarted(timer);
}

void TBackend::TimerStopped(TTimer& timer)
{
    THeadlessBackend::Instance().TimerStopped(timer);
}

void TBackend::Post(std::function<void()> call)
{
    THeadlessBackend::Instance().Post(std::move(call));
}

void TBackend::SetClipboard(TClipboardKind kind, const TClipboardData& data)
{
    THeadlessBackend::Instance().SetClipboard(kind, data);
}

TClipboardData TBackend::GetClipboard(TClipboardKind kind)
{
    return THeadlessBackend::Instance().GetClipboard(kind);
}

bool TBackend::ClipboardHasText(TClipboardKind kind)
{
    // Fetches the whole clipboard just to test it. Text that is present but empty still counts.
    return GetClipboard(kind).Utf8Text.has_value();
}
