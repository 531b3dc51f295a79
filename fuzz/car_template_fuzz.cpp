// libFuzzer target for the car template reader: any JSON must be read or refused without a crash,
// a hang or a large allocation.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/serial/json.h"
#include "vehicle/car_template_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<platform::Json> json =
        platform::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!json) return 0;
    std::string error;
    (void)rr::ReadCarTemplate(*json, "Fuzz", &error);
    return 0;
}
