#include "words/games/common/meaningtext.h"

#include "platform/strutil.h"

std::string MeaningText(std::string_view explain)
{
    std::string text(explain);
    str::Trim(text, std::string_view("# \t\r\n"));
    // '#' is ASCII and never a trail byte of GBK, so a byte-wise replace is safe here.
    str::Replace(text, "#", "；");
    return text;
}
