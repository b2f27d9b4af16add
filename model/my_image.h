// A picture loaded for display: the bitmap that screen objects paint, an optional transparency
// mask and the picture's size, made from a picture file through the imaging calls (outside/), with
// the placeholder pictures for an image without a file, a file that cannot be read, and the hit
// counter. It also writes a picture out as a GIF file (pages saved with conversion on).
//
// A CMyImage is short-lived: an element makes one for a load, takes the bitmaps over with Detach
// and deletes it. The bitmaps are shared and never changed once made: a placeholder is one pair of
// bitmaps for every image that shows it (the built-in one for the process, one read from a file
// while the file stays as it was), so an element that wants other pixels makes a new bitmap. It
// owns its open library picture until it dies; the view it is made for is not owned.
#pragma once

#include <memory>
#include <string>

#include "platform/bitmap.h"
#include "platform/palette.h"

struct ImgImage;
class TPageView;

// How to load (the mode given at construction), replaced by the status after a load.
namespace ImageMode {
inline constexpr int Ordinary = 0;       // placeholders for an empty name or an unreadable file
inline constexpr int Plain = 1;          // no placeholders; as status: loaded from the file
inline constexpr int Counter = 2;        // always the counter placeholder; as status: it is shown
inline constexpr int EmptyStandIn = 4;   // status: the "Empty Image" placeholder (no file name)
inline constexpr int UnknownStandIn = 5; // status: the "Unknown Image" placeholder, or (Plain)
                                         // nothing could be read
} // namespace ImageMode

class CMyImage {
public:
    CMyImage(TPageView* window, int mode);
    ~CMyImage();
    CMyImage(const CMyImage&) = delete;
    CMyImage& operator=(const CMyImage&) = delete;

    // Starts the imaging library once for the process with the settings file's path (where the
    // "Stand Ins" section names the placeholder files, which lie beside it) and answers the program
    // palette, made from the picture that "Palette Seed" of section "BMPs" in "bmp.ini" names
    // (empty when there is none). Later calls answer the palette at once.
    static TPalette Startup(const std::string& settings_path);
    // Shuts the library down when it was started, forgetting the placeholders read from files.
    static void Shutdown();
    static bool IsStarted() { return started_; }
    // Whether the file decodes as a picture (a GIF, or any format the imaging library opens).
    static bool IsPictureFile(const std::string& path);

    // Loads the picture as the mode says; true when a picture or a placeholder is ready. False
    // before Startup and without a view.
    bool Load(const std::string& path);
    // Writes the picture loaded from the file as a GIF file (never a placeholder); true when it was
    // written.
    bool SaveAsGif(const std::string& path);
    // Hands the bitmaps (null when there is none) and the size over and forgets them.
    void Detach(std::shared_ptr<const TBitmap>& picture, std::shared_ptr<const TBitmap>& mask, int& width, int& height);
    // Picture, width and height are all there.
    bool IsLoaded() const { return picture_ && width_ && height_; }
    // The mode before a load, the status (ImageMode) after it.
    int GetStatus() const { return mode_; }

private:
    void Release();
    // The picture bitmap from the open library picture, reduced first on a screen of 8 bits or less.
    void MakeBitmap();
    // The mask from the open GIF picture: white where its pixels are of the transparent colour.
    void MakeMask();
    bool LoadCounterStandIn();
    bool LoadEmptyStandIn();
    bool LoadUnknownStandIn();
    // Takes the placeholder file that the key of "Stand Ins" names (beside the settings file), or
    // the built-in picture when that cannot be read; the status becomes status.
    bool LoadStandIn(const char* key, int status);
    // Takes the placeholder picture of the file: the one read before while the file's time of
    // writing is the same, else read now and kept. False when the file cannot be read.
    bool TakeStandInFile(const std::string& path);

    int height_ = 0;
    int width_ = 0;
    std::shared_ptr<const TBitmap> picture_;
    std::shared_ptr<const TBitmap> mask_; // white where the picture is transparent, black where opaque
    ImgImage* image_ = nullptr;     // the library's open picture, closed by the destructor
    TPageView* window_;
    int mode_;

    static inline bool started_ = false;
    static inline TPalette palette_;
    static inline std::string settings_path_;
};
