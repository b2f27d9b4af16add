// Copying a page's picture into the folder of the page being saved, or converting it into a GIF
// there, so the saved page and its pictures travel together. Used for images, picture rules, list
// bullets and the page's background picture.
//
// Only a local file (absolute path, no scheme or host) that decodes as a picture is copied; a file
// is never copied onto itself; a different file of the same name in the page's folder (or a folder
// or link of that name) is never overwritten: the copy takes a free name ("name_1.gif", ...) and
// the link follows it. When a copy or conversion fails, the link keeps naming the file that exists.
#pragma once

#include <string_view>

class TPageView;
class TURL;

// Publishes the picture that link names beside the page page_path (the page's file, or its folder
// ending in "/") and points link at the result. With the "Convert Image Files" setting on, a
// picture whose extension is neither ".jpg" nor ".gif" (any case) is converted into a ".gif" of
// the same name, loaded on view (the conversion needs a view); else the file is copied, together
// with its companion file of the same name and the extension ".eff" when with_companion is set
// (the heading and button makers keep one beside their pictures).
void PublishPicture(TURL& link, std::string_view page_path, TPageView* view, bool with_companion);
