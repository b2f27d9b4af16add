// The image property pages' record logic: the layout page's texts and alignment (spaces, size,
// border) and the name page's picture file and ALT text, read from an image element and written
// back into it when the sheet is confirmed; and the check of a picture's file name against the
// characters that web servers accept.
#pragma once

#include <string>
#include <string_view>

class TStorageObjectImage;

namespace ImageControl {
inline constexpr int Top = 104;
inline constexpr int Middle = 105;
inline constexpr int Bottom = 106;
inline constexpr int HSpace = 107;
inline constexpr int VSpace = 108;
inline constexpr int Border = 109;
inline constexpr int Width = 110;
inline constexpr int Height = 111;
inline constexpr int File = 101;
inline constexpr int Browse = 102;
inline constexpr int Alt = 103;
} // namespace ImageControl

struct TImageLayoutRecord {
    std::string hspace;  // 107
    std::string vspace;  // 108
    std::string width;   // 110; empty: the picture's own width
    std::string height;  // 111
    std::string border;  // 109
    int align = ImageControl::Bottom;

    static TImageLayoutRecord Of(TStorageObjectImage& image);
    // A size below 10 becomes 10; an empty size -1, an empty border 0, an empty space -1. The
    // image keeps the alignment it had unless another alignment radio is checked.
    void Store(TStorageObjectImage& image) const;
};

struct TImageNameRecord {
    std::string file;  // 101, the picture's path
    std::string alt;   // 103

    static TImageNameRecord Of(TStorageObjectImage& image);
    // Warns about a file name web servers refuse, then stores file (a relative one taken from the
    // working folder) and ALT text. Naming the
    // counter picture makes the image the page's counter, refused (file emptied, nothing
    // stored, false) when the page has a counter already.
    bool Store(TStorageObjectImage& image);
};

// Warns (and answers true) when the file name of path holds characters other than letters,
// digits and "$_-.+", proposing the name with "_" in their place; the name is not changed.
bool CheckImageFileName(std::string_view path);
