// The whole open and save of a page, as one run of the editor makes it: read the file into the
// page, lay it out for a window, paint the window once and save the page to another file. It is
// timed from outside, side by side with another program on the same page (bench/open_save.sh).
//   open_save make PAGE MEGABYTES   writes the benchmark page of at least that size
//   open_save PAGE OUT              opens PAGE and saves it as OUT, headless
#include <charconv>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "bench/bench_page.h"
#include "platform/file_document.h"
#include "platform/message_box.h"
#include "platform/path.h"
#include "view/program_state.h"
#include "view/window_view.h"

namespace {

// The window the page first shows in.
constexpr TSize Window = {1024, 768};

int MakePageFile(const char* path, const char* megabytes)
{
    int size = 0;
    const char* end = megabytes + std::strlen(megabytes);
    if (std::from_chars(megabytes, end, size).ptr != end || size < 1 || size > 512) {
        std::cerr << "open_save: the size is 1 to 512 megabytes\n";
        return 2;
    }
    std::ofstream out(path, std::ios::binary);
    out << MakeBenchPage(size_t(size) << 20);
    out.close();
    if (!out) {
        std::cerr << "open_save: cannot write " << path << '\n';
        return 1;
    }
    return 0;
}

int OpenAndSave(const std::string& in, const std::string& out)
{
    TProgramState state;
    TFileDocument document(in);
    zarnWindowView view(document);
    view.Create(); // reads the page
    view.SetClientSize(Window); // the first layout
    view.UpdateWindow(); // the first paint, into the window's own buffer as on screen
    document.SetDocPath(out);
    if (view.SaveDocument() != IDYES) {
        std::cerr << "open_save: cannot write " << out << '\n';
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "make") == 0)
        return MakePageFile(argv[2], argv[3]);
    if (argc != 3) {
        std::cerr << "usage: open_save make PAGE MEGABYTES | open_save PAGE OUT\n";
        return 2;
    }
    return OpenAndSave(MakeAbsolute(argv[1]), MakeAbsolute(argv[2]));
}
