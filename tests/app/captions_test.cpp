// Every caption of every window, in both languages and at the scales of
// 1080, 1440, 1620 and 2160 pixel high screens, is drawn whole inside its
// box: the painter draws it on the window (through compose_window) exactly
// as an unclipped drawing of the fitted text at the window's scale, whose
// ink lies in the box.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <string>
#include <vector>

#include "jobs/waiting_labels.h"
#include "model/key_tables.h"
#include "model/language.h"
#include "skin/element_array.h"
#include "skin/font_table.h"
#include "skin/layouts/backlight_layout.h"
#include "skin/layouts/element_builders.h"
#include "skin/layouts/firmware_update_layout.h"
#include "skin/layouts/key_settings_layout.h"
#include "skin/layouts/main_window_layout.h"
#include "skin/layouts/progress_layout.h"
#include "skin/layouts/virtual_keyboard_layout.h"
#include "skin/skin_colour.h"
#include "skin/skin_geometry.h"
#include "skin/skin_painter.h"
#include "tests/support/qt_application.h"

namespace zd30::app {
namespace {

using skin::ElementArray;
using skin::SkinElement;

constexpr float kScales[] = {1.0f, 1440.0f / 1080.0f, 1.5f, 2.0f};
const std::string kLanguages[] = {std::string(model::kLanguageChinese),
                                  std::string(model::kLanguageEnglish)};
// Room around a caption's box in which ink outside it would show.
constexpr int kMargin = 8;
// The window pixels the tests draw on: room for every window at scale 2.
const QSize kCanvas(2400, 1800);

struct WindowTable {
    std::string name;
    ElementArray elements;
};

void set_captions(ElementArray& elements, int32_t id, const model::LocalText& text) {
    const int index = skin::find_element(elements, id);
    skin::set_texts(elements[static_cast<std::size_t>(index)].captions, text.chinese, text.english);
}

// The progress window while it waits for a cancelled job: the waiting
// captions in place of its own.
ElementArray progress_waiting() {
    ElementArray elements = skin::progress_elements();
    set_captions(elements, skin::kProgressTitle, jobs::kTextWaitingForKeyboard);
    set_captions(elements, skin::kProgressWarning, jobs::kTextKeyboardFinishingCancelledJob);
    return elements;
}

// The firmware window while its download waits for a cancelled job.
ElementArray firmware_waiting() {
    ElementArray elements = skin::firmware_update_elements();
    set_captions(elements, skin::kFirmwareTitle, jobs::kTextWaitingForKeyboard);
    return elements;
}

std::vector<WindowTable> every_window() {
    std::vector<WindowTable> windows;
    // Variants 2 and 3 share one table of each window, 1 and 4 the other.
    for (const int variant : {2, 4}) {
        windows.push_back(
            {"main window " + std::to_string(variant), skin::main_window_elements(variant)});
        windows.push_back(
            {"key settings " + std::to_string(variant), skin::key_settings_elements(variant)});
    }
    windows.push_back({"virtual keyboard", skin::virtual_keyboard_elements()});
    windows.push_back({"firmware update", skin::firmware_update_elements()});
    windows.push_back({"firmware update, waiting", firmware_waiting()});
    windows.push_back({"progress", skin::progress_elements()});
    windows.push_back({"progress, waiting", progress_waiting()});
    windows.push_back({"backlight settings", skin::backlight_settings_elements()});
    windows.push_back({"multi-key selection", skin::multi_select_elements()});
    return windows;
}

// The bounding box of the pixels of `image` within `area` that show on the
// black ground (the faint fringe that smoothing gives a glyph standing on
// the box's edge does not).
QRect ink_of(const QImage& image, const QRect& area) {
    constexpr int kVisible = 0x30;
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = line[x];
            if (std::max({qRed(p), qGreen(p), qBlue(p)}) >= kVisible) ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

QImage black_canvas() {
    QImage canvas(kCanvas, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    return canvas;
}

class CaptionsTest : public ::testing::Test {
protected:
    void SetUp() override { test_support::qt_application(); }

    // Draws caption `index` of `elements` as the painter does and as an
    // unclipped drawing of its fitted text; both must be the same and lie
    // in the caption's box. Returns what was drawn.
    skin::FittedCaption expect_inside(const std::string& where, ElementArray& elements, int index,
                                      float scale, const std::string& language) {
        SkinElement& e = elements[static_cast<std::size_t>(index)];
        const skin::PaintState state{scale, {-1, -1}, &language, &fonts_};
        const skin::FittedCaption fitted = skin::fitted_caption(e, state);
        const skin::Box b = skin::caption_box(e, scale);
        const QTransform design(QTransform::fromScale(scale, scale));
        // The window pixels the caption's box covers.
        const QRect box = design.mapRect(QRectF(b.x, b.y, b.width, b.height)).toAlignedRect();
        const QRect area =
            box.adjusted(-kMargin, -kMargin, kMargin, kMargin).intersected(QRect({0, 0}, kCanvas));
        const std::string what =
            where + ", " + language + ", scale " + std::to_string(scale) + ": \"" +
            QString::fromStdWString(skin::caption_of(e, language)).toStdString() + "\"";
        EXPECT_GE(fitted.font_size, std::min(e.font_size, skin::kCaptionFontFloor)) << what;

        {
            QPainter painter(&painted_);
            skin::compose_window(painter, faces_, elements, state, area, {},
                                 [index](const SkinElement&, int i) { return i == index; });
        }
        {
            QPainter painter(&whole_);
            painter.fillRect(area, Qt::black);
            painter.setWorldTransform(design);
            painter.setFont(fonts_.font(fitted.font_size));
            painter.setPen(skin::colour_from_bgr(e.text_colour));
            painter.drawText(fitted.box, skin::qt_text_flags(e.text_format), fitted.text);
        }
        const QRect ink = ink_of(whole_, area);
        EXPECT_FALSE(ink.isEmpty()) << what;
        EXPECT_TRUE(box.contains(ink))
            << what << ": ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x"
            << ink.height() << " in box " << box.x() << "," << box.y() << " " << box.width() << "x"
            << box.height();
        EXPECT_TRUE(painted_.copy(box) == whole_.copy(box)) << what << ": drawn otherwise";
        return fitted;
    }

    // The same, and the caption is drawn whole.
    void expect_whole(const std::string& where, ElementArray& elements, int index, float scale,
                      const std::string& language) {
        const skin::FittedCaption fitted = expect_inside(where, elements, index, scale, language);
        EXPECT_FALSE(fitted.cut) << where << ", " << language << ", scale " << scale
                                 << ": drawn as \"" << fitted.text.toStdString() << "\"";
    }

    skin::FontTable fonts_;
    const QImage black_ = black_canvas();
    skin::SkinFaces faces_{black_, black_, black_};
    // Where the painter draws, and where the fitted text is drawn unclipped.
    QImage painted_ = black_canvas();
    QImage whole_ = black_canvas();
};

TEST_F(CaptionsTest, EveryCaptionOfEveryWindowIsDrawnWhole) {
    for (WindowTable& window : every_window()) {
        for (const float scale : kScales) {
            ElementArray elements = window.elements;
            skin::scale_elements(elements, scale);
            for (int i = 0; i < static_cast<int>(elements.size()); ++i) {
                SkinElement& e = elements[static_cast<std::size_t>(i)];
                // Hidden captions ("Stop Rec") show at times too.
                e.text_visible = true;
                if (e.id <= 0 || !skin::draws_caption(e)) continue;
                for (const std::string& language : kLanguages) {
                    if (skin::caption_of(e, language).empty()) continue;
                    expect_whole(window.name + " element " + std::to_string(e.id), elements, i,
                                 scale, language);
                }
            }
        }
    }
}

// The label of the key the user pressed shows names of every length: the
// names of keys whole, the long descriptions of a few codes cut short.
TEST_F(CaptionsTest, EveryKeyNameIsDrawnInsideTheSelectedKeyLabel) {
    ElementArray elements = skin::key_settings_elements(4);
    const int label = skin::find_element(elements, skin::kSingleKeyLabel);
    ASSERT_GE(label, 0);
    const std::string language(model::kLanguageEnglish);
    const std::wstring longest_key_name = L"Browser Favorites";
    for (const auto& [vk, name] : model::build_key_tables().names) {
        skin::caption_of(elements[static_cast<std::size_t>(label)], language) = name;
        const std::string where = "selected key " + std::to_string(vk);
        const skin::FittedCaption fitted = expect_inside(where, elements, label, 1.0f, language);
        if (name.size() <= longest_key_name.size()) {
            EXPECT_FALSE(fitted.cut) << where << ": " << fitted.text.toStdString();
        } else if (fitted.cut) {
            EXPECT_TRUE(fitted.text.endsWith(QChar(0x2026))) << where;
            EXPECT_TRUE(QString::fromStdWString(name).startsWith(fitted.text.chopped(1))) << where;
        }
    }
}

}  // namespace
}  // namespace zd30::app
