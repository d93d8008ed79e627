#include "frmLoadbone.h"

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
    const int id = catalogue::pictureId(s, t);
    if (id < 0)
        return;
    console.picture("picQuorvix")->setPicture(Resources::bitmap(id));
    Journal::record(QStringLiteral("picture"), QString::number(id));
}

} // namespace quorvix::frmLoadbone
