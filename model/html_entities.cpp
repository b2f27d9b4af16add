/*
 * Converts between Latin-1 bytes and entity references through one array indexed by byte - 192. A
 * byte finds its name directly and a name finds its byte by a linear search, so the position of an
 * entry is its meaning and the order must stay.
 */
#include "model/html_entities.h"

namespace {

// Names of 192..255, index byte - 192; 215 and 247 have none.
constexpr std::string_view names[64] = {
    "Agrave", "Aacute", "Acirc", "Atilde", "Auml", "Aring", "AElig", "Ccedil",
    "Egrave", "Eacute", "Ecirc", "Euml", "Igrave", "Iacute", "Icirc", "Iuml",
    "ETH", "Ntilde", "Ograve", "Oacute", "Ocirc", "Otilde", "Ouml", "",
    "Oslash", "Ugrave", "Uacute", "Ucirc", "Uuml", "Yacute", "THORN", "szlig",
    "agrave", "aacute", "acirc", "atilde", "auml", "aring", "aelig", "ccedil",
    "egrave", "eacute", "ecirc", "euml", "igrave", "iacute", "icirc", "iuml",
    "eth", "ntilde", "ograve", "oacute", "ocirc", "otilde", "ouml", "",
    "oslash", "ugrave", "uacute", "ucirc", "uuml", "yacute", "thorn", "yuml",
};

}

std::string_view Latin1EntityName(uint8_t byte)
{
    return byte >= 192 ? names[byte - 192] : std::string_view();
}

std::string Latin1EntityReference(uint8_t byte)
{
    if (byte < 161)
        return {};
    std::string_view name = Latin1EntityName(byte);
    // Reached by 161 to 191 and the two unnamed bytes: 169 gives "&#169;".
    if (name.empty())
        return "&#" + std::to_string(byte) + ";";
    return "&" + std::string(name) + ";";
}

uint8_t Latin1EntityByte(std::string_view name)
{
    for (int i = 0; i < 64; ++i) {
        // Without the first test an empty name would match the unnamed slot of 215.
        if (!names[i].empty() && names[i] == name)
            return uint8_t(192 + i);
    }
    return 0;
}
