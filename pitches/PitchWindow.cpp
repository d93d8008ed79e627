#include "PitchWindow.h"

#include "browser/Site.h"
#include "modPlayWav.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>

#include <exception>

namespace quorvix::pitches {

PitchWindow::PitchWindow(const FormDef &def, std::initializer_list<ControlDef> controls) : Form(def, controls)
{
    try {
        setWindowIcon(Resources::appWindowIcon());
    } catch (const std::exception &) {
    }
    const QPalette app = QApplication::palette();
    // Labels are opaque: one without a back colour of its own is filled with
    // the desktop's dialog colour, whatever lies beneath it.
    for (const ControlDef &c : controls) {
        if (c.kind != Kind::Label || c.back >= 0 || c.transparent)
            continue;
        auto *l = label(c.name);
        QPalette pal = l->palette();
        pal.setColor(QPalette::Window, app.color(QPalette::Window));
        l->setPalette(pal);
        l->setAutoFillBackground(true);
    }
    // Buttons keep the desktop's button colours whatever the window's colour.
    for (QPushButton *b : findChildren<QPushButton *>()) {
        QPalette pal = b->palette();
        for (auto role : {QPalette::Button, QPalette::ButtonText, QPalette::Window, QPalette::WindowText})
            pal.setColor(role, app.color(role));
        b->setPalette(pal);
        wrapCaption(b);
    }
}

void PitchWindow::Buy()
{
    site::StartBrowser();
    PlayWav(QStringLiteral("0002 YES YES YES quickie.wav"));
    site::OpenHomePage();
}

void PitchWindow::BuyWithoutCue() { site::OpenHomePage(); }

void wrapCaption(QPushButton *b)
{
    QStyleOptionButton opt;
    opt.initFrom(b);
    const QRect inside = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b).adjusted(2, 0, -2, 0);
    if (b->fontMetrics().horizontalAdvance(b->text()) <= inside.width())
        return;
    // The button keeps its caption and draws it wrapped over several lines.
    // Stand-in faces run wider than the classic dialog font: shrink the
    // caption a little rather than cut its last line off.
    QLabel probe(b->text());
    probe.setTextFormat(Qt::PlainText);
    probe.setWordWrap(true);
    probe.setAlignment(Qt::AlignCenter);
    QFont f = b->font();
    probe.setFont(f);
    while (probe.heightForWidth(inside.width()) > inside.height() && f.pointSizeF() > 6.5) {
        f.setPointSizeF(f.pointSizeF() - 0.25);
        probe.setFont(f);
    }
    paintWrappedCaption(b, inside, f, b->palette().color(QPalette::ButtonText));
    QPalette bp = b->palette();
    bp.setColor(QPalette::ButtonText, Qt::transparent);
    b->setPalette(bp);
}

} // namespace quorvix::pitches
