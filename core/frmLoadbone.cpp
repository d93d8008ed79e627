/*
 * Loads the stamp picture chosen in the console's two lists into its picture box, names it for
 * screen readers and journals the chosen id.
 */
#include "frmLoadbone.h"

#include "Accessible.h"
#include "Catalogue.h"
#include "Journal.h"
#include "Picture.h"
#include "console/Form1.h"

namespace quorvix::frmLoadbone {

void Form_Load()
{
    Form1 &console = Host::form<Form1>();
    const int s = console.list("List1")->listIndex();
    const int t = console.list("List2")->listIndex();
    // An index outside either list gives -1, and the early return leaves the current picture and
    // the journal untouched.
    const int id = catalogue::pictureId(s, t);
    if (id < 0)
        return;
    PictureBox *stamp = console.picture("picQuorvix");
    stamp->setPicture(Resources::bitmap(id));
    // A screen reader following the focus hears which stamp is up.
    accessible::announceName(stamp,
                             QStringLiteral("%1, %2").arg(QString::fromUtf8(catalogue::styleNames[size_t(s)]),
                                                          QString::fromUtf8(catalogue::sentimentNames[size_t(t)])));
    Journal::record(QStringLiteral("picture"), QString::number(id));
}

} // namespace quorvix::frmLoadbone
