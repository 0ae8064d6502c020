// Plain text from text taken out of HTML or XML markup: a fixed set of
// character references and the address escape of a blank are replaced, one
// after the other, and blanks are trimmed from both ends. Numeric
// references are not turned into characters: "&#65;" becomes "#65;".
#pragma once

#include <string>

namespace mHTML {

void DecodeHTMLEntities(std::string &sText);

} // namespace mHTML
