// libFuzzer entry point: every recogniser takes any bytes and answers a code of its tables or 0.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "reader/recognizers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view s(reinterpret_cast<const char*>(data), size);
    int t = RecognizeTag(s);
    if (t != 0 && !(t > 1000 && t <= 1071) && !(t > 2000 && t <= 2071))
        std::abort();
    int a = AttributeCode(s);
    if (a < 0 || a > 55)
        std::abort();
    RecognizeEntity(s);
    AlignmentCode(s);
    ListStyleCode(s);
    TableTypeCode(s);
    TableRendererCode(s);
    FormMethodCode(s);
    InputTypeCode(s);
    LineBreakClearCode(s);
    FontSizeCode(s, 0);
    return 0;
}
