#include "hwi/CZD30HWI.h"

#include "hwi/CKeyboardDefine.h"
#include "hwi/CKeyboardUtil.h"
#include "hwi/device_identity.h"
#include "hwi/firmware_download.h"
#include "hwi/hid_backend.h"

using namespace zd30;

CZD30HWI::CZD30HWI() : CZD30HWI(nullptr) {}

CZD30HWI::CZD30HWI(std::shared_ptr<HidBackend> backend)
    : m_transport(nullptr),
      m_keyboard(nullptr),
      m_hardwareVersion{},
      m_backend(std::move(backend)) {}

CZD30HWI::~CZD30HWI() { __closeDev(); }

std::shared_ptr<HidBackend> CZD30HWI::backend() const {
    return m_backend ? m_backend : selectHidBackend();
}

bool CZD30HWI::DetectDevice() { return findKeyboard(*backend()).has_value(); }

int CZD30HWI::DetectDeviceType() {
    const auto match = findKeyboard(*backend());
    return match ? match->deviceType : 0;
}

bool CZD30HWI::__createDev() {
    if (m_transport != nullptr) return true;
    auto source = backend();
    const auto match = findKeyboard(*source);
    if (!match) return false;
    m_transport = new CZD30Util(*source, match->iface);
    m_keyboard = new CZD30(m_transport);
    return true;
}

bool CZD30HWI::__closeDev() {
    delete m_keyboard;
    delete m_transport;
    m_keyboard = nullptr;
    m_transport = nullptr;
    return true;
}

bool CZD30HWI::prepare() {
    if (m_keyboard == nullptr) return false;
    m_keyboard->prepare();
    return true;
}

bool CZD30HWI::setKeyConfiguration(int layer, int key, int* array, int size) {
    return m_keyboard != nullptr && m_keyboard->setKeyConfiguration(layer, key, array, size);
}

bool CZD30HWI::getKeyConfiguration(int layer, int key, int* array, int size) {
    return m_keyboard != nullptr && m_keyboard->getKeyConfiguration(layer, key, array, size);
}

bool CZD30HWI::writeKeyConfigurationToDev(HWND progressWindow) {
    return m_keyboard != nullptr && m_keyboard->writeKeyConfigurationToDev(progressWindow);
}

bool CZD30HWI::readKeyDefinationFromDev(HWND progressWindow) {
    return m_keyboard != nullptr && m_keyboard->readKeyDefinationFromDev(progressWindow);
}

bool CZD30HWI::setKeyboardLightArea(int* values) {
    return m_keyboard != nullptr && values != nullptr && m_keyboard->setKeyboardLightArea(values);
}

bool CZD30HWI::getKeyboardLightArea(int* values) {
    if (m_keyboard == nullptr || values == nullptr) return false;
    m_keyboard->getKeyboardLightArea(values);
    return true;
}

bool CZD30HWI::readKeyLightFromDev() {
    return m_keyboard != nullptr && m_keyboard->readKeyLightFromDev();
}

bool CZD30HWI::getPressCounterFromDev(int* counts) {
    if (m_keyboard == nullptr || counts == nullptr) return false;
    const bool received = m_keyboard->readPressCounters();
    m_keyboard->getPressCounters(counts);
    return received;
}

bool CZD30HWI::ReadKeyboardVersion(wchar_t* text) {
    return m_transport != nullptr && text != nullptr && m_transport->requestVersion(text);
}

wchar_t* CZD30HWI::getHardwareVersion() {
    if (m_transport != nullptr) m_transport->requestVersion(m_hardwareVersion);
    return m_hardwareVersion;
}

bool CZD30HWI::WriteFirmwareToKeyboard(char* text, int length, HWND progressWindow) {
    return m_transport != nullptr && downloadFirmware(*m_transport, text, length, progressWindow);
}
