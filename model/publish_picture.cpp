#include "model/publish_picture.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "model/my_image.h"
#include "model/url.h"
#include "platform/charset.h"
#include "platform/file.h"
#include "platform/path.h"
#include "settings/app_data.h"

namespace {

// How many "name_N" candidates are tried before publishing gives up.
constexpr int kMaxCandidates = 1000;

bool SameBytes(const std::string& a, const std::string& b)
{
    std::string bytes_a, bytes_b;
    return ReadFileBytes(a, bytes_a) && ReadFileBytes(b, bytes_b) && bytes_a == bytes_b;
}

// Whether anything at all has the name: a file, a folder, or a link, even one to nothing (a copy
// would be written through it to wherever it points).
bool Taken(const std::string& path)
{
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found;
}

// A target path is usable when nothing is there or a file there already holds the source's bytes.
bool Usable(const std::string& target, const std::string& source)
{
    return !Taken(target) || SameBytes(target, source);
}

std::string Candidate(const std::string& folder, const std::string& name, int n, const std::string& ext)
{
    return folder + (n == 0 ? name : name + "_" + std::to_string(n)) + ext;
}

// Copies the picture (and its companion when there is one) under the first name whose files are
// usable; answers the picture's new path, or an empty text when nothing was copied.
std::string CopyBeside(const std::string& picture, const std::string& folder, bool with_companion)
{
    const TPathParts parts = SplitPath(picture);
    const std::string companion = parts.folder + parts.name + ".eff";
    const bool has_companion = with_companion && FileExists(companion);
    for (int n = 0; n < kMaxCandidates; ++n) {
        const std::string target = Candidate(folder, parts.name, n, parts.ext);
        const std::string target_companion = Candidate(folder, parts.name, n, ".eff");
        if (!Usable(target, picture) || (has_companion && !Usable(target_companion, companion)))
            continue;
        // What is there already holds the same bytes and is not written again.
        if (has_companion && !Taken(target_companion))
            CopyFileSafe(companion, target_companion); // a companion that fails to copy is not reported
        return Taken(target) || CopyFileSafe(picture, target) ? target : std::string();
    }
    return {};
}

// Writes the picture as a GIF named name in folder, or under a free name beside a different file
// of that name; answers the GIF's path, or an empty text when it was not written.
std::string ConvertBeside(CMyImage& image, const std::string& folder, const std::string& name)
{
    const std::string target = Candidate(folder, name, 0, ".gif");
    if (!Taken(target))
        return image.SaveAsGif(target) ? target : std::string();
    for (int n = 1; n < kMaxCandidates; ++n) {
        const std::string candidate = Candidate(folder, name, n, ".gif");
        if (Taken(candidate))
            continue;
        if (!image.SaveAsGif(candidate))
            return {};
        // The same picture converted before: keep that file.
        if (SameBytes(candidate, target)) {
            std::remove(candidate.c_str());
            return target;
        }
        return candidate;
    }
    return {};
}

} // namespace

void PublishPicture(TURL& link, std::string_view page_path, TPageView* view, bool with_companion)
{
    const std::string picture = link.GetPath();
    const std::string folder = PathFolder(page_path);
    if (picture.empty() || folder.empty() || !link.GetScheme().empty() || !link.GetHost().empty()
        || !IsAbsolutePath(picture) || !CMyImage::IsPictureFile(picture))
        return;
    const TPathParts parts = SplitPath(picture);
    std::string published;
    if (AppData.GetInt(AppKey::ConvertImageFiles) && !EqualsNoCase(parts.ext, ".jpg")
        && !EqualsNoCase(parts.ext, ".gif")) {
        CMyImage image(view, ImageMode::Plain);
        if (image.Load(picture))
            published = ConvertBeside(image, folder, parts.name);
    } else if (!SamePath(picture, Candidate(folder, parts.name, 0, parts.ext))) {
        published = CopyBeside(picture, folder, with_companion);
    }
    if (!published.empty())
        link.SetPath(published);
}
