#pragma once
// The skinned dialog frame: a frameless window whose face, outline and every
// visible or clickable piece come from its three faces and its element array.
// A window subclass fills the elements in its initialisation, calls
// finish_initialisation(), and handles its commands in on_command(); sizing,
// placing, the shape, hover, dragging, click dispatch and painting are the
// frame's. So are the keyboard focus on elements (Tab in reading order,
// arrows inside a group, Space and Enter press, a focus ring on the face)
// and what assistive technology reads (skin/accessible_dialog.h).

#include <QDialog>
#include <QImage>
#include <functional>
#include <optional>
#include <string>

#include "skin/element_access.h"
#include "skin/font_table.h"
#include "skin/hit_test.h"
#include "skin/reading_order.h"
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
    // A window with `element_count` default elements and the given faces
    // (at either resolution), whose pixels of `colour_key` (0x00BBGGRR) are
    // transparent and click-through. A window with a parent is a secondary
    // window: it centres itself on its owner.
    SkinnedDialog(const SkinContext& context, SkinFaces faces, int32_t colour_key,
                  int element_count, QWidget* parent = nullptr);

    ElementArray& elements() { return elements_; }
    const ElementArray& elements() const { return elements_; }
    // The faces at the window's size, as the window paints them (fitted once
    // when the window is sized or its faces change, never on a paint).
    const SkinFaces& faces() const { return shown_; }
    // The design size of the window's faces.
    QSize design_size() const { return faces_.size(); }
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
    // For a window given without its checked face: `load` gives that face
    // at the first paint, so that it may still be decoding (elsewhere) while
    // the window is made and shown.
    void set_checked_face_source(std::function<QImage()> load);
    // Takes the hover face from its source now, for a window that shows a
    // piece of it before the pointer has rested on an element.
    void take_hover_face();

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
    // changes its look: the rect grown by what its drawing in design pixels
    // may reach beyond it.
    QRect repaint_rect(const SkinRect& r) const;

    // The last point seen by the hit test, in client pixels.
    Point mouse_point() const { return mouse_; }

    // The caption drawn cut short ("…") at client point `p`, whose whole
    // text is shown as its tooltip while the pointer is in its box (client
    // pixels); nothing where the caption is whole or there is none.
    std::optional<CutCaption> cut_caption_at(Point p);

    // Composes `window_region` of the window into `target`, a painter on a
    // device of the window's size, exactly as the window paints itself.
    void render_area(QPainter& target, const QRegion& window_region);

    // The whole window as painted, at window size (for tests and tools).
    QImage rendered_image();

    // The whole window at its design size: the painted window itself at
    // scale 1, else the painted window scaled down smoothly.
    QImage composed_canvas();

    // Ends a modal run with OK (1) or Cancel (2).
    void accept() override;
    void reject() override;

    // ---- the keyboard and assistive technology ----

    // What element `index` is: the window's traits for an element that is
    // shown, none for an empty slot, an element of another page or a list
    // row without text.
    ElementTraits traits_of(int index) const;
    // Its name and description in the interface language.
    std::wstring name_of(int index) const;
    std::wstring description_of(int index) const { return element_description(index); }
    // The window's name: its title label's caption, else its window title.
    QString accessible_title() const;
    // The lists of the window (rows of a list are children of the list).
    std::vector<ElementList> lists() const { return element_lists(); }
    // The bar the window draws, if it has one, and its name.
    std::optional<DrawnBar> bar() const { return drawn_bar(); }
    std::wstring bar_name(const DrawnBar& bar) const;
    // Brings the elements' derived flags and captions and the names of the
    // controls up to date (a paint does this first), before they are read.
    void refresh_state();
    // The element's rectangle in window pixels.
    QRect element_rect(int index) const;

    // Runs what a click on element `index` runs (its command through
    // on_command), then tells assistive technology what changed.
    void press(int index);
    // Whether element `index` answers a double click of its own, and runs
    // it the way a double click there does.
    bool offers_double_click(int index) const { return has_double_click(index); }
    void double_click(int index);

    // The element with the keyboard focus (-1: none, or a text box of the
    // window has it).
    int focused_element() const { return focus_; }
    // Moves the keyboard focus to element `index` (-1 takes it away).
    void focus_element(int index);
    // Pressable elements in the order Tab walks them (the window's text
    // boxes are stops of that walk too, but not listed here).
    std::vector<int> focus_order() const;
    // Whether the window's focus is on its focused element (not on one of
    // its text boxes).
    bool element_focus_held() const;
    // Whether the focus ring is drawn: an element has the focus and the
    // keyboard, not the mouse, was used last.
    bool focus_ring_shown() const;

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

    // What element `index` is beyond what the table tells (table_traits):
    // a window marks its keys, radios, tabs and list rows, groups them and
    // names what has no caption. Called only for elements shown.
    virtual ElementTraits element_traits(int index) const;
    // A description of element `index` (what a key does), empty by default.
    virtual std::wstring element_description(int) const { return {}; }
    // The window's lists.
    virtual std::vector<ElementList> element_lists() const { return {}; }
    // A double click of its own on element `index` and its run.
    virtual bool has_double_click(int) const { return false; }
    virtual void run_double_click(int) {}
    // The label that titles the window (0: its window title does).
    virtual int title_label() const { return 0; }
    // The name of `control` (a text box or scroll bar of the window) in the
    // interface language; empty leaves its name as it is. Asked again after
    // every paint, so a name may follow the page and the language.
    virtual std::wstring control_name(const QWidget& /*control*/) const { return {}; }
    // The bar the window draws over its face, if any.
    virtual std::optional<DrawnBar> drawn_bar() const { return std::nullopt; }
    // Where the focus starts when the window opens: an element index (by
    // default the first of the Tab walk).
    virtual int first_focus() const;
    // True while a capture takes every key: no key navigates then.
    virtual bool keys_captured() const { return false; }
    // The keyboard focus moved to element `index` (-1: away from the
    // elements).
    virtual void focus_moved(int /*index*/) {}

    // Repaints the whole window (after a command changed state).
    void repaint_all() { update(); }
    // `text` in the interface language, and the caption of label `label_id`
    // in it (empty when the table has no such label).
    std::wstring in_language(const model::LocalText& text) const;
    std::wstring label_text(int label_id) const;

    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    ElementFilter filter() const;
    void compose(QPainter& painter, const QRect& window_area);
    void place_window();
    // Fits every face to the window's size (the hover face once it is there).
    void fit_faces();
    void apply_shape();
    // The checked face from its source, the first time a paint needs it.
    void take_checked_face();
    // Makes the window's pixels outside its mask see-through within `area`.
    void clear_outside_shape(QPainter& painter, const QRegion& area);
    void start_frame_action(int answer, const QPoint& global);
    ElementFilter shown_filter() const;
    // The focus stops of the Tab walk: pressable elements and the window's
    // focusable text boxes, in reading order.
    struct FocusStop {
        int element = -1;           // element index, or -1 for a widget
        QWidget* widget = nullptr;  // a text box of the window
    };
    std::vector<FocusStop> focus_stops() const;
    // The text box with the focus was hidden or disabled: the window takes
    // the focus back on its element (the first one when a box had it).
    void take_back_focus();
    bool move_focus_in_group(ArrowKey arrow);
    void repaint_focus(int index);
    QRect ring_rect(int index) const;
    void draw_focus_ring(QPainter& canvas, const QRect& design_area);
    // The mouse was used: the focus ring hides until a key is pressed.
    void pointer_used();
    // Tells assistive technology what changed since the last time.
    void announce_changes();
    // Gives the window's controls the names control_name() tells.
    void name_controls();

    SkinContext context_;
    // The faces as given, and fitted to the window's size.
    SkinFaces faces_;
    SkinFaces shown_;
    int32_t colour_key_;
    ElementArray elements_;
    Point mouse_{-1, -1};
    std::function<QImage()> hover_face_source_;
    std::function<QImage()> checked_face_source_;
    bool initialised_ = false;
    bool manual_move_ = false;
    QPoint move_offset_;
    int focus_ = -1;
    // Set while the key that made a text box go away is still travelling.
    bool presses_held_ = false;
    std::vector<ElementState> announced_;
    int announced_bar_percent_ = -1;
};

}  // namespace zd30::skin
