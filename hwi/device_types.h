// The four keyboard variants and what the program derives from each.
//
// DeviceType is an int: 1..4 name a variant, 0 means no keyboard was found.
// Every variant-dependent choice goes through device_type_info(), which sends
// every value other than 2, 3 and 4 (0 and 1 included, and anything out of
// range) to the 93TK(TCLR)Ble row.
#pragma once

#include <array>
#include <string_view>

namespace zd30 {

struct DeviceTypeInfo {
    int device_type;                   // 1..4
    std::string_view product_id;       // USB product id as the interface path writes it
    std::string_view variant_name;     // shown in titles, stored in profiles
    std::string_view firmware_prefix;  // a firmware file name must start with it
};

inline constexpr std::string_view kKeyboardVendorId = "0483";

// In product-id matching order.
inline constexpr std::array<DeviceTypeInfo, 4> kDeviceTypes{{
    {1, "5032", "93TK(TCLR)Ble", "93TK(TCLR)BLe_"},
    {2, "5132", "93TK(S)Ble", "93TK(S)BLe_"},
    {3, "5232", "93TK(S)", "93TK(S)_"},
    {4, "5332", "93TK(TCLR)", "93TK(TCLR)_"},
}};

// The row for a DeviceType; values other than 2, 3, 4 give the variant-1 row.
constexpr const DeviceTypeInfo& device_type_info(int device_type) {
    for (const auto& row : kDeviceTypes)
        if (row.device_type == device_type) return row;
    return kDeviceTypes[0];
}

// Variant name for a DeviceType ("93TK(TCLR)Ble" for 0, 1 and unknown values).
constexpr std::string_view variant_name(int device_type) {
    return device_type_info(device_type).variant_name;
}

// Firmware file name prefix for a DeviceType (variant-1 prefix for 0, 1, unknown).
constexpr std::string_view firmware_prefix(int device_type) {
    return device_type_info(device_type).firmware_prefix;
}

// USB product id text for a DeviceType (variant-1 id for 0, 1, unknown).
constexpr std::string_view product_id_text(int device_type) {
    return device_type_info(device_type).product_id;
}

// DeviceType (1..4) of a product id text such as "5232", or 0 if it is none of the four.
constexpr int device_type_of_product_id(std::string_view product_id) {
    for (const auto& row : kDeviceTypes)
        if (row.product_id == product_id) return row.device_type;
    return 0;
}

}  // namespace zd30
