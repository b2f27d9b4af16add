// Damaged, truncated and absurdly large pictures fail cleanly in every decoder.
#include <gtest/gtest.h>

#include "outside/gif_reader.h"
#include "tests/outside/picture_fixtures.h"
#include "tests/support/temp_dir.h"

namespace {

uint32_t Crc32(std::string_view bytes)
{
    uint32_t crc = 0xFFFFFFFF;
    for (unsigned char b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k)
            crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
    }
    return ~crc;
}

std::string BigEndian32(uint32_t v)
{
    return { char(v >> 24), char(v >> 16), char(v >> 8), char(v) };
}

std::string LittleEndian32(uint32_t v)
{
    return { char(v), char(v >> 8), char(v >> 16), char(v >> 24) };
}

// A PNG signature and a well-formed header chunk of the given size, and nothing after it.
std::string PngHeaderOnly(uint32_t width, uint32_t height)
{
    std::string chunk = "IHDR" + BigEndian32(width) + BigEndian32(height) + std::string("\x08\x06\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + BigEndian32(13) + chunk + BigEndian32(Crc32(chunk));
}

// A GIF whose screen and picture claim width by height pixels, followed by a few bytes of data.
std::string GifClaiming(uint16_t width, uint16_t height)
{
    auto le16 = [](uint16_t v) { return std::string { char(v), char(v >> 8) }; };
    return "GIF89a" + le16(width) + le16(height) + std::string("\x80\x00\x00", 3) + std::string(6, '\0')
        + "," + le16(0) + le16(0) + le16(width) + le16(height) + std::string("\x00\x02\x02\x44\x01", 5);
}

// A JPEG start, a frame header of the given size and the start of a scan, without any data.
std::string JpegClaiming(uint16_t width, uint16_t height)
{
    auto be16 = [](uint16_t v) { return std::string { char(v >> 8), char(v) }; };
    return std::string("\xFF\xD8\xFF\xC0\x00\x11\x08", 7) + be16(height) + be16(width)
        + std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10)
        + std::string("\xFF\xDA\x00\x0C\x03\x01\x00\x02\x11\x03\x11\x00\x3F\x00", 14);
}

// A BMP file header and an information header of the given size, 32 bits per pixel, no pixels.
std::string BmpClaiming(int32_t width, int32_t height)
{
    return "BM" + LittleEndian32(54 + 64) + LittleEndian32(0) + LittleEndian32(54) + LittleEndian32(40)
        + LittleEndian32(uint32_t(width)) + LittleEndian32(uint32_t(height)) + std::string("\x01\x00\x20\x00", 4)
        + std::string(24, '\0') + std::string(64, '\x7F');
}

std::string Half(const std::string& bytes)
{
    return bytes.substr(0, bytes.size() / 2);
}

} // namespace

namespace {

// A picture of noise, which does not compress, so half of its file holds half of its rows.
ImgDib Noise()
{
    ImgDib noise = MakeDib(32, 32, {});
    uint32_t seed = 12345;
    for (int i = 0; i < 32 * 32; ++i) {
        seed = seed * 1103515245 + 12345;
        noise.pixels.push_back(0xFF000000 | seed >> 8);
    }
    return noise;
}

} // namespace

TEST(BrokenPictures, FailWithoutPicture)
{
    const ImgDib noise = Noise();
    TRawGif gif;
    gif.screen_width = gif.width = 32;
    gif.screen_height = gif.height = 32;
    gif.colours = FourColours();
    for (int i = 0; i < 32 * 32; ++i)
        gif.indices.push_back(GifPixelType((i * 7 / 3) % 4));

    struct Case { const char* name; std::string bytes; } cases[] = {
        { "nothing", "" },
        { "one byte", "G" },
        { "GIF signature only", "GIF89a" },
        { "GIF cut in its screen descriptor", "GIF89a\x10\x00\x10" },
        { "GIF without a picture", "GIF89a\x01\x00\x01\x00\x00\x00\x00;" },
        { "GIF of 65535 by 65535", GifClaiming(65535, 65535) },
        { "GIF of 0 by 0", GifClaiming(0, 0) },
        { "GIF cut in its data", Half(gif.Write()) },
        { "PNG signature only", "\x89PNG\r\n\x1a\n" },
        { "PNG cut in its header chunk", PngHeaderOnly(3, 2).substr(0, 20) },
        { "PNG header with a wrong checksum", PngHeaderOnly(3, 2).substr(0, 32) + "XXXX" },
        { "PNG of 1000000 by 1000000", PngHeaderOnly(1000000, 1000000) },
        { "PNG of 20000 by 20000", PngHeaderOnly(20000, 20000) },
        { "PNG of 0 by 0", PngHeaderOnly(0, 0) },
        { "JPEG start only", "\xFF\xD8" },
        { "JPEG of 65500 by 65500", JpegClaiming(65500, 65500) },
        { "JPEG of 0 by 0", JpegClaiming(0, 0) },
        { "JPEG cut in its data", Half(EncodeWithPixbuf(noise, "jpeg")) },
        { "BMP of 100000 by 100000", BmpClaiming(100000, 100000) },
        { "BMP of 16 by -2147483648", BmpClaiming(16, INT32_MIN) },
        // gdk-pixbuf's decoder reserves what the header claims (here 2.5 GB) before giving up.
        { "BMP header claiming 2.5 GB", std::string("BM\x4a\x13\0\0\0\0\0\0\x8a\0\0\0\x7c\0\xcb\x97", 18) + std::string(100, '\xbd') },
        { "BMP cut in its header", EncodeWithPixbuf(noise, "bmp").substr(0, 30) },
        { "text", "<HTML><BODY>not a picture</BODY></HTML>" },
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ImgOpenBytes(c.bytes), nullptr);
        bool transparent = true;
        uint8_t index = 7;
        EXPECT_EQ(ReadGifBytes(c.bytes, transparent, index), nullptr);
        EXPECT_FALSE(transparent);
        EXPECT_EQ(index, 0);
        std::string path = dir.Write("broken", c.bytes);
        EXPECT_EQ(ImgOpenSolo(path), nullptr);
        EXPECT_EQ(ReadGifImage(path, transparent, index), nullptr);
    }
}

// Some decoders show what arrived of a file cut short; the rest of the picture is black, never
// what the memory held before.
TEST(BrokenPictures, CutShortShowsOnlyWhatArrived)
{
    const ImgDib noise = Noise();
    struct Case { const char* format; int arrived_row, missing_row; } cases[] = {
        { "png", 0, 31 },
        { "bmp", 31, 0 }, // stored bottom row first
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        ImgImage* image = ImgOpenBytes(Half(EncodeWithPixbuf(noise, c.format)));
        ASSERT_NE(image, nullptr);
        for (int x = 0; x < 32; ++x) {
            EXPECT_EQ(image->dib.Pixel(x, c.arrived_row), noise.Pixel(x, c.arrived_row));
            EXPECT_EQ(image->dib.Pixel(x, c.missing_row), Argb(255, 0, 0, 0));
        }
        ImgClose(image);
    }
}
