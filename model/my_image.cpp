// Picture loading over the imaging calls, with the placeholder pictures.
#include "model/my_image.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "model/page_view.h"
#include "outside/gif_reader.h"
#include "outside/imaging.h"
#include "platform/dc.h"
#include "platform/path.h"
#include "platform/profile.h"
#include "resources/bitmaps.h"

namespace {

// Longest value read from the settings and from "bmp.ini".
constexpr size_t kProfileChars = 256;

// A placeholder read from its file, with the file's time of writing then.
struct TStandInFile {
    std::filesystem::file_time_type written;
    std::shared_ptr<const TBitmap> picture;
    std::shared_ptr<const TBitmap> mask;
};

// The placeholders read from files since the library started, by path.
std::map<std::string, TStandInFile>& StandInFiles()
{
    static std::map<std::string, TStandInFile> files;
    return files;
}

} // namespace

CMyImage::CMyImage(TPageView* window, int mode) : window_(window), mode_(mode) { }

CMyImage::~CMyImage()
{
    ImgClose(image_);
}

TPalette CMyImage::Startup(const std::string& settings_path)
{
    // A later call returns before the path is stored, so the settings path of the first call stays
    // in force until Shutdown.
    if (started_)
        return palette_;
    settings_path_ = settings_path;
    ImgInit();
    std::string seed = ProfileGetString("bmp.ini", "BMPs", "Palette Seed", "", kProfileChars);
    ImgImage* picture = seed.empty() ? nullptr : ImgOpenSolo(seed);
    ImgImage* reduced = ImgReduceColors(picture, 256, 0);
    palette_ = ImgGetPalette(reduced);
    ImgClose(reduced);
    ImgClose(picture);
    started_ = true;
    return palette_;
}

void CMyImage::Shutdown()
{
    if (!started_)
        return;
    // Dropping the map gives up only its share of each bitmap; an element that still holds one
    // keeps it alive.
    StandInFiles().clear();
    ImgShutdown();
    started_ = false;
}

bool CMyImage::IsPictureFile(const std::string& path)
{
    bool transparent = false;
    uint8_t index = 0;
    if (ReadGifImage(path, transparent, index))
        return true;
    ImgImage* image = ImgOpenSolo(path);
    ImgClose(image);
    return image != nullptr;
}

void CMyImage::Release()
{
    // Size and mode keep their old values here; IsLoaded still answers false because picture_ is
    // null.
    ImgClose(image_);
    image_ = nullptr;
    picture_.reset();
    mask_.reset();
}

// mode_ is both the request and the result, so a second Load on the same object goes by the status
// of the first: after a file was loaded it is Plain, and an unreadable file then gets no
// placeholder.
bool CMyImage::Load(const std::string& path)
{
    if (!started_ || !window_)
        return false;
    Release();
    if (mode_ == ImageMode::Counter)
        return LoadCounterStandIn();
    // In the other modes an empty path fails and leaves mode_ as it was.
    if (path.empty())
        return mode_ == ImageMode::Ordinary && LoadEmptyStandIn();
    bool transparent = false;
    uint8_t index = 0;
    // The GIF reader goes first because it reports transparency. The mask has to be made before
    // MakeBitmap, which may replace image_ with a colour-reduced copy, while MakeMask needs the
    // alpha of the decoded pixels.
    if (std::unique_ptr<ImgDib> gif = ReadGifImage(path, transparent, index)) {
        image_ = ImgFromDIB(std::move(gif));
        if (image_ && transparent)
            MakeMask();
    } else {
        image_ = ImgOpenSolo(path);
    }
    if (mode_ == ImageMode::Ordinary && !image_)
        return LoadUnknownStandIn();
    if (!image_) {
        mode_ = ImageMode::UnknownStandIn;
        return false;
    }
    MakeBitmap();
    mode_ = ImageMode::Plain;
    return true;
}

void CMyImage::MakeBitmap()
{
    std::unique_ptr<TDC> screen = window_->GetClientDC();
    ImgCreateDDB(image_, *screen);
    int bits = screen->GetDeviceCaps(BITSPIXEL);
    // The colour count follows the screen depth: 4 bits give 16 colours, 8 bits give 256, and a
    // reported depth of 0 still gives 2. When the reduction yields nothing, the unreduced picture
    // is drawn.
    if (bits < 9) {
        if (ImgImage* reduced = ImgReduceColors(image_, 1 << std::max(bits, 1), 20)) {
            ImgClose(image_);
            image_ = reduced;
        }
    }
    ImgInfo info = ImgGetInfo(image_);
    width_ = info.width;
    height_ = info.height;
    auto picture = std::make_shared<TBitmap>(*screen, width_, height_);
    TMemoryDC memory(*screen);
    memory.SelectObject(*picture);
    memory.SelectPalette(palette_);
    memory.RealizePalette();
    // The same rectangle serves as both areas of the draw, so the picture is copied at its own
    // size.
    TRect whole(0, 0, width_, height_);
    ImgDrawImage(image_, memory, whole, whole);
    picture_ = std::move(picture);
}

void CMyImage::MakeMask()
{
    // The GIF reader gives the pixels of the transparent colour alpha 0. Going by that rather than
    // by the colour keeps opaque pixels whose colour repeats the transparent entry's.
    const ImgDib& dib = image_->dib;
    // Alpha is the top byte of a pixel: 0x00FF0000 shifts to 0 and turns white, while 0xFFFF0000
    // keeps a nonzero value and is skipped.
    auto mask = std::make_shared<TBitmap>(dib.width, dib.height);
    for (int y = 0; y < dib.height; ++y)
        for (int x = 0; x < dib.width; ++x)
            if ((dib.Pixel(x, y) >> 24) == 0)
                mask->SetPixel(x, y, TColor::White);
    mask_ = std::move(mask);
}

bool CMyImage::SaveAsGif(const std::string& path)
{
    // image_ is null after a placeholder load, which is what refuses placeholders here. Detach
    // leaves image_ open, so a picture can still be written after its bitmaps were handed over.
    if (!started_ || !image_)
        return false;
    ImgInfo info = ImgGetInfo(image_);
    std::unique_ptr<ImgDib> dib = ImgGetDIB(image_, TRect(0, 0, info.width, info.height));
    return dib && ImgXWriteDIB(path, "gif", *dib) == 1;
}

void CMyImage::Detach(std::shared_ptr<const TBitmap>& picture, std::shared_ptr<const TBitmap>& mask, int& width, int& height)
{
    picture = std::move(picture_);
    mask = std::move(mask_);
    width = width_;
    height = height_;
    width_ = height_ = 0;
}

bool CMyImage::LoadCounterStandIn()
{
    return LoadStandIn("Counter", ImageMode::Counter);
}

bool CMyImage::LoadEmptyStandIn()
{
    return LoadStandIn("Empty Image", ImageMode::EmptyStandIn);
}

bool CMyImage::LoadUnknownStandIn()
{
    return LoadStandIn("Unknown Image", ImageMode::UnknownStandIn);
}

bool CMyImage::LoadStandIn(const char* key, int status)
{
    std::string value = ProfileGetString(settings_path_, "Stand Ins", key, "&&&&&", kProfileChars);
    // Only the file's name counts: the placeholder lies beside the settings file.
    std::replace(value.begin(), value.end(), '\\', '/');
    // A value such as pics\a.gif ends up as a.gif in the settings file's folder.
    std::string folder = PathFolder(settings_path_);
    if (folder.empty() || !TakeStandInFile(folder + PathFileName(value))) {
        picture_ = LoadBitmapResource(StandInPictureId);
        mask_ = LoadBitmapResource(StandInMaskId);
    }
    // Set only now, because the nested Load in TakeStandInFile overwrites mode_ with its own
    // status.
    mode_ = status;
    if (picture_) {
        // A remembered or built-in placeholder has not passed through MakeBitmap, so the size
        // comes from the bitmap itself.
        width_ = picture_->Width();
        height_ = picture_->Height();
    }
    return picture_ != nullptr;
}

bool CMyImage::TakeStandInFile(const std::string& path)
{
    std::error_code error;
    const std::filesystem::file_time_type written = std::filesystem::last_write_time(path, error);
    // A missing file ends here through the error code instead of an exception, and the caller
    // turns to the built-in picture.
    if (error)
        return false;
    auto& files = StandInFiles();
    if (auto kept = files.find(path); kept != files.end() && kept->second.written == written) {
        picture_ = kept->second.picture;
        mask_ = kept->second.mask;
        return true;
    }
    // Plain stops the nested Load from asking for a placeholder itself; in Ordinary or Counter
    // mode an unreadable placeholder file would lead back here without end.
    mode_ = ImageMode::Plain;
    if (!Load(path))
        return false;
    // Only the bitmaps stand in: the placeholder's library picture is no picture of the image.
    ImgClose(image_);
    // Cleared so that the destructor does not close the picture a second time.
    image_ = nullptr;
    // The time was taken before the file was read, so a change made during the load shows as a
    // different time at the next request and the file is read again, replacing this entry.
    files[path] = { written, picture_, mask_ };
    return true;
}
