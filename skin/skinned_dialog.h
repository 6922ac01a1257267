#pragma once
// The skinned dialog frame: a frameless window whose face, outline and every
// visible or clickable piece come from its three faces and its element array.
// A window subclass fills the elements in its initialisation, calls
// finish_initialisation(), and handles its commands in on_command(); sizing,
// placing, the shape, hover, dragging, click dispatch and painting are the
// frame's.

#include <QDialog>
#include <QImage>
#include <functional>
#include <optional>
#include <string>

#include "skin/font_table.h"
#include "skin/hit_test.h"
#include "skin/skin_element.h"
#include "skin/skin_faces.h"
#include "skin/skin_geometry.h"
#include "skin/skin_painter.h"
#include "skin/window_services.h"

namespace zd30::skin {

// The program-wide things every skinned window reads (owned by the
// application). The main window sets `scale` in its initialisation.
struct SkinContext {
    std::string& language;
    float& scale;
    const FontTable& fonts;
    WindowServices& services;
};

class SkinnedDialog : public QDialog {
    Q_OBJECT
public:
    // A window with `element_count` default elements and the given faces,
    // whose pixels of `colour_key` (0x00BBGGRR) are transparent and
    // click-through. A window with a parent is a secondary window: it centres
    // itself on its owner.
    SkinnedDialog(const SkinContext& context, SkinFaces faces, int32_t colour_key,
                  int element_count, QWidget* parent = nullptr);

    ElementArray& elements() { return elements_; }
    const ElementArray& elements() const { return elements_; }
    const SkinFaces& faces() const { return faces_; }
    const SkinContext& context() const { return context_; }
    float scale() const { return context_.scale; }

    // Replaces the three faces (a window with pages shows each page on faces
    // of its own, all of the design size of the first) and repaints; once
    // the window is initialised its shape follows the new normal face.
    void set_faces(const SkinFaces& faces);

    // For a window given without its hover face: `load` gives that face the
    // first time the pointer is over an element, so that a window the user
    // never hovers over never decodes it.
    void set_hover_face_source(std::function<QImage()> load);

    // The scale factor for the primary screen (its height over 1080, at
    // least 1). The main window stores it in the context before finishing.
    static float primary_screen_scale();

    // Ends the window's initialisation, once all elements are set: sizes and
    // places the window from its normal face and the scale factor, scales the
    // elements and sets the window's shape from the colour key.
    void finish_initialisation();

    // Runs the hit test for client point `p`: stores it as the mouse point,
    // updates hover flags, schedules a repaint of every element whose hover
    // changed, and returns the answer (client, caption or a sizing code).
    int hit_test_at(Point p);

    // The command of a click released at client point `p` (kNoCommand if on
    // no element).
    int command_at(Point p) const;

    // The window area to repaint when element rect `r` (window pixels)
    // changes its look: the rect grown by the reach of the smooth stretch.
    QRect repaint_rect(const SkinRect& r) const;

    // The last point seen by the hit test, in client pixels.
    Point mouse_point() const { return mouse_; }

    // The caption drawn cut short ("…") at client point `p`, whose whole
    // text is shown as its tooltip while the pointer is in its box (client
    // pixels); nothing where the caption is whole or there is none.
    std::optional<CutCaption> cut_caption_at(Point p);

    // Composes (and at a scale above 1 stretches) `window_region` of the
    // window into `target`, exactly as the window paints itself.
    void render_area(QPainter& target, const QRegion& window_region);

    // The whole window as painted, at window size (for tests and tools).
    QImage rendered_image();

    // The design-size canvas after a full composition.
    QImage composed_canvas();

    // Ends a modal run with OK (1) or Cancel (2).
    void accept() override;
    void reject() override;

protected:
    // Handles command `id` of a released click; kNoCommand is passed too.
    virtual void on_command(int id);
    // Runs at the start of every paint, before composition (state-derived
    // flags are refreshed here).
    virtual void before_paint() {}
    // Draws the window's own decoration of element `e` on the canvas.
    virtual void decorate(QPainter& canvas, const SkinElement& e, const QRect& design_box);
    // Draws what the window lays over all of its elements (a progress bar,
    // say); runs after them on every composition, clipped to the area
    // being repainted.
    virtual void decorate_canvas(QPainter& canvas);
    // Whether element `index` is drawn and takes part in the hit test and
    // click dispatch.
    virtual bool accepts_element(const SkinElement& e, int index) const;

    // Repaints the whole window (after a command changed state).
    void repaint_all() { update(); }

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    ElementFilter filter() const;
    void compose(QPainter& canvas, const QRect& design_area);
    void place_window();
    void apply_shape();
    // Makes the window's pixels outside its mask see-through within `area`.
    void clear_outside_shape(QPainter& painter, const QRegion& area);
    void start_frame_action(int answer, const QPoint& global);

    SkinContext context_;
    SkinFaces faces_;
    int32_t colour_key_;
    ElementArray elements_;
    // The design-size canvas that a scale above 1 stretches; at scale 1 the
    // window composes straight onto its own surface and needs none.
    QImage canvas_;
    Point mouse_{-1, -1};
    std::function<QImage()> hover_face_source_;
    bool initialised_ = false;
    bool manual_move_ = false;
    QPoint move_offset_;
};

}  // namespace zd30::skin
