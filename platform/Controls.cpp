/*
 * Builds the host's controls on top of Qt widgets. Timer ticks through the shared Clock; ListBox
 * keeps one selected row as its index; CheckBox maps a value to its checked state; Label and
 * PictureBox raise onClick on a left-button release inside them; an event filter paints a wrapped
 * caption over a push button. The programmatic setters block Qt signals while they change the
 * widget and then call onClick themselves, so one change raises the handler once.
 */
#include "Controls.h"

#include "Accessible.h"
#include "Form.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace quorvix {

// ---------------------------------------------------------------- Timer

Timer::~Timer()
{
    // The pending callback captures this, so it must not outlive the timer.
    if (m_handle)
        Clock::instance().cancel(m_handle);
}

void Timer::setEnabled(bool on)
{
    // Enabling a timer that is already enabled leaves its period running; setInterval always
    // re-arms, and so restarts the period even when the value is the same.
    if (m_enabled == on)
        return;
    m_enabled = on;
    arm();
}

void Timer::setInterval(int ms)
{
    m_interval = ms;
    arm();
}

void Timer::arm()
{
    Clock &clock = Clock::instance();
    if (m_handle) {
        clock.cancel(m_handle);
        m_handle = 0;
    }
    // An interval of 0 or less keeps an enabled timer silent.
    if (m_enabled && m_interval > 0) {
        m_due = clock.now() + m_interval;
        m_handle = clock.schedule(m_interval, [this] { fire(); });
    }
}

void Timer::fire()
{
    // The clock has already dropped this callback.
    m_handle = 0;
    if (!m_enabled)
        return;
    // Ticks keep to their period instead of drifting by each tick's latency;
    // ticks missed while the thread was blocked are not made up for.
    Clock &clock = Clock::instance();
    const qint64 now = clock.now();
    // With an interval of 100, a tick due at 1000 that fires at 1003 schedules the next one at
    // 1100, 97 ms later. If it fires at 1350 instead, 1100 has passed, so the next tick is at 1450
    // and there is only one tick.
    m_due += m_interval;
    if (m_due <= now)
        m_due = now + m_interval;
    // Re-arm first, so that disabling inside the tick cancels the next one.
    m_handle = clock.schedule(m_due - now, [this] { fire(); });
    if (onTimer)
        onTimer();
}

// ---------------------------------------------------------------- ListBox

ListBox::ListBox(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The selection is the list's index. The current row alone is not: the
    // view moves it to the first item when it gets the focus, which selects
    // nothing.
    Host::connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem *> selected = selectedItems();
        // An empty selection gives -1; otherwise the index is the selected row.
        userChanged(selected.isEmpty() ? -1 : row(selected.first()));
    });
}

void ListBox::setListIndex(int index)
{
    // An out-of-range index, such as 5 in a 3-entry list, becomes -1 and clears the selection.
    if (index < -1 || index >= count())
        index = -1;
    if (index == m_index)
        return;
    m_index = index;
    {
        // Signals are blocked so that itemSelectionChanged doesn't reach userChanged; onClick is
        // raised once below, also when the selection is cleared.
        const QSignalBlocker block(this);
        if (index < 0) {
            clearSelection();
        } else {
            setCurrentRow(index);
            item(index)->setSelected(true);
        }
    }
    if (onClick)
        onClick();
}

QItemSelectionModel::SelectionFlags ListBox::selectionCommand(const QModelIndex &index, const QEvent *event) const
{
    const QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, event);
    // A Ctrl+click or any other click that would deselect returns NoUpdate, so the user can move
    // the selection but never leave the list with none.
    if (command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return QItemSelectionModel::NoUpdate;
    return command;
}

void ListBox::userChanged(int row)
{
    // Repeated notifications for the same row are ignored.
    if (row == m_index)
        return;
    m_index = row;
    if (onClick)
        onClick();
}

// ---------------------------------------------------------------- CheckBox

void CheckBox::setValue(int v)
{
    // Any nonzero value, such as 1 or -1, counts as checked.
    const bool on = v != 0;
    if (on == isChecked())
        return;
    {
        const QSignalBlocker block(this);
        setChecked(on);
    }
    if (onClick)
        onClick();
}

// ---------------------------------------------------------------- Label

void Label::setCaption(const QString &text)
{
    setText(text);
    // With auto-size on, the label fits the new text.
    if (m_autoSize)
        adjustSize();
    // When the label names a control, that control's accessible name follows the new caption.
    if (QWidget *named = buddy())
        accessible::nameByLabel(this, named);
}

void Label::mouseReleaseEvent(QMouseEvent *e)
{
    QLabel::mouseReleaseEvent(e);
    // Only a left-button release inside the label counts, so pressing and then dragging off it is
    // no click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onClick)
        onClick();
}

// ---------------------------------------------------------------- PictureBox

PictureBox::PictureBox(QWidget *parent) : QLabel(parent) { setAlignment(Qt::AlignLeft | Qt::AlignTop); }

void PictureBox::setBorder(bool on)
{
    if (on) {
        // The sunken panel is 2 px wide, and frameWidth then counts it when the picture box sizes
        // itself.
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(2);
    } else {
        setFrameStyle(QFrame::NoFrame);
    }
}

void PictureBox::setPicture(const Picture &p)
{
    m_picture = p;
    if (m_autoSize && !p.isNull()) {
        const int f = frameWidth();
        // A 100×50 picture in a frame 2 px wide gives a 104×54 widget; a null picture leaves the
        // size as it is.
        resize(p.image.width() + 2 * f, p.image.height() + 2 * f);
    }
    update();
}

void PictureBox::paintEvent(QPaintEvent *e)
{
    // QLabel paints its frame first; the picture then goes into the contents rectangle, stretched
    // or unscaled at its top-left.
    QLabel::paintEvent(e);
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    const QRect inside = contentsRect();
    if (m_stretch)
        painter.drawImage(inside, m_picture.image);
    else
        painter.drawImage(inside.topLeft(), m_picture.image);
}

void PictureBox::mouseReleaseEvent(QMouseEvent *e)
{
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onClick)
        onClick();
}

// ---------------------------------------------------------------- captions

namespace {

class WrappedCaption : public QObject {
public:
    // The filter is parented to the button, so it is deleted with it; the button's palette is
    // copied, with only the text colour replaced.
    WrappedCaption(QPushButton *b, const QRect &area, const QFont &font, const QColor &colour)
        : QObject(b), m_button(b), m_area(area), m_font(font), m_palette(b->palette())
    {
        m_palette.setColor(QPalette::WindowText, colour);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (watched != m_button || e->type() != QEvent::Paint)
            return false;
        // The button paints itself first, then the caption goes on top.
        static_cast<QObject *>(m_button)->event(e);
        QPainter painter(m_button);
        painter.setFont(m_font);
        QStyleOption opt;
        opt.initFrom(m_button);
        QPalette pal = m_palette;
        // The colour group follows the button's current state, so a disabled button draws its
        // caption in disabled colours.
        pal.setCurrentColorGroup(opt.palette.currentColorGroup());
        const int flags =
            int(QStyle::visualAlignment(m_button->layoutDirection(), Qt::AlignCenter)) | Qt::TextWordWrap
            | (m_button->layoutDirection() == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
        m_button->style()->drawItemText(&painter, m_area, flags, pal, m_button->isEnabled(), m_button->text(),
                                        QPalette::WindowText);
        // Returning true stops the event, so the button does not paint over the caption.
        return true;
    }

private:
    QPushButton *m_button;
    QRect m_area;
    QFont m_font;
    QPalette m_palette;
};

} // namespace

void paintWrappedCaption(QPushButton *b, const QRect &area, const QFont &font, const QColor &colour)
{
    b->installEventFilter(new WrappedCaption(b, area, font, colour));
    // update asks for a repaint, so the caption shows without waiting for the next paint.
    b->update();
}

} // namespace quorvix
