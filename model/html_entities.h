// The Latin-1 character references of the program's HTML: the one table that the writers escape
// with and the reader recognises.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The HTML 2.0 entity name of a byte from 192 to 255 ("Agrave", "eacute", "yuml"), without "&" and
// ";"; empty for every other byte and for 215 and 247, which have numeric references only.
std::string_view Latin1EntityName(uint8_t byte);
// The reference the writers give a byte from 161 to 255: "&name;" where the byte has a name,
// else "&#n;". Empty for bytes below 161.
std::string Latin1EntityReference(uint8_t byte);
// The byte of an entity name of the table (case counts: "Eacute" is 201, "eacute" 233), or 0.
uint8_t Latin1EntityByte(std::string_view name);
