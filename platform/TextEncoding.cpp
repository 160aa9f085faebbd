#include "platform/TextEncoding.h"

#include <cerrno>
#include <iconv.h>

namespace platform {

namespace {

std::optional<std::string> Convert(std::string_view text, const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;

    std::string out;
    // Each of the two encodings takes at most twice the bytes of the other for a character; the
    // buffer still grows should a conversion need more.
    out.resize(text.size() * 2 + 16);
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    std::size_t done = 0;
    bool ok = true;
    while (inLeft > 0) {
        char* outAt = out.data() + done;
        std::size_t outLeft = out.size() - done;
        const std::size_t result = iconv(cd, &in, &inLeft, &outAt, &outLeft);
        done = out.size() - outLeft;
        if (result == static_cast<std::size_t>(-1)) {
            if (errno == E2BIG) {
                out.resize(out.size() * 2);
                continue;
            }
            ok = false; // EILSEQ or EINVAL: a character without a form, or a cut sequence
            break;
        }
        // iconv counts characters that it replaced by a stand-in of its own choosing.
        if (result != 0) ok = false;
    }
    iconv_close(cd);
    if (!ok) return std::nullopt;
    out.resize(done);
    return out;
}

} // namespace

std::optional<std::string> ConvertToMacJapanese(std::string_view utf8) {
    return Convert(utf8, "CP932", "UTF-8");
}

std::optional<std::string> ConvertFromMacJapanese(std::string_view macJapanese) {
    return Convert(macJapanese, "UTF-8", "CP932");
}

} // namespace platform
