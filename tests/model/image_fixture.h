// A page for the picture tests: the element-core page (tests/model/test_elements.h) with the
// imaging library started on a settings file of its own, a private folder for picture files, a
// text stand-in that holds the image inside a container that counts its re-layouts, and a property
// sheet that answers from a script.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "model/mo_image.h"
#include "model/my_image.h"
#include "model/storage_object_image.h"
#include "tests/model/test_elements.h"
#include "tests/outside/picture_fixtures.h"
#include "tests/support/temp_dir.h"

// A container that counts the children it lays out again.
class TRelayoutCounter : public TBox {
public:
    using TBox::TBox;
    void ChildChanged(TStorageObject* child) override
    {
        ++relayouts;
        TBox::ChildChanged(child);
    }
    int relayouts = 0;
};

// The image property sheet as a script: it records each opening, lets the test change the image,
// and answers the button given.
class TImageDialogs : public TTestDialogs {
public:
    int ExecuteImageSheet(TPageView*, TStorageObjectImage* image) override
    {
        ++sheets_opened;
        if (edit)
            edit(*image);
        return answer;
    }
    int sheets_opened = 0;
    std::function<void(TStorageObjectImage&)> edit;
    int answer = IDOK;
};

class ImageTest : public PageTest {
protected:
    ImageTest()
    {
        CMyImage::Shutdown();
        CMyImage::Startup(dir.File("program/vexu.ini"));
        settings.Keep(AppKey::ConvertImageFiles);
        container = Add<TRelayoutCounter>(root(), 0);
        text = Add<TBox>(container, ElementKind::Text);
    }

    // A new image in the text (the test owns it, as the text would).
    std::unique_ptr<TStorageObjectImage> MakeImage(const std::string& path = {})
    {
        auto image = std::make_unique<TStorageObjectImage>(text, &view);
        if (!path.empty())
            image->GetURL().Parse(path);
        return image;
    }
    // A picture file of width by height pixels of one colour.
    std::string Picture(const std::string& name, int width = 3, int height = 2, const char* format = "png")
    {
        ImgDib dib = MakeDib(width, height, std::vector<uint32_t>(size_t(width * height), Argb(255, 200, 10, 10)));
        return dir.Write(name, EncodeWithPixbuf(dib, format));
    }

    TempDir dir;
    TImageDialogs image_dialogs;
    TRelayoutCounter* container = nullptr;
    TBox* text = nullptr;
};
