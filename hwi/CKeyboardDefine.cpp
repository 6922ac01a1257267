#include "hwi/CKeyboardDefine.h"

CKeyboardDefine::CKeyboardDefine(CKeyboardUtil* transport) : transport_(transport) {}
CKeyboardDefine::~CKeyboardDefine() = default;

// The table starts with every slot empty; the images start at zero.
CZD30::CZD30(CKeyboardUtil* transport) : CKeyboardDefine(transport) {}
CZD30::~CZD30() = default;
