/*
 * Decides which dictionary language to use and converts words between the page's Windows-1252 and
 * the dictionary's encoding. ChooseDictionaryLanguage tries the setting, then the desktop's
 * locale, then falls back to en_US. TDictionaryText sorts the encoding into UTF-8, Latin-1 or
 * plain ASCII once, and both conversions follow that choice, giving no value rather than an
 * altered word when a character does not fit.
 */
#include "outside/spell_dictionaries.h"

#include <cstdlib>

#include "platform/charset.h"
#include "platform/folders.h"

std::vector<std::string> DictionaryFolders()
{
    return {VexuHome() + "dictionaries/", "/usr/share/hunspell/", "/usr/share/myspell/", "/usr/share/mythes/"};
}

namespace {

// The language part of a locale name: "de_DE.UTF-8@euro" gives "de_DE"; "C" and "POSIX" none.
std::string LocaleLanguage(std::string_view locale)
{
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale == "C" || locale == "POSIX")
        return {};
    return std::string(locale);
}

std::string DesktopLanguage()
{
    // The first variable that is set and not empty decides, even when it names no language:
    // LC_ALL=C with LANG=de_DE gives an empty result.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return LocaleLanguage(value);
    }
    return {};
}

bool IsAscii(std::string_view word)
{
    for (char c : word) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

std::string ChooseDictionaryLanguage(std::string_view setting,
                                     const std::function<bool(const std::string&)>& available)
{
    for (const std::string& language : {std::string(setting), DesktopLanguage()}) {
        if (!language.empty() && available(language))
            return language;
    }
    // This last choice is not tested with available, so the caller may still find no dictionary
    // for it.
    return "en_US";
}

TDictionaryText::TDictionaryText(std::string_view encoding)
{
    // An encoding not listed falls to Ascii, so its dictionary still serves words made of bytes
    // below 0x80 and refuses the rest.
    const std::string name = ToUpperAscii(encoding);
    if (name == "UTF-8" || name == "UTF8")
        kind_ = Kind::Utf8;
    else if (name == "ISO8859-1" || name == "ISO-8859-1" || name == "LATIN1")
        kind_ = Kind::Latin1;
    else
        kind_ = Kind::Ascii;
}

std::optional<std::string> TDictionaryText::FromPage(std::string_view word) const
{
    switch (kind_) {
    case Kind::Utf8:
        // Every defined byte has a code point; the five undefined ones cannot be spelt.
        for (char c : word) {
            // 0 marks an undefined byte but is also the true code point of a NUL, hence the test
            // of c.
            if (c != 0 && Cp1252ToUnicode(uint8_t(c)) == 0)
                return std::nullopt;
        }
        return Cp1252ToUtf8(word);
    case Kind::Latin1: {
        std::string out;
        for (char c : word) {
            const char32_t cp = Cp1252ToUnicode(uint8_t(c));
            // é is 0xE9 in both sets and passes; the curly apostrophe 0x92 is U+2019, above 0xFF,
            // and is refused.
            if (cp > 0xFF || (cp == 0 && c != 0))
                return std::nullopt;
            out += char(cp);
        }
        return out;
    }
    case Kind::Ascii:
        break;
    }
    return IsAscii(word) ? std::optional<std::string>(word) : std::nullopt;
}

std::optional<std::string> TDictionaryText::ToPage(std::string_view word) const
{
    switch (kind_) {
    case Kind::Utf8: {
        // A character without a byte comes back as a kept reference, and malformed UTF-8 as other
        // characters, so the mark and the way back show whether the word held.
        std::string out = Utf8ToCp1252(word);
        if (out.find(KeptReferenceMark) != std::string::npos || Cp1252ToUtf8(out) != word)
            return std::nullopt;
        return out;
    }
    case Kind::Latin1: {
        std::string out;
        for (char c : word) {
            // A Latin-1 byte is its own code point. Going through uint8_t keeps a signed char 0xE9
            // from widening to 0xFFFFFFE9.
            const int byte = UnicodeToCp1252(char32_t(uint8_t(c)));
            if (byte < 0)
                return std::nullopt;
            out += char(byte);
        }
        return out;
    }
    case Kind::Ascii:
        break;
    }
    return IsAscii(word) ? std::optional<std::string>(word) : std::nullopt;
}
