#include "Delivery.h"

#include "Clipboard.h"
#include "Form.h"
#include "Journal.h"
#include "Paint.h"
#include "Printer.h"
#include "console/Form1.h"
#include "frmBoneflight.h"
#include "frmFeelgood.h"
#include "frmGod.h"
#include "frmHbone.h"
#include "frmHbone2.h"
#include "frmIfThats.h"
#include "frmLadiesBone.h"
#include "frmLoadbone.h"
#include "frmNoBS.h"
#include "frmUnsubscribe.h"
#include "modPlayWav.h"
#include "pitches/Pitches.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

namespace quorvix::delivery {

namespace {

Form1 &console() { return Host::form<Form1>(); }

Picture currentStamp() { return console().picture("picQuorvix")->picture(); }

// Runs a special stamp's window modal: its tick delivers the stamp.
template <class T> void showStampModal() { Host::form<T>().ShowModal(); }

const QString &dragFolder()
{
    // Lives until the program ends, so a drop target can still read the file.
    static const std::unique_ptr<QTemporaryDir> dir = std::make_unique<QTemporaryDir>();
    static const QString path = dir->isValid() ? dir->path() : QString();
    return path;
}

// Starts a drag when the mouse moves far enough with the left or the right
// button held on the picture box; the tool tip tells of the right one.
class StampDrag : public QObject {
public:
    explicit StampDrag(PictureBox *box) : QObject(box), m_box(box) {}

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (watched != m_box)
            return false;
        switch (e->type()) {
        case QEvent::MouseButtonPress: {
            auto *me = static_cast<QMouseEvent *>(e);
            if (me->button() == Qt::LeftButton || me->button() == Qt::RightButton) {
                m_button = me->button();
                m_pressed = me->position().toPoint();
            }
            break;
        }
        case QEvent::MouseMove: {
            auto *me = static_cast<QMouseEvent *>(e);
            if (m_button != Qt::NoButton && (me->buttons() & m_button)
                && (me->position().toPoint() - m_pressed).manhattanLength() >= QApplication::startDragDistance()) {
                m_button = Qt::NoButton;
                run();
                return true;
            }
            break;
        }
        case QEvent::MouseButtonRelease: m_button = Qt::NoButton; break;
        default: break;
        }
        return false;
    }

private:
    void run()
    {
        auto *drag = new QDrag(m_box);
        drag->setMimeData(stampDragData(m_box->picture()));
        const Picture icon = Resources::appIcon();
        drag->setPixmap(icon.pixmap());
        drag->setHotSpot(QPoint(icon.image.width() / 2, icon.image.height() / 2));
        const Qt::DropAction action = drag->exec(Qt::CopyAction, Qt::CopyAction);
        Journal::record(QStringLiteral("drag"),
                        action == Qt::IgnoreAction ? QStringLiteral("cancelled") : QStringLiteral("dropped"));
        // Every drag ends with the completion, dropped or not.
        Host::guard([] { DragCompleted(); });
    }

    PictureBox *m_box;
    Qt::MouseButton m_button = Qt::NoButton;
    QPoint m_pressed;
};

} // namespace

void LoadToPaste(const Picture &picture)
{
    Clipboard::clear();
    Clipboard::putPicture(picture);
}

void PrintStamp()
{
    // The spooler may keep the thread a while: the hourglass shows meanwhile.
    paintPending();
    const Picture stamp = currentStamp();
    Printer printer;
    printer.setPrintQuality(300);
    const int w = printer.scaleWidth();
    const int h = printer.scaleHeight();
    printer.paintPicture(stamp, w / 2.5, h / 2.5);
    // A missing or failing printer is told, and the program goes on.
    if (!printer.endDoc())
        Host::MsgBox(QStringLiteral("Quorvix could not be printed: %1.").arg(printer.error()));
}

void Flip()
{
    Clipboard::clear();
    PlayWav(QStringLiteral("00 boner boing.wav"));
    Clipboard::putPicture(currentStamp());
    Host::form<frmNoBS>().ShowModal();
    Host::form<frmBoneflight>().ShowModal();
    Host::form<frmFeelgood>().ShowModal();
    pitches::ShowPitchGenerator();
    console().Hide();
}

void Copy()
{
    LoadToPaste(currentStamp());
    console().setMousePointer(Pointer::Custom);
    Host::MsgBox(QStringLiteral("Quorvix has been loaded on to the Paste Button of your waiting application"),
                 QStringLiteral("Locked & Loaded Bone"));
    console().setMousePointer(Pointer::Custom);
}

void DragCompleted()
{
    console().repaint();
    LoadToPaste(currentStamp());
    PlayWav(QStringLiteral("00 boner boing.wav"));
    frmLoadbone::Form_Load();
    Host::form<frmNoBS>().ShowModal();
    Host::form<frmFeelgood>().ShowModal();
    console().Hide();
}

void Print()
{
    LoadToPaste(currentStamp());
    console().setMousePointer(Pointer::Hourglass);
    PrintStamp();
    console().setMousePointer(Pointer::Custom);
    Host::form<frmNoBS>().ShowModal();
    console().Hide();
}

QMimeData *stampDragData(const Picture &picture)
{
    auto *data = new QMimeData;
    data->setImageData(picture.image);
    const QString folder = dragFolder();
    if (!folder.isEmpty()) {
        // A new file renamed into place: a target of an earlier drop may
        // still be reading the old one, which must stay whole.
        const QString file = folder + QStringLiteral("/Quorvix.png");
        QSaveFile out(file);
        if (out.open(QIODevice::WriteOnly) && picture.image.save(&out, "PNG") && out.commit())
            data->setUrls({QUrl::fromLocalFile(file)});
    }
    return data;
}

void enableStampDrag(PictureBox *box)
{
    if (box)
        box->installEventFilter(new StampDrag(box));
}

void OpenGodsOwnBone()
{
    Clipboard::clear();
    showStampModal<frmGod>();
    console().Hide();
}

void OpenLadiesBone()
{
    Clipboard::clear();
    showStampModal<frmLadiesBone>();
    console().Hide();
}

void OpenMixedMessage()
{
    // The current stamp waits on the clipboard until the window's tick
    // replaces it; the console keeps its visibility.
    LoadToPaste(currentStamp());
    showStampModal<frmHbone2>();
}

void OpenUnsubscribe()
{
    Clipboard::clear();
    showStampModal<frmUnsubscribe>();
    console().Hide();
}

void OpenIfThatsNotEnough()
{
    Clipboard::clear();
    showStampModal<frmIfThats>();
    console().Hide();
}

void InstaBone()
{
    Clipboard::clear();
    Form1 &f = console();
    f.setState(WindowState::Minimized);
    f.Show();
    showStampModal<frmHbone>();
    f.Hide();
    f.setState(WindowState::Normal);
}

void ShowBigManStamp()
{
    // A press while the window is up changes nothing: its timer runs on.
    if (frmHbone *shown = Host::ifLoaded<frmHbone>(); shown && shown->isVisible())
        return;
    Host::form<frmHbone>().Show();
}

} // namespace quorvix::delivery
