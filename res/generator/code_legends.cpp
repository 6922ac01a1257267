// Short legends printed on the code buttons of the Multimedia and Function
// pages that have no icon (their full names are the buttons' tooltips).

#include <QString>
#include <map>

#include "res/generator/element_art.h"

namespace zd30::res {

QString code_legend(int code) {
    static const std::map<int, const char*> kLegends{
        // Browser and desktop (the media transport codes have icons).
        {116, "Mail"},
        {117, "Calc"},
        {118, "PC"},
        {119, "Find"},
        {120, "Home"},
        {121, "Back"},
        {122, "Fwd"},
        {123, "Stop"},
        {124, "Rfsh"},
        {125, "Fav"},
        // Keyboard functions.
        {135, "Light"},
        {136, "LMac"},
        {137, "FxMod"},
        {138, "FxClr"},
        {139, "FxOff"},
        {142, "Frq-"},
        {143, "Frq+"},
        {144, "Lum-"},
        {145, "Lum+"},
        {146, "Dir"},
        {148, "BkClr"},
        {149, "Trig"},
        {150, "Lock"},
        {152, "Caps"},
        {153, "WinL"},
        {155, "W/M"},
        {156, "RFN"},
        {159, "Prog"},
        {166, "LFN"},
        {167, "Wire"},
        {168, "BT1"},
        {169, "BT2"},
        {170, "BT3"},
        {171, "Game"},
        {172, "ECO"},
        {174, "Rate"},
        {175, "Dly"},
        {176, "Batt"},
        {180, "BT4"},
        {181, "BT5"},
    };
    const auto it = kLegends.find(code);
    return it == kLegends.end() ? QString() : QString::fromLatin1(it->second);
}

}  // namespace zd30::res
