/*
 * Checks how the keyboard is found: reading a variant from a Windows-form interface path, the
 * per-variant tables, and discovery through two backends. DiscoveryTrees writes one device list
 * both as a fake sysfs tree, read by HidrawBackend, and as a directory of .path files, read by
 * SocketDirBackend, and requires the same type from each. The DeviceObject tests drive CZD30HWI
 * over the fakes in fake_hid.h to pin down when it lists and opens interfaces and what an unopened
 * object refuses.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fake_hid.h"
#include "hwi/CZD30HWI.h"
#include "hwi/device_identity.h"
#include "hwi/device_types.h"
#include "hwi/hid_hidraw.h"
#include "hwi/hid_socket_dir.h"

namespace fs = std::filesystem;
using namespace zd30;
using namespace zd30::test;

namespace {

// Only the id part varies between cases; the instance and class parts are fixed.
std::wstring path(const std::wstring& ids) {
    return L"\\\\?\\hid#" + ids + L"#7&1a2b3c4d&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}";
}

// A nonzero type needs vendor 0483, one of four product ids and interface mi_01, all in lower
// case. The first vid_ and pid_ found count, so the last case reads product 5232 and gives 3
// despite the later pid_5032.
TEST(KeyboardIdentity, TellsTheConfigurationInterfaceAndItsVariant) {
    const struct {
        std::wstring path;
        int type;
    } cases[] = {
        {path(L"vid_0483&pid_5032&mi_01"), 1},
        {path(L"vid_0483&pid_5132&mi_01"), 2},
        {path(L"vid_0483&pid_5232&mi_01"), 3},
        {path(L"vid_0483&pid_5332&mi_01"), 4},
        {path(L"vid_0483&pid_5432&mi_01"), 0},  // unknown product
        {path(L"vid_0484&pid_5032&mi_01"), 0},  // wrong vendor
        {path(L"vid_0483&pid_5032&mi_00"), 0},  // another interface
        {path(L"vid_0483&pid_5032"), 0},        // no interface number
        {path(L"VID_0483&pid_5032&mi_01"), 0},  // capital letters do not match
        {path(L"vid_0483&PID_5032&mi_01"), 0},
        {path(L"vid_0483&pid_5032&MI_01"), 0},
        {L"mi_01vid_0483&pid_5032", 0},  // "mi_01" at position 0
        {L"x#vid_0483&pid_5032&mi_01", 1},
        {L"x#vid_0483&pid_50", 0},                            // id cut short
        {L"x#vid_0483&pid_5232&mi_01&vid_9999&pid_5032", 3},  // first occurrences count
    };
    for (const auto& c : cases)
        EXPECT_EQ(keyboard_type_of_path(c.path), c.type)
            << std::string(c.path.begin(), c.path.end());
}

// Types 2, 3 and 4 each have their own name, firmware prefix and product id text, and 0, 1, 5 and
// -1 all get type 1's.
TEST(DeviceTypes, EveryValueOtherThanTwoThreeFourTakesTheFirstVariant) {
    const struct {
        int type;
        const char* name;
        const char* prefix;
        const char* product_id;
    } cases[] = {
        {.type = 0, .name = "93TK(TCLR)Ble", .prefix = "93TK(TCLR)BLe_", .product_id = "5032"},
        {.type = 1, .name = "93TK(TCLR)Ble", .prefix = "93TK(TCLR)BLe_", .product_id = "5032"},
        {.type = 2, .name = "93TK(S)Ble", .prefix = "93TK(S)BLe_", .product_id = "5132"},
        {.type = 3, .name = "93TK(S)", .prefix = "93TK(S)_", .product_id = "5232"},
        {.type = 4, .name = "93TK(TCLR)", .prefix = "93TK(TCLR)_", .product_id = "5332"},
        {.type = 5, .name = "93TK(TCLR)Ble", .prefix = "93TK(TCLR)BLe_", .product_id = "5032"},
        {.type = -1, .name = "93TK(TCLR)Ble", .prefix = "93TK(TCLR)BLe_", .product_id = "5032"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(variant_name(c.type), c.name) << c.type;
        EXPECT_EQ(firmware_prefix(c.type), c.prefix) << c.type;
        EXPECT_EQ(product_id_text(c.type), c.product_id) << c.type;
    }
}

TEST(DeviceTypes, AProductIdGivesItsVariantAndAnyOtherNone) {
    EXPECT_EQ(device_type_of_product_id("5232"), 3);
    EXPECT_EQ(device_type_of_product_id("5233"), 0);
}

// The same devices, once as a fake sysfs tree and once as a socket directory.
struct Device {
    unsigned bus, vendor, product;
    int interface_number;  // -1: not a USB interface
};

class DiscoveryTrees : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side apart. remove_all clears
        // whatever an earlier run with the same id left.
        root_ = fs::temp_directory_path() / ("hwi-discovery-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "sock");
    }
    void TearDown() override { fs::remove_all(root_); }

    // The hidraw tree is written first and then listed. Each interface found becomes one .path
    // file holding its path and a trailing space and newline, so both backends see the same paths
    // in the same order.
    void build(const std::vector<Device>& devices) {
        for (std::size_t i = 0; i < devices.size(); ++i) add_hidraw(i, devices[i]);
        // The socket directory lists by stem; stems sort like the hidraw numbers.
        HidrawBackend hidraw(root_.string());
        std::size_t i = 0;
        for (const auto& iface : hidraw.enumerate()) {
            // Stems start at 10 so they stay two digits and sort as text in numeric order;
            // starting at 0, dev10 would sort before dev2.
            std::ofstream(root_ / "sock" / ("dev" + std::to_string(10 + i++) + ".path"))
                << std::string(iface.path.begin(), iface.path.end()) << " \n";
        }
    }

    void add_hidraw(std::size_t index, const Device& d) {
        char hid[64];
        // Each field is four hex digits, and the instance is one above the index: bus 3, vendor
        // 0x0483, product 0x5032 at index 0 gives 0003:0483:5032.0001.
        std::snprintf(hid, sizeof hid, "%04X:%04X:%04X.%04zX", d.bus, d.vendor, d.product,
                      index + 1);
        const fs::path usb_interface =
            root_ / "sys/devices/usb1" / ("1-1:1." + std::to_string(index));
        const fs::path hid_dir = usb_interface / hid;
        fs::create_directories(hid_dir);
        if (d.interface_number >= 0) {
            char number[16];
            std::snprintf(number, sizeof number, "%02x\n", d.interface_number);
            std::ofstream(usb_interface / "bInterfaceNumber") << number;
        }
        char uevent[128];
        std::snprintf(uevent, sizeof uevent,
                      "DRIVER=hid-generic\nHID_ID=%04X:%08X:%08X\nHID_NAME=x\n", d.bus, d.vendor,
                      d.product);
        std::ofstream(hid_dir / "uevent") << uevent;
        const fs::path node = root_ / "sys/class/hidraw" / ("hidraw" + std::to_string(index));
        fs::create_directories(node);
        // The relative link resolves inside the temporary root.
        fs::create_directory_symlink(fs::relative(hid_dir, node), node / "device");
    }

    fs::path root_;
};

// Only interface 1 of product 5232 counts, giving 3. With two keyboards the first listed, product
// 5332, gives 4. No interface number, vendor 0x0484 or no devices each give 0.
TEST_F(DiscoveryTrees, HidrawAndSocketDirectoryGiveTheSameAnswers) {
    const struct {
        std::vector<Device> devices;
        int type;
    } cases[] = {
        {.devices = {{.bus = 3, .vendor = 0x046d, .product = 0xc077, .interface_number = 0},
                     {.bus = 3, .vendor = 0x0483, .product = 0x5232, .interface_number = 0},
                     {.bus = 3, .vendor = 0x0483, .product = 0x5232, .interface_number = 1},
                     {.bus = 3, .vendor = 0x0483, .product = 0x5232, .interface_number = 2}},
         .type = 3},
        // Two keyboards: the first listed wins.
        {.devices = {{.bus = 3, .vendor = 0x0483, .product = 0x5332, .interface_number = 1},
                     {.bus = 3, .vendor = 0x0483, .product = 0x5032, .interface_number = 1}},
         .type = 4},
        // No USB interface number.
        {.devices = {{.bus = 5, .vendor = 0x0483, .product = 0x5032, .interface_number = -1}},
         .type = 0},
        {.devices = {{.bus = 3, .vendor = 0x0484, .product = 0x5132, .interface_number = 1}},
         .type = 0},
        {.devices = {}, .type = 0},
    };
    for (const auto& c : cases) {
        // SetUp and TearDown run once per test, so each case rebuilds the root itself.
        TearDown();
        SetUp();
        build(c.devices);
        auto hidraw = std::make_shared<HidrawBackend>(root_.string());
        auto socket_dir = std::make_shared<SocketDirBackend>((root_ / "sock").string());
        CZD30HWI via_hidraw(hidraw), via_socket(socket_dir);
        EXPECT_EQ(via_hidraw.DetectDeviceType(), c.type);
        EXPECT_EQ(via_socket.DetectDeviceType(), c.type);
        EXPECT_EQ(via_hidraw.DetectDevice(), c.type != 0);
        EXPECT_EQ(via_socket.DetectDevice(), c.type != 0);
    }
}

// Vendor and product appear as lowercase hex, the interface as mi_ with two digits, and the node
// name in the instance part. The node is taken under <root>/dev, not the sys tree.
TEST_F(DiscoveryTrees, HidrawPathsHaveTheWindowsForm) {
    build({{.bus = 3, .vendor = 0x0483, .product = 0x5032, .interface_number = 1}});
    const auto found = HidrawBackend(root_.string()).enumerate();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].path,
              L"\\\\?\\hid#vid_0483&pid_5032&mi_01#1&hidraw0&0&0000#{4d1e55b2-f16f-11cf-88cb-"
              L"001111000030}");
    EXPECT_EQ(found[0].node, (root_ / "dev/hidraw0").string());
}

// The first __createDev lists once, skips the mi_00 interface and opens kKeyboardPath, and a
// second call while open does neither again. After __closeDev, the next open lists again and the
// key image is gone: out, prefilled with 7s, reads back zeros.
TEST(DeviceObject, OpensOnceClosesAndScansAgain) {
    auto backend = std::make_shared<FakeBackend>(
        std::vector<std::wstring>{path(L"vid_0483&pid_5032&mi_00"), kKeyboardPath});
    CZD30HWI hwi(backend);
    EXPECT_EQ(hwi.opened_interface(), nullptr);
    ASSERT_TRUE(hwi.__createDev());
    EXPECT_TRUE(hwi.__createDev());
    EXPECT_EQ(backend->scans(), 1);
    ASSERT_EQ(backend->opened().size(), 1u);
    EXPECT_EQ(backend->opened()[0], kKeyboardPath);
    ASSERT_NE(hwi.opened_interface(), nullptr);
    EXPECT_EQ(hwi.opened_interface()->path, kKeyboardPath);
    EXPECT_FALSE(hwi.held_by_another_program());

    int array[8] = {0, 1, 4};
    ASSERT_TRUE(hwi.setKeyConfiguration(0, 1, array, 8));
    EXPECT_TRUE(hwi.__closeDev());
    ASSERT_TRUE(hwi.__createDev());
    EXPECT_EQ(backend->scans(), 2);
    int out[8] = {7, 7, 7};
    EXPECT_TRUE(hwi.getKeyConfiguration(0, 1, out, 8));
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 0) << "a reopened device starts with an empty image";
}

// With only an mi_00 interface listed the object never opens. Every exchange returns false, the
// text buffer stays as it was, and the hardware version is empty.
TEST(DeviceObject, NoKeyboardListedStaysClosedAndRefusesEveryExchange) {
    auto backend =
        std::make_shared<FakeBackend>(std::vector<std::wstring>{path(L"vid_0483&pid_5032&mi_00")});
    CZD30HWI hwi(backend);
    EXPECT_EQ(hwi.DetectDeviceType(), 0);
    EXPECT_FALSE(hwi.DetectDevice());
    EXPECT_FALSE(hwi.__createDev());
    EXPECT_TRUE(backend->opened().empty());
    int values[204] = {};
    wchar_t text[64] = L"untouched";
    char firmware[] = ":00000001FF\r\n";
    EXPECT_FALSE(hwi.prepare());
    EXPECT_FALSE(hwi.setKeyConfiguration(0, 1, values, 204));
    EXPECT_FALSE(hwi.getKeyConfiguration(0, 1, values, 204));
    EXPECT_FALSE(hwi.writeKeyConfigurationToDev(nullptr));
    EXPECT_FALSE(hwi.readKeyDefinationFromDev(nullptr));
    EXPECT_FALSE(hwi.setKeyboardLightArea(values));
    EXPECT_FALSE(hwi.getKeyboardLightArea(values));
    EXPECT_FALSE(hwi.readKeyLightFromDev());
    EXPECT_FALSE(hwi.getPressCounterFromDev(values));
    EXPECT_FALSE(hwi.ReadKeyboardVersion(text));
    EXPECT_EQ(std::wstring(hwi.getHardwareVersion()), L"");
    EXPECT_FALSE(hwi.WriteFirmwareToKeyboard(firmware, sizeof firmware - 1, nullptr));
    EXPECT_EQ(std::wstring(text), L"untouched");
}

// TrapBackend fails the test on any listing or opening, so these calls on an unopened object must
// fail without seeking a device. Closing it still returns true.
TEST(DeviceObject, ImageOperationsOnAClosedObjectTouchNoDevice) {
    CZD30HWI hwi(std::make_shared<TrapBackend>());
    int array[4] = {0, 0};
    EXPECT_FALSE(hwi.setKeyConfiguration(0, 1, array, 4));
    EXPECT_FALSE(hwi.getKeyboardLightArea(array));
    EXPECT_TRUE(hwi.__closeDev());
}

// A default-constructed object reads the directory named by ZD30_HID_DIR. kb.path names product
// 5132 on mi_01, so the type is 2.
TEST(DeviceObject, EnvironmentSelectsTheSocketDirectory) {
    const fs::path dir = fs::temp_directory_path() / ("hwi-env-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "kb.path")
        << "\\\\?\\hid#vid_0483&pid_5132&mi_01#7&1&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}\n";
    ::setenv("ZD30_HID_DIR", dir.c_str(), 1);
    CZD30HWI hwi;
    EXPECT_EQ(hwi.DetectDeviceType(), 2);
    ::unsetenv("ZD30_HID_DIR");
    fs::remove_all(dir);
}

}  // namespace
