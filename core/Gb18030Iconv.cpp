#include "core/Gb18030.h"

#include "core/Errors.h"

#include <cerrno>
#include <iconv.h>

// The Linux side: the C library's iconv.
namespace quillbox::gb18030 {
namespace {

class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw Error(QStringLiteral("The text converter from %1 to %2 is not available")
                            .arg(QLatin1StringView(from), QLatin1StringView(to)));
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts all of input; on an invalid sequence calls onInvalid(out) and skips one byte.
    template <typename OnInvalid>
    QByteArray convert(QByteArrayView input, OnInvalid onInvalid) const {
        QByteArray out;
        out.reserve(input.size() * 2 + 8);
        char* in = const_cast<char*>(input.data());
        size_t inLeft = static_cast<size_t>(input.size());
        char buffer[1024];
        while (inLeft > 0) {
            char* dst = buffer;
            size_t dstLeft = sizeof buffer;
            const size_t rc = iconv(cd_, &in, &inLeft, &dst, &dstLeft);
            out.append(buffer, dst - buffer);
            if (rc != static_cast<size_t>(-1))
                continue;
            if (errno == E2BIG)
                continue;
            // EILSEQ or EINVAL (a sequence cut off at the end): skip the offending byte.
            onInvalid(out);
            ++in;
            --inLeft;
        }
        return out;
    }

private:
    iconv_t cd_;
};

} // namespace

QByteArray encode(QStringView text) {
    const Converter converter("GB18030", "UTF-8");
    // Unpaired surrogates are the only text without a GB18030 form; toUtf8 already
    // replaces them, so nothing is dropped here.
    return converter.convert(text.toUtf8(), [](QByteArray& out) { out.append('?'); });
}

QString decode(QByteArrayView bytes) {
    const Converter converter("UTF-8", "GB18030");
    return QString::fromUtf8(
        converter.convert(bytes, [](QByteArray& out) { out.append("\xEF\xBF\xBD"); }));
}

} // namespace quillbox::gb18030
