// The splash picture of start-up, named in "bmp.ini" (section "Splash Screen": "Time" in
// milliseconds and "File", relative names beside the program).
#pragma once

#include <optional>
#include <string>

struct TSplash {
    int time_ms = 0;  // how long it stays; the frame waits this long before it appears
    std::string file; // a picture that loads
};

// The splash to show: none when "Time" is 0 or negative, "File" is empty, or the file does not
// load as a picture.
std::optional<TSplash> ReadSplash();
