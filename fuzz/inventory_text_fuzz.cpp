// libFuzzer target for the stored inventory's reader: any text must be salvaged or refused without a
// crash, and what it keeps must write a text that reads back whole (nothing more dropped) and writes
// the same again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "progression/inventory_json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<rr::Inventory> inventory = rr::InventoryJson::Read(text);
    if (!inventory) return 0;
    const std::string written = rr::InventoryJson::Write(*inventory);
    std::vector<std::string> dropped;
    const std::optional<rr::Inventory> again = rr::InventoryJson::Read(written, nullptr, &dropped);
    if (!again || !dropped.empty() || rr::InventoryJson::Write(*again) != written) std::abort();
    return 0;
}
