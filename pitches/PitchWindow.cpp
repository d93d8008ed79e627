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
    // The button keeps its caption but draws it invisibly; a label on top
    // lays the same text out over several lines.
    auto *text = new QLabel(b->text(), b);
    text->setObjectName(b->objectName() + QStringLiteral("_caption"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    text->setForegroundRole(QPalette::WindowText); // not the button's ButtonText
    text->setFont(b->font());
    text->setGeometry(inside);
    // Stand-in faces run wider than the classic dialog font: shrink the
    // caption a little rather than cut its last line off.
    QFont f = b->font();
    while (text->heightForWidth(inside.width()) > inside.height() && f.pointSizeF() > 6.5) {
        f.setPointSizeF(f.pointSizeF() - 0.25);
        text->setFont(f);
    }
    text->show();
    QPalette lp = text->palette();
    lp.setColor(QPalette::WindowText, b->palette().color(QPalette::ButtonText));
    text->setPalette(lp);
    QPalette bp = b->palette();
    bp.setColor(QPalette::ButtonText, Qt::transparent);
    b->setPalette(bp);
}

} // namespace quorvix::pitches
