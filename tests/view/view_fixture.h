// What the view tests share: the settings and fonts of start-up, a private folder, the headless
// backend's scripts, a view of a document opened in a window of a given size, and the view's
// pixels as a bitmap.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/my_image.h"
#include "platform/back_buffer.h"
#include "platform/bitmap.h"
#include "platform/caret.h"
#include "platform/dc.h"
#include "platform/file_document.h"
#include "platform/folders.h"
#include "platform/headless/headless_backend.h"
#include "platform/message_box.h"
#include "settings/app_data.h"
#include "tests/support/scoped_settings.h"
#include "tests/support/temp_dir.h"
#include "tests/text/select_by_keys.h"
#include "platform/virtual_keys.h"
#include "text/font_builder.h"
#include "text/storage_object_text.h"
#include "view/program_state.h"
#include "view/window_view.h"

class ViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        StartProgramState();
        Headless().Reset();
        Caret().Destroy();
    }
    void TearDown() override { Headless().Reset(); }

    static THeadlessBackend& Headless() { return THeadlessBackend::Instance(); }

    // A view of the document, set up (its file read) and shown in a window of the size.
    static std::unique_ptr<zarnWindowView> Open(TFileDocument& document, TSize size = { 240, 160 })
    {
        auto view = std::make_unique<zarnWindowView>(document);
        view->Create();
        view->SetClientSize(size);
        view->UpdateWindow();
        return view;
    }

    // Makes the text current with start to end selected, as the keyboard selects.
    static void SelectRange(TStorageObjectText& text, int start, int end) { SelectByKeys(text, start, end); }

    // What the window shows.
    static TBitmap Shown(zarnWindowView& view)
    {
        TBackBuffer& buffer = view.GetBackBuffer();
        const TSize size = buffer.GetSize();
        TBitmap picture(size.cx, size.cy);
        TMemoryDC target(picture);
        TClientDC source(buffer);
        target.BitBlt(0, 0, size.cx, size.cy, source, 0, 0);
        return picture;
    }

    TempDir dir_;
    // Changed through this, or noted in it, a setting is put back when the test ends.
    TScopedSettings settings;
};
