// The tip window loaded as at startup, by a program whose folder holds no
// tips file: prints the text the window shows, in UTF-8.
#include "VirtualDesktop.h"
#include "frmTip.h"

#include <QApplication>

#include <cstdio>

using namespace quorvix;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    test::VirtualDesktop d;
    frmTip &tip = Host::form<frmTip>();
    const QByteArray text = tip.label("lblTipText")->caption().toUtf8();
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    return 0;
}
