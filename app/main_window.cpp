#include "app/main_window.h"

#include <QPainter>
#include <QPlainTextEdit>
#include <array>

#include "app/app_texts.h"
#include "app/report_text.h"
#include "hwi/device_types.h"
#include "skin/element_array.h"
#include "skin/layouts/main_window_layout.h"
#include "skin/layouts/window_faces.h"
#include "skin/skin_colour.h"
#include "skin/skin_constants.h"
#include "skin/text_box_style.h"

namespace zd30::app {
namespace {

// The version reply is at most 62 wide characters; the buffer leaves room.
constexpr std::size_t kVersionBufferSize = 64;

}  // namespace

CZD30Dlg::CZD30Dlg(ProgramState& state, const skin::SkinContext& context,
                   const skin::SkinFaces& faces, const QBrush& text_box_brush)
    : SkinnedDialog(context, faces, skin::colour_key(skin::SkinWindow::kMain),
                    skin::kMainWindowElements),
      state_(state),
      text_box_brush_(text_box_brush) {
    setWindowTitle(
        QString::fromUtf8(zd30::variant_name(state.device_type).data(),
                          static_cast<qsizetype>(zd30::variant_name(state.device_type).size())));
}

CZD30Dlg::Opening CZD30Dlg::initialise() {
    const Opening opening = open_keyboard();
    if (opening == Opening::kOpened) set_up();
    return opening;
}

CZD30Dlg::Opening CZD30Dlg::open_keyboard() {
    auto& services = context().services;
    if (!state_.device.__createDev()) {
        services.message_box(nullptr, kTextNotConnected, kApplicationName,
                             skin::MessageButtons::kOk, skin::MessageIcon::kNone);
        return Opening::kNotConnected;
    }
    std::array<wchar_t, kVersionBufferSize> buffer{};
    if (!state_.device.ReadKeyboardVersion(buffer.data())) {
        services.message_box(nullptr, kTextOccupied, kApplicationName, skin::MessageButtons::kOk,
                             skin::MessageIcon::kNone);
        return Opening::kOccupied;
    }
    buffer.back() = L'\0';
    version_ = buffer.data();
    return Opening::kOpened;
}

void CZD30Dlg::set_up() {
    state_.scale = primary_screen_scale();
    elements() = skin::main_window_elements(state_.device_type);
    finish_initialisation();
    select_initial_layer(elements());
    state_.current_layer = 0;
    state_.program2 = false;
    model::reset_to_defaults(state_.configuration, state_.device_type);
    state_.dirty = false;
    state_.busy = false;
    place_report_box();
}

void CZD30Dlg::place_report_box() {
    const float s = scale();
    const skin::SkinRect& r = skin::kMainReportBox;
    const int left = static_cast<int>(static_cast<float>(r.left) * s);
    const int top = static_cast<int>(static_cast<float>(r.top) * s);
    report_box_ = new QPlainTextEdit(this);
    report_box_->setGeometry(left, top, static_cast<int>(static_cast<float>(r.right) * s) - left,
                             static_cast<int>(static_cast<float>(r.bottom) * s) - top);
    report_box_->setFont(context().fonts.font(static_cast<int>(kReportFontSize * s)));
    report_box_->setReadOnly(true);
    report_box_->setFrameShape(QFrame::NoFrame);
    skin::apply_text_box_colours(*report_box_, text_box_brush_);
    skin::hide_caret(*report_box_);
}

void CZD30Dlg::update_report() {
    if (!report_box_) return;
    const ReportInputs inputs{state_.device_type, &state_.language, &state_.key_tables,
                              &state_.configuration, state_.program2};
    std::wstring text = report_text(elements(), inputs, mouse_point().x, mouse_point().y);
    if (text == report_) return;
    report_ = std::move(text);
    report_box_->setPlainText(QString::fromStdWString(report_).replace("\r\n", "\n"));
}

void CZD30Dlg::switch_language() {
    const bool to_english = !is_checked(elements(), skin::kMainLanguageId);
    state_.language = to_english ? skin::kLanguageEnglish : skin::kLanguageChinese;
    skin::set_checked(elements(), skin::kMainLanguageId, to_english);
}

void CZD30Dlg::on_command(int id) {
    LayerSelection selection{state_.current_layer, state_.program2};
    switch (id) {
        case skin::kMainProgramSwitchId: toggle_program(elements(), selection); break;
        case skin::kMainLanguageId: switch_language(); break;
        case skin::kMainExitId: accept(); return;
        case skin::kMainLeftFnId:
        case skin::kMainNoFnId:
        case skin::kMainRightFnId:
            if (!select_fn(elements(), selection, id)) return;
            break;
        default: return;
    }
    state_.current_layer = selection.layer;
    state_.program2 = selection.program2;
    repaint_all();
}

void CZD30Dlg::before_paint() {
    mark_assigned_keys(elements(), state_.configuration, state_.current_layer);
    update_report();
}

void CZD30Dlg::decorate(QPainter& canvas, const skin::SkinElement& e, const QRect&) {
    if (!model::is_key_index(e.value)) return;
    const int kind = model::read_slot(state_.configuration, e.value, state_.current_layer).kind;
    if (kind < skin::kFirstDrawnKind || kind >= static_cast<int>(skin::kKindColours.size())) return;
    const skin::SkinRect bar = kind_bar(e.rect, scale());
    const QColor colour = skin::colour_from_bgr(skin::kKindColours[static_cast<std::size_t>(kind)]);
    canvas.fillRect(QRect(QPoint(bar.left, bar.top), QPoint(bar.right - 1, bar.bottom - 1)),
                    colour);
}

}  // namespace zd30::app
