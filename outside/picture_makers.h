// The heading maker and the button maker: outside libraries with dialogs of their own that make a
// heading or button picture and keep companion files beside it. The program makes only these two
// calls. Until the application installs the makers (SetPictureMakers), both answer 0, as when the
// user cancels: that is the stand-in the tests replace with their own.
#pragma once

#include <string>

// Makes a new heading picture from the current one. path holds the current picture's full path,
// text its ALT text; both numbers are 0. Non-zero when a picture was made: path then holds the new
// picture's path (the file exists) and text the new text.
int UtilInsertHeading(std::string& path, std::string& text, int style, int options);
// Makes a new button picture in folder. name holds the current picture's file name and extension,
// text its ALT text; style is 2. Non-zero when a picture was made: name then holds the new
// picture's file name (the file exists in folder) and text the new text.
int UtilInsertHotButton(std::string& name, std::string& text, const std::string& folder, int style);

// What the two calls run.
class TPictureMakers {
public:
    virtual ~TPictureMakers() = default;
    virtual int InsertHeading(std::string& path, std::string& text, int style, int options) = 0;
    virtual int InsertHotButton(std::string& name, std::string& text, const std::string& folder, int style) = 0;
};

// Installs the makers (not owned); nullptr goes back to the ones that answer 0.
void SetPictureMakers(TPictureMakers* makers);
