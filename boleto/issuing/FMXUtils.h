// String routines of the boleto-registration client: hexadecimal codes of characters, the
// turning of JSON "\u" escapes back into characters (only codes up to FF come out as themselves),
// quote stripping, and accents removed down to plain ASCII.
#pragma once
#include <string>

#include "platform/base/Classes.h"

namespace vorna {

class TFMXUtils : public TObject {
    VORNA_CLASS(TFMXUtils, TObject)
public:
    // The code of each character in upper-case hexadecimal, at least two digits each.
    static std::string StringToHex(const std::string& S);
    // Two digits at a time, each pair one character of that code; the result without its first
    // character, at most 100 characters. A pair that is not hexadecimal raises EConvertError.
    static std::string HexToString(const std::string& H);
    // Every "\u" escape replaced by HexToString of its four digits, all occurrences of an escape
    // at once; an escape without four hexadecimal digits raises EConvertError.
    static std::string ReplaceHexToString(const std::string& H);
    // Without its double quotes.
    static std::string ReplaceCommaText(const std::string& ALista);
    // Accented letters without their accents; any other character outside ASCII becomes "?".
    static std::string RemoveAcento(const std::string& AInputString);
};

}  // namespace vorna
