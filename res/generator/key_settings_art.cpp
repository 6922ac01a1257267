// The key settings window's faces, one triple per page: the title strip, the
// tab strip with the page's own tab raised, the page's controls and wells,
// and the four command buttons at the bottom.

#include <QPainter>
#include <set>

#include "res/generator/element_art.h"
#include "res/generator/face_art.h"
#include "res/generator/face_painter.h"
#include "skin/layouts/key_settings_layout.h"

namespace zd30::res {
namespace {

constexpr int kTitleHeight = 40;
constexpr QRect kTabStrip(QPoint(16, 46), QPoint(565, 81));
constexpr QRect kPageArea(QPoint(14, 84), QPoint(577, 311));
const std::set<int32_t> kRadioIds{skin::kSingleModeRadio,     skin::kComboModeRadio,
                                  skin::kMacroPlayModeTimes,  skin::kMacroPlayModeHold,
                                  skin::kMacroPlayModeToggle, skin::kMacroAutoDelay,
                                  skin::kMacroRecordDelay};
const std::set<int32_t> kFlatFieldIds{skin::kSinglePromptField, skin::kEmulateDelayField};

// The buttons that show the legend or icon of their code: the Multimedia and
// Function pages (the Mouse and Power buttons carry labels).
bool is_code_button(int32_t id) {
    if (skin::kMultimediaButtons.contains(id)) return true;
    for (const skin::IdRange& row : skin::kFunctionButtonRows) {
        if (row.contains(id)) return true;
    }
    return false;
}

Art key_settings_art(const skin::SkinElement& e) {
    if (e.label) return Art::kNone;
    if (e.id == skin::kKeySettingsClose) return Art::kCloseGlyph;
    if (skin::kKeySettingsTabs.contains(e.id)) return Art::kTab;
    if (kRadioIds.count(e.id)) return Art::kRadio;
    if (kFlatFieldIds.count(e.id)) return Art::kFlatField;
    if (is_code_button(e.id)) return Art::kCodeButton;
    return default_art(e);
}

const skin::SkinElement* find_id(const skin::ElementArray& elements, int32_t id) {
    for (const skin::SkinElement& e : elements) {
        if (e.id == id) return &e;
    }
    return nullptr;
}

// The strip of seven tabs: the others sunk in the well, the page's own tab
// raised with an accent underline.
void draw_tab_strip(QPainter& p, const skin::ElementArray& elements, int page) {
    draw_well(p, kTabStrip, 5);
    for (int t = 1; t <= skin::kKeySettingsPages; ++t) {
        const skin::SkinElement* tab = find_id(elements, skin::kKeySettingsTabs.at(t - 1));
        if (!tab) continue;
        const QRect r = to_qrect(tab->rect).adjusted(1, 1, -1, 0);
        if (t == page) {
            draw_button(p, r, Look::kNormal, 4);
            p.fillRect(QRect(r.left() + 6, r.bottom() - 2, r.width() - 12, 3), Palette::accent());
        } else {
            p.setPen(QPen(QColor(0x33, 0x35, 0x3a), 1));
            p.setBrush(QColor(0x1e, 0x1f, 0x22));
            p.drawRoundedRect(QRectF(r).adjusted(1.5, 1.5, -1.5, -1.5), 3, 3);
        }
    }
}

// Wells behind the lists and the key display of each page.
void draw_page_wells(QPainter& p, int page) {
    switch (page) {
        case 1:
            draw_well(p, QRect(QPoint(46, 163), QPoint(161, 190)), 4);
            draw_well(p, QRect(QPoint(212, 134), QPoint(372, 232)), 4);
            draw_well(p, QRect(QPoint(377, 134), QPoint(523, 191)), 4);
            break;
        case 2:
        case 3:
            draw_well(p, QRect(QPoint(35, 112), QPoint(195, 241)), 4);
            draw_well(p, QRect(QPoint(211, 112), QPoint(371, 241)), 4);
            break;
        default: break;
    }
}

void draw_section_rules(QPainter& p, int page) {
    if (page != 4 && page != 6) return;
    const int rules[2] = {page == 4 ? 147 : 110, page == 4 ? 229 : 217};
    p.setPen(QPen(QColor(0x4a, 0x4d, 0x53), 1));
    for (int y : rules) p.drawLine(QPointF(36, y + 0.5), QPointF(555, y + 0.5));
}

}  // namespace

QImage render_key_settings_face(int page, int device_type, Look look, int resolution) {
    const skin::ElementArray elements = skin::key_settings_elements(device_type);
    QImage face = blank_face(skin::SkinWindow::kKeySettings, resolution);
    QPainter p(&face);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    draw_window_body(p, design_rect(face), kTitleHeight);
    draw_tab_strip(p, elements, page);
    p.setPen(QPen(QColor(0x48, 0x4b, 0x51), 1));
    p.setBrush(QColor(0x2a, 0x2c, 0x30));
    p.drawRoundedRect(QRectF(kPageArea).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    draw_section_rules(p, page);
    draw_page_wells(p, page);
    const auto on_page = [page](const skin::SkinElement& e) {
        const int owner = skin::key_settings_page_of(e.id);
        return owner == 0 || owner == page;
    };
    draw_elements(p, elements, look, key_settings_art, on_page);
    return face;
}

}  // namespace zd30::res
