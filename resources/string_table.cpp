/*
 * Finds a program text by its number in a table fixed at compile time. LoadString searches the
 * table by halving and hands any number it doesn't find to CommandHint, so texts and command hints
 * share one range of numbers. Where both have a number, the table wins. The search relies on the
 * entries being in ascending order, and nothing checks this when an entry is added.
 */
#include "resources/string_table.h"

#include "resources/command_hints.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace {

// The view points at a string literal, which lives as long as the program, so entries need no
// cleanup. Texts with %s are patterns that the caller must fill in: 62 takes one name, 68 takes
// the old name and then the new one.
struct TStringEntry {
    int id;
    std::string_view text;
};

// Sorted by number.
constexpr TStringEntry table[] = {
    { 1, "Zoredadadozu Curvanta" },
    { 5, "Text, 12 point" },
    { 6, "Text, 9 point" },
    { 7, "Text, 10 point" },
    { 8, "Text, 14 point" },
    { 9, "Text, 18 point" },
    { 10, "Text, 20 point" },
    { 11, "Text, 24 point" },
    { 13, "Horizontal Rule" },
    { 14, "List" },
    { 15, "List Item" },
    { 16, "Form" },
    { 18, "Entire Web Page" },
    { 19, "List" },
    { 20, "List" },
    { 21, "List Item" },
    { 22, "List Item" },
    { 23, "Text" },
    { 24, "Indented text" },
    { 25, "Preformated Block" },
    { 26, "Address Block" },
    { 27, "Raw Text Block" },
    { 28, "Table" },
    { 30, "Table Datum" },
    { 33, "" },
    { 34, "Please select some text or an image to be\rused as a target or link." },
    { 35, "Please place cursor on an existing link or target to remove it." },
    { 37, " has changed. Save file before publishing?" },
    { 38, " has changed. Save file before closing?" },
    { 41, "Index.htm" },
    { 42, "Index.html" },
    { 43, "Entire document searched" },
    { 44, "Entire document searched" },
    { 45, "Entire document searched" },
    { 46, "Entire document spell checked" },
    { 47, "Entire document searched, but the search item was not found" },
    { 48, "Entire document searched, but the search item was not found" },
    { 49, "Entire document searched, but the search item was not found" },
    { 50, "Find field empty, no word to find" },
    { 52, "Find and replace fields have the same values" },
    { 53, "Checkbox" },
    { 54, "Radio button" },
    { 55, "Submit button" },
    { 56, "Reset button" },
    { 57, "Text field" },
    { 58, "Multiline text field" },
    { 59, "Hidden field" },
    { 60, "Password field" },
    { 62, "Are you sure you want to delete this element? (%s)" },
    { 63, "Delete the current element" },
    { 65, "Only one counter is allowed per page." },
    { 68, "The file name you have choosen \"%s\" contains a character not allowed by most internet "
          "servers.\r\rDo you wish to change the file name to \"%s\"?" },
    { 69, "The file name you have choosen \"%s\" contains characters not allowed by most internet "
          "servers.\r\rDo you wish to change the file name to \"%s\"?" },
    { 71, "Image" },
    { 72, "Layout" },
    { 77, "The image file name you have choosen \"%s\" contains a character not allowed by most internet "
          "servers.\r\rThe image file name should be changed to \"%s\"." },
    { 78, "The image file name you have choosen \"%s\" contains characters not allowed by most internet "
          "servers.\r\rThe image file name should be changed to \"%s\"." },
    { 79, "This background color change may not be visible through the background image." },
    { 80, "Background color warning" },
    { 82, "Image File Name Warning" },
    { 83, "One instance per doc allowed" },
    { 84, "Warning" },
    { 85, "The current document has not been saved.\rSave before launching browser?" },
    { 86, "Browser warning" },
    { 87, "The current document has not been saved.\rSave before launching text editor?" },
    { 88, "Text editor warning" },
    { 89, "Browser error" },
    { 90, "Text editor error" },
    { 91, "Not enough memory to launch browser." },
    { 92, "Path or file of browser not found." },
    { 93, "An unspecified error has occured.\rCannot launch browser." },
    { 95, "Not enough memory to launch test editor." },
    { 96, "Path or file of text editor not found." },
    { 97, "An unspecified error has occured.\rCannot launch text editor." },
    { 98, "A text editor has not been specified." },
    { 999, "Replace selected word with thesaurus entry?" },
};

}

// Returns a copy the caller owns. An entry whose text is empty, such as 33, counts as found and
// gives an empty string without asking CommandHint.
std::string LoadString(int id)
{
    // Gives the first entry whose number is not below id. For 12 that is entry 13, for 1000 the
    // end of the table. An entry out of order could be missed even though it is there.
    auto it = std::lower_bound(std::begin(table), std::end(table), id,
                               [](const TStringEntry& e, int n) { return e.id < n; });
    // The end has to be tested first, because there is no entry to read there. The second test
    // catches gaps: 12 lands on 13, differs, and goes to the hints.
    if (it == std::end(table) || it->id != id)
        return std::string(CommandHint(id));
    return std::string(it->text);
}
