// libFuzzer target for the binary object reader with the ads settings' schema: any input must be
// refused or read without a crash, a hang or a large allocation, and what is read must write and read
// back the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ads/ads_manager_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto settings = rr::AdsManagerSettings::FromBytes(bytes);
    if (!settings) return 0;
    const auto again = rr::AdsManagerSettings::FromBytes(rr::AdsManagerSettings::ToBytes(*settings));
    if (!again || !(*again == *settings)) std::abort();
    return 0;
}
