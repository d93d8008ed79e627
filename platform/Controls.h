#pragma once

#include "Clock.h"
#include "Picture.h"
#include "Units.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QObject>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

namespace quorvix {

enum class Kind { Button, Label, PictureBox, Image, ListBox, OptionButton, CheckBox, Frame, Timer };
enum class Align { Left, Right, Center };

// One row of a window's control table. Fields are in declaration order for
// designated initialisers; positions and sizes in twips relative to the
// container (the window's client area unless `container` names a frame or a
// picture box).
struct ControlDef {
    const char *name;
    Kind kind;
    const char *caption = "";
    int left = 0, top = 0, width = 0, height = 0;
    const char *container = nullptr;
    qint64 fore = -1;
    qint64 back = -1;
    FontDef font{};
    Align align = Align::Left;
    bool wordWrap = false;
    bool autoSize = false;
    bool visible = true;
    bool enabled = true;
    bool border = true;       // picture boxes
    bool transparent = false; // labels drawn without their background
    bool isDefault = false;
    bool isCancel = false;
    int value = 0;                 // option/check: selected; timer: enabled
    int interval = 0;              // timers, ms
    const char *picture = nullptr; // asset path below assets/, or "icon"
    bool stretch = false;          // images: picture stretched to the control
    const char *toolTip = nullptr;
    bool customPointer = false;
    const char *buddy = nullptr; // labels: the control this label names
};

// A timer on the clock: the first tick one interval after enabling; a timer
// disabled in its own tick ticks no more.
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject *parent = nullptr) : QObject(parent) {}
    ~Timer() override;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool on);
    int interval() const { return m_interval; }
    void setInterval(int ms);

    std::function<void()> onTimer;

private:
    void arm();
    void fire();

    bool m_enabled = false;
    int m_interval = 0;
    qint64 m_due = 0;
    Clock::Handle m_handle = 0;
};

// Setting the index to a new value raises Click at once, as a user's click
// does; -1 is no selection.
class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget *parent = nullptr);
    int listIndex() const { return m_index; }
    void setListIndex(int index);
    void addItem(const QString &text) { QListWidget::addItem(text); }
    int listCount() const { return count(); }
    std::function<void()> onClick;

protected:
    // The user chooses an entry but never takes the choice back (Ctrl+click,
    // Ctrl+Space): only code sets the index back to -1.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event = nullptr) const override;

private:
    void userChanged(int row);
    int m_index = -1;
};

// Setting the value to a new one raises Click at once.
class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;
    int value() const { return isChecked() ? 1 : 0; }
    void setValue(int v);
    std::function<void()> onClick;
};

class Label : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    void setCaption(const QString &text);
    QString caption() const { return text(); }
    void setAutoSize(bool on) { m_autoSize = on; }
    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    bool m_autoSize = false;
};

// Picture box and image: shows a picture at its top-left corner, or
// stretched; an auto-size box takes its picture's size (plus its border).
class PictureBox : public QLabel {
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);
    const Picture &picture() const { return m_picture; }
    void setPicture(const Picture &p);
    void setAutoSize(bool on) { m_autoSize = on; }
    void setStretch(bool on) { m_stretch = on; }
    void setBorder(bool on);
    QSize insideSize() const { return contentsRect().size(); }
    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    Picture m_picture;
    bool m_autoSize = false;
    bool m_stretch = false;
};

// A window's client area: holds its controls, below the menu bar.
class ClientArea : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};

class Frame : public QGroupBox {
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;
};

using Button = QPushButton;
using OptionButton = QRadioButton;

// Draws a button's caption over several lines within `area`, centred, as a
// word-wrapping label on top of the button would, in `font` and `colour`.
// Nothing is added to the button: it stays one control, with its text, for a
// screen reader. The caption the button draws itself is the caller's to hide.
void paintWrappedCaption(QPushButton *b, const QRect &area, const QFont &font, const QColor &colour);

} // namespace quorvix
