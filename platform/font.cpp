// Fonts: fontconfig picks the file, our own FreeType library loads it, cairo rasterises the glyphs.
#include "platform/font.h"

#include <algorithm>
#include <cairo-ft.h>
#include <cairo.h>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <unistd.h>
#include <vector>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include FT_DRIVER_H
#include FT_TRUETYPE_TABLES_H

#include "platform/charset.h"
#include "platform/font_face.h"

namespace {

// Sizes beyond this are taken as this, so a wild height cannot exhaust memory.
constexpr int kMaxPixelSize = 1000;

void* FtAlloc(FT_Memory, long size) { return std::malloc(size_t(size)); }
void FtFree(FT_Memory, void* block) { std::free(block); }
void* FtRealloc(FT_Memory, long, long newSize, void* block) { return std::realloc(block, size_t(newSize)); }

// One FreeType library for the process, made without FT_Init_FreeType so that FREETYPE_PROPERTIES
// is never read, with the TrueType interpreter set explicitly.
FT_Library Library()
{
    static FT_MemoryRec_ memory = { nullptr, FtAlloc, FtFree, FtRealloc };
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_New_Library(&memory, &lib) != 0)
            return FT_Library(nullptr);
        FT_Add_Default_Modules(lib);
        FT_UInt version = TT_INTERPRETER_VERSION_40;
        FT_Property_Set(lib, "truetype", "interpreter-version", &version);
        return lib;
    }();
    return library;
}

// FreeType reads a font file through this stream, with the file's descriptor: it copies the few
// tables it keeps into its own memory and reads each glyph when it loads it. A file that FreeType
// maps instead counts toward the process with every page touched and the pages the kernel maps
// around each, which for the widths of 256 characters is about the whole file.
unsigned long ReadFontFile(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count)
{
    if (count == 0) // a seek: 0 when the offset lies in the file
        return offset <= stream->size ? 0 : 1;
    const int fd = int(stream->descriptor.value);
    unsigned long done = 0;
    while (done < count) {
        const ssize_t n = pread(fd, buffer + done, count - done, off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += (unsigned long)n;
    }
    return done;
}

void CloseFontFile(FT_Stream stream)
{
    close(int(stream->descriptor.value));
}

// Opens the face with a stream over the file (FreeType closes it when it is done with it, or when
// the file is no font); the stream must outlive the face.
bool OpenFace(FT_Library lib, const std::string& file, int index, FT_StreamRec& stream, FT_Face* face)
{
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const off_t size = lseek(fd, 0, SEEK_END);
    if (size <= 0) {
        close(fd);
        return false;
    }
    stream = FT_StreamRec {};
    stream.size = (unsigned long)size;
    stream.descriptor.value = fd;
    stream.read = ReadFontFile;
    stream.close = CloseFontFile;
    FT_Open_Args args {};
    args.flags = FT_OPEN_STREAM;
    args.stream = &stream;
    return FT_Open_Face(lib, &args, index, face) == 0;
}

// One cairo face per font file and synthesis wish, each over its own FT_Face (cairo keeps one
// synthesis setting per FreeType face). They live for the whole process.
cairo_font_face_t* FaceFor(const std::string& file, int index, bool bold, bool italic, FT_Face* ftFace)
{
    struct TLoaded {
        cairo_font_face_t* face = nullptr;
        FT_Face ft = nullptr;
        std::unique_ptr<FT_StreamRec> stream = std::make_unique<FT_StreamRec>();
    };
    static std::map<std::tuple<std::string, int, bool, bool>, TLoaded> loaded;
    auto key = std::make_tuple(file, index, bold, italic);
    auto it = loaded.find(key);
    if (it == loaded.end()) {
        TLoaded entry;
        FT_Library lib = Library();
        if (lib && OpenFace(lib, file, index, *entry.stream, &entry.ft) && FT_IS_SCALABLE(entry.ft)) {
            entry.face = cairo_ft_font_face_create_for_ft_face(entry.ft, 0);
            unsigned synth = (bold ? CAIRO_FT_SYNTHESIZE_BOLD : 0) | (italic ? CAIRO_FT_SYNTHESIZE_OBLIQUE : 0);
            if (synth)
                cairo_ft_font_face_set_synthesize(entry.face, synth);
        } else if (entry.ft) {
            FT_Done_Face(entry.ft);
            entry.ft = nullptr;
        }
        it = loaded.emplace(key, std::move(entry)).first;
    }
    *ftFace = it->second.ft;
    return it->second.face;
}

struct TMatch {
    std::string file;
    std::string family;
    int index = 0;
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
};

// The metric-compatible family of a Windows face. fontconfig is asked for it first and for the
// face itself after it, since a desktop's configuration need not know every Windows face (Debian's
// maps no "MS Sans Serif") and may prefer a face of other widths for it.
const char* MetricCompatibleFamily(std::string_view face)
{
    static const struct { const char* face; const char* family; } kFaces[] = {
        { "Times New Roman", "Liberation Serif" }, { "Courier New", "Liberation Mono" },
        { "Arial", "Liberation Sans" }, { "MS Sans Serif", "Liberation Sans" },
        { "Microsoft Sans Serif", "Liberation Sans" },
    };
    for (const auto& row : kFaces)
        if (EqualsNoCase(face, row.face))
            return row.family;
    return nullptr;
}

// The file fontconfig chooses for a face, weight and slant; false when it chooses none.
bool MatchUncached(const char* face, int weight, bool italic, TMatch& match)
{
    static bool ready = FcInit();
    if (!ready)
        return false;
    FcPattern* pattern = FcPatternCreate();
    if (const char* family = MetricCompatibleFamily(face))
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    if (face[0])
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face));
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight <= 0 ? FW_NORMAL : std::min(weight, 1000)));
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* found = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!found)
        return false;
    FcChar8* text = nullptr;
    bool ok = FcPatternGetString(found, FC_FILE, 0, &text) == FcResultMatch;
    if (ok) {
        match.file = reinterpret_cast<const char*>(text);
        if (FcPatternGetString(found, FC_FAMILY, 0, &text) == FcResultMatch)
            match.family = reinterpret_cast<const char*>(text);
        FcPatternGetInteger(found, FC_INDEX, 0, &match.index);
        FcPatternGetInteger(found, FC_WEIGHT, 0, &match.weight);
        FcPatternGetInteger(found, FC_SLANT, 0, &match.slant);
    }
    FcPatternDestroy(found);
    return ok;
}

// Match, remembered: the choice does not depend on the size, and asking fontconfig is slow.
bool Match(const char* face, int weight, bool italic, TMatch& match)
{
    static std::map<std::tuple<std::string, int, bool>, std::optional<TMatch>> known;
    auto key = std::make_tuple(std::string(face), weight, italic);
    auto it = known.find(key);
    if (it == known.end()) {
        TMatch found;
        it = known.emplace(key, MatchUncached(face, weight, italic, found) ? std::optional<TMatch>(found) : std::nullopt).first;
    }
    if (it->second)
        match = *it->second;
    return it->second.has_value();
}

// value * size / unitsPerEm, rounded half away from zero.
int Scale(long value, int size, int unitsPerEm)
{
    long long n = (long long)value * size * 2;
    long long d = 2LL * unitsPerEm;
    return int(n >= 0 ? (n + unitsPerEm) / d : -((-n + unitsPerEm) / d));
}

// The em size in pixels for a LOGFONT height: a negative height is the em itself; a positive one
// (0 meaning 16) is a cell height, met by the largest em whose rounded ascent plus descent does
// not exceed it.
int PixelSize(int height, long winAscent, long winDescent, int unitsPerEm)
{
    if (height < 0)
        return int(std::clamp<long long>(-(long long)height, 1, kMaxPixelSize));
    int cell = height == 0 ? 16 : std::min(height, kMaxPixelSize * 4);
    auto cellAt = [&](int size) { return Scale(winAscent, size, unitsPerEm) + Scale(winDescent, size, unitsPerEm); };
    int size = int(std::clamp<long long>((long long)cell * unitsPerEm / std::max(winAscent + winDescent, 1L), 1, kMaxPixelSize));
    while (size < kMaxPixelSize && cellAt(size + 1) <= cell)
        ++size;
    while (size > 1 && cellAt(size) > cell)
        --size;
    return size;
}

uint8_t Family(const TT_OS2* os2, const TT_Postscript* post)
{
    if (post && post->isFixedPitch)
        return FF_MODERN;
    // PANOSE Latin text: serif styles 11 to 13 are the sans serifs.
    if (os2 && os2->panose[0] == 2 && os2->panose[1] >= 11 && os2->panose[1] <= 13)
        return FF_SWISS;
    return FF_ROMAN;
}

// A font that draws nothing, for a machine where no font file can be found.
void FillWithoutFile(TFontFace& f)
{
    int size = f.logFont.lfHeight < 0 ? std::min(-f.logFont.lfHeight, kMaxPixelSize) : f.logFont.lfHeight == 0 ? 16 : std::min(f.logFont.lfHeight, kMaxPixelSize);
    f.pixelSize = size;
    TEXTMETRIC& tm = f.metrics;
    tm.tmAscent = size * 4 / 5;
    tm.tmDescent = size - tm.tmAscent;
    tm.tmHeight = size;
    tm.tmAveCharWidth = std::max(1, size / 2);
    tm.tmMaxCharWidth = size;
    std::fill(std::begin(f.advance), std::end(f.advance), tm.tmAveCharWidth);
}

// The faces made last, kept so that a font asked for again (a style that the layout's font cache
// let go, a dialog's font) is a copy of the face made before instead of a new match, scaled font
// and 256 measures. The copy is a face of its own: a TFont made anew is never equal to an older one.
std::shared_ptr<const TFontFace> MakeFace(const LOGFONT& logFont)
{
    constexpr size_t kKeptFaces = 32;
    static std::vector<std::shared_ptr<const TFontFace>> kept;  // the latest used last
    static_assert(std::has_unique_object_representations_v<LOGFONT>, "records compare as bytes");
    LOGFONT key = logFont;
    key.lfFaceName[LF_FACESIZE - 1] = 0;
    auto same = [&](const std::shared_ptr<const TFontFace>& face) {
        return std::memcmp(&face->logFont, &key, sizeof key) == 0;
    };
    if (auto found = std::find_if(kept.rbegin(), kept.rend(), same); found != kept.rend()) {
        std::rotate(std::prev(found.base()), found.base(), kept.end());
        return std::make_shared<const TFontFace>(*kept.back());
    }
    if (kept.size() == kKeptFaces)
        kept.erase(kept.begin());
    kept.push_back(std::make_shared<const TFontFace>(key));
    return kept.back();
}

} // namespace

void LOGFONT::SetFaceName(std::string_view face)
{
    size_t n = std::min(face.size(), size_t(LF_FACESIZE - 1));
    std::memcpy(lfFaceName, face.data(), n);
    std::memset(lfFaceName + n, 0, LF_FACESIZE - n);
}

TFontFace::TFontFace(const LOGFONT& lf) : logFont(lf)
{
    logFont.lfFaceName[LF_FACESIZE - 1] = 0;
    TEXTMETRIC& tm = metrics;
    tm.tmWeight = lf.lfWeight <= 0 ? FW_NORMAL : lf.lfWeight;
    tm.tmItalic = lf.lfItalic ? 1 : 0;
    tm.tmUnderlined = lf.lfUnderline ? 1 : 0;
    tm.tmStruckOut = lf.lfStrikeOut ? 1 : 0;
    tm.tmCharSet = lf.lfCharSet;

    bool wantBold = lf.lfWeight >= FW_SEMIBOLD;
    bool wantItalic = lf.lfItalic != 0;
    TMatch match;
    if (!Match(logFont.lfFaceName, lf.lfWeight, wantItalic, match) && !Match("sans-serif", lf.lfWeight, wantItalic, match)) {
        FillWithoutFile(*this);
        return;
    }
    syntheticBold = wantBold && match.weight < FC_WEIGHT_DEMIBOLD;
    syntheticItalic = wantItalic && match.slant == FC_SLANT_ROMAN;
    FT_Face ft = nullptr;
    cairo_font_face_t* face = FaceFor(match.file, match.index, syntheticBold, syntheticItalic, &ft);
    if (!face) {
        FillWithoutFile(*this);
        return;
    }
    file = match.file;
    family = match.family;

    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(ft, FT_SFNT_HHEA));
    const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(ft, FT_SFNT_POST));
    int upem = std::max<int>(ft->units_per_EM, 16);
    long winAscent = os2 ? os2->usWinAscent : ft->ascender;
    long winDescent = os2 ? os2->usWinDescent : -ft->descender;
    pixelSize = PixelSize(lf.lfHeight, winAscent, winDescent, upem);
    int size = pixelSize;

    tm.tmAscent = Scale(winAscent, size, upem);
    tm.tmDescent = Scale(winDescent, size, upem);
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    tm.tmInternalLeading = std::max(0, tm.tmHeight - size);
    if (hhea) {
        long gap = hhea->Line_Gap - ((winAscent + winDescent) - (hhea->Ascender - hhea->Descender));
        tm.tmExternalLeading = std::max(0, Scale(gap, size, upem));
    }
    tm.tmAveCharWidth = Scale(os2 ? os2->xAvgCharWidth : upem / 2, size, upem) + (syntheticBold ? 1 : 0);
    tm.tmMaxCharWidth = Scale(ft->bbox.xMax - ft->bbox.xMin, size, upem) + (syntheticBold ? 1 : 0);
    if (!syntheticBold && os2)
        tm.tmWeight = os2->usWeightClass;
    else if (syntheticBold)
        tm.tmWeight = FW_BOLD;
    uint8_t family = Family(os2, post);
    tm.tmPitchAndFamily = family | TMPF_TRUETYPE | TMPF_VECTOR | (family == FF_MODERN ? 0 : TMPF_FIXED_PITCH);

    underlineThickness = std::max(1, post ? Scale(post->underlineThickness, size, upem) : size / 14);
    underlinePosition = post ? std::max(1, -Scale(post->underlinePosition, size, upem)) : std::max(1, size / 10);
    strikeOutThickness = std::max(1, os2 ? Scale(os2->yStrikeoutSize, size, upem) : underlineThickness);
    strikeOutPosition = os2 ? Scale(os2->yStrikeoutPosition, size, upem) : tm.tmAscent / 3;

    cairo_matrix_t fontMatrix, identity;
    cairo_matrix_init_scale(&fontMatrix, size, size);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = cairo_font_options_create();
    // Integer advances; grey antialiasing, since a monochrome load runs other hinting and so other
    // widths; the hint style is pinned so that no outside default applies.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_subpixel_order(options, CAIRO_SUBPIXEL_ORDER_DEFAULT);
    scaledFont = cairo_scaled_font_create(face, &fontMatrix, &identity, options);
    cairo_font_options_destroy(options);

    FT_Face sized = cairo_ft_scaled_font_lock_face(scaledFont);
    for (int c = 0; c < 256; ++c) {
        char32_t u = c < 0x20 ? char32_t(c) : Cp1252ToUnicode(uint8_t(c));
        glyph[c] = (sized && (u != 0 || c == 0)) ? FT_Get_Char_Index(sized, u) : 0;
    }
    cairo_ft_scaled_font_unlock_face(scaledFont);
    for (int c = 0; c < 256; ++c) {
        // The five bytes the set leaves undefined show nothing and take no room (one of them marks
        // a kept character reference, platform/charset.h).
        if (c >= 0x20 && Cp1252ToUnicode(uint8_t(c)) == 0) {
            advance[c] = 0;
            continue;
        }
        cairo_glyph_t g = { glyph[c], 0, 0 };
        cairo_text_extents_t e;
        cairo_scaled_font_glyph_extents(scaledFont, &g, 1, &e);
        advance[c] = int(e.x_advance + (e.x_advance >= 0 ? 0.5 : -0.5));
    }
}

TFontFace::TFontFace(const TFontFace& other)
    : logFont(other.logFont), metrics(other.metrics), pixelSize(other.pixelSize),
      underlinePosition(other.underlinePosition), underlineThickness(other.underlineThickness),
      strikeOutPosition(other.strikeOutPosition), strikeOutThickness(other.strikeOutThickness),
      family(other.family), file(other.file), syntheticBold(other.syntheticBold),
      syntheticItalic(other.syntheticItalic),
      scaledFont(other.scaledFont ? cairo_scaled_font_reference(other.scaledFont) : nullptr)
{
    std::copy(std::begin(other.glyph), std::end(other.glyph), glyph);
    std::copy(std::begin(other.advance), std::end(other.advance), advance);
}

TFontFace::~TFontFace()
{
    if (scaledFont)
        cairo_scaled_font_destroy(scaledFont);
}

TFont::TFont(const LOGFONT& logFont) : face_(MakeFace(logFont)) { }

TFont::TFont(std::string_view face, int height, int weight, bool italic, bool underline, bool strikeOut)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strikeOut;
    lf.SetFaceName(face);
    face_ = MakeFace(lf);
}

const LOGFONT& TFont::GetLogFont() const { return face_->logFont; }

const TEXTMETRIC& TFont::GetTextMetrics() const { return face_->metrics; }

int TFont::GetCharWidth(uint8_t c) const { return face_->advance[c]; }

int TFont::GetTextWidth(std::string_view text) const
{
    int width = 0;
    for (char c : text)
        width += face_->advance[uint8_t(c)];
    return width;
}

std::string TFont::GetFileFamily() const { return face_->family; }

std::string TFont::GetFilePath() const { return face_->file; }

bool TFont::IsSyntheticBold() const { return face_->syntheticBold; }

bool TFont::IsSyntheticItalic() const { return face_->syntheticItalic; }

void ReleaseFontConfig()
{
    FcFini();
}
