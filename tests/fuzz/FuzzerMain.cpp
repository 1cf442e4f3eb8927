// The libFuzzer entry of one target, chosen by QUILLBOX_FUZZ_TARGET (its index in kTargets).
#include "tests/fuzz/FuzzTargets.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& target = quillbox::fuzz::kTargets[QUILLBOX_FUZZ_TARGET];
    target.run(QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
