/*
 * Forwards the exported interface to a CZD30 keyboard definition and its CZD30Util transport,
 * which __createDev creates together and __closeDev deletes together. Each forwarding method first
 * checks that the object is open and returns false, or does nothing, when it is closed. Discovery
 * resolves the backend on every call: the injected backend when one was given, otherwise the one
 * select_hid_backend returns.
 */
#include "hwi/CZD30HWI.h"

#include "hwi/CKeyboardDefine.h"
#include "hwi/CKeyboardUtil.h"
#include "hwi/device_identity.h"
#include "hwi/firmware_download.h"
#include "hwi/hid_backend.h"

using namespace zd30;

// Delegates with a null backend, so backend() falls back to selection on every scan.
CZD30HWI::CZD30HWI() : CZD30HWI(nullptr) {}

CZD30HWI::CZD30HWI(std::shared_ptr<HidBackend> backend)
    : transport_(nullptr), keyboard_(nullptr), hardware_version_{}, backend_(std::move(backend)) {}

CZD30HWI::~CZD30HWI() { __closeDev(); }

std::shared_ptr<HidBackend> CZD30HWI::backend() const {
    return backend_ ? backend_ : select_hid_backend();
}

bool CZD30HWI::DetectDevice() { return find_keyboard(*backend()).has_value(); }

int CZD30HWI::DetectDeviceType() {
    const auto match = find_keyboard(*backend());
    return match ? match->device_type : 0;
}

bool CZD30HWI::__createDev() {
    // When the object is already open there is no rescan, so a second call keeps the same
    // transport and the same image.
    if (transport_ != nullptr) return true;
    auto source = backend();
    const auto match = find_keyboard(*source);
    if (!match) return false;
    // The transport is created first because the keyboard definition keeps a raw pointer to it.
    transport_ = new CZD30Util(*source, match->iface);
    keyboard_ = new CZD30(transport_);
    return true;
}

bool CZD30HWI::__closeDev() {
    // The definition is deleted before the transport it points at; resetting both pointers makes a
    // second call, for example from the destructor, harmless.
    delete keyboard_;
    delete transport_;
    keyboard_ = nullptr;
    transport_ = nullptr;
    return true;
}

bool CZD30HWI::held_by_another_program() const {
    return transport_ != nullptr && transport_->occupied();
}

bool CZD30HWI::connection_lost() const {
    return transport_ != nullptr && transport_->connection_lost();
}

const HidInterface* CZD30HWI::opened_interface() const {
    return transport_ != nullptr ? &transport_->opened_interface() : nullptr;
}

bool CZD30HWI::prepare() {
    if (keyboard_ == nullptr) return false;
    keyboard_->prepare();
    return true;
}

bool CZD30HWI::setKeyConfiguration(int layer, int key, int* array, int size) {
    return keyboard_ != nullptr && keyboard_->setKeyConfiguration(layer, key, array, size);
}

bool CZD30HWI::getKeyConfiguration(int layer, int key, int* array, int size) {
    return keyboard_ != nullptr && keyboard_->getKeyConfiguration(layer, key, array, size);
}

bool CZD30HWI::writeKeyConfigurationToDev(HWND progress_window) {
    return keyboard_ != nullptr && keyboard_->writeKeyConfigurationToDev(progress_window);
}

bool CZD30HWI::readKeyDefinationFromDev(HWND progress_window) {
    return keyboard_ != nullptr && keyboard_->readKeyDefinationFromDev(progress_window);
}

bool CZD30HWI::setKeyboardLightArea(int* values) {
    return keyboard_ != nullptr && values != nullptr && keyboard_->setKeyboardLightArea(values);
}

bool CZD30HWI::getKeyboardLightArea(int* values) {
    if (keyboard_ == nullptr || values == nullptr) return false;
    keyboard_->getKeyboardLightArea(values);
    return true;
}

bool CZD30HWI::readKeyLightFromDev() {
    return keyboard_ != nullptr && keyboard_->readKeyLightFromDev();
}

bool CZD30HWI::getPressCounterFromDev(int* counts) {
    if (keyboard_ == nullptr || counts == nullptr) return false;
    // The counters are copied out even when the read failed, so counts then receives whatever the
    // image already held.
    const bool received = keyboard_->read_press_counters();
    keyboard_->get_press_counters(counts);
    return received;
}

bool CZD30HWI::ReadKeyboardVersion(wchar_t* text) {
    return transport_ != nullptr && text != nullptr && transport_->request_version(text);
}

wchar_t* CZD30HWI::getHardwareVersion() {
    // A failed request leaves hardware_version_ untouched, so the returned buffer keeps its
    // earlier content, which is all zeros until a first request succeeds.
    if (transport_ != nullptr) transport_->request_version(hardware_version_);
    return hardware_version_;
}

bool CZD30HWI::WriteFirmwareToKeyboard(char* text, int length, HWND progress_window) {
    // Firmware goes straight through the transport; the keyboard definition and its image play no
    // part.
    return transport_ != nullptr && download_firmware(*transport_, text, length, progress_window);
}
