#include "StampForm.h"

#include "Clipboard.h"
#include "modPlayWav.h"
#include "pitches/Pitches.h"

namespace quorvix {

StampForm::StampForm(const FormDef &def, std::initializer_list<ControlDef> controls, Stamp stamp)
    : Form(def, controls), m_stamp(stamp)
{
    setWindowIcon(Resources::appWindowIcon());
    // The stamp is known by the window's caption.
    picture(m_stamp.pictureBox)->setAccessibleName(windowTitle());
    onTimer("Timer1", [this] { Timer1_Timer(); });
}

void StampForm::Timer1_Timer()
{
    timer("Timer1")->setEnabled(false);
    if (m_stamp.sendToBack)
        SendToBack();
    Clipboard::putPicture(picture(m_stamp.pictureBox)->picture());
    // The window stays on screen while its sound plays.
    PlayWav(QString::fromLatin1(m_stamp.sound));
    Unload();
    pitches::ShowPitchGenerator();
}

} // namespace quorvix
