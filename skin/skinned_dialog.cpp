/*
 * Frame of a frameless skinned window. It keeps the faces as given (faces_) and fitted to the
 * window's size (shown_), sizes and places itself from the design size and the shared scale, and
 * shapes itself from the colour key. Pointer events go through hit_test_at, which records the
 * point, repaints elements whose hover changed and reports a caption or sizing answer. A caption
 * press moves the window through the window system or by hand, and a release passes the element's
 * command to on_command. Before finish_initialisation, set_faces neither refits nor reshapes.
 */
#include "skin/skinned_dialog.h"

#include <cmath>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include "platform/qt/wayland_native.h"
#include "skin/accessible_dialog.h"
#include "skin/element_array.h"
#include "skin/face_shape.h"
#include "skin/skin_painter.h"

namespace zd30::skin {
namespace {

// Every face is held as RGB32, the format the canvas paints in.
QImage as_canvas_format(const QImage& face) { return face.convertToFormat(QImage::Format_RGB32); }

SkinFaces in_canvas_format(const SkinFaces& faces) {
    // The resolution is carried over as given.
    return {as_canvas_format(faces.normal), as_canvas_format(faces.hover),
            as_canvas_format(faces.checked), faces.resolution};
}

// Truncates toward zero.
Point point_of(const QPointF& p) { return {static_cast<int>(p.x()), static_cast<int>(p.y())}; }

// Right and bottom answers resize that edge; any other answer resizes from the corner.
Qt::Edges edges_of(int answer) {
    switch (answer) {
        case kHitRight: return Qt::RightEdge;
        case kHitBottom: return Qt::BottomEdge;
        default: return Qt::RightEdge | Qt::BottomEdge;
    }
}

}  // namespace

// faces_ is converted before shown_ copies it, so shown_ holds unfitted faces until fit_faces
// runs.
SkinnedDialog::SkinnedDialog(const SkinContext& context, SkinFaces faces, int32_t colour_key,
                             int element_count, QWidget* parent)
    : QDialog(parent),
      context_(context),
      faces_(in_canvas_format(faces)),
      shown_(faces_),
      colour_key_(colour_key),
      elements_(make_element_array(element_count)) {
    setWindowFlags((parent ? Qt::Dialog : Qt::Window) | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // An X11 desktop cuts the window to its mask. A Wayland compositor takes
    // the mask as the input region only and shows every pixel drawn, so
    // there the key's pixels are made see-through instead.
    if (platform::on_wayland()) setAttribute(Qt::WA_TranslucentBackground);
    // Move events arrive without a button too, so hover follows the pointer.
    setMouseTracking(true);
    // The focus moves onto the window by the keyboard only: a click on an
    // element leaves the focus where it is.
    setFocusPolicy(Qt::TabFocus);
    install_accessible_factory();
}

float SkinnedDialog::primary_screen_scale() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Falls back to 1.0 when there is no primary screen.
    return screen ? scale_factor(screen->geometry().height()) : 1.0f;
}

// Order matters: place_window fixes the size that fit_faces reads, and apply_shape reads the
// fitted normal face. The flag is set last so that an earlier set_faces only stores the faces.
void SkinnedDialog::finish_initialisation() {
    place_window();
    scale_elements(elements_, scale());
    fit_faces();
    apply_shape();
    initialised_ = true;
}

void SkinnedDialog::set_faces(const SkinFaces& faces) {
    // Dropping pending sources keeps a lazily loaded old face from later replacing a face of the
    // new set.
    hover_face_source_ = nullptr;
    checked_face_source_ = nullptr;
    faces_ = in_canvas_format(faces);
    shown_ = faces_;
    if (initialised_) {
        fit_faces();
        apply_shape();
    }
    update();
}

void SkinnedDialog::fit_faces() {
    const QSize window = size();
    // Fitted faces are marked resolution 1.
    shown_ = {face_for_window(faces_.normal, window, colour_key_),
              face_for_window(faces_.hover, window, colour_key_),
              face_for_window(faces_.checked, window, colour_key_), 1};
}

void SkinnedDialog::place_window() {
    const QSize face = design_size();
    // Used as the screen when no primary screen exists.
    QRect screen(0, 0, 1920, 1080);
    if (const QScreen* primary = QGuiApplication::primaryScreen()) screen = primary->geometry();
    Box box =
        window_placement(screen.width(), screen.height(), face.width(), face.height(), scale());
    // window_placement works in screen-relative coordinates; the screen's origin moves the box
    // onto that screen.
    box.x += screen.x();
    box.y += screen.y();
    if (const QWidget* owner = parentWidget()) {
        const QRect o = owner->window()->geometry();
        // A secondary window keeps the computed size but is centred on its owner's top-level
        // window instead.
        box = centred_on({o.x(), o.y(), o.width(), o.height()}, box.width, box.height);
    }
    // The face is drawn at exactly this size, so the window keeps it.
    setFixedSize(box.width, box.height);
    move(box.x, box.y);
}

void SkinnedDialog::apply_shape() {
    // The fitted face holds the key colour exactly where the face scaled by
    // nearest sampling does; the window is the rest.
    setMask(shape_of(shown_.normal, colour_key_));
}

ElementFilter SkinnedDialog::filter() const {
    // Captures this, so the filter is valid only while the dialog lives.
    return [this](const SkinElement& e, int index) { return accepts_element(e, index); };
}

void SkinnedDialog::set_hover_face_source(std::function<QImage()> load) {
    hover_face_source_ = std::move(load);
}

void SkinnedDialog::set_checked_face_source(std::function<QImage()> load) {
    checked_face_source_ = std::move(load);
}

void SkinnedDialog::take_hover_face() {
    if (!hover_face_source_) return;
    faces_.hover = as_canvas_format(hover_face_source_());
    // The source runs at most once; clearing it makes later calls do nothing.
    hover_face_source_ = nullptr;
    shown_.hover = face_for_window(faces_.hover, size(), colour_key_);
}

void SkinnedDialog::take_checked_face() {
    if (!checked_face_source_) return;
    faces_.checked = as_canvas_format(checked_face_source_());
    checked_face_source_ = nullptr;
    shown_.checked = face_for_window(faces_.checked, size(), colour_key_);
}

int SkinnedDialog::hit_test_at(Point p) {
    mouse_ = p;
    const HitTestResult result = hit_test(elements_, p, width(), height(), filter());
    // The hover face is loaded only when some element's hover actually changed.
    if (!result.invalidated.empty()) take_hover_face();
    for (const SkinRect& r : result.invalidated) update(repaint_rect(r));
    return result.answer;
}

QRect SkinnedDialog::repaint_rect(const SkinRect& r) const {
    // What an element's drawing in design pixels may cover beyond its rect:
    // one design pixel of rounding.
    const int reach = static_cast<int>(std::ceil(scale()));
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top)
        .adjusted(-reach, -reach, reach, reach);
}

int SkinnedDialog::command_at(Point p) const { return click_command(elements_, p, filter()); }

void SkinnedDialog::compose(QPainter& painter, const QRect& window_area) {
    // The lazy checked face is taken here, on the first composition.
    take_checked_face();
    const PaintState state{scale(), mouse_, &context_.language, &context_.fonts};
    compose_window(
        painter, shown_, elements_, state, window_area,
        [this](QPainter& canvas, const SkinElement& e, const QRect& box) {
            decorate(canvas, e, box);
        },
        filter());
    // What the window lays over its elements, in design pixels.
    painter.save();
    painter.setClipRect(window_area, Qt::IntersectClip);
    painter.setWorldTransform(QTransform::fromScale(scale(), scale()));
    decorate_canvas(painter);
    draw_focus_ring(painter, design_area_for(window_area, scale()));
    painter.restore();
}

std::optional<CutCaption> SkinnedDialog::cut_caption_at(Point p) {
    const PaintState state{scale(), mouse_, &context_.language, &context_.fonts};
    return skin::cut_caption_at(elements_, state, p, filter());
}

void SkinnedDialog::render_area(QPainter& target, const QRegion& window_region) {
    target.save();
    // The clip limits drawing to the region, while composition works over its bounding rectangle.
    target.setClipRegion(window_region, Qt::IntersectClip);
    compose(target, window_region.boundingRect());
    target.restore();
}

QImage SkinnedDialog::rendered_image() {
    QImage image(size(), QImage::Format_RGB32);
    // Filled first so that pixels composition leaves untouched are black.
    image.fill(Qt::black);
    // Run here as paintEvent does, so state-derived flags are current.
    before_paint();
    QPainter painter(&image);
    render_area(painter, QRegion(rect()));
    return image;
}

QImage SkinnedDialog::composed_canvas() {
    const QImage window = rendered_image();
    // At scale 1 the window is returned as is; otherwise, for example at scale 1.5, a window 1.5
    // times the design size is scaled down.
    if (window.size() == design_size()) return window;
    return window.scaled(design_size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Both end the modal run through done with the dialog's own codes.
void SkinnedDialog::accept() { done(kDialogOk); }

void SkinnedDialog::reject() { done(kDialogCancel); }

// Default hooks do nothing, and by default every element is accepted.
void SkinnedDialog::on_command(int) {}

void SkinnedDialog::decorate(QPainter&, const SkinElement&, const QRect&) {}

void SkinnedDialog::decorate_canvas(QPainter&) {}

bool SkinnedDialog::accepts_element(const SkinElement&, int) const { return true; }

void SkinnedDialog::paintEvent(QPaintEvent* event) {
    before_paint();
    QPainter painter(this);
    render_area(painter, event->region());
    // Clearing runs after composition, so it overwrites what was drawn outside the mask; changes
    // are announced only after the paint.
    if (testAttribute(Qt::WA_TranslucentBackground)) clear_outside_shape(painter, event->region());
    announce_changes();
}

void SkinnedDialog::clear_outside_shape(QPainter& painter, const QRegion& area) {
    // With no mask yet, clearing would make the whole window see-through, so it waits until the
    // window is shaped.
    if (mask().isEmpty()) return;  // not shaped yet
    const QRegion outside = QRegion(rect()).subtracted(mask()).intersected(area);
    if (outside.isEmpty()) return;
    painter.save();
    painter.setClipRegion(outside);
    // Clear composition sets the clipped pixels to fully transparent.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillRect(rect(), Qt::transparent);
    painter.restore();
}

void SkinnedDialog::start_frame_action(int answer, const QPoint& global) {
    QWindow* handle = windowHandle();
    if (answer == kHitCaption) {
        // Without a window manager that moves windows, the frame moves itself.
        if (!handle || !handle->startSystemMove()) {
            manual_move_ = true;
            move_offset_ = global - pos();
        }
        return;
    }
    // Sizing answers start a system resize only when a native handle exists.
    if (handle) handle->startSystemResize(edges_of(answer));
}

void SkinnedDialog::mousePressEvent(QMouseEvent* event) {
    // Runs before the button check, so any mouse button hides the focus ring.
    pointer_used();
    if (event->button() != Qt::LeftButton) return;
    const int answer = hit_test_at(point_of(event->position()));
    // A client answer starts nothing here; the click acts on release.
    if (answer != kHitClient) start_frame_action(answer, event->globalPosition().toPoint());
}

void SkinnedDialog::mouseMoveEvent(QMouseEvent* event) {
    // During a manual move the hit test is skipped, so hover stays as it was.
    if (manual_move_ && (event->buttons() & Qt::LeftButton)) {
        move(event->globalPosition().toPoint() - move_offset_);
        return;
    }
    hit_test_at(point_of(event->position()));
}

void SkinnedDialog::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // The release ending a manual move dispatches no command.
    if (manual_move_) {
        manual_move_ = false;
        return;
    }
    // on_command receives kNoCommand too when the release is on no element.
    on_command(command_at(point_of(event->position())));
}

void SkinnedDialog::leaveEvent(QEvent* event) {
    // The pointer left the window: no element keeps its hover look.
    hit_test_at({-1, -1});
    QDialog::leaveEvent(event);
}

}  // namespace zd30::skin
